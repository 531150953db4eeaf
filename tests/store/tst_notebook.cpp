#include "notefiles.h"
#include "outlinetext.h"
#include "search/titleorder.h"
#include "store/notebook.h"
#include "testfiles.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <future>
#include <thread>

using store::DeleteOutcome;
using store::LoadResult;
using store::MoveDirection;
using store::Notebook;
Q_DECLARE_METATYPE(store::MoveDirection)
Q_DECLARE_METATYPE(store::Dropped)

namespace {

const QDateTime now(QDate(2019, 4, 4), QTime(15, 30, 45));

// The page as the notebook's commands see it: the text the user typed, and what it was told.
struct TypedPage : store::PageEdits
{
    QString typed;
    std::vector<store::SaveOutcome> saves;
    int drops = 0;
    QDateTime time = ::now;

    explicit TypedPage(QString text = {}) : typed(std::move(text)) {}
    QString typedText() const override { return typed; }
    QDateTime now() const override { return time; }
    void editsSaved(const store::SaveOutcome &outcome) override { saves.push_back(outcome); }
    void editsDropped() override { ++drops; }
};

// The user's typing saved before a command, as the page does it.
bool savePending(Notebook &book, const QString &typed)
{
    TypedPage page(typed);
    return book.savePendingEdits(page);
}

// The ways a load reads the file: in how many parts, and whether ahead of the load.
const std::pair<int, bool> readWays[] = {{1, false}, {4, false}, {4, true}};

// Another writer's change read in: by reload(), or on a thread of its own as the idle window does it.
store::ReloadOutcome reloadOf(Notebook &book, int selected, bool inBackground)
{
    if (!inBackground)
        return book.reload(selected);
    if (!book.startReloadInBackground())
        return {};
    QElapsedTimer waited;
    waited.start();
    while (!book.reloadInBackgroundDone() && waited.elapsed() < 60000)
        QThread::msleep(5);
    return book.finishReloadInBackground(selected).value_or(store::ReloadOutcome());
}
} // namespace

// The open note file without any widget: loading, storing the order, the page's binding, and the
// outline commands, each checked in the outline, the records and the file.
class tst_Notebook : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void insertionRule_data();
    void insertionRule();
    void removeTakesBranch_data();
    void removeTakesBranch();
    void load_data();
    void load();
    void loadInPartsOfAnyTable_data();
    void loadInPartsOfAnyTable();
    void loadInPartsSeesOneState();
    void readAheadIsTakenOnlyAsRead_data();
    void readAheadIsTakenOnlyAsRead();
    void loadFailures_data();
    void loadFailures();
    void createNoteFile_data();
    void createNoteFile();
    void loadedTextsOutliveTheirFile_data();
    void loadedTextsOutliveTheirFile();
    void storeAfterLoadClosesGaps();
    void storeWritesOnlyWhatDiffers();
    void storeOnMissingFileWritesNothing();
    void storeAfterAnotherWriter_data();
    void storeAfterAnotherWriter();
    void lockedFileFailsTheStoreAsAWhole();
    void replacedFileTakesNoWrites();
    void idsOfFilesMadeElsewhere_data();
    void idsOfFilesMadeElsewhere();
    void moves_data();
    void moves();
    void moveLeftRebuildsKeepingLooks();
    void drops_data();
    void drops();
    void deepLevelsAreHeldUntilMoved();
    void addNote();
    void renameNote_data();
    void renameNote();
    void deleteNote_data();
    void deleteNote();
    void recoveredTextGoesToItsOwnNoteOnly_data();
    void recoveredTextGoesToItsOwnNoteOnly();
    void pageBindingFollowsItsNote();
    void pageStoredTextIsItsNotesRow();
    void undoAndRedoRestoreTheRows_data();
    void undoAndRedoRestoreTheRows();
    void stepThenLaterChange_data();
    void stepThenLaterChange();
    void moveImportUndo();
    void undoClosesWhatTheStepOpened();
    void randomCommandsKeepTheFileSound_data();
    void randomCommandsKeepTheFileSound();
    void branchCommands_data();
    void branchCommands();
    void sortSubNotes();
    void deletedBranchComesBackWhole();
    void archiveListsANoteWhileItIsOut();
    void depthsFromOutsideAreBounded();
    void repeatedIdsOpenReadOnly();
    void deepBranchMovesWhole();
    void orderStoredAPartAtATime();
    void orderSurvivesAKill_data();
    void orderSurvivesAKill();
    void undoKeepsLaterTyping();
    void anotherWriterKeepsTheHistory_data();
    void anotherWriterKeepsTheHistory();
    void historyBelongsToTheOpenFile();
    void deletedNotesComeBackAfterARestart();
    void deletedNotesArchiveLimits();
    void saveWritesThePagesOwnNote();
    void twoWritersOnOneNote_data();
    void twoWritersOnOneNote();
    void reloadKeepsWhatTheUserHas_data();
    void reloadKeepsWhatTheUserHas();
    void ownWriteEndsTheBackgroundRead();
    void mergeOfAConflictCopy();
    void depthsOfACopyAreBounded_data();
    void depthsOfACopyAreBounded();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A note file made from the outline text, loaded.
    void open(const QString &outline);
    // The outline, the records' IDs and the file agree with what is expected.
    void verifyEverywhere(const QString &expected);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Notebook> m_book;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_Notebook::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_book = std::make_unique<Notebook>();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_book->itemModel(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_Notebook::cleanup()
{
    m_tester.reset();
    m_book.reset();
}

void tst_Notebook::open(const QString &outline)
{
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(
        file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"), notefiles::rowsOfOutline(outline))));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
}

void tst_Notebook::verifyEverywhere(const QString &expected)
{
    const OutlineModel &model = m_book->model();
    QCOMPARE(outlinetext::flat(model), expected);
    QCOMPARE(outlinetext::tree(model), expected);
    for (int p = 0; p < model.count(); ++p)
        QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("ID"), model.text(p)),
                 QString::number(model.noteId(p)));
    QCOMPARE(notefiles::storedOutline(m_book->path()), expected);
}

void tst_Notebook::insertionRule_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at the top is top-level") << "A(0) B(1)" << 0 << 3 << "X(0) A(0) B(1)";
    QTest::newRow("after an item with sub-items is its first sub-item") << "A(0) B(1)" << 1 << 0 << "A(0) X(1) B(1)";
    QTest::newRow("append at level 0 after level 2") << "A(0) B(1) C(2)" << 3 << 0 << "A(0) B(1) C(2) X(0)";
    QTest::newRow("never deeper than one below") << "A(0) B(1)" << 2 << 7 << "A(0) B(1) X(2)";
    QTest::newRow("never shallower than the next item") << "A(0) B(1) C(1)" << 2 << 0 << "A(0) B(1) X(1) C(1)";
    QTest::newRow("requested level between the bounds")
        << "A(0) B(1) C(2) D(0)" << 3 << 1 << "A(0) B(1) C(2) X(1) D(0)";
    QTest::newRow("negative position appends") << "A(0) B(1)" << -4 << 1 << "A(0) B(1) X(1)";
    QTest::newRow("position past the end appends") << "A(0)" << 9 << 0 << "A(0) X(0)";
    QTest::newRow("into an empty outline") << "" << 0 << 2 << "X(0)";
}

void tst_Notebook::insertionRule()
{
    QFETCH(QString, outline);
    QFETCH(int, position);
    QFETCH(int, requested);
    QFETCH(QString, expected);
    // The model's own rule, on a model of its own.
    OutlineModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    outlinetext::build(model, outline);
    NoteRecord record;
    record.Title = QStringLiteral("X");
    model.insert(position, record, requested);
    QCOMPARE(outlinetext::flat(model), expected);
    QCOMPARE(outlinetext::tree(model), expected);
    // Item k and record k are the same note.
    const NotesByPosition records = model.records();
    for (int p = 0; p < model.count(); ++p)
        QCOMPARE(records[size_t(p)].Title, model.text(p));
}

void tst_Notebook::removeTakesBranch_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leaf") << "A(0) B(1) C(1) D(0)" << 2 << "A(0) B(1) D(0)";
    QTest::newRow("whole branch") << "A(0) B(1) C(2) D(3) E(1) F(0)" << 1 << "A(0) E(1) F(0)";
    QTest::newRow("last sub-item") << "A(0) B(1) C(0)" << 1 << "A(0) C(0)";
    QTest::newRow("outside the outline") << "A(0) B(1)" << 2 << "A(0) B(1)";
    QTest::newRow("negative") << "A(0)" << -1 << "A(0)";
}

void tst_Notebook::removeTakesBranch()
{
    QFETCH(QString, outline);
    QFETCH(int, position);
    QFETCH(QString, expected);
    // The model's own rule, on a model of its own.
    OutlineModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    outlinetext::build(model, outline);
    model.remove(position);
    QCOMPARE(outlinetext::flat(model), expected);
    QCOMPARE(outlinetext::tree(model), expected);
    QCOMPARE(int(model.records().size()), model.count());
    QVERIFY(!model.hasSubItems(model.count() - 1));
}

void tst_Notebook::load_data()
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

void tst_Notebook::load()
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

void tst_Notebook::loadInPartsOfAnyTable_data()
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
void tst_Notebook::loadInPartsOfAnyTable()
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
void tst_Notebook::loadInPartsSeesOneState()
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

void tst_Notebook::createNoteFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");   // Notebook::NewFile
    QTest::addColumn<bool>("current"); // the path becomes the current one
    QTest::newRow("a new name") << "fresh.sqlite" << int(Notebook::NewFile::Created) << true;
    QTest::newRow("an existing file is left alone") << "notes.db" << int(Notebook::NewFile::Exists) << false;
    QTest::newRow("a folder that does not exist")
        << "none/fresh.sqlite" << int(Notebook::NewFile::CannotCreate) << false;
}

void tst_Notebook::createNoteFile()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(bool, current);
    open(QStringLiteral("A(0) B(0)"));
    const QString before = m_book->path();
    const QByteArray existing = testfiles::read(before);
    QCOMPARE(int(m_book->createNoteFile(path(name))), result);
    // The outline is emptied whatever happens; the file made holds the empty table, ready for the first note.
    QCOMPARE(m_book->count(), 0);
    QCOMPARE(m_book->path(), current ? path(name) : before);
    QCOMPARE(testfiles::read(before), existing);
    QVERIFY(!m_book->isFileOpen());
    if (current) {
        QCOMPARE(notefiles::dump(path(name), QStringLiteral("COUNT(*)")), QStringLiteral("0"));
        QCOMPARE(m_book->load(), LoadResult::Loaded);
        QCOMPARE(m_book->addNote(QStringLiteral("First")), 0);
        QCOMPARE(m_book->savePage(QStringLiteral("text"), now, true).result, store::SaveOutcome::Result::Created);
    }
}

void tst_Notebook::loadedTextsOutliveTheirFile_data()
{
    QTest::addColumn<QString>("next"); // what happens to the book after the texts were taken
    QTest::newRow("another file opened") << "open";
    QTest::newRow("emptied, as Close does") << "clear";
    QTest::newRow("the book gone") << "destroy";
}

void tst_Notebook::loadedTextsOutliveTheirFile()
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

void tst_Notebook::loadFailures_data()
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

void tst_Notebook::loadFailures()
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

void tst_Notebook::readAheadIsTakenOnlyAsRead_data()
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

void tst_Notebook::readAheadIsTakenOnlyAsRead()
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

