#include "notebookfixture.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <atomic>
#include <future>
#include <thread>

namespace {

// A note file another program made: an empty file with the tables and rows the statements make.
bool madeElsewhere(const QString &file, const QString &statements)
{
    store::NoteDatabase db;
    return testfiles::write(file, QByteArray()) && db.open(file) && db.update(statements) == 1;
}

} // namespace

// Filling the outline from its file: the load in every way it reads (whole, in parts, ahead), files made
// elsewhere, and the outline read anew after another writer, keeping what the user has.
class tst_OutlineReader : public QObject, private NotebookFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void load_data();
    void load();
    void loadInPartsOfAnyTable_data();
    void loadInPartsOfAnyTable();
    void loadInPartsSeesOneState();
    void readAheadIsTakenOnlyAsRead_data();
    void readAheadIsTakenOnlyAsRead();
    void loadFailures_data();
    void loadFailures();
    void loadedTextsOutliveTheirFile_data();
    void loadedTextsOutliveTheirFile();
    void idsOfFilesMadeElsewhere_data();
    void idsOfFilesMadeElsewhere();
    void repeatedIdsOpenReadOnly();
    void idsThatAreNoIntegersOpenReadOnly();
    void reloadKeepsWhatTheUserHas_data();
    void reloadKeepsWhatTheUserHas();
    void ownWriteEndsTheBackgroundRead();
    void readAnewTakesWhatChangedSharesTheRest_data();
    void readAnewTakesWhatChangedSharesTheRest();
};

enum class OtherChange {
    AddsANote,
    ChangesThePagesNote,
    DeletesThePagesNote,
    ChangesItsNoteWithoutEdits,
    RecoloursItsNoteWithoutEdits,
    StampsItsNoteWithoutEdits
};
Q_DECLARE_METATYPE(OtherChange)

void tst_OutlineReader::load_data()
{
    QTest::addColumn<QStringList>("rows"); // Title, Level_V, Level_H, Expanded, Icon_Number, Color_Title
    QTest::addColumn<QString>("expectedOutline");
    QTest::addColumn<QString>("expectedExpanded");
    QTest::addColumn<QString>("expectedImages");

    QTest::newRow("stored order with gaps")
        << QStringList{"'C', 5, 0, 8, 0, 0", "'A', 0, 0, 8, 0, 0", "'D', 9, 0, 8, 0, 0", "'B', 1, 1, 8, 0, 0"}
        << "A(0) B(1) C(0) D(0)"
        << "0 0 0 0"
        << "0 0 0 0";
    QTest::newRow("duplicate and negative positions keep every note")
        << QStringList{"'B', 1, 0, 8, 0, 0", "'A', -3, 0, 8, 0, 0", "'C', 1, 0, 8, 0, 0"} << "A(0) B(0) C(0)"
        << "0 0 0"
        << "0 0 0";
    // As ORDER BY Level_V sorts: NULL first, numbers by value (an integer beside a real exactly), ties in the
    // table's order, texts last.
    QTest::newRow("places of every kind")
        << QStringList{"'A', 2.5, 0, 8, 0, 0", "'B', NULL, 0, 8, 0, 0", "'G', 2, 0, 8, 0, 0", "'C', 2, 0, 8, 0, 0",
                       "'D', 9007199254740993, 0, 8, 0, 0", "'E', 9007199254740992.0, 0, 8, 0, 0",
                       "'F', -1.5, 0, 8, 0, 0"}
        << "B(0) F(0) G(0) C(0) A(0) E(0) D(0)"
        << "0 0 0 0 0 0 0"
        << "0 0 0 0 0 0 0";
    QTest::newRow("places of every kind, a text one too")
        << QStringList{"'A', 2.5, 0, 8, 0, 0", "'H', 'x', 0, 8, 0, 0", "'G', 2, 0, 8, 0, 0", "'C', 2, 0, 8, 0, 0",
                       "'B', NULL, 0, 8, 0, 0"}
        << "B(0) G(0) C(0) A(0) H(0)"
        << "0 0 0 0 0"
        << "0 0 0 0 0";
    QTest::newRow("levels too deep or negative")
        << QStringList{"'A', 0, 2, 8, 0, 0", "'B', 1, 5, 8, 0, 0", "'C', 2, -4, 8, 0, 0", "'D', 3, 1, 8, 0, 0"}
        << "A(0) B(1) C(0) D(1)"
        << "0 0 0 0"
        << "0 0 0 0";
    QTest::newRow("only 2 expands") << QStringList{"'A', 0, 0, 2, 0, 0", "'a', 1, 1, 8, 0, 0", "'B', 2, 0, 3, 0, 0",
                                                   "'b', 3, 1, 8, 0, 0", "'C', 4, 0, 9, 0, 0", "'c', 5, 1, 8, 0, 0",
                                                   "'D', 6, 0, 0, 0, 0", "'d', 7, 1, 8, 0, 0"}
                                    << "A(0) a(1) B(0) b(1) C(0) c(1) D(0) d(1)"
                                    << "1 0 0 0 0 0 0 0"
                                    << "0 0 0 0 0 0 0 0";
    QTest::newRow("icons, strange ones shown as the default")
        << QStringList{"'A', 0, 0, 8, 7, 0", "'B', 1, 0, 8, -2, 0", "'C', 2, 0, 8, 31, 0", "'D', 3, 0, 8, 30, 0"}
        << "A(0) B(0) C(0) D(0)"
        << "0 0 0 0"
        << "7 0 31 30";
    QTest::newRow("titles with every character, a byte order mark too")
        << QStringList{"CAST(X'EFBBBF41' AS TEXT), 0, 0, 8, 0, 0", "CAST(X'41FF42C3' AS TEXT), 1, 0, 8, 0, 0",
                       "CAST(X'C3A9F09F9880' AS TEXT), 2, 0, 8, 0, 0", "'', 3, 0, 8, 0, 0"}
        << QStringLiteral("\uFEFFA(0) A\uFFFDB\uFFFD(0) \u00E9\U0001F600(0) (0)") << "0 0 0 0"
        << "0 0 0 0";
    QTest::newRow("a row of NULLs") << QStringList{"NULL, NULL, NULL, NULL, NULL, NULL", "'B', 1, 0, 8, 0, 0"}
                                    << "(0) B(0)"
                                    << "0 0"
                                    << "0 0";
    QTest::newRow("empty table") << QStringList{} << ""
                                 << ""
                                 << "";
}

