/*
 * Runs the main window's file commands, such as new, open, recent, close and backup, with scripted
 * answers in place of dialogs. A test queues its answers, dispatches the command and then compares
 * the log of prompts with the exact dialogs expected, in order. It goes on to check the outline,
 * the notebook's current path, the window's texts and, where it matters, the bytes on disk. Each
 * test gets a new window over a temporary folder holding three notes and a second file, and
 * cleanup fails a test that leaves an answer unused.
 */
#include "guimain.h"
#include "page/noteeditor.h"
#include "store/filenames.h"
#include "store/filelock.h"
#include "windowfixture.h"

#include <QFileInfo>
#include <QAccessible>
#include <QLabel>
#include <QStatusBar>

namespace {

// Gives a fixed time, so that the name a backup proposes can be known beforehand: 4 April 2019,
// 15:30:45 becomes 20190404_1530, without the seconds.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2019, 4, 4), QTime(15, 30, 45)); }
};

// Three top-level notes, which the tests read back as A(0) B(0) C(0).
const QStringList threeNotes = {"'A', 0, 0, 8", "'B', 1, 0, 8", "'C', 2, 0, 8"};
// The log writes a dialog as its kind and its texts, joined by "|". These constants are compared
// whole, so a change to a filter or a question in the program has to be made here too.
const QString newFilter = QStringLiteral("save|Fichier SQLite|*.sqlite;*.db*|Tous|*.*");
const QString openFilter =
    QStringLiteral("open|SQLite DB (*.sqlite, *.db, *.db3)|*.sqlite;*.db;*.db3|All Files (*.*)|*.*");
const QString disconnectQuestion = QStringLiteral("message|Disconnect|Close Database and Disconnect ?");
const QString noDatabaseQuestion =
    QStringLiteral("message|There is No current DataBase|Do you want to Create New Empty DataBase ?");

} // namespace

class tst_DatabaseFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDatabase_data();
    void newDatabase();
    void newDatabaseRefusals_data();
    void newDatabaseRefusals();
    void openDatabaseFile_data();
    void openDatabaseFile();
    void deepOutlineOpens();
    void emptyFileStaysEmpty();
    void conflictCopyOfferedAtOpen_data();
    void conflictCopyOfferedAtOpen();
    void disconnect_data();
    // Within this class the slot hides QObject::disconnect, so a call to that one has to be
    // qualified with QObject.
    void disconnect();
    void openRecentFile_data();
    void openRecentFile();
    void anotherFilesNoteShows_data();
    void anotherFilesNoteShows();
    void emptiedViewRepaints_data();
    void emptiedViewRepaints();
    void backup_data();
    void backup();
    void startWithoutDatabaseOffersNewOne();
    void fileOpenInAnotherWindow_data();
    void fileOpenInAnotherWindow();

private:
    QString path(const QString &name) const { return m_fixture->dir.filePath(name); }
    std::unique_ptr<WindowFixture> m_fixture;
    FixedClock m_clock;
};

void tst_DatabaseFiles::init()
{
    // The setting makes other.db the second entry of the recent files, which the recent file tests
    // open. The file itself is created after the window.
    m_fixture = std::make_unique<WindowFixture>(threeNotes, QByteArray(), "MRU_2 = " + QByteArray("other.db\n"));
    // The clock is a member of the test object and outlives each fixture, so the state can keep a
    // plain pointer to it.
    m_fixture->state.clock = &m_clock;
    notefiles::make(path(QStringLiteral("other.db")), notefiles::rows(QStringLiteral("Title"), {"'X'", "'Y'"}));
}

void tst_DatabaseFiles::cleanup()
{
    // The fixture may be missing if init did not get as far as making it. On a failure the message
    // lists the dialogs that were shown, which tells where the script and the program parted.
    if (m_fixture)
        QVERIFY2(m_fixture->prompts.allAnswered(), qPrintable(m_fixture->prompts.log.join(u'\n')));
    m_fixture.reset();
}

