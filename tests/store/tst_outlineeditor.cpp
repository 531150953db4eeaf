/*
 * Runs the outline commands of a notebook against a database file and checks three things: a
 * failed write changes nothing, undo and redo restore the rows, and changes made by others survive
 * both. The outlines are written as title and depth, so A(0) B(1) is B one level under A. A test
 * opens a small outline, sends commands to m_book, and compares the model in memory with what the
 * file holds. Where rows are later compared with a starting snapshot, the order is stored before
 * that snapshot, so that writing places is not taken for an effect of the command. SQL run through
 * notefiles goes round the notebook and plays the part of another program, or prepares rows that
 * are then loaded afresh.
 */
#include "notebookfixture.h"

#include <QRandomGenerator>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

// Every column that a look or a rename changes, as the file holds it.
QString lookColumns(const QString &file)
{
    // quote() keeps NULL, a number and a text apart in the dump, so a value that comes back with
    // another type shows as a difference. The text enters only by its length, which keeps the
    // 40000 character rows below out of a failure message.
    return notefiles::dump(file, QStringLiteral("ID, quote(Title), quote(Level_V), quote(Level_H), quote(Expanded), "
                                                "quote(Date_M), length(Full_Text), quote(Color_FG), quote(Color_BG), "
                                                "quote(Color_Title), quote(Icon_Number), quote(Font_Type), "
                                                "quote(Font_Name), quote(Font_Size)"));
}

// What the outline holds of every note's looks.
QString recordLooks(const Notebook &book)
{
    // One line per note in outline order, so a note that changed place shows up here as well as a
    // changed look.
    QStringList looks;
    for (int p = 0; p < book.count(); ++p) {
        const NoteRecord &note = book.note(p);
        looks << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(note.Title)
                     .arg(note.Color_Title)
                     .arg(note.Icon_Number)
                     .arg(note.Font_Name)
                     .arg(note.Font_Type)
                     .arg(note.Font_Size)
                     .arg(note.Color_FG)
                     .arg(note.Color_BG);
    }
    return looks.join(u'\n');
}

// The file cannot be written while it lives: another connection holds its write lock, or the disk is full (the
// process may write no byte past a small size, as on a disk with a few KiB free).
class FailingWrites
{
public:
    FailingWrites(const QString &how, const QString &path)
    {
        // Any value other than "locked" takes the disk full way below.
        if (how == u"locked") {
            m_other = std::make_unique<store::NoteDatabase>();
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first
            // write. The transaction stays open until the destructor, and until then no other
            // connection can write.
            m_locked = m_other->open(path) && m_other->update(QStringLiteral("BEGIN IMMEDIATE")) == 1;
            return;
        }
        // A write past the size limit raises SIGXFSZ, which ends the process by default. Ignored,
        // it lets the write fail with an error that the database layer can report. The signal
        // stays ignored after this object is gone.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit full = m_limit;
        // Only the soft limit is lowered. The hard limit stays, because an unprivileged process
        // could not raise it again and the destructor has to restore the old value. The limit
        // holds for the whole process and for each file it writes, so nothing else should write
        // files meanwhile.
        full.rlim_cur = 2048;
        m_locked = setrlimit(RLIMIT_FSIZE, &full) == 0;
    }
    // Ends the failure, so that the same test can go on to show the command working.
    ~FailingWrites()
    {
        // m_other is set only in the locked case, so it also tells which of the two set-ups has to
        // be taken back.
        if (m_other)
            m_other->update(QStringLiteral("ROLLBACK"));
        else
            setrlimit(RLIMIT_FSIZE, &m_limit);
    }
    // To be checked before the command runs: if the set-up itself failed, the command would
    // succeed and the test would blame the wrong thing.
    bool holds() const { return m_locked; }

private:
    std::unique_ptr<store::NoteDatabase> m_other;
    // The limits as they were before, put back by the destructor.
    rlimit m_limit{};
    bool m_locked = false;
};

} // namespace