void tst_OutlineReader::load()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, expectedOutline);
    QFETCH(QString, expectedExpanded);
    QFETCH(QString, expectedImages);
    const QString file = path(QStringLiteral("load.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded, Icon_Number, "
                                                                 "Color_Title"),
                                                  rows)));
    // Read in one part, then in parts of a row ID or more side by side, each on a connection of its own,
    // then so on threads of their own ahead of the load, as the window's start does it.
    for (const auto &[parts, ahead] : readWays) {
        m_book->setReadInParts(parts, 1);
        m_book->setPath(file);
        if (ahead)
            m_book->readAhead();
        QCOMPARE(m_book->load(), LoadResult::Loaded);
        const OutlineModel &model = m_book->model();
        QCOMPARE(outlinetext::flat(model), expectedOutline);
        QCOMPARE(outlinetext::tree(model), expectedOutline);
        QStringList expanded, images;
        for (int p = 0; p < model.count(); ++p) {
            expanded << QString::number(int(model.isExpanded(p)));
            images << QString::number(model.image(p));
        }
        QCOMPARE(expanded.join(u' '), expectedExpanded);
        QCOMPARE(images.join(u' '), expectedImages);
        QCOMPARE(m_book->pagePosition(), -1);
        QVERIFY(!m_book->isFileOpen());
    }
}