void tst_DatabaseFiles::newDatabase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("made");
    QTest::newRow("no extension") << "diary"
                                  << "diary.sqlite";
    QTest::newRow("own extension") << "diary.db"
                                   << "diary.db";
    // A dot at the end counts as no extension, and .sqlite is added to the whole name as typed,
    // which gives two dots.
    QTest::newRow("empty extension") << "diary."
                                     << "diary..sqlite";
    // A part after the dot that contains a space is not taken for an extension, so "diary notes"
    // stays in the name and .sqlite follows it.
    QTest::newRow("space after the dot") << "my.diary notes"
                                         << "my.diary notes.sqlite";
    QTest::newRow("non-ASCII name") << "café été"
                                    << "café été.sqlite";
}

void tst_DatabaseFiles::newDatabase()
{
    QFETCH(QString, typed);
    QFETCH(QString, made);
    MainWindow &window = *m_fixture->window;
    m_fixture->prompts.answer(path(typed));
    window.dispatch(app::Command::ToolNewDatabase);
    const QString file = path(made);
    QCOMPARE(m_fixture->state.notebook.path(), file);
    QCOMPARE(window.windowTitle(), QStringLiteral("ZELQ Quillory v2.7.1 - [") + file + u']');
    QCOMPARE(window.statusText(1), QStringLiteral("OK. Database Created. Add new Notes"));
    QCOMPARE(m_fixture->outline().count(), 0);
    QCOMPARE(m_fixture->state.notebook.count(), 0);
    QCOMPARE(window.noteEditor()->toPlainText(), QString());
    QCOMPARE(notefiles::dump(file), QString()); // a Notes table, no rows
    // The new file is not left open: the notebook holds its path but no connection to it.
    QVERIFY(!m_fixture->state.notebook.isFileOpen());
    QCOMPARE(m_fixture->prompts.log, QStringList{newFilter});
}

void tst_DatabaseFiles::newDatabaseRefusals_data()
{
    QTest::addColumn<QString>("answer"); // "" cancels
    QTest::addColumn<QString>("message");
    // True where the outline is empty afterwards although no file was made. Only a cancelled
    // dialog leaves the three notes in view.
    QTest::addColumn<bool>("emptied");
    QTest::newRow("cancelled") << ""
                               << "" << false;
    QTest::newRow("name exists") << "notes.db"
                                 << "message|Error|File with this name exist" << true;
    QTest::newRow("folder of that name") << "folder.sqlite"
                                         << "message|Error|File with this name exist" << true;
    QTest::newRow("missing folder") << "nowhere/x.sqlite"
                                    << "message|Error|Can't create Database initial file" << true;
}

void tst_DatabaseFiles::newDatabaseRefusals()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(bool, emptied);
    // A folder blocks a file of the same name as well, so the command must refuse it just as it
    // refuses an existing file.
    QDir(m_fixture->dir.path()).mkdir(QStringLiteral("folder.sqlite"));
    const QString before = notefiles::dump(m_fixture->database);
    m_fixture->prompts.answer(answer.isEmpty() ? QString() : path(answer));
    m_fixture->window->dispatch(app::Command::FileNew);
    // The first log entry is the save dialog; what follows is the refusal, or nothing if the
    // dialog was cancelled.
    QCOMPARE(m_fixture->prompts.log.mid(1).join(u'\n'), message);
    // A failed attempt empties the view at most. The notebook still names the old file, and its
    // rows are as they were.
    QCOMPARE(m_fixture->state.notebook.path(), m_fixture->database);
    QCOMPARE(m_fixture->outline().count(), emptied ? 0 : 3);
    QCOMPARE(notefiles::dump(m_fixture->database), before);
}

void tst_DatabaseFiles::openDatabaseFile_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QStringList>("more"); // dialogs after the open dialog
    QTest::newRow("another file") << "other.db"
                                  << "X(0) Y(0)" << QStringList{};
    QTest::newRow("cancelled") << ""
                               << "A(0) B(0) C(0)" << QStringList{};
    QTest::newRow("missing file, no new one") << "gone.db"
                                              << "" << QStringList{noDatabaseQuestion};
    // A file that is no note file (or a damaged one) is said to be so, with the engine's words and its name.
    QTest::newRow("not a database") << "text.db"
                                    << "" << QStringList{"damaged"};
}

