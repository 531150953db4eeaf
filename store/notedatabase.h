#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

#include <functional>
#include <map>
#include <optional>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// One value of a row exactly as the file holds it: its storage class and its bytes or number.
struct ColumnValue
{
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // text as UTF-8, or the blob
    bool operator==(const ColumnValue &other) const
    {
        return type == other.type && integer == other.integer && real == other.real && bytes == other.bytes;
    }
    bool operator!=(const ColumnValue &other) const { return !(*this == other); }
};

// A whole row: each column's name, as the table spells it, and its value.
using RowValues = std::vector<std::pair<QString, ColumnValue>>;

// The one connection slot through which the program reaches the current note file.
// Holds at most one open connection, one pending query and the pending parameters of the next statement.
class NoteDatabase
{
public:
    // How long a statement waits for another program's lock before it fails.
    static constexpr int busyTimeoutMs = 20000;

    NoteDatabase() = default;
    ~NoteDatabase();
    NoteDatabase(const NoteDatabase &) = delete;
    NoteDatabase &operator=(const NoteDatabase &) = delete;

    // Asked, between short sleeps, while another program holds the lock a statement needs: whether to go on
    // waiting. Without one a statement waits busyTimeoutMs. It stays for every later connection.
    using LockWait = std::function<bool()>;
    void setLockWait(LockWait wait) { m_lockWait = std::move(wait); }

    bool open(const QString &path);
    // PRAGMA data_version: it moves whenever another connection committed since this one last asked, in
    // write-ahead-log mode too; nothing when it cannot be asked.
    std::optional<qint64> dataVersion();
    bool isOpen() const { return m_db != nullptr; }
    // Whether a transaction begun on the connection is under way.
    bool inTransaction() const;
    void close();

    void setInt(int index, qint64 value);
    void setText(int index, const QString &value);
    void setValue(int index, const ColumnValue &value);

    bool query(const QString &statement);
    bool nextRow();
    // The pending query's rows ended in an error (an interrupt, a read error), not at their end.
    bool stepFailed() const { return m_stepFailed; }
    // Ends the statement running on this connection at its next step; safe from any thread while the
    // connection is open.
    void interrupt();
    int intColumn(int place) const;
    double doubleColumn(int place) const;
    // An integer or a real number.
    bool isNumberColumn(int place) const;
    qint64 int64Column(int place) const;
    // The place of the pending query's column of that name (compared without case), or -1.
    int columnPlace(const QString &name) const;
    // The places of several columns at once (each as columnPlace finds it), the result's names looked at once.
    void columnPlaces(const QString *const *names, int *const *places, int count) const;
    // How many columns the pending query gives.
    int columnCount() const;
    QString textColumn(int place) const;
    // The text's bytes as the file holds them (UTF-8), without decoding.
    QByteArray utf8Column(int place) const;
    // The same bytes where the engine holds them, valid until the next row.
    QByteArrayView utf8View(int place) const;
    // True when the current row holds an integer at that place (not NULL, text or anything else).
    bool isIntColumn(int place) const;
    // True when the current row holds NULL at that place.
    bool isNullColumn(int place) const;
    // Every column of the current row, as the file holds it.
    RowValues rowValues() const;
    void finishQuery();

    int update(const QString &statements);

    // The ID of the row the last successful INSERT made on this connection.
    qint64 lastInsertRowId() const;
    // The file change counter of the database header, which every committed write in rollback-journal
    // mode moves on; nothing when it cannot be read or tells nothing (write-ahead log mode).
    std::optional<quint32> changeCounter() const;
    // The same, out of the file's first headerSize bytes read by other means.
    static constexpr int headerSize = 28;
    static std::optional<quint32> changeCounterIn(const unsigned char (&header)[headerSize]);

    // Why the last statement failed, in the engine's words.
    QString lastError() const;

    // How many statements were prepared from text; lets tests and benchmarks see the cache work.
    int preparedCount() const { return m_preparedCount; }

private:
    sqlite3_stmt *prepare(const QString &text, const ushort **tail);
    void bindPending(sqlite3_stmt *stmt);
    void release(sqlite3_stmt *stmt);
    void finalizeCache();

    static int onBusy(void *self, int count);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_pending = nullptr;
    LockWait m_lockWait;
    // When the present wait for a lock began.
    qint64 m_waitStartedMs = 0;
    bool m_hasRow = false;
    // The last step of the pending query ended in an error (not at a row or at its end).
    bool m_stepFailed = false;
    std::map<int, std::variant<qint64, QString, ColumnValue>> m_params;
    // Prepared single statements by their text, reset rather than finalized after use.
    QHash<QString, sqlite3_stmt *> m_cache;
    int m_preparedCount = 0;
    // The column names rowValues() last gave, as the engine spells them and as strings to share: a row read
    // after row (a branch copied) allocates no name.
    mutable std::vector<std::pair<QByteArray, QString>> m_columnNames;
};

} // namespace store