void tst_OutlineReader::loadInPartsOfAnyTable_data()
{
    QTest::addColumn<QString>("table"); // the statements that make the Notes table and its rows
    QTest::addColumn<QString>("expectedOutline");
    const QString columns = QStringLiteral("Title TEXT, Level_V INTEGER, Level_H INTEGER, Expanded INTEGER");
    const QString rows = QStringLiteral("INSERT INTO Notes (ID, Title, Level_V, Level_H, Expanded) VALUES "
                                        "(%1, 'A', 0, 0, 8), (%2, 'B', 1, 1, 8), (%3, 'C', 2, 0, 8), "
                                        "(%4, 'D', 3, 0, 8), (%5, 'E', 4, 1, 8)");
    QTest::newRow("IDs at both ends of 64 bits")
        << QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, %1);").arg(columns) +
               rows.arg(QStringLiteral("-9223372036854775808"), QStringLiteral("-1"), QStringLiteral("0"),
                        QStringLiteral("1"), QStringLiteral("9223372036854775807"))
        << "A(0) B(1) C(0) D(0) E(1)";
    // A column may take the row ID's names: the parts are then cut by a name it left free, or not at all.
    QTest::newRow("a column named rowid")
        << QStringLiteral("CREATE TABLE Notes (ID INTEGER, rowid INTEGER, %1);").arg(columns) +
               rows.arg(1).arg(2).arg(3).arg(4).arg(5) + QStringLiteral("; UPDATE Notes SET rowid = CASE WHEN ID < 3 THEN ID * 1000 END")
        << "A(0) B(1) C(0) D(0) E(1)";
    QTest::newRow("every name of the row ID a column's")
        << QStringLiteral("CREATE TABLE Notes (ID INTEGER, rowid TEXT, _rowid_ TEXT, oid TEXT, %1);").arg(columns) +
               rows.arg(1).arg(2).arg(3).arg(4).arg(5)
        << "A(0) B(1) C(0) D(0) E(1)";
    QTest::newRow("a table without row IDs")
        << QStringLiteral("CREATE TABLE Notes (ID INTEGER PRIMARY KEY, %1) WITHOUT ROWID;").arg(columns) +
               rows.arg(50).arg(40).arg(30).arg(20).arg(10)
        << "A(0) B(1) C(0) D(0) E(1)";
    QTest::newRow("a view")
        << QStringLiteral("CREATE TABLE Stored (ID INTEGER PRIMARY KEY, %1);").arg(columns) +
               rows.arg(1).arg(2).arg(3).arg(4).arg(5).replace(QStringLiteral("INTO Notes"), QStringLiteral("INTO Stored")) +
               QStringLiteral("; CREATE VIEW Notes AS SELECT * FROM Stored")
        << "A(0) B(1) C(0) D(0) E(1)";
}

// A table of any shape read in parts of a row ID or more: every row comes, once, in its stored order.
void tst_OutlineReader::loadInPartsOfAnyTable()
{
    QFETCH(QString, table);
    QFETCH(QString, expectedOutline);
    const QString file = path(QStringLiteral("any.db"));
    QVERIFY(testfiles::write(file, {}));
    store::NoteDatabase db;
    QVERIFY(db.open(file));
    QCOMPARE(db.update(table), 1);
    db.close();
    m_book->setReadInParts(4, 1);
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QCOMPARE(outlinetext::tree(m_book->model()), expectedOutline);
}

// A table read in parts side by side while another program writes it: every part shows the file as one
// commit left it, never some rows before a write and others after it.
void tst_OutlineReader::loadInPartsSeesOneState()
{
    const QString file = path(QStringLiteral("parts.db"));
    QStringList rows;
    for (int k = 0; k < 2000; ++k)
        rows << QStringLiteral("'v0', %1, 0, 8").arg(k);
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"), rows)));
    std::atomic<bool> stop{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        store::NoteDatabase db;
        if (!db.open(file))
            return;
        for (int version = 1; !stop && version < 100000; ++version) {
            if (db.update(QStringLiteral("UPDATE Notes SET Title='v%1'").arg(version)) == 1)
                ++writes;
        }
    });
    m_book->setReadInParts(4, 100);
    QElapsedTimer clock;
    clock.start();
    // Until the writer has written a good few times, and at least 20 loads.
    for (int load = 0; load < 20 || (writes < 40 && clock.elapsed() < 60000); ++load) {
        m_book->setPath(file);
        QCOMPARE(m_book->load(), LoadResult::Loaded);
        QCOMPARE(m_book->count(), 2000);
        const QString title = m_book->note(0).Title;
        for (int p = 1; p < m_book->count(); ++p)
            QCOMPARE(m_book->note(p).Title, title);
    }
    stop = true;
    writer.join();
    QVERIFY(writes > 0);
}

void tst_OutlineReader::readAheadIsTakenOnlyAsRead_data()
{
    QTest::addColumn<QString>("between"); // what happens between the read ahead and the load
    QTest::addColumn<QString>("expectedTitles");
    QTest::newRow("nothing") << "" << "A B";
    QTest::newRow("another writer") << "write" << "A2 B";
    // Made by the same statements: the same change counter, only the file differs.
    QTest::newRow("another file at the path") << "replace" << "C D";
    QTest::newRow("another path") << "path" << "E";
    QTest::newRow("cleared") << "clear" << "A B";
    // The read ahead does not wait for another program's lock; the load does.
    QTest::newRow("locked during the read") << "lock" << "A B";
}