void tst_Notebook::storeAfterLoadClosesGaps()
{
    const QString file = path(QStringLiteral("gaps.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"),
                                                  {"'A', 0, 0, 2", "'B', 5, 4, 8", "'C', 9, 1, 3", "'D', NULL, 0, 8",
                                                   "'E', 12, 0, NULL"})));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    const store::StatementOutcome stored = m_book->storeOrder(2);
    QVERIFY(stored.tried && stored.ok);
    QVERIFY(m_book->isFileOpen());
    QCOMPARE(notefiles::dump(file), QStringLiteral("1:A:1:0:2\n2:B:2:1:9\n3:C:3:1:8\n4:D:0:0:8\n5:E:4:0:8"));
    // Each record knows what its row now holds, so the next store skips it.
    const NoteRecord::FilePlace &place = m_book->note(1).file;
    QVERIFY(place.known);
    QCOMPARE(QList<double>({place.position, double(place.level), double(place.state)}), QList<double>({1, 0, 2})); // A, as the dump says
}

void tst_Notebook::storeWritesOnlyWhatDiffers()
{
    const QString file = path(QStringLiteral("diff.db"));
    QStringList rows;
    for (int i = 0; i < 50; ++i)
        rows << QStringLiteral("'N%1', %1, 0, 8").arg(i);
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"), rows)));
    QVERIFY(notefiles::run(file, QStringLiteral("CREATE TABLE UpdateLog (ID INTEGER);"
                                                "CREATE TRIGGER LogUpdates AFTER UPDATE ON Notes "
                                                "BEGIN INSERT INTO UpdateLog VALUES (NEW.ID); END")));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    auto updatesCounted = [&file] {
        store::NoteDatabase db;
        if (!db.open(file) || !db.query(QStringLiteral("SELECT COUNT(*) FROM UpdateLog")) || !db.nextRow())
            return -1;
        return db.intColumn(0);
    };

    QVERIFY(m_book->storeOrder(-1).ok);
    QCOMPARE(updatesCounted(), 0);

    // One note moves one step: the command writes exactly the two rows that changed place, the store after
    // it the moved note's state as the selected one.
    QCOMPARE(m_book->moveNote(10, MoveDirection::Down), 11);
    QCOMPARE(updatesCounted(), 2);
    QVERIFY(m_book->storeOrder(11).ok);
    QCOMPARE(updatesCounted(), 3);
    const QString dump = notefiles::dump(file);
    QVERIFY2(dump.contains(QStringLiteral("11:N10:11:0:9\n12:N11:10:0:8")), qPrintable(dump));

    // Selecting another note changes two item states: exactly those rows are written.
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(updatesCounted(), 5);
    QVERIFY(notefiles::dump(file).startsWith(QStringLiteral("1:N0:0:0:9\n")));

    // The program's own saves are no other writer.
    QVERIFY(m_book->showNote(3));
    QVERIFY(m_book->markEdited());
    QVERIFY(savePending(*m_book, QStringLiteral("typed")));
    QVERIFY(m_book->storeOrder(3).ok);
    QCOMPARE(updatesCounted(), 8); // the save, and the two item states

    // The view opens and closes notes between stores, the selection staying: each change is its row.
    m_book->setExpanded(20, true);
    QVERIFY(m_book->storeOrder(3).ok);
    QCOMPARE(updatesCounted(), 9);
    QVERIFY(notefiles::dump(file).contains(QStringLiteral("\n21:N20:20:0:2\n")));
    m_book->setAllExpanded(false);
    QVERIFY(m_book->storeOrder(3).ok);
    QCOMPARE(updatesCounted(), 10);
    QVERIFY(notefiles::dump(file).contains(QStringLiteral("\n21:N20:20:0:8\n")));
    QVERIFY(m_book->storeOrder(3).ok);
    QCOMPARE(updatesCounted(), 10);
}

void tst_Notebook::storeOnMissingFileWritesNothing()
{
    // The loaded file is gone from its folder.
    open(QStringLiteral("A(0)"));
    QVERIFY(QFile::remove(m_book->path()));
    QVERIFY(!m_book->storeOrder(0).tried);
    QVERIFY(!QFile::exists(m_book->path()));
}

void tst_Notebook::storeAfterAnotherWriter_data()
{
    QTest::addColumn<QString>("otherWrites");
    QTest::newRow("another program moved a note") << "UPDATE Notes SET Level_V = 7, Level_H = 0 WHERE Title = 'C'";
    QTest::newRow("another program added a table") << "CREATE TABLE Other (x); UPDATE Notes SET Expanded = 5";
    QTest::newRow("a second instance stored its order")
        << "UPDATE Notes SET Level_V = 0, Level_H = 0, Expanded = 8 WHERE Title = 'C';"
           "UPDATE Notes SET Level_V = 1, Level_H = 1 WHERE Title = 'A';"
           "UPDATE Notes SET Level_V = 2, Level_H = 2 WHERE Title = 'B'";
}

void tst_Notebook::storeAfterAnotherWriter()
{
    QFETCH(QString, otherWrites);
    open(QStringLiteral("A(0) B(1) C(1)"));
    QVERIFY(m_book->storeOrder(-1).ok);
    QVERIFY(notefiles::run(m_book->path(), otherWrites));
    QVERIFY(m_book->storeOrder(-1).ok);
    verifyEverywhere(QStringLiteral("A(0) B(1) C(1)"));
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("Expanded")), QStringLiteral("8\n8\n8"));
}

void tst_Notebook::lockedFileFailsTheStoreAsAWhole()
{
    open(QStringLiteral("A(0) B(0) C(0)"));
    QCOMPARE(m_book->moveNote(2, MoveDirection::Up), 1);
    store::NoteDatabase other;
    QVERIFY(other.open(m_book->path()));
    QCOMPARE(other.update(QStringLiteral("BEGIN IMMEDIATE")), 1);
    QElapsedTimer waited;
    waited.start();
    const store::StatementOutcome stored = m_book->storeOrder(1);
    QVERIFY(stored.tried && !stored.ok);
    // One wait for the lock, not one per row.
    QVERIFY(waited.elapsed() < 2 * store::NoteDatabase::busyTimeoutMs);
    QCOMPARE(other.update(QStringLiteral("ROLLBACK")), 1);
    other.close();
    QVERIFY(m_book->storeOrder(1).ok);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
}

void tst_Notebook::replacedFileTakesNoWrites()
{
    open(QStringLiteral("A(0) B(0)"));
    const QString other = path(QStringLiteral("other.db"));
    QVERIFY(notefiles::make(
        other, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'Other A', 0, 0", "'Other B', 1, 0"})));
    const QString before = notefiles::dump(other);
    QVERIFY(m_book->showNote(0));
    QVERIFY(m_book->markEdited());
    // A sync tool renames another file over the open one.
    QVERIFY(QFile::remove(m_book->path()));
    QVERIFY(QFile::rename(other, m_book->path()));
    TypedPage page(QStringLiteral("typed into A"));
    QVERIFY(!m_book->savePendingEdits(page));
    QCOMPARE(int(page.saves.size()), 1);
    QCOMPARE(page.saves[0].result, store::SaveOutcome::Result::Failed);
    QVERIFY(page.saves[0].fileReplaced);
    QVERIFY(m_book->isModified());
    // A move that cannot reach the file leaves the outline as the file held it.
    QCOMPARE(m_book->moveNote(1, MoveDirection::Up), 1);
    const store::StatementOutcome stored = m_book->storeOrder(0);
    QVERIFY(!stored.tried && stored.fileReplaced);
    QCOMPARE(store::statementStatus(stored),
             QStringLiteral("UPDATE ERROR! The file changed on disk: nothing was written."));
    QCOMPARE(notefiles::dump(m_book->path()), before);
    // Opening the file again takes it as the loaded one.
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(!m_book->storeOrder(0).fileReplaced);
}

void tst_Notebook::idsOfFilesMadeElsewhere_data()
{
    QTest::addColumn<qint64>("id");
    QTest::newRow("zero") << qint64(0);
    QTest::newRow("negative") << qint64(-5);
    QTest::newRow("past 32 bits") << qint64(4294967297);
}

void tst_Notebook::idsOfFilesMadeElsewhere()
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

void tst_Notebook::moves_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("selected");
    QTest::addColumn<MoveDirection>("direction");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("selectedAfter"); // -1: refused
    using D = MoveDirection;
    QTest::newRow("up takes the level of the item before") << "A(0) B(1) C(0)" << 2 << D::Up << "A(0) C(1) B(1)" << 1;
    QTest::newRow("first sub-item up goes before its parent")
        << "A(0) B(1) C(0)" << 1 << D::Up << "B(0) A(0) C(0)" << 0;
    QTest::newRow("down refused for a note with sub-items")
        << "A(0) B(1) C(0)" << 0 << D::Down << "A(0) B(1) C(0)" << -1;
    QTest::newRow("down out of a branch") << "A(0) B(1) C(0)" << 1 << D::Down << "A(0) C(0) B(0)" << 2;
    QTest::newRow("down into a branch") << "A(0) B(0) C(1)" << 0 << D::Down << "B(0) A(1) C(1)" << 1;
    QTest::newRow("right under the item before") << "A(0) B(0) C(0)" << 1 << D::Right << "A(0) B(1) C(0)" << 1;
    QTest::newRow("right on a first sub-item keeps its level")
        << "A(0) B(1) C(0)" << 1 << D::Right << "A(0) B(1) C(0)" << 1;
    QTest::newRow("left makes later siblings sub-items")
        << "A(0) B(1) C(1) D(0)" << 1 << D::Left << "A(0) B(0) C(1) D(0)" << 1;
    QTest::newRow("left on a top-level note") << "A(0) B(0)" << 1 << D::Left << "A(0) B(0)" << 1;
    QTest::newRow("left refused for a note with sub-items")
        << "A(0) B(1) C(2) D(3) E(2)" << 2 << D::Left << "A(0) B(1) C(2) D(3) E(2)" << -1;
    QTest::newRow("up on the first note") << "A(0) B(0)" << 0 << D::Up << "A(0) B(0)" << -1;
    QTest::newRow("down on the last note") << "A(0) B(0)" << 1 << D::Down << "A(0) B(0)" << -1;
    QTest::newRow("right on the first note") << "A(0) B(0)" << 0 << D::Right << "A(0) B(0)" << -1;
}

void tst_Notebook::moves()
{
    QFETCH(QString, outline);
    QFETCH(int, selected);
    QFETCH(MoveDirection, direction);
    QFETCH(QString, expected);
    QFETCH(int, selectedAfter);
    open(outline);
    QVERIFY(m_book->showNote(selected));
    const qint64 id = m_book->model().noteId(selected);
    const int moved = m_book->moveNote(selected, direction);
    QCOMPARE(moved, selectedAfter);
    m_book->storeOrder(moved);
    verifyEverywhere(expected);
    if (moved >= 0) {
        QCOMPARE(m_book->model().noteId(moved), id);
        // The moved note is still the one on the page.
        QCOMPARE(m_book->pagePosition(), moved);
    }
}

void tst_Notebook::moveLeftRebuildsKeepingLooks()
{
    open(QStringLiteral("A(0) B(1) C(1) D(0)"));
    QVERIFY(m_book->setTitleColor(0, 255).ok);
    const OutlineModel &model = m_book->model();
    m_book->setExpanded(0, true);
    m_book->setHighlight({3}, Qt::green);
    QVERIFY(m_book->showNote(3));
    QCOMPARE(m_book->moveNote(1, MoveDirection::Left), 1);
    QCOMPARE(outlinetext::flat(model), QStringLiteral("A(0) B(0) C(1) D(0)"));
    QVERIFY(model.isExpanded(0));
    QCOMPARE(model.frontColor(0), QColor(255, 0, 0));
    QCOMPARE(model.backColor(3), QColor(Qt::green));
    QCOMPARE(m_book->pagePosition(), 3);
    for (int p = 0; p < model.count(); ++p)
        QCOMPARE(model.noteId(p), qint64(p + 1));
}

void tst_Notebook::drops_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<store::Dropped>("dropped");
    using store::Dropped;
    QTest::newRow("up onto the first") << "A(0) B(0) C(0)" << 2 << 0 << "A(0) C(0) B(0)" << Dropped::Moved;
    QTest::newRow("down onto the last") << "A(0) B(0) C(0)" << 0 << 2 << "B(0) C(0) A(0)" << Dropped::Moved;
    QTest::newRow("onto a nested last note") << "A(0) B(0) C(1)" << 0 << 2 << "B(0) C(1) A(0)" << Dropped::Moved;
    QTest::newRow("onto a note with sub-items") << "A(0) B(0) C(1)" << 0 << 1 << "B(0) A(1) C(1)" << Dropped::Moved;
    QTest::newRow("onto itself") << "A(0) B(0) C(0)" << 1 << 1 << "A(0) B(0) C(0)" << Dropped::Unchanged;
    QTest::newRow("onto the item before it") << "A(0) B(1) C(1)" << 2 << 1 << "A(0) B(1) C(1)" << Dropped::Moved;
    QTest::newRow("a note with sub-notes is refused")
        << "A(0) B(1) C(0)" << 0 << 2 << "A(0) B(1) C(0)" << Dropped::HasSubNotes;
    QTest::newRow("below the last note") << "A(0) B(0)" << 0 << 2 << "A(0) B(0)" << Dropped::NoNote;
}

