#pragma once

#include "base/notetext.h"
#include "store/commandsteps.h"
#include "store/deletednotes.h"
#include "store/history.h"
#include "store/merge.h"
#include "store/notefile.h"
#include "store/notehistory.h"
#include "store/orderstore.h"
#include "store/outcome.h"
#include "store/outlineeditor.h"
#include "store/outlinemodel.h"
#include "store/outlinereader.h"
#include "store/pagebinding.h"
#include "store/reconcile.h"
#include "store/revisions.h"
#include "store/tableread.h"
#include "store/recovery.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

// The open note file and everything the program keeps of it: the file itself, the outline of its notes
// (each item holding its note's record) and the page's binding to one note. It is the only way to change
// any of them; its methods take plain values and return outcomes, and it shows nothing itself.
namespace store {


// A note as the page shows it.
struct ShownNote
{
    int position = -1;
    qint64 id = 0;
    // False when the file has no row for the note: the page stays empty but belongs to the note.
    bool hasRow = false;
    QString title; // as the row holds it
    QString text;
    base::NoteKind kind = base::NoteKind::Plain;
    QString fontName; // empty: the page's default face
    int fontSize = 0;
    int fontType = 0;
    QString created; // the row's Date_C and Date_M
    QString modified;
    int textColor = 0; // colours as shown, the defaults in place of none
    int backColor = 0;
};

struct SaveOutcome
{
    enum class Result {
        NoNote,     // the page belongs to no note that could take it
        CannotOpen, // the file could not be opened
        Failed,     // a statement failed; nothing was stored
        Saved,      // the note's row was updated
        Created,    // the note had no row: one was inserted
        // Another writer changed the note's row since the page showed it: nothing of theirs was written
        // over. The page's text became a new note (conflictTitle) right after the note and its sub-notes,
        // and the page belongs to it now (position, id).
        Conflict,
    };
    Result result = Result::NoNote;
    int position = -1;
    qint64 id = 0;
    // Another file took the loaded one's place: nothing was written to it.
    bool fileReplaced = false;
    QString conflictTitle;
    // The note whose row the other writer changed.
    int conflictOf = -1;
    // Another writer committed since the outline was read: nothing was written (the save is made again once it is in).
    bool stale = false;
    bool ok() const { return result == Result::Saved || result == Result::Created || result == Result::Conflict; }
};

// The page's side of the commands that deal with its pending edits: the notebook reads the typed text
// only when there are edits, and tells the page what became of them.
class PageEdits
{
public:
    virtual ~PageEdits() = default;
    // The page's text as the user left it.
    virtual QString typedText() const = 0;
    virtual QDateTime now() const = 0;
    // The edits were saved into their note, or could not be (the outcome says which).
    virtual void editsSaved(const SaveOutcome &outcome) = 0;
    // The edits were thrown away with the note they belonged to.
    virtual void editsDropped() = 0;
};

// Whether a note may leave its place, deleted or dropped elsewhere.
enum class Leaving {
    Allowed,
    NoNote,
    // The outline would take the whole branch along while the file changes one row.
    HasSubNotes,
};

enum class Dropped {
    NoNote,      // the source or the target is no note
    HasSubNotes, // the source has sub-notes, which would stay behind under another note: refused
    Unchanged,   // dropped on itself
    Moved,
};

struct DeleteOutcome
{
    enum class Result {
        Refused,   // no such note, or one with sub-notes: nothing was done
        EditsKept, // the page's edits, which belong to another note, could not be stored: nothing was done
        Deleted,   // the note is gone from the outline; statements tells about its row
    };
    Result result = Result::Refused;
    StatementOutcome statements;
    // False when the deleted note could not be kept in the deleted-notes archive (the delete went on).
    bool archived = true;
};

struct UndoOutcome
{
    enum class Result {
        Nothing,     // no step to undo (or redo)
        EditsKept,   // the page's edits could not be stored first: nothing was done
        FileChanged, // another program changed the step's notes since: nothing was written
        Failed,      // a statement failed: nothing was changed
        Done,
    };
    Result result = Result::Nothing;
    HistoryStep::Kind kind = HistoryStep::Kind::Add;
    // The note to select and show now, or -1.
    int position = -1;
    bool fileReplaced = false;
};



class Notebook
{
public:
    Notebook();
    // The order is stored whole before the notebook goes.
    ~Notebook();
    Notebook(const Notebook &) = delete;
    Notebook &operator=(const Notebook &) = delete;

