#include "store/notebook.h"

#include "base/notetext.h"
#include "base/settings.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <QFileInfo>

namespace store {

void Notebook::setPath(const QString &path)
{
    clear();
    m_file.setPath(path);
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
    m_model.clear();
    m_texts.clear();
    releasePage();
    m_history.clear();
    m_storedSelection = 0;
    m_stepAwaitsSelection = false;
    m_recentShown.clear();
}

LoadResult Notebook::load()
{
    const QFileInfo info(path());
    if (path().isEmpty() || !info.exists() || info.isDir())
        return LoadResult::NoFile;
    m_file.forgetLoadedFile();
    m_history.clear();
    m_storedSelection = 0;
    m_stepAwaitsSelection = false;
    if (!m_file.connect())
        return LoadResult::NotLoaded;
    m_model.beginBatch();
    m_heldLevels = 0;
    // Rows come sorted by stored position. Each is appended, so gaps close up, and rows that share
    // a position or carry a negative one keep the order the query gives them.
    const bool read = m_file.readAllNotes(
        [this](NoteRecord &&record) {
            record.serial = ++m_lastSerial;
            const int level = record.file.level;
            // 2 expands; every other stored value leaves the item collapsed.
            const bool expanded = record.file.state == OutlineModel::stateExpanded;
            const bool selected = record.file.state & OutlineModel::stateSelectedFlag;
            const int position = m_model.insert(m_model.count(), std::move(record), level);
            if (level > OutlineModel::maxLevel && m_model.level(position) == OutlineModel::maxLevel) {
                m_model.record(position).levelHeld = true;
                ++m_heldLevels;
            }
            if (expanded)
                m_model.setExpandedFlag(position, true);
            // The note the file holds as selected is the one the next undo stores as selected.
            if (selected && m_storedSelection == 0)
                m_storedSelection = m_model.record(position).serial;
        },
        &m_texts);
    m_model.endBatch();
    m_file.close();
    return read ? LoadResult::Loaded : LoadResult::NotLoaded;
}

StatementOutcome Notebook::storeOrder(int selected)
{
    // With no note there is nothing to store, and a file is written nothing (a write transaction on an
    // empty file would make it a database).
    if (m_model.count() == 0)
        return {};
    if (!m_file.connect())
        return notReached();
    // One wait for another program's lock; when it does not end, the store fails as a whole.
    if (!m_file.beginTransaction())
        return {true, false};
    writeOrder(selected);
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
        for (int p = 0; p < m_model.count(); ++p)
            m_model.record(p).file.known = false;
    }
    return {true, committed};
}

void Notebook::writeOrder(int selected)
{
    // Rows are skipped only while this program knows what the file holds.
    if (m_file.takeOtherWriters()) {
        for (int p = 0; p < m_model.count(); ++p)
            m_model.record(p).file.known = false;
    }
    for (int p = 0; p < m_model.count(); ++p) {
        NoteRecord &record = m_model.record(p);
        const int level = record.levelHeld ? record.file.level : m_model.level(p);
        const int state = m_model.itemState(p, selected);
        NoteRecord::FilePlace &file = record.file;
        if (!record.hasRow)
            continue;
        if (file.known && file.position == p && file.level == level && file.state == state)
            continue;
        const bool ok = m_file.updateOutlinePlace(record.ID, p, level, state);
        file = {ok, p, level, state};
    }
}

void Notebook::releasePage()
{
    m_page = -1;
    m_modified = false;
    m_recoveredBase.reset();
    m_pageStamp.reset();
}

QByteArray Notebook::pageStoredText() const
{
    if (m_recoveredBase)
        return *m_recoveredBase;
    return m_page >= 0 && m_page < count() ? m_model.record(m_page).Full_Text : QByteArray();
}

bool Notebook::markEdited()
{
    if (m_page < 0 || m_page >= count())
        return false;
    m_modified = true;
    m_pendingNote = note(m_page).ID;
    return true;
}

void Notebook::setPageColors(int textColor, int backColor)
{
    m_pageTextColor = textColor;
    m_pageBackColor = backColor;
}

