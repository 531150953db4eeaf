#include "notebookfixture.h"
#include "search/titleorder.h"

#include <QDataStream>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <algorithm>
#include <atomic>
#include <random>
#include <future>
#include <thread>

// The notebook as the one gate of the open note file: its page binding, its commands on single notes, the
// deleted-notes archive and the history it keeps, each checked in the outline, the records and the file.
class tst_Notebook : public QObject, private NotebookFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void insertionRule_data();
    void insertionRule();
    void removeTakesBranch_data();
    void removeTakesBranch();
    void movesInABatchAreTakeAndInsert();
    void childrenReorderedAtOnceAsMovedOneByOne();
    void createNoteFile_data();
    void createNoteFile();
    void replacedFileTakesNoWrites();
    void addNote();
    void renameNote_data();
    void renameNote();
    void deleteNote_data();
    void deleteNote();
    void recoveredTextGoesToItsOwnNoteOnly_data();
    void recoveredTextGoesToItsOwnNoteOnly();
    void pageBindingFollowsItsNote();
    void pageStoredTextIsItsNotesRow();
    void deletedBranchComesBackWhole();
    void archiveListsANoteWhileItIsOut();
    void keptRowWithoutColumnsComesBackAsARow();
    void historyBelongsToTheOpenFile();
    void deletedNotesComeBackAfterARestart();
    void deletedNotesArchiveLimits();
    void archivedRowsKeepTheirFormat();
    void saveWritesThePagesOwnNote();
};

// Each row inserts X before the item at the given position. The level asked for is held between
// that of the next item and one more than that of the item before. With "A(0) B(1) C(2) D(0)" and
// position 3 the bounds are 0 and 3, so a request for 1 stays 1.
void tst_Notebook::insertionRule_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at the top is top-level") << "A(0) B(1)" << 0 << 3 << "X(0) A(0) B(1)";
    // Here both bounds meet: A allows at most 1 and the following B demands at least 1, so the
    // request for 0 becomes 1.
    QTest::newRow("after an item with sub-items is its first sub-item") << "A(0) B(1)" << 1 << 0 << "A(0) X(1) B(1)";
    QTest::newRow("append at level 0 after level 2") << "A(0) B(1) C(2)" << 3 << 0 << "A(0) B(1) C(2) X(0)";
    // B is at level 1, so the 7 asked for is cut to 2.
    QTest::newRow("never deeper than one below") << "A(0) B(1)" << 2 << 7 << "A(0) B(1) X(2)";
    // At level 0 X would take over C as its own sub-item, and C would lose A as its parent. The
    // lower bound of 1, taken from C, keeps the items below where they were.
    QTest::newRow("never shallower than the next item") << "A(0) B(1) C(1)" << 2 << 0 << "A(0) B(1) X(1) C(1)";
    QTest::newRow("requested level between the bounds")
        << "A(0) B(1) C(2) D(0)" << 3 << 1 << "A(0) B(1) C(2) X(1) D(0)";
    // A position outside 0..count is no error here but means the end, below zero as well as past
    // the last item.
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
    // A tester of its own is needed, since the one made in init() watches the notebook's model and
    // not this one.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    outlinetext::build(model, outline);
    // Only the title is set. The level passes separately as the requested one, and the model
    // decides what it becomes.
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

// A branch is the item and the deeper items that follow it without a break. Removing position 1
// from "A(0) B(1) C(2) D(3) E(1) F(0)" takes B, C and D and stops at E, whose level 1 is no deeper
// than that of B.
void tst_Notebook::removeTakesBranch_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leaf") << "A(0) B(1) C(1) D(0)" << 2 << "A(0) B(1) D(0)";
    QTest::newRow("whole branch") << "A(0) B(1) C(2) D(3) E(1) F(0)" << 1 << "A(0) E(1) F(0)";
    QTest::newRow("last sub-item") << "A(0) B(1) C(0)" << 1 << "A(0) C(0)";
    // Position 2 is the count and so already outside. The call leaves the outline as it is, as it
    // does for -1.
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
    // Items and records are held in step: a branch taken from the tree but left among the records
    // would shift the notes after it onto wrong items.
    QCOMPARE(int(model.records().size()), model.count());
    // No item follows the last one, so it can have no sub-items. The row where C goes as the last
    // sub-item checks that nothing is remembered of a branch that is gone.
    QVERIFY(!model.hasSubItems(model.count() - 1));
}

