/*
 * Runs SQL text on one SQLite connection and hands back rows, typed values and success flags.
 * Parameters are collected first and used by the next query or update, which binds them and then
 * forgets them. A query stays pending while its rows are stepped through and its columns read by
 * place, and ends with finishQuery, the next query or close. Statements are kept prepared, keyed
 * by their text, so whoever ends one must know whether the cache owns it. Long values are lent to
 * the engine through a table shared by all connections in the process.
 */
#include "store/notedatabase.h"

#include "store/textarena.h"

#include <QCoreApplication>
#include <QAnyStringView>
#include <QDateTime>
#include <QMutex>

#include <sqlite3.h>

#include <unordered_map>

namespace store {

NoteDatabase::~NoteDatabase()
{
    close();
}

bool NoteDatabase::open(const QString &path)
{
    close();
    // SQLite takes an empty name as a request for a temporary database, so it is refused here.
    if (path.isEmpty())
        return false;
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is never made behind the user's back.
    // A connection is only ever used by the thread that opened it, so it needs no locks of its own.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed. m_db
        // stays null, which every other method takes as not open.
        sqlite3_close_v2(db);
        return false;
    }
    // The handler keeps this object's address, so the object must stay where it is while the
    // connection is open.
    sqlite3_busy_handler(db, &NoteDatabase::onBusy, this);
    m_db = db;
    return true;
}

