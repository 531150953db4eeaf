/*
 * Runs Qt Test cases against SQLite files in a temporary directory to pin down how the store's
 * database classes open, query, update and back up note files. A typical case builds a file with
 * the notefiles or testfiles helpers, drives a NoteDatabase or NoteFile on it, and then checks
 * return values, columns or a dump of the table. Reading takes a fixed order: query() starts a
 * statement, nextRow() steps to a row, and only then do the column getters have values to give.
 * Locking and backup cases open a second connection to the same file, in the last one on another
 * thread.
 */
#include "notefiles.h"
#include "store/filenames.h"
#include "store/notefile.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using store::NoteDatabase;
namespace sql = store::sql;

namespace {
// Places of the columns in a "SELECT *" row of the standard table.
constexpr int idPlace = 0;
constexpr int titlePlace = 1;
constexpr int levelPlace = 2;
} // namespace

// Qt Test runs the private slots as test cases; a slot ending in _data fills the table whose rows
// are fed one by one to the slot of the same name without that ending.
class tst_NoteDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openRules_data();
    void openRules();
    void nullColumnsReadAsDefaults();
    void parametersLastOneStatement();
    void multipleStatements_data();
    void multipleStatements();
    void statementsOpenTheSlot_data();
    void statementsOpenTheSlot();
    void insertGivesTheNewRowsId();
    void columnsAreReadByName();
    void openFinishesPendingQuery();
    void preparedStatementsAreReused();
    void lockedFileFailsAfterBusyWait();
    void backupIsOneCommittedState_data();
    void backupIsOneCommittedState();

private:
    // m_dir is set in init(), which Qt Test runs only after the _data slot, so a _data slot must
    // not call this; openRules_data() therefore holds bare names and openRules() turns them into
    // paths.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_NoteDatabase::init()
{
    // Qt Test calls init() before each test function and each data row. Replacing the pointer
    // deletes the previous directory with its files, so cases can use fixed file names without
    // meeting leftovers.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_NoteDatabase::openRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "-" for no file
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("queryWorks");
    QTest::newRow("empty path") << "" << QByteArray("-") << false << false;
    QTest::newRow("missing file") << "missing.db" << QByteArray("-") << false << false;
    // SQLite takes a file of zero bytes as a valid database without tables, so opening works and
    // the query fails for want of the Notes table.
    QTest::newRow("empty file is an empty database") << "empty.db" << QByteArray() << true << false;
    // SQLite reads the file header only when a statement first needs it, so open() succeeds even
    // here and the bad content shows up at the first query.
    QTest::newRow("file that is no database") << "text.db" << QByteArray(4096, 'x') << true << false;
}

void tst_NoteDatabase::openRules()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QFETCH(bool, queryWorks);
    const QString file = name.isEmpty() ? QString() : path(name);
    // An empty array is real content, a file of zero bytes, so only "-" leaves the file uncreated.
    if (content != "-")
        QVERIFY(testfiles::write(file, content));
    NoteDatabase db;
    QCOMPARE(db.open(file), opens);
    QCOMPARE(db.isOpen(), opens);
    QCOMPARE(db.query(sql::selectAllNotes), queryWorks);
    db.close();
    if (content == "-" && !file.isEmpty())
        QVERIFY2(!QFileInfo::exists(file), "a failed open must not create the file");
}

void tst_NoteDatabase::nullColumnsReadAsDefaults()
{
    const QString file = path(QStringLiteral("n.db"));
    QVERIFY(notefiles::make(file, QStringLiteral("INSERT INTO Notes (Title) VALUES (NULL)")));
    NoteDatabase db;
    QVERIFY(db.open(file));
    QVERIFY(db.query(sql::selectAllNotes));
    QVERIFY(db.nextRow());
    // Starts at 1 because place 0 is the ID, which SQLite fills in itself. Comparing with
    // QString() accepts null and empty text alike.
    for (int place = 1; place <= 20; ++place) {
        QCOMPARE(db.intColumn(place), 0);
        QCOMPARE(db.textColumn(place), QString());
    }
    // intColumn() gives 0 for NULL as well as for a stored 0; isIntColumn() is what tells them
    // apart.
    QVERIFY(!db.isIntColumn(levelPlace));
    QVERIFY(db.isIntColumn(idPlace));
    // A place outside the row reads as 0 instead of failing, and so does a valid place once
    // nextRow() has returned false.
    QCOMPARE(db.intColumn(99), 0);
    QVERIFY(!db.nextRow());
    QCOMPARE(db.intColumn(idPlace), 0);
}