void tst_DatabaseFiles::openDatabaseFile()
{
    QFETCH(QString, answer);
    QFETCH(QString, outline);
    QFETCH(QStringList, more);
    testfiles::write(path(QStringLiteral("text.db")), QByteArray(5000, 't'));
    m_fixture->prompts.answer(answer.isEmpty() ? QString() : path(answer));
    // The question about a new database needs an answer, here no. The message about a damaged file
    // is only shown, and an answer queued for it would be left over and fail cleanup.
    if (!more.isEmpty() && more.front() != u"damaged")
        m_fixture->prompts.answer(false);
    const QByteArray bytes = testfiles::read(path(QStringLiteral("text.db")));
    m_fixture->window->dispatch(app::Command::FileOpen);
    if (more == QStringList{QStringLiteral("damaged")}) {
        more = {QStringLiteral("message|Damaged Note File|The note file cannot be read; it may be damaged. Nothing "
                               "was written into it.\r\n") +
                path(answer) + QStringLiteral("\r\nfile is not a database")};
        // Nothing is written into it, nor at the quit.
        m_fixture->window->close();
        QCOMPARE(testfiles::read(path(QStringLiteral("text.db"))), bytes);
    }
    QCOMPARE(outlinetext::flat(*m_fixture->outline().outline()), outline);
    QCOMPARE(m_fixture->prompts.log, QStringList{openFilter} + more);
    // The chosen file becomes the current one even when it is missing or cannot be read; only a
    // cancelled dialog keeps the old path.
    QCOMPARE(m_fixture->state.notebook.path(), answer.isEmpty() ? m_fixture->database : path(answer));
    QCOMPARE(int(m_fixture->state.notebook.count()), m_fixture->outline().count());
    // After a cancel the first note is still on the page. Any other answer, opened or failed,
    // leaves no note shown, hence -1.
    QCOMPARE(m_fixture->state.notebook.pagePosition(), answer.isEmpty() ? 0 : -1);
}

void tst_DatabaseFiles::deepOutlineOpens()
{
    // Each note one level below the one before, deeper than the view can lay out.
    const QString deep = path(QStringLiteral("deep.db"));
    // The rows run from N0 to N29999, so the deepest level is 29999. Levels 1001 to 29999 lie
    // beyond the limit of 1000, which makes the 28999 notes named in the message.
    QVERIFY(notefiles::make(
        deep, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29999) "
                             "INSERT INTO Notes (Title, Level_V, Level_H, Expanded) "
                             "SELECT 'N' || i, i, i, 2 FROM n")));
    m_fixture->prompts.answer(deep);
    m_fixture->window->dispatch(app::Command::FileOpen);
    QCOMPARE(m_fixture->prompts.log.size(), 2);
    QVERIFY(m_fixture->prompts.log.last().contains(QStringLiteral("28999 notes are nested deeper than 1000 levels")));
    MainWindow &window = *m_fixture->window;
    m_fixture->clickItem(0);
    // Opening and closing the whole tree visits each level, which would exhaust the stack if it
    // were done by unbounded recursion over 30000 of them.
    window.dispatch(app::Command::ToolExpandAll);
    window.dispatch(app::Command::ToolCollapseAll);
    window.dispatch(app::Command::ToolExpandAll);
    QCOMPARE(m_fixture->state.notebook.model().level(29999), 1000);
    window.close();
    // After the quit each of the 30000 rows must still have its own level, although the outline
    // showed none deeper than 1000.
    QCOMPARE(notefiles::dump(deep, QStringLiteral("MAX(Level_H), SUM(Level_H = Level_V)")),
             QStringLiteral("29999:30000"));
}

void tst_DatabaseFiles::conflictCopyOfferedAtOpen_data()
{
    QTest::addColumn<bool>("merge");
    QTest::newRow("merged") << true;
    QTest::newRow("declined") << false;
}