// The value moves when another connection commits to the file, not for this connection's own
// commits, and can be compared only with earlier values from the same connection. The statement is
// made and finalized here, so a pending query keeps its row.
std::optional<qint64> NoteDatabase::dataVersion()
{
    if (!m_db)
        return std::nullopt;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    std::optional<qint64> version;
    if (sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

// SQLite calls this while a lock is held elsewhere: 1 makes it try again, 0 makes the waiting call
// fail as busy. With m_lockWait set, that function alone decides how long to wait and
// busyTimeoutMs does not count.
int NoteDatabase::onBusy(void *self, int count)
{
    auto *db = static_cast<NoteDatabase *>(self);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The count starts again at 0 for each new wait, so the time limit is measured per lock and
    // not over the whole life of the connection.
    if (count == 0)
        db->m_waitStartedMs = now;
    if (db->m_lockWait) {
        if (!db->m_lockWait())
            return 0;
    } else if (now - db->m_waitStartedMs >= busyTimeoutMs) {
        return 0;
    }
    sqlite3_sleep(10);
    return 1;
}

void NoteDatabase::close()
{
    m_params.clear();
    if (!m_db)
        return;
    // The pending statement must be released while the cache still lists it. With the cache
    // emptied first, release would not recognise a cached statement and would finalize it a second
    // time.
    finishQuery();
    finalizeCache();
    // close_v2 defers the close should a statement still be alive instead of failing with SQLITE_BUSY.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void NoteDatabase::finalizeCache()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    m_cache.clear();
}

// Places count from 0 here and from 1 in SQLite: setInt(0, 7) fills the first parameter. A second
// value for the same place replaces the first, and without a connection nothing is kept.
void NoteDatabase::setInt(int index, qint64 value)
{
    if (m_db)
        m_params[index] = value;
}

void NoteDatabase::setText(int index, const QString &value)
{
    if (m_db)
        m_params[index] = value;
}

void NoteDatabase::setValue(int index, const ColumnValue &value)
{
    if (m_db)
        m_params[index] = value;
}

// Prepares the first statement in the text. The tail points into the caller's own UTF-16 buffer,
// just after that statement, so it is usable only while that string lives unchanged. Text that
// holds no statement gives null, as an error does.
sqlite3_stmt *NoteDatabase::prepare(const QString &text, const ushort **tail)
{
    const void *rest = nullptr;
    sqlite3_stmt *stmt = nullptr;
    const auto *start = reinterpret_cast<const ushort *>(text.utf16());
    const int bytes = int(text.size() * sizeof(char16_t));
    if (sqlite3_prepare16_v2(m_db, start, bytes, &stmt, &rest) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    ++m_preparedCount;
    if (tail)
        *tail = static_cast<const ushort *>(rest);
    return stmt;
}

namespace {

// Long values are bound without the engine's copy: the binding shares the bytes (a reference held until the
// engine lets go of them) instead.
constexpr qsizetype sharedFrom = 64 * 1024;
// Guards the table below, which connections in different threads share.
QMutex sharedMutex;
// One entry for each live binding, keyed by the address of the bytes. The same array can be bound
// more than once at a time, hence a multimap.
std::unordered_multimap<const void *, QByteArray> &sharedBytes()
{
    static std::unordered_multimap<const void *, QByteArray> held;
    return held;
}

// Drops one entry, not all with this address: another binding of the same bytes still needs its
// own.
void letGo(void *data)
{
    QMutexLocker lock(&sharedMutex);
    auto &held = sharedBytes();
    const auto found = held.find(data);
    if (found != held.end())
        held.erase(found);
}

// Below 64 KiB the engine copies the bytes: 65535 are copied, 65536 are shared.
void bindBytes(sqlite3_stmt *stmt, int index, QByteArray bytes, bool text)
{
    // Bytes that are not the array's own (raw data) are copied as before.
    if (bytes.size() < sharedFrom || !bytes.data_ptr().d_ptr()) {
        if (text)
            sqlite3_bind_text(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    {
        // The lock has to end with this block. A bind that fails, as for a place the statement
        // lacks, calls letGo at once in this thread, which would wait forever on a mutex still
        // held here.
        QMutexLocker lock(&sharedMutex);
        // The stored copy shares the buffer, so the address bound below stays good after the
        // caller's array is gone. It must be stored before the bind, or letGo could find nothing
        // to drop.
        sharedBytes().emplace(bytes.constData(), bytes);
    }
    if (text)
        sqlite3_bind_text64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), letGo, SQLITE_UTF8);
    else
        sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), letGo);
}

} // namespace

// Leaves m_params filled, because update binds the same values to each statement of a series. The
// callers clear them.
void NoteDatabase::bindPending(sqlite3_stmt *stmt)
{
    for (const auto &[index, value] : m_params) {
        // An index the statement does not have makes SQLITE_RANGE, which is ignored on purpose.
        if (const qint64 *number = std::get_if<qint64>(&value)) {
            sqlite3_bind_int64(stmt, index + 1, *number);
        } else if (const ColumnValue *raw = std::get_if<ColumnValue>(&value)) {
            switch (raw->type) {
            case ColumnValue::Type::Null: sqlite3_bind_null(stmt, index + 1); break;
            case ColumnValue::Type::Integer: sqlite3_bind_int64(stmt, index + 1, raw->integer); break;
            case ColumnValue::Type::Real: sqlite3_bind_double(stmt, index + 1, raw->real); break;
            case ColumnValue::Type::Text: bindBytes(stmt, index + 1, raw->bytes, true); break;
            case ColumnValue::Type::Blob: bindBytes(stmt, index + 1, raw->bytes, false); break;
            }
        } else {
            // As UTF-8: the engine reads a byte order mark at the start of UTF-16 text as no character
            // and would drop it. (An empty text binds as an empty text, not NULL.)
            bindBytes(stmt, index + 1, std::get<QString>(value).toUtf8(), true);
        }
    }
}

// A cached statement is made ready for its next use, any other is destroyed. Either way it stops
// reading the file and lets go of its bound values.
void NoteDatabase::release(sqlite3_stmt *stmt)
{
    if (!stmt)
        return;
    for (sqlite3_stmt *cached : std::as_const(m_cache)) {
        if (cached == stmt) {
            sqlite3_reset(stmt);
            // A reset alone keeps the bindings, which would hold long shared values in memory and
            // carry old values into the next run.
            sqlite3_clear_bindings(stmt);
            return;
        }
    }
    sqlite3_finalize(stmt);
}

// True means only that the statement was prepared. Errors met while running show in nextRow, and a
// failed step sets m_stepFailed.
bool NoteDatabase::query(const QString &statement)
{
    // Comes first because the same text may be the pending statement, and SQLite refuses new
    // bindings on one that is still being stepped.
    finishQuery();
    m_stepFailed = false;
    if (!m_db) {
        m_params.clear();
        return false;
    }
    sqlite3_stmt *stmt = m_cache.value(statement);
    if (!stmt) {
        const ushort *tail = nullptr;
        stmt = prepare(statement, &tail);
        // Cached only when the statement used up the whole text. Otherwise just the first
        // statement runs, and release finalizes it afterwards.
        if (stmt && tail && *tail == 0)
            m_cache.insert(statement, stmt);
    }
    if (stmt)
        bindPending(stmt);
    m_params.clear();
    m_pending = stmt;
    m_hasRow = false;
    return stmt != nullptr;
}

// False means either the end or a failure, told apart by m_stepFailed. Stop at the first false:
// SQLite starts a finished statement over when it is stepped again.
bool NoteDatabase::nextRow()
{
    const int step = m_pending ? sqlite3_step(m_pending) : SQLITE_DONE;
    m_hasRow = step == SQLITE_ROW;
    m_stepFailed = step != SQLITE_ROW && step != SQLITE_DONE;
    return m_hasRow;
}

// A running statement then ends with an error, which nextRow records in m_stepFailed and update
// returns as 0.
void NoteDatabase::interrupt()
{
    if (m_db)
        sqlite3_interrupt(m_db);
}

// Gives 0 for a NULL, for no current row and for a place out of range, including the -1 of a
// column that columnPlace did not find.
int NoteDatabase::intColumn(int place) const
{
    if (!m_hasRow || place < 0 || place >= sqlite3_column_count(m_pending))
        return 0;
    // Only the low 32 bits are kept: 4294967297 reads as 1. Values that can be larger belong in
    // int64Column.
    return sqlite3_column_int(m_pending, place);
}

qint64 NoteDatabase::int64Column(int place) const
{
    if (!m_hasRow || place < 0 || place >= sqlite3_column_count(m_pending))
        return 0;
    return sqlite3_column_int64(m_pending, place);
}

// An exact spelling wins over an earlier column that differs in case, and among equals the first
// column wins. It needs a query but no row yet.
int NoteDatabase::columnPlace(const QString &name) const
{
    if (!m_pending)
        return -1;
    const int n = sqlite3_column_count(m_pending);
    // Compared as the engine spells them, without a string made for each (a row read by ID asks for 15 columns):
    // first as written, as nearly every file spells them, then in any case (the engine's names are).
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int place = 0; place < n; ++place) {
            const char *column = sqlite3_column_name(m_pending, place);
            if (column && QAnyStringView::compare(name, QUtf8StringView(column), sensitivity) == 0)
                return place;
        }
    }
    return -1;
}

