#include "notebookfixture.h"
#include "store/orderstore.h"

#include <QProcess>
#include <QScopeGuard>

#include <QTest>

using store::QuickOrder;
using store::StoredPlace;

Q_DECLARE_METATYPE(std::vector<StoredPlace>)
Q_DECLARE_METATYPE(std::optional<QuickOrder>)

namespace {

// A row at a known place, unchanged; a row placed anew (not known); a row without a row in the file.
StoredPlace at(double place, bool restated = false)
{
    return {true, true, place, restated};
}
const StoredPlace fresh{true, false, 0, false};
const StoredPlace none{false, false, 0, false};

QString show(const std::optional<QuickOrder> &plan)
{
    if (!plan)
        return QStringLiteral("whole");
    QStringList writes;
    for (const auto &[position, place] : plan->writes)
        writes << QString::number(position) + u'@' + QString::number(place);
    return writes.join(u' ') + (plan->pending ? QStringLiteral(" pending") : QString());
}

} // namespace

// The order store: the quick store's plan (rows in, places out), and the stores of the whole order, a few rows
// and a part at a time, through the notebook, a kill in the middle of them included.
class tst_OrderStore : public QObject, private NotebookFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void planQuickOrder_data();
    void planQuickOrder();
    void plannedPlacesRiseAlongTheOutline();
    void nothingIsWrittenAfterTheEngineEndedTheTransaction();
    void fullDiskLeavesTheOrderAsItWas();
    void storeAfterLoadClosesGaps();
    void storeWritesOnlyWhatDiffers();
    void storeOnMissingFileWritesNothing();
    void storeAfterAnotherWriter_data();
    void storeAfterAnotherWriter();
    void lockedFileFailsTheStoreAsAWhole();
    void orderStoredAPartAtATime();
    void stepsFollowChangesMadeBetweenThem();
    void orderSurvivesAKill_data();
    void orderSurvivesAKill();
};

void tst_OrderStore::planQuickOrder_data()
{
    QTest::addColumn<std::vector<StoredPlace>>("rows");
    QTest::addColumn<QString>("plan");

    QTest::newRow("all in place") << std::vector<StoredPlace>{at(0), at(1), at(2)} << QString();
    QTest::newRow("a kept row restated is written at its place")
        << std::vector<StoredPlace>{at(0), at(1, true), at(2)} << QStringLiteral("1@1");
    // A note put back where a whole place is free takes it.
    QTest::newRow("whole place free") << std::vector<StoredPlace>{at(0), fresh, at(2)} << QStringLiteral("1@1");
    QTest::newRow("fraction between neighbours")
        << std::vector<StoredPlace>{at(0), fresh, at(1), at(2)} << QStringLiteral("1@0.5 pending");
    QTest::newRow("two fractions") << std::vector<StoredPlace>{at(0), fresh, fresh, at(1)}
                                   << QStringLiteral("1@0.333333 2@0.666667 pending");
    QTest::newRow("before the first kept") << std::vector<StoredPlace>{fresh, at(0), at(1)}
                                           << QStringLiteral("0@-1 pending");
    QTest::newRow("after the last kept") << std::vector<StoredPlace>{at(0), at(1.5), fresh}
                                         << QStringLiteral("2@2 pending");
    // A known place lower than one before it is placed anew, as if the command had moved it.
    QTest::newRow("a place out of order") << std::vector<StoredPlace>{at(0), at(5), at(3), at(6)}
                                          << QStringLiteral("2@5.5 pending");
    QTest::newRow("rows without a row are passed over")
        << std::vector<StoredPlace>{at(0), none, fresh, at(3)} << QStringLiteral("2@1 pending");
    QTest::newRow("nothing kept: whole") << std::vector<StoredPlace>{fresh, fresh} << QStringLiteral("whole");
    // A gap without room takes in the kept rows above it until there is room: the rows written stay few.
    QTest::newRow("no room left: the row above placed anew too")
        << std::vector<StoredPlace>{at(1), fresh, at(1 + std::ldexp(1.0, -40))} << QStringLiteral("1@2 2@3 pending");
    QTest::newRow("no room left: up to the next gap with room")
        << std::vector<StoredPlace>{at(0), at(1), fresh, at(1 + std::ldexp(1.0, -40)), at(5), at(6)}
        << QStringLiteral("2@2 3@3 pending");
    QTest::newRow("empty") << std::vector<StoredPlace>{} << QString();
}

void tst_OrderStore::planQuickOrder()
{
    QFETCH(std::vector<StoredPlace>, rows);
    QFETCH(QString, plan);
    QCOMPARE(show(store::planQuickOrder(rows)), plan);
}