void tst_NoteDatabase::parametersLastOneStatement()
{
    const QString file = path(QStringLiteral("p.db"));
    QVERIFY(notefiles::make(file));
    NoteDatabase db;
    QVERIFY(db.open(file));
    db.setText(0, QStringLiteral("first"));
    db.setText(0, QStringLiteral("second")); // the later value of one index wins
    db.setInt(1, 7);
    db.setInt(2, 1);
    db.setText(3, QStringLiteral("20190404_153045"));
    db.setText(4, QString()); // a missing text is stored as empty text, not NULL
    db.setInt(9, 5);          // an index the statement lacks is ignored
    QCOMPARE(db.update(sql::insertNote), 1);
    // The result 1 means that the statement completed. With values left over from the first call,
    // the second row would repeat "second" and 7.
    QCOMPARE(db.update(sql::insertNote), 1); // parameters are gone: every placeholder is NULL
    // The last column is 0 for row 1, whose text is empty but not NULL, and 1 for row 2. NULL
    // title and level are dumped as nothing, hence the colons in a row.
    QCOMPARE(notefiles::dump(file, QStringLiteral("ID, Title, Level_V, Full_Text IS NULL")),
             QStringLiteral("1:second:7:0\n2:::1"));
}

void tst_NoteDatabase::multipleStatements_data()
{
    QTest::addColumn<QString>("statements");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("titles");
    // The blanks after the last semicolon must not count as a further, failing statement.
    QTest::newRow("all run") << "INSERT INTO Notes (Title) VALUES ('a');  INSERT INTO Notes (Title) VALUES ('b');  "
                             << 1 << "a,b";
    // There is no transaction around the list, so 'a' stays stored when the second statement
    // fails, and 'c' is never reached.
    QTest::newRow("stops at the failing one")
        << "INSERT INTO Notes (Title) VALUES ('a'); INSERT INTO Nope VALUES (1); INSERT INTO Notes (Title) VALUES ('c')"
        << 0 << "a";
    QTest::newRow("update matching no row completes") << "UPDATE Notes SET Title='x' WHERE ID=42" << 1 << "";
    QTest::newRow("empty text") << "" << 0 << "";
}

void tst_NoteDatabase::multipleStatements()
{
    QFETCH(QString, statements);
    QFETCH(int, result);
    QFETCH(QString, titles);
    const QString file = path(QStringLiteral("m.db"));
    QVERIFY(notefiles::make(file));
    NoteDatabase db;
    QVERIFY(db.open(file));
    QCOMPARE(db.update(statements), result);
    QCOMPARE(notefiles::dump(file, QStringLiteral("Title")).replace(u'\n', u','), titles);
}

void tst_NoteDatabase::statementsOpenTheSlot_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<int>("statement"); // 0 update of a place, 1 BEGIN, 2 COMMIT, 3 delete
    QTest::addColumn<bool>("ok");
    QTest::newRow("no matching row is OK") << true << 0 << true;
    QTest::newRow("BEGIN") << true << 1 << true;
    QTest::newRow("COMMIT without a transaction") << true << 2 << false;
    QTest::newRow("no Notes table") << false << 3 << false;
}

