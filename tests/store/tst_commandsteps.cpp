/*
 * Drives an open notebook through its outline commands and compares what each leaves behind with
 * an outline written as text, where "A(0) B(1)" is note A at the top level with B one level below
 * it. Tables supply the start, the command and the result to one test body per group. A move,
 * drop, branch command or sort changes the outline first; storeOrder follows it before the file is
 * read. The branch and sort tests also take a snapshot of every column before and after a command,
 * and undo and redo must come back to exactly those snapshots.
 */
#include "notebookfixture.h"
#include "search/titleorder.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <atomic>
#include <future>
#include <thread>

// The outline commands' rules, run through the notebook: moves, drops, the branch commands and the sort, each
// checked in the outline, the records and the file.
class tst_CommandSteps : public QObject, private NotebookFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test and around each row of a data table, so a
    // row starts from what setUp makes and not from what the row before left.
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    // Qt Test pairs a table with its test by name: moves_data fills the rows, then moves runs once
    // for each. Renaming one without the other leaves QFETCH without its columns.
    void moves_data();
    void moves();
    void moveLeftRebuildsKeepingLooks();
    void drops_data();
    void drops();
    void deepLevelsAreHeldUntilMoved();
    void branchCommands_data();
    void branchCommands();
    void sortSubNotes();
    void sortOfManySubNotes();
    void deepBranchMovesWhole();
    void depthsFromOutsideAreBounded();
};

void tst_CommandSteps::moves_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("selected");
    QTest::addColumn<MoveDirection>("direction");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("selectedAfter"); // -1: refused
    using D = MoveDirection;
    // C at place 2 changes places with B at place 1 and takes B's level 1, so it becomes the first
    // sub-note of A and B stays as the second.
    QTest::newRow("up takes the level of the item before") << "A(0) B(1) C(0)" << 2 << D::Up << "A(0) C(1) B(1)" << 1;
    // The item before B is its own parent A, so B takes A's place 0 and level 0 and leaves the
    // branch.
    QTest::newRow("first sub-item up goes before its parent")
        << "A(0) B(1) C(0)" << 1 << D::Up << "B(0) A(0) C(0)" << 0;
    QTest::newRow("down refused for a note with sub-items")
        << "A(0) B(1) C(0)" << 0 << D::Down << "A(0) B(1) C(0)" << -1;
    QTest::newRow("down out of a branch") << "A(0) B(1) C(0)" << 1 << D::Down << "A(0) C(0) B(0)" << 2;
    // B has the sub-note C, so the place right after B lies inside B's branch. A moves there and
    // goes from level 0 to level 1, beside C.
    QTest::newRow("down into a branch") << "A(0) B(0) C(1)" << 0 << D::Down << "B(0) A(1) C(1)" << 1;
    QTest::newRow("right under the item before") << "A(0) B(0) C(0)" << 1 << D::Right << "A(0) B(1) C(0)" << 1;
    // A note can be at most one level below the note before it. B is already at 1 under A at 0, so
    // nothing changes, but the answer is its place 1 and not the -1 of a refusal.
    QTest::newRow("right on a first sub-item keeps its level")
        << "A(0) B(1) C(0)" << 1 << D::Right << "A(0) B(1) C(0)" << 1;
    // Only B's level changes, from 1 to 0. C keeps level 1, and as it now follows a top-level B it
    // belongs to B and no longer to A.
    QTest::newRow("left makes later siblings sub-items")
        << "A(0) B(1) C(1) D(0)" << 1 << D::Left << "A(0) B(0) C(1) D(0)" << 1;
    QTest::newRow("left on a top-level note") << "A(0) B(0)" << 1 << D::Left << "A(0) B(0)" << 1;
    QTest::newRow("left refused for a note with sub-items")
        << "A(0) B(1) C(2) D(3) E(2)" << 2 << D::Left << "A(0) B(1) C(2) D(3) E(2)" << -1;
    QTest::newRow("up on the first note") << "A(0) B(0)" << 0 << D::Up << "A(0) B(0)" << -1;
    QTest::newRow("down on the last note") << "A(0) B(0)" << 1 << D::Down << "A(0) B(0)" << -1;
    QTest::newRow("right on the first note") << "A(0) B(0)" << 0 << D::Right << "A(0) B(0)" << -1;
}