void tst_Notebook::drops()
{
    QFETCH(QString, outline);
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, expected);
    QFETCH(store::Dropped, dropped);
    open(outline);
    QVERIFY(m_book->showNote(source));
    const qint64 id = m_book->model().noteId(source);
    QCOMPARE(m_book->dropNote(source, target), dropped);
    m_book->storeOrder(target);
    verifyEverywhere(expected);
    QCOMPARE(m_book->model().noteId(m_book->pagePosition()), id);
}

void tst_Notebook::deepLevelsAreHeldUntilMoved()
{
    const QString file = path(QStringLiteral("deep.db"));
    QVERIFY(notefiles::make(
        file, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1002) "
                             "INSERT INTO Notes (Title, Level_V, Level_H, Expanded) "
                             "SELECT 'N' || i, i, i, 8 FROM n")));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QCOMPARE(m_book->heldLevels(), 2);
    QCOMPARE(m_book->model().level(1002), OutlineModel::maxLevel);
    QVERIFY(m_book->model().hasSubItems(1000) == false);
    QVERIFY(m_book->storeOrder(-1).ok);
    QCOMPARE(notefiles::dump(file, QStringLiteral("SUM(Level_H = Level_V)")), QStringLiteral("1003"));
    // Saving a held note's page keeps its level too.
    QVERIFY(m_book->showNote(1001));
    QVERIFY(m_book->savePage(QStringLiteral("text"), QDateTime::currentDateTime(), true).ok());
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Level_H"), QStringLiteral("N1001")), QStringLiteral("1001"));
    // A held note the user moves takes the level it is shown at; the others keep theirs.
    QCOMPARE(m_book->moveNote(1002, MoveDirection::Up), 1001);
    QVERIFY(m_book->storeOrder(1001).ok);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Level_V || ':' || Level_H"), QStringLiteral("N1002")),
             QStringLiteral("1001:1000"));
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Level_V || ':' || Level_H"), QStringLiteral("N1001")),
             QStringLiteral("1002:1001"));
}

void tst_Notebook::addNote()
{
    open(QStringLiteral("A(0) B(1) C(2)"));
    const int position = m_book->addNote(QStringLiteral("New"));
    QCOMPARE(position, 3);
    QCOMPARE(m_book->pagePosition(), 3);
    const store::SaveOutcome saved = m_book->savePage(QString(), now, true);
    QCOMPARE(saved.result, store::SaveOutcome::Result::Created);
    QCOMPARE(saved.id, 4);
    QCOMPARE(m_book->note(3).ID, 4);
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Date_C"), QStringLiteral("New")),
             QStringLiteral("20190404_153045"));
    verifyEverywhere(QStringLiteral("A(0) B(1) C(2) New(0)"));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Level_V || ':' || Level_H || ':' || Full_Text"),
                                 QStringLiteral("New")),
             QStringLiteral("3:0:"));
    // Later saves update that row.
    QVERIFY(m_book->markEdited());
    QVERIFY(savePending(*m_book, QStringLiteral("fresh")));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("New")),
             QStringLiteral("fresh"));
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("COUNT(*)")), QStringLiteral("4"));
}

void tst_Notebook::renameNote_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected"); // the outline after the page's save
    QTest::newRow("the page's own note") << 1 << 1 << "A(0) New(0) C(0)";
    QTest::newRow("another note is refused") << 1 << 2 << "A(0) B(0) C(0)";
    QTest::newRow("no page") << -1 << 0 << "A(0) B(0) C(0)";
}

// A note's title is stored with the page, so only the page's own note can be renamed.
void tst_Notebook::renameNote()
{
    QFETCH(int, page);
    QFETCH(int, target);
    QFETCH(QString, expected);
    open(QStringLiteral("A(0) B(0) C(0)"));
    if (page >= 0)
        QVERIFY(m_book->showNote(page));
    TypedPage typed(QStringLiteral("typed"));
    const std::optional<store::SaveOutcome> renamed = m_book->renameNote(target, QStringLiteral("New"), typed);
    QCOMPARE(renamed.has_value(), page == target);
    // The title is stored with the page, at once.
    QCOMPARE(int(typed.saves.size()), renamed ? 1 : 0);
    if (renamed)
        QVERIFY(renamed->ok());
    else if (page >= 0)
        QVERIFY(m_book->savePage(QString(), now, true).ok());
    verifyEverywhere(expected);
}

void tst_Notebook::deleteNote_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("fileGone");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<int>("result");        // DeleteOutcome::Result
    QTest::addColumn<QString>("pageEdits"); // what became of them: "", "saved", "dropped" or "kept"
    const int refused = int(DeleteOutcome::Result::Refused);
    const int deleted = int(DeleteOutcome::Result::Deleted);
    QTest::newRow("the page's own note takes its edits along")
        << "A(0) B(0) C(0)" << 2 << true << 2 << false << "A(0) B(0)" << -1 << deleted << "dropped";
    QTest::newRow("a note before the page's: the edits are stored first")
        << "A(0) B(0) C(0)" << 2 << true << 0 << false << "B(0) C(0)" << 1 << deleted << "saved";
    QTest::newRow("a note after the page's")
        << "A(0) B(0) C(0)" << 0 << false << 1 << false << "A(0) C(0)" << 0 << deleted << "";
    QTest::newRow("a note with sub-notes is refused")
        << "A(0) B(1) C(0)" << 2 << true << 0 << false << "A(0) B(1) C(0)" << 2 << refused << "";
    QTest::newRow("no such note") << "A(0) B(0)" << 0 << true << 2 << false << "A(0) B(0)" << 0 << refused << "";
    QTest::newRow("edits that cannot be stored keep every note")
        << "A(0) B(0) C(0)" << 2 << true << 0 << true << "A(0) B(0) C(0)" << 2 << int(DeleteOutcome::Result::EditsKept)
        << "kept";
}

void tst_Notebook::deleteNote()
{
    QFETCH(QString, outline);
    QFETCH(int, page);
    QFETCH(bool, edited);
    QFETCH(int, target);
    QFETCH(bool, fileGone);
    QFETCH(QString, expected);
    QFETCH(int, pageAfter);
    QFETCH(int, result);
    QFETCH(QString, pageEdits);
    open(outline);
    QVERIFY(m_book->showNote(page));
    const QString pageTitle = m_book->note(page).Title;
    if (edited)
        QVERIFY(m_book->markEdited());
    if (fileGone)
        QVERIFY(QFile::remove(m_book->path()));
    TypedPage typed(QStringLiteral("typed"));
    const DeleteOutcome outcome = m_book->deleteNote(target, typed);
    QCOMPARE(int(outcome.result), result);
    QCOMPARE(outcome.statements.tried && outcome.statements.ok, outcome.result == DeleteOutcome::Result::Deleted);
    const QString told = typed.drops > 0       ? QStringLiteral("dropped")
                         : typed.saves.empty() ? QString()
                         : typed.saves[0].ok() ? QStringLiteral("saved")
                                               : QStringLiteral("kept");
    QCOMPARE(told, pageEdits);
    QCOMPARE(m_book->pagePosition(), pageAfter);
    // Edits neither stored nor dropped stay pending.
    QCOMPARE(m_book->isModified(), edited && (pageEdits.isEmpty() || pageEdits == QStringLiteral("kept")));
    if (fileGone) {
        QCOMPARE(outlinetext::flat(m_book->model()), expected);
        return;
    }
    if (pageEdits == QStringLiteral("saved"))
        QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), pageTitle), QStringLiteral("typed"));
    m_book->storeOrder(-1);
    verifyEverywhere(expected);
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("COUNT(*)")), QString::number(m_book->count()));
}

void tst_Notebook::recoveredTextGoesToItsOwnNoteOnly_data()
{
    QTest::addColumn<QString>("meanwhile"); // what happened to the note or its file since the text was typed
    QTest::addColumn<int>("expected");      // the note that takes the text: 1 its own, 2 a new one, -1 none
    QTest::addColumn<bool>("rowMade");      // whether a new note got its row
    QTest::newRow("nothing: its own note") << "" << 1 << false;
    QTest::newRow("the note deleted") << "DELETE FROM Notes WHERE Title = 'B'" << 2 << true;
    QTest::newRow("the note's text changed") << "UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'B'" << 2 << true;
    QTest::newRow("typed into a note without a row") << "no row" << 2 << true;
    QTest::newRow("another file renamed over it") << "replace" << 2 << false;
    QTest::newRow("the page's edits cannot be stored first") << "gone" << -1 << false;
}

void tst_Notebook::recoveredTextGoesToItsOwnNoteOnly()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, expected);
    QFETCH(bool, rowMade);
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Full_Text"),
                                                  {"'A', 0, 'text of A'", "'B', 1, 'text of B'"})));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    store::RecoveryCopy copy{file,
                             m_book->note(1).ID,
                             true,
                             QStringLiteral("B"),
                             now,
                             QStringLiteral("rescued"),
                             m_book->loadedIdentity(),
                             store::textFingerprint(QStringLiteral("text of B"))};
    if (meanwhile == u"no row") {
        copy.hasRow = false;
    } else if (meanwhile == u"replace") {
        const QString other = path(QStringLiteral("other.db"));
        QVERIFY(notefiles::make(other, notefiles::rows(QStringLiteral("Title, Level_V, Full_Text"),
                                                       {"'Other A', 0, 'zero'", "'Other B', 1, 'one'"})));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(other, file));
    } else if (meanwhile == u"gone") {
        // The page shows A with unsaved typing, and the file is gone.
        QVERIFY(m_book->showNote(0));
        QVERIFY(m_book->markEdited());
        QVERIFY(QFile::remove(file));
    } else if (!meanwhile.isEmpty()) {
        QVERIFY(notefiles::run(file, meanwhile));
    }
    const QString before = notefiles::dump(file, QStringLiteral("ID, Title, Full_Text"));
    TypedPage page(QStringLiteral("typed into A"));
    const int position = m_book->noteForRecoveredText(copy, page);
    QCOMPARE(position, expected);
    // No note's text is ever replaced; a new note is named as its own was and holds no text yet.
    const QString after = notefiles::dump(file, QStringLiteral("ID, Title, Full_Text"));
    QVERIFY2(after.startsWith(before), qPrintable(after));
    if (position == 2) {
        QCOMPARE(m_book->note(2).Title, QStringLiteral("B"));
        QCOMPARE(m_book->pagePosition(), 2);
        QCOMPARE(m_book->note(2).hasRow, rowMade);
        QCOMPARE(after.size() > before.size(), rowMade);
        if (rowMade)
            QVERIFY2(after.endsWith(QStringLiteral(":B:")), qPrintable(after));
    } else {
        QCOMPARE(after, before);
        QCOMPARE(m_book->count(), 2);
    }
}