// Fills places[k] for names[k], or -1 if there is none. For the names Title and ID over columns ID
// and title, the single pass sets ID to 0, and the search after it finds Title at 1.
void NoteDatabase::columnPlaces(const QString *const *names, int *const *places, int count) const
{
    for (int k = 0; k < count; ++k)
        *places[k] = -1;
    const int n = m_pending ? sqlite3_column_count(m_pending) : 0;
    // One look at each of the result's names: where it is one of the names as written, the first such column is
    // that name's place.
    int found = 0;
    for (int place = 0; place < n && found < count; ++place) {
        const char *column = sqlite3_column_name(m_pending, place);
        if (!column)
            continue;
        const QUtf8StringView written(column);
        for (int k = 0; k < count; ++k) {
            if (*places[k] < 0 && QAnyStringView::compare(*names[k], written, Qt::CaseSensitive) == 0) {
                *places[k] = place;
                ++found;
                break;
            }
        }
    }
    // A name spelled otherwise (in another case) is found as columnPlace finds it.
    for (int k = 0; k < count; ++k) {
        if (*places[k] < 0)
            *places[k] = columnPlace(*names[k]);
    }
}

int NoteDatabase::columnCount() const
{
    return m_pending ? sqlite3_column_count(m_pending) : 0;
}

