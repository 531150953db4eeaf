#pragma once

#include "store/deletednotes.h"
#include "store/history.h"
#include "store/merge.h"
#include "store/notefile.h"
#include "store/orderstore.h"
#include "store/outcome.h"
#include "store/outlinemodel.h"
#include "store/pagebinding.h"
#include "store/revisions.h"

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The one way the outline and its notes' rows change: every command that moves, adds or removes notes, changes
// a note's columns, their undo and redo, imports, merges, put backs and conflict notes are steps of changes
// applied here, in one transaction with the order they shift. Changes name notes by serial and places by the
// notes around them; the deleted-notes archive follows the notes that leave the file and come back.
namespace store {

// The note at position as a side of a merge holds it (no Date_M: the outline keeps none).
SideNote sideNoteOf(const OutlineModel &model, int position);

class OutlineEditor : public ChangeTarget
{
public:
    OutlineEditor(OutlineModel &model, NoteFile &file, OrderStore &order, PageBinding &page)
        : m_model(model), m_file(file), m_order(order), m_page(page)
    {
    }

    // Where deleted notes are kept to be put back; none keeps none.
    void setArchive(DeletedNotes *archive) { m_archive = archive; }
    DeletedNotes *archive() const { return m_archive; }
    // Called, inside the transaction, with a note about to be deleted or moved by a change: its history keeps it.
    void setRevisionKeeper(std::function<void(int position, RevisionReason reason, const QByteArray &text)> keep)
    {
        m_keepRevision = std::move(keep);
    }
    // What this window changed since it last read the file, which every change applied here tells.
    OwnChanges &ownChanges() { return m_own; }
    SideNote sideNoteOf(int position) const;
    // The most notes a removal keeps in their histories.
    static constexpr qsizetype historyOfDeletesUpTo = 512;
    // A serial no note of this run of the program carries yet.
    quint32 newSerial() { return ++m_lastSerial; }

    int count() const { return m_model.count(); }
    int positionOfSerial(quint32 serial) const { return m_model.positionOfSerial(serial); }
    quint32 serialAt(int position) const
    {
        return position >= 0 && position < count() ? m_model.record(position).serial : 0;
    }
    // The note's place now.
    Place placeOf(int position) const;
    // Where a branch at the place goes: its position and level; nothing when the place's notes are gone.
    std::optional<std::pair<int, int>> positionFor(const Place &place) const;
    // The place a note at position at (counted with the branch of source still where it is) takes at the level
    // nearest to requested that the outline allows there.
    Place placeForBranch(int source, int at, int requested) const;
    // The place after the last sub-note of the note at under, or after the last note of the top level.
    Place endOf(int under) const;
    // Opens the note and every collapsed branch it sits in, as changes of the step.
    void openParents(HistoryStep &step, quint32 parent) const;

    bool apply(Change &change, bool forward) override;

    struct Ran
    {
        StatementOutcome statements;
        // How many changes were applied before one could not be (all of them when it ran).
        size_t applied = 0;
        // A change could not be applied: its notes are gone or moved elsewhere.
        bool refused = false;
        // The notes that left could not be kept in the archive (the step ran all the same).
        bool archiveFailed = false;
        // Another writer committed since the outline was read: nothing was applied or written.
        bool stale = false;
    };
    // Applies the step's changes (back, in reverse order, when undo) in one transaction with the order they
    // shift, the note of serial selected stored as selected; then keeps the notes that left in the archive and forgets
    // those that came back. On a failure nothing is written; the outline may then hold what was applied.
    Ran run(HistoryStep &step, bool undo, quint32 selected);
    // The same for a step whose changes are made one after the other, each from the outline as the ones before it
    // left it: next gives the next change (nothing at the end). The changes made become the step's.
    Ran runBuilt(HistoryStep &step, const std::function<std::optional<Change>()> &next, quint32 selected);
    // A change of notes without rows: nothing reaches the file or the archive.
    bool applyAlone(Change &change);

private:
    // The changes made in one transaction that first looks for other writers, with the order they shift; the archive
    // follows what left and came back once it is committed.
    Ran transact(const std::function<bool(Ran &)> &changes, quint32 selected);
    bool placeBranch(quint32 serial, const Place &to, std::optional<int> heldLevel);
    // A note whose branch a move is about to take from position, and the branch a move put at position.
    void leaving(int position);
    void placedAt(int position, std::optional<int> heldLevel);
    // A step of moves among one note's sub-notes only (Sort Sub-notes, its undo and redo), in a batch: the moves
    // followed on the list of those sub-notes and the outline given the order they leave at once. True when the
    // step was such a one and every move could be made; false, with nothing changed, otherwise.
    bool moveAmongSiblings(HistoryStep &step, bool undo);
    bool insertRun(Run &run);
    // ownNotesOnly: refused when the run's branches hold notes that are not the run's (the undo of the step that
    // made them).
    bool removeRun(Run &run, bool ownNotesOnly);
    // The rows of the branches at tops, read before any is deleted; nothing when one could not be read.
    std::optional<std::vector<BranchNote>> readBranches(const std::vector<int> &tops) const;
    void takeBranches(const std::vector<int> &tops);
    bool writeColumns(quint32 serial, const RowValues &from, const RowValues &to);
    bool hasRow(int position) const { return m_model.record(position).hasRow; }
    // The archive follows what left the file and what came back in the transaction just committed.
    void followInArchive(bool &failed);

    OutlineModel &m_model;
    NoteFile &m_file;
    OrderStore &m_order;
    PageBinding &m_page;
    DeletedNotes *m_archive = nullptr;
    std::function<void(int, RevisionReason, const QByteArray &)> m_keepRevision;
    quint32 m_lastSerial = 0;
    OwnChanges m_own;
    // Runs of notes that left the file or came back in the transaction under way.
    std::vector<Run *> m_leaving;
    std::vector<Run *> m_returning;
};

} // namespace store
