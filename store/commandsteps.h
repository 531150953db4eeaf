#pragma once

#include "store/deletednotes.h"
#include "store/history.h"
#include "store/outlineeditor.h"
#include "store/outlinemodel.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <vector>

// The outline commands' rules: each builds the step of changes its command makes, from the outline as it is, and
// changes nothing itself; the notebook runs the step on the one path.
namespace store {

enum class MoveDirection { Up = 1, Down = 2, Right = 3, Left = 4 };

// A note to be made from outside the file (an import, another copy of the file): its title, its depth
// below the note it goes under, its text as bytes and its looks (0: none).
struct NewNote
{
    QString title;
    int depth = 0;
    QByteArray text;
    // The looks as the source holds them; a look it does not hold is stored as a new note has it (no value).
    std::optional<int> titleColor;
    std::optional<int> icon;
    std::optional<int> textColor;
    std::optional<int> backColor;
    // The stamps as the source holds them; an empty one is stored as a new note's: made now, never modified.
    QString created;
    QString modified;
    bool expanded = false;
};

inline ColumnValue textValue(const QByteArray &utf8)
{
    return {ColumnValue::Type::Text, 0, 0, utf8};
}

inline ColumnValue integerValue(qint64 value)
{
    return {ColumnValue::Type::Integer, value, 0, {}};
}

// The change that moves the branch of the note at position to the place (its held level kept for its undo).
Change branchMove(const OutlineModel &model, const OutlineEditor &editor, int position, const Place &to);

// The move of a note without sub-notes one step that way: nothing when it cannot move so, a step without changes
// when it stays where it is. A move left takes the later siblings along as its sub-notes.
std::optional<HistoryStep> noteMove(const OutlineModel &model, const OutlineEditor &editor, int position,
                                    MoveDirection direction);

// Where the branch of the note at position goes one step that way: Up and Down past the previous or next
// sibling's branch, Left out of its parent right after it, Right under the previous sibling as its last sub-note;
// nothing when it cannot go so.
std::optional<Place> branchPlace(const OutlineModel &model, const OutlineEditor &editor, int position,
                                 MoveDirection direction);

// The note's direct sub-notes, each with its branch, in the order given (their indexes among them now): nothing
// when the order is none of theirs. Each goes after the one sorted before it, the places worked out on the order
// as it becomes, so that every change, applied back in reverse, finds the place it left.
std::optional<HistoryStep> subNotesOrder(const OutlineModel &model, const OutlineEditor &editor, int position,
                                         const std::vector<int> &order);

// The notes as rows to insert at the place, each depth at most one below the one before, stamped made now where
// the source has no stamp; only a note with sub-notes is open.
Change notesToInsert(const std::vector<NewNote> &notes, const Place &place, const QDateTime &now,
                     OutlineEditor &editor);

// A copy of the branch of the note at position right after it: titles, texts and looks copied (rows as
// rowOf reads them), new IDs, made now. Nothing when a row could not be read.
std::optional<Change> branchCopy(const OutlineModel &model, OutlineEditor &editor, int position, const QDateTime &now,
                                 const std::function<std::optional<RowValues>(qint64)> &rowOf);

// A branch kept in the deleted-notes archive coming back at the place, its notes open as they were when it left;
// a note from another file takes a new ID.
Change branchPutBack(const DeletedNotes::Branch &branch, bool fromThisFile, const Place &place, OutlineEditor &editor);

} // namespace store