double NoteDatabase::doubleColumn(int place) const
{
    if (!m_hasRow || place < 0 || place >= sqlite3_column_count(m_pending))
        return 0;
    return sqlite3_column_double(m_pending, place);
}

// Goes by how the value is stored, so the text "12" is no number. Ask before reading the column as
// text, since a conversion can make the stored type unreliable.
bool NoteDatabase::isNumberColumn(int place) const
{
    if (!m_hasRow || place < 0 || place >= sqlite3_column_count(m_pending))
        return false;
    const int type = sqlite3_column_type(m_pending, place);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool NoteDatabase::isIntColumn(int place) const
{
    if (!m_hasRow || place < 0 || place >= sqlite3_column_count(m_pending))
        return false;
    return sqlite3_column_type(m_pending, place) == SQLITE_INTEGER;
}

// False also when there is no row or no such column, so it does not prove that a value is there.
bool NoteDatabase::isNullColumn(int place) const
{
    if (!m_hasRow || place < 0 || place >= sqlite3_column_count(m_pending))
        return false;
    return sqlite3_column_type(m_pending, place) == SQLITE_NULL;
}

// Takes the row in column order with each value's stored type, so that setValue can bind it again
// unchanged.
RowValues NoteDatabase::rowValues() const
{
    RowValues row;
    if (!m_hasRow)
        return row;
    const int n = sqlite3_column_count(m_pending);
    row.reserve(size_t(n));
    for (int place = 0; place < n; ++place) {
        ColumnValue value;
        switch (sqlite3_column_type(m_pending, place)) {
        case SQLITE_INTEGER:
            value.type = ColumnValue::Type::Integer;
            value.integer = sqlite3_column_int64(m_pending, place);
            break;
        case SQLITE_FLOAT:
            value.type = ColumnValue::Type::Real;
            value.real = sqlite3_column_double(m_pending, place);
            break;
        case SQLITE_TEXT:
            value.type = ColumnValue::Type::Text;
            value.bytes = utf8Column(place);
            break;
        case SQLITE_BLOB: {
            value.type = ColumnValue::Type::Blob;
            // The pointer is fetched before the length, as SQLite asks. An empty blob comes as a
            // null pointer with length 0 and stays a blob through its type.
            const auto *data = static_cast<const char *>(sqlite3_column_blob(m_pending, place));
            value.bytes = QByteArray(data, sqlite3_column_bytes(m_pending, place));
            break;
        }
        default: break;
        }
        const char *name = sqlite3_column_name(m_pending, place);
        if (size_t(place) >= m_columnNames.size())
            m_columnNames.resize(size_t(place) + 1);
        // The name last decoded for this place is kept, so successive rows of a query share one
        // string. It is decoded again only when another query has a different name there.
        std::pair<QByteArray, QString> &known = m_columnNames[size_t(place)];
        if (!name || known.first != name)
            known = {QByteArray(name), QString::fromUtf8(name)};
        row.emplace_back(known.second, std::move(value));
    }
    return row;
}

QString NoteDatabase::textColumn(int place) const
{
    // Qt's UTF-8 decoder is faster than letting the engine convert to UTF-16 first.
    const QByteArrayView bytes = utf8View(place);
    return bytes.data() ? textFromUtf8(bytes) : QString();
}

// The view lies in the engine's memory and ends with the next step, the end of the query or a
// conversion of the column; utf8Column makes a copy that lasts. The text must be fetched before
// its length, because that call converts the value: the integer 12 becomes two bytes.
QByteArrayView NoteDatabase::utf8View(int place) const
{
    if (!m_hasRow || place < 0 || place >= sqlite3_column_count(m_pending))
        return {};
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_pending, place));
    return data ? QByteArrayView(data, sqlite3_column_bytes(m_pending, place)) : QByteArrayView();
}