void tst_OutlineReader::readAheadIsTakenOnlyAsRead()
{
    QFETCH(QString, between);
    QFETCH(QString, expectedTitles);
    const QString file = path(QStringLiteral("ahead.db"));
    const QString columns = QStringLiteral("Title, Level_V, Level_H");
    QVERIFY(notefiles::make(file, notefiles::rows(columns, {"'A', 0, 0", "'B', 1, 0"})));
    m_book->setPath(file);
    store::NoteDatabase locker;
    QVERIFY(locker.open(file));
    if (between == QLatin1String("lock"))
        QCOMPARE(locker.update(QStringLiteral("BEGIN EXCLUSIVE")), 1);
    m_book->readAhead();
    QElapsedTimer waited;
    waited.start();
    while (!m_book->readAheadDone() && waited.elapsed() < 60000)
        QThread::msleep(5);
    QVERIFY(m_book->readAheadDone());
    locker.close();
    if (between == QLatin1String("write")) {
        store::NoteDatabase db;
        QVERIFY(db.open(file));
        QCOMPARE(db.update(QStringLiteral("UPDATE Notes SET Title = 'A2' WHERE Title = 'A'")), 1);
    } else if (between == QLatin1String("replace")) {
        const QString other = path(QStringLiteral("other.db"));
        QVERIFY(notefiles::make(other, notefiles::rows(columns, {"'C', 0, 0", "'D', 1, 0"})));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(other, file));
    } else if (between == QLatin1String("path")) {
        const QString other = path(QStringLiteral("other.db"));
        QVERIFY(notefiles::make(other, notefiles::rows(columns, {"'E', 0, 0"})));
        m_book->setPath(other);
    } else if (between == QLatin1String("clear")) {
        m_book->clear();
    }
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QStringList titles;
    for (int p = 0; p < m_book->count(); ++p)
        titles << m_book->note(p).Title;
    QCOMPARE(titles.join(u' '), expectedTitles);
    // What was read is the file's as loaded: a store after it writes into this file.
    QVERIFY(m_book->storeOrder(0).ok);
}

void tst_OutlineReader::loadFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "-" no file, "dir" a folder, "notes" a note file
    QTest::addColumn<int>("result");
    QTest::newRow("empty path") << "" << QByteArray("-") << int(LoadResult::NoFile);
    QTest::newRow("missing file") << "gone.db" << QByteArray("-") << int(LoadResult::NoFile);
    QTest::newRow("a folder") << "folder.db" << QByteArray("dir") << int(LoadResult::NoFile);
    QTest::newRow("not a database") << "text.db" << QByteArray(3000, 'z') << int(LoadResult::NotLoaded);
    QTest::newRow("no Notes table") << "empty.db" << QByteArray() << int(LoadResult::NotLoaded);
    // A page of the table unreadable half way: its rows end in an error, which is no whole outline.
    QTest::newRow("a damaged page half way") << "damaged.db" << QByteArray("damaged") << int(LoadResult::NotLoaded);
}

void tst_OutlineReader::loadFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    const QString file = name.isEmpty() ? QString() : path(name);
    if (content == "dir") {
        QVERIFY(QDir().mkpath(file));
    } else if (content == "damaged") {
        QStringList rows;
        for (int k = 0; k < 400; ++k)
            rows << QStringLiteral("'N%1', %1, 0, printf('%.1000c', 'x')").arg(k);
        QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text"), rows)));
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const qint64 pages = damaged.size() / 4096;
        QVERIFY(pages > 50);
        QVERIFY(damaged.seek(pages / 2 * 4096));
        QCOMPARE(damaged.write(QByteArray(4096, 'z')), 4096);
    } else if (content != "-") {
        QVERIFY(testfiles::write(file, content));
    }
    for (const auto &[parts, ahead] : readWays) {
        m_book->setReadInParts(parts, 1);
        m_book->setPath(file);
        if (ahead)
            m_book->readAhead();
        QCOMPARE(int(m_book->load()), result);
        QCOMPARE(m_book->count(), 0);
        QVERIFY(!m_book->isFileOpen());
    }
}

void tst_OutlineReader::loadedTextsOutliveTheirFile_data()
{
    QTest::addColumn<QString>("next"); // what happens to the book after the texts were taken
    QTest::newRow("another file opened") << "open";
    QTest::newRow("emptied, as Close does") << "clear";
    QTest::newRow("the book gone") << "destroy";
}