void tst_OrderStore::plannedPlacesRiseAlongTheOutline()
{
    // Whatever the rows, the places after the plan rise with the outline: the file's order is the outline's.
    for (quint32 seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        std::vector<StoredPlace> rows;
        for (int k = 0, n = 1 + std::rand() % 30; k < n; ++k) {
            const int kind = std::rand() % 4;
            rows.push_back(kind == 0 ? fresh : kind == 1 ? none : at(double(std::rand() % 40) / 2, kind == 3));
        }
        const std::optional<QuickOrder> plan = store::planQuickOrder(rows);
        if (!plan)
            continue;
        std::vector<std::optional<double>> places(rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            if (rows[k].hasRow && rows[k].known)
                places[k] = rows[k].place;
        }
        for (const auto &[position, place] : plan->writes)
            places[size_t(position)] = place;
        std::optional<double> last;
        for (size_t k = 0; k < rows.size(); ++k) {
            if (!rows[k].hasRow)
                continue;
            QVERIFY2(places[k], qPrintable(QStringLiteral("seed %1: row %2 has no place").arg(seed).arg(k)));
            QVERIFY2(!last || *places[k] > *last, qPrintable(QStringLiteral("seed %1: row %2").arg(seed).arg(k)));
            last = places[k];
        }
    }
}

void tst_OrderStore::storeAfterLoadClosesGaps()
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

void tst_OrderStore::storeWritesOnlyWhatDiffers()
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

void tst_OrderStore::storeOnMissingFileWritesNothing()
{
    // The loaded file is gone from its folder.
    open(QStringLiteral("A(0)"));
    QVERIFY(QFile::remove(m_book->path()));
    QVERIFY(!m_book->storeOrder(0).tried);
    QVERIFY(!QFile::exists(m_book->path()));
}

void tst_OrderStore::storeAfterAnotherWriter_data()
{
    QTest::addColumn<QString>("otherWrites");
    QTest::addColumn<QString>("outline"); // the other writer's order is read in, never written over
    QTest::newRow("another program moved a note")
        << "UPDATE Notes SET Level_V = 7, Level_H = 0 WHERE Title = 'C'" << "A(0) B(1) C(0)";
    QTest::newRow("another program added a table")
        << "CREATE TABLE Other (x); UPDATE Notes SET Expanded = 5" << "A(0) B(1) C(1)";
    QTest::newRow("a second instance stored its order")
        << "UPDATE Notes SET Level_V = 0, Level_H = 0, Expanded = 8 WHERE Title = 'C';"
           "UPDATE Notes SET Level_V = 1, Level_H = 1 WHERE Title = 'A';"
           "UPDATE Notes SET Level_V = 2, Level_H = 2 WHERE Title = 'B'"
        << "C(0) A(1) B(2)";
}

void tst_OrderStore::storeAfterAnotherWriter()
{
    QFETCH(QString, otherWrites);
    QFETCH(QString, outline);
    open(QStringLiteral("A(0) B(1) C(1)"));
    QVERIFY(m_book->storeOrder(-1).ok);
    QVERIFY(notefiles::run(m_book->path(), otherWrites));
    QVERIFY(m_book->storeOrder(-1).ok);
    verifyEverywhere(outline);
    QCOMPARE(notefiles::dump(m_book->path(), QStringLiteral("Expanded")), QStringLiteral("8\n8\n8"));
}

void tst_OrderStore::lockedFileFailsTheStoreAsAWhole()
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

// In a big outline a command stores only the rows it changes, between their neighbours' places: the file has
// the outline's order after every command and every later step, and its whole places once the steps are done.
void tst_OrderStore::orderStoredAPartAtATime()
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
    // Another writer adds a note meanwhile: the step reads it in before it stores anything from the outline.
    m_book->closeFile();
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H) "
                                                          "VALUES ('Theirs', 1000, 0)")));
    QVERIFY(m_book->storeOrderStep(2).ok);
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

// A step looks on from where the one before found the first misplaced row; a command, a save or another writer's
// commit between two steps, above or below that row, is still followed: the file's order is right after every step
// and whole at the end.
void tst_OrderStore::stepsFollowChangesMadeBetweenThem()
{
    QString outline;
    for (int k = 0; k < 60; ++k)
        outline += QStringLiteral("N%1(%2) ").arg(k).arg(k % 4 == 0 ? 0 : 1);
    open(outline.trimmed());
    m_book->setQuickOrderFrom(3);
    const auto inOrder = [this] {
        return notefiles::storedOutline(m_book->path()) == outlinetext::flat(m_book->model());
    };
    TypedPage page;
    QCOMPARE(m_book->deleteNote(30, page).result, store::DeleteOutcome::Result::Deleted);
    QVERIFY(m_book->orderPending());
    for (int step = 0; step < 200 && m_book->orderPending(); ++step) {
        QVERIFY(m_book->storeOrderStep(3).ok);
        QVERIFY2(inOrder(), qPrintable(QString::number(step)));
        switch (step % 5) {
        case 1: // above the rows stored so far
            QVERIFY(m_book->deleteNote(1, page).statements.ok);
            break;
        case 2:
            QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
            break;
        case 3: // a save, which changes a record but no place
            QVERIFY(m_book->showNote(2));
            QVERIFY(m_book->markEdited());
            {
                TypedPage typed(QStringLiteral("typed %1").arg(step));
                QVERIFY(m_book->savePendingEdits(typed));
            }
            break;
        case 4: // another program's new note at the top of the file, read in by the next step
            if (step < 40) {
                m_book->closeFile();
                QVERIFY(notefiles::run(m_book->path(), QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H) "
                                                                      "VALUES ('Theirs%1', -%1, 0)")
                                                           .arg(step)));
            }
            break;
        default: break;
        }
        // Another program's note is in the file only, until the next step reads it in.
        if (step % 5 != 4 || step >= 40)
            QVERIFY2(inOrder(), qPrintable(QString::number(step)));
    }
    QVERIFY(!m_book->orderPending());
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    const QString flat = outlinetext::flat(m_book->model());
    m_book->clear();
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QCOMPARE(outlinetext::flat(m_book->model()), flat);
}