void tst_Notebook::pageBindingFollowsItsNote()
{
    open(QStringLiteral("A(0) B(0) C(0)"));
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title, "
                                                          "Color_FG = 255")));
    const std::optional<store::ShownNote> shown = m_book->showNote(1);
    QVERIFY(shown && shown->hasRow);
    QCOMPARE(shown->text, QStringLiteral("text of B"));
    QCOMPARE(shown->textColor, 255);
    QCOMPARE(shown->backColor, 14155775); // no colour of its own: the default
    QVERIFY(!m_book->isModified());
    QVERIFY(m_book->markEdited());
    QCOMPARE(m_book->pendingNote(), 2);
    // Another note moves above the page's: the edits still go into B.
    QCOMPARE(m_book->moveNote(2, MoveDirection::Up), 1);
    QCOMPARE(m_book->pagePosition(), 2);
    QVERIFY(savePending(*m_book, QStringLiteral("typed into B")));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("B")),
             QStringLiteral("typed into B"));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("C")),
             QStringLiteral("text of C"));
    // A released page takes no typing.
    m_book->releasePage();
    QVERIFY(!m_book->markEdited());
    QCOMPARE(m_book->savePage(QStringLiteral("x"), now, true).result, store::SaveOutcome::Result::NoNote);
    QVERIFY(!m_book->showNote(7));
    QCOMPARE(m_book->pagePosition(), -1);
}

void tst_Notebook::pageStoredTextIsItsNotesRow()
{
    open(QStringLiteral("A(0) B(0)"));
    // Another program changed B's text since the load: the page's edits go over the row's text, and the
    // search reads it too.
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' || char(13, 10) || "
                                                          "'line' WHERE Title = 'B'")));
    QVERIFY(m_book->showNote(1));
    QCOMPARE(m_book->pageStoredText(), QByteArray("theirs\r\nline"));
    QCOMPARE(m_book->note(1).Full_Text, QByteArray("theirs\r\nline"));
    // Recovered text is the base until the page is saved.
    m_book->setRecoveredBase(QStringLiteral("recovered"));
    QCOMPARE(m_book->pageStoredText(), QByteArray("recovered"));
    QVERIFY(m_book->savePage(QStringLiteral("saved"), now, true).ok());
    QCOMPARE(m_book->pageStoredText(), QByteArray("saved"));
    m_book->setRecoveredBase(QStringLiteral("recovered"));
    QVERIFY(m_book->showNote(0));
    QCOMPARE(m_book->pageStoredText(), QByteArray());
    m_book->releasePage();
    QCOMPARE(m_book->pageStoredText(), QByteArray());
}

namespace {
// Every column of every row, with its storage class, as the file holds it.
QString everyColumn(const QString &file)
{
    return notefiles::dump(file, QStringLiteral("ID, quote(Title), quote(Level_V), quote(Level_H), quote(Expanded), "
                                                "quote(Date_C), quote(Date_M), quote(Full_Text), quote(Color_FG), "
                                                "quote(Color_BG), quote(Color_Title), quote(Icon_Number), "
                                                "quote(Font_Type), quote(Font_Name), quote(Font_Size), quote(Locked)"));
}
} // namespace

void tst_Notebook::undoAndRedoRestoreTheRows_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"add", "delete", "delete the page's note", "move up", "move down", "move right",
                                "move left", "drop", "rename", "title colour", "icon", "font", "colours"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

// Each outline edit undone gives back the rows byte for byte as they were, and redone as the command left them.
void tst_Notebook::undoAndRedoRestoreTheRows()
{
    QFETCH(QString, command);
    open(QStringLiteral("A(0) B(1) C(1) D(0) E(0)"));
    QVERIFY(notefiles::run(m_book->path(),
                           QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title || char(13, 10) || 'end', "
                                          "Date_C = '20190101_101010', Date_M = '20190102_101010', Color_FG = 255, "
                                          "Color_BG = 14155775, Color_Title = 32768, Icon_Number = 3, Locked = 1.5;"
                                          "UPDATE Notes SET Expanded = 2 WHERE Title = 'A'")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(0).ok);
    const QString before = everyColumn(m_book->path());
    TypedPage page(QStringLiteral("typed"));
    if (command == u"add") {
        const int added = m_book->addNote(QStringLiteral("New"));
        QVERIFY(m_book->savePage(QString(), now, true).ok());
        QVERIFY(m_book->storeOrder(added).ok);
    } else if (command == u"delete") {
        QVERIFY(m_book->showNote(1));
        QCOMPARE(m_book->deleteNote(2, page).result, DeleteOutcome::Result::Deleted);
        QVERIFY(m_book->storeOrder(-1).ok);
    } else if (command == u"delete the page's note") {
        QVERIFY(m_book->showNote(2));
        QVERIFY(m_book->markEdited());
        QCOMPARE(m_book->deleteNote(2, page).result, DeleteOutcome::Result::Deleted);
        QVERIFY(m_book->storeOrder(-1).ok);
    } else if (command.startsWith(u"move")) {
        const std::map<QString, std::pair<int, MoveDirection>> moves{
            {QStringLiteral("move up"), {2, MoveDirection::Up}},
            {QStringLiteral("move down"), {3, MoveDirection::Down}},
            {QStringLiteral("move right"), {3, MoveDirection::Right}},
            {QStringLiteral("move left"), {2, MoveDirection::Left}}};
        const auto [position, direction] = moves.at(command);
        const int moved = m_book->moveNote(position, direction);
        QVERIFY(moved >= 0);
        QVERIFY(m_book->storeOrder(moved).ok);
    } else if (command == u"drop") {
        QCOMPARE(m_book->dropNote(4, 1), store::Dropped::Moved);
        QVERIFY(m_book->storeOrder(1).ok);
    } else if (command == u"rename") {
        QVERIFY(m_book->showNote(1));
        QVERIFY(m_book->renameNote(1, QStringLiteral("Bee"), page));
    } else if (command == u"title colour") {
        QVERIFY(m_book->setTitleColor(1, 255).ok);
    } else if (command == u"icon") {
        QVERIFY(m_book->setIcon(1, 7).ok);
    } else if (command == u"font") {
        QVERIFY(m_book->showNote(1));
        QVERIFY(m_book->setPageFont(QStringLiteral("DejaVu Serif"), 256, 14).ok);
    } else if (command == u"colours") {
        QVERIFY(m_book->showNote(1));
        QVERIFY(m_book->recolorPage(1, 2, page).ok());
    }
    const QString after = everyColumn(m_book->path());
    QVERIFY(after != before);
    const QString outlineAfter = outlinetext::flat(m_book->model());

    const store::UndoOutcome undone = m_book->undo(page);
    QCOMPARE(undone.result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
    verifyEverywhere(QStringLiteral("A(0) B(1) C(1) D(0) E(0)"));
    QVERIFY(!m_book->history().canUndo());
    const store::UndoOutcome redone = m_book->redo(page);
    QCOMPARE(redone.result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), after);
    QCOMPARE(outlinetext::flat(m_book->model()), outlineAfter);
    // And back again: the steps go on working after a redo.
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
}

void tst_Notebook::stepThenLaterChange_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("later");
    for (const char *step : {"move up", "move down", "move right", "move left", "drop", "delete", "rename",
                             "title colour", "icon", "import"}) {
        for (const char *later : {"import", "merge", "put back", "conflict note", "their edit of another note",
                                  "their move of another note"})
            QTest::newRow(qPrintable(QStringLiteral("%1, then %2").arg(QLatin1String(step), QLatin1String(later))))
                << QString::fromLatin1(step) << QString::fromLatin1(later);
    }
}

// A step (on C) undone and redone after a later change elsewhere: it takes back exactly what it changed and
// keeps the later change; the later changes that are steps themselves undo and redo to identical rows. The
// places in the file stay 0..n-1, one note each, at every turn.
void tst_Notebook::stepThenLaterChange()
{
    QFETCH(QString, step);
    QFETCH(QString, later);
    const QString outline = QStringLiteral("A(0) B(1) C(1) G(1) D(0) E(0) F(0)");
    open(outline);
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title, "
                                                          "Date_C = '20190101_101010', Color_Title = 32768")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(-1).ok);
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    const QString rows = everyColumn(m_book->path());
    TypedPage page;
    const int c = 2;
    const auto two = [](const char *first, const char *second) {
        return std::vector<store::NewNote>{{QString::fromLatin1(first), 0, "one"}, {QString::fromLatin1(second), 1, "two"}};
    };
    if (step == u"move up")
        QCOMPARE(m_book->moveNote(c, MoveDirection::Up), 1);
    else if (step == u"move down")
        QCOMPARE(m_book->moveNote(c, MoveDirection::Down), 3);
    else if (step == u"move right")
        QCOMPARE(m_book->moveNote(c, MoveDirection::Right), 2);
    else if (step == u"move left")
        QCOMPARE(m_book->moveNote(c, MoveDirection::Left), 2);
    else if (step == u"drop")
        QCOMPARE(m_book->dropNote(c, 5), store::Dropped::Moved);
    else if (step == u"delete")
        QCOMPARE(m_book->deleteNote(c, page).result, DeleteOutcome::Result::Deleted);
    else if (step == u"rename") {
        QVERIFY(m_book->showNote(c));
        QVERIFY(m_book->renameNote(c, QStringLiteral("Cee"), page));
    } else if (step == u"title colour")
        QVERIFY(m_book->setTitleColor(c, 255).ok);
    else if (step == u"icon")
        QVERIFY(m_book->setIcon(c, 7).ok);
    else if (step == u"import")
        QVERIFY(m_book->insertNotes(c, two("Garden", "Hotel"), now) >= 0);
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString rowsAfterStep = everyColumn(m_book->path());
    QVERIFY(rowsAfterStep != rows);
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));

    // The later change, elsewhere: some are steps of their own, the others are no one's to undo.
    int laterSteps = 1;
    QString expected = outline;
    const int e = m_book->positionOfNote(notefiles::rowValue(m_book->path(), QStringLiteral("ID"),
                                                             QStringLiteral("E")).toLongLong());
    if (later == u"import") {
        QVERIFY(m_book->insertNotes(e, two("Ink", "Jar"), now) >= 0);
    } else if (later == u"merge") {
        QVERIFY(m_book->insertNotes(-1, two("Merged", "Kept"), now, store::HistoryStep::Kind::Merge) >= 0);
    } else if (later == u"put back") {
        const std::optional<qint64> entry = archive.keep(
            path(QStringLiteral("elsewhere.db")),
            {{0, {{QStringLiteral("ID"), {store::ColumnValue::Type::Integer, 1, 0, {}}},
                  {QStringLiteral("Title"), {store::ColumnValue::Type::Text, 0, 0, "Lost"}}}}},
            QDateTime::currentDateTime());
        QVERIFY(entry);
        QVERIFY(m_book->putBack(*entry, false, e) >= 0);
    } else if (later == u"conflict note") {
        laterSteps = 0;
        QVERIFY(m_book->showNote(m_book->count() - 1));
        QVERIFY(m_book->markEdited());
        QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'F'")));
        TypedPage typing(QStringLiteral("mine"));
        QVERIFY(m_book->savePendingEdits(typing));
        QCOMPARE(typing.saves.back().result, store::SaveOutcome::Result::Conflict);
        expected += QStringLiteral(" F (conflict 2019/04/04 15:30)(0)");
    } else if (later == u"their edit of another note") {
        laterSteps = 0;
        QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'F'")));
        QVERIFY(m_book->changedByOthers());
        m_book->reload(-1);
    } else if (later == u"their move of another note") {
        laterSteps = 0;
        QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Level_V = -1 WHERE Title = 'F'")));
        QVERIFY(m_book->changedByOthers());
        m_book->reload(-1);
        expected = QStringLiteral("F(0) ") + expected.chopped(5);
    }
    QVERIFY(m_book->storeOrder(-1).ok);
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    const QString rowsAfterLater = everyColumn(m_book->path());
    const QString outlineAfterLater = outlinetext::flat(m_book->model());

    for (int k = 0; k < laterSteps + 1; ++k) {
        QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
        QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    }
    if (laterSteps > 0) {
        QCOMPARE(everyColumn(m_book->path()), rows);
    } else {
        verifyEverywhere(expected);
        QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Title || Color_Title || Icon_Number"),
                                     QStringLiteral("C")),
                 notefiles::rowValue(m_book->path(), QStringLiteral("'C' || Color_Title || Icon_Number"),
                                     QStringLiteral("A")));
    }
    for (int k = 0; k < laterSteps + 1; ++k) {
        QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
        QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    }
    QCOMPARE(outlinetext::flat(m_book->model()), outlineAfterLater);
    QCOMPARE(notefiles::storedOutline(m_book->path()), outlineAfterLater);
    if (laterSteps > 0)
        QCOMPARE(everyColumn(m_book->path()), rowsAfterLater);
    m_book->setDeletedNotes(nullptr);
}