void tst_CommandSteps::moves()
{
    QFETCH(QString, outline);
    QFETCH(int, selected);
    QFETCH(MoveDirection, direction);
    QFETCH(QString, expected);
    QFETCH(int, selectedAfter);
    open(outline);
    QVERIFY(m_book->showNote(selected));
    // Positions shift in a move, so the note is remembered by its ID; the same ID must be found at
    // the position the move returns.
    const qint64 id = m_book->model().noteId(selected);
    const int moved = m_book->moveNote(selected, direction);
    QCOMPARE(moved, selectedAfter);
    // A refused move passes -1 here. The store still runs, so a refusal is checked in the file
    // after a store as well.
    m_book->storeOrder(moved);
    verifyEverywhere(expected);
    if (moved >= 0) {
        QCOMPARE(m_book->model().noteId(moved), id);
        // The moved note is still the one on the page.
        QCOMPARE(m_book->pagePosition(), moved);
    }
}

// Moving B left turns C into its sub-note, which changes the tree's shape and not just one row.
// What the view keeps beside the notes must survive that: the open state of A, its title colour,
// the highlight on D and the note on the page.
void tst_CommandSteps::moveLeftRebuildsKeepingLooks()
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
    // The colour number 255 comes back as pure red, so red is the lowest byte of the number,
    // unlike in a QRgb value, where that byte is blue.
    QCOMPARE(model.frontColor(0), QColor(255, 0, 0));
    QCOMPARE(model.backColor(3), QColor(Qt::green));
    // The page shows D, which is not the note moved. The move returns place 1 for B, and the page
    // must not follow it there.
    QCOMPARE(m_book->pagePosition(), 3);
    // The IDs run from 1 in the order of the outline, and a move to the left changes depth but not
    // order, so place 0 still has ID 1 and place 3 has ID 4.
    for (int p = 0; p < model.count(); ++p)
        QCOMPARE(model.noteId(p), qint64(p + 1));
}

// A dropped note lands right after its target. If the target has sub-notes, it becomes the first
// of them at their level; dropped where nothing follows, it keeps its own level, as A does at 0
// after the nested C.
void tst_CommandSteps::drops_data()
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
    // C already stands right after B, so the outline comes out the same, yet the result is Moved.
    // Unchanged is the answer for a note dropped on itself.
    QTest::newRow("onto the item before it") << "A(0) B(1) C(1)" << 2 << 1 << "A(0) B(1) C(1)" << Dropped::Moved;
    QTest::newRow("a note with sub-notes is refused")
        << "A(0) B(1) C(0)" << 0 << 2 << "A(0) B(1) C(0)" << Dropped::HasSubNotes;
    // Two notes fill places 0 and 1, so target 2 equals the count and names no note.
    QTest::newRow("below the last note") << "A(0) B(0)" << 0 << 2 << "A(0) B(0)" << Dropped::NoNote;
}

void tst_CommandSteps::drops()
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
    // Moved or refused, the dragged note must still be the one on the page, found by its ID
    // because its position may have changed.
    QCOMPARE(m_book->model().noteId(m_book->pagePosition()), id);
}

// The outline shows no level above maxLevel, but the file may hold deeper ones. The notebook keeps
// those real levels aside and writes them back, so that opening and saving a deep file does not
// flatten it.
void tst_CommandSteps::deepLevelsAreHeldUntilMoved()
{
    const QString file = path(QStringLiteral("deep.db"));
    // The recursion ends once i reaches 1002, which gives 1003 notes, N0 to N1002, each one level
    // below the note before.
    QVERIFY(notefiles::make(
        file, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1002) "
                             "INSERT INTO Notes (Title, Level_V, Level_H, Expanded) "
                             "SELECT 'N' || i, i, i, 8 FROM n")));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    // With a limit of 1000, only N1001 and N1002 are too deep, hence two held levels.
    QCOMPARE(m_book->heldLevels(), 2);
    QCOMPARE(m_book->model().level(1002), OutlineModel::maxLevel);
    // N1001 is shown at level 1000, the same as N1000, so in the outline N1000 has no sub-note
    // although the file nests one under it.
    QVERIFY(m_book->model().hasSubItems(1000) == false);
    QVERIFY(m_book->storeOrder(-1).ok);
    // Place and level were written equal for each note. The sum counts the rows where they still
    // are, so 1003 means that the store flattened none.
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