// A sync tool's conflicting copy beside the file opened is offered: the question names the tool and what it brings;
// merged, it is one step the undo takes back, and the copy moves into the program's folder.
void tst_DatabaseFiles::conflictCopyOfferedAtOpen()
{
    QFETCH(bool, merge);
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text"),
                                                  {"'X', 0, 0, 'x'", "'Y', 1, 0, 'y'"})));
    const QString copy = path(QStringLiteral("notes (laptop's conflicted copy 2027-01-03).db"));
    // The copy is taken before the extra row is added, so both files share X and Y and differ by
    // one note. That is why the question counts 0 changed, 1 brought and 0 deleted.
    QVERIFY(QFile::copy(file, copy));
    QVERIFY(notefiles::run(copy, QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H, Full_Text) "
                                                "VALUES ('From the laptop', 2, 0, 'z')")));
    m_fixture->prompts.answer(file);
    // The first answer names the file to open, the second replies to the question about the copy.
    m_fixture->prompts.answer(merge);
    m_fixture->window->dispatch(app::Command::FileOpen);
    QCOMPARE(m_fixture->prompts.log.size(), 2);
    QVERIFY2(m_fixture->prompts.log.last().startsWith(QStringLiteral("message|Conflicting copy|A sync tool (Dropbox)")),
             qPrintable(m_fixture->prompts.log.last()));
    QVERIFY(m_fixture->prompts.log.last().contains(QStringLiteral("changes 0 notes, brings 1 notes and deletes 0")));
    const QString merged = QStringLiteral("X(0) Y(0) From the laptop(0)");
    QCOMPARE(outlinetext::flat(*m_fixture->outline().outline()), merge ? merged : QStringLiteral("X(0) Y(0)"));
    const QString putAside = QDir(m_fixture->state.recoveryFolder).filePath(QStringLiteral("Merged copies/") +
                                                                            QFileInfo(copy).fileName());
    // Merged, the copy has left its folder, so it is not offered again at the next open. Declined,
    // it stays where it was and nothing is put aside.
    QCOMPARE(QFileInfo::exists(copy), !merge);
    QCOMPARE(QFileInfo::exists(putAside), merge);
    if (!merge)
        return;
    QCOMPARE(m_fixture->window->statusText(1), QStringLiteral("1 notes merged from ") + QFileInfo(copy).fileName());
    m_fixture->window->dispatch(app::Command::ToolsUndo);
    QCOMPARE(outlinetext::flat(*m_fixture->outline().outline()), QStringLiteral("X(0) Y(0)"));
}

// An empty file opened as the note file has nothing to store: the quit leaves it as it was.
void tst_DatabaseFiles::emptyFileStaysEmpty()
{
    const QString empty = path(QStringLiteral("empty.db"));
    // SQLite takes a file of no bytes for a valid empty database, so it opens without an error,
    // and only a write would make it grow.
    QVERIFY(testfiles::write(empty, QByteArray()));
    m_fixture->prompts.answer(empty);
    m_fixture->window->dispatch(app::Command::FileOpen);
    QCOMPARE(m_fixture->outline().count(), 0);
    m_fixture->window->close();
    // Shows that the quit really went through, so the size below is the one after the program's
    // last chance to write.
    QVERIFY(m_fixture->state.quitting);
    QCOMPARE(QFileInfo(empty).size(), 0);
}

void tst_DatabaseFiles::fileOpenInAnotherWindow_data()
{
    QTest::addColumn<bool>("openAnyway");
    QTest::newRow("opened here too") << true;
    QTest::newRow("left alone") << false;
}