// A batch moves a branch where it lies (what a sort of many sub-notes does): the outline after is the one taking the
// branch out and putting it in gives, the tree sound and every note found by its serial.
void tst_Notebook::movesInABatchAreTakeAndInsert()
{
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        OutlineModel batched;
        OutlineModel told;
        QAbstractItemModelTester tester(&told, QAbstractItemModelTester::FailureReportingMode::QtTest);
        int level = 0;
        for (int k = 0, n = 2 + int(random.bounded(25)); k < n; ++k) {
            level = k == 0 ? 0 : std::max(0, level + int(random.bounded(3)) - 1);
            NoteRecord record;
            record.Title = QString::number(k);
            record.serial = quint32(k + 1);
            batched.insert(k, record, level);
            told.insert(k, record, level);
        }
        batched.beginBatch();
        for (int move = 0; move < 8; ++move) {
            const int from = int(random.bounded(batched.count()));
            const int end = batched.branchEnd(from);
            int to = int(random.bounded(batched.count() + 1));
            if (to > from && to < end)
                to = end;
            const int asked = int(random.bounded(4));
            QCOMPARE(batched.moveRun(from, end, to, asked), told.moveRun(from, end, to, asked));
            QVERIFY2(outlinetext::flat(batched) == outlinetext::flat(told), qPrintable(QStringLiteral("seed %1").arg(seed)));
        }
        batched.endBatch();
        QCOMPARE(outlinetext::tree(batched), outlinetext::flat(told));
        for (int p = 0; p < batched.count(); ++p)
            QCOMPARE(batched.positionOfSerial(batched.record(p).serial), p);
    }
}

// A note's sub-notes put in another order at once leave the outline as moving them one by one does.
void tst_Notebook::childrenReorderedAtOnceAsMovedOneByOne()
{
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        OutlineModel atOnce;
        OutlineModel oneByOne;
        int level = 0;
        for (int k = 0, n = 2 + int(random.bounded(30)); k < n; ++k) {
            level = k == 0 ? 0 : std::max(0, level + int(random.bounded(3)) - 1);
            NoteRecord record;
            record.Title = QString::number(k);
            record.serial = quint32(k + 1);
            atOnce.insert(k, record, level);
            oneByOne.insert(k, record, level);
        }
        // A note with sub-notes, or the top level.
        const int parent = int(random.bounded(atOnce.count() + 1)) - 1;
        std::vector<int> children;
        const int childLevel = parent < 0 ? 0 : atOnce.level(parent) + 1;
        for (int p = parent + 1, end = parent < 0 ? atOnce.count() : atOnce.branchEnd(parent); p < end;
             p = atOnce.branchEnd(p)) {
            if (atOnce.level(p) == childLevel)
                children.push_back(p);
        }
        std::vector<quint32> order;
        for (const int p : children)
            order.push_back(atOnce.record(p).serial);
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));
        // One by one: each after the one before it in the new order, the first first.
        oneByOne.beginBatch();
        for (size_t k = 0; k < order.size(); ++k) {
            const int from = oneByOne.positionOfSerial(order[k]);
            const int to = k == 0 ? parent + 1 : oneByOne.branchEnd(oneByOne.positionOfSerial(order[k - 1]));
            if (to != from)
                QVERIFY(oneByOne.moveRun(from, oneByOne.branchEnd(from), to, childLevel) >= 0);
        }
        oneByOne.endBatch();
        std::vector<int> positions;
        for (const quint32 serial : order)
            positions.push_back(atOnce.positionOfSerial(serial));
        QVERIFY(!atOnce.reorderChildren(parent, positions)); // outside a batch
        atOnce.beginBatch();
        if (positions.size() > 1)
            QVERIFY(!atOnce.reorderChildren(parent, {positions.front(), positions.front()}));
        QVERIFY(atOnce.reorderChildren(parent, positions));
        atOnce.endBatch();
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        QVERIFY2(outlinetext::flat(atOnce) == outlinetext::flat(oneByOne), where.constData());
        QVERIFY2(outlinetext::tree(atOnce) == outlinetext::flat(oneByOne), where.constData());
        for (int p = 0; p < atOnce.count(); ++p)
            QCOMPARE(atOnce.positionOfSerial(atOnce.record(p).serial), p);
    }
}