QByteArray NoteDatabase::utf8Column(int place) const
{
    return utf8View(place).toByteArray();
}

// m_stepFailed is left as it is, so a failure can still be asked about after the query has ended.
void NoteDatabase::finishQuery()
{
    release(m_pending);
    m_pending = nullptr;
    m_hasRow = false;
}

// Returns 1 when every statement ran to its end and 0 otherwise, not a number of rows. A failure
// stops the series, and nothing here undoes the statements before it.
int NoteDatabase::update(const QString &statements)
{
    if (!m_db) {
        m_params.clear();
        return 0;
    }
    int result = 0;
    sqlite3_stmt *cached = m_cache.value(statements);
    // If an open query is reading through this very statement, running it here would end that
    // query. A second one is then prepared below, and finalized after use because the cache
    // already has its text.
    if (cached && cached != m_pending) {
        bindPending(cached);
        int rc;
        while ((rc = sqlite3_step(cached)) == SQLITE_ROW) {
        }
        result = rc == SQLITE_DONE ? 1 : 0;
        release(cached);
        m_params.clear();
        return result;
    }
    // Several statements separated by semicolons run one after another while each succeeds.
    qsizetype offset = 0;
    bool first = true;
    while (offset < statements.size()) {
        const QString piece = statements.mid(offset);
        const ushort *tail = nullptr;
        sqlite3_stmt *stmt = prepare(piece, &tail);
        if (!stmt) {
            // Only whitespace left after a statement is no failure; anything else that did not prepare is.
            if (first || !piece.trimmed().isEmpty())
                result = 0;
            break;
        }
        // Counted in UTF-16 units. "DELETE FROM a;DELETE FROM b" has 27: the first round uses 14,
        // the second starts at 14 and uses 13, which ends the loop. Neither is cached, as neither
        // is the whole text.
        const qsizetype used = tail ? tail - piece.utf16() : piece.size();
        const bool single = first && used == piece.size() && !cached;
        bindPending(stmt);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        result = rc == SQLITE_DONE ? 1 : 0;
        if (single) {
            m_cache.insert(statements, stmt);
            release(stmt);
        } else {
            sqlite3_finalize(stmt);
        }
        if (!result)
            break;
        offset += used;
        first = false;
    }
    m_params.clear();
    return result;
}

qint64 NoteDatabase::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

// SQLite turns autocommit off from BEGIN until commit or rollback. Asking the engine also notices
// a transaction it rolled back by itself after an error.
bool NoteDatabase::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

std::optional<quint32> NoteDatabase::changeCounter() const
{
    if (!m_db)
        return std::nullopt;
    // Read through the connection's own file handle: opening the file a second time and closing it
    // would drop the connection's POSIX locks.
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return std::nullopt;
    unsigned char header[headerSize];
    // A file shorter than the header, such as an empty one, counts as a failed read and gives no
    // counter.
    if (file->pMethods->xRead(file, header, int(sizeof header), 0) != SQLITE_OK)
        return std::nullopt;
    return changeCounterIn(header);
}

std::optional<quint32> NoteDatabase::changeCounterIn(const unsigned char (&header)[headerSize])
{
    constexpr int writeVersion = 18;
    constexpr int counter = 24;
    // 2 marks a file in write-ahead log mode, where a commit need not change this counter, so it
    // could not tell of other writers.
    if (header[writeVersion] == 2)
        return std::nullopt;
    // The highest byte comes first: 0, 0, 1, 2 gives 258. Each byte is widened before the shift,
    // since a first byte of 128 or more would not fit a signed int.
    return quint32(header[counter]) << 24 | quint32(header[counter + 1]) << 16 | quint32(header[counter + 2]) << 8 |
           quint32(header[counter + 3]);
}

// The engine's text is about the latest call on the connection, so read it before running anything
// else.
QString NoteDatabase::lastError() const
{
    if (!m_db)
        return QCoreApplication::translate("NoteFile", "The note file is not open");
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

} // namespace store
