#include "app/appstate.h"
#include "notefiles.h"
#include "store/runstatement.h"
#include "testfiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using store::NoteDatabase;
namespace sql = store::sql;

class StatusRecorder : public StatusLine
{
public:
    void showStatus(int field, const QString &text) override { shown << QString::number(field) + u':' + text; }
    QStringList shown;
};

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
    void runStatementReports_data();
    void runStatementReports();
    void insertLearnsNewestIdAtPosition();
    void openFinishesPendingQuery();
    void preparedStatementsAreReused();
    void lockedFileFailsAfterBusyWait();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_NoteDatabase::init()
{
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
    QTest::newRow("empty file is an empty database") << "empty.db" << QByteArray() << true << false;
    QTest::newRow("file that is no database") << "text.db" << QByteArray(4096, 'x') << true << false;
}

void tst_NoteDatabase::openRules()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, opens);
    QFETCH(bool, queryWorks);
    const QString file = name.isEmpty() ? QString() : path(name);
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
    for (int place = 1; place <= 20; ++place) {
        QCOMPARE(db.intColumn(place), 0);
        QCOMPARE(db.textColumn(place), QString());
    }
    QVERIFY(!db.isIntColumn(sql::col::Level_V));
    QVERIFY(db.isIntColumn(sql::col::ID));
    QCOMPARE(db.intColumn(99), 0);
    QVERIFY(!db.nextRow());
    QCOMPARE(db.intColumn(sql::col::ID), 0);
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
    db.setText(4, QString());                // a missing text is stored as empty text, not NULL
    db.setInt(9, 5);                         // an index the statement lacks is ignored
    QCOMPARE(db.update(sql::insertNote), 1);
    QCOMPARE(db.update(sql::insertNote), 1); // parameters are gone: every placeholder is NULL
    QCOMPARE(notefiles::dump(file, QStringLiteral("ID, Title, Level_V, Full_Text IS NULL")),
             QStringLiteral("1:second:7:0\n2:::1"));
}

void tst_NoteDatabase::multipleStatements_data()
{
    QTest::addColumn<QString>("statements");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("titles");
    QTest::newRow("all run") << "INSERT INTO Notes (Title) VALUES ('a');  INSERT INTO Notes (Title) VALUES ('b');  "
                             << 1 << "a,b";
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

void tst_NoteDatabase::runStatementReports_data()
{
    QTest::addColumn<bool>("withTable");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no matching row is OK") << true << sql::updateOutlinePlace << "1:UPDATE OK";
    QTest::newRow("BEGIN") << true << sql::begin << "1:UPDATE OK";
    QTest::newRow("COMMIT without a transaction") << true << sql::commit << "1:UPDATE ERROR!";
    QTest::newRow("no Notes table") << false << sql::deleteNote << "1:UPDATE ERROR!";
}

void tst_NoteDatabase::runStatementReports()
{
    QFETCH(bool, withTable);
    QFETCH(QString, statement);
    QFETCH(QString, shown);
    AppState state;
    StatusRecorder status;
    state.status = &status;
    state.currentDatabasePath = path(QStringLiteral("r.db"));
    if (withTable)
        QVERIFY(notefiles::make(state.currentDatabasePath));
    else
        QVERIFY(testfiles::write(state.currentDatabasePath, {}));
    QVERIFY(!state.db.isOpen());
    store::runStatement(state, statement);
    QVERIFY(state.db.isOpen()); // opened on the current file and left open
    QCOMPARE(status.shown, QStringList{shown});
}

void tst_NoteDatabase::insertLearnsNewestIdAtPosition()
{
    const QString file = path(QStringLiteral("i.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V"),
                                                  {"'old', 3", "'other', 4", "'deleted', 9"}) +
                                      QStringLiteral("DELETE FROM Notes WHERE Title='deleted'")));
    NoteDatabase db;
    QVERIFY(db.open(file));
    db.setText(0, QStringLiteral("new"));
    db.setInt(1, 3);
    QCOMPARE(db.update(sql::insertNote), 1);
    db.setInt(0, 3);
    QVERIFY(db.query(sql::selectIdAtPosition));
    int learned = 0;
    while (db.nextRow())
        learned = db.intColumn(0);
    QCOMPARE(learned, 4); // IDs are never reused, and the newest row comes last
}

void tst_NoteDatabase::openFinishesPendingQuery()
{
    const QString file = path(QStringLiteral("q.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title"), {"'a'", "'b'"})));
    NoteDatabase db;
    QVERIFY(db.open(file));
    QVERIFY(db.query(sql::selectAllNotes));
    QVERIFY(db.nextRow());
    QVERIFY(db.open(file));
    QVERIFY(!db.nextRow());
    QCOMPARE(db.textColumn(sql::col::Title), QString());
    // With nothing pending, a writer on another connection is not kept waiting.
    NoteDatabase other;
    QVERIFY(other.open(file));
    QCOMPARE(other.update(QStringLiteral("DELETE FROM Notes")), 1);
}

void tst_NoteDatabase::preparedStatementsAreReused()
{
    const QString file = path(QStringLiteral("c.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title"), {"'a'", "'b'"})));
    NoteDatabase db;
    QVERIFY(db.open(file));
    const int before = db.preparedCount();
    for (int i = 0; i < 50; ++i) {
        db.setInt(0, i);
        db.setInt(1, 1);
        db.setInt(2, 8);
        db.setInt(3, 1 + i % 2);
        QCOMPARE(db.update(sql::updateOutlinePlace), 1);
        db.setInt(0, 1);
        QVERIFY(db.query(sql::selectNoteById));
        QVERIFY(db.nextRow());
    }
    db.finishQuery();
    QCOMPARE(db.preparedCount() - before, 2);
    QCOMPARE(notefiles::dump(file), QStringLiteral("1:a:48:1:8\n2:b:49:1:8"));
}

void tst_NoteDatabase::lockedFileFailsAfterBusyWait()
{
    const QString file = path(QStringLiteral("l.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title"), {"'a'"})));
    NoteDatabase locker;
    QVERIFY(locker.open(file));
    QCOMPARE(locker.update(QStringLiteral("BEGIN EXCLUSIVE")), 1);
    NoteDatabase db;
    QVERIFY(db.open(file));
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!db.query(sql::selectAllNotes) || !db.nextRow());
    QVERIFY2(waited.elapsed() >= NoteDatabase::busyTimeoutMs - 1000, "the statement must wait for the lock");
    locker.update(sql::commit);
    QVERIFY(db.query(sql::selectAllNotes));
    QVERIFY(db.nextRow());
}

QTEST_GUILESS_MAIN(tst_NoteDatabase)
#include "tst_notedatabase.moc"
