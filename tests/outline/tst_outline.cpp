/*
 * Tests the note outline in three layers: the view's own rules for levels, states and selection,
 * loading from a database file, and storing or rebuilding. Loading fills the records in the state
 * and the items in the view side by side, and item k must stay the same note as record k. Storing
 * then writes position, level and state back to the file. Outlines are written as text, a title
 * with its level in brackets, so "A(0) B(1)" is A with the sub-item B. Each test and data row
 * starts with a new folder, state and view.
 */
#include "app/appstate.h"
#include "notefiles.h"
#include "outline/outline.h"
#include "outline/outlineview.h"
#include "outlinetext.h"
#include "testfiles.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

// Keeps the latest text per status field. An empty map means that no status was shown since init()
// cleared it.
class StatusRecorder : public StatusLine
{
public:
    void showStatus(int field, const QString &text) override { last[field] = text; }
    QMap<int, QString> last;
};

class tst_Outline : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void insertionRule_data();
    void insertionRule();
    void removeTakesBranch_data();
    void removeTakesBranch();
    void stateAndSelection();
    void load_data();
    void load();
    void loadFailures_data();
    void loadFailures();
    void storeAfterLoadClosesGaps();
    void storeWritesOnlyWhatDiffers();
    void storeOnMissingFileWritesNothing();
    void rebuildLowersOneLevel_data();
    void rebuildLowersOneLevel();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString recordsText() const;
    // Counts the rows that UPDATE statements touch in the file from now on.
    void countUpdates(const QString &file);
    int updatesCounted(const QString &file);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<OutlineView> m_view;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    StatusRecorder m_status;
};

void tst_Outline::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_state = std::make_unique<AppState>();
    // The recorder is a member shared by all tests, which is why its texts are cleared below.
    m_state->status = &m_status;
    m_view = std::make_unique<OutlineView>();
    // Watches the model during the whole test and reports a breach of the item model rules, such
    // as a wrong row signal, as a failure of the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(m_view->outline(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_status.last.clear();
}

void tst_Outline::cleanup()
{
    // The tester goes before the view whose model it watches. The folder stays until the next
    // init() replaces it, so the state is gone before its files are.
    m_tester.reset();
    m_view.reset();
    m_state.reset();
}

QString tst_Outline::recordsText() const
{
    QStringList items;
    for (const NoteRecord &record : m_state->notes)
        items << record.Title + u'#' + QString::number(record.ID);
    return items.join(u' ');
}

void tst_Outline::countUpdates(const QString &file)
{
    // SQLite fires this trigger once for each row an UPDATE reaches, even if the values stay the
    // same. The log thus counts rows written, not rows changed.
    QVERIFY(notefiles::run(file, QStringLiteral("CREATE TABLE UpdateLog (ID INTEGER);"
                                                "CREATE TRIGGER LogUpdates AFTER UPDATE ON Notes "
                                                "BEGIN INSERT INTO UpdateLog VALUES (NEW.ID); END")));
}

int tst_Outline::updatesCounted(const QString &file)
{
    // Uses a connection of its own, apart from the one in the state. A failure gives -1, so it
    // cannot pass for a count of 0. The log is not emptied, so counts add up over a test.
    store::NoteDatabase db;
    if (!db.open(file) || !db.query(QStringLiteral("SELECT COUNT(*) FROM UpdateLog")) || !db.nextRow())
        return -1;
    return db.intColumn(0);
}

// The requested level is held between two bounds: at most one more than the item before, at least
// the level of the item after, or 0 at the end. Inserting at 2 in "A(0) B(1) C(1)" with level 0
// gives X(1), since X(0) would take C away from A. Before the first item there is nothing to be
// below, so the level is 0. Positions outside the outline append.
void tst_Outline::insertionRule_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at the top is top-level") << "A(0) B(1)" << 0 << 3 << "X(0) A(0) B(1)";
    QTest::newRow("after an item with sub-items is its first sub-item")
        << "A(0) B(1)" << 1 << 0 << "A(0) X(1) B(1)";
    QTest::newRow("append at level 0 after level 2") << "A(0) B(1) C(2)" << 3 << 0 << "A(0) B(1) C(2) X(0)";
    QTest::newRow("never deeper than one below") << "A(0) B(1)" << 2 << 7 << "A(0) B(1) X(2)";
    QTest::newRow("never shallower than the next item") << "A(0) B(1) C(1)" << 2 << 0 << "A(0) B(1) X(1) C(1)";
    QTest::newRow("requested level between the bounds") << "A(0) B(1) C(2) D(0)" << 3 << 1
                                                        << "A(0) B(1) C(2) X(1) D(0)";
    QTest::newRow("negative position appends") << "A(0) B(1)" << -4 << 1 << "A(0) B(1) X(1)";
    QTest::newRow("position past the end appends") << "A(0)" << 9 << 0 << "A(0) X(0)";
    QTest::newRow("into an empty outline") << "" << 0 << 2 << "X(0)";
}

