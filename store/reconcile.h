#pragma once

#include "store/notefile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <limits>
#include <vector>

// Reconciling the open outline with other writers of its file: which notes another writer changed, which
// notes of a sync tool's conflicting copy are worth bringing in, and what a note saved beside another
// writer's version is called. Plain values in, plain values out; the notebook acts on the answers.
namespace store {

// What the program holds of a note with a row: enough to tell whether another writer changed it. Its place
// is told by the ID of its parent (none: noNote) and by where it stands among its siblings, so a note stays
// unchanged when notes are added, removed or moved elsewhere.
struct NoteState
{
    static constexpr qint64 noNote = std::numeric_limits<qint64>::min();
    qint64 id = 0;
    qint64 parent = noNote;
    QString title;
    QByteArray text;
    std::vector<int> looks; // colours, icon and font, in a fixed order
    QString fontName;
    bool operator==(const NoteState &other) const
    {
        return id == other.id && parent == other.parent && title == other.title &&
               text == other.text && looks == other.looks && fontName == other.fontName;
    }
};

// The IDs of the notes of before that after lacks, or holds otherwise: renamed, retyped, recoloured, under
// another parent, or moved among their siblings (the fewest notes whose moves explain the new order). Both
// lists are in outline order.
std::vector<qint64> changedNotes(const std::vector<NoteState> &before, const std::vector<NoteState> &after);

// Which notes of the copy are worth bringing in (their indexes in copy, in its order): those this file does
// not hold with the same ID, Date_M and text, leaving out any whose title and text this file already holds
// (a note merged once is not offered again).
std::vector<size_t> notesWorthMerging(const std::vector<NoteContent> &own, const std::vector<NoteContent> &copy);

// The title of the note a page's text is saved as when another writer changed its note meanwhile.
QString conflictTitle(const QString &title, const QDateTime &now, int maxLength);

} // namespace store
