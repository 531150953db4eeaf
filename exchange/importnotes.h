#pragma once

#include "exchange/exportnotes.h"

#include <QStringList>

// Notes coming in from a tree of .md, .txt and .html files: with the folder export's index, its titles,
// depths and looks; without one, titles from the names, order by name (numbers compared as numbers), depth by
// folders (a folder named as a note's file holds that note's sub-notes; any other folder is a note itself).
namespace exchange {

struct ImportedNotes
{
    std::vector<store::NewNote> notes;
    // Files that were not valid UTF-8, read as Latin-1.
    QStringList latin1Files;
    // What the walk left out, by name and why: links, what is no regular file or folder, files too big for a note.
    QStringList leftOut;
    // Why nothing was read; empty when the notes are all there (or the reading was cancelled).
    QString error;
    bool cancelled = false;
};

ImportedNotes readFolder(const QString &folder, const Progress &progress);

} // namespace exchange