void tst_Outline::insertionRule()
{
    QFETCH(QString, outline);
    QFETCH(int, position);
    QFETCH(int, requested);
    QFETCH(QString, expected);
    outlinetext::build(*m_view, outline);
    m_view->insert(position, QStringLiteral("X"), 0, requested);
    // The same text is expected from the view and from its model, so the flat list and the tree
    // cannot drift apart unnoticed.
    QCOMPARE(outlinetext::flat(*m_view), expected);
    QCOMPARE(outlinetext::tree(*m_view->outline()), expected);
}

// A branch is the item and the deeper ones right after it. Removing B(1) from "A(0) B(1) C(2) D(3)
// E(1) F(0)" takes C and D and stops at E, which is no deeper than B. Position 2 of two items is
// already outside and changes nothing.
void tst_Outline::removeTakesBranch_data()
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

void tst_Outline::removeTakesBranch()
{
    QFETCH(QString, outline);
    QFETCH(int, position);
    QFETCH(QString, expected);
    outlinetext::build(*m_view, outline);
    m_view->remove(position);
    QCOMPARE(outlinetext::flat(*m_view), expected);
    QCOMPARE(outlinetext::tree(*m_view->outline()), expected);
    // Nothing follows the last item, so it must not be left marked as a parent after its sub-items
    // went.
    QVERIFY(!m_view->outline()->hasSubItems(m_view->count() - 1));
}

// In a state, 2 stands for open and 8 for closed, and 1 is added for the selected item: C, closed
// and selected, reads 9. Positions outside the outline read as 0 or as an empty text, and writing
// to them is ignored.
void tst_Outline::stateAndSelection()
{
    outlinetext::build(*m_view, QStringLiteral("A(0) B(1) C(2) D(0)"));
    QCOMPARE(m_view->selection(), -1);
    QCOMPARE(m_view->state(0), 8);
    QCOMPARE(m_view->state(4), 0);
    m_view->setSelection(2); // a hidden item: its collapsed ancestors open
    QCOMPARE(m_view->selection(), 2);
    QCOMPARE(m_view->selectedText(), QStringLiteral("C"));
    QCOMPARE(m_view->state(0), 2);
    QCOMPARE(m_view->state(1), 2);
    QCOMPARE(m_view->state(2), 9);
    m_view->setState(0, 8);
    QCOMPARE(m_view->state(0), 8);
    m_view->setState(0, 5); // only 2 and 8 mean something
    QCOMPARE(m_view->state(0), 8);
    // Position 4 is one past the last item, so this clears the selection instead of leaving it on
    // C.
    m_view->setSelection(4);
    QCOMPARE(m_view->selection(), -1);
    QCOMPARE(m_view->selectedText(), QString());
    m_view->setText(3, QString(5000, u'x'));
    // Texts are cut to 4095 characters.
    QCOMPARE(m_view->text(3).size(), 4095);
    m_view->setNoteId(9, 5);
    QCOMPARE(m_view->noteId(9), 0);
    QCOMPARE(m_view->level(-1), 0);
}

