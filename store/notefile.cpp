#include "store/notefile.h"
#include "store/schema.h"

#include "base/notetext.h"

#include "store/noterows.h"
#include "store/outlinemodel.h"
#include "store/partedread.h"
#include "store/statements.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <limits>
#include <cmath>
#include <array>
#include <unordered_map>
#include <vector>

namespace store {


void NoteFile::setPath(const QString &path)
{
    m_db.close();
    m_watch.close();
    m_path = path;
    m_loaded.reset();
    m_counter.reset();
    m_othersWrote = true;
}

bool NoteFile::connect()
{
    // A missing file is no other file: opening it fails on its own.
    const std::optional<FileIdentity> identity = fileIdentity(m_path);
    m_replaced = m_loaded && identity && identity != m_loaded;
    if (m_replaced) {
        m_db.close();
        m_error = QCoreApplication::translate("NoteFile", "The file changed on disk: %1").arg(m_path);
        return false;
    }
    m_inTransaction = false;
    if (!m_db.open(m_path)) {
        m_error = QCoreApplication::translate("NoteFile", "Can't open %1").arg(m_path);
        return false;
    }
    return true;
}

void NoteFile::forgetLoadedFile()
{
    m_watch.close();
    m_loaded.reset();
    m_replaced = false;
}

void NoteFile::rememberLoadedFile(std::optional<quint32> changeCounter)
{
    m_loaded = fileIdentity(m_path);
    m_replaced = false;
    m_counter = changeCounter;
    if (!changeCounter) {
        watchVersions();
    } else {
        m_watch.close();
        m_version.reset();
    }
    m_othersWrote = !changeCounter && !m_version;
    m_stale = false;
}

std::optional<qint64> NoteFile::versionBeforeRead()
{
    if (!m_watch.isOpen()) {
        // Asking it never waits for another program's lock.
        m_watch.setLockWait([] { return false; });
        if (!m_watch.open(m_path))
            return std::nullopt;
    }
    return m_watch.dataVersion();
}

void NoteFile::watchVersions()
{
    // Kept while the file is loaded.
    m_version = m_loaded ? versionBeforeRead() : std::nullopt;
    if (!m_version)
        m_watch.close();
}

bool NoteFile::versionMoved()
{
    if (!m_version || !m_watch.isOpen())
        return false;
    const std::optional<qint64> version = m_watch.dataVersion();
    return !version || version != m_version;
}

void NoteFile::takeVersion()
{
    if (m_version && m_watch.isOpen())
        m_version = m_watch.dataVersion();
}

bool NoteFile::takeOtherWriters()
{
    const bool wrote = m_othersWrote;
    m_othersWrote = !m_counter && !m_version;
    return wrote;
}

void NoteFile::lookForOtherWriters()
{
    // Under the write lock the answer stays true until the transaction ends.
    m_stale = changedByOthers();
    // A file whose writes cannot be told is taken as written by others every time.
    if (!m_counter && !m_version)
        m_othersWrote = true;
}

void NoteFile::takeOwnWrite()
{
    // After a write begun on an outline older than the file, the other writer's commit still waits to be read in.
    if (m_stale)
        return;
    m_counter = m_db.changeCounter();
    takeVersion();
}

bool NoteFile::ensureOpen()
{
    return m_db.isOpen() || connect();
}

bool NoteFile::run(const QString &statement)
{
    if (!ensureOpen())
        return false;
    // The engine rolls a transaction back by itself when the disk is full or fails; a statement after that would
    // be a transaction of its own, committed alone: nothing more is written until the transaction is ended.
    if (m_inTransaction && !m_db.inTransaction() && statement != sql::rollback) {
        m_error = QCoreApplication::translate(
                      "NoteFile", "The write was undone by the file's engine (the disk is full or failed): %1")
                      .arg(m_path);
        return false;
    }
    const bool ok = m_db.update(statement) == 1;
    if (!ok)
        m_error = m_db.lastError();
    m_db.finishQuery();
    return ok;
}

bool NoteFile::write(const QString &statement)
{
    // A write that is a transaction of its own: the change counter is compared before it and taken after
    // it. (Writes inside a transaction are looked at when the transaction begins and ends.)
    if (m_beforeWrite)
        m_beforeWrite();
    if (m_readOnly) {
        m_error = QCoreApplication::translate("NoteFile", "The file is open read-only: %1").arg(m_path);
        return false;
    }
    if (!ensureOpen())
        return false;
    if (m_db.inTransaction())
        return run(statement);
    lookForOtherWriters();
    const bool ok = run(statement);
    takeOwnWrite();
    return ok;
}

bool NoteFile::createNotesTable()
{
    return write(sql::createNotesTable);
}

bool NoteFile::readAllNotes(LoadedRows &rows, TextArena *texts, const KnownContents *known)
{
    rows.clear();
    if (!ensureOpen())
        return false;
    // One read transaction: the file cannot change between the queries, and the change counter read at
    // its end belongs to what was read.
    if (m_db.update(sql::beginRead) != 1) {
        m_error = m_db.lastError();
        return false;
    }
    m_readHtml = false;
    // A header that counts no commits (a write-ahead log): the version is taken before the read, so a commit
    // between the two is seen once more, never missed.
    const std::optional<qint64> version = m_db.changeCounter() ? std::nullopt : versionBeforeRead();
    const std::optional<bool> quick =
        readInTableOrder(m_db, m_path, m_readParts, m_rowsEachPart, rows, {texts, known}, m_readHtml);
    const bool read = quick ? *quick : readSorted(rows, texts, known);
    if (!read)
        m_error = m_db.lastError();
    const std::optional<quint32> counter = m_db.changeCounter();
    m_db.update(sql::endRead);
    m_db.finishQuery();
    if (read) {
        rememberLoadedFile(counter);
        if (!counter && version) {
            m_version = version;
            m_othersWrote = false;
        }
    }
    return read;
}



bool NoteFile::readSorted(LoadedRows &rows, TextArena *texts, const KnownContents *known)
{
    if (!m_db.query(sql::selectAllNotes))
        return false;
    const Places places(m_db);
    NoteList &list = rows.lists.emplace_back();
    while (m_db.nextRow()) {
        NoteRecord &record = list.emplace_back();
        places.read(m_db, record, texts, known);
        m_readHtml = m_readHtml || holdsHtml(record);
        rows.order.push_back(&record);
    }
    const bool failed = m_db.stepFailed();
    m_db.finishQuery();
    return !failed;
}

NoteFile::Found NoteFile::queryNote(qint64 id)
{
    if (!ensureOpen())
        return Found::Failed;
    m_db.setInt(0, id);
    if (!m_db.query(sql::selectNoteById)) {
        m_error = m_db.lastError();
        return Found::Failed;
    }
    return m_db.nextRow() ? Found::Row : Found::NoRow;
}

NoteFile::Found NoteFile::readNote(qint64 id, NoteRecord &record, std::pair<QString, QString> *stamps)
{
    const Found found = queryNote(id);
    if (found == Found::Row) {
        const Places places(m_db);
        places.read(m_db, record);
        if (stamps)
            *stamps = places.stamps(m_db);
    }
    m_db.finishQuery();
    return found;
}

NoteFile::Found NoteFile::findNote(qint64 id)
{
    const Found found = queryNote(id);
    m_db.finishQuery();
    return found;
}

NoteFile::Found NoteFile::readTextAndStamp(qint64 id, QByteArray &text, QString &modified)
{
    if (!ensureOpen())
        return Found::Failed;
    m_db.setInt(0, id);
    if (!m_db.query(sql::selectTextAndStamp)) {
        m_error = m_db.lastError();
        m_db.finishQuery();
        return Found::Failed;
    }
    const bool row = m_db.nextRow();
    if (row) {
        text = m_db.utf8Column(0);
        modified = m_db.textColumn(1);
    }
    m_db.finishQuery();
    return row ? Found::Row : Found::NoRow;
}

bool NoteFile::readStamps(const std::function<void(qint64, QString, QString)> &take)
{
    if (!ensureOpen())
        return false;
    if (!m_db.query(sql::selectStamps)) {
        m_error = m_db.lastError();
        m_db.finishQuery();
        return false;
    }
    while (m_db.nextRow())
        take(m_db.int64Column(0), m_db.textColumn(1), m_db.textColumn(2));
    m_db.finishQuery();
    return true;
}

bool NoteFile::changedByOthers()
{
    if (!m_loaded || fileIdentity(m_path) != m_loaded)
        return false;
    if (!m_counter)
        return versionMoved();
    const std::optional<quint32> counter = counterNow();
    return counter && counter != m_counter;
}

std::optional<quint32> NoteFile::counterNow()
{
    // Through the connection's own handle: closing a second handle would drop the connection's locks.
    if (m_db.isOpen())
        return m_db.changeCounter();
    QFile file(m_path);
    unsigned char header[NoteDatabase::headerSize];
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char *>(header), sizeof header) != qint64(sizeof header))
        return std::nullopt;
    return NoteDatabase::changeCounterIn(header);
}