// The one path: every change of the outline and the rows goes through it whole or not at all, and every step
// undone and redone gives back the rows it took.
class tst_OutlineEditor : public QObject, private NotebookFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each data row, also when a check has ended the
    // row early, so every row starts with a set-up of its own.
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    // Qt Test finds the data of a test by this name, the test's own name with _data added;
    // renaming one means renaming both.
    void failedColumnWriteChangesNothing_data();
    void failedColumnWriteChangesNothing();
    void undoAndRedoRestoreTheRows_data();
    void undoAndRedoRestoreTheRows();
    void stepThenLaterChange_data();
    void stepThenLaterChange();
    void moveImportUndo();
    void undoClosesWhatTheStepOpened();
    void randomCommandsKeepTheFileSound_data();
    void randomCommandsKeepTheFileSound();
    void anotherWriterKeepsTheHistory_data();
    void anotherWriterKeepsTheHistory();
    void undoKeepsLaterTyping();
};

// Two kinds of failure times five commands make ten rows.
void tst_OutlineEditor::failedColumnWriteChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("command");
    for (const char *how : {"locked", "disk full"}) {
        for (const char *command : {"title colour", "icon", "font", "rename", "colours"})
            QTest::addRow("%s, %s", how, command) << QString::fromLatin1(how) << QString::fromLatin1(command);
    }
}

// A column command whose write fails leaves the outline, the file and the history as they were, and says so.
void tst_OutlineEditor::failedColumnWriteChangesNothing()
{
    // The order of steps matters: load, store the order, show B, take the snapshots, and only then
    // make writing fail. Nothing before the command may be left to write, or the snapshots would
    // differ for a reason that is not the command's.
    QFETCH(QString, how);
    QFETCH(QString, command);
    // A lock is not waited for here.
    m_book->setLockWait([] { return false; });
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"),
                                                  notefiles::rowsOfOutline(QStringLiteral("A(0) B(1) C(0)")))));
    // Texts of the usual size: the rows span pages of their own.
    QVERIFY(notefiles::run(file, QStringLiteral("UPDATE Notes SET Full_Text = printf('%.40000c', 'x'), "
                                                "Date_M = '20190102_101010', Color_Title = 5, Icon_Number = 2")));
    // The rows were written with plain SQL, so the notebook is pointed at the file and loads it
    // only now, with the looks already in place.
    m_book->setPath(file);
    QCOMPARE(m_book->load(), store::LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(1).ok);
    // B is the shown page, which matters for the font: setPageFont takes no position.
    QVERIFY(m_book->showNote(1));
    const QString rows = lookColumns(file);
    const QString looks = recordLooks(*m_book);
    TypedPage page;
    // Starts as true, so a row in which no command ran fails at the check below.
    bool ok = true;
    {
        // The inner block bounds the failure: the lock or the limit is gone at its closing brace,
        // before the file is read again and the command repeated.
        const FailingWrites failing(how, file);
        QVERIFY(failing.holds());
        if (command == u"title colour")
            ok = m_book->setTitleColor(1, 255).ok;
        else if (command == u"icon")
            ok = m_book->setIcon(1, 7).ok;
        else if (command == u"font")
            ok = m_book->setPageFont(QStringLiteral("DejaVu Serif"), 256, 14).ok;
        else if (command == u"rename")
            ok = m_book->renameNote(1, QStringLiteral("Bee"), page)->ok();
        else
            ok = m_book->recolorPage(1, 2, page).ok();
    }
    QVERIFY(!ok);
    // The outline in memory is checked as well as the file, since a command that changed its
    // records first and wrote afterwards would leave the two apart.
    QCOMPARE(recordLooks(*m_book), looks);
    QCOMPARE(lookColumns(file), rows);
    // The notebook was freshly loaded and storing the order makes no step, so an undoable step
    // here could only come from the failed command.
    QVERIFY(!m_book->history().canUndo());
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B(1) C(0)"));
    // Once the file can be written again, the same command goes through.
    QVERIFY(m_book->setTitleColor(1, 255).ok);
    // The colour goes from the 5 set above to 255, both in memory and in the file.
    QCOMPARE(m_book->note(1).Color_Title, 255);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Color_Title"), QStringLiteral("B")), QStringLiteral("255"));
}

// One row for each command that the chain of ifs in the test knows. A name added only here would
// run no command and fail at the check that the rows changed.
void tst_OutlineEditor::undoAndRedoRestoreTheRows_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"add", "delete", "delete the page's note", "move up", "move down", "move right",
                                "move left", "drop", "rename", "title colour", "icon", "font", "colours"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