// Target is -1 for the commands that take none, and an empty expected outline marks a refusal.
// Places run from 0 for A to 5 for C, so position 3 with command "up" moves B together with B1.
void tst_CommandSteps::branchCommands_data()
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
    // B1 is the last note of B's branch, so A's branch lands after it at its own top level and
    // does not become part of B.
    QTest::newRow("drop a branch on a sub-note") << "drop" << 0 << 4 << "B(0) B1(1) A(0) A1(1) A2(2) C(0)";
    QTest::newRow("drop a branch on an open parent") << "drop" << 5 << 3 << "A(0) A1(1) A2(2) B(0) C(1) B1(1)";
    QTest::newRow("drop a branch on the last note") << "drop" << 0 << 5 << "B(0) B1(1) C(0) A(0) A1(1) A2(2)";
    QTest::newRow("drop into its own branch") << "drop" << 0 << 2 << "";
    QTest::newRow("paste after") << "paste after" << 0 << 5 << "B(0) B1(1) C(0) A(0) A1(1) A2(2)";
    // B goes under A2, which is at level 2, so it gets level 3 and its sub-note B1 level 4: a
    // pasted branch shifts as a whole and keeps its inner shape.
    QTest::newRow("paste under") << "paste under" << 3 << 2 << "A(0) A1(1) A2(2) B(3) B1(4) C(0)";
    QTest::newRow("paste into itself") << "paste under" << 0 << 1 << "";
    // The copy follows the whole branch and not just its first note; otherwise A1 and A2 would end
    // up under the copy.
    QTest::newRow("duplicate") << "duplicate" << 0 << -1 << "A(0) A1(1) A2(2) A(0) A1(1) A2(2) B(0) B1(1) C(0)";
    QTest::newRow("duplicate a nested note") << "duplicate" << 2 << -1 << "A(0) A1(1) A2(2) A2(2) B(0) B1(1) C(0)";
    Q_UNUSED(outline);
}

// Each branch command on a small outline: the rows it leaves, and its undo and redo to identical rows.
void tst_CommandSteps::branchCommands()
{
    QFETCH(QString, command);
    QFETCH(int, position);
    QFETCH(int, target);
    QFETCH(QString, expected);
    const QString outline = QStringLiteral("A(0) A1(1) A2(2) B(0) B1(1) C(0)");
    open(outline);
    // The statement writes to the file without the notebook knowing, so the file is loaded again
    // before any command runs.
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title, "
                                                          "Color_Title = 255, Icon_Number = 4")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    // The order is stored once before the snapshot, so that whatever this store writes is already
    // in it and is not taken for a change made by the command.
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString before = everyColumn(m_book->path());
    TypedPage page;
    // The commands answer in different types. Delete and drop are reduced to 0 or -1 here, so that
    // one check for -1 covers a refusal of any of them.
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
    // Texts are compared with the title in the same row, so the check also holds for duplicates,
    // which must carry the text, colour and icon of their original.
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

void tst_CommandSteps::sortSubNotes()
{
    open(QStringLiteral("P(0) Note10(1) x(2) éclair(1) Note2(1) Apple(1) zebra(1) Éclair(1) Q(0)"));
    TypedPage page;
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString before = everyColumn(m_book->path());
    // The titles of P's sub-notes go out, an order of them comes back, and the notebook moves the
    // branches by it. The comparison of titles thus stays outside the notebook; x has to travel
    // with Note10 without being sorted itself.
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
    // This undo proves that the second sort recorded nothing: had it added a step, that step would
    // be undone here and the rows would stay sorted.
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
}