void tst_OutlineReader::loadedTextsOutliveTheirFile()
{
    QFETCH(QString, next);
    const QString first = path(QStringLiteral("first.db"));
    const QString second = path(QStringLiteral("second.db"));
    QVERIFY(notefiles::make(first, notefiles::rows(QStringLiteral("Title, Level_V, Full_Text"),
                                                   {"'Café', 0, 'first text'", "'Other', 1, 'more'"})));
    QVERIFY(notefiles::make(
        second, notefiles::rows(QStringLiteral("Title, Level_V, Full_Text"), {"'Second', 0, 'second text'"})));
    m_book->setPath(first);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    // Copies as the window makes them: a label's text, a signal's argument, another thread's job.
    QString title = m_book->note(0).Title;
    QString appended = m_book->note(1).Title;
    QByteArray text = m_book->note(0).Full_Text;
    const QString expectedTitle = QStringLiteral("Caf\u00e9");
    std::thread reader;
    std::promise<void> go;
    QString readThere;
    reader = std::thread([copy = m_book->note(0).Title, started = go.get_future(), &readThere]() mutable {
        started.wait();
        readThere = copy + u'!';
    });
    if (next == u"open") {
        m_book->setPath(second);
        QCOMPARE(m_book->load(), LoadResult::Loaded);
        QCOMPARE(m_book->note(0).Title, QStringLiteral("Second"));
    } else if (next == u"clear") {
        m_book->clear();
    } else {
        m_tester.reset();
        m_book.reset();
    }
    go.set_value();
    reader.join();
    QCOMPARE(title, expectedTitle);
    QCOMPARE(readThere, expectedTitle + u'!');
    QCOMPARE(text, QByteArray("first text"));
    QCOMPARE(text.constData()[text.size()], '\0');
    QCOMPARE(QStringView(title.utf16()), expectedTitle);
    // A copy that alone holds its text still grows and changes as any text does.
    appended += QStringLiteral(" and more");
    QCOMPARE(appended, QStringLiteral("Other and more"));
    title[0] = u'c';
    QCOMPARE(title, QStringLiteral("caf\u00e9"));
    text.append(" grown");
    QCOMPARE(text, QByteArray("first text grown"));
}

void tst_OutlineReader::idsOfFilesMadeElsewhere_data()
{
    QTest::addColumn<qint64>("id");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("negative") << qint64(-5);
    QTest::newRow("past 32 bits") << qint64(4294967297);
}

void tst_OutlineReader::idsOfFilesMadeElsewhere()
{
    QFETCH(qint64, id);
    const QString file = path(QStringLiteral("ids.db"));
    QVERIFY(notefiles::make(file, QStringLiteral("INSERT INTO Notes (ID, Title, Level_V, Level_H, Full_Text) VALUES "
                                                 "(%1, 'Foreign', 0, 0, 'precious text'), (1, 'One', 1, 0, 'one')")
                                      .arg(id)));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QCOMPARE(m_book->model().noteId(0), id);
    // Adding a note makes a row of its own.
    QCOMPARE(m_book->addNote(QStringLiteral("Fresh")), 2);
    QCOMPARE(m_book->savePage(QString(), now, true).result, store::SaveOutcome::Result::Created);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), QStringLiteral("Foreign")),
             QStringLiteral("precious text"));
    // Editing the note writes its own row, and only that one.
    QVERIFY(m_book->showNote(0));
    QVERIFY(m_book->markEdited());
    QVERIFY(savePending(*m_book, QStringLiteral("edited")));
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("ID || ':' || Full_Text"), QStringLiteral("Foreign")),
             QString::number(id) + QStringLiteral(":edited"));
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), QStringLiteral("One")), QStringLiteral("one"));
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("ID"), QStringLiteral("Fresh")),
             QString::number(std::max<qint64>(id, 1) + 1));
    QCOMPARE(notefiles::dump(file, QStringLiteral("COUNT(*)")), QStringLiteral("3"));
}

