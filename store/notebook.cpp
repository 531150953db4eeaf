#include "store/notebook.h"

#include "base/notetext.h"
#include "base/settings.h"

#include <QFile>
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
}

LoadResult Notebook::load()
{
    const QFileInfo info(path());
    if (path().isEmpty() || !info.exists() || info.isDir())
        return LoadResult::NoFile;
    m_file.forgetLoadedFile();
    if (!m_file.connect())
        return LoadResult::NotLoaded;
    m_model.beginBatch();
    m_heldLevels = 0;
    // Rows come sorted by stored position. Each is appended, so gaps close up, and rows that share
    // a position or carry a negative one keep the order the query gives them.
    const bool read = m_file.readAllNotes(
        [this](NoteRecord &&record) {
            const int level = record.file.level;
            // 2 expands; every other stored value leaves the item collapsed.
            const bool expanded = record.file.state == OutlineModel::stateExpanded;
            const int position = m_model.insert(m_model.count(), std::move(record), level);
            if (level > OutlineModel::maxLevel && m_model.level(position) == OutlineModel::maxLevel) {
                m_model.record(position).levelHeld = true;
                ++m_heldLevels;
            }
            if (expanded)
                m_model.setExpandedFlag(position, true);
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
    const bool committed = m_file.commitTransaction();
    if (!committed) {
        // Whatever the failed transaction held may not have reached the file.
        for (int p = 0; p < m_model.count(); ++p)
            m_model.record(p).file.known = false;
    }
    return {true, committed};
}

void Notebook::releasePage()
{
    m_page = -1;
    m_modified = false;
    m_recoveredBase.reset();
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
    // Only whether the row is there matters; its columns are about to be replaced.
    const NoteFile::Found found = hasRow(position) ? m_file.findNote(id) : NoteFile::Found::NoRow;
    outcome.result = SaveOutcome::Result::Failed;
    if (found == NoteFile::Found::Failed)
        return outcome;

    const QString stamp = base::timeStamp(now);
    NoteRecord &record = m_model.record(position);
    // A note nested deeper than the outline shows keeps its file's level, as storing the order does.
    const int level = record.levelHeld ? record.file.level : m_model.level(position);
    const QString title = m_model.text(position);
    if (found == NoteFile::Found::Row) {
        if (!m_file.updateNotePage(id, {title, position, level, stamp, text, m_pageTextColor, m_pageBackColor}))
            return outcome;
        record.Full_Text = text.toUtf8();
        m_recoveredBase.reset();
        record.Color_FG = m_pageTextColor;
        record.Color_BG = m_pageBackColor;
        record.file.position = position;
        record.file.level = level;
        m_modified = false;
        outcome.result = SaveOutcome::Result::Saved;
        return outcome;
    }

    // The note has no row yet (a new note), or another program removed it: the page gets a new row.
    const std::optional<qint64> created = m_file.insertNote(title, position, level, stamp, text);
    if (!created)
        return outcome;
    record.Full_Text = text.toUtf8();
    m_recoveredBase.reset();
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

bool Notebook::savePendingEdits(PageEdits &page)
{
    if (!m_modified)
        return true;
    // A save that stores the page clears its modified state.
    const SaveOutcome saved = savePage(page.typedText(), page.now(), true);
    page.editsSaved(saved);
    return saved.ok();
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
    const int position = m_model.insert(count(), std::move(record), 0);
    m_page = position;
    m_recoveredBase.reset();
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
    m_model.record(position).Title = title.left(OutlineModel::maxTextLength);
    m_model.recordChanged(position);
    // The title is stored together with the page.
    const SaveOutcome saved = savePage(page.typedText(), page.now(), true);
    page.editsSaved(saved);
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
    } else if (!savePendingEdits(page)) {
        return {DeleteOutcome::Result::EditsKept, {}};
    }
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
    return {DeleteOutcome::Result::Deleted, {true, m_file.deleteNote(id)}};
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
    switch (direction) {
    case MoveDirection::Up: return moveItem(position, position - 1, 0);
    case MoveDirection::Down: return moveItem(position, position + 2, 0);
    case MoveDirection::Right: return moveItem(position, position, m_model.level(position) + 1);
    case MoveDirection::Left: rebuild(position); return position;
    }
    return -1;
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
    moveItem(source, target + 1, 0);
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
    return {true, hasRow(position) && m_file.updateTitleColor(m_model.noteId(position), color)};
}

StatementOutcome Notebook::setIcon(int position, int icon)
{
    if (position < 0 || position >= count())
        return {};
    m_model.record(position).Icon_Number = icon;
    m_model.recordChanged(position);
    return {true, hasRow(position) && m_file.updateIconNumber(m_model.noteId(position), icon)};
}

StatementOutcome Notebook::setPageFont(const QString &name, int type, int size)
{
    if (m_page < 0 || m_page >= count())
        return {};
    NoteRecord &record = m_model.record(m_page);
    record.Font_Name = name;
    record.Font_Type = type;
    record.Font_Size = size;
    return {true, record.hasRow && m_file.updateNoteFont(record.ID, name, type, size)};
}

} // namespace store