// A sort of more sub-notes than a step tells the views one by one: the same outline, rows, undo and redo.
void tst_CommandSteps::sortOfManySubNotes()
{
    QString outline = QStringLiteral("P(0) ");
    QStringList sorted;
    for (int k = 0; k < 150; ++k) {
        // 37 and 150 share no factor, so k * 37 % 150 gives each number from 0 to 149 once, in
        // mixed order: 0, 37, 74, 111, 148, 35 and so on.
        const QString title = QStringLiteral("N%1").arg(k * 37 % 150);
        outline += title + QStringLiteral("(1) ") + title + QStringLiteral("x(2) ");
        sorted << QStringLiteral("N%1(1) N%1x(2)").arg(k);
    }
    open(outline + QStringLiteral("Q(0)"));
    TypedPage page;
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString before = everyColumn(m_book->path());
    QCOMPARE(m_book->reorderSubNotes(0, search::sortedByTitle(m_book->subNoteTitles(0))), 0);
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString expected = QStringLiteral("P(0) ") + sorted.join(u' ') + QStringLiteral(" Q(0)");
    QCOMPARE(outlinetext::flat(m_book->model()), expected);
    // The text built from the tree must match the one built from the flat list, so a view told of
    // the change in bulk still finds parents and rows that agree.
    QCOMPARE(outlinetext::tree(m_book->model()), expected);
    QCOMPARE(notefiles::storedOutline(m_book->path()), expected);
    const QString after = everyColumn(m_book->path());
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(m_book->storeOrder(-1).ok);
    QCOMPARE(everyColumn(m_book->path()), before);
    QCOMPARE(outlinetext::tree(m_book->model()), outlinetext::flat(m_book->model()));
    QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(m_book->storeOrder(-1).ok);
    QCOMPARE(everyColumn(m_book->path()), after);
}

// A branch a thousand levels deep moves whole; the levels the outline cannot show stay stored.
void tst_CommandSteps::deepBranchMovesWhole()
{
    QString outline = QStringLiteral("A(0) ");
    for (int level = 0; level < 1003; ++level)
        outline += QStringLiteral("D%1(%1) ").arg(level);
    outline += QStringLiteral("Z(0)");
    open(outline);
    QCOMPARE(m_book->heldLevels(), 2);
    // D0 with its 1002 sub-notes passes Z. Z takes place 1, and the branch now starts at place 2,
    // which is the value returned.
    QCOMPARE(m_book->moveBranch(1, MoveDirection::Down), 2);
    QVERIFY(m_book->storeOrder(-1).ok);
    // A thousand rows moved: the file has the outline's order at once and its whole places once stored whole.
    QCOMPARE(notefiles::storedOutline(m_book->path()).section(u' ', 0, 1), QStringLiteral("A(0) Z(0)"));
    // Needed before the places are read: until then the file gives the right order, but its place
    // numbers need not yet be one for each note.
    m_book->finishOrder();
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Level_V"), QStringLiteral("Z")), QStringLiteral("1"));
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Level_H"), QStringLiteral("D1002")),
             QStringLiteral("1002"));
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(notefiles::storedOutline(m_book->path()), outline);
}

// Depths from outside (an import's index, a copy) are kept within one below the note before, whatever they say.
void tst_CommandSteps::depthsFromOutsideAreBounded()
{
    open(QStringLiteral("A(0) B(0)"));
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // x may go no deeper than one below A, so it gets 1. y asks for the lowest number and still
    // stays under A at 1. z asks for the highest and gets one below y, 2. The extremes of int
    // would also overflow if a level were added to them before the bound.
    QCOMPARE(m_book->insertNotes(0, {{QStringLiteral("x"), most, "x"}, {QStringLiteral("y"), least, "y"},
                                     {QStringLiteral("z"), most, "z"}},
                                 now),
             1);
    verifyEverywhere(QStringLiteral("A(0) x(1) y(1) z(2) B(0)"));
}

QTEST_GUILESS_MAIN(tst_CommandSteps)
#include "tst_commandsteps.moc"