bool NoteFile::beginTransaction()
{
    if (m_beforeWrite)
        m_beforeWrite();
    if (m_readOnly) {
        m_error = QCoreApplication::translate("NoteFile", "The file is open read-only: %1").arg(m_path);
        return false;
    }
    // The transaction takes the write lock at once, so the counter read now stays true until it ends.
    if (!run(sql::begin))
        return false;
    m_inTransaction = true;
    lookForOtherWriters();
    return true;
}

void NoteFile::rollbackTransaction()
{
    run(sql::rollback);
    m_inTransaction = false;
}

bool NoteFile::commitTransaction()
{
    if (!run(sql::commit))
        return false;
    m_inTransaction = false;
    takeOwnWrite();
    return true;
}

void NoteFile::setPlace(int index, double place)
{
    // Whole places as integers, as the file has always held them; a place between two others as a real.
    if (place == std::floor(place) && std::abs(place) < 1e15) {
        m_db.setInt(index, qint64(place));
    } else {
        ColumnValue real;
        real.type = ColumnValue::Type::Real;
        real.real = place;
        m_db.setValue(index, real);
    }
}

bool NoteFile::updateOutlinePlace(qint64 id, double position, int level, int state)
{
    if (!ensureOpen())
        return false;
    setPlace(0, position);
    m_db.setInt(1, level);
    m_db.setInt(2, state);
    m_db.setInt(3, id);
    return run(sql::updateOutlinePlace);
}