    const OutlineModel &model() const { return m_model; }
    // The outline as views show it. It takes no edits through the item-model interface (no item is
    // editable, no rows are inserted, removed or dropped there): every change comes through the notebook.
    QAbstractItemModel *itemModel() { return &m_model; }
    int count() const { return m_model.count(); }
    const NoteRecord &note(int position) const { return m_model.record(position); }
    const QString &path() const { return m_file.path(); }

    // The connection to the file: opened by the commands that need it, closed by these.
    bool isFileOpen() const { return m_file.isOpen(); }
    bool openFile() { return m_file.connect(); }
    void closeFile() { m_file.close(); }

    enum class NewFile {
        Exists,       // a file of that name exists: nothing is done
        CannotCreate, // the file could not be made: nothing is done
        CannotOpen,   // the empty file was made and is current, without the table
        Created,      // the file with its table is current
    };
    // Makes an empty note file at the path with its table and makes it the current one; the outline is
    // emptied first.
    NewFile createNoteFile(const QString &path);

    // Another file becomes current; the outline and the page are emptied.
    void setPath(const QString &path);
    // The clock the history's revisions of commands are stamped by (none: the system's).
    void setClock(std::function<QDateTime()> clock)
    {
        m_clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
    }
    // Called whenever another file becomes current.
    void setPathObserver(std::function<void()> observer) { m_pathObserver = std::move(observer); }
    // Empties the outline, its records and the page's binding; the file stays current.
    void clear();

    // How statements wait for another program's lock from now on (NoteDatabase::setLockWait).
    void setLockWait(NoteDatabase::LockWait wait) { m_file.setLockWait(std::move(wait)); }

    // Fills the empty outline from the current file.
    LoadResult load();
    // Why the last statement or read failed, in the engine's words.
    QString lastError() const { return m_file.lastError(); }
    // Begins reading the current file on threads of their own, as load() reads it, while the window builds
    // itself: the next load() takes what was read when the file is still as it was then, and otherwise reads
    // it anew. Another path or a clear() drops the read.
    void readAhead() { m_reader.readAhead(); }
    bool readAheadDone() const { return m_reader.readAheadDone(); }
    // How loads read a table of many rows (NoteFile::setReadInParts).
    void setReadInParts(int parts, qint64 rowsEach) { m_file.setReadInParts(parts, rowsEach); }
    // Writes position, level and item state of every note in one transaction; rows that already
    // hold their values are skipped. selected is the selected position, part of the stored state.
    StatementOutcome storeOrder(int selected);
    // A command that would rewrite the places of many rows (a note deleted or added high up in a big outline)
    // stores only the rows it changes, at places between their neighbours' (fractions where need be), so the
    // file's order is the outline's at once; the file holds places 0..n-1 again once storeOrderStep has run to
    // the end. Each step rewrites up to rows places in a transaction of its own, in an order that keeps the
    // file's order right after every row (a kill at any moment loses nothing). Nothing is written while another
    // writer's change waits to be read in (reload).
    bool orderPending() const { return m_order.pending(); }
    StatementOutcome storeOrderStep(int rows)
    {
        if (!orderPending())
            return {};
        catchUp();
        return m_order.step(rows, positionOfSerial(m_storedSelection));
    }
    // Rows a step while the window is idle, at most: some 15 ms of writing in a big file (a step ends then anyway).
    static constexpr int orderRowsAStep = 2000;
    // The rest of the order in one transaction (before the file is closed or another one opened).
    StatementOutcome finishOrder()
    {
        if (!orderPending())
            return {};
        catchUp();
        return m_order.finish(positionOfSerial(m_storedSelection));
    }
    // How many misplaced rows make a command store only its own rows (tests make it small).
    void setQuickOrderFrom(int rows) { m_order.setQuickFrom(rows); }
    // How many notes the last load found nested deeper than the outline shows.
    int heldLevels() const { return m_reader.heldLevels(); }
    // Whether the outline, as last read from its file, held a note whose text is HTML.
    bool readHtml() const { return m_reader.readHtml(); }
    // The IDs the last load found on more than one row (a table made elsewhere without a key): the file is
    // then open read-only, since a save or a delete by ID would reach every row of the same ID.
    const std::vector<qint64> &repeatedIds() const { return m_reader.repeatedIds(); }
    // The notes whose IDs are no integers (a table made elsewhere): the file is then open read-only as well.
    int oddIds() const { return m_reader.oddIds(); }
    bool isReadOnly() const { return !m_reader.repeatedIds().empty() || m_reader.oddIds() > 0; }