void tst_DatabaseFiles::fileOpenInAnotherWindow()
{
    QFETCH(bool, openAnyway);
    const QString other = path(QStringLiteral("other.db"));
    // Another window holds the file (this process stands for it: the lock names its process ID).
    store::OpenFileLock otherWindow;
    QCOMPARE(otherWindow.take(other).result, store::OpenFileLock::Result::Taken);
    m_fixture->prompts.answer(other);
    m_fixture->prompts.answer(openAnyway);
    m_fixture->window->dispatch(app::Command::FileOpen);
    QCOMPARE(m_fixture->prompts.log.last(),
             QStringLiteral("message|Open Note File|This note file is open in another window of the program "
                            "(process ID %1). Open it here too? Both windows then write into it.")
                 .arg(QCoreApplication::applicationPid()));
    // No is the default button, so pressing Enter without reading does not end with two windows
    // writing to one file.
    QCOMPARE(m_fixture->prompts.lastButtons, Prompts::Buttons::YesNoDefaultNo);
    QCOMPARE(m_fixture->state.notebook.path(), other);
    // other.db has the two notes X and Y. If the user declines, its path is current all the same,
    // but the outline stays empty.
    QCOMPARE(m_fixture->outline().count(), openAnyway ? 2 : 0);
    if (!openAnyway)
        QCOMPARE(m_fixture->window->statusWhole(1),
                 QStringLiteral("Not opened: the note file is open in another window."));
    // Once the other window let it go, the file opens without a question, and this window holds it.
    otherWindow.release();
    m_fixture->prompts.answer(other);
    m_fixture->window->dispatch(app::Command::FileOpen);
    QCOMPARE(m_fixture->outline().count(), 2);
    // The attempt to take the lock fails only if the window took it at the second open, so this
    // checks the hold from outside.
    QCOMPARE(otherWindow.take(other).result, store::OpenFileLock::Result::HeldElsewhere);
}

void tst_DatabaseFiles::disconnect_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Answering yes empties the view and the banner; answering no leaves both alone. In either case
// the file on disk stays the notebook's current one.
void tst_DatabaseFiles::disconnect()
{
    QFETCH(bool, yes);
    MainWindow &window = *m_fixture->window;
    m_fixture->prompts.answer(yes);
    window.dispatch(app::Command::ToolCloseDatabase);
    QCOMPARE(m_fixture->prompts.log, QStringList{disconnectQuestion});
    QCOMPARE(m_fixture->outline().count(), yes ? 0 : 3);
    QCOMPARE(window.titleBanner()->text(), yes ? QString() : QStringLiteral("A"));
    // The file stays the current one: the title still names it.
    QCOMPARE(m_fixture->state.notebook.path(), m_fixture->database);
    QVERIFY(window.windowTitle().contains(m_fixture->database));
}

void tst_DatabaseFiles::openRecentFile_data()
{
    // Commands are kept as plain numbers and cast back in the test: 7 is the second recent entry,
    // which init fills, and 9 an entry with no file.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("outline");
    QTest::addColumn<QString>("banner");
    QTest::newRow("second entry, yes") << 7 << true << "X(0) Y(0)"
                                       << "";
    // The answer no does not stop the opening. It only skips the disconnect, which is why the
    // banner still shows A from the first file.
    QTest::newRow("second entry, no still opens") << 7 << false << "X(0) Y(0)"
                                                  << "A";
    QTest::newRow("empty entry, yes") << 9 << true << ""
                                      << "";
    // With no file to open, only the disconnect can have an effect, so after no the outline and
    // the banner stay as they were.
    QTest::newRow("empty entry, no") << 9 << false << "A(0) B(0) C(0)"
                                     << "A";
}

void tst_DatabaseFiles::openRecentFile()
{
    QFETCH(int, command);
    QFETCH(bool, yes);
    QFETCH(QString, outline);
    QFETCH(QString, banner);
    m_fixture->prompts.answer(yes);
    m_fixture->window->dispatch(app::Command(command));
    QCOMPARE(outlinetext::flat(*m_fixture->outline().outline()), outline);
    QCOMPARE(m_fixture->window->titleBanner()->text(), banner);
    QCOMPARE(m_fixture->prompts.log, QStringList{disconnectQuestion});
}

void tst_DatabaseFiles::anotherFilesNoteShows_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("yes"); // the answer to the disconnect question, -1 for none
    QTest::newRow("File > Open") << int(app::Command::FileOpen) << -1;
    QTest::newRow("recent file, yes") << int(app::Command::FileRecent2) << 1;
    QTest::newRow("recent file, no") << int(app::Command::FileRecent2) << 0;
}