// The flow users met: a move, an import under the moved note, then undo. Each undo takes back one step, the
// import first; the places stay one note each, and Gamma comes back to its place.
void tst_Notebook::moveImportUndo()
{
    const QString outline = QStringLiteral("Alpha(0) Beta(0) Gamma(0) Delta(0) Epsilon(0) Zeta(0) Eta(0) Theta(0)");
    open(outline);
    QVERIFY(m_book->storeOrder(2).ok);
    const QString rows = everyColumn(m_book->path());
    TypedPage page;
    QCOMPARE(m_book->moveNote(2, MoveDirection::Up), 1);
    QVERIFY(m_book->storeOrder(1).ok);
    const QString moved = notefiles::storedOutline(m_book->path());
    QCOMPARE(m_book->insertNotes(1, {{QStringLiteral("Garden"), 0, "g"}, {QStringLiteral("Hotel"), 0, "h"}}, now), 2);
    QVERIFY(m_book->storeOrder(2).ok);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    QCOMPARE(notefiles::storedOutline(m_book->path()), moved);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    verifyEverywhere(outline);
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    // Gamma, opened to show what came in under it, is closed again: every column as it was.
    QCOMPARE(everyColumn(m_book->path()), rows);
    // After a restart the file holds the same outline.
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    verifyEverywhere(outline);
}

// Undoing a move into a collapsed branch closes it again: every column of the rows as before.
void tst_Notebook::undoClosesWhatTheStepOpened()
{
    open(QStringLiteral("A(0) B(1) C(0)"));
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Expanded = 8")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString before = everyColumn(m_book->path());
    QCOMPARE(m_book->moveNote(2, MoveDirection::Right), 2);
    QVERIFY(m_book->model().isExpanded(0));
    QVERIFY(m_book->storeOrder(2).ok);
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Expanded"), QStringLiteral("A")), QStringLiteral("2"));
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(!m_book->model().isExpanded(0));
    QCOMPARE(everyColumn(m_book->path()), before);
}

void tst_Notebook::randomCommandsKeepTheFileSound_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("partly"); // the order stored a part at a time, as in a big outline
    const QByteArray given = qgetenv("QUILLORY_TEST_SEED");
    for (const bool partly : {false, true}) {
        const QString way = partly ? QStringLiteral(", order a part at a time") : QString();
        if (!given.isEmpty()) {
            QTest::newRow(qPrintable(QStringLiteral("given seed") + way)) << given.toUInt() << partly;
            continue;
        }
        for (const quint32 seed : {1u, 2u, 3u, QRandomGenerator::global()->generate()})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed) + way)) << seed << partly;
    }
}

// A few hundred random commands (on notes and on branches), imports, put backs, undos and redos on a small outline: after each the places
// are 0..n-1 with one note each, the outline is what the file holds, no note's text is lost or doubled, and
// undoing everything gives back the starting rows. QUILLORY_TEST_SEED=N runs one seed again.
void tst_Notebook::randomCommandsKeepTheFileSound()
{
    QFETCH(quint32, seed);
    QFETCH(bool, partly);
    const QByteArray failure = "seed " + QByteArray::number(seed) + " (QUILLORY_TEST_SEED=" +
                               QByteArray::number(seed) + " runs it again)";
    QRandomGenerator random(seed);
    open(QStringLiteral("A(0) B(1) C(2) D(1) E(0) F(1) G(0) H(0)"));
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'text ' || Title")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(-1).ok);
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    const QString start = everyColumn(m_book->path());
    if (partly)
        m_book->setQuickOrderFrom(1);
    TypedPage page;
    int made = 0;
    const auto pick = [&] { return m_book->count() > 0 ? int(random.bounded(m_book->count())) : -1; };
    QStringList done;
    for (int round = 0; round < 150; ++round) {
        const int what = int(random.bounded(12));
        const int at = pick();
        switch (what) {
        case 0:
            m_book->moveNote(at, MoveDirection(1 + random.bounded(4)));
            done << QStringLiteral("move %1").arg(at);
            break;
        case 1:
            m_book->dropNote(at, pick());
            done << QStringLiteral("drop %1").arg(at);
            break;
        case 2:
            m_book->deleteNote(at, page);
            done << QStringLiteral("delete %1").arg(at);
            break;
        case 3: {
            std::vector<store::NewNote> notes;
            for (int k = 0, n = 1 + int(random.bounded(3)); k < n; ++k) {
                const QString title = QStringLiteral("N%1").arg(++made);
                notes.push_back({title, int(random.bounded(3)), "text " + title.toUtf8()});
            }
            m_book->insertNotes(random.bounded(4) == 0 ? -1 : at, notes, now);
            done << QStringLiteral("import under %1").arg(at);
            break;
        }
        case 4: {
            const std::vector<store::DeletedNotes::Entry> kept = archive.entries(QDateTime::currentDateTime());
            if (!kept.empty())
                m_book->putBack(kept[random.bounded(int(kept.size()))].entry, true, random.bounded(2) ? at : -1);
            done << QStringLiteral("put back under %1").arg(at);
            break;
        }
        case 5:
            if (at >= 0)
                m_book->setTitleColor(at, int(random.bounded(4)));
            done << QStringLiteral("colour %1").arg(at);
            break;
        case 6:
        case 7:
            m_book->undo(page);
            done << QStringLiteral("undo");
            break;
        case 8:
            m_book->redo(page);
            done << QStringLiteral("redo");
            break;
        case 9:
            m_book->moveBranch(at, MoveDirection(1 + random.bounded(4)));
            done << QStringLiteral("move branch %1").arg(at);
            break;
        case 10: {
            const int target = pick();
            if (random.bounded(2))
                m_book->dropBranch(at, target);
            else
                m_book->pasteBranch(at, target, random.bounded(2));
            done << QStringLiteral("branch %1 to %2").arg(at).arg(target);
            break;
        }
        case 11:
            if (random.bounded(3) == 0)
                m_book->deleteBranch(at, page);
            done << QStringLiteral("delete branch %1").arg(at);
            break;
        }
        const QByteArray steps = failure + ": " + done.join(QStringLiteral(", ")).toUtf8();
        QVERIFY2(m_book->storeOrder(-1).ok || m_book->count() == 0, steps);
        // A part at a time: a few steps now and then, the file's order right after each.
        for (int step = partly ? int(random.bounded(3)) : 0; step > 0; --step) {
            QVERIFY2(m_book->storeOrderStep(1 + int(random.bounded(3))).ok || !m_book->orderPending(), steps);
            QVERIFY2(notefiles::storedOutline(m_book->path()) == outlinetext::flat(m_book->model()), steps);
        }
        QVERIFY2(m_book->orderPending() || notefiles::placesAreOneEach(m_book->path()), steps);
        QVERIFY2(notefiles::storedOutline(m_book->path()) == outlinetext::flat(m_book->model()), steps);
        QVERIFY2(outlinetext::tree(m_book->model()) == outlinetext::flat(m_book->model()), steps);
        // Each note's text is its title's, once: nothing was lost, doubled or written into another note.
        QVERIFY2(notefiles::dump(m_book->path(), QStringLiteral("COUNT(*) = TOTAL(Full_Text IS 'text ' || Title)")) ==
                     QStringLiteral("1"),
                 steps);
        QVERIFY2(notefiles::dump(m_book->path(), QStringLiteral("COUNT(DISTINCT Full_Text) = COUNT(*)")) ==
                     QStringLiteral("1"),
                 steps);
        // Every note that left the outline is kept in the archive.
        size_t kept = 0;
        for (const store::DeletedNotes::Entry &entry : archive.entries(QDateTime::currentDateTime()))
            kept += archive.branch(entry.entry)->size();
        QVERIFY2(kept + size_t(m_book->count()) >= 8, steps);
    }
    while (m_book->history().canUndo())
        QVERIFY2(m_book->undo(page).result == store::UndoOutcome::Result::Done, failure);
    m_book->finishOrder();
    QVERIFY2(everyColumn(m_book->path()) == start, failure);
    m_book->setDeletedNotes(nullptr);
}

void tst_Notebook::branchCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("expected");
    const QString outline = QStringLiteral("A(0) A1(1) A2(2) B(0) B1(1) C(0)");
    QTest::newRow("delete a leaf") << "delete" << 2 << -1 << "A(0) A1(1) B(0) B1(1) C(0)";
    QTest::newRow("delete a branch") << "delete" << 0 << -1 << "B(0) B1(1) C(0)";
    QTest::newRow("delete a nested branch") << "delete" << 1 << -1 << "A(0) B(0) B1(1) C(0)";
    QTest::newRow("delete the last branch") << "delete" << 3 << -1 << "A(0) A1(1) A2(2) C(0)";
    QTest::newRow("up past the previous branch") << "up" << 3 << -1 << "B(0) B1(1) A(0) A1(1) A2(2) C(0)";
    QTest::newRow("up at the top") << "up" << 0 << -1 << "";
    QTest::newRow("up of a first sub-note") << "up" << 1 << -1 << "";
    QTest::newRow("down past the next branch") << "down" << 0 << -1 << "B(0) B1(1) A(0) A1(1) A2(2) C(0)";
    QTest::newRow("down at the bottom") << "down" << 5 << -1 << "";
    QTest::newRow("left out of its parent") << "left" << 1 << -1 << "A(0) A1(0) A2(1) B(0) B1(1) C(0)";
    QTest::newRow("left at the top level") << "left" << 0 << -1 << "";
    QTest::newRow("right under the previous branch") << "right" << 3 << -1 << "A(0) A1(1) A2(2) B(1) B1(2) C(0)";
    QTest::newRow("right of a first note") << "right" << 0 << -1 << "";
    QTest::newRow("drop a branch on a sub-note") << "drop" << 0 << 4 << "B(0) B1(1) A(0) A1(1) A2(2) C(0)";
    QTest::newRow("drop a branch on an open parent") << "drop" << 5 << 3 << "A(0) A1(1) A2(2) B(0) C(1) B1(1)";
    QTest::newRow("drop a branch on the last note") << "drop" << 0 << 5 << "B(0) B1(1) C(0) A(0) A1(1) A2(2)";
    QTest::newRow("drop into its own branch") << "drop" << 0 << 2 << "";
    QTest::newRow("paste after") << "paste after" << 0 << 5 << "B(0) B1(1) C(0) A(0) A1(1) A2(2)";
    QTest::newRow("paste under") << "paste under" << 3 << 2 << "A(0) A1(1) A2(2) B(3) B1(4) C(0)";
    QTest::newRow("paste into itself") << "paste under" << 0 << 1 << "";
    QTest::newRow("duplicate") << "duplicate" << 0 << -1 << "A(0) A1(1) A2(2) A(0) A1(1) A2(2) B(0) B1(1) C(0)";
    QTest::newRow("duplicate a nested note") << "duplicate" << 2 << -1 << "A(0) A1(1) A2(2) A2(2) B(0) B1(1) C(0)";
    Q_UNUSED(outline);
}