    // The page's binding: the position of the note it belongs to, or -1.
    int pagePosition() const { return m_model.positionOfSerial(m_page.serial); }
    bool isModified() const { return m_page.modified; }
    // The ID of the note the pending edits belong to.
    qint64 pendingNote() const { return m_page.pendingNote; }
    // The page belongs to no note any more; its edits, if any, are dropped.
    void releasePage() { m_page.release(); }
    // The user typed on the page: its edits now belong to its note. False while the page belongs to no note.
    bool markEdited();
    // The user threw the pending edits away on purpose.
    void discardEdits() { m_page.modified = false; }
    // The text the page's edits are laid over (UTF-8): its note's text as the page was shown it or last
    // saved it, kept once, on the note's record; or recovered text put back on the page, until the page is
    // saved or shows a note anew.
    QByteArray pageStoredText() const;
    void setRecoveredBase(const QString &text) { m_page.recoveredBase = text.toUtf8(); }
    int pageTextColor() const { return m_page.textColor; }
    int pageBackColor() const { return m_page.backColor; }
    void setPageColors(int textColor, int backColor)
    {
        m_page.textColor = textColor;
        m_page.backColor = backColor;
    }

    // Binds the page to the note at position and reads its row. Nothing when it cannot be read:
    // the page then belongs to no note.
    std::optional<ShownNote> showNote(int position);
    // Writes the page's text into the page's own note. withSelection tells whether the outline has a
    // selected note, without which nothing is saved.
    SaveOutcome savePage(const QString &text, const QDateTime &now, bool withSelection);
    // The pending edits into their own note; true when there were none or they are stored.
    bool savePendingEdits(PageEdits &page);