bool NoteFile::updateNotePage(qint64 id, const PageRow &row)
{
    if (!ensureOpen())
        return false;
    m_db.setText(0, row.title);
    setPlace(1, row.position);
    m_db.setInt(2, row.level);
    m_db.setText(3, row.modified);
    m_db.setText(4, row.text);
    m_db.setInt(5, row.textColor);
    m_db.setInt(6, row.backColor);
    m_db.setInt(7, id);
    return write(sql::updateNotePage);
}

std::optional<qint64> NoteFile::insertNote(const QString &title, double position, int level, const QString &created,
                                           const QString &text)
{
    if (!ensureOpen())
        return std::nullopt;
    m_db.setText(0, title);
    setPlace(1, position);
    m_db.setInt(2, level);
    m_db.setText(3, created);
    m_db.setText(4, text);
    if (!write(sql::insertNote))
        return std::nullopt;
    // The connection knows the row it made; no need to look it up by position.
    return m_db.lastInsertRowId();
}

bool NoteFile::deleteNote(qint64 id)
{
    if (!ensureOpen())
        return false;
    m_db.setInt(0, id);
    return write(sql::deleteNote);
}

bool NoteFile::updateTitleColor(qint64 id, int color)
{
    return write(sql::updateTitleColor(color, id));
}