// The middle column is the enum as an int. Of the three names only the first can be created; with
// the others the notebook has to keep the path it had.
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
    // Two notes are loaded first, so that the emptied outline and the kept path are real changes
    // to observe and not the state of a new notebook.
    open(QStringLiteral("A(0) B(0)"));
    const QString before = m_book->path();
    // The bytes are compared later, not the rows, so even a rewrite with the same contents would
    // be noticed where the name already exists.
    const QByteArray existing = testfiles::read(before);
    QCOMPARE(int(m_book->createNoteFile(path(name))), result);
    // The outline is emptied whatever happens; the file made holds the empty table, ready for the first note.
    QCOMPARE(m_book->count(), 0);
    QCOMPARE(m_book->path(), current ? path(name) : before);
    QCOMPARE(testfiles::read(before), existing);
    QVERIFY(!m_book->isFileOpen());
    if (current) {
        // A count of 0 and not an error shows that the Notes table exists and is empty.
        QCOMPARE(notefiles::dump(path(name), QStringLiteral("COUNT(*)")), QStringLiteral("0"));
        // The new file has to serve as any other: it loads, its first note takes position 0, and
        // saving the page makes the row.
        QCOMPARE(m_book->load(), LoadResult::Loaded);
        QCOMPARE(m_book->addNote(QStringLiteral("First")), 0);
        QCOMPARE(m_book->savePage(QStringLiteral("text"), now, true).result, store::SaveOutcome::Result::Created);
    }
}