    // Whether another program or window wrote the file since this one last read or wrote it (the header's
    // change counter alone is read).
    bool changedByOthers() { return m_file.changedByOthers(); }
    // Reads the outline anew, keeping the selection (selected: its position now), every note's expand state
    // and the page's binding with its pending edits, which stay laid over the text they began from: their
    // save still sees the other writer's change. A page note the other writer deleted stays, with its edits,
    // at the end of the outline without a row until they are saved.
    ReloadOutcome reload(int selected);
    // The same, with the file read and compared on a thread of its own, so the window's time goes only to
    // what the other writer changed. Starts the read (false when one runs already or the file is not loaded).
    // done, when given, is called on the reading thread once the read is done.
    bool startReloadInBackground(std::function<void()> done = {}) { return m_reader.startInBackground(std::move(done)); }
    // Another file took the loaded one's place (a sync tool delivers the other machine's version by renaming a new
    // file over the old one): nothing is written into it until it is followed.
    bool pathHoldsAnotherFile() const;
    // Takes the file now at the path as the other machine's version of the same notes: the outline is read anew
    // from it by note identity, keeping what the user has as reload() does (the page's edits stay laid over the
    // text they began from, so their save tells a note the other machine changed), and writes go into it from now
    // on. Nothing when the path holds no other file.
    std::optional<ReloadOutcome> followFileAtPath(int selected);
    // Every write (a command, a save, a store of the order, an undo) first reads in what another writer committed
    // since the outline was read, by note identity as reload() does, and is then made against that outline: no
    // place is computed from an outline older than the file. The positions a command is given follow their notes
    // (a note gone refuses it). What the window does around such a read: before gives the selected note (kept)
    // once the page has put in its text; after tells what was read in, to be shown once the write is over.
    struct CatchUpHooks
    {
        std::function<int()> before;
        std::function<void(const ReloadOutcome &)> after;
    };
    void setCatchUpHooks(CatchUpHooks hooks) { m_catchUpHooks = std::move(hooks); }
    // Ends a read in the background without taking it in (the thread is waited for).
    void dropBackgroundRead() { m_reader.dropBackgroundRead(); }
    bool reloadInBackgroundRunning() const { return m_reader.backgroundRunning(); }
    bool reloadInBackgroundDone() const { return m_reader.backgroundDone(); }
    // Once the read is done: the notes whose rows another writer changed take their rows' titles, texts and
    // looks in place (a page with edits keeps them laid over the text they began from), or, when notes were
    // added, removed or moved, the outline is read anew as reload() does. Nothing while the read runs or when
    // what it read is out of date (this program or another wrote since): then nothing changed.
    std::optional<ReloadOutcome> finishReloadInBackground(int selected);
    // What a merge of another version of the notes brought in or changed, by title.
    struct MergeOutcome
    {
        bool ok = false;
        std::vector<QString> added;
        std::vector<QString> changed;
        // What a merge would do, counted before it is made: notes changed, notes made (conflict notes among them),
        // notes removed.
        int changes = 0;
        int additions = 0;
        int removals = 0;
    };
    // Merges another copy of this file (a sync tool's conflicting copy) into place by note identity, as one step of
    // the history: each note decided against the newest version both files know (one side's version among the other
    // side's revisions), a note that neither tells of kept on both sides, nothing deleted without such a version.
    // planOnly counts what it would do and changes nothing. Nothing when either file cannot be read.
    std::optional<MergeOutcome> mergeCopy(const QString &copyPath, const QDateTime &now, bool planOnly);
    // Date_C and Date_M of every note by ID, as the file holds them; empty when they could not be read.
    std::unordered_map<qint64, std::pair<QString, QString>> stamps();
    // Makes the notes, in one transaction with the order they shift, as one step of the history (an import or
    // a merge): as sub-notes (by their depths, each at most one deeper than the one before) at the end of the
    // branch of the note at under, or at the end of the outline when under is -1. The position of the first,
    // or -1 when the file refused them (nothing is then changed).
    int insertNotes(int under, const std::vector<NewNote> &notes, const QDateTime &now,
                    HistoryStep::Kind kind = HistoryStep::Kind::Import);
    // The position of the note by the serial its record carries, or -1; follows a note across every change.
    int positionOfSerial(quint32 serial) const { return m_model.positionOfSerial(serial); }

    // The notes the page showed, most recent first (at most recentLimit).
    static constexpr size_t recentLimit = 20;
    std::vector<int> recentlyShown() const;
    // The position of the note whose row has that ID, or -1.
    int positionOfNote(qint64 id) const;
    // The identity of the loaded file, which recovery copies name.
    std::optional<FileIdentity> loadedIdentity() const { return m_file.loadedIdentity(); }
    // The position of the note a recovery copy's text was typed into, or -1 when that note is not here:
    // another file at the path, no such note, or a note whose text is no longer the one the edits began
    // from. Only its own note ever takes the text back.
    int ownNoteOf(const RecoveryCopy &copy);
    // The note recovered text goes into: its own note (ownNoteOf), or else a new note named as its own was,
    // given its row at once with no text, after the page's pending edits are stored. -1 when those could
    // not be stored. No other note's text is ever replaced.
    int noteForRecoveredText(const RecoveryCopy &copy, PageEdits &page);
    // A new top-level note at the end, bound to the page; the caller saves the page to give it its row.
    int addNote(const QString &title);
    // Renames the page's own note and saves the page, which stores the title with it. Any other note is
    // refused (nothing, nothing done), as its new title would be stored nowhere; the page must show a note
    // before it is renamed.
    std::optional<SaveOutcome> renameNote(int position, const QString &title, PageEdits &page);
    Leaving leaving(int position) const;
    // Removes the note's item, record and row; the page's binding follows. The page's pending edits go
    // into their own note first, unless that is the note going away: they go with it.
    DeleteOutcome deleteNote(int position, PageEdits &page);
    // The position the note took, or -1 when it cannot move that way. A move left rebuilds the outline.
    int moveNote(int position, MoveDirection direction);
    // Moves the source note below the target, at the top level.
    Dropped dropNote(int source, int target);