// Each branch command on a small outline: the rows it leaves, and its undo and redo to identical rows.
void tst_Notebook::branchCommands()
{
    QFETCH(QString, command);
    QFETCH(int, position);
    QFETCH(int, target);
    QFETCH(QString, expected);
    const QString outline = QStringLiteral("A(0) A1(1) A2(2) B(0) B1(1) C(0)");
    open(outline);
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title, "
                                                          "Color_Title = 255, Icon_Number = 4")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString before = everyColumn(m_book->path());
    TypedPage page;
    int done = -1;
    if (command == u"delete")
        done = m_book->deleteBranch(position, page).result == DeleteOutcome::Result::Deleted ? 0 : -1;
    else if (command == u"up")
        done = m_book->moveBranch(position, MoveDirection::Up);
    else if (command == u"down")
        done = m_book->moveBranch(position, MoveDirection::Down);
    else if (command == u"left")
        done = m_book->moveBranch(position, MoveDirection::Left);
    else if (command == u"right")
        done = m_book->moveBranch(position, MoveDirection::Right);
    else if (command == u"drop")
        done = m_book->dropBranch(position, target) == store::Dropped::Moved ? 0 : -1;
    else if (command == u"paste after" || command == u"paste under")
        done = m_book->pasteBranch(position, target, command == u"paste under");
    else if (command == u"duplicate")
        done = m_book->duplicateBranch(position, now);
    QVERIFY(m_book->storeOrder(-1).ok);
    if (expected.isEmpty()) {
        // Refused: nothing changed, no step.
        QCOMPARE(done, -1);
        QCOMPARE(everyColumn(m_book->path()), before);
        QVERIFY(!m_book->history().canUndo());
        return;
    }
    QVERIFY(done >= 0);
    QCOMPARE(outlinetext::flat(m_book->model()), expected);
    QCOMPARE(notefiles::storedOutline(m_book->path()), expected);
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    // The notes keep their texts and looks wherever they went.
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("COUNT(*) = TOTAL(Full_Text IS 'text of ' || Title "
                                                            "AND Color_Title = 255 AND Icon_Number = 4)")),
             QStringLiteral("1"));
    const QString after = everyColumn(m_book->path());
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
    QCOMPARE(outlinetext::flat(m_book->model()), outline);
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), after);
    QCOMPARE(outlinetext::flat(m_book->model()), expected);
}

void tst_Notebook::sortSubNotes()
{
    open(QStringLiteral("P(0) Note10(1) x(2) éclair(1) Note2(1) Apple(1) zebra(1) Éclair(1) Q(0)"));
    TypedPage page;
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString before = everyColumn(m_book->path());
    const std::vector<int> order = search::sortedByTitle(m_book->subNoteTitles(0));
    QCOMPARE(m_book->reorderSubNotes(0, order), 0);
    QVERIFY(m_book->storeOrder(-1).ok);
    // Natural order, accents and case folded, equal titles in their order; each branch with its sub-notes.
    const QString sorted = QStringLiteral("P(0) Apple(1) éclair(1) Éclair(1) Note2(1) Note10(1) x(2) zebra(1) Q(0)");
    QCOMPARE(outlinetext::flat(m_book->model()), sorted);
    QCOMPARE(notefiles::storedOutline(m_book->path()), sorted);
    const QString after = everyColumn(m_book->path());
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), after);
    // Sorted already: no step.
    QCOMPARE(m_book->reorderSubNotes(0, search::sortedByTitle(m_book->subNoteTitles(0))), 0);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
}

// A deleted branch is kept whole in the archive: Put Back brings it back in its shape.
void tst_Notebook::deletedBranchComesBackWhole()
{
    open(QStringLiteral("A(0) B(0) B1(1) B2(2) B3(1) C(0)"));
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    // B and B1 open, B3 (without sub-notes) stored as open too: the branch comes back open as it left.
    m_book->setExpanded(1, true);
    m_book->setExpanded(2, true);
    QVERIFY(m_book->storeOrder(-1).ok);
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Expanded = 2 WHERE Title = 'B3'")));
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Expanded = 3 WHERE Title = 'B1'")));
    TypedPage page;
    QCOMPARE(m_book->deleteBranch(1, page).result, DeleteOutcome::Result::Deleted);
    const std::vector<store::DeletedNotes::Entry> kept = archive.entries(QDateTime::currentDateTime());
    QCOMPARE(int(kept.size()), 1);
    QCOMPARE(kept[0].title, QStringLiteral("B"));
    QCOMPARE(m_book->putBack(kept[0].entry, true, 0), 1);
    QVERIFY(m_book->storeOrder(-1).ok);
    verifyEverywhere(QStringLiteral("A(0) B(1) B1(2) B2(3) B3(2) C(0)"));
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("Title, Expanded")),
             QStringLiteral("A:2\nB:2\nB1:2\nB2:8\nB3:8\nC:8"));
    QVERIFY(archive.entries(QDateTime::currentDateTime()).empty());
    m_book->setDeletedNotes(nullptr);
}

// The archive lists a note exactly while it is out of the file, whichever way it went out and came back.
void tst_Notebook::archiveListsANoteWhileItIsOut()
{
    open(QStringLiteral("A(0) B(0) C(0)"));
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    const auto listed = [&] { return int(archive.entries(QDateTime::currentDateTime()).size()); };
    TypedPage page;
    QCOMPARE(m_book->deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
    QCOMPARE(listed(), 1);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 0);
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 1);
    // Put back, its undo, then the undo of the delete: the note is in the file once and listed nowhere.
    QVERIFY(m_book->putBack(archive.entries(QDateTime::currentDateTime()).front().entry, true, -1) >= 0);
    QCOMPARE(listed(), 0);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 1);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 0);
    verifyEverywhere(QStringLiteral("A(0) B(0) C(0)"));
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 1);
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 0);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    m_book->setDeletedNotes(nullptr);
}

// Depths from outside (an import's index, a copy) are kept within one below the note before, whatever they say.
void tst_Notebook::depthsFromOutsideAreBounded()
{
    open(QStringLiteral("A(0) B(0)"));
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    QCOMPARE(m_book->insertNotes(0, {{QStringLiteral("x"), most, "x"}, {QStringLiteral("y"), least, "y"},
                                     {QStringLiteral("z"), most, "z"}},
                                 now),
             1);
    verifyEverywhere(QStringLiteral("A(0) x(1) y(1) z(2) B(0)"));
}

// A table made elsewhere without a key on ID: two rows share ID 5. Each note shows its own row, and the file
// is open read-only, so nothing can be written into both rows at once.
void tst_Notebook::repeatedIdsOpenReadOnly()
{
    const QString file = path(QStringLiteral("repeated.db"));
    QVERIFY(testfiles::write(file, QByteArray()));
    {
        store::NoteDatabase db;
        QVERIFY(db.open(file));
        QCOMPARE(db.update(QStringLiteral(
                     "CREATE TABLE Notes (ID INTEGER, Title TEXT, Level_V INTEGER, Level_H INTEGER, Expanded INTEGER, "
                     "Full_Text TEXT, Date_M TEXT);"
                     "INSERT INTO Notes VALUES (5, 'Shopping', 0, 0, 8, 'milk', ''), (5, 'Diary', 1, 0, 8, "
                     "'dear diary', ''), (7, 'Other', 2, 0, 8, 'other', '')")),
                 1);
    }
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

// A branch a thousand levels deep moves whole; the levels the outline cannot show stay stored.
void tst_Notebook::deepBranchMovesWhole()
{
    QString outline = QStringLiteral("A(0) ");
    for (int level = 0; level < 1003; ++level)
        outline += QStringLiteral("D%1(%1) ").arg(level);
    outline += QStringLiteral("Z(0)");
    open(outline);
    QCOMPARE(m_book->heldLevels(), 2);
    QCOMPARE(m_book->moveBranch(1, MoveDirection::Down), 2);
    QVERIFY(m_book->storeOrder(-1).ok);
    // A thousand rows moved: the file has the outline's order at once and its whole places once stored whole.
    QCOMPARE(notefiles::storedOutline(m_book->path()).section(u' ', 0, 1), QStringLiteral("A(0) Z(0)"));
    m_book->finishOrder();
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Level_V"), QStringLiteral("Z")), QStringLiteral("1"));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Level_H"), QStringLiteral("D1002")),
             QStringLiteral("1002"));
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(notefiles::storedOutline(m_book->path()), outline);
}

// In a big outline a command stores only the rows it changes, between their neighbours' places: the file has
// the outline's order after every command and every later step, and its whole places once the steps are done.
void tst_Notebook::orderStoredAPartAtATime()
{
    QString outline;
    for (int k = 0; k < 30; ++k)
        outline += QStringLiteral("N%1(%2) ").arg(k).arg(k % 5 == 0 ? 0 : 1);
    open(outline.trimmed());
    m_book->setQuickOrderFrom(3);
    const auto inOrder = [this] {
        return notefiles::storedOutline(m_book->path()) == outlinetext::flat(m_book->model());
    };
    TypedPage page;
    // Deleted high up: the rows below keep their places.
    QCOMPARE(m_book->deleteNote(2, page).result, store::DeleteOutcome::Result::Deleted);
    QVERIFY(inOrder());
    QVERIFY(m_book->orderPending());
    // Brought in high up, moved, taken back and brought again: fractions between the places around them.
    const std::vector<store::NewNote> imported{{QStringLiteral("I0"), 0, "i"}, {QStringLiteral("I1"), 1, "j"}};
    QVERIFY(m_book->insertNotes(5, imported, now) > 0);
    QVERIFY(inOrder());
    QVERIFY(m_book->moveBranch(m_book->positionOfSerial(m_book->note(0).serial), MoveDirection::Down) >= 0);
    QVERIFY(inOrder());
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(inOrder());
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(inOrder());
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(inOrder());
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done); // the delete: back in its gap
    QVERIFY(inOrder());
    // A save of the page's note and a new note saved meanwhile keep the order too.
    QVERIFY(m_book->showNote(7));
    QVERIFY(m_book->markEdited());
    TypedPage typed(QStringLiteral("typed"));
    QVERIFY(m_book->savePendingEdits(typed));
    QVERIFY(inOrder());
    const int added = m_book->addNote(QStringLiteral("New"));
    QVERIFY(added >= 0);
    QVERIFY(m_book->showNote(added));
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePendingEdits(typed));
    QVERIFY(inOrder());
    QVERIFY(m_book->orderPending());
    // Another writer adds a note meanwhile: nothing is stored from the outline before it is read in.
    m_book->closeFile();
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H) "
                                                          "VALUES ('Theirs', 1000, 0)")));
    const QString theirs = notefiles::dump(m_book->path(), QStringLiteral("ID, Level_V"));
    QVERIFY(!m_book->storeOrderStep(2).tried);
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("ID, Level_V")), theirs);
    m_book->reload(-1);
    QVERIFY(inOrder());
    QVERIFY(outlinetext::flat(m_book->model()).endsWith(QStringLiteral("Theirs(0)")));
    // Two rows a step: the order is right after each.
    int steps = 0;
    while (m_book->orderPending() && steps < 100) {
        QVERIFY(m_book->storeOrderStep(2).ok);
        QVERIFY2(inOrder(), qPrintable(QString::number(steps)));
        ++steps;
    }
    QVERIFY(!m_book->orderPending());
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    // And as the next load reads it.
    const QString flat = outlinetext::flat(m_book->model());
    m_book->clear();
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QCOMPARE(outlinetext::flat(m_book->model()), flat);
}