void tst_NoteDatabase::statementsOpenTheSlot()
{
    QFETCH(bool, withTable);
    QFETCH(int, statement);
    QFETCH(bool, ok);
    store::NoteFile file;
    file.setPath(path(QStringLiteral("r.db")));
    if (withTable)
        QVERIFY(notefiles::make(file.path()));
    else
        QVERIFY(testfiles::write(file.path(), {}));
    QVERIFY(!file.isOpen());
    bool ran = false;
    switch (statement) {
    // The table was made without rows, so nothing matches; that still counts as success, since the
    // result tells whether the statement ran, not whether it changed a row.
    case 0: ran = file.updateOutlinePlace(5, 1, 0, 8); break;
    case 1: ran = file.beginTransaction(); break;
    case 2: ran = file.commitTransaction(); break;
    case 3: ran = file.deleteNote(1); break;
    }
    QVERIFY(file.isOpen()); // opened on the current file and left open
    QCOMPARE(ran, ok);
    QCOMPARE(store::statementStatus(ran), ok ? QStringLiteral("UPDATE OK") : QStringLiteral("UPDATE ERROR!"));
    if (!ok)
        QVERIFY(!file.lastError().isEmpty());
}

void tst_NoteDatabase::insertGivesTheNewRowsId()
{
    store::NoteFile file;
    file.setPath(path(QStringLiteral("i.db")));
    QVERIFY(notefiles::make(
        file.path(), notefiles::rows(QStringLiteral("Title, Level_V"), {"'old', 3", "'other', 4", "'deleted', 9"}) +
                         QStringLiteral("DELETE FROM Notes WHERE Title='deleted'")));
    // The three rows took IDs 1 to 3 and the last was deleted. Taking the highest present ID plus
    // one would give 3 again; the expected 4 shows that the deleted ID stays used up.
    QCOMPARE(file.insertNote(QStringLiteral("new"), 3, 0, QString(), QString()), std::optional<qint64>(4));
    // IDs are never reused, and a failed insert makes none.
    QVERIFY(notefiles::run(file.path(), QStringLiteral("DROP TABLE Notes")));
    QVERIFY(file.connect());
    QCOMPARE(file.insertNote(QStringLiteral("lost"), 0, 0, QString(), QString()), std::nullopt);
}

void tst_NoteDatabase::columnsAreReadByName()
{
    // Another program's table: the columns in another order, one more in the middle, some named in another case
    // (the engine's names are in any case).
    store::NoteFile file;
    file.setPath(path(QStringLiteral("o.db")));
    QVERIFY(testfiles::write(file.path(), {}));
    QVERIFY(notefiles::run(file.path(),
                           QStringLiteral("CREATE TABLE Notes (full_text TEXT, Extra TEXT, LEVEL_H INTEGER, "
                                          "Title TEXT, ID INTEGER PRIMARY KEY, Level_V INTEGER, expanded INTEGER);"
                                          "INSERT INTO Notes VALUES ('text', 'x', 1, 'A', 4294967297, 2, 8)")));
    NoteRecord read;
    // 4294967297 is 2^32 + 1, so an ID cut to 32 bits anywhere on the way would become 1. The
    // lookup of ID 1 at the end must find no row for the same reason.
    QCOMPARE(file.readNote(4294967297, read), store::NoteFile::Found::Row);
    QCOMPARE(read.ID, 4294967297);
    QCOMPARE(read.Title, QStringLiteral("A"));
    QCOMPARE(read.Full_Text, QStringLiteral("text"));
    // Level_V holds 2, LEVEL_H 1 and expanded 8, so three different values show any mix-up of the
    // columns.
    QCOMPARE(read.file.position, 2);
    QCOMPARE(read.file.level, 1);
    QCOMPARE(read.file.state, 8);
    QVERIFY(read.file.known);
    QCOMPARE(file.readNote(1, read), store::NoteFile::Found::NoRow);
}