std::optional<ShownNote> Notebook::showNote(int position)
{
    releasePage();
    if (position < 0 || position >= count() || !m_file.connect())
        return std::nullopt;
    const qint64 id = m_model.noteId(position);
    m_pendingNote = id;
    NoteRecord row;
    std::pair<QString, QString> stamps;
    const NoteFile::Found found = hasRow(position) ? m_file.readNote(id, row, &stamps) : NoteFile::Found::NoRow;
    if (found == NoteFile::Found::Failed)
        return std::nullopt;
    // The page belongs to the note only once its row could be asked for.
    m_page = position;
    m_recoveredBase.reset();
    const quint32 serial = serialAt(position);
    m_recentShown.erase(std::remove(m_recentShown.begin(), m_recentShown.end(), serial), m_recentShown.end());
    m_recentShown.push_front(serial);
    if (m_recentShown.size() > recentLimit)
        m_recentShown.pop_back();
    ShownNote shown;
    shown.position = position;
    shown.id = id;
    if (found == NoteFile::Found::Row) {
        NoteRecord &record = m_model.record(position);
        shown.hasRow = true;
        shown.title = row.Title;
        shown.text = textFromUtf8(row.Full_Text);
        shown.kind = base::noteKind(shown.text);
        // The record follows the row another program may have changed: the page's edits are laid over it,
        // and the search reads it. An unchanged text stays where the load put it.
        if (record.Full_Text != row.Full_Text)
            record.Full_Text = std::move(row.Full_Text);
        std::tie(shown.created, shown.modified) = stamps;
        m_pageStamp = shown.modified;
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
    m_file.close();
    return shown;
}

int Notebook::ownNoteOf(const RecoveryCopy &copy)
{
    if (!copy.hasRow || !copy.file || copy.fingerprint.isEmpty())
        return -1;
    const std::optional<FileIdentity> loaded = m_file.loadedIdentity() ? m_file.loadedIdentity() : fileIdentity(path());
    const int position = positionOfNote(copy.noteId);
    if (loaded != copy.file || position < 0 || !hasRow(position) || !m_file.connect())
        return -1;
    NoteRecord row;
    const bool same = m_file.readNote(copy.noteId, row) == NoteFile::Found::Row &&
                      textFingerprint(textFromUtf8(row.Full_Text)) == copy.fingerprint;
    m_file.close();
    return same ? position : -1;
}

SaveOutcome Notebook::savePage(const QString &text, const QDateTime &now, bool withSelection)
{
    SaveOutcome outcome;
    const int position = m_page;
    if (!withSelection || position < 0 || position >= count())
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
    QByteArray storedText;
    QString storedStamp;
    const NoteFile::Found found =
        hasRow(position) ? m_file.readTextAndStamp(id, storedText, storedStamp) : NoteFile::Found::NoRow;
    if (found == NoteFile::Found::Failed) {
        m_file.rollbackTransaction();
        return outcome;
    }

    const QString stamp = base::timeStamp(now);
    NoteRecord &record = m_model.record(position);
    // A note nested deeper than the outline shows keeps its file's level, as storing the order does.
    const int level = record.levelHeld ? record.file.level : m_model.level(position);
    const QString title = m_model.text(position);
    const QByteArray typed = text.toUtf8();
    if (found == NoteFile::Found::Row) {
        const bool othersWrote = m_pageStamp && (storedText != record.Full_Text || storedStamp != *m_pageStamp);
        if (othersWrote && typed == record.Full_Text) {
            // The page holds nothing of its own: the other writer's text stays as it is.
            m_file.rollbackTransaction();
            m_modified = false;
            outcome.result = SaveOutcome::Result::Saved;
            return outcome;
        }
        if (othersWrote)
            return saveAsConflict(outcome, text, typed, now, std::move(storedText));
        if (!m_file.updateNotePage(id, {title, position, level, stamp, text, m_pageTextColor, m_pageBackColor}) ||
            !m_file.commitTransaction()) {
            m_file.rollbackTransaction();
            return outcome;
        }
        record.Full_Text = typed;
        m_recoveredBase.reset();
        m_pageStamp = stamp;
        record.Color_FG = m_pageTextColor;
        record.Color_BG = m_pageBackColor;
        record.file.position = position;
        record.file.level = level;
        m_modified = false;
        outcome.result = SaveOutcome::Result::Saved;
        return outcome;
    }

    // The note has no row yet (a new note), or another writer removed it: the page gets a new row.
    const std::optional<qint64> created = m_file.insertNote(title, position, level, stamp, text);
    if (!created || !m_file.commitTransaction()) {
        m_file.rollbackTransaction();
        return outcome;
    }
    record.Full_Text = typed;
    m_recoveredBase.reset();
    // The insert leaves Date_M empty.
    m_pageStamp = QString();
    record.file.known = false;
    // The item and its record name the new row from now on, so later saves update it.
    record.ID = *created;
    record.hasRow = true;
    m_pendingNote = *created;
    outcome.id = *created;
    m_modified = false;
    outcome.result = SaveOutcome::Result::Created;
    return outcome;
}

SaveOutcome Notebook::saveAsConflict(SaveOutcome outcome, const QString &text, const QByteArray &typed,
                                     const QDateTime &now, QByteArray storedText)
{
    // Inside the transaction savePage began. The new note follows the note's branch, at its level.
    const int position = m_page;
    int at = position + 1;
    while (at < count() && m_model.level(at) > m_model.level(position))
        ++at;
    NoteRecord &record = m_model.record(position);
    const int fileLevel = record.levelHeld ? record.file.level : m_model.level(position);
    const QString title = QString(m_model.text(position) + QStringLiteral(" (conflict ") +
                                  now.toString(QStringLiteral("yyyy/MM/dd hh:mm")) + u')')
                              .left(OutlineModel::maxTextLength);
    const std::optional<qint64> id = m_file.insertNote(title, at, fileLevel, base::timeStamp(now), text);
    if (!id) {
        m_file.rollbackTransaction();
        return outcome;
    }
    NoteRecord conflict;
    conflict.ID = *id;
    conflict.hasRow = true;
    conflict.Title = title;
    conflict.Full_Text = typed;
    conflict.serial = ++m_lastSerial;
    conflict.levelHeld = record.levelHeld;
    conflict.file = {false, at, fileLevel, 0};
    const int inserted = m_model.insert(at, std::move(conflict), m_model.level(position));
    writeOrder(positionOfSerial(m_storedSelection));
    if (!m_file.commitTransaction()) {
        m_file.rollbackTransaction();
        m_model.remove(inserted);
        for (int p = 0; p < count(); ++p)
            m_model.record(p).file.known = false;
        return outcome;
    }
    // The note shows the other writer's text from now on; the page belongs to the new note.
    m_model.record(position).Full_Text = std::move(storedText);
    m_page = inserted;
    m_pendingNote = *id;
    m_pageStamp = QString();
    m_recoveredBase.reset();
    m_modified = false;
    outcome.result = SaveOutcome::Result::Conflict;
    outcome.position = inserted;
    outcome.id = *id;
    outcome.conflictTitle = title;
    outcome.conflictOf = position;
    return outcome;
}

bool Notebook::savePendingEdits(PageEdits &page)
{
    if (!m_modified)
        return true;
    // A save that stores the page clears its modified state.
    const SaveOutcome saved = savePage(page.typedText(), page.now(), true);
    page.editsSaved(saved);
    return saved.ok();
}

std::vector<int> Notebook::recentlyShown() const
{
    // One walk over the outline finds them all, then they are put in the order they were shown.
    std::vector<int> positions(m_recentShown.size(), -1);
    for (int p = 0; p < count(); ++p) {
        const auto shown = std::find(m_recentShown.begin(), m_recentShown.end(), note(p).serial);
        if (shown != m_recentShown.end())
            positions[size_t(shown - m_recentShown.begin())] = p;
    }
    positions.erase(std::remove(positions.begin(), positions.end(), -1), positions.end());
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
    NoteRecord record;
    record.Title = title.left(OutlineModel::maxTextLength);
    record.serial = ++m_lastSerial;
    const int position = m_model.insert(count(), std::move(record), 0);
    m_page = position;
    m_recoveredBase.reset();
    HistoryStep step;
    step.kind = HistoryStep::Kind::Add;
    step.serial = m_lastSerial;
    step.positionAfter = position;
    pushStep(std::move(step));
    return position;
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
    return position;
}

std::optional<SaveOutcome> Notebook::renameNote(int position, const QString &title, PageEdits &page)
{
    if (position < 0 || position >= count() || position != m_page)
        return std::nullopt;
    // The title is stored together with the page.
    return savePageAsStep(HistoryStep::Kind::Rename, page, [&] {
        m_model.record(position).Title = title.left(OutlineModel::maxTextLength);
        m_model.recordChanged(position);
    });
}

SaveOutcome Notebook::savePageAsStep(HistoryStep::Kind kind, PageEdits &page, const std::function<void()> &change)
{
    // The typing goes in first, so undoing the step takes back the change alone.
    savePendingEdits(page);
    const int position = m_page;
    const std::optional<RowValues> before = rowOf(position);
    change();
    const SaveOutcome saved = savePage(page.typedText(), page.now(), true);
    page.editsSaved(saved);
    if (saved.ok())
        pushRowStep(kind, position, before);
    return saved;
}

Leaving Notebook::leaving(int position) const
{
    if (position < 0 || position >= count())
        return Leaving::NoNote;
    return m_model.hasSubItems(position) ? Leaving::HasSubNotes : Leaving::Allowed;
}

DeleteOutcome Notebook::deleteNote(int position, PageEdits &page)
{
    if (leaving(position) != Leaving::Allowed)
        return {};
    if (position == m_page) {
        discardEdits();
        page.editsDropped();
    } else {
        // The save may make a note (another writer changed the page's note), which shifts the notes after it.
        const quint32 serial = serialAt(position);
        if (!savePendingEdits(page))
            return {DeleteOutcome::Result::EditsKept, {}};
        position = positionOfSerial(serial);
    }
    HistoryStep step = stepBefore(HistoryStep::Kind::Delete, position);
    if (const std::optional<RowValues> row = rowOf(position))
        step.rowBefore = *row;
    const qint64 id = m_model.noteId(position);
    const bool rowToDelete = hasRow(position);
    if (m_page == position)
        releasePage();
    else if (m_page > position)
        --m_page;
    m_model.remove(position);
    if (!rowToDelete)
        return {DeleteOutcome::Result::Deleted, {}};
    if (!m_file.connect())
        return {DeleteOutcome::Result::Deleted, notReached()};
    const bool deleted = m_file.deleteNote(id);
    DeleteOutcome outcome{DeleteOutcome::Result::Deleted, {true, deleted}};
    // Only a note whose whole row was read and is gone can come back.
    if (deleted && !step.rowBefore.empty()) {
        if (m_archive)
            outcome.archived = m_archive->keep(path(), step.rowBefore, page.now());
        pushStep(std::move(step));
    }
    return outcome;
}

int Notebook::moveItem(int from, int at, int requestedLevel)
{
    const bool pageMoves = m_page == from;
    const QColor back = m_model.backColor(from);
    // A note the user moves is stored at the level it is shown at.
    m_model.record(from).levelHeld = false;
    // The old item goes right after, so its record is moved rather than copied.
    int copy = m_model.insert(at, std::move(m_model.record(from)), requestedLevel);
    m_model.setBackColor(copy, back);
    if (m_page >= copy)
        ++m_page;
    const int old = from >= copy ? from + 1 : from;
    m_model.remove(old);
    if (m_page > old)
        --m_page;
    if (copy > old)
        --copy;
    if (pageMoves)
        m_page = copy;
    return copy;
}

int Notebook::moveNote(int position, MoveDirection direction)
{
    const int n = count();
    if (position < 0 || position >= n || m_model.hasSubItems(position))
        return -1;
    if ((direction == MoveDirection::Up || direction == MoveDirection::Right) && position == 0)
        return -1;
    if (direction == MoveDirection::Down && position == n - 1)
        return -1;
    HistoryStep step =
        stepBefore(direction == MoveDirection::Left ? HistoryStep::Kind::Left : HistoryStep::Kind::Move, position);
    int moved = -1;
    switch (direction) {
    case MoveDirection::Up: moved = moveItem(position, position - 1, 0); break;
    case MoveDirection::Down: moved = moveItem(position, position + 2, 0); break;
    case MoveDirection::Right: moved = moveItem(position, position, m_model.level(position) + 1); break;
    case MoveDirection::Left:
        rebuild(position);
        moved = position;
        break;
    }
    if (moved >= 0) {
        step.positionAfter = moved;
        step.levelAfter = m_model.level(moved);
        step.expandedAfter = m_model.isExpanded(moved);
        pushStep(std::move(step));
    }
    return moved;
}

Dropped Notebook::dropNote(int source, int target)
{
    const Leaving leaves = leaving(source);
    if (leaves == Leaving::NoNote || target < 0 || target >= count())
        return Dropped::NoNote;
    if (leaves == Leaving::HasSubNotes)
        return Dropped::HasSubNotes;
    if (source == target)
        return Dropped::Unchanged;
    HistoryStep step = stepBefore(HistoryStep::Kind::Drop, source);
    step.positionAfter = moveItem(source, target + 1, 0);
    step.levelAfter = m_model.level(step.positionAfter);
    pushStep(std::move(step));
    return Dropped::Moved;
}

void Notebook::rebuild(int lowered)
{
    struct Entry
    {
        NoteRecord record;
        int level;
        bool expanded;
        QColor back;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(count()));
    for (int k = 0; k < count(); ++k) {
        // The model is emptied right after, so its records are moved rather than copied.
        const int level = m_model.level(k) - (k == lowered ? 1 : 0);
        Entry entry{std::move(m_model.record(k)), level, m_model.isExpanded(k), m_model.backColor(k)};
        if (k == lowered)
            entry.record.levelHeld = false;
        entries.push_back(std::move(entry));
    }
    // Positions do not change, so the page still belongs to the same note.
    m_model.beginBatch();
    m_model.clear();
    for (Entry &entry : entries) {
        const int k = m_model.insert(m_model.count(), std::move(entry.record), entry.level);
        m_model.setExpandedFlag(k, entry.expanded);
        m_model.setBackColor(k, entry.back);
    }
    m_model.endBatch();
}

StatementOutcome Notebook::setTitleColor(int position, int color)
{
    if (position < 0 || position >= count())
        return {};
    m_model.record(position).Color_Title = color;
    m_model.recordChanged(position);
    if (!m_file.connect())
        return notReached();
    const std::optional<RowValues> before = rowOf(position);
    const bool ok = hasRow(position) && m_file.updateTitleColor(m_model.noteId(position), color);
    if (ok)
        pushRowStep(HistoryStep::Kind::TitleColor, position, before);
    return {true, ok};
}

StatementOutcome Notebook::setIcon(int position, int icon)
{
    if (position < 0 || position >= count())
        return {};
    m_model.record(position).Icon_Number = icon;
    m_model.recordChanged(position);
    const std::optional<RowValues> before = rowOf(position);
    const bool ok = hasRow(position) && m_file.updateIconNumber(m_model.noteId(position), icon);
    if (ok)
        pushRowStep(HistoryStep::Kind::Icon, position, before);
    return {true, ok};
}

StatementOutcome Notebook::setPageFont(const QString &name, int type, int size)
{
    if (m_page < 0 || m_page >= count())
        return {};
    const std::optional<RowValues> before = rowOf(m_page);
    NoteRecord &record = m_model.record(m_page);
    record.Font_Name = name;
    record.Font_Type = type;
    record.Font_Size = size;
    const bool ok = record.hasRow && m_file.updateNoteFont(record.ID, name, type, size);
    if (ok)
        pushRowStep(HistoryStep::Kind::Font, m_page, before);
    return {true, ok};
}

SaveOutcome Notebook::recolorPage(int textColor, int backColor, PageEdits &page)
{
    return savePageAsStep(HistoryStep::Kind::Colors, page, [&] { setPageColors(textColor, backColor); });
}

// The history.

std::optional<RowValues> Notebook::rowOf(int position)
{
    if (position < 0 || position >= count() || !hasRow(position))
        return std::nullopt;
    return m_file.readRow(m_model.noteId(position));
}

HistoryStep Notebook::stepBefore(HistoryStep::Kind kind, int position) const
{
    HistoryStep step;
    step.kind = kind;
    step.serial = serialAt(position);
    step.positionBefore = position;
    step.levelBefore = m_model.level(position);
    step.expandedBefore = m_model.isExpanded(position);
    if (note(position).levelHeld)
        step.heldLevel = note(position).file.level;
    return step;
}

void Notebook::pushStep(HistoryStep step)
{
    step.selectedBefore = m_storedSelection;
    step.foreignWrites = m_file.foreignWrites();
    m_history.push(std::move(step));
    // Commands that move notes are followed by a store of the order, which tells the selection after them.
    m_stepAwaitsSelection = true;
}

void Notebook::pushRowStep(HistoryStep::Kind kind, int position, const std::optional<RowValues> &before)
{
    const std::optional<RowValues> after = rowOf(position);
    if (!before || !after || before->size() != after->size())
        return;
    HistoryStep step;
    step.kind = kind;
    step.serial = serialAt(position);
    step.id = m_model.noteId(position);
    step.positionBefore = step.positionAfter = position;
    for (size_t k = 0; k < after->size(); ++k) {
        if ((*before)[k] != (*after)[k]) {
            step.rowBefore.push_back((*before)[k]);
            step.rowAfter.push_back((*after)[k]);
        }
    }
    // A command that changed nothing (the same colour chosen again) is no step.
    if (step.rowAfter.empty())
        return;
    pushStep(std::move(step));
    m_stepAwaitsSelection = false;
}

int Notebook::positionOfSerial(quint32 serial) const
{
    if (serial == 0)
        return -1;
    for (int p = 0; p < count(); ++p) {
        if (note(p).serial == serial)
            return p;
    }
    return -1;
}

int Notebook::relocate(int from, int to, int level, bool expanded, std::optional<int> heldLevel)
{
    // Inserted before the place it leaves when it goes up or deeper, after it when it goes down or stays
    // as deep: the outline's insertion rule then allows every level it could have there, and the item
    // never lands inside the branch of the one it leaves.
    const int at = to < from || (to == from && level > m_model.level(from)) ? to : to + 1;
    const int moved = moveItem(from, at, level);
    m_model.setExpandedFlag(moved, expanded);
    if (heldLevel) {
        NoteRecord &record = m_model.record(moved);
        record.levelHeld = true;
        record.file.level = *heldLevel;
        record.file.known = false;
    }
    return moved;
}

int Notebook::insertNote(int position, NoteRecord record, int level, bool expanded)
{
    const int inserted = m_model.insert(position, std::move(record), level);
    m_model.setExpandedFlag(inserted, expanded);
    if (m_page >= inserted)
        ++m_page;
    return inserted;
}

void Notebook::removeNote(int position)
{
    if (m_page == position)
        releasePage();
    else if (m_page > position)
        --m_page;
    m_model.remove(position);
}

int Notebook::putBack(const RowValues &row, bool fromThisFile, int under)
{
    if (!m_file.connect() || !m_file.beginTransaction())
        return -1;
    NoteRecord record;
    const std::optional<qint64> id = m_file.insertRow(row, fromThisFile);
    if (!id || m_file.readNote(*id, record) != NoteFile::Found::Row || !m_file.commitTransaction()) {
        m_file.rollbackTransaction();
        return -1;
    }
    record.file.known = false;
    record.serial = ++m_lastSerial;
    const bool nested = under >= 0 && under < count();
    const int level = nested ? m_model.level(under) + 1 : 0;
    const int position = insertNote(nested ? under + 1 : count(), std::move(record), level, false);
    HistoryStep step;
    step.kind = HistoryStep::Kind::PutBack;
    step.serial = m_lastSerial;
    step.positionAfter = position;
    step.levelAfter = m_model.level(position);
    pushStep(std::move(step));
    return position;
}

UndoOutcome Notebook::undo(PageEdits &page)
{
    return replay(true, page);
}

UndoOutcome Notebook::redo(PageEdits &page)
{
    return replay(false, page);
}

UndoOutcome Notebook::replay(bool undo, PageEdits &page)
{
    HistoryStep *step = undo ? m_history.nextUndo() : m_history.nextRedo();
    if (!step)
        return {};
    UndoOutcome outcome;
    outcome.kind = step->kind;
    if (!savePendingEdits(page)) {
        outcome.result = UndoOutcome::Result::EditsKept;
        return outcome;
    }
    if (!m_file.connect()) {
        outcome.result = UndoOutcome::Result::Failed;
        outcome.fileReplaced = m_file.replaced();
        return outcome;
    }
    outcome.result = UndoOutcome::Result::Failed;
    if (!m_file.beginTransaction())
        return outcome;
    // Nothing another program wrote is overwritten: the file must be as this program left it.
    if (m_file.foreignWrites() != step->foreignWrites) {
        m_file.rollbackTransaction();
        outcome.result = UndoOutcome::Result::FileChanged;
        return outcome;
    }
    const std::optional<int> selected = applyStep(*step, undo);
    if (!selected) {
        m_file.rollbackTransaction();
        return outcome;
    }
    const bool structural = step->kind != HistoryStep::Kind::Rename && step->kind != HistoryStep::Kind::TitleColor &&
                            step->kind != HistoryStep::Kind::Icon && step->kind != HistoryStep::Kind::Font &&
                            step->kind != HistoryStep::Kind::Colors;
    // The order is stored with the selection it was stored with before the command, or after it.
    const quint32 selection = undo                       ? step->selectedBefore
                              : step->selectedAfterKnown ? step->selectedAfter
                                                         : step->serial;
    const int stored = structural ? positionOfSerial(selection) : -1;
    if (structural)
        writeOrder(stored);
    if (!m_file.commitTransaction()) {
        // The outline went on; what the file holds is unknown now, so the next store writes every place.
        for (int p = 0; p < count(); ++p)
            m_model.record(p).file.known = false;
        m_file.rollbackTransaction();
    }
    if (structural)
        m_storedSelection = serialAt(stored);
    step->foreignWrites = m_file.foreignWrites();
    if (undo)
        m_history.undone();
    else
        m_history.redone();
    outcome.result = UndoOutcome::Result::Done;
    outcome.position = *selected;
    return outcome;
}

std::optional<int> Notebook::applyStep(HistoryStep &step, bool undo)
{
    using Kind = HistoryStep::Kind;
    switch (step.kind) {
    case Kind::Add:
    case Kind::PutBack:
    case Kind::Delete: {
        // An added note undone and a deleted note redone go; the others come back.
        const bool added = step.kind != Kind::Delete;
        const bool goes = added == undo;
        if (goes) {
            const int position = positionOfSerial(step.serial);
            if (position < 0)
                return std::nullopt;
            if (hasRow(position)) {
                const std::optional<RowValues> row = m_file.readRow(m_model.noteId(position));
                if (!row || !m_file.deleteNote(m_model.noteId(position)))
                    return std::nullopt;
                (added ? step.rowAfter : step.rowBefore) = *row;
            }
            removeNote(position);
            return std::min(position, count() - 1);
        }
        const RowValues &row = added ? step.rowAfter : step.rowBefore;
        NoteRecord record;
        if (!row.empty()) {
            const std::optional<qint64> id = m_file.insertRow(row, true);
            if (!id || m_file.readNote(*id, record) != NoteFile::Found::Row)
                return std::nullopt;
            record.file.known = false;
        }
        record.serial = step.serial;
        const int position = added ? step.positionAfter : step.positionBefore;
        const int level = added ? step.levelAfter : step.levelBefore;
        const int inserted = insertNote(position, std::move(record), level, !added && step.expandedBefore);
        if (!added && step.heldLevel) {
            m_model.record(inserted).levelHeld = true;
            m_model.record(inserted).file.level = *step.heldLevel;
        }
        return inserted;
    }
    case Kind::Move:
    case Kind::Left:
    case Kind::Drop: {
        const int position = positionOfSerial(step.serial);
        if (position != (undo ? step.positionAfter : step.positionBefore))
            return std::nullopt;
        if (undo)
            return relocate(position, step.positionBefore, step.levelBefore, step.expandedBefore, step.heldLevel);
        return relocate(position, step.positionAfter, step.levelAfter, step.expandedAfter, std::nullopt);
    }
    case Kind::Rename:
    case Kind::TitleColor:
    case Kind::Icon:
    case Kind::Font:
    case Kind::Colors: {
        const int position = positionOfSerial(step.serial);
        if (position < 0 || !hasRow(position))
            return std::nullopt;
        const qint64 id = m_model.noteId(position);
        const std::optional<RowValues> current = m_file.readRow(id);
        if (!current)
            return std::nullopt;
        const RowValues &from = undo ? step.rowAfter : step.rowBefore;
        const RowValues &to = undo ? step.rowBefore : step.rowAfter;
        // Only columns still as the command left them go back: a later save of the page (typing) stays.
        RowValues columns;
        for (size_t k = 0; k < from.size(); ++k) {
            for (const auto &[name, value] : *current) {
                if (name == from[k].first && value == from[k].second)
                    columns.push_back(to[k]);
            }
        }
        NoteRecord row;
        std::pair<QString, QString> stamps;
        if (!m_file.writeColumns(id, columns) || m_file.readNote(id, row, &stamps) != NoteFile::Found::Row)
            return std::nullopt;
        // The page's note, rewritten by this program: what a save of the page will find in its row.
        if (position == m_page)
            m_pageStamp = stamps.second;
        NoteRecord &record = m_model.record(position);
        record.Title = row.Title;
        record.Color_FG = row.Color_FG;
        record.Color_BG = row.Color_BG;
        record.Color_Title = row.Color_Title;
        record.Icon_Number = row.Icon_Number;
        record.Font_Type = row.Font_Type;
        record.Font_Name = row.Font_Name;
        record.Font_Size = row.Font_Size;
        record.Full_Text = row.Full_Text;
        record.file.known = false;
        m_model.recordChanged(position);
        return position;
    }
    }
    return std::nullopt;
}

// Another writer.

ReloadOutcome Notebook::reload(int selected)
{
    ReloadOutcome outcome;
    // What the user has, by row ID: the serials are made anew by the load.
    const qint64 noId = std::numeric_limits<qint64>::min();
    const bool selectionHasRow = selected >= 0 && selected < count() && hasRow(selected);
    const qint64 selectedId = selectionHasRow ? m_model.noteId(selected) : noId;
    const bool selectedIsPage = selected >= 0 && selected == m_page;
    std::unordered_map<qint64, bool> expanded;
    for (int p = 0; p < count(); ++p) {
        if (hasRow(p))
            expanded.emplace(m_model.noteId(p), m_model.isExpanded(p));
    }
    std::vector<qint64> recent;
    for (const int p : recentlyShown()) {
        if (hasRow(p))
            recent.push_back(m_model.noteId(p));
    }
    std::optional<NoteRecord> page;
    if (m_page >= 0 && m_page < count())
        page = note(m_page);
    const bool modified = m_modified;
    const std::optional<QString> stamp = m_pageStamp;
    const std::optional<QByteArray> recoveredBase = m_recoveredBase;

    m_model.beginBatch();
    m_model.clear();
    m_texts.clear();
    m_page = -1;
    m_recentShown.clear();
    outcome.reloaded = load() == LoadResult::Loaded;
    for (int p = 0; p < count(); ++p) {
        const auto known = expanded.find(m_model.noteId(p));
        if (known != expanded.end())
            m_model.setExpandedFlag(p, known->second);
    }
    if (page) {
        const int at = page->hasRow ? positionOfNote(page->ID) : -1;
        if (at >= 0 && modified) {
            // The edits stay laid over the text they began from, so their save sees the other writer's change.
            m_page = at;
            m_model.record(at).Full_Text = page->Full_Text;
            m_pageStamp = stamp;
        } else if (at >= 0) {
            m_page = at;
            m_pageStamp = stamp;
            // Without edits the page is shown anew when anything of its row changed, the stamp alone included
            // (a colour changed elsewhere): its next save then starts from the row as it is now.
            const NoteRecord &now = note(at);
            NoteRecord row;
            std::pair<QString, QString> stamps;
            outcome.showPageAnew =
                now.Full_Text != page->Full_Text || now.Title != page->Title || now.Color_FG != page->Color_FG ||
                now.Color_BG != page->Color_BG || now.Font_Name != page->Font_Name ||
                now.Font_Type != page->Font_Type || now.Font_Size != page->Font_Size || !m_file.connect() ||
                m_file.readNote(now.ID, row, &stamps) != NoteFile::Found::Row || stamps.second != stamp;
        } else if (modified) {
            NoteRecord kept = std::move(*page);
            kept.hasRow = false;
            kept.levelHeld = false;
            kept.file.known = false;
            kept.serial = ++m_lastSerial;
            m_page = m_model.insert(count(), std::move(kept), 0);
        } else {
            outcome.pageReleased = true;
        }
        m_modified = modified && m_page >= 0;
        m_recoveredBase = m_page >= 0 ? recoveredBase : std::nullopt;
    }
    m_model.endBatch();
    for (const qint64 id : recent) {
        const int p = positionOfNote(id);
        if (p >= 0)
            m_recentShown.push_back(note(p).serial);
    }
    outcome.selected = selectedIsPage ? m_page : selectedId != noId ? positionOfNote(selectedId) : -1;
    return outcome;
}

std::optional<std::vector<NewNote>> Notebook::notesToMerge(const QString &copyPath)
{
    struct Version
    {
        QString modified;
        QByteArray text;
    };
    std::unordered_map<qint64, Version> own;
    // Title and text of every note here: a note merged once is not offered again.
    QSet<QByteArray> held;
    const auto key = [](const QString &title, const QByteArray &text) -> QByteArray {
        return title.toUtf8() + '\0' + text;
    };
    if (!m_file.connect())
        return std::nullopt;
    const bool read = m_file.readContents([&](NoteContent &&note) {
        held.insert(key(note.title, note.text));
        own.emplace(note.id, Version{std::move(note.modified), std::move(note.text)});
    });
    m_file.close();
    if (!read)
        return std::nullopt;
    NoteFile copy;
    copy.setPath(copyPath);
    std::vector<NewNote> notes;
    const bool copyRead = copy.readContents([&](NoteContent &&note) {
        const auto mine = own.find(note.id);
        if (mine != own.end() && mine->second.modified == note.modified && mine->second.text == note.text)
            return;
        if (held.contains(key(note.title, note.text)))
            return;
        notes.push_back({note.title, 1, std::move(note.text)});
    });
    copy.close();
    if (!copyRead)
        return std::nullopt;
    return notes;
}

int Notebook::insertNotes(int under, const std::vector<NewNote> &notes, const QDateTime &now)
{
    if (notes.empty() || !m_file.connect() || !m_file.beginTransaction())
        return -1;
    const bool nested = under >= 0 && under < count();
    const int base = nested ? m_model.level(under) + 1 : 0;
    int at = nested ? under + 1 : count();
    while (nested && at < count() && m_model.level(at) >= base)
        ++at;
    const int first = at;
    const QByteArray created = base::timeStamp(now).toUtf8();
    const auto text = [](const QByteArray &utf8) {
        ColumnValue column;
        column.type = ColumnValue::Type::Text;
        column.bytes = utf8;
        return column;
    };
    const auto integer = [](qint64 value) {
        ColumnValue column;
        column.type = ColumnValue::Type::Integer;
        column.integer = value;
        return column;
    };
    bool ok = true;
    int made = 0;
    for (const NewNote &note : notes) {
        // The outline's insertion rule keeps each depth within one below the note before.
        const int level = std::max(0, base + note.depth);
        RowValues row{{QStringLiteral("Title"), text(note.title.left(OutlineModel::maxTextLength).toUtf8())},
                      {QStringLiteral("Level_V"), integer(at)},
                      {QStringLiteral("Level_H"), integer(level)},
                      {QStringLiteral("Date_C"), text(created)},
                      {QStringLiteral("Full_Text"), text(note.text)}};
        // Looks only where there are any, so a table without those columns still takes plain notes.
        const std::pair<const char *, int> looks[] = {{"Color_Title", note.titleColor},
                                                      {"Icon_Number", note.icon},
                                                      {"Color_FG", note.textColor},
                                                      {"Color_BG", note.backColor}};
        for (const auto &[name, value] : looks) {
            if (value != 0)
                row.emplace_back(QString::fromLatin1(name), integer(value));
        }
        NoteRecord record;
        const std::optional<qint64> id = m_file.insertRow(row, false);
        if (!id || m_file.readNote(*id, record) != NoteFile::Found::Row) {
            ok = false;
            break;
        }
        record.file.known = false;
        record.serial = ++m_lastSerial;
        const int inserted = insertNote(at, std::move(record), level, false);
        if (level > OutlineModel::maxLevel && m_model.level(inserted) == OutlineModel::maxLevel) {
            m_model.record(inserted).levelHeld = true;
            m_model.record(inserted).file.level = level;
        }
        ++made;
        at = inserted + 1;
    }
    if (ok) {
        writeOrder(positionOfSerial(m_storedSelection));
        ok = m_file.commitTransaction();
    }
    if (!ok) {
        m_file.rollbackTransaction();
        // The last first, so no removal takes a branch along.
        for (int k = made - 1; k >= 0; --k)
            removeNote(first + k);
        for (int p = 0; p < count(); ++p)
            m_model.record(p).file.known = false;
        return -1;
    }
    return first;
}

} // namespace store
