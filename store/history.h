#pragma once

#include "store/notedatabase.h"
#include "store/storedrow.h"

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// The steps of outline edits that can be undone and redone, newest last. A step is the list of changes its
// command made, each naming its notes by identity (the serial their records carry while the file is open)
// and their places by the notes around them, never by position: a step stays right whatever was added,
// removed or moved elsewhere since, and it never holds a copy of the outline.
namespace store {

// A note's place: under parent (0: at the top level), right after the branch of after (0: the first there).
struct Place
{
    quint32 parent = 0;
    quint32 after = 0;
    bool operator==(const Place &other) const { return parent == other.parent && after == other.after; }
    bool operator!=(const Place &other) const { return !(*this == other); }
};

// A note of branches that enter or leave the outline: its serial, its depth below its branch's top note, its
// expand flag, and its row as the file held it (empty while it had none: a new note not saved yet, whose
// title is then kept on its own).
struct BranchNote
{
    quint32 serial = 0;
    int depth = 0;
    bool expanded = false;
    StoredRow row;
    QString title;
};

// Whole branches of siblings that enter or leave the outline together: the first at place, each next right
// after the one before; notes in outline order, a depth of 0 starting a branch.
struct Run
{
    Place place;
    std::vector<BranchNote> notes;
    // The deleted-notes archive's entries that hold the branches while they are out of the file, one for each
    // branch (0 while it is in the file). Every step that names the same kept note shares its entry: a note
    // put back from the archive, taken out again by an undo and then brought back by the undo of its delete
    // leaves the archive for good.
    std::vector<std::shared_ptr<qint64>> archived;
};

// One change of the outline or of a note's row, which can be applied either way.
struct Change
{
    enum class Type {
        Move,    // the branch of the note goes from one place to the other
        Insert,  // the run enters the outline (applied back, it leaves)
        Remove,  // the run leaves the outline (applied back, it comes back where it was)
        Columns, // columns of the note's row go from before to after
        Expand,  // the note's branch is opened or closed
    };
    Type type = Type::Move;
    quint32 serial = 0;
    Place from;
    Place to;
    // Move: the file's level of a note shown shallower than the file nests it, before it was moved.
    std::optional<int> heldLevel;
    Run run;
    RowValues before;
    RowValues after;
    bool expandedBefore = false;
    bool expandedAfter = false;
};

struct HistoryStep
{
    enum class Kind {
        Add,
        PutBack,
        Delete,
        Move,
        Left,
        Drop,
        Rename,
        TitleColor,
        Icon,
        Font,
        Colors,
        Import,
        Merge,
        DeleteBranch,
        MoveBranch,
        DuplicateBranch,
        SortSubNotes,
        CopyRevision,
    };
    Kind kind = Kind::Add;
    // Applied in this order to redo, each applied back in the reverse order to undo.
    std::vector<Change> changes;
    // The note the command acted on, shown once the step is undone or redone.
    quint32 serial = 0;
    // The selected note as the order was stored before and after the command (0: none).
    quint32 selectedBefore = 0;
    quint32 selectedAfter = 0;
    bool selectedAfterKnown = false;
    // When the step was last done or undone, in the history's count of other writers' changes.
    quint64 othersSeen = 0;
};

// What the menu calls a step: "Undo " or "Redo " and this.
QString stepName(HistoryStep::Kind kind);
// Whether undoing the step changes the outline's shape, not only rows.
bool movesNotes(const HistoryStep &step);
// The notes the step changes.
std::vector<quint32> notesOf(const HistoryStep &step);

// What a step's changes are applied to.
class ChangeTarget
{
public:
    virtual ~ChangeTarget() = default;
    // Applies the change as its command made it (forward) or back. False when it cannot be applied; the
    // target is then as it was before this change.
    virtual bool apply(Change &change, bool forward) = 0;
};

// Applies the step's changes: in order to redo, back in the reverse order to undo. The number applied
// before one failed, or all of them.
size_t applyStep(HistoryStep &step, bool undo, ChangeTarget &target);

class History
{
public:
    // The steps kept: older ones are forgotten.
    static constexpr size_t limit = 200;

    void clear();
    // A new command: it can be undone, and nothing undone before can be redone any more.
    void push(HistoryStep step);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    HistoryStep *nextUndo() { return m_undo.empty() ? nullptr : &m_undo.back(); }
    const HistoryStep *peekUndo() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
    const HistoryStep *peekRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }
    HistoryStep *nextRedo() { return m_redo.empty() ? nullptr : &m_redo.back(); }
    // The next undo was done: it can be redone.
    void undone();
    void redone();
    size_t size() const { return m_undo.size() + m_redo.size(); }

    // Another writer changed (or removed) these notes: steps that change them and were done or undone
    // before are refused from now on; the other steps stay.
    void othersChanged(const std::vector<quint32> &serials);
    // The archive entry of a step's run that holds this kept note, to be shared; nothing when no step has it.
    std::shared_ptr<qint64> archiveEntry(qint64 entry) const;
    bool changedByOthers(const HistoryStep &step) const;

private:
    std::deque<HistoryStep> m_undo;
    std::deque<HistoryStep> m_redo;
    quint64 m_othersCount = 0;
    // Each note another writer changed, with the count at its last change.
    std::unordered_map<quint32, quint64> m_changedByOthers;
};

} // namespace store