    // Commands on a note with all its sub-notes, each one step of the history stored in one transaction. The
    // page's pending edits are stored first (or dropped with the notes that go). Each answers the position
    // the branch's first note took, or -1 when it cannot be done (nothing is then changed).
    // How many notes the branch of the note holds, itself included.
    int branchSize(int position) const;
    DeleteOutcome deleteBranch(int position, PageEdits &page);
    // Up and Down: past the previous or next sibling's branch; Left: out of its parent, right after it; Right:
    // under the previous sibling, as its last sub-note.
    int moveBranch(int position, MoveDirection direction);
    // The branch of source goes after the note at target (under it as its first sub-note when the target's
    // branch is open and has sub-notes, as a dropped note does); refused into its own branch.
    Dropped dropBranch(int source, int target);
    // The branch of source goes right after the branch of target, or under target as its last sub-note.
    int pasteBranch(int source, int target, bool under);
    // A copy of the branch right after it: titles, texts and looks copied, new IDs.
    int duplicateBranch(int position, const QDateTime &now);
    // The note's direct sub-notes, each with its branch, in the order given (their indexes among them now).
    int reorderSubNotes(int position, const std::vector<int> &order);
    // The titles of the note's direct sub-notes, in order.
    std::vector<QString> subNoteTitles(int position) const;

    // The outline's look. The expand state is the model's, which views follow and report to; it is stored
    // with the order. The search highlight and the pictures are never stored.
    void setExpanded(int position, bool expanded) { m_model.setExpandedFlag(position, expanded); }
    void setAllExpanded(bool expanded) { m_model.setAllExpandedFlags(expanded); }
    void setHighlight(const std::vector<int> &positions, const QColor &color)
    {
        m_model.setBackColors(positions, color);
    }
    void setItemImages(const QIcon &defaultImage, const std::array<QIcon, OutlineModel::iconCount + 1> &icons)
    {
        m_model.setImages(defaultImage, icons);
    }

    StatementOutcome setTitleColor(int position, int color);
    StatementOutcome setIcon(int position, int icon);
    // The font of the page's note; stored at once.
    StatementOutcome setPageFont(const QString &name, int type, int size);
    // New colours of the page's note, stored with the page after its pending edits.
    SaveOutcome recolorPage(int textColor, int backColor, PageEdits &page);

    // The history of the outline edits of the open file: every command above that changes the outline or
    // a note's row is a step. A step undone or redone is stored at once, in one transaction, as its command
    // stored; the page's pending edits are stored first. A step the file changed under since (another
    // program wrote it) writes nothing.
    const History &history() const { return m_history; }
    // Where deleted notes are kept to be put back; none keeps none.
    void setDeletedNotes(DeletedNotes *archive) { m_editor.setArchive(archive); }
    // A note kept in the archive comes back with its sub-notes as they were, as one step: at the end of the
    // outline, or as the first sub-note of the note at under; the archive forgets it. Its rows keep their IDs
    // when they were deleted from this file and the IDs are free. The position it took, or -1 when its rows
    // could not be written.
    int putBack(qint64 entry, bool fromThisFile, int under);
    // Every note's history (notehistory.h): the revisions of the note at position, newest first; a revision's text
    // (nothing when it is damaged or gone); a revision kept for good under a name; the bytes the history of the note
    // at position holds (the whole file's with -1) and its removal; the note's text as the file holds it now kept in
    // its history whatever the keeping rule says (the page is about to take an earlier text).
    std::vector<Revision> revisionsOf(int position) { return m_noteHistory.revisionsOf(position); }
    std::optional<QByteArray> revisionText(qint64 revision) { return m_noteHistory.revisionText(revision); }
    bool nameRevision(qint64 revision, const QString &name) { return m_noteHistory.nameRevision(revision, name); }
    qint64 historyBytes(int position) { return m_noteHistory.historyBytes(position); }
    bool removeHistory(int position) { return m_noteHistory.removeHistory(position); }
    bool keepCurrentVersion(int position, const QDateTime &now) { return m_noteHistory.keepCurrentVersion(position, now); }
    // A new note right after the note at position, with the revision's title and text; its position, or -1.
    int copyRevisionToNewNote(int position, const Revision &revision, const QByteArray &text, const QDateTime &now);