// Each outline edit undone gives back the rows byte for byte as they were, and redone as the command left them.
void tst_OutlineEditor::undoAndRedoRestoreTheRows()
{
    QFETCH(QString, command);
    open(QStringLiteral("A(0) B(1) C(1) D(0) E(0)"));
    // Gives the columns values that a row rebuilt from defaults would not have: a line break of
    // two characters, colours, an icon and a fraction in Locked. An undo that forgets a column, or
    // rounds it, then fails the comparison.
    QVERIFY(notefiles::run(m_book->path(),
                           QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title || char(13, 10) || 'end', "
                                          "Date_C = '20190101_101010', Date_M = '20190102_101010', Color_FG = 255, "
                                          "Color_BG = 14155775, Color_Title = 32768, Icon_Number = 3, Locked = 1.5;"
                                          "UPDATE Notes SET Expanded = 2 WHERE Title = 'A'")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    // Stored before the snapshot, so the places in it are settled and the undo has to give back
    // exactly these.
    QVERIFY(m_book->storeOrder(0).ok);
    const QString before = everyColumn(m_book->path());
    TypedPage page(QStringLiteral("typed"));
    if (command == u"add") {
        // Adding takes three calls: the note, a save of its empty page and the order. Together
        // they must count as one step, since the single undo below has to empty the history.
        const int added = m_book->addNote(QStringLiteral("New"));
        QVERIFY(m_book->savePage(QString(), now, true).ok());
        QVERIFY(m_book->storeOrder(added).ok);
    } else if (command == u"delete") {
        // The shown page is B while C is deleted, so the deleted note is not the one being edited.
        QVERIFY(m_book->showNote(1));
        QCOMPARE(m_book->deleteNote(2, page).result, DeleteOutcome::Result::Deleted);
        QVERIFY(m_book->storeOrder(-1).ok);
    } else if (command == u"delete the page's note") {
        QVERIFY(m_book->showNote(2));
        // Here the shown note itself goes, with its page marked as edited. The undo must still
        // give back the row as the file held it before, without any unsaved typing.
        QVERIFY(m_book->markEdited());
        QCOMPARE(m_book->deleteNote(2, page).result, DeleteOutcome::Result::Deleted);
        QVERIFY(m_book->storeOrder(-1).ok);
    } else if (command.startsWith(u"move")) {
        // Positions at which each move has somewhere to go. In A(0) B(1) C(1) D(0) E(0), C at 2
        // can pass B or leave A's branch, and D at 3 can pass E or go one level in.
        const std::map<QString, std::pair<int, MoveDirection>> moves{
            {QStringLiteral("move up"), {2, MoveDirection::Up}},
            {QStringLiteral("move down"), {3, MoveDirection::Down}},
            {QStringLiteral("move right"), {3, MoveDirection::Right}},
            {QStringLiteral("move left"), {2, MoveDirection::Left}}};
        // at() throws for a name that is not in the map, so a new move command needs an entry
        // here.
        const auto [position, direction] = moves.at(command);
        const int moved = m_book->moveNote(position, direction);
        QVERIFY(moved >= 0);
        QVERIFY(m_book->storeOrder(moved).ok);
    } else if (command == u"drop") {
        // E, at position 4, is dropped on B, at position 1.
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
    // Without this a command that did nothing would pass, as undoing nothing also gives back the
    // same rows.
    QVERIFY(after != before);
    const QString outlineAfter = outlinetext::flat(m_book->model());

    const store::UndoOutcome undone = m_book->undo(page);
    QCOMPARE(undone.result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
    verifyEverywhere(QStringLiteral("A(0) B(1) C(1) D(0) E(0)"));
    // One undo empties the history, so the command made exactly one step and the saving around it
    // made none.
    QVERIFY(!m_book->history().canUndo());
    const store::UndoOutcome redone = m_book->redo(page);
    QCOMPARE(redone.result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), after);
    // The rows alone would not show a model that missed the redo, so the outline in memory is
    // compared too.
    QCOMPARE(outlinetext::flat(m_book->model()), outlineAfter);
    // And back again: the steps go on working after a redo.
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QCOMPARE(everyColumn(m_book->path()), before);
}

// Ten steps times six later changes make sixty rows.
void tst_OutlineEditor::stepThenLaterChange_data()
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
void tst_OutlineEditor::stepThenLaterChange()
{
    QFETCH(QString, step);
    QFETCH(QString, later);
    // C is at 2, between its siblings B and G, so it can move in all four directions. E, at 5,
    // takes the later imports and F, last, takes the changes of others, so the later change stays
    // clear of C.
    const QString outline = QStringLiteral("A(0) B(1) C(1) G(1) D(0) E(0) F(0)");
    open(outline);
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'text of ' || Title, "
                                                          "Date_C = '20190101_101010', Color_Title = 32768")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(-1).ok);
    // A local object that the notebook only points to; the pointer is cleared at the end of the
    // test, before the archive is destroyed.
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    const QString rows = everyColumn(m_book->path());
    TypedPage page;
    const int c = 2;
    // Two notes to insert, the second one level under the first, so an import brings a small
    // branch and not just siblings.
    const auto two = [](const char *first, const char *second) {
        return std::vector<store::NewNote>{{QString::fromLatin1(first), 0, "one"}, {QString::fromLatin1(second), 1, "two"}};
    };
    // Up and down take C to 1 and 3. Right and left leave it at position 2 and change only its
    // depth.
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
    // Shows that the step reached the file; otherwise the comparisons after the undo would prove
    // nothing.
    QVERIFY(rowsAfterStep != rows);
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));

    // The later change, elsewhere: some are steps of their own, the others are no one's to undo.
    int laterSteps = 1;
    QString expected = outline;
    // E is looked up by its ID, because the step may have shifted it: it starts at 5, is at 4 once
    // C is deleted, and at 7 once two notes came in under C.
    const int e = m_book->positionOfNote(notefiles::rowValue(m_book->path(), QStringLiteral("ID"),
                                                             QStringLiteral("E")).toLongLong());
    if (later == u"import") {
        QVERIFY(m_book->insertNotes(e, two("Ink", "Jar"), now) >= 0);
    } else if (later == u"merge") {
        QVERIFY(m_book->insertNotes(-1, two("Merged", "Kept"), now, store::HistoryStep::Kind::Merge) >= 0);
    } else if (later == u"put back") {
        // Puts an entry into the archive as if it had been deleted from another file. It has only
        // an ID and a title, so putting it back has to cope with a row that lacks the other
        // columns.
        const std::optional<qint64> entry = archive.keep(
            path(QStringLiteral("elsewhere.db")),
            {{0, {{QStringLiteral("ID"), {store::ColumnValue::Type::Integer, 1, 0, {}}},
                  {QStringLiteral("Title"), {store::ColumnValue::Type::Text, 0, 0, "Lost"}}}}},
            QDateTime::currentDateTime());
        QVERIFY(entry);
        QVERIFY(m_book->putBack(*entry, false, e) >= 0);
    } else if (later == u"conflict note") {
        laterSteps = 0;
        // F is last in the outline after every step used here, so the last position finds it
        // without a lookup.
        QVERIFY(m_book->showNote(m_book->count() - 1));
        QVERIFY(m_book->markEdited());
        QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'F'")));
        TypedPage typing(QStringLiteral("mine"));
        // The call succeeds although the save met a conflict; the outcome itself is in
        // typing.saves. The typed text goes into a new note at the end, which the undo must leave
        // alone.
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
        // Place -1 sorts F before A, at place 0. The last five characters of the outline, " F(0)",
        // are cut off and F is put in front: F(0) A(0) B(1) C(1) G(1) D(0) E(0).
        expected = QStringLiteral("F(0) ") + expected.chopped(5);
    }
    QVERIFY(m_book->storeOrder(-1).ok);
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    const QString rowsAfterLater = everyColumn(m_book->path());
    const QString outlineAfterLater = outlinetext::flat(m_book->model());

    // With a later step there are two undos, the later change first and then the step on C;
    // without one there is a single undo.
    for (int k = 0; k < laterSteps + 1; ++k) {
        QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
        QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    }
    // If both changes were steps, everything is undone and the rows must equal the start.
    // Otherwise the later change stays in the file, so only the outline and C's own looks can be
    // compared.
    if (laterSteps > 0) {
        QCOMPARE(everyColumn(m_book->path()), rows);
    } else {
        verifyEverywhere(expected);
        // A serves as the reference, since no step touches its looks. With C's title put in place
        // of A's, both sides must give the same text, beginning C32768; a colour left at 255 would
        // show. Finding a row titled C at all also shows that a rename was taken back.
        QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Title || Color_Title || Icon_Number"),
                                     QStringLiteral("C")),
                 notefiles::rowValue(m_book->path(), QStringLiteral("'C' || Color_Title || Icon_Number"),
                                     QStringLiteral("A")));
    }
    // Redone in the order in which they were made: the step on C first, then the later one.
    for (int k = 0; k < laterSteps + 1; ++k) {
        QCOMPARE(m_book->redo(page).result, store::UndoOutcome::Result::Done);
        QVERIFY(notefiles::placesAreOneEach(m_book->path()));
    }
    QCOMPARE(outlinetext::flat(m_book->model()), outlineAfterLater);
    QCOMPARE(notefiles::storedOutline(m_book->path()), outlineAfterLater);
    if (laterSteps > 0)
        QCOMPARE(everyColumn(m_book->path()), rowsAfterLater);
    // The notebook outlives this function's locals and must not keep a pointer to the archive.
    m_book->setDeletedNotes(nullptr);
}