// The file at the path is no longer the one that was loaded, though its table looks the same.
// Writing by ID would put the text of A into a row of another file, so save, move and store all
// have to stop before they write.
void tst_Notebook::replacedFileTakesNoWrites()
{
    open(QStringLiteral("A(0) B(0)"));
    const QString other = path(QStringLiteral("other.db"));
    QVERIFY(notefiles::make(
        other, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'Other A', 0, 0", "'Other B', 1, 0"})));
    // The contents are taken before the rename, under the other name. At the end the file at the
    // notebook's path must still hold them.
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
    // The typing could not be stored, so it stays pending and is not lost.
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
    // Loading binds the notebook to the file now at the path, so a store no longer counts it as
    // replaced.
    QVERIFY(!m_book->storeOrder(0).fileReplaced);
}

void tst_Notebook::addNote()
{
    open(QStringLiteral("A(0) B(1) C(2)"));
    // A new note is appended at level 0 and is on the page at once. It has no row until the page
    // is saved, which is why savePage() below reports Created and not Saved.
    const int position = m_book->addNote(QStringLiteral("New"));
    QCOMPARE(position, 3);
    QCOMPARE(m_book->pagePosition(), 3);
    const store::SaveOutcome saved = m_book->savePage(QString(), now, true);
    QCOMPARE(saved.result, store::SaveOutcome::Result::Created);
    // The ID is known only after the insert. It is the highest in the table plus one, and the
    // record in the notebook has to take it over, or a later save could not find the row.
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
    // Still four rows: the second save updated the row made by the first.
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
    // The page is bound only when the row asks for it. With -1 the rename meets a notebook without
    // a page.
    if (page >= 0)
        QVERIFY(m_book->showNote(page));
    TypedPage typed(QStringLiteral("typed"));
    const std::optional<store::SaveOutcome> renamed = m_book->renameNote(target, QStringLiteral("New"), typed);
    // No value means refused. With no page, page is -1 and the target 0, so the comparison gives
    // the same answer.
    QCOMPARE(renamed.has_value(), page == target);
    // The title is stored with the page, at once.
    QCOMPARE(int(typed.saves.size()), renamed ? 1 : 0);
    if (renamed)
        QVERIFY(renamed->ok());
    else if (page >= 0)
        QVERIFY(m_book->savePage(QString(), now, true).ok());
    // In the refused rows the page has been saved once more by now, so a new title left waiting
    // somewhere would have reached the file and would show here.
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
    // Kept as ints, since the column is declared so. The test turns the outcome into an int as
    // well.
    const int refused = int(DeleteOutcome::Result::Refused);
    const int deleted = int(DeleteOutcome::Result::Deleted);
    QTest::newRow("the page's own note takes its edits along")
        << "A(0) B(0) C(0)" << 2 << true << 2 << false << "A(0) B(0)" << -1 << deleted << "dropped";
    // A goes, so B's place becomes 0 and C's 1. The page follows C from 2 to 1, and its text is
    // stored before the delete.
    QTest::newRow("a note before the page's: the edits are stored first")
        << "A(0) B(0) C(0)" << 2 << true << 0 << false << "B(0) C(0)" << 1 << deleted << "saved";
    QTest::newRow("a note after the page's")
        << "A(0) B(0) C(0)" << 0 << false << 1 << false << "A(0) C(0)" << 0 << deleted << "";
    // The refusal comes before the page is asked, so its edits are neither saved nor dropped and
    // stay pending.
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
    // Taken before the delete, since positions shift with it. The title finds the page's row again
    // afterwards.
    const QString pageTitle = m_book->note(page).Title;
    if (edited)
        QVERIFY(m_book->markEdited());
    // With the file gone the page's edits cannot be saved. The delete has to stop there and keep
    // the outline, or typing and note would both be lost.
    if (fileGone)
        QVERIFY(QFile::remove(m_book->path()));
    TypedPage typed(QStringLiteral("typed"));
    const DeleteOutcome outcome = m_book->deleteNote(target, typed);
    QCOMPARE(int(outcome.result), result);
    // The two flags and the result have to tell the same story: statements that ran and succeeded
    // exactly when the note is reported as deleted.
    QCOMPARE(outcome.statements.tried && outcome.statements.ok, outcome.result == DeleteOutcome::Result::Deleted);
    // Dropped edits are looked for first, then no call at all, and only then is the first save
    // read. In that order saves[0] is never read from an empty list.
    const QString told = typed.drops > 0       ? QStringLiteral("dropped")
                         : typed.saves.empty() ? QString()
                         : typed.saves[0].ok() ? QStringLiteral("saved")
                                               : QStringLiteral("kept");
    QCOMPARE(told, pageEdits);
    QCOMPARE(m_book->pagePosition(), pageAfter);
    // Edits neither stored nor dropped stay pending.
    QCOMPARE(m_book->isModified(), edited && (pageEdits.isEmpty() || pageEdits == QStringLiteral("kept")));
    // There is no file left to compare with, so only the outline in memory is checked and the test
    // ends.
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
    QTest::addColumn<int>("expected");      // the note that takes the text: 1 its own, -1 none, else a new one
    QTest::addColumn<bool>("rowMade");      // whether a new note got its row
    QTest::newRow("nothing: its own note") << "" << 1 << false;
    // The delete is read in before the new note is saved: it is the second note then.
    QTest::newRow("the note deleted") << "DELETE FROM Notes WHERE Title = 'B'" << 1 << true;
    QTest::newRow("the note's text changed") << "UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'B'" << 2 << true;
    QTest::newRow("typed into a note without a row") << "no row" << 2 << true;
    QTest::newRow("another file renamed over it") << "replace" << 2 << false;
    QTest::newRow("the other machine's version renamed over it") << "delivered" << 1 << false;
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
    } else if (meanwhile == u"delivered") {
        const QString other = path(QStringLiteral("other.db"));
        QVERIFY(QFile::copy(file, other));
        QVERIFY(notefiles::run(other, QStringLiteral("UPDATE Notes SET Full_Text = 'changed there' WHERE Title = 'A'")));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(other, file));
        // The program starts again on it.
        m_book->setPath(file);
        QCOMPARE(m_book->load(), LoadResult::Loaded);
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
    if (position >= 0 && (position != 1 || meanwhile.startsWith(u"DELETE"))) {
        QCOMPARE(m_book->note(position).Title, QStringLiteral("B"));
        QCOMPARE(m_book->pagePosition(), position);
        QCOMPARE(m_book->note(position).hasRow, rowMade);
        QCOMPARE(after.size() > before.size(), rowMade);
        if (rowMade)
            QVERIFY2(after.endsWith(QStringLiteral(":B:")), qPrintable(after));
    } else {
        QCOMPARE(after, before);
        QCOMPARE(m_book->count(), 2);
    }
}

// The page is bound to a note, not to a position. Typing begun in B has to end up in B's row even
// after another note has moved above it.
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
    // This is B's ID, not its position, which is 1. That is why the answer holds when positions
    // shift.
    QCOMPARE(m_book->pendingNote(), 2);
    // Another note moves above the page's: the edits still go into B.
    QCOMPARE(m_book->moveNote(2, MoveDirection::Up), 1);
    // C went up to 1, so B and the page with it are now at 2.
    QCOMPARE(m_book->pagePosition(), 2);
    QVERIFY(savePending(*m_book, QStringLiteral("typed into B")));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("B")),
             QStringLiteral("typed into B"));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("C")),
             QStringLiteral("text of C"));
    // A released page takes no typing.
    m_book->releasePage();
    QVERIFY(!m_book->markEdited());
    // Without a bound note a save has nowhere to write and says so. It does not fall back to the
    // note last shown.
    QCOMPARE(m_book->savePage(QStringLiteral("x"), now, true).result, store::SaveOutcome::Result::NoNote);
    QVERIFY(!m_book->showNote(7));
    // Asking for a note that does not exist gives no value and binds nothing.
    QCOMPARE(m_book->pagePosition(), -1);
}