    UndoOutcome undo(PageEdits &page) { return replay(true, page); }
    UndoOutcome redo(PageEdits &page) { return replay(false, page); }

private:
    // Whether the note at position has a row: statements never name a note that has none.
    bool hasRow(int position) const { return m_model.record(position).hasRow; }
    // The outcome of statements that could not reach the file.
    StatementOutcome notReached() const { return {false, false, m_file.replaced()}; }
    int page() const { return m_model.positionOfSerial(m_page.serial); }
    // The row read for the note shown, taken into its record and the page.
    void takeShownRow(int position, NoteRecord row, const std::pair<QString, QString> &stamps, ShownNote &shown);
    // One save of the page, refused as stale when another writer came in since the outline was read.
    SaveOutcome saveOnce(const QString &text, const QDateTime &now, bool withSelection);
    // The two ways of a save, inside its transaction: into the note's row, or as a new row for a note without one.
    SaveOutcome saveIntoRow(SaveOutcome outcome, const QString &text, const QDateTime &now, QByteArray storedText,
                            const QString &storedStamp);
    SaveOutcome saveAsNewRow(SaveOutcome outcome, const QString &text, const QDateTime &now);
    // Saves the page's text as a new note after its own, whose row another writer changed.
    SaveOutcome saveAsConflict(SaveOutcome outcome, const QByteArray &typed, const QDateTime &now,
                               QByteArray storedText);
    quint32 serialAt(int position) const { return position >= 0 && position < count() ? note(position).serial : 0; }
    // The columns of the note's row set to these values as one step of that kind, on the one path: the model and
    // the file change together or not at all.
    StatementOutcome changeColumns(HistoryStep::Kind kind, int position, RowValues columns);
    // The same for the page's own note, after its pending edits, with its modification time; a note without a
    // row takes the change (withoutRow) with its first save instead.
    SaveOutcome changePageColumns(HistoryStep::Kind kind, PageEdits &page, RowValues columns,
                                  const std::function<void()> &withoutRow);
    void pushStep(HistoryStep step);
    UndoOutcome replay(bool undo, PageEdits &page);

    // Applies the changes (back, in reverse order, when undo) in one transaction with the order they shift,
    // then keeps the notes that left in the archive and forgets those that came back. On a failure nothing is
    // written and the outline is read anew when it was changed already.
    StatementOutcome runChanges(HistoryStep &step, bool undo, quint32 selection);
    // Reads in another writer's commits before a write (setCatchUpHooks); each position given follows its note,
    // -1 when it is gone. True when the outline was read anew.
    bool catchUp(int *first = nullptr, int *second = nullptr);
    // The rest of the order stored as the file is closed or left, without a word to the window.
    void finishOrderAlone();
    // Makes the merge's actions as one step of the history.
    MergeOutcome runMerge(std::vector<MergeAction> actions, const QDateTime &now,
                          std::unordered_map<qint64, RowValues> rows = {});
    // Runs the command's changes and keeps them as a step of the history.
    StatementOutcome runCommand(HistoryStep step);
    // Makes the run of notes as one step of that kind, opening the branch they go into; the first's position.
    int runInsert(HistoryStep::Kind kind, Change inserted);
    // Removes the note with its sub-notes as one step of that kind; the page's edits go first, or with it.
    DeleteOutcome removeBranch(int position, PageEdits &page, HistoryStep::Kind kind);
    // The branch of the note at from (with its end) placed at the place; -1 when refused.
    int runBranchMove(int from, const Place &to, HistoryStep::Kind kind);

    OutlineModel m_model;
    NoteFile m_file;
    OrderStore m_order;
    PageBinding m_page;
    OutlineEditor m_editor;
    OutlineReader m_reader;
    NoteHistory m_noteHistory;
    History m_history;
    std::function<void()> m_pathObserver;
    CatchUpHooks m_catchUpHooks;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    // The last run of changes could not keep the notes that left in the archive.
    bool m_archiveFailed = false;
    // The last run of changes stopped at one that could not be applied (its notes gone or moved elsewhere).
    bool m_refused = false;
    std::deque<quint32> m_recentShown;
    // The selected note as the order was last stored, and the step that waits to learn it.
    quint32 m_storedSelection = 0;
    bool m_stepAwaitsSelection = false;
};

} // namespace store