void tst_Outline::load_data()
{
    QTest::addColumn<QStringList>("rows"); // Title, Level_V, Level_H, Expanded, Icon_Number, Color_Title
    QTest::addColumn<QString>("expectedOutline");
    QTest::addColumn<QString>("expectedStates");
    QTest::addColumn<QString>("expectedImages");

    // Rows are created in another order than Level_V gives, so the result shows that the stored
    // position decides and that gaps in it do not matter.
    QTest::newRow("stored order with gaps")
        << QStringList{"'C', 5, 0, 8, 0, 0", "'A', 0, 0, 8, 0, 0", "'D', 9, 0, 8, 0, 0", "'B', 1, 1, 8, 0, 0"}
        << "A(0) B(1) C(0) D(0)" << "8 8 8 8" << "0 0 0 0";
    // B and C share position 1 and stay in the order they were created; -3 sorts ahead of both.
    QTest::newRow("duplicate and negative positions keep every note")
        << QStringList{"'B', 1, 0, 8, 0, 0", "'A', -3, 0, 8, 0, 0", "'C', 1, 0, 8, 0, 0"} << "A(0) B(0) C(0)"
        << "8 8 8" << "0 0 0";
    // Levels are corrected from the top down. A asks for 2 but is first, so it gets 0; B asks for
    // 5 and gets 1, one below A; C asks for -4 and gets 0.
    QTest::newRow("levels too deep or negative")
        << QStringList{"'A', 0, 2, 8, 0, 0", "'B', 1, 5, 8, 0, 0", "'C', 2, -4, 8, 0, 0", "'D', 3, 1, 8, 0, 0"}
        << "A(0) B(1) C(0) D(1)" << "8 8 8 8" << "0 0 0 0";
    // Each note in capitals has a sub-item, so there is a branch to open or keep shut. Of the
    // stored values 2, 3, 9 and 0, the last three are read as closed.
    QTest::newRow("only 2 expands")
        << QStringList{"'A', 0, 0, 2, 0, 0", "'a', 1, 1, 8, 0, 0", "'B', 2, 0, 3, 0, 0", "'b', 3, 1, 8, 0, 0",
                       "'C', 4, 0, 9, 0, 0", "'c', 5, 1, 8, 0, 0", "'D', 6, 0, 0, 0, 0", "'d', 7, 1, 8, 0, 0"}
        << "A(0) a(1) B(0) b(1) C(0) c(1) D(0) d(1)" << "2 8 8 8 8 8 8 8" << "0 0 0 0 0 0 0 0";
    // -2 is shown as 0, while 7, 30 and 31 are kept as stored.
    QTest::newRow("icons, strange ones shown as the default")
        << QStringList{"'A', 0, 0, 8, 7, 0", "'B', 1, 0, 8, -2, 0", "'C', 2, 0, 8, 31, 0", "'D', 3, 0, 8, 30, 0"}
        << "A(0) B(0) C(0) D(0)" << "8 8 8 8" << "7 0 31 30";
    // NULL is read as an empty title, level 0, closed and image 0, and the note still comes first.
    QTest::newRow("a row of NULLs") << QStringList{"NULL, NULL, NULL, NULL, NULL, NULL", "'B', 1, 0, 8, 0, 0"}
                                    << "(0) B(0)" << "8 8" << "0 0";
    QTest::newRow("empty table") << QStringList{} << "" << "" << "";
}

void tst_Outline::load()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, expectedOutline);
    QFETCH(QString, expectedStates);
    QFETCH(QString, expectedImages);
    m_state->currentDatabasePath = path(QStringLiteral("load.db"));
    QVERIFY(notefiles::make(m_state->currentDatabasePath,
                            notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded, Icon_Number, "
                                                           "Color_Title"),
                                            rows)));
    QCOMPARE(outline::loadOutline(*m_state, *m_view), outline::LoadResult::Loaded);
    QCOMPARE(outlinetext::flat(*m_view), expectedOutline);
    QCOMPARE(outlinetext::tree(*m_view->outline()), expectedOutline);
    QStringList states, images;
    for (int p = 0; p < m_view->count(); ++p) {
        states << QString::number(m_view->state(p));
        images << QString::number(m_view->outline()->image(p));
        // Item k and record k are the same note.
        QCOMPARE(m_view->noteId(p), qint64(m_state->notes[size_t(p)].ID));
        QCOMPARE(m_view->text(p), m_state->notes[size_t(p)].Title);
    }
    QCOMPARE(states.join(u' '), expectedStates);
    QCOMPARE(images.join(u' '), expectedImages);
    QCOMPARE(int(m_state->notes.size()), m_view->count());
    // Loading opens no note and selects none, and it closes the database again once the records
    // are read.
    QCOMPARE(m_state->currentRecord, -1);
    QVERIFY(!m_state->db.isOpen());
    QCOMPARE(m_view->selection(), -1);
}