// A table made elsewhere without a key on ID: two rows share ID 5. Each note shows its own row, and the file
// is open read-only, so nothing can be written into both rows at once.
void tst_OutlineReader::repeatedIdsOpenReadOnly()
{
    const QString file = path(QStringLiteral("repeated.db"));
    QVERIFY(madeElsewhere(file, QStringLiteral(
                     "CREATE TABLE Notes (ID INTEGER, Title TEXT, Level_V INTEGER, Level_H INTEGER, Expanded INTEGER, "
                     "Full_Text TEXT, Date_M TEXT);"
                     "INSERT INTO Notes VALUES (5, 'Shopping', 0, 0, 8, 'milk', ''), (5, 'Diary', 1, 0, 8, "
                     "'dear diary', ''), (7, 'Other', 2, 0, 8, 'other', '')")));
    const QString before = notefiles::dump(file, QStringLiteral("ID, Title, Level_V, Full_Text"));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->isReadOnly());
    QCOMPARE(m_book->repeatedIds(), std::vector<qint64>{5});
    const std::optional<store::ShownNote> diary = m_book->showNote(1);
    QVERIFY(diary);
    QCOMPARE(diary->text, QStringLiteral("dear diary"));
    QVERIFY(m_book->markEdited());
    TypedPage page(QStringLiteral("dear diary edited"));
    QVERIFY(!m_book->savePendingEdits(page));
    QVERIFY(!m_book->storeOrder(1).ok);
    QCOMPARE(m_book->moveNote(2, MoveDirection::Up), 2);
    QVERIFY(!m_book->setTitleColor(0, 255).ok);
    QCOMPARE(m_book->addNote(QStringLiteral("New")), -1);
    QCOMPARE(m_book->deleteNote(2, page).statements.ok, false);
    QCOMPARE(notefiles::dump(file, QStringLiteral("ID, Title, Level_V, Full_Text")), before);
}

// IDs a table made elsewhere holds as a REAL, a TEXT or NULL: each note shows its own row as the load read it, and
// the file is open read-only (a save by ID would find another row, or none).
void tst_OutlineReader::idsThatAreNoIntegersOpenReadOnly()
{
    const QString file = path(QStringLiteral("odd.db"));
    QVERIFY(madeElsewhere(file, QStringLiteral(
                     "CREATE TABLE Notes (ID, Title TEXT, Level_V INTEGER, Level_H INTEGER, Expanded INTEGER, "
                     "Full_Text TEXT, Date_M TEXT);"
                     "INSERT INTO Notes VALUES (5.5, 'Real', 0, 0, 8, 'real text', ''), ('7', 'Text', 1, 0, 8, "
                     "'text text', ''), (NULL, 'None', 2, 0, 8, 'no id', ''), (7, 'Seven', 3, 0, 8, 'seven', '')")));
    const QString before = notefiles::dump(file, QStringLiteral("quote(ID), Title, Level_V, Full_Text"));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->isReadOnly());
    QCOMPARE(m_book->oddIds(), 3);
    for (const auto &[position, text] : {std::pair(0, "real text"), std::pair(1, "text text"), std::pair(2, "no id"),
                                         std::pair(3, "seven")}) {
        const std::optional<store::ShownNote> shown = m_book->showNote(position);
        QVERIFY(shown);
        QCOMPARE(shown->text, QString::fromLatin1(text));
    }
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->markEdited());
    TypedPage page(QStringLiteral("edited"));
    QVERIFY(!m_book->savePendingEdits(page));
    QVERIFY(!m_book->storeOrder(1).ok);
    QCOMPARE(notefiles::dump(file, QStringLiteral("quote(ID), Title, Level_V, Full_Text")), before);
}

void tst_OutlineReader::reloadKeepsWhatTheUserHas_data()
{
    QTest::addColumn<OtherChange>("change");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("showAnew");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<store::SaveOutcome::Result>("nextSave");
    QTest::addColumn<bool>("inBackground");
    QTest::addColumn<bool>("writeAheadLog");

    using Result = store::SaveOutcome::Result;
    // Each as reload() reads the file, as the read on a thread of its own does, and in a file in write-ahead-log
    // mode, whose header does not count the other writer's commits.
    for (const auto &[inBackground, wal] : {std::pair(false, false), std::pair(true, false), std::pair(false, true)}) {
        const auto row = [inBackground = inBackground, wal = wal](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + (inBackground ? ", in the background" : "") +
                                            (wal ? ", write-ahead log" : "")));
        };
        row("a note added elsewhere")
            << OtherChange::AddsANote << "A(0) B(1) C(0) D(1) E(0)" << 1 << true << false << QByteArray() << Result::Saved << inBackground << wal;
        row("the page's note changed: the edits stay over what they began from")
            << OtherChange::ChangesThePagesNote << "A(0) B(1) C(0) D(1)" << 1 << true << false << QByteArray()
            << Result::Conflict << inBackground << wal;
        row("the page's note deleted: it waits where it was without a row")
            << OtherChange::DeletesThePagesNote << "A(0) B(1) C(0) D(1)" << 1 << true << false << QByteArray()
            << Result::Created << inBackground << wal;
        row("the page's note changed, no edits: shown anew")
            << OtherChange::ChangesItsNoteWithoutEdits << "A(0) B(1) C(0) D(1)" << 1 << false << true
            << QByteArray("theirs") << Result::Saved << inBackground << wal;
        // Its text as it was: the page still starts from the row as it is now, so typing is no conflict.
        row("the page's note recoloured, no edits: shown anew")
            << OtherChange::RecoloursItsNoteWithoutEdits << "A(0) B(1) C(0) D(1)" << 1 << false << true << QByteArray()
            << Result::Saved << inBackground << wal;
        row("only the page's note's stamp changed, no edits: shown anew")
            << OtherChange::StampsItsNoteWithoutEdits << "A(0) B(1) C(0) D(1)" << 1 << false << true << QByteArray()
            << Result::Saved << inBackground << wal;
    }
}