bool NoteFile::updateIconNumber(qint64 id, int icon)
{
    return write(sql::updateIconNumber(icon, id));
}

bool NoteFile::updateNoteFont(qint64 id, const QString &name, int type, int size)
{
    if (!ensureOpen())
        return false;
    m_db.setText(0, name);
    m_db.setInt(1, type);
    m_db.setInt(2, size);
    m_db.setInt(3, id);
    return write(sql::updateNoteFont);
}

namespace {
// A column name from the file, as an identifier of a statement: in double quotes, inner quotes doubled.
QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
} // namespace

std::optional<RowValues> NoteFile::readRow(qint64 id)
{
    if (!ensureOpen())
        return std::nullopt;
    m_db.setInt(0, id);
    if (!m_db.query(sql::selectNoteById)) {
        m_error = m_db.lastError();
        m_db.finishQuery();
        return std::nullopt;
    }
    std::optional<RowValues> row;
    if (m_db.nextRow())
        row = m_db.rowValues();
    m_db.finishQuery();
    return row;
}

std::vector<std::optional<RowValues>> NoteFile::readRows(const std::vector<qint64> &ids)
{
    std::vector<std::optional<RowValues>> rows;
    if (!ensureOpen())
        return rows;
    // Inside a transaction of this program's the lock is held already.
    const bool reading = !m_inTransaction && m_db.update(sql::beginRead) == 1;
    rows.reserve(ids.size());
    for (const qint64 id : ids)
        rows.push_back(readRow(id));
    if (reading)
        m_db.update(sql::endRead);
    return rows;
}

bool NoteFile::writeColumns(qint64 id, const RowValues &columns)
{
    if (columns.empty())
        return true;
    if (!ensureOpen())
        return false;
    QString statement = QStringLiteral("UPDATE Notes SET ");
    for (size_t k = 0; k < columns.size(); ++k) {
        statement += (k ? QStringLiteral(", ") : QString()) + quotedName(columns[k].first) + QStringLiteral("=?");
        m_db.setValue(int(k), columns[k].second);
    }
    statement += QStringLiteral(" WHERE ID=?");
    m_db.setInt(int(columns.size()), id);
    return run(statement);
}

std::optional<qint64> NoteFile::insertRow(const RowValues &row, bool keepId)
{
    if (!ensureOpen())
        return std::nullopt;
    std::optional<qint64> id;
    for (const auto &[name, value] : row) {
        if (column::is(name, column::ID) && value.type == ColumnValue::Type::Integer)
            id = value.integer;
    }
    if (keepId && id && findNote(*id) != Found::NoRow)
        keepId = false;
    // The rows of a branch name the same columns: their statement is made once.
    std::vector<QString> columns;
    columns.reserve(row.size());
    int index = 0;
    for (const auto &[name, value] : row) {
        if (!keepId && column::is(name, column::ID))
            continue;
        columns.push_back(name);
        m_db.setValue(index++, value);
    }
    if (columns != m_insertColumns || m_insertStatement.isEmpty()) {
        QString names;
        QString places;
        for (size_t k = 0; k < columns.size(); ++k) {
            names += (k ? QStringLiteral(", ") : QString()) + quotedName(columns[k]);
            places += k ? QStringLiteral(", ?") : QStringLiteral("?");
        }
        m_insertStatement =
            QStringLiteral("INSERT INTO Notes (") + names + QStringLiteral(") VALUES (") + places + u')';
        m_insertColumns = std::move(columns);
    }
    if (!run(m_insertStatement))
        return std::nullopt;
    return m_db.lastInsertRowId();
}

} // namespace store