// The flow users met: a move, an import under the moved note, then undo. Each undo takes back one step, the
// import first; the places stay one note each, and Gamma comes back to its place.
void tst_OutlineEditor::moveImportUndo()
{
    const QString outline = QStringLiteral("Alpha(0) Beta(0) Gamma(0) Delta(0) Epsilon(0) Zeta(0) Eta(0) Theta(0)");
    open(outline);
    QVERIFY(m_book->storeOrder(2).ok);
    const QString rows = everyColumn(m_book->path());
    TypedPage page;
    QCOMPARE(m_book->moveNote(2, MoveDirection::Up), 1);
    QVERIFY(m_book->storeOrder(1).ok);
    // The outline between the two steps, which the first undo has to arrive at.
    const QString moved = notefiles::storedOutline(m_book->path());
    // Gamma is at 1 after its move, so the first of the new notes lands at 2, directly below it.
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
void tst_OutlineEditor::undoClosesWhatTheStepOpened()
{
    // C is to move in under A while A is closed, which forces A open.
    open(QStringLiteral("A(0) B(1) C(0)"));
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Expanded = 8")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(-1).ok);
    const QString before = everyColumn(m_book->path());
    // C stays at position 2 and only goes one level in: A(0) B(1) C(1).
    QCOMPARE(m_book->moveNote(2, MoveDirection::Right), 2);
    QVERIFY(m_book->model().isExpanded(0));
    QVERIFY(m_book->storeOrder(2).ok);
    // Opening A has changed its stored value from 8 to 2, so the undo has to restore a column of a
    // note other than the one moved.
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Expanded"), QStringLiteral("A")), QStringLiteral("2"));
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(!m_book->model().isExpanded(0));
    // The exact 8 must come back, not merely some value that also reads as closed.
    QCOMPARE(everyColumn(m_book->path()), before);
}

void tst_OutlineEditor::randomCommandsKeepTheFileSound_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("partly"); // the order stored a part at a time, as in a big outline
    // An empty variable counts as unset. Text that is not a number becomes seed 0, as toUInt gives
    // 0 when it fails.
    const QByteArray given = qgetenv("QUILLORY_TEST_SEED");
    for (const bool partly : {false, true}) {
        const QString way = partly ? QStringLiteral(", order a part at a time") : QString();
        if (!given.isEmpty()) {
            QTest::newRow(qPrintable(QStringLiteral("given seed") + way)) << given.toUInt() << partly;
            continue;
        }
        // Three fixed seeds run the same way each time and the fourth is new on every run. Its
        // value is in the row's name and in the failure message, so a failure can be repeated.
        // That makes eight rows, or two with a given seed.
        for (const quint32 seed : {1u, 2u, 3u, QRandomGenerator::global()->generate()})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed) + way)) << seed << partly;
    }
}