void tst_Notebook::orderSurvivesAKill_data()
{
    QTest::addColumn<int>("steps"); // the steps of the stored order before the kill; -1: all of them
    for (const int steps : {0, 1, 4, 12, 25, -1})
        QTest::newRow(qPrintable(steps < 0 ? QStringLiteral("stored whole") : QStringLiteral("after %1").arg(steps)))
            << steps;
}

// A program killed (kill -9) while it stores the order a part at a time leaves a file in the outline's order:
// the next load reads the outline the program showed.
void tst_Notebook::orderSurvivesAKill()
{
    QFETCH(int, steps);
    QString outline;
    for (int k = 0; k < 40; ++k)
        outline += QStringLiteral("N%1(%2) ").arg(k).arg(k % 4 == 0 ? 0 : 1);
    open(outline.trimmed());
    m_book->closeFile();
    const QString shown = outline.trimmed().replace(QStringLiteral("N3(1) "), QString());
    QProcess writer;
    writer.start(QStringLiteral(QUILLORY_ORDERWRITER), {m_book->path()});
    QVERIFY(writer.waitForStarted());
    // Reads its lines until the moment to kill it.
    int seen = -1;
    QByteArray said;
    while (writer.state() == QProcess::Running) {
        QVERIFY(writer.waitForReadyRead(30000));
        said += writer.readAll();
        seen = int(said.count("step\n"));
        if (!said.contains("deleted\n"))
            continue;
        if ((steps >= 0 && seen >= steps) || said.contains("done\n"))
            break;
    }
    writer.kill();
    writer.waitForFinished();
    QVERIFY2(said.contains("deleted\n"), said.constData());
    QCOMPARE(notefiles::storedOutline(m_book->path()), shown);
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("COUNT(DISTINCT Level_V) = COUNT(*)")), QStringLiteral("1"));
    if (steps < 0)
        QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    // The next start reads it as shown and stores it whole.
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QCOMPARE(outlinetext::flat(m_book->model()), shown);
    QVERIFY(m_book->storeOrder(-1).ok);
    m_book->finishOrder();
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
}

void tst_Notebook::undoKeepsLaterTyping()
{
    open(QStringLiteral("A(0) B(0)"));
    TypedPage page;
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->renameNote(1, QStringLiteral("Bee"), page));
    // Typing saved after the rename is no part of it.
    QVERIFY(m_book->markEdited());
    QVERIFY(savePending(*m_book, QStringLiteral("typed later")));
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("B")),
             QStringLiteral("typed later"));
    QCOMPARE(m_book->note(1).Title, QStringLiteral("B"));
}

void tst_Notebook::anotherWriterKeepsTheHistory_data()
{
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("undone");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<bool>("inBackground");
    for (const bool inBackground : {false, true}) {
        const auto row = [inBackground](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + (inBackground ? ", in the background" : "")));
        };
        row("their edit of another note")
            << "UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'A'" << true << "A(0) B(0) C(0) D(0)" << inBackground;
        row("their move of another note")
            << "UPDATE Notes SET Level_V = 9 WHERE Title = 'A'" << true << "B(0) C(0) D(0) A(0)" << inBackground;
        row("their edit of the moved note")
            << "UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'C'" << false << "A(0) C(0) B(0) D(0)" << inBackground;
        row("their move of the moved note")
            << "UPDATE Notes SET Level_H = 1 WHERE Title = 'C'" << false << "A(0) C(1) B(0) D(0)" << inBackground;
        row("their delete of the moved note") << "DELETE FROM Notes WHERE Title = 'C'" << false
                                                        << "A(0) B(0) D(0)" << inBackground;
        row("their delete of the note it came after")
            << "DELETE FROM Notes WHERE Title = 'B'" << false << "A(0) C(0) D(0)" << inBackground;
    }
}

// Another writer's change refuses only the steps whose notes it changed; the others stay undoable.
void tst_Notebook::anotherWriterKeepsTheHistory()
{
    QFETCH(QString, theirs);
    QFETCH(bool, undone);
    QFETCH(QString, outline);
    QFETCH(bool, inBackground);
    open(QStringLiteral("A(0) B(0) C(0) D(0)"));
    TypedPage page;
    QCOMPARE(m_book->moveNote(2, MoveDirection::Up), 1);
    QVERIFY(m_book->storeOrder(1).ok);
    QVERIFY(notefiles::run(m_book->path(), theirs));
    QVERIFY(m_book->changedByOthers());
    QVERIFY(reloadOf(*m_book, 1, inBackground).reloaded);
    QVERIFY(m_book->history().canUndo());
    const QString theirRows = everyColumn(m_book->path());
    QCOMPARE(m_book->undo(page).result,
             undone ? store::UndoOutcome::Result::Done : store::UndoOutcome::Result::FileChanged);
    if (!undone)
        QCOMPARE(everyColumn(m_book->path()), theirRows);
    verifyEverywhere(outline);
    if (theirs.contains(u"'theirs'"))
        QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), theirs.right(2).left(1)),
                 QStringLiteral("theirs"));
    // A command after the other program's write can be undone.
    QCOMPARE(m_book->moveNote(m_book->count() - 1, MoveDirection::Up), m_book->count() - 2);
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    verifyEverywhere(outline);
}

void tst_Notebook::historyBelongsToTheOpenFile()
{
    open(QStringLiteral("A(0) B(0)"));
    TypedPage page;
    QVERIFY(m_book->setIcon(0, 5).ok);
    QVERIFY(m_book->history().canUndo());
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(!m_book->history().canUndo());
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Nothing);
}

void tst_Notebook::deletedNotesComeBackAfterARestart()
{
    const QString archiveFolder = path(QStringLiteral("user/ZELQ_Quillory_SQL"));
    open(QStringLiteral("A(0) B(1) C(0)"));
    const QString longText = QStringLiteral("first line of B\r\n") + QString(300000, u'x');
    QVERIFY(
        notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'first line of B' || char(13, 10) "
                                                      "|| replace(hex(zeroblob(150000)), '00', 'xx'), "
                                                      "Date_C = '20190101_101010', Locked = 1.5 WHERE Title = 'B'")));
    const QString rowBefore =
        notefiles::dump(m_book->path(), QStringLiteral("ID, Title, quote(Date_C), quote(Full_Text), "
                                                       "quote(Locked), quote(Color_FG)"));
    {
        store::DeletedNotes archive(archiveFolder);
        m_book->setDeletedNotes(&archive);
        TypedPage page;
        page.time = QDateTime::currentDateTime();
        const DeleteOutcome deleted = m_book->deleteNote(1, page);
        QVERIFY(deleted.statements.ok && deleted.archived);
        m_book->setDeletedNotes(nullptr);
    }
    QCOMPARE(QFile::permissions(archiveFolder + QStringLiteral("/deleted-notes.sqlite")) & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    QCOMPARE(QFile::permissions(archiveFolder) & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                             QFileDevice::WriteUser | QFileDevice::ExeUser);

    // A new start: another notebook, another archive on the same folder.
    m_tester.reset();
    m_book = std::make_unique<Notebook>();
    m_book->setPath(path(QStringLiteral("notes.db")));
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    store::DeletedNotes archive(archiveFolder);
    const std::vector<store::DeletedNotes::Entry> entries = archive.entries(QDateTime::currentDateTime());
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(entries[0].title, QStringLiteral("B"));
    QCOMPARE(entries[0].firstLine, QStringLiteral("first line of B"));
    QCOMPARE(entries[0].noteFile, QFileInfo(m_book->path()).absoluteFilePath());
    const std::optional<store::DeletedNotes::Branch> kept = archive.branch(entries[0].entry);
    QVERIFY(kept && kept->size() == 1);
    // A second copy of the note, put back once the first is in again.
    const std::optional<qint64> copy = archive.keep(m_book->path(), *kept, QDateTime::currentDateTime());
    QVERIFY(copy);
    m_book->setDeletedNotes(&archive);
    const int position = m_book->putBack(entries[0].entry, true, -1);
    QCOMPARE(position, 2);
    QVERIFY(m_book->storeOrder(position).ok);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    // Every column as it was, its ID too (still free).
    QCOMPARE(
        notefiles::dump(m_book->path(), QStringLiteral("ID, Title, quote(Date_C), quote(Full_Text), quote(Locked), "
                                                       "quote(Color_FG)")),
        rowBefore);
    // The archive forgets a note once it is back.
    QCOMPARE(int(archive.entries(QDateTime::currentDateTime()).size()), 1);
    // Put back under a note, as a new one: the ID is taken now.
    const int under = m_book->putBack(*copy, true, 0);
    QCOMPARE(under, 1);
    QVERIFY(m_book->storeOrder(under).ok);
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B(1) C(0) B(0)"));
    QCOMPARE(notefiles::storedOutline(m_book->path()), QStringLiteral("A(0) B(1) C(0) B(0)"));
    QVERIFY(m_book->note(1).ID != m_book->note(3).ID);
    QVERIFY(archive.entries(QDateTime::currentDateTime()).empty());
    // Undone, the note put back goes again, and the archive keeps it once more.
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    QCOMPARE(int(archive.entries(QDateTime::currentDateTime()).size()), 1);
    m_book->setDeletedNotes(nullptr);
}

void tst_Notebook::deletedNotesArchiveLimits()
{
    // Kept for thirty days.
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    const QDateTime today = QDateTime::currentDateTime();
    const store::RowValues row{{QStringLiteral("Title"), {store::ColumnValue::Type::Text, 0, 0, "Old"}}};
    QVERIFY(archive.keep(QStringLiteral("notes.db"), {{0, row}}, today.addDays(-31)));
    QVERIFY(archive.keep(QStringLiteral("notes.db"), {{0, row}}, today.addDays(-29)));
    QCOMPARE(int(archive.entries(today).size()), 1);
    QVERIFY(archive.forget(archive.entries(today).front().entry));
    QVERIFY(archive.entries(today).empty());

    // An archive that cannot be written never blocks the delete.
    QVERIFY(testfiles::write(path(QStringLiteral("blocked")), "a file where the folder would be"));
    store::DeletedNotes blocked(path(QStringLiteral("blocked/ZELQ_Quillory_SQL")));
    open(QStringLiteral("A(0) B(0)"));
    m_book->setDeletedNotes(&blocked);
    TypedPage page;
    const DeleteOutcome deleted = m_book->deleteNote(0, page);
    QVERIFY(deleted.statements.ok);
    QVERIFY(!deleted.archived);
    m_book->setDeletedNotes(nullptr);
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("Title")), QStringLiteral("B"));
}

void tst_Notebook::saveWritesThePagesOwnNote()
{
    open(QStringLiteral("A(0) B(1)"));
    QVERIFY(m_book->showNote(1));
    m_book->setPageColors(10, 20);
    const store::SaveOutcome saved = m_book->savePage(QStringLiteral("page"), now, true);
    QCOMPARE(saved.result, store::SaveOutcome::Result::Saved);
    QCOMPARE(notefiles::rowValue(m_book->path(),
                                 QStringLiteral("Full_Text || ':' || Level_V || ':' || Level_H || ':' || Date_M || "
                                                "':' || Color_FG || ':' || Color_BG"),
                                 QStringLiteral("B")),
             QStringLiteral("page:1:1:20190404_153045:10:20"));
    QCOMPARE(m_book->note(1).Full_Text, QStringLiteral("page"));
    QCOMPARE(m_book->savePage(QStringLiteral("x"), now, false).result, store::SaveOutcome::Result::NoNote);
    // The file gone: nothing is stored, and the reason is told.
    QVERIFY(QFile::remove(m_book->path()));
    QCOMPARE(m_book->savePage(QStringLiteral("x"), now, true).result, store::SaveOutcome::Result::CannotOpen);
}