void tst_NoteDatabase::openFinishesPendingQuery()
{
    const QString file = path(QStringLiteral("q.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title"), {"'a'", "'b'"})));
    NoteDatabase db;
    QVERIFY(db.open(file));
    QVERIFY(db.query(sql::selectAllNotes));
    QVERIFY(db.nextRow());
    // One of the two rows is still unread here. Opening again, even on the same path, must drop
    // that query and its current row.
    QVERIFY(db.open(file));
    QVERIFY(!db.nextRow());
    QCOMPARE(db.textColumn(titlePlace), QString());
    // With nothing pending, a writer on another connection is not kept waiting.
    NoteDatabase other;
    QVERIFY(other.open(file));
    // An unfinished read keeps a shared lock that would block this commit. The 1 stands for
    // completion, not for the two rows deleted.
    QCOMPARE(other.update(QStringLiteral("DELETE FROM Notes")), 1);
}

void tst_NoteDatabase::preparedStatementsAreReused()
{
    const QString file = path(QStringLiteral("c.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title"), {"'a'", "'b'"})));
    NoteDatabase db;
    QVERIFY(db.open(file));
    // Counted after open(), so that only statements prepared by the loop enter the difference.
    const int before = db.preparedCount();
    for (int i = 0; i < 50; ++i) {
        db.setInt(0, i);
        db.setInt(1, 1);
        db.setInt(2, 8);
        // Picks the row to update: even rounds write note 1 and odd rounds note 2. The last writes
        // are 48 to note 1 and 49 to note 2, as the dump shows.
        db.setInt(3, 1 + i % 2);
        QCOMPARE(db.update(sql::updateOutlinePlace), 1);
        db.setInt(0, 1);
        QVERIFY(db.query(sql::selectNoteById));
        QVERIFY(db.nextRow());
    }
    db.finishQuery();
    // One preparation for each of the two statement texts; preparing anew each time would give
    // 100.
    QCOMPARE(db.preparedCount() - before, 2);
    QCOMPARE(notefiles::dump(file), QStringLiteral("1:a:48:1:8\n2:b:49:1:8"));
}

void tst_NoteDatabase::lockedFileFailsAfterBusyWait()
{
    const QString file = path(QStringLiteral("l.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title"), {"'a'"})));
    NoteDatabase locker;
    QVERIFY(locker.open(file));
    // An exclusive transaction in a rollback-journal file shuts out readers too, so even a SELECT
    // on the other connection has to wait.
    QCOMPARE(locker.update(QStringLiteral("BEGIN EXCLUSIVE")), 1);
    NoteDatabase db;
    QVERIFY(db.open(file));
    QElapsedTimer waited;
    waited.start();
    // The lock may be reported when the query starts or when its first row is fetched, so failure
    // of either is accepted.
    QVERIFY(!db.query(sql::selectAllNotes) || !db.nextRow());
    // The margin of one second allows for a busy wait that ends somewhat before the full timeout.
    QVERIFY2(waited.elapsed() >= NoteDatabase::busyTimeoutMs - 1000, "the statement must wait for the lock");
    locker.update(sql::commit);
    // The connection that timed out must work again without being reopened.
    QVERIFY(db.query(sql::selectAllNotes));
    QVERIFY(db.nextRow());
}

// This needs only the class declaration, so the slots defined below it are run as well.
QTEST_GUILESS_MAIN(tst_NoteDatabase)
void tst_NoteDatabase::backupIsOneCommittedState_data()
{
    QTest::addColumn<bool>("wal");
    QTest::newRow("another program commits all the while") << false;
    QTest::newRow("the last commit only in the write-ahead log") << true;
}