// A few hundred random commands (on notes and on branches), imports, put backs, undos and redos on a small outline: after each the places
// are 0..n-1 with one note each, the outline is what the file holds, no note's text is lost or doubled, and
// undoing everything gives back the starting rows. QUILLORY_TEST_SEED=N runs one seed again.
void tst_OutlineEditor::randomCommandsKeepTheFileSound()
{
    QFETCH(quint32, seed);
    QFETCH(bool, partly);
    const QByteArray failure = "seed " + QByteArray::number(seed) + " (QUILLORY_TEST_SEED=" +
                               QByteArray::number(seed) + " runs it again)";
    // Every choice below is drawn from this one generator, so a seed stands for one sequence of
    // commands. Adding, removing or reordering a draw changes what all seeds do. The partly rows
    // draw more numbers in each round, so the same seed takes another course there.
    QRandomGenerator random(seed);
    open(QStringLiteral("A(0) B(1) C(2) D(1) E(0) F(1) G(0) H(0)"));
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Full_Text = 'text ' || Title")));
    m_book->setPath(m_book->path());
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->storeOrder(-1).ok);
    store::DeletedNotes archive(path(QStringLiteral("archive")));
    m_book->setDeletedNotes(&archive);
    const QString start = everyColumn(m_book->path());
    // Set after the starting snapshot, so that snapshot holds a fully stored order. The 1 makes
    // even this small outline take the way of a big one.
    if (partly)
        m_book->setQuickOrderFrom(1);
    TypedPage page;
    // Numbers the imported notes, so no two share a title, which the checks on the texts depend
    // on.
    int made = 0;
    // Gives -1 when the outline has become empty. The commands get that value as it is, so they
    // have to refuse it without harm; only the colour command is guarded here.
    const auto pick = [&] { return m_book->count() > 0 ? int(random.bounded(m_book->count())) : -1; };
    QStringList done;
    for (int round = 0; round < 150; ++round) {
        // Undo has two of the twelve numbers and redo one, so steps are taken back often while the
        // history still grows.
        const int what = int(random.bounded(12));
        const int at = pick();
        switch (what) {
        case 0:
            // The result is ignored, here and in the other cases: a refused command is fine as
            // long as the checks after it hold. The cast yields 1 to 4, so it depends on the
            // numbering of the directions.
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
                // The depths are drawn freely from 0 to 2, so a batch may start deep or skip a
                // level, and the import has to make a sound outline of it. The text follows from
                // the title, N7 getting "text N7", which is what the check below looks for.
                notes.push_back({title, int(random.bounded(3)), "text " + title.toUtf8()});
            }
            m_book->insertNotes(random.bounded(4) == 0 ? -1 : at, notes, now);
            done << QStringLiteral("import under %1").arg(at);
            break;
        }
        case 4: {
            const std::vector<store::DeletedNotes::Entry> kept = archive.entries(QDateTime::currentDateTime());
            // With an empty archive there is no entry to draw. The line is still added to the log,
            // so "put back" there does not prove that a note came back.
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
            // The target may be the branch itself or a note inside it; such a drop or paste must
            // not damage the outline.
            const int target = pick();
            if (random.bounded(2))
                m_book->dropBranch(at, target);
            else
                m_book->pasteBranch(at, target, random.bounded(2));
            done << QStringLiteral("branch %1 to %2").arg(at).arg(target);
            break;
        }
        case 11:
            // Runs one time in three, since a branch takes several notes with it. The log line is
            // written each time, so it tells that the case was drawn, not that something was
            // deleted.
            if (random.bounded(3) == 0)
                m_book->deleteBranch(at, page);
            done << QStringLiteral("delete branch %1").arg(at);
            break;
        }
        // The whole sequence so far goes into the message of each check, so a failure names the
        // commands that led to it.
        const QByteArray steps = failure + ": " + done.join(QStringLiteral(", ")).toUtf8();
        // Storing may report a failure only when the outline is empty.
        QVERIFY2(m_book->storeOrder(-1).ok || m_book->count() == 0, steps);
        // A part at a time: a few steps now and then, the file's order right after each.
        for (int step = partly ? int(random.bounded(3)) : 0; step > 0; --step) {
            // Likewise a partial step may report a failure only when no order is left to store.
            QVERIFY2(m_book->storeOrderStep(1 + int(random.bounded(3))).ok || !m_book->orderPending(), steps);
            QVERIFY2(notefiles::storedOutline(m_book->path()) == outlinetext::flat(m_book->model()), steps);
        }
        // While part of the order is still pending, the places need not run from 0 to n-1 yet. The
        // next check has no such exception: read by its places, the file must give the right
        // outline at every moment.
        QVERIFY2(m_book->orderPending() || notefiles::placesAreOneEach(m_book->path()), steps);
        QVERIFY2(notefiles::storedOutline(m_book->path()) == outlinetext::flat(m_book->model()), steps);
        // Two readings of the same model, as a tree and as a flat list, must agree.
        QVERIFY2(outlinetext::tree(m_book->model()) == outlinetext::flat(m_book->model()), steps);
        // Each note's text is its title's, once: nothing was lost, doubled or written into another note.
        QVERIFY2(notefiles::dump(m_book->path(), QStringLiteral("COUNT(*) = TOTAL(Full_Text IS 'text ' || Title)")) ==
                     QStringLiteral("1"),
                 steps);
        // Catches what the check above lets through: a note present twice, with the same title and
        // the same fitting text.
        QVERIFY2(notefiles::dump(m_book->path(), QStringLiteral("COUNT(DISTINCT Full_Text) = COUNT(*)")) ==
                     QStringLiteral("1"),
                 steps);
        // Every note that left the outline is kept in the archive.
        size_t kept = 0;
        for (const store::DeletedNotes::Entry &entry : archive.entries(QDateTime::currentDateTime()))
            kept += archive.branch(entry.entry)->size();
        // A lower bound only. The eight starting notes must each be in the outline or in the
        // archive, while imported notes add to the sum.
        QVERIFY2(kept + size_t(m_book->count()) >= 8, steps);
    }
    // A failed check leaves the test, so an undo that is refused cannot keep this loop running.
    // Going back to the start needs every step still in the history; a limit on its length below
    // what 150 rounds can make would break the comparison.
    while (m_book->history().canUndo())
        QVERIFY2(m_book->undo(page).result == store::UndoOutcome::Result::Done, failure);
    // Writes what is still pending of the order; without it the places in the file could differ
    // from the start although the outline is right.
    m_book->finishOrder();
    QVERIFY2(everyColumn(m_book->path()) == start, failure);
    m_book->setDeletedNotes(nullptr);
}