void tst_Notebook::pageStoredTextIsItsNotesRow()
{
    open(QStringLiteral("A(0) B(0)"));
    // Another program changed B's text since the load: the page's edits go over the row's text, and the
    // search reads it too.
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' || char(13, 10) || "
                                                          "'line' WHERE Title = 'B'")));
    // Showing a note reads its row anew, so the text written by the other program since the load
    // reaches the page and the record.
    QVERIFY(m_book->showNote(1));
    // The bytes come back as stored, carriage return included. A changed line end would make the
    // text look edited.
    QCOMPARE(m_book->pageStoredText(), QByteArray("theirs\r\nline"));
    QCOMPARE(m_book->note(1).Full_Text, QByteArray("theirs\r\nline"));
    // Recovered text is the base until the page is saved.
    m_book->setRecoveredBase(QStringLiteral("recovered"));
    QCOMPARE(m_book->pageStoredText(), QByteArray("recovered"));
    // Saving makes the text just written the new base, so the recovered one has no further part in
    // later comparisons.
    QVERIFY(m_book->savePage(QStringLiteral("saved"), now, true).ok());
    QCOMPARE(m_book->pageStoredText(), QByteArray("saved"));
    m_book->setRecoveredBase(QStringLiteral("recovered"));
    // The base belongs to the note on the page. Showing another one drops it, and A, which has no
    // text, gives an empty one.
    QVERIFY(m_book->showNote(0));
    QCOMPARE(m_book->pageStoredText(), QByteArray());
    m_book->releasePage();
    QCOMPARE(m_book->pageStoredText(), QByteArray());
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

