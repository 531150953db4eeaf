#pragma once

#include "store/filenames.h"
#include "store/notedatabase.h"
#include "store/noterecord.h"
#include "store/textarena.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The current note file: its path, its connection slot and one small function per statement.
// The rule for every statement: it runs on the open slot, and the slot is opened on the current path
// when it is closed; connect() opens it afresh, so a command that starts with it notices a file that was
// removed meanwhile. A statement that fails returns false and leaves its reason in lastError().
// Once a file is loaded, connect() refuses a path that names another file now (one renamed over it), so
// nothing meant for the loaded file is written into another; and the file watches for other writers.
namespace store {

class KnownContents;

inline QString updateOk()
{
    return QCoreApplication::translate("Status", "UPDATE OK");
}

inline QString updateError()
{
    return QCoreApplication::translate("Status", "UPDATE ERROR!");
}

// What the first status field shows after a statement the user's command ran.
inline QString statementStatus(bool ok)
{
    return ok ? updateOk() : updateError();
}

// Said after a statement's status when another file took the loaded file's place.
inline QString fileChangedText()
{
    return QCoreApplication::translate("Status", "The file changed on disk: nothing was written.");
}

// The columns of a note's page as a save writes them.
struct PageRow
{
    QString title;
    double position = 0;
    int level = 0;
    QString modified;
    QString text;
    int textColor = 0;
    int backColor = 0;
};

class NoteFile
{
public:
    const QString &path() const { return m_path; }
    // Another file becomes current; the slot is closed.
    void setPath(const QString &path);

    // Opens the slot afresh on the current path; fails when the path no longer names the loaded file.
    bool connect();
    // How statements wait for another program's lock (NoteDatabase::setLockWait).
    void setLockWait(NoteDatabase::LockWait wait) { m_db.setLockWait(std::move(wait)); }
    // True when the last connect() failed because another file took the loaded file's place.
    bool replaced() const { return m_replaced; }
    // The file at the path is about to be loaded afresh, whichever file it is.
    void forgetLoadedFile();
    // Takes the file at the path as the loaded one: its identity, and its contents as this program's own.
    void rememberLoadedFile(std::optional<quint32> changeCounter);
    // The identity of the file that was loaded, which may no longer be the one at the path.
    std::optional<FileIdentity> loadedIdentity() const { return m_loaded; }
    // Whether another program (or another instance) wrote the file since this one last read or wrote
    // it; the answer is true once and then forgotten. Unknown counts as written.
    bool takeOtherWriters();
    bool isOpen() const { return m_db.isOpen(); }
    void close()
    {
        m_db.close();
        m_inTransaction = false;
    }
    // Ends the read running on the open connection at its next row (NoteDatabase::interrupt).
    void interrupt() { m_db.interrupt(); }
    // Called before every write and write transaction begins.
    void setBeforeWrite(std::function<void()> beforeWrite) { m_beforeWrite = std::move(beforeWrite); }
    QString lastError() const { return m_error; }
    // The open connection, for the units of the store that keep tables of their own beside Notes (the notes'
    // history); open only between connect() and close().
    NoteDatabase &connection() { return m_db; }

    // Creates the Notes table in a new, empty file at the current path.
    bool createNotesTable();
    // Every row in stored order; false when the file holds no readable Notes table. A file read whole
    // becomes the loaded one (see rememberLoadedFile).
    // texts, when given, keeps the notes' texts; known, when given, is shared by the rows that hold its titles
    // and texts. rows is emptied first; on a failure it may hold a part.
    bool readAllNotes(LoadedRows &rows, TextArena *texts = nullptr, const KnownContents *known = nullptr);
    // readAllNotes() reads a table of many rows in up to parts parts side by side, each of at least rowsEach
    // row IDs; 1 reads it in one.
    void setReadInParts(int parts, qint64 rowsEach)
    {
        m_readParts = parts;
        m_rowsEachPart = rowsEach;
    }
    int readParts() const { return m_readParts; }
    qint64 rowsEachPart() const { return m_rowsEachPart; }
    // Whether the last readAllNotes() gave a note whose text is HTML.
    bool readHtml() const { return m_readHtml; }
    enum class Found { Row, NoRow, Failed };
    // stamps, when given, receive the row's Date_C and Date_M, which records do not keep.
    Found readNote(qint64 id, NoteRecord &record, std::pair<QString, QString> *stamps = nullptr);
    // Whether the note has a row, without reading its columns.
    Found findNote(qint64 id);
    // The row's text (as stored, UTF-8) and Date_M, which a save compares with what the page was shown.
    Found readTextAndStamp(qint64 id, QByteArray &text, QString &modified);
    // Every note's ID with its Date_C and Date_M; false when they could not be read.
    bool readStamps(const std::function<void(qint64 id, QString created, QString modified)> &take);
    // Whether another program (or another window) committed a write since this program last read or wrote
    // the file: the change counter in the file's header, read without reading any note, or, in a file whose
    // header does not count writes (a write-ahead log), PRAGMA data_version on a connection kept open for it.
    // False when it cannot tell (no file, another file at the path).
    bool changedByOthers();
    // The change counter in the file's header now (nothing when it cannot be read), and as this program last
    // read or left the file (nothing when unknown).
    std::optional<quint32> counterNow();
    std::optional<quint32> knownCounter() const { return m_counter; }

