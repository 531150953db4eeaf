#include "store/notebook.h"
#include "store/schema.h"

#include "base/notetext.h"
#include "base/peakmemory.h"
#include "base/settings.h"

#include <QFile>
#include <QSet>

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace store {


void Notebook::setPath(const QString &path)
{
    clear();
    m_file.setPath(path);
    if (m_pathObserver)
        m_pathObserver();
}

Notebook::NewFile Notebook::createNoteFile(const QString &path)
{
    clear();
    if (QFileInfo::exists(path))
        return NewFile::Exists;
    if (!QFile(path).open(QIODevice::WriteOnly))
        return NewFile::CannotCreate;
    setPath(path);
    if (!m_file.connect())
        return NewFile::CannotOpen;
    // The outcome of the table statement is not examined; the next load tells.
    m_file.createNotesTable();
    m_file.close();
    return NewFile::Created;
}

void Notebook::clear()
{
    m_reader.dropBackgroundRead();
    finishOrderAlone();
    m_model.clear();
    m_reader.clear();
    releasePage();
    m_history.clear();
    m_noteHistory.clear();
    m_storedSelection = 0;
    m_stepAwaitsSelection = false;
    m_recentShown.clear();
    // The outline's memory goes back to the system, not only to the allocator.
    base::giveBackFreedMemory();
}

LoadResult Notebook::load()
{
    m_history.clear();
    m_noteHistory.clear();
    m_storedSelection = 0;
    m_stepAwaitsSelection = false;
    return m_reader.load();
}

StatementOutcome Notebook::storeOrder(int selected)
{
    catchUp(&selected);
    // With no note there is nothing to store, and a file is written nothing (a write transaction on an
    // empty file would make it a database).
    if (m_model.count() == 0)
        return {};
    if (!m_file.connect())
        return notReached();
    // One wait for another program's lock; when it does not end, the store fails as a whole.
    if (!m_file.beginTransaction())
        return {true, false};
    if (m_file.staleTransaction()) {
        // Another writer came in since the look above: the order waits for its commit to be read in.
        m_file.rollbackTransaction();
        return {true, false};
    }
    m_order.write(selected);
    const bool committed = m_file.commitTransaction();
    m_storedSelection = serialAt(selected);
    // The command before this store learns which note the store took as selected, which its redo takes too.
    if (m_stepAwaitsSelection) {
        if (HistoryStep *step = m_history.nextUndo()) {
            step->selectedAfter = m_storedSelection;
            step->selectedAfterKnown = true;
        }
        m_stepAwaitsSelection = false;
    }
    if (!committed) {
        // Whatever the failed transaction held may not have reached the file.
        m_order.forget();
    }
    return {true, committed};
}

Notebook::Notebook()
    : m_order(m_model, m_file), m_editor(m_model, m_file, m_order, m_page),
      m_reader(m_model, m_file, m_order, m_page, m_editor, m_history, m_storedSelection),
      m_noteHistory(
          m_model, m_file, [this] { return isReadOnly(); }, [this] { return m_clock(); })
{
    m_editor.setRevisionKeeper(
        [this](int position, RevisionReason reason, const QByteArray &text) {
            m_noteHistory.keepRevision(position, text, reason);
        });
    // A read in the background holds the file's read lock: it gives way to this program's own writes.
    m_file.setBeforeWrite([this] { dropBackgroundRead(); });
    // The window's own loads read a big table on a few cores at once (a read in the background does not: a
    // write of this program's ends it at once, which parts read on other connections would not).
    setReadInParts(std::clamp(int(std::thread::hardware_concurrency()), 1, 4), 16384);
}

Notebook::~Notebook()
{
    dropBackgroundRead();
    finishOrderAlone();
}

QByteArray Notebook::pageStoredText() const
{
    if (m_page.recoveredBase)
        return *m_page.recoveredBase;
    const int position = page();
    return position >= 0 ? m_model.record(position).Full_Text : QByteArray();
}

bool Notebook::markEdited()
{
    const int position = page();
    if (position < 0)
        return false;
    m_page.modified = true;
    m_page.pendingNote = note(position).ID;
    return true;
}

std::optional<ShownNote> Notebook::showNote(int position)
{
    releasePage();
    if (position < 0 || position >= count() || !m_file.connect())
        return std::nullopt;
    const qint64 id = m_model.noteId(position);
    m_page.pendingNote = id;
    NoteRecord row;
    std::pair<QString, QString> stamps;
    // A note whose ID other rows share is shown as the load read it: asking by ID would give another row.
    const std::vector<qint64> &repeatedIds = m_reader.repeatedIds();
    const bool repeated = note(position).oddId ||
                          std::find(repeatedIds.begin(), repeatedIds.end(), id) != repeatedIds.end();
    if (repeated)
        row = note(position);
    const NoteFile::Found found = repeated        ? NoteFile::Found::Row
                                  : hasRow(position) ? m_file.readNote(id, row, &stamps)
                                                     : NoteFile::Found::NoRow;
    if (found == NoteFile::Found::Failed)
        return std::nullopt;
    // The page belongs to the note only once its row could be asked for.
    const quint32 serial = serialAt(position);
    m_page.serial = serial;
    m_page.recoveredBase.reset();
    m_recentShown.erase(std::remove(m_recentShown.begin(), m_recentShown.end(), serial), m_recentShown.end());
    m_recentShown.push_front(serial);
    if (m_recentShown.size() > recentLimit)
        m_recentShown.pop_back();
    ShownNote shown;
    shown.position = position;
    shown.id = id;
    if (found == NoteFile::Found::Row)
        takeShownRow(position, std::move(row), stamps, shown);
    m_file.close();
    return shown;
}

void Notebook::takeShownRow(int position, NoteRecord row, const std::pair<QString, QString> &stamps, ShownNote &shown)
{
    NoteRecord &record = m_model.record(position);
    shown.hasRow = true;
    shown.title = row.Title;
    shown.text = textFromUtf8(row.Full_Text);
    shown.kind = base::noteKind(shown.text);
    // The record follows the row another program may have changed: the page's edits are laid over it,
    // and the search reads it. An unchanged text stays where the load put it.
    if (record.Full_Text != row.Full_Text) {
        // Another writer's text found here first: what it replaced goes into the note's history. Their title comes
        // in with it, so the record never holds a version (their text under the old title) that was never written.
        const RevisionState replaced = revisionStateOf(m_model, position, record.Full_Text);
        record.Full_Text = std::move(row.Full_Text);
        if (record.Title != row.Title) {
            record.Title = row.Title;
            m_model.recordChanged(position);
            m_history.othersChanged({record.serial});
        }
        m_noteHistory.keepReplaced({replaced}, RevisionReason::OtherWriter);
    }
    std::tie(shown.created, shown.modified) = stamps;
    m_page.stamp = shown.modified;
    shown.fontName = record.Font_Name;
    shown.fontSize = record.Font_Size;
    shown.fontType = record.Font_Type;
    if (row.Color_FG != 0)
        record.Color_FG = row.Color_FG;
    if (row.Color_BG != 0)
        record.Color_BG = row.Color_BG;
    shown.textColor = row.Color_FG != 0 ? row.Color_FG : base::DefaultNoteTextColor;
    shown.backColor = row.Color_BG != 0 ? row.Color_BG : base::DefaultNoteBackColor;
    setPageColors(shown.textColor, shown.backColor);
    // The row's icon is the one shown; icons below 1 show the default note image.
    if (imageOf(record) != imageOf(row)) {
        record.Icon_Number = row.Icon_Number;
        m_model.recordChanged(position);
    }
}

int Notebook::ownNoteOf(const RecoveryCopy &copy)
{
    if (!copy.hasRow || !copy.file || copy.fingerprint.isEmpty())
        return -1;
    const std::optional<FileIdentity> loaded = m_file.loadedIdentity() ? m_file.loadedIdentity() : fileIdentity(path());
    const int position = positionOfNote(copy.noteId);
    // Another file at the same path is the other machine's version of the same notes (a sync tool's delivery): the note
    // of that ID is the copy's own when it still holds the text the edits began from.
    const bool sameFile = loaded == copy.file || (copy.databasePath == path() && loaded);
    if (!sameFile || position < 0 || !hasRow(position) || !m_file.connect())
        return -1;
    NoteRecord row;
    const bool same = m_file.readNote(copy.noteId, row) == NoteFile::Found::Row &&
                      textFingerprint(textFromUtf8(row.Full_Text)) == copy.fingerprint;
    m_file.close();
    return same ? position : -1;
}

SaveOutcome Notebook::savePage(const QString &text, const QDateTime &now, bool withSelection)
{
    // The page's place is stored with its text: from the outline as the file holds it now.
    catchUp();
    SaveOutcome outcome = saveOnce(text, now, withSelection);
    if (outcome.stale && catchUp())
        outcome = saveOnce(text, now, withSelection);
    outcome.stale = false;
    return outcome;
}

SaveOutcome Notebook::saveOnce(const QString &text, const QDateTime &now, bool withSelection)
{
    SaveOutcome outcome;
    const int position = page();
    if (!withSelection || position < 0)
        return outcome;
    outcome.position = position;
    if (!m_file.connect()) {
        // A file that took the loaded one's place is written nothing: a save error, not a missing file.
        outcome.fileReplaced = m_file.replaced();
        outcome.result = outcome.fileReplaced ? SaveOutcome::Result::Failed : SaveOutcome::Result::CannotOpen;
        return outcome;
    }
    const qint64 id = m_model.noteId(position);
    outcome.id = id;
    outcome.result = SaveOutcome::Result::Failed;
    // The look at the row and the write hold one write lock, so no other writer comes in between.
    if (!m_file.beginTransaction())
        return outcome;
    if (m_file.staleTransaction()) {
        m_file.rollbackTransaction();
        outcome.stale = true;
        return outcome;
    }
    QByteArray storedText;
    QString storedStamp;
    const NoteFile::Found found =
        hasRow(position) ? m_file.readTextAndStamp(id, storedText, storedStamp) : NoteFile::Found::NoRow;
    if (found == NoteFile::Found::Failed) {
        m_file.rollbackTransaction();
        return outcome;
    }

    if (found == NoteFile::Found::Row)
        return saveIntoRow(outcome, text, now, std::move(storedText), storedStamp);
    return saveAsNewRow(outcome, text, now);
}

SaveOutcome Notebook::saveIntoRow(SaveOutcome outcome, const QString &text, const QDateTime &now,
                                  QByteArray storedText, const QString &storedStamp)
{
    // Inside the save's transaction, the row as it is now read.
    const int position = outcome.position;
    NoteRecord &record = m_model.record(position);
    const QByteArray typed = text.toUtf8();
    const bool othersWrote = m_page.stamp && (storedText != record.Full_Text || storedStamp != *m_page.stamp);
    if (othersWrote && typed == record.Full_Text) {
        // The page holds nothing of its own: the other writer's text stays as it is.
        m_file.rollbackTransaction();
        m_page.modified = false;
        outcome.result = SaveOutcome::Result::Saved;
        return outcome;
    }
    if (othersWrote)
        return saveAsConflict(outcome, typed, now, std::move(storedText));
    m_editor.ownChanges().changing(m_editor.sideNoteOf(position));
    // What the save replaces goes into the note's history, in the same transaction.
    if (storedText != typed)
        m_noteHistory.keepRevision(position, storedText, now, RevisionReason::Save);
    const QString stamp = base::timeStamp(now);
    // A note nested deeper than the outline shows keeps its file's level, as storing the order does.
    const int level = m_order.fileLevel(position);
    const double place = m_order.placeFor(position);
    if (!m_file.updateNotePage(record.ID, {m_model.text(position), place, level, stamp, text, m_page.textColor,
                                           m_page.backColor}) ||
        !m_file.commitTransaction()) {
        m_file.rollbackTransaction();
        return outcome;
    }
    record.Full_Text = typed;
    m_page.recoveredBase.reset();
    m_page.stamp = stamp;
    m_editor.ownChanges().stamped(record.ID, stamp);
    record.Color_FG = m_page.textColor;
    record.Color_BG = m_page.backColor;
    record.file.position = place;
    record.file.level = level;
    m_page.modified = false;
    outcome.result = SaveOutcome::Result::Saved;
    return outcome;
}

SaveOutcome Notebook::saveAsNewRow(SaveOutcome outcome, const QString &text, const QDateTime &now)
{
    // The note has no row yet (a new note), or another writer removed it: the page gets a new row.
    const int position = outcome.position;
    NoteRecord &record = m_model.record(position);
    const int level = m_order.fileLevel(position);
    const double place = m_order.placeFor(position);
    const std::optional<qint64> created =
        m_file.insertNote(m_model.text(position), place, level, base::timeStamp(now), text);
    if (!created || !m_file.commitTransaction()) {
        m_file.rollbackTransaction();
        return outcome;
    }
    record.Full_Text = text.toUtf8();
    m_page.recoveredBase.reset();
    // The insert leaves Date_M empty. While the order is being stored a part at a time, the row's place is
    // known (its item state is written by the next store of the order); otherwise the next store writes it.
    m_page.stamp = QString();
    record.file = {m_order.pending(), place, level, 0};
    // The item and its record name the new row from now on, so later saves update it.
    record.ID = *created;
    record.hasRow = true;
    m_editor.ownChanges().added(*created);
    m_page.pendingNote = *created;
    outcome.id = *created;
    m_page.modified = false;
    outcome.result = SaveOutcome::Result::Created;
    return outcome;
}

SaveOutcome Notebook::saveAsConflict(SaveOutcome outcome, const QByteArray &typed, const QDateTime &now,
                                     QByteArray storedText)
{
    // The save's look at the row is over; the new note is made on the one path, after the note's branch at its
    // level, stamped as made and modified now.
    m_file.rollbackTransaction();
    const int position = page();
    const QString title = conflictTitle(m_model.text(position), now, OutlineModel::maxTextLength);
    const QByteArray stamp = base::timeStamp(now).toUtf8();
    HistoryStep step;
    Change made;
    made.type = Change::Type::Insert;
    made.run.place = {serialAt(m_model.parentPosition(position)), serialAt(position)};
    made.run.notes.push_back({m_editor.newSerial(),
                              0,
                              false,
                              StoredRow({{column::Title, textValue(title.toUtf8())},
                                         {column::Level_V, integerValue(0)},
                                         {column::Level_H, integerValue(m_order.fileLevel(position))},
                                         {column::Date_C, textValue(stamp)},
                                         {column::Date_M, textValue(stamp)},
                                         {column::Full_Text, textValue(typed)}}),
                              {}});
    const quint32 serial = made.run.notes.front().serial;
    step.changes.push_back(std::move(made));
    // Not a step of the history: the user's text stays wherever the other writer's change goes.
    if (!runChanges(step, false, m_storedSelection).ok)
        return outcome;
    const int inserted = positionOfSerial(serial);
    // What this window had of the note goes into its history: the other writer's text takes its place.
    m_noteHistory.keepReplaced({revisionStateOf(m_model, position, note(position).Full_Text)},
                               RevisionReason::Conflict);
    // The note shows the other writer's text from now on; the page belongs to the new note.
    m_model.record(position).Full_Text = std::move(storedText);
    m_page.serial = serial;
    m_page.pendingNote = note(inserted).ID;
    m_page.stamp = QString::fromUtf8(stamp);
    m_page.recoveredBase.reset();
    m_page.modified = false;
    outcome.result = SaveOutcome::Result::Conflict;
    outcome.position = inserted;
    outcome.id = note(inserted).ID;
    outcome.conflictTitle = title;
    outcome.conflictOf = position;
    return outcome;
}

bool Notebook::savePendingEdits(PageEdits &page)
{
    if (!m_page.modified)
        return true;
    // A save that stores the page clears its modified state.
    const SaveOutcome saved = savePage(page.typedText(), page.now(), true);
    page.editsSaved(saved);
    return saved.ok();
}

std::vector<int> Notebook::recentlyShown() const
{
    std::vector<int> positions;
    for (const quint32 serial : m_recentShown) {
        const int p = positionOfSerial(serial);
        if (p >= 0)
            positions.push_back(p);
    }
    return positions;
}

int Notebook::positionOfNote(qint64 id) const
{
    for (int p = 0; p < count(); ++p) {
        if (hasRow(p) && m_model.noteId(p) == id)
            return p;
    }
    return -1;
}

int Notebook::addNote(const QString &title)
{
    if (isReadOnly())
        return -1;
    HistoryStep step;
    step.kind = HistoryStep::Kind::Add;
    step.serial = m_editor.newSerial();
    Change added;
    added.type = Change::Type::Insert;
    added.run.place = m_editor.endOf(-1);
    added.run.notes.push_back({step.serial, 0, false, {}, title.left(OutlineModel::maxTextLength)});
    step.changes.push_back(std::move(added));
    // The new note has no row until the page is saved: nothing reaches the file here.
    const bool made = m_editor.applyAlone(step.changes.back());
    if (!made)
        return -1;
    m_page.serial = step.serial;
    m_page.recoveredBase.reset();
    pushStep(std::move(step));
    return page();
}

int Notebook::noteForRecoveredText(const RecoveryCopy &copy, PageEdits &page)
{
    const int own = ownNoteOf(copy);
    if (own >= 0)
        return own;
    if (!savePendingEdits(page))
        return -1;
    const int position = addNote(copy.title);
    // The new note's row holds no text until the recovered text, put on the page as typing, is saved.
    const SaveOutcome saved = savePage(QString(), page.now(), true);
    page.editsSaved(saved);
    return saved.ok() ? saved.position : position;
}

std::optional<SaveOutcome> Notebook::renameNote(int position, const QString &title, PageEdits &page)
{
    catchUp(&position);
    if (position < 0 || position >= count() || position != this->page())
        return std::nullopt;
    const QString cut = title.left(OutlineModel::maxTextLength);
    // The title is stored with the note's modification time, as a save of the page stores it.
    return changePageColumns(HistoryStep::Kind::Rename, page,
                             {{column::Title, textValue(cut.toUtf8())}},
                             [&] { m_model.record(position).Title = cut; });
}
SaveOutcome Notebook::changePageColumns(HistoryStep::Kind kind, PageEdits &page, RowValues columns,
                                        const std::function<void()> &withoutRow)
{
    // The typing goes in first, so undoing the step takes back the change alone.
    savePendingEdits(page);
    const int position = this->page();
    if (position < 0 || !hasRow(position)) {
        // A note without a row gets one with the change: no step, nothing to undo but the note.
        withoutRow();
        if (position >= 0)
            m_model.recordChanged(position);
        const SaveOutcome saved = savePage(page.typedText(), page.now(), true);
        page.editsSaved(saved);
        return saved;
    }
    columns.emplace_back(column::Date_M, textValue(base::timeStamp(page.now()).toUtf8()));
    const StatementOutcome stored = changeColumns(kind, position, std::move(columns));
    SaveOutcome saved;
    saved.position = this->page();
    saved.id = saved.position >= 0 ? m_model.noteId(saved.position) : 0;
    saved.fileReplaced = stored.fileReplaced;
    saved.result = stored.ok ? SaveOutcome::Result::Saved
                   : stored.tried || stored.fileReplaced ? SaveOutcome::Result::Failed
                                                         : SaveOutcome::Result::CannotOpen;
    page.editsSaved(saved);
    return saved;
}

StatementOutcome Notebook::changeColumns(HistoryStep::Kind kind, int position, RowValues columns)
{
    catchUp(&position);
    if (position < 0 || position >= count() || !hasRow(position) || isReadOnly())
        return {true, false};
    if (!m_file.connect())
        return notReached();
    const std::optional<RowValues> row = m_file.readRow(m_model.noteId(position));
    if (!row)
        return {true, false};
    Change change;
    change.type = Change::Type::Columns;
    change.serial = serialAt(position);
    // Each column by the name the table gives it; one the table does not have is left out.
    for (auto &[name, value] : columns) {
        const auto held = std::find_if(row->begin(), row->end(), [&name = name](const auto &cell) {
            return column::is(cell.first, name);
        });
        if (held == row->end() || held->second == value)
            continue;
        change.before.push_back(*held);
        change.after.emplace_back(held->first, std::move(value));
    }
    // The same look chosen again changes nothing and is no step (a stamp alone is no change).
    const bool stampOnly = change.after.size() == 1 &&
                           column::is(change.after.front().first, column::Date_M);
    if (change.after.empty() || stampOnly)
        return {true, true};
    HistoryStep step;
    step.kind = kind;
    step.serial = change.serial;
    step.changes.push_back(std::move(change));
    const StatementOutcome outcome = runCommand(std::move(step));
    // A change of columns moves no note: no store of the order tells a selection after it.
    m_stepAwaitsSelection = false;
    return outcome;
}
Leaving Notebook::leaving(int position) const
{
    if (position < 0 || position >= count())
        return Leaving::NoNote;
    return m_model.hasSubItems(position) ? Leaving::HasSubNotes : Leaving::Allowed;
}

DeleteOutcome Notebook::deleteNote(int position, PageEdits &page)
{
    catchUp(&position);
    if (leaving(position) != Leaving::Allowed)
        return {};
    return removeBranch(position, page, HistoryStep::Kind::Delete);
}

DeleteOutcome Notebook::removeBranch(int position, PageEdits &page, HistoryStep::Kind kind)
{
    catchUp(&position);
    if (position < 0 || position >= count())
        return {};
    const quint32 serial = serialAt(position);
    const int shown = this->page();
    if (shown >= position && shown < m_model.branchEnd(position)) {
        // The page's note goes with the branch, and its edits with it.
        discardEdits();
        page.editsDropped();
        releasePage();
    } else if (!savePendingEdits(page)) {
        return {DeleteOutcome::Result::EditsKept, {}};
    }
    // The save may have made a note (another writer changed the page's note), which shifted the notes after it.
    position = positionOfSerial(serial);
    HistoryStep step;
    step.kind = kind;
    step.serial = serial;
    Change removed;
    removed.type = Change::Type::Remove;
    removed.run.notes.push_back({serial, 0, false, {}, {}});
    step.changes.push_back(std::move(removed));
    if (!hasRow(position) && branchSize(position) == 1) {
        // A note without a row leaves the outline alone; there is nothing to keep or bring back.
        m_editor.applyAlone(step.changes.back());
        return {DeleteOutcome::Result::Deleted, {}};
    }
    const StatementOutcome statements = runCommand(std::move(step));
    // A delete the file refused leaves the notes where they were.
    DeleteOutcome outcome{statements.ok ? DeleteOutcome::Result::Deleted : DeleteOutcome::Result::Refused,
                          statements};
    outcome.archived = !m_archiveFailed;
    return outcome;
}

int Notebook::moveNote(int position, MoveDirection direction)
{
    catchUp(&position);
    std::optional<HistoryStep> step = noteMove(m_model, m_editor, position, direction);
    if (!step)
        return -1;
    if (step->changes.empty())
        return position;
    const quint32 serial = step->serial;
    runCommand(std::move(*step));
    return positionOfSerial(serial);
}

Dropped Notebook::dropNote(int source, int target)
{
    catchUp(&source, &target);
    const Leaving leaves = leaving(source);
    if (leaves == Leaving::NoNote || target < 0 || target >= count())
        return Dropped::NoNote;
    if (leaves == Leaving::HasSubNotes)
        return Dropped::HasSubNotes;
    if (source == target)
        return Dropped::Unchanged;
    HistoryStep step;
    step.kind = HistoryStep::Kind::Drop;
    step.serial = serialAt(source);
    Change moved = branchMove(m_model, m_editor, source, m_editor.placeForBranch(source, target + 1, 0));
    // Dropped onto the note before it: it stays where it is.
    if (moved.to == moved.from)
        return Dropped::Moved;
    const quint32 parent = moved.to.parent;
    step.changes.push_back(std::move(moved));
    m_editor.openParents(step, parent);
    runCommand(std::move(step));
    return Dropped::Moved;
}

StatementOutcome Notebook::setTitleColor(int position, int color)
{
    if (position < 0 || position >= count())
        return {};
    return changeColumns(HistoryStep::Kind::TitleColor, position, {{column::Color_Title, integerValue(color)}});
}
StatementOutcome Notebook::setIcon(int position, int icon)
{
    if (position < 0 || position >= count())
        return {};
    return changeColumns(HistoryStep::Kind::Icon, position, {{column::Icon_Number, integerValue(icon)}});
}
StatementOutcome Notebook::setPageFont(const QString &name, int type, int size)
{
    const int position = page();
    if (position < 0)
        return {};
    return changeColumns(HistoryStep::Kind::Font, position,
                         {{column::Font_Name, textValue(name.toUtf8())},
                          {column::Font_Type, integerValue(type)},
                          {column::Font_Size, integerValue(size)}});
}
SaveOutcome Notebook::recolorPage(int textColor, int backColor, PageEdits &page)
{
    const SaveOutcome saved = changePageColumns(HistoryStep::Kind::Colors, page,
                                                {{column::Color_FG, integerValue(textColor)},
                                                 {column::Color_BG, integerValue(backColor)}},
                                                [&] { setPageColors(textColor, backColor); });
    if (saved.ok())
        setPageColors(textColor, backColor);
    return saved;
}
// Branches.

int Notebook::branchSize(int position) const
{
    return position >= 0 && position < count() ? m_model.branchEnd(position) - position : 0;
}

DeleteOutcome Notebook::deleteBranch(int position, PageEdits &page)
{
    return removeBranch(position, page, HistoryStep::Kind::DeleteBranch);
}

int Notebook::runBranchMove(int from, const Place &to, HistoryStep::Kind kind)
{
    HistoryStep step;
    step.kind = kind;
    step.serial = serialAt(from);
    Change moved = branchMove(m_model, m_editor, from, to);
    if (moved.to == moved.from)
        return from;
    const quint32 serial = step.serial;
    step.changes.push_back(std::move(moved));
    m_editor.openParents(step, to.parent);
    if (!runCommand(std::move(step)).ok)
        return -1;
    return positionOfSerial(serial);
}

int Notebook::moveBranch(int position, MoveDirection direction)
{
    catchUp(&position);
    const std::optional<Place> to = branchPlace(m_model, m_editor, position, direction);
    return to ? runBranchMove(position, *to, HistoryStep::Kind::MoveBranch) : -1;
}

Dropped Notebook::dropBranch(int source, int target)
{
    catchUp(&source, &target);
    if (source < 0 || source >= count() || target < 0 || target >= count())
        return Dropped::NoNote;
    if (target >= source && target < m_model.branchEnd(source))
        return Dropped::Unchanged;
    return runBranchMove(source, m_editor.placeForBranch(source, target + 1, 0), HistoryStep::Kind::MoveBranch) >= 0
               ? Dropped::Moved
               : Dropped::NoNote;
}

int Notebook::pasteBranch(int source, int target, bool under)
{
    catchUp(&source, &target);
    if (source < 0 || source >= count() || target < 0 || target >= count())
        return -1;
    // Never into its own branch.
    if (target >= source && target < m_model.branchEnd(source))
        return -1;
    if (under && m_model.level(target) >= OutlineModel::maxLevel)
        return -1;
    const Place to = under ? m_editor.endOf(target) : Place{serialAt(m_model.parentPosition(target)), serialAt(target)};
    return runBranchMove(source, to, HistoryStep::Kind::MoveBranch);
}

int Notebook::duplicateBranch(int position, const QDateTime &now)
{
    catchUp(&position);
    if (position < 0 || position >= count() || !m_file.connect())
        return -1;
    // The branch's rows read under one read lock, in the order the copy asks for them.
    std::vector<qint64> ids;
    for (int p = position, end = m_model.branchEnd(position); p < end; ++p) {
        if (m_model.record(p).hasRow)
            ids.push_back(m_model.noteId(p));
    }
    std::vector<std::optional<RowValues>> rows = m_file.readRows(ids);
    size_t next = 0;
    const auto rowOf = [&](qint64 id) -> std::optional<RowValues> {
        if (next >= rows.size() || ids[next] != id)
            return std::nullopt;
        return std::move(rows[next++]);
    };
    std::optional<Change> copy = branchCopy(m_model, m_editor, position, now, rowOf);
    rows.clear();
    return copy ? runInsert(HistoryStep::Kind::DuplicateBranch, std::move(*copy)) : -1;
}

std::vector<QString> Notebook::subNoteTitles(int position) const
{
    std::vector<QString> titles;
    if (position < 0 || position >= count())
        return titles;
    for (int p = position + 1; p < count() && m_model.level(p) == m_model.level(position) + 1;
         p = m_model.branchEnd(p))
        titles.push_back(note(p).Title);
    return titles;
}

int Notebook::reorderSubNotes(int position, const std::vector<int> &order)
{
    // The order names the sub-notes as they were: refused when another writer changed them meanwhile.
    const std::vector<QString> were = subNoteTitles(position);
    if (catchUp(&position) && subNoteTitles(position) != were)
        return -1;
    std::optional<HistoryStep> step = subNotesOrder(m_model, m_editor, position, order);
    if (!step)
        return -1;
    const quint32 parent = step->serial;
    if (step->changes.empty())
        return position;
    if (!runCommand(std::move(*step)).ok)
        return -1;
    return positionOfSerial(parent);
}

// The history.

void Notebook::pushStep(HistoryStep step)
{
    step.selectedBefore = m_storedSelection;
    m_history.push(std::move(step));
    // Commands that move notes are followed by a store of the order, which tells the selection after them.
    m_stepAwaitsSelection = true;
}

UndoOutcome Notebook::replay(bool undo, PageEdits &page)
{
    if (!(undo ? m_history.nextUndo() : m_history.nextRedo()))
        return {};
    UndoOutcome outcome;
    outcome.kind = (undo ? m_history.nextUndo() : m_history.nextRedo())->kind;
    if (!savePendingEdits(page)) {
        outcome.result = UndoOutcome::Result::EditsKept;
        return outcome;
    }
    // Another writer's changes are read first, so the step knows whether they touched its notes.
    catchUp();
    HistoryStep &step = *(undo ? m_history.nextUndo() : m_history.nextRedo());
    if (m_history.changedByOthers(step)) {
        outcome.result = UndoOutcome::Result::FileChanged;
        return outcome;
    }
    // The order is stored with the selection it was stored with before the command, or after it.
    const bool moves = movesNotes(step);
    const quint32 selection = !moves                   ? m_storedSelection
                              : undo                   ? step.selectedBefore
                              : step.selectedAfterKnown ? step.selectedAfter
                                                        : step.serial;
    const int before = positionOfSerial(step.serial);
    const StatementOutcome stored = runChanges(step, undo, selection);
    if (!stored.ok) {
        outcome.result = m_refused ? UndoOutcome::Result::FileChanged : UndoOutcome::Result::Failed;
        outcome.fileReplaced = stored.fileReplaced;
        return outcome;
    }
    int after = positionOfSerial(step.serial);
    // Notes the step took out: the note they were under or after is shown.
    for (const Change &change : step.changes) {
        if (after < 0 && (change.type == Change::Type::Insert || change.type == Change::Type::Remove))
            after = positionOfSerial(change.run.place.after ? change.run.place.after : change.run.place.parent);
    }
    if (undo)
        m_history.undone();
    else
        m_history.redone();
    outcome.result = UndoOutcome::Result::Done;
    outcome.position = after >= 0 ? after : std::min(before, count() - 1);
    return outcome;
}

StatementOutcome Notebook::runChanges(HistoryStep &step, bool undo, quint32 selection)
{
    const QDateTime now = m_clock();
    m_noteHistory.beginRun(now);
    OutlineEditor::Ran ran = m_editor.run(step, undo, selection);
    // Another writer came in since the command looked at the outline: its commits are read in and the step, whose
    // changes name notes and places by identity, is made against that outline.
    if (ran.stale && catchUp()) {
        // The file read in may be another one at the path: its tables are looked at anew.
        m_noteHistory.beginRun(now);
        ran = m_editor.run(step, undo, selection);
    }
    m_noteHistory.endRun();
    m_refused = ran.refused;
    m_archiveFailed = ran.archiveFailed;
    if (!ran.statements.ok) {
        // The outline shows what the file holds when the changes had begun on it.
        if (ran.applied > 0)
            m_reader.reread(positionOfSerial(selection), false);
        return ran.statements;
    }
    m_storedSelection = selection;
    return ran.statements;
}

StatementOutcome Notebook::runCommand(HistoryStep step)
{
    const StatementOutcome outcome = runChanges(step, false, m_storedSelection);
    if (outcome.ok)
        pushStep(std::move(step));
    return outcome;
}

int Notebook::putBack(qint64 entry, bool fromThisFile, int under)
{
    const bool nestedBefore = under >= 0;
    if (catchUp(&under) && nestedBefore && under < 0)
        return -1;
    DeletedNotes *archive = m_editor.archive();
    const std::optional<DeletedNotes::Branch> branch = archive ? archive->branch(entry) : std::nullopt;
    if (!branch)
        return -1;
    const bool nested = under >= 0 && under < count();
    Change change = branchPutBack(*branch, fromThisFile, nested ? Place{serialAt(under), 0} : m_editor.endOf(-1),
                                  m_editor);
    // The steps that took this note out share its entry, so they know it is back.
    std::shared_ptr<qint64> kept = m_history.archiveEntry(entry);
    change.run.archived = {kept ? kept : std::make_shared<qint64>(entry)};
    return runInsert(HistoryStep::Kind::PutBack, std::move(change));
}

int Notebook::insertNotes(int under, const std::vector<NewNote> &notes, const QDateTime &now, HistoryStep::Kind kind)
{
    if (notes.empty())
        return -1;
    const bool nested = under >= 0;
    if (catchUp(&under) && nested && under < 0)
        return -1;
    return runInsert(kind, notesToInsert(notes, m_editor.endOf(under), now, m_editor));
}

int Notebook::runInsert(HistoryStep::Kind kind, Change inserted)
{
    HistoryStep step;
    step.kind = kind;
    step.serial = inserted.run.notes.front().serial;
    const quint32 first = step.serial;
    const quint32 parent = inserted.run.place.parent;
    step.changes.push_back(std::move(inserted));
    // The notes come in in sight: the branches they go into are opened, as part of the step.
    m_editor.openParents(step, parent);
    if (!runCommand(std::move(step)).ok)
        return -1;
    return positionOfSerial(first);
}

int Notebook::copyRevisionToNewNote(int position, const Revision &revision, const QByteArray &text,
                                    const QDateTime &now)
{
    catchUp(&position);
    if (position < 0 || position >= count() || isReadOnly())
        return -1;
    NewNote made{revision.title, 0, text};
    made.textColor = revision.looks[0];
    made.backColor = revision.looks[1];
    made.titleColor = revision.looks[2];
    made.icon = revision.looks[3];
    Change change = notesToInsert({made}, {serialAt(m_model.parentPosition(position)), serialAt(position)}, now,
                                  m_editor);
    return runInsert(HistoryStep::Kind::CopyRevision, std::move(change));
}

} // namespace store