void tst_OutlineReader::reloadKeepsWhatTheUserHas()
{
    QFETCH(OtherChange, change);
    QFETCH(QString, outline);
    QFETCH(int, page);
    QFETCH(bool, modified);
    QFETCH(bool, showAnew);
    QFETCH(QByteArray, stored);
    QFETCH(store::SaveOutcome::Result, nextSave);
    QFETCH(bool, inBackground);
    QFETCH(bool, writeAheadLog);
    open(QStringLiteral("A(0) B(1) C(0) D(1)"));
    const QString file = m_book->path();
    if (writeAheadLog) {
        m_book->setPath(file);
        QVERIFY(notefiles::run(file, QStringLiteral("PRAGMA journal_mode=WAL")));
        QCOMPARE(m_book->load(), LoadResult::Loaded);
        QFile header(file);
        QVERIFY(header.open(QIODevice::ReadOnly));
        QCOMPARE(int(header.read(19).at(18)), 2);
    }
    m_book->setExpanded(0, true);
    m_book->setExpanded(2, false);
    QVERIFY(m_book->showNote(1));
    if (modified)
        QVERIFY(m_book->markEdited());
    QVERIFY(!m_book->changedByOthers());

    Notebook window2;
    window2.setPath(file);
    QCOMPARE(window2.load(), LoadResult::Loaded);
    window2.setExpanded(0, false);
    window2.setExpanded(2, true);
    TypedPage typing(QStringLiteral("theirs"));
    TypedPage unchanged;
    switch (change) {
    case OtherChange::AddsANote:
        window2.addNote(QStringLiteral("E"));
        QVERIFY(window2.savePage(QString(), now, true).ok());
        break;
    case OtherChange::ChangesThePagesNote:
    case OtherChange::ChangesItsNoteWithoutEdits:
        QVERIFY(window2.showNote(1));
        QVERIFY(window2.savePage(QStringLiteral("theirs"), now, true).ok());
        break;
    case OtherChange::DeletesThePagesNote:
        QCOMPARE(window2.deleteNote(1, typing).result, DeleteOutcome::Result::Deleted);
        break;
    case OtherChange::RecoloursItsNoteWithoutEdits:
        QVERIFY(window2.showNote(1));
        QVERIFY(window2.recolorPage(0x112233, 0xddeeff, unchanged).ok());
        break;
    case OtherChange::StampsItsNoteWithoutEdits:
        QVERIFY(
            notefiles::run(file, QStringLiteral("UPDATE Notes SET Date_M = '2030/01/01 10:00:00' WHERE Title = 'B'")));
        break;
    }
    QVERIFY(window2.storeOrder(-1).ok);
    window2.closeFile();

    QVERIFY(m_book->changedByOthers());
    QSignalSpy resets(&m_book->model(), &QAbstractItemModel::modelReset);
    const store::ReloadOutcome reloaded = reloadOf(*m_book, 2, inBackground);
    // In the background a change of contents alone is taken in place; notes added or removed read all anew.
    if (inBackground)
        QCOMPARE(resets.isEmpty(), change != OtherChange::AddsANote && change != OtherChange::DeletesThePagesNote);
    QVERIFY(reloaded.reloaded);
    QVERIFY(!m_book->changedByOthers());
    QCOMPARE(outlinetext::flat(m_book->model()), outline);
    // The selection and every note's expand state are the user's, not the other window's.
    QCOMPARE(m_book->model().text(reloaded.selected), QStringLiteral("C"));
    QVERIFY(m_book->model().isExpanded(0));
    QVERIFY(!m_book->model().isExpanded(reloaded.selected));
    QCOMPARE(m_book->pagePosition(), page);
    QCOMPARE(m_book->model().text(page), QStringLiteral("B"));
    QCOMPARE(m_book->isModified(), modified);
    QCOMPARE(reloaded.showPageAnew, showAnew);
    QVERIFY(!reloaded.pageReleased);
    // The edits are laid over the text they began from; the next save tells the other writer's change.
    QCOMPARE(m_book->pageStoredText(), stored);
    if (showAnew)
        QVERIFY(m_book->showNote(page));
    QCOMPARE(m_book->savePage(QStringLiteral("mine"), now, true).result, nextSave);
}