// A backup taken while another program writes the file is a valid database holding one committed state:
// every commit moves every note on by one and counts the commit in a table of its own, so a copy that
// mixes two states shows notes of two rounds, or a round the count does not tell.
void tst_NoteDatabase::backupIsOneCommittedState()
{
    QFETCH(bool, wal);
    const QString file = path(QStringLiteral("notes.db"));
    // Each note gets 5000 random bytes as 10000 hex digits, about 3 MB for the 300 notes. The file
    // thus spans many pages, giving a writer time to commit in the middle of a copy.
    QVERIFY(notefiles::make(
        file, QStringLiteral(
                  "CREATE TABLE Tally (n INTEGER); INSERT INTO Tally VALUES (0);"
                  "WITH RECURSIVE i(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM i WHERE k < 300) "
                  "INSERT INTO Notes (Title, Level_V, Full_Text) SELECT 'N' || k, 0, hex(randomblob(5000)) FROM i")));
    // Sums up a copy as three numbers: how many different levels the notes have, the highest level
    // minus the tally, and how many notes are titled 'last'. Half the notes at 4, the rest at 5
    // and a tally of 5 would give "2 0 0". Problems come back as text, so the failed comparison
    // shows them.
    const auto consistent = [](const QString &copy) {
        NoteDatabase db;
        if (!db.open(copy) || !db.query(QStringLiteral("PRAGMA integrity_check")) || !db.nextRow())
            return QStringLiteral("no database");
        const QString integrity = db.textColumn(0);
        if (integrity != u"ok")
            return integrity;
        if (!db.query(QStringLiteral("SELECT COUNT(DISTINCT Level_V), MAX(Level_V) - (SELECT n FROM Tally), "
                                     "(SELECT COUNT(*) FROM Notes WHERE Title = 'last') FROM Notes")) ||
            !db.nextRow())
            return QStringLiteral("no rows");
        return QStringLiteral("%1 %2 %3").arg(db.intColumn(0)).arg(db.intColumn(1)).arg(db.intColumn(2));
    };
    if (wal) {
        NoteDatabase writer;
        QVERIFY(writer.open(file));
        QVERIFY(writer.query(QStringLiteral("PRAGMA journal_mode=WAL")) && writer.nextRow());
        QCOMPARE(writer.textColumn(0), QStringLiteral("wal"));
        // 0 turns off automatic checkpoints, which would move commits from the log into the main
        // file.
        QVERIFY(writer.query(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        writer.finishQuery();
        QCOMPARE(writer.update(QStringLiteral("UPDATE Notes SET Title = 'last' WHERE ID = 7")), 1);
        QVERIFY(QFileInfo(file + QStringLiteral("-wal")).size() > 0);
        // The writer stays connected: its commit is in the log, not yet in the file.
        const QString copy = path(QStringLiteral("copy.sqlite"));
        QVERIFY(store::backupNoteFile(file, copy));
        // The final 1 is the renamed note. A copy of the main file alone would lack it and give "1
        // 0 0".
        QCOMPARE(consistent(copy), QStringLiteral("1 0 1"));
        return;
    }
    std::atomic<bool> stop = false;
    std::atomic<int> commits = 0;
    // The thread uses a connection of its own and shares only the two atomics with the test.
    std::thread other([&] {
        NoteDatabase writer;
        if (!writer.open(file))
            return;
        for (int round = 0; round < 100000 && !stop; ++round) {
            // Both updates belong to one transaction, so no committed state has levels and tally
            // apart. IMMEDIATE takes the write lock at BEGIN; if that fails, the rest of the list
            // is not run and the round is not counted.
            if (writer.update(QStringLiteral("BEGIN IMMEDIATE; UPDATE Notes SET Level_V = Level_V + 1; "
                                             "UPDATE Tally SET n = n + 1; COMMIT")) == 1)
                ++commits;
        }
    });
    QStringList results;
    for (int round = 0; round < 8; ++round) {
        const QString copy = path(QStringLiteral("copy%1.sqlite").arg(round));
        QVERIFY(store::backupNoteFile(file, copy));
        results << consistent(copy);
    }
    // Must come before join(), which would otherwise wait until the writer has gone through all
    // its rounds.
    stop = true;
    other.join();
    // Without a single commit the copies would agree trivially and the case would prove nothing.
    QVERIFY(commits > 0);
    // The number of rounds in each copy depends on timing, but the difference from the tally does
    // not: a copy at round 5 and one at round 500 both give "1 0 0".
    QCOMPARE(results, QStringList(8, QStringLiteral("1 0 0")));
}

#include "tst_notedatabase.moc"