void tst_OrderStore::orderSurvivesAKill_data()
{
    QTest::addColumn<int>("steps"); // the steps of the stored order before the kill; -1: all of them
    for (const int steps : {0, 1, 4, 12, 25, -1})
        QTest::newRow(qPrintable(steps < 0 ? QStringLiteral("stored whole") : QStringLiteral("after %1").arg(steps)))
            << steps;
}

// A program killed (kill -9) while it stores the order a part at a time leaves a file in the outline's order:
// the next load reads the outline the program showed.
void tst_OrderStore::orderSurvivesAKill()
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

// The engine rolls a transaction back by itself when the disk is full; the statements after it would each be a
// transaction of its own, committed alone (two notes then shared a place): none is run.
void tst_OrderStore::nothingIsWrittenAfterTheEngineEndedTheTransaction()
{
    open(QStringLiteral("A(0) B(0) C(0)"));
    const QString before = notefiles::dump(m_book->path());
    store::NoteFile file;
    file.setPath(m_book->path());
    QVERIFY(file.connect());
    QVERIFY(file.beginTransaction());
    QVERIFY(file.updateOutlinePlace(1, 5, 0, 8));
    // As the engine does it on a full disk.
    QCOMPARE(file.connection().update(QStringLiteral("ROLLBACK")), 1);
    QVERIFY(!file.updateOutlinePlace(2, 5, 0, 8));
    QVERIFY(!file.commitTransaction());
    file.rollbackTransaction();
    QCOMPARE(notefiles::dump(m_book->path()), before);
    // And the next transaction writes again.
    QVERIFY(file.beginTransaction());
    QVERIFY(file.updateOutlinePlace(2, 5, 0, 8));
    QVERIFY(file.commitTransaction());
}

// A disk that fills while the idle store rewrites the places (a small file system of its own, nearly full): each
// step either stores its rows or leaves the file as it was, no two notes ever share a place, and once there is room
// again the order is stored whole. Needs a tmpfs of its own (root, as CI runs); skipped where none can be mounted.
void tst_OrderStore::fullDiskLeavesTheOrderAsItWas()
{
    QTemporaryDir mountPoint;
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=8m"), QStringLiteral("tmpfs"), mountPoint.path()}) != 0)
        QSKIP("no tmpfs of the test's own can be mounted here");
    const auto unmount = qScopeGuard([&] {
        m_book->setPath(QString());
        QProcess::execute(QStringLiteral("umount"), {mountPoint.path()});
    });
    const QString file = mountPoint.filePath(QStringLiteral("notes.db"));
    QStringList rows;
    for (int k = 0; k < 3000; ++k)
        rows << QStringLiteral("'N%1', %1, 0, 8").arg(k);
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"), rows)));
    QVERIFY(notefiles::run(file, QStringLiteral("UPDATE Notes SET Full_Text = printf('%.900c', 'x')")));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    m_book->setQuickOrderFrom(3);
    m_book->setLockWait([] { return false; });
    // Deleted high up: the rows below keep their places, which the idle store then rewrites a part at a time.
    TypedPage page;
    QCOMPARE(m_book->deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
    QVERIFY(m_book->orderPending());
    // Meanwhile the disk fills up to some 16 KB.
    QFile filler(mountPoint.filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    QVERIFY(filler.resize(std::max<qint64>(0, filler.size() - 16 * 1024)));
    bool failed = false;
    for (int step = 0; step < 50 && m_book->orderPending(); ++step) {
        failed = !m_book->storeOrderStep(store::Notebook::orderRowsAStep).ok || failed;
        // Whatever reached the file: one note a place, in the outline's order.
        QCOMPARE(notefiles::dump(file, QStringLiteral("count(DISTINCT Level_V) = count(*)")), QStringLiteral("1"));
        QCOMPARE(notefiles::storedOutline(file), outlinetext::flat(m_book->model()));
    }
    QVERIFY(failed);
    filler.resize(0);
    filler.close();
    QVERIFY(m_book->finishOrder().ok);
    QVERIFY(notefiles::placesAreOneEach(file));
}

QTEST_GUILESS_MAIN(tst_OrderStore)
#include "tst_orderstore.moc"