    // A file that must not be written (its notes' IDs repeat): every write and transaction is refused.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    bool beginTransaction();
    bool commitTransaction();
    // Ends the transaction begun, writing nothing of it.
    void rollbackTransaction();
    // Another writer committed since this program last read the outline or wrote the file, as the transaction
    // just begun (or the last write) found it: nothing computed from the outline may be written in it, and the
    // other writer's commit stays to be read in even after a commit of this one.
    bool staleTransaction() const { return m_stale; }
    bool updateOutlinePlace(qint64 id, double position, int level, int state);
    bool updateNotePage(qint64 id, const PageRow &row);
    // The new row's ID, or nothing when no row was made.
    std::optional<qint64> insertNote(const QString &title, double position, int level, const QString &created,
                                     const QString &text);
    bool deleteNote(qint64 id);
    bool updateTitleColor(qint64 id, int color);
    bool updateIconNumber(qint64 id, int icon);
    bool updateNoteFont(qint64 id, const QString &name, int type, int size);

    // The note's whole row as the file holds it: every column, whatever the table has.
    std::optional<RowValues> readRow(qint64 id);
    // The rows of the notes, in the order of the IDs, read under one read lock (each alone would take and leave
    // the file's lock and look at its header again); a row not there is nothing.
    std::vector<std::optional<RowValues>> readRows(const std::vector<qint64> &ids);
    // Writes the given columns into the note's row, as they are.
    bool writeColumns(qint64 id, const RowValues &columns);
    // Makes a row of the values, under their own ID when keepId and no row has it, else under a new one;
    // the ID the row got, or nothing.
    std::optional<qint64> insertRow(const RowValues &row, bool keepId);

private:
    // A place bound as the file keeps it: an integer, or a real between two others.
    void setPlace(int index, double place);
    bool ensureOpen();
    // The engine's sorted reading of every row, inside the read transaction, where the table cannot be read in
    // its own order (partedread.h).
    bool readSorted(LoadedRows &rows, TextArena *texts, const KnownContents *known);
    // Compares the change counter with the one this program last saw, before it writes.
    void lookForOtherWriters();
    // The file as this program's own write left it is the known one, unless the write began stale.
    void takeOwnWrite();
    bool run(const QString &statement);
    bool write(const QString &statement);
    // Asks for the note's row; the caller reads it, then finishes the query.
    Found queryNote(qint64 id);

    // A file whose header does not count writes is watched through a connection of its own: its data version
    // moves with every commit of another connection, this program's own writes on m_db included, so it is read
    // again after each of them.
    void watchVersions();
    std::optional<qint64> versionBeforeRead();
    bool versionMoved();
    void takeVersion();

    QString m_path;
    NoteDatabase m_db;
    NoteDatabase m_watch;
    std::optional<qint64> m_version;
    // A transaction was begun and not yet ended by this program (the engine may have ended it by itself).
    bool m_inTransaction = false;
    QString m_error;
    std::optional<FileIdentity> m_loaded;
    bool m_replaced = false;
    // The change counter as this program last left the file; nothing when unknown.
    std::optional<quint32> m_counter;
    std::function<void()> m_beforeWrite;
    bool m_othersWrote = true;
    bool m_stale = false;
    bool m_readOnly = false;
    // The statement the last row inserted was written with, and the columns it names.
    std::vector<QString> m_insertColumns;
    QString m_insertStatement;
    bool m_readHtml = false;
    int m_readParts = 1;
    qint64 m_rowsEachPart = 0;
};

} // namespace store