// A note of the first file is shown, so its title is in the banner, the status bar and the outline's
// accessible texts; then another file opens and one of its notes is clicked.
void tst_DatabaseFiles::anotherFilesNoteShows()
{
    QFETCH(int, command);
    QFETCH(int, yes);
    MainWindow &window = *m_fixture->window;
    auto *status = window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusField1"));
    QCOMPARE(status->text(), QStringLiteral("A"));
    const OutlineModel &model = *m_fixture->outline().outline();
    // The text is read once before the switch, so that a title remembered from the first file
    // would show up as wrong later on.
    QCOMPARE(model.data(model.indexAt(0), Qt::DisplayRole).toString(), QStringLiteral("A"));
    // A yes or no answers a question, a path answers a file dialog. The recent file commands ask
    // the one, File > Open the other.
    if (yes >= 0)
        m_fixture->prompts.answer(bool(yes));
    else
        m_fixture->prompts.answer(path(QStringLiteral("other.db")));
    window.dispatch(app::Command(command));
    QVERIFY(m_fixture->prompts.allAnswered());
    // grab draws the window into an image at once, so painting really happens while the new file
    // is open and none of its notes is shown yet.
    window.grab();
    // What a screen reader reads of the window.
    QCOMPARE(QAccessible::queryAccessibleInterface(status)->text(QAccessible::Name), status->text());
    // Place 1 is Y in the new file and was B in the first one, so a text left over from the old
    // file would be noticed.
    m_fixture->clickItem(1);
    QCOMPARE(m_fixture->state.notebook.pagePosition(), 1);
    QCOMPARE(window.titleBanner()->text(), QStringLiteral("Y"));
    QCOMPARE(status->text(), QStringLiteral("Y"));
    // A new size forces layout and painting once more with the new note. Nothing is compared here;
    // the step has to get through without failing.
    window.resize(window.width() + 40, window.height() + 30);
    window.grab();
}

void tst_DatabaseFiles::emptiedViewRepaints_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("status");
    QTest::newRow("File > Close") << int(app::Command::FileClose) << "";
    QTest::newRow("File > New") << int(app::Command::FileNew) << "OK. Database Created. Add new Notes";
}