// A write of this program's never waits for its own read in the background (which holds the file's read
// lock): the read ends, and the next look reads anew.
void tst_OutlineReader::ownWriteEndsTheBackgroundRead()
{
    open(QStringLiteral("A(0) B(0)"));
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'A'")));
    QVERIFY(m_book->changedByOthers());
    QVERIFY(m_book->startReloadInBackground());
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->markEdited());
    QVERIFY(savePending(*m_book, QStringLiteral("mine")));
    QVERIFY(!m_book->reloadInBackgroundRunning());
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("B")),
             QStringLiteral("mine"));
    QVERIFY(reloadOf(*m_book, -1, true).reloaded);
    QCOMPARE(m_book->note(0).Full_Text, QByteArray("theirs"));
}

void tst_OutlineReader::readAnewTakesWhatChangedSharesTheRest_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("how");
    const char *const hows[] = {"read anew", "in the background", "in the background, a note added too"};
    const std::pair<const char *, const char *> changes[] = {
        {"text of the same length", "Full_Text = 'TEXT of B'"},
        {"title only", "Title = 'b'"},
        {"font name only", "Font_Name = 'Courier'"},
        {"font name to NULL", "Font_Name = NULL"},
        {"text to NULL", "Full_Text = NULL"},
        {"text emptied", "Full_Text = ''"},
        {"title to NULL", "Title = NULL"},
        {"text written again as it was", "Full_Text = Full_Text"},
        {"text stored as a blob", "Full_Text = CAST(Full_Text AS BLOB)"},
    };
    for (int how = 0; how < 3; ++how) {
        for (const auto &[name, change] : changes)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(hows[how]))))
                << QString::fromLatin1(change) << how;
    }
}

// Another program's change is taken in as a fresh load would read it, and every note it left as it was shares
// its title and text with what the outline held (the read anew costs memory for what changed only).
void tst_OutlineReader::readAnewTakesWhatChangedSharesTheRest()
{
    QFETCH(QString, change);
    QFETCH(int, how);
    openWith(QStringLiteral("A(0) B(1) C(0) D(1)"),
             QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title, Font_Name = 'Arial'"));
    const QString file = m_book->path();
    std::vector<NoteRecord> before;
    for (int p = 0; p < m_book->count(); ++p)
        before.push_back(m_book->note(p));
    QVERIFY(notefiles::run(file, QStringLiteral("UPDATE Notes SET %1 WHERE Title = 'B'").arg(change)));
    if (how == 2)
        QVERIFY(notefiles::run(file, QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H, Full_Text) "
                                                    "VALUES ('E', 10, 0, 'text of E')")));
    QVERIFY(reloadOf(*m_book, 0, how > 0).reloaded);

    Notebook fresh;
    fresh.setPath(file);
    QCOMPARE(fresh.load(), LoadResult::Loaded);
    QCOMPARE(m_book->count(), fresh.count());
    for (int p = 0; p < fresh.count(); ++p) {
        const NoteRecord now = m_book->note(p);
        const NoteRecord read = fresh.note(p);
        QCOMPARE(now.Title, read.Title);
        QCOMPARE(now.Title.isNull(), read.Title.isNull());
        QCOMPARE(now.Full_Text, read.Full_Text);
        QCOMPARE(now.Full_Text.isNull(), read.Full_Text.isNull());
        QCOMPARE(now.Font_Name, read.Font_Name);
        QCOMPARE(now.Font_Name.isNull(), read.Font_Name.isNull());
        if (p != 1 && p < int(before.size())) {
            QCOMPARE(now.Full_Text.constData(), before[size_t(p)].Full_Text.constData());
            QCOMPARE(now.Title.constData(), before[size_t(p)].Title.constData());
        }
    }
}

QTEST_GUILESS_MAIN(tst_OutlineReader)
#include "tst_outlinereader.moc"