void tst_Outline::loadFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "-" no file, "dir" a folder, "notes" a note file
    QTest::addColumn<int>("result");
    QTest::newRow("empty path") << "" << QByteArray("-") << int(outline::LoadResult::NoFile);
    QTest::newRow("missing file") << "gone.db" << QByteArray("-") << int(outline::LoadResult::NoFile);
    QTest::newRow("a folder") << "folder.db" << QByteArray("dir") << int(outline::LoadResult::NoFile);
    // 3000 letters do not start with an SQLite header, so the file exists but cannot be read as a
    // database.
    QTest::newRow("not a database") << "text.db" << QByteArray(3000, 'z') << int(outline::LoadResult::NotLoaded);
    // SQLite takes a file of zero bytes as an empty database, so this row fails on the missing
    // table and not on the file.
    QTest::newRow("no Notes table") << "empty.db" << QByteArray() << int(outline::LoadResult::NotLoaded);
}

void tst_Outline::loadFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, result);
    // path() with an empty name would give the folder itself, so the empty path is passed on as it
    // is.
    m_state->currentDatabasePath = name.isEmpty() ? QString() : path(name);
    if (content == "dir")
        QVERIFY(QDir().mkpath(m_state->currentDatabasePath));
    else if (content != "-")
        QVERIFY(testfiles::write(m_state->currentDatabasePath, content));
    QCOMPARE(int(outline::loadOutline(*m_state, *m_view)), result);
    // After a failure there must be neither items nor records nor an open database.
    QCOMPARE(m_view->count(), 0);
    QVERIFY(m_state->notes.empty());
    QVERIFY(!m_state->db.isOpen());
}

// D has no position and sorts first, so the order is D, A, B, C, E and the file gets 0 to 4. B's
// level 4 becomes 1, below A. B is also the selected item 2, so its state is stored as 9. The 3 of
// C and the NULL of E are written back as 8. Each dump line reads ID, title, position, level and
// state.
void tst_Outline::storeAfterLoadClosesGaps()
{
    m_state->currentDatabasePath = path(QStringLiteral("gaps.db"));
    QVERIFY(notefiles::make(m_state->currentDatabasePath,
                            notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"),
                                            {"'A', 0, 0, 2", "'B', 5, 4, 8", "'C', 9, 1, 3", "'D', NULL, 0, 8",
                                             "'E', 12, 0, NULL"})));
    QCOMPARE(outline::loadOutline(*m_state, *m_view), outline::LoadResult::Loaded);
    m_view->setSelection(2);
    QVERIFY(outline::storeOutlineOrder(*m_state, *m_view));
    QCOMPARE(m_status.last.value(1), QStringLiteral("UPDATE OK"));
    // Unlike loading, storing leaves the database open.
    QVERIFY(m_state->db.isOpen());
    QCOMPARE(notefiles::dump(m_state->currentDatabasePath),
             QStringLiteral("1:A:1:0:2\n2:B:2:1:9\n3:C:3:1:8\n4:D:0:0:8\n5:E:4:0:8"));
    // The records keep what was loaded; only the view and the file move on.
    QCOMPARE(m_state->notes[1].Level_V, 0);
}

// Counts the rows written by three stores: none right after loading, two after a move, two more
// after a change of selection.
void tst_Outline::storeWritesOnlyWhatDiffers()
{
    const QString file = path(QStringLiteral("diff.db"));
    m_state->currentDatabasePath = file;
    QStringList rows;
    for (int i = 0; i < 50; ++i)
        rows << QStringLiteral("'N%1', %1, 0, 8").arg(i);
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"), rows)));
    QCOMPARE(outline::loadOutline(*m_state, *m_view), outline::LoadResult::Loaded);
    countUpdates(file);

    QVERIFY(outline::storeOutlineOrder(*m_state, *m_view));
    // Positions run from 0 to 49 without gaps and no state changed, so there is nothing to write.
    QCOMPARE(updatesCounted(file), 0);

    // One note moves one step: its item is re-created one place further and the old one removed.
    m_view->insert(12, m_view->text(10), 0);
    // The new item stands at 12, in front of N12, and needs the ID of the old one before that is
    // removed. Removing item 10 then moves N11 to 10 and N10 to 11.
    m_view->setNoteId(12, m_view->noteId(10));
    m_view->remove(10);
    // Does the same move in the records: the pair at 10 and 11 changes places, so record k is
    // again the note of item k.
    std::rotate(m_state->notes.begin() + 10, m_state->notes.begin() + 11, m_state->notes.begin() + 12);
    m_view->setSelection(11);
    QVERIFY(outline::storeOutlineOrder(*m_state, *m_view));
    // N10 and N11 swapped positions. That N10 is now selected costs no extra write, as its state
    // goes into the same row.
    QCOMPARE(updatesCounted(file), 2);
    QCOMPARE(m_status.last.value(1), QStringLiteral("UPDATE OK"));
    const QString dump = notefiles::dump(file);
    QVERIFY2(dump.contains(QStringLiteral("11:N10:11:0:9\n12:N11:10:0:8")), qPrintable(dump));

    // Selecting another note changes two item states: exactly those rows are written.
    m_view->setSelection(0);
    QVERIFY(outline::storeOutlineOrder(*m_state, *m_view));
    // The total rises from 2 to 4: N0 becomes 9 and N10 goes back to 8. The records still hold the
    // loaded positions, so a comparison with them would have written N11 again.
    QCOMPARE(updatesCounted(file), 4);
    QVERIFY(notefiles::dump(file).startsWith(QStringLiteral("1:N0:0:0:9\n")));
}