void tst_OutlineEditor::anotherWriterKeepsTheHistory_data()
{
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("undone");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<bool>("inBackground");
    for (const bool inBackground : {false, true}) {
        // Returns the new row by reference, so the values can be streamed into it. Qt Test stores
        // a plain literal as a QString, which fits the columns declared above.
        const auto row = [inBackground](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + (inBackground ? ", in the background" : "")));
        };
        // In each row C has moved up first, giving A C B D, and the outline named is the one after
        // the undo. With undone true C is back behind B; with false it stays where it was, with
        // their change applied.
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
        // C came after B before the move. With B gone its old place cannot be found again, so the
        // step is refused although C itself was not touched.
        row("their delete of the note it came after")
            << "DELETE FROM Notes WHERE Title = 'B'" << false << "A(0) C(0) D(0)" << inBackground;
    }
}

// Another writer's change refuses only the steps whose notes it changed; the others stay undoable.
void tst_OutlineEditor::anotherWriterKeepsTheHistory()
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
    // Runs each case through both ways of reloading, at once and in the background, with the same
    // result expected.
    QVERIFY(reloadOf(*m_book, 1, inBackground).reloaded);
    // Also true in the rows whose step is refused: the refusal comes with the undo, not with the
    // reload.
    QVERIFY(m_book->history().canUndo());
    const QString theirRows = everyColumn(m_book->path());
    QCOMPARE(m_book->undo(page).result,
             undone ? store::UndoOutcome::Result::Done : store::UndoOutcome::Result::FileChanged);
    // A refused undo must not have written anything, not even in part.
    if (!undone)
        QCOMPARE(everyColumn(m_book->path()), theirRows);
    verifyEverywhere(outline);
    // Only the rows that edit a text contain the quoted word. Their SQL ends in a title such as
    // 'A', so the last two characters are A' and the first of those is the title. Their text must
    // be there whether the undo was done or refused.
    if (theirs.contains(u"'theirs'"))
        QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), theirs.right(2).left(1)),
                 QStringLiteral("theirs"));
    // A command after the other program's write can be undone.
    QCOMPARE(m_book->moveNote(m_book->count() - 1, MoveDirection::Up), m_book->count() - 2);
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    verifyEverywhere(outline);
}

void tst_OutlineEditor::undoKeepsLaterTyping()
{
    open(QStringLiteral("A(0) B(0)"));
    TypedPage page;
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->renameNote(1, QStringLiteral("Bee"), page));
    // Typing saved after the rename is no part of it.
    QVERIFY(m_book->markEdited());
    // Saved before the undo, so the row now differs from the rename's result in its text. That is
    // the notebook's own write and must not make the undo refuse.
    QVERIFY(savePending(*m_book, QStringLiteral("typed later")));
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    // The row is looked up by the title B, so this also shows that the file has its old title
    // again.
    QCOMPARE(notefiles::rowValue(m_book->path(), QStringLiteral("Full_Text"), QStringLiteral("B")),
             QStringLiteral("typed later"));
    QCOMPARE(m_book->note(1).Title, QStringLiteral("B"));
}

// Runs without a graphical session, on a QCoreApplication. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_OutlineEditor)
#include "tst_outlineeditor.moc"