// What another window (a second notebook on the same file) does to the note the page shows.
enum class OtherWriter { Nothing, ChangesTheNote, WritesTheSameTextAgain, DeletesTheNote, ChangesAnotherNote };
Q_DECLARE_METATYPE(OtherWriter)

namespace {
// The other window's command, as its window runs it (the command, then the store of the order).
void actAsOtherWindow(Notebook &other, OtherWriter what, const QDateTime &when)
{
    TypedPage page;
    switch (what) {
    case OtherWriter::Nothing: return;
    case OtherWriter::ChangesTheNote:
    case OtherWriter::WritesTheSameTextAgain:
        QVERIFY(other.showNote(1));
        QVERIFY(other
                    .savePage(what == OtherWriter::ChangesTheNote ? QStringLiteral("theirs") : QStringLiteral("b"),
                              when, true)
                    .ok());
        return;
    case OtherWriter::DeletesTheNote:
        QCOMPARE(other.deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
        QVERIFY(other.storeOrder(0).ok);
        return;
    case OtherWriter::ChangesAnotherNote:
        QVERIFY(other.showNote(0));
        QVERIFY(other.savePage(QStringLiteral("theirs"), when, true).ok());
        return;
    }
}
} // namespace

void tst_Notebook::twoWritersOnOneNote_data()
{
    QTest::addColumn<OtherWriter>("other");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<store::SaveOutcome::Result>("result");
    // Titles and texts in stored order.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("pageAfter");

    using Result = store::SaveOutcome::Result;
    QTest::newRow("nobody else wrote: one ordinary write")
        << OtherWriter::Nothing << "mine" << Result::Saved << "A=a B=mine C=c" << 1;
    QTest::newRow("another note changed: no conflict")
        << OtherWriter::ChangesAnotherNote << "mine" << Result::Saved << "A=theirs B=mine C=c" << 1;
    QTest::newRow("the note changed: both texts kept") << OtherWriter::ChangesTheNote << "mine" << Result::Conflict
                                                       << "A=a B=theirs B (conflict 2019/04/04 15:30)=mine C=c" << 2;
    QTest::newRow("the same text written again later: a change all the same")
        << OtherWriter::WritesTheSameTextAgain << "mine" << Result::Conflict
        << "A=a B=b B (conflict 2019/04/04 15:30)=mine C=c" << 2;
    QTest::newRow("the note changed, the page holds nothing of its own: theirs stays")
        << OtherWriter::ChangesTheNote << "b" << Result::Saved << "A=a B=theirs C=c" << 1;
    QTest::newRow("the note deleted: it comes back with the page's text")
        << OtherWriter::DeletesTheNote << "mine" << Result::Created << "A=a B=mine C=c" << 1;
}

void tst_Notebook::twoWritersOnOneNote()
{
    QFETCH(OtherWriter, other);
    QFETCH(QString, typed);
    QFETCH(store::SaveOutcome::Result, result);
    QFETCH(QString, rows);
    QFETCH(int, pageAfter);
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(
        notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text, Date_M"),
                                              {"'A', 0, 0, 'a', '20190101_100000'", "'B', 1, 1, 'b', '20190101_100000'",
                                               "'C', 2, 0, 'c', '20190101_100000'"})));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->markEdited());

    Notebook window2;
    window2.setPath(file);
    QCOMPARE(window2.load(), LoadResult::Loaded);
    actAsOtherWindow(window2, other, now.addSecs(-60));
    window2.closeFile();

    const store::SaveOutcome saved = m_book->savePage(typed, now, true);
    QCOMPARE(saved.result, result);
    QCOMPARE(m_book->pagePosition(), pageAfter);
    QVERIFY(!m_book->isModified());
    // The outline in its order, each note with the text its row holds.
    QStringList shown;
    for (int p = 0; p < m_book->count(); ++p)
        shown << m_book->model().text(p) + u'=' +
                     notefiles::rowValue(file, QStringLiteral("ifnull(Full_Text, '')"), m_book->model().text(p));
    QCOMPARE(shown.join(u' '), rows);
    QCOMPARE(notefiles::dump(file, QStringLiteral("ID")).split(u'\n').size(), m_book->count());
    // The page's next save goes into the note it belongs to now; after a page that held nothing of its own,
    // an edit of what it shows is the other writer's change met again.
    if (typed == u"b") {
        QVERIFY(m_book->markEdited());
        QCOMPARE(m_book->savePage(QStringLiteral("b2"), now, true).result, store::SaveOutcome::Result::Conflict);
        return;
    }
    QVERIFY(m_book->markEdited());
    QCOMPARE(m_book->savePage(QStringLiteral("again"), now, true).result, store::SaveOutcome::Result::Saved);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), m_book->model().text(pageAfter)),
             QStringLiteral("again"));
    if (result == store::SaveOutcome::Result::Conflict) {
        QCOMPARE(saved.conflictOf, 1);
        QCOMPARE(notefiles::rowValue(file, QStringLiteral("Level_H"), saved.conflictTitle), QStringLiteral("1"));
        // Made now, and modified with the save that followed: a conflict note is never without its stamps.
        QCOMPARE(notefiles::rowValue(file, QStringLiteral("Date_C"), saved.conflictTitle), base::timeStamp(now));
        QCOMPARE(notefiles::rowValue(file, QStringLiteral("Date_M"), saved.conflictTitle), base::timeStamp(now));
    }
}

enum class OtherChange {
    AddsANote,
    ChangesThePagesNote,
    DeletesThePagesNote,
    ChangesItsNoteWithoutEdits,
    RecoloursItsNoteWithoutEdits,
    StampsItsNoteWithoutEdits
};
Q_DECLARE_METATYPE(OtherChange)

void tst_Notebook::reloadKeepsWhatTheUserHas_data()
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
        row("the page's note deleted: it waits at the end without a row")
            << OtherChange::DeletesThePagesNote << "A(0) C(0) D(1) B(0)" << 3 << true << false << QByteArray()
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

void tst_Notebook::reloadKeepsWhatTheUserHas()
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
void tst_Notebook::ownWriteEndsTheBackgroundRead()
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

void tst_Notebook::mergeOfAConflictCopy()
{
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(
        notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text, Date_M"),
                                              {"'A', 0, 0, 'a', '1'", "'B', 1, 1, 'b', '1'", "'C', 2, 0, 'c', '1'"})));
    const QString copy = path(QStringLiteral("notes.sync-conflict-20261216-101010-ABCDEFG.db"));
    QVERIFY(QFile::copy(file, copy));
    // The copy changed B and has a new branch D with E under it, with looks and stamps of their own.
    QVERIFY(notefiles::run(
        copy, QStringLiteral("UPDATE Notes SET Full_Text = 'b elsewhere', Date_M = '2' WHERE ID = 2;"
                             "INSERT INTO Notes (Title, Level_V, Level_H, Full_Text, Date_C, Date_M, Color_FG, Color_BG, "
                             "Color_Title, Icon_Number, Expanded) VALUES "
                             "('D', 3, 0, 'd', '20240101_101010', '20240102_111111', 255, 65280, 16711680, 7, 2),"
                             "('E', 4, 1, 'e', '20230101_000000', NULL, 0, NULL, 0, NULL, 8)")));
    const QString dropbox = path(QStringLiteral("notes (Ann's conflicted copy 2026-12-16).db"));
    for (const QString &name : {dropbox, path(QStringLiteral("notes-old.db")), path(QStringLiteral("other.db"))})
        QVERIFY(testfiles::write(name, "x"));
    QCOMPARE(store::conflictCopiesOf(file), QStringList({dropbox, copy}));

    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    const QByteArray copyBytes = testfiles::read(copy);
    const QByteArray fileRows = notefiles::dump(file, QStringLiteral("ID, Title, Full_Text, Date_M")).toUtf8();
    const std::optional<std::vector<store::NewNote>> notes = m_book->notesToMerge(copy);
    QVERIFY(notes);
    QStringList offered;
    for (const store::NewNote &note : *notes)
        offered << note.title + u'=' + QString::fromUtf8(note.text);
    QCOMPARE(offered.join(u' '), QStringLiteral("B=b elsewhere D=d E=e"));
    QVERIFY(!m_book->notesToMerge(dropbox)); // no database

    std::vector<store::NewNote> made{{QStringLiteral("Merged from copy"), 0, {}}};
    made.insert(made.end(), notes->begin(), notes->end());
    QCOMPARE(m_book->insertNotes(-1, made, now), 3);
    // The copy's shape below the new note (B's parent is not merged: B goes right under it), D open as it was.
    const QString merged = QStringLiteral("A(0) B(1) C(0) Merged from copy(0) B(1) D(1) E(2)");
    QCOMPARE(outlinetext::flat(m_book->model()), merged);
    QCOMPARE(notefiles::storedOutline(file), merged);
    QVERIFY(m_book->model().isExpanded(5));
    // Every column of the merged rows as the copy holds it, but for their IDs and places.
    const QString columns =
        QStringLiteral("Title, Full_Text, Date_C, Date_M, quote(Color_FG), quote(Color_BG), quote(Color_Title), "
                       "quote(Icon_Number)");
    QCOMPARE(notefiles::dump(file, columns).split(u'\n').mid(5), notefiles::dump(copy, columns).split(u'\n').mid(3));
    // Nothing of the file's own notes changed, and the copy is as it was.
    QVERIFY(notefiles::dump(file, QStringLiteral("ID, Title, Full_Text, Date_M")).toUtf8().startsWith(fileRows));
    QCOMPARE(testfiles::read(copy), copyBytes);
    QCOMPARE(m_book->notesToMerge(copy)->size(), size_t(0));
}

void tst_Notebook::depthsOfACopyAreBounded_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("depth");
    const int deepest = 1 << 20;
    QTest::newRow("int's largest") << "2147483647" << 1 + deepest;
    QTest::newRow("past int's range") << "4294967297" << 1 + deepest;
    QTest::newRow("64 bits' largest") << "9223372036854775807" << 1 + deepest;
    QTest::newRow("64 bits' least") << "-9223372036854775808" << 1;
    QTest::newRow("as a real") << "2.5" << 3;
}

// Depths from another copy are read as 64-bit values and bounded once, so no sum with them overflows and a
// value past int's range is never taken by its low half.
void tst_Notebook::depthsOfACopyAreBounded()
{
    QFETCH(QString, stored);
    QFETCH(int, depth);
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'A', 0, 0"})));
    const QString copy = path(QStringLiteral("copy.db"));
    QVERIFY(notefiles::make(copy, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text"),
                                                  {"'Deep', 0, " + stored + ", 'deep'"})));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    const std::optional<std::vector<store::NewNote>> notes = m_book->notesToMerge(copy);
    QVERIFY(notes);
    QCOMPARE(notes->size(), size_t(1));
    QCOMPARE(notes->front().depth, depth);
    // The copy opened itself shows the note at the deepest level shown, or at the top.
    Notebook other;
    other.setPath(copy);
    QCOMPARE(other.load(), LoadResult::Loaded);
    QCOMPARE(other.count(), 1);
    QCOMPARE(other.model().level(0), 0);
}

QTEST_GUILESS_MAIN(tst_Notebook)
#include "tst_notebook.moc"