// An archive entry whose kept row has no column (an archive made elsewhere) comes back as a note with a row of the
// file, still there at the next open.
void tst_Notebook::keptRowWithoutColumnsComesBackAsARow()
{
    open(QStringLiteral("A(0)"));
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    const std::optional<std::vector<qint64>> entries =
        archive.keepAll(QStringLiteral("elsewhere.db"), {{{0, store::RowValues()}}}, QDateTime::currentDateTime());
    QVERIFY(entries && entries->size() == 1);
    QCOMPARE(m_book->putBack(entries->front(), false, -1), 1);
    QVERIFY(m_book->storeOrder(-1).ok);
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QCOMPARE(m_book->count(), 2);
    QVERIFY(m_book->note(1).hasRow);
    m_book->setDeletedNotes(nullptr);
}

// The archive lists a note exactly while it is out of the file, whichever way it went out and came back.
void tst_Notebook::archiveListsANoteWhileItIsOut()
{
    open(QStringLiteral("A(0) B(0) C(0)"));
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    // Asks the archive anew at each call, since undo, redo and putting back change it through the
    // notebook.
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
    // Undoing the putting back takes the note out of the file again, so it has to be listed once
    // more. Otherwise it would be in neither place.
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 1);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 0);
    verifyEverywhere(QStringLiteral("A(0) B(0) C(0)"));
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 1);
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(listed(), 0);
    // Both steps redone: B was deleted from the middle and then put back with -1, which means the
    // end.
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    m_book->setDeletedNotes(nullptr);
}