// The view of the first file is emptied while its note is shown; nothing of that note stays on screen.
void tst_DatabaseFiles::emptiedViewRepaints()
{
    QFETCH(int, command);
    QFETCH(QString, status);
    MainWindow &window = *m_fixture->window;
    // File > New asks for a name, File > Close asks whether to disconnect, so each command needs
    // its own kind of answer.
    if (app::Command(command) == app::Command::FileNew)
        m_fixture->prompts.answer(path(QStringLiteral("fresh.db")));
    else
        m_fixture->prompts.answer(true);
    window.dispatch(app::Command(command));
    QVERIFY(m_fixture->prompts.allAnswered());
    QCOMPARE(m_fixture->outline().count(), 0);
    window.grab();
    window.resize(window.width() - 50, window.height() + 20);
    // Lets events still waiting after the resize be handled before the window is drawn again.
    QCoreApplication::processEvents();
    window.grab();
    const auto *field = window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusField1"));
    QCOMPARE(field->text(), status);
    // This field shows the ID of the note on the page. With no note left, that text has to be gone
    // too.
    QVERIFY(!window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusField4"))->text().contains(u"ID SQL"));
}

void tst_DatabaseFiles::backup_data()
{
    // In the outcome column %1 stands for the name that was answered, filled in by the test.
    QTest::addColumn<QString>("answer"); // "<proposal>" confirms the proposal, "" cancels
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("copied");
    QTest::newRow("proposal") << "<proposal>"
                              << "message|OK|Backup Created: \r\n%1" << true;
    QTest::newRow("over an existing backup") << "old.sqlite"
                                             << "message|OK|Backup Created: \r\n%1" << true;
    QTest::newRow("relative name") << "rel.sqlite"
                                   << "message|OK|Backup Created: \r\n%1" << true;
    QTest::newRow("missing folder") << "no/such/dir.sqlite"
                                    << "message|Errr|Can't Save: \r\n%1" << false;
    // Copying a file onto itself could destroy it, so this must be refused, and the comparison at
    // the end proves that the notes are untouched.
    QTest::newRow("onto the file itself") << "notes.db"
                                          << "message|Errr|Can't Save: \r\n%1" << false;
    QTest::newRow("cancelled") << ""
                               << "" << false;
}

void tst_DatabaseFiles::backup()
{
    QFETCH(QString, answer);
    QFETCH(QString, outcome);
    QFETCH(bool, copied);
    testfiles::write(path(QStringLiteral("old.sqlite")), "old");
    // Read before the notebook opens the file. It serves twice: as what the copy must contain, and
    // as proof that the backup left the source alone.
    const QByteArray original = testfiles::read(m_fixture->database);
    const QString proposal = path(QStringLiteral("notes_20190404_1530.sqlite"));
    // The relative name is passed on as it is and resolves against the working folder; the other
    // names become full paths. A null string cancels the dialog.
    const QString name = answer == u"<proposal>"   ? proposal
                         : answer == u"rel.sqlite" ? answer
                         : answer.isEmpty()        ? QString()
                                                   : path(answer);
    // The backup starts with the notebook's connection open, the harder case; afterwards the file
    // must be closed.
    QVERIFY(m_fixture->state.notebook.openFile());
    // Sets known permissions on the source, read and write for the owner and read for the rest,
    // which the copy must take over.
    QVERIFY(QFile::setPermissions(m_fixture->database, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther));
    m_fixture->prompts.answer(name);
    m_fixture->window->dispatch(app::Command::FileBackup);
    QStringList expected{QStringLiteral("ask|Create Backup|New Name ?|") + proposal};
    if (!outcome.isEmpty())
        expected << outcome.arg(name);
    QCOMPARE(m_fixture->prompts.log, expected);
    QVERIFY(!m_fixture->state.notebook.isFileOpen());
    if (copied) {
        // Every page as the file holds it; of the header only the counters of the copy's own writes differ
        // (the change counter, bytes 24 to 27, and the version they are valid for, bytes 92 to 99).
        const auto withoutCounters = [](QByteArray bytes) {
            // Each filler is as long as the bytes it replaces, so offset 92 still holds after the
            // first replacement and both files keep their size.
            return bytes.replace(24, 4, "....").replace(92, 8, "........");
        };
        QCOMPARE(withoutCounters(testfiles::read(name)), withoutCounters(original));
        QCOMPARE(QFileInfo(name).permissions(), QFileInfo(m_fixture->database).permissions());
    }
    QCOMPARE(testfiles::read(m_fixture->database), original);
    QCOMPARE(m_fixture->state.notebook.path(), m_fixture->database);
}

void tst_DatabaseFiles::startWithoutDatabaseOffersNewOne()
{
    // The usual window goes first, because this test starts the program itself in a folder without
    // a note file.
    m_fixture.reset();
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The settings file is written, and later looked for, by its bare name, so the working folder
    // must be changed before both.
    QDir::setCurrent(dir.path());
    testfiles::write(base::SettingsFileName, testfiles::ini("[Global]\nCheck_Version = 0\n"));
    // These are handed to the start and must outlive the window. Locals are destroyed in reverse
    // order, so the window, declared last, goes first, and the temporary folder goes after them
    // all.
    AppState state;
    state.recoveryFolder = dir.filePath(QStringLiteral("recovery/"));
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    ImageCatalogue catalogue;
    // Yes to creating a new database, then its name. "first" has no extension, so the file becomes
    // first.sqlite.
    prompts.answer(true);
    prompts.answer(dir.filePath(QStringLiteral("first")));
    auto window = app::startUp(state, prompts, desktop, catalogue, dir.filePath(QStringLiteral("p/")),
                               dir.filePath(QStringLiteral("u/")));
    // Put back before the first check, since a failing QCOMPARE returns at once and would leave
    // later tests in a deleted folder.
    QDir::setCurrent(previous);
    QCOMPARE(prompts.log, (QStringList{noDatabaseQuestion, newFilter}));
    QCOMPARE(state.notebook.path(), dir.filePath(QStringLiteral("first.sqlite")));
    QCOMPARE(window->windowTitle(), QStringLiteral("ZELQ Quillory v2.7.1 - [") + state.notebook.path() + u']');
    QCOMPARE(window->statusText(1), QStringLiteral("OK. Database Created. Add new Notes"));
    m_fixture = std::make_unique<WindowFixture>();
}

QUILLORY_GUI_TEST_MAIN(tst_DatabaseFiles)
#include "tst_databasefiles.moc"
