#pragma once

#include "store/commandsteps.h"
#include "store/notefile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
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
    std::array<int, 6> looks{}; // colours, icon and font, in the order of looksOf()
    QString fontName;
    // The sibling before it (0: none), which its history keeps; no part of whether it changed.
    qint64 after = 0;
    bool operator==(const NoteState &other) const
    {
        return id == other.id && parent == other.parent && sameText(title, other.title) &&
               sameText(text, other.text) && looks == other.looks && fontName == other.fontName;
    }
};

// A note with a row as the outline held it when a read of the file began, in outline order.
struct KnownRow
{
    int position = 0;
    qint64 id = 0;
    QString title;
    QByteArray text;
    std::array<int, 6> looks{}; // text and back colour, title colour, icon, font type and size
    QString fontName;
    NoteRecord::FilePlace file;
};

// The looks of a record in the order KnownRow keeps them.
std::array<int, 6> looksOf(const NoteRecord &record);

// What a read of every row tells of the outline as it was known.
struct RowComparison
{
    // Every row holds the note and the place the outline knew, in the same order: only contents changed (and
    // maybe expand states, which the outline keeps its own of).
    bool sameShape = false;
    // The rows whose stored state (expanded, selected) is not the one the outline knew.
    struct State
    {
        int position;
        qint64 id;
        int state;
    };
    std::vector<State> states;
    // The position and ID of the first note the file holds as selected; position -1 when none.
    int selectedPosition = -1;
    qint64 selectedId = 0;
    // The notes whose rows changed, each with its row as it is now (owning its title and text).
    struct Changed
    {
        int position = 0;
        NoteRecord record;
    };
    std::vector<Changed> changed;
};
RowComparison compareRows(const std::vector<KnownRow> &known, const LoadedRows &rows);

// The IDs of the notes of before that after lacks, or holds otherwise: renamed, retyped, recoloured, under
// another parent, or moved among their siblings (the fewest notes whose moves explain the new order). Both
// lists are in outline order.
std::vector<qint64> changedNotes(const std::vector<NoteState> &before, const std::vector<NoteState> &after);

// The title of the note a page's text is saved as when another writer changed its note meanwhile.
QString conflictTitle(const QString &title, const QDateTime &now, int maxLength);

} // namespace store