void tst_Notebook::historyBelongsToTheOpenFile()
{
    open(QStringLiteral("A(0) B(0)"));
    TypedPage page;
    QVERIFY(m_book->setIcon(0, 5).ok);
    QVERIFY(m_book->history().canUndo());
    // Even the same path loaded again counts as a newly opened file. The steps refer to the
    // outline as it was before, so they are dropped.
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
    // The text is long on purpose. hex() of 150000 zero bytes gives 300000 digits, and turning
    // each 00 into xx makes 300000 letters, so reading back also covers large values.
    QVERIFY(
        notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'first line of B' || char(13, 10) "
                                                      "|| replace(hex(zeroblob(150000)), '00', 'xx'), "
                                                      "Date_C = '20190101_101010', Locked = 1.5 WHERE Title = 'B'")));
    // The row with its storage classes, taken before the delete. It is compared after the note has
    // gone through the archive and a new notebook.
    const QString rowBefore =
        notefiles::dump(m_book->path(), QStringLiteral("ID, Title, quote(Date_C), quote(Full_Text), "
                                                       "quote(Locked), quote(Color_FG)"));
    {
        // The block ends the life of this archive object, as the end of the program would. What is
        // found later comes from its file.
        store::DeletedNotes archive(archiveFolder);
        m_book->setDeletedNotes(&archive);
        TypedPage page;
        page.time = QDateTime::currentDateTime();
        const DeleteOutcome deleted = m_book->deleteNote(1, page);
        QVERIFY(deleted.statements.ok && deleted.archived);
        m_book->setDeletedNotes(nullptr);
    }
    // The mask covers the bits of owner, current user, group and others. Only reading and writing
    // for the owner may be set, which Qt also reports as the current user's, so deleted texts stay
    // closed to other accounts.
    QCOMPARE(QFile::permissions(archiveFolder + QStringLiteral("/deleted-notes.sqlite")) & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // A folder needs the execute bit to be entered. Here too group and others get nothing.
    QCOMPARE(QFile::permissions(archiveFolder) & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                             QFileDevice::WriteUser | QFileDevice::ExeUser);

    // A new start: another notebook, another archive on the same folder.
    m_tester.reset();
    // The new notebook replaces the old one, whose tester went first. No tester is made for it, so
    // the tree is not watched in the rest of this test.
    m_book = std::make_unique<Notebook>();
    m_book->setPath(path(QStringLiteral("notes.db")));
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    store::DeletedNotes archive(archiveFolder);
    const std::vector<store::DeletedNotes::Entry> entries = archive.entries(QDateTime::currentDateTime());
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(entries[0].title, QStringLiteral("B"));
    // Only the first line, without its line end, although the text has 300000 more characters.
    QCOMPARE(entries[0].firstLine, QStringLiteral("first line of B"));
    QCOMPARE(entries[0].noteFile, QFileInfo(m_book->path()).absoluteFilePath());
    const std::optional<store::DeletedNotes::Branch> kept = archive.branch(entries[0].entry);
    QVERIFY(kept && kept->size() == 1);
    // A second copy of the note, put back once the first is in again.
    const std::optional<qint64> copy = archive.keep(m_book->path(), *kept, QDateTime::currentDateTime());
    // Kept a second time from the same contents, so that two entries with the same old ID exist.
    QVERIFY(copy);
    m_book->setDeletedNotes(&archive);
    const int position = m_book->putBack(entries[0].entry, true, -1);
    // With -1 the note comes back at the end, not in its old place under A.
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
    // Two notes are called B now, so verifyEverywhere() cannot be used here: it finds rows by
    // their title.
    QVERIFY(m_book->storeOrder(under).ok);
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B(1) C(0) B(0)"));
    QCOMPARE(notefiles::storedOutline(m_book->path()), QStringLiteral("A(0) B(1) C(0) B(0)"));
    // The first one back took its old ID, so the second had to get a new one. With a shared ID,
    // one note's edits would land in both rows.
    QVERIFY(m_book->note(1).ID != m_book->note(3).ID);
    QVERIFY(archive.entries(QDateTime::currentDateTime()).empty());
    // Undone, the note put back goes again, and the archive keeps it once more.
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    verifyEverywhere(QStringLiteral("A(0) C(0) B(0)"));
    // Undoing the putting back takes the note out of the file, so the archive has to hold it
    // again, or it would be lost.
    QCOMPARE(int(archive.entries(QDateTime::currentDateTime()).size()), 1);
    m_book->setDeletedNotes(nullptr);
}

void tst_Notebook::deletedNotesArchiveLimits()
{
    // Kept for thirty days.
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    const QDateTime today = QDateTime::currentDateTime();
    const store::RowValues row{{QStringLiteral("Title"), {store::ColumnValue::Type::Text, 0, 0, "Old"}}};
    // One entry is 31 days old and the other 29, on either side of the limit. Only the younger one
    // is listed.
    QVERIFY(archive.keep(QStringLiteral("notes.db"), {{0, row}}, today.addDays(-31)));
    QVERIFY(archive.keep(QStringLiteral("notes.db"), {{0, row}}, today.addDays(-29)));
    QCOMPARE(int(archive.entries(today).size()), 1);
    // Takes the entry's number from the list itself, since the numbers of the two entries are not
    // known here.
    QVERIFY(archive.forget(archive.entries(today).front().entry));
    QVERIFY(archive.entries(today).empty());

    // An archive that cannot be written never blocks the delete.
    QVERIFY(testfiles::write(path(QStringLiteral("blocked")), "a file where the folder would be"));
    store::DeletedNotes blocked(path(QStringLiteral("blocked/ZELQ_Quillory_SQL")));
    open(QStringLiteral("A(0) B(0)"));
    m_book->setDeletedNotes(&blocked);
    TypedPage page;
    // The delete goes ahead without its archive, and archived tells the caller so. Only the undo
    // history could still bring the note back.
    const DeleteOutcome deleted = m_book->deleteNote(0, page);
    QVERIFY(deleted.statements.ok);
    QVERIFY(!deleted.archived);
    m_book->setDeletedNotes(nullptr);
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("Title")), QStringLiteral("B"));
}