void tst_Outline::storeOnMissingFileWritesNothing()
{
    outlinetext::build(*m_view, QStringLiteral("A(0)"));
    // One record for the one item, so the two lists match and the missing file is what makes the
    // store fail.
    m_state->notes.resize(1);
    m_state->currentDatabasePath = path(QStringLiteral("nowhere.db"));
    QVERIFY(!outline::storeOutlineOrder(*m_state, *m_view));
    QVERIFY(m_status.last.isEmpty());
    // SQLite by default creates a file that it is asked to open, so this makes sure that a failed
    // store leaves none behind.
    QVERIFY(!QFile::exists(m_state->currentDatabasePath));
}

// The note at the position goes up one level, and the items after it keep theirs as far as the
// outline allows. In the last row C goes from 2 to 1, D follows from 3 to 2, and E stays at 2 and
// so ends up under C. A note already at level 0 has nowhere to go.
void tst_Outline::rebuildLowersOneLevel_data()
{
    QTest::addColumn<QString>("outline");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("later siblings become sub-items") << "A(0) B(1) C(1) D(0)" << 1 << "A(0) B(0) C(1) D(0)";
    QTest::newRow("top-level note stays") << "A(0) B(1) C(0)" << 0 << "A(0) B(1) C(0)";
    QTest::newRow("deep note with a branch below")
        << "A(0) B(1) C(2) D(3) E(2)" << 2 << "A(0) B(1) C(1) D(2) E(2)";
}

void tst_Outline::rebuildLowersOneLevel()
{
    QFETCH(QString, outline);
    QFETCH(int, position);
    QFETCH(QString, expected);
    outlinetext::build(*m_view, outline);
    for (int p = 0; p < m_view->count(); ++p) {
        m_view->setNoteId(p, 100 + p);
        NoteRecord record;
        // The records start with a wrong title and no ID from the view, so the checks at the end
        // show that the rebuild took both from the items. State and colour go the other way, from
        // record to item.
        record.Title = QStringLiteral("stale");
        record.Expanded = p == 0 ? 2 : 8;
        record.Color_Title = p == 0 ? 255 : 0;
        m_state->notes.push_back(record);
    }
    outline::rebuildOutline(*m_state, *m_view, position);
    QCOMPARE(outlinetext::flat(*m_view), expected);
    QCOMPARE(outlinetext::tree(*m_view->outline()), expected);
    QCOMPARE(m_view->selection(), position);
    QCOMPARE(m_state->currentRecord, -1); // the page's note is not changed by a rebuild
    // Masks the 1 for selected: in the row with position 0 the first item is both open and
    // selected, and in the others it is just open.
    QCOMPARE(m_view->state(0) & ~1, 2);
    // The stored colour 255 is pure red, so red sits in the lowest byte of the number.
    QCOMPARE(m_view->frontColor(0), QColor(255, 0, 0));
    for (int p = 0; p < m_view->count(); ++p) {
        // The IDs still run 100, 101 and so on, as a rebuild changes levels and not the order.
        QCOMPARE(m_view->noteId(p), qint64(100 + p));
        QCOMPARE(m_state->notes[size_t(p)].ID, 100 + p);
        QCOMPARE(m_state->notes[size_t(p)].Title, m_view->text(p));
    }
}

QTEST_MAIN(tst_Outline)
#include "tst_outline.moc"