// The archive's rows are bytes that earlier versions wrote and read with the toolkit's data stream (version 6.0):
// packed here, every kind of value comes out byte for byte as that stream writes it, and unpacks to itself.
void tst_Notebook::archivedRowsKeepTheirFormat()
{
    using Type = store::ColumnValue::Type;
    const store::RowValues row{
        {QStringLiteral("ID"), {Type::Integer, -4294967297, 0, {}}},
        {QStringLiteral("Title"), {Type::Text, 0, 0, QByteArray("Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x9d")}},
        {QStringLiteral("Full_Text"), {Type::Text, 0, 0, QByteArray("")}},
        {QStringLiteral("Font_Name"), {Type::Null, 0, 0, QByteArray()}},
        {QStringLiteral("Level_V"), {Type::Real, 0, -2.5e-300, {}}},
        {QStringLiteral("Extra"), {Type::Blob, 0, 0, QByteArray("\0\xff\x01", 3)}},
        {QString(), {Type::Text, 0, 0, QByteArray("no name")}},
        {QStringLiteral("\u00e9t\u00e9"), {Type::Integer, 7, 0, {}}},
    };
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(row.size());
        for (const auto &[name, value] : row)
            out << name << qint32(value.type) << value.integer << value.real << value.bytes;
    }
    QCOMPARE(store::packRow(row), expected);
    const std::optional<store::RowValues> back = store::unpackRow(store::packRow(row));
    QVERIFY(back);
    QCOMPARE(back->size(), row.size());
    for (size_t k = 0; k < row.size(); ++k) {
        QCOMPARE((*back)[k].first, row[k].first);
        QCOMPARE((*back)[k].second.bytes, row[k].second.bytes);
        QCOMPARE((*back)[k].second.bytes.isNull(), row[k].second.bytes.isNull());
    }
    // A branch's sub-notes: their count, then each one's depth and packed row.
    const store::DeletedNotes::Branch branch{{0, row}, {1, row}, {2, {}}};
    QByteArray below;
    {
        QDataStream out(&below, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(2) << qint32(1) << store::packRow(row) << qint32(2) << store::packRow({});
    }
    QCOMPARE(store::packBelow(branch), below);
}

void tst_Notebook::saveWritesThePagesOwnNote()
{
    open(QStringLiteral("A(0) B(1)"));
    QVERIFY(m_book->showNote(1));
    // Sets the colours of the page only. They reach the row with the save below, as 10 for the
    // text and 20 for the background.
    m_book->setPageColors(10, 20);
    const store::SaveOutcome saved = m_book->savePage(QStringLiteral("page"), now, true);
    QCOMPARE(saved.result, store::SaveOutcome::Result::Saved);
    QCOMPARE(notefiles::rowValue(m_book->path(),
                                 QStringLiteral("Full_Text || ':' || Level_V || ':' || Level_H || ':' || Date_M || "
                                                "':' || Color_FG || ':' || Color_BG"),
                                 QStringLiteral("B")),
             QStringLiteral("page:1:1:20190404_153045:10:20"));
    QCOMPARE(m_book->note(1).Full_Text, QStringLiteral("page"));
    // With false as its last argument savePage() answers NoNote, although a note is on the page.
    QCOMPARE(m_book->savePage(QStringLiteral("x"), now, false).result, store::SaveOutcome::Result::NoNote);
    // The file gone: nothing is stored, and the reason is told.
    QVERIFY(QFile::remove(m_book->path()));
    // The missing file has a result of its own, different from a failed write and from having no
    // note.
    QCOMPARE(m_book->savePage(QStringLiteral("x"), now, true).result, store::SaveOutcome::Result::CannotOpen);
}

// Starts the tests with a core application only, since no window is needed.
QTEST_GUILESS_MAIN(tst_Notebook)
#include "tst_notebook.moc"
