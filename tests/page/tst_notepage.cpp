/*
 * Drives the real main window through mouse, keyboard and commands, and checks what the note page
 * writes to and reads from a note file. Qt Test calls init before and cleanup after every test
 * function and data row, so no row sees another's window or file. A typical test clicks an outline
 * item, types, triggers a save or leaves the page, then compares the file with the status panels,
 * banner and notebook. Positions in the outline count from 0 while row IDs count from 1, so item 3
 * is note B in row 4. Two ideas run through the tests: the page belongs to one note, which need
 * not be the selected one, and edits stay marked until they are stored.
 */
#include "base/notetext.h"
#include "guimain.h"
#include "page/htmlpanel.h"
#include "page/noteeditor.h"
#include "page/notepage.h"
#include "windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

namespace {

// Stands still at one moment, so that stamps can be compared as plain text: a save writes
// "20240229_235958", and a conflict title made from it reads "2024/02/29 23:59".
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)); }
};

// Each entry holds a title, then its position and its level in the outline, followed by one more
// number. A1 and A2 have level 1 and so form the branch of A; the rows get IDs 1 to 5 in this
// order.
const QStringList notes = {"'A', 0, 0, 2", "'A1', 1, 1, 8", "'A2', 2, 1, 8", "'B', 3, 0, 8", "'C', 4, 0, 8"};

// A note text three slices long, CR LF lines, no break at its end.
QString bigText()
{
    QString text;
    // The length is counted in UTF-16 units and the loop stops at the first whole line that
    // reaches three slices. The "end" added after it leaves the last line open, so an "x" typed at
    // the end must be stored directly behind it.
    for (int n = 0; text.size() < 3 * NotePage::fillSliceLength; ++n)
        text += QStringLiteral("line %1 of a big note, caf\u00e9\r\n").arg(n);
    return text + QStringLiteral("end");
}

// Reads the row through a database object of its own, so the tests see what is in the file and not
// what the notebook holds in memory. The marker "<no row>" keeps a missing row apart from a note
// with empty text, which compares equal to QString().
QString fullText(const QString &file, int id)
{
    store::NoteDatabase db;
    db.open(file);
    // Parameters are numbered from 0 here and are set before the query runs.
    db.setInt(0, id);
    if (!db.query(QStringLiteral("SELECT Full_Text FROM Notes WHERE ID = ?")) || !db.nextRow())
        return QStringLiteral("<no row>");
    return db.textColumn(0);
}

} // namespace

class tst_NotePage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingMarksThenLeavingSaves();
    void untouchedCharactersSurviveASave_data();
    void untouchedCharactersSurviveASave();
    void saveCommands_data();
    void saveCommands();
    void pageNeverWrittenIntoAnotherNote_data();
    void pageNeverWrittenIntoAnotherNote();
    void failedSaveStaysMarked();
    void quitSavesPendingEdit();
    void externalChangesKeepTheText_data();
    void externalChangesKeepTheText();
    void insertLearnsTheNewRow();
    void emptiedPageIsNoNote();
    void keyboardSelectionShowsNothing();
    void showFillsPageAndStatus();
    void htmlNotesShowTheHtmlPanel_data();
    void htmlNotesShowTheHtmlPanel();
    void bigNoteFillsWhileTheWindowAnswers();
    void inputDuringTheFillSeesTheWholeNote_data();
    void inputDuringTheFillSeesTheWholeNote();
    void anotherWritersChangeIsKept();
    void idleLookTakesInAChangeInPlace_data();
    void idleLookTakesInAChangeInPlace();

private:
    // Types into the editor as the user does, from an active window.
    void type(const QString &text);
    // Holds the window, its state and the temporary note file of the running test row; cleanup
    // gives it up, so the next init starts from the five notes again.
    std::unique_ptr<WindowFixture> m_fixture;
    // The fixture's state keeps a bare pointer to this clock, so it must outlive the fixture; that
    // holds because cleanup destroys the fixture while the test object still exists.
    FixedClock m_clock;
};

void tst_NotePage::init()
{
    m_fixture = std::make_unique<WindowFixture>(notes);
    // Put in before the first typing or saving, since a later change would let the real time into
    // the dates that the tests compare.
    m_fixture->state.clock = &m_clock;
    QVERIFY(m_fixture->activate());
}

void tst_NotePage::cleanup()
{
    // Checked before the reset because the prompts live inside the fixture; on failure the log
    // shows which questions and messages came up.
    QVERIFY2(m_fixture->prompts.allAnswered(), qPrintable(m_fixture->prompts.log.join(u'\n')));
    m_fixture.reset();
}

// Appends to the page's text. The click gives the editor the focus and, like a user's click,
// completes a note that is still being filled in; focus can arrive late, hence the wait. Moving
// the cursor to the end afterwards makes the clicked spot irrelevant.
void tst_NotePage::type(const QString &text)
{
    NoteEditor *editor = m_fixture->window->noteEditor();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(editor->hasFocus());
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
}

void tst_NotePage::typingMarksThenLeavingSaves()
{
    MainWindow &window = *m_fixture->window;
    QCOMPARE(window.titleBanner()->text(), QStringLiteral("A")); // shown at start-up
    type(QStringLiteral("hello"));
    QVERIFY(m_fixture->state.notebook.isModified());
    QCOMPARE(window.statusText(1), QStringLiteral("Modified."));
    // Orange goes with unsaved edits; the yellow-green checked further down goes with a page that
    // has none.
    QCOMPARE(window.titleBanner()->palette().color(QPalette::Window), QColor(255, 140, 0));
    // Typing alone must not touch the file: row 1 is still empty until the page is left.
    QCOMPARE(fullText(m_fixture->database, 1), QString());

    // One click has to do two things in order: store "hello" in row 1, then show B. In the reverse
    // order the text would be gone from the editor before it was stored.
    m_fixture->clickItem(3);
    QCOMPARE(fullText(m_fixture->database, 1), QStringLiteral("hello"));
    QVERIFY(!m_fixture->state.notebook.isModified());
    QCOMPARE(window.titleBanner()->text(), QStringLiteral("B"));
    QCOMPARE(window.titleBanner()->palette().color(QPalette::Window), QColor(190, 236, 9));
    QCOMPARE(window.noteEditor()->toPlainText(), QString());
    QCOMPARE(m_fixture->state.notebook.pagePosition(), 3);
    QCOMPARE(m_fixture->state.notebook.note(0).Full_Text, QStringLiteral("hello")); // the search sees it
}

void tst_NotePage::untouchedCharactersSurviveASave_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("saved"); // after "x" typed at the end, then "y" typed at the start
    // Qt's plain text of a document turns no-break spaces into spaces and the separators U+2028
    // and U+2029 into line feeds. A save of that text alone would change characters the user never
    // touched, so this row expects them back exactly, with only "y" and "x" added.
    QTest::newRow("mixed") << QStringLiteral("a\u00a0b|c\u2028d|e\u2029f|g\rh\ti")
                           << QStringLiteral("ya\u00a0b|c\u2028d|e\u2029f|g\rh\tix");
    // The stored text ends with a break, so "x" lands on the empty line after it and gets no break
    // of its own.
    QTest::newRow("CR LF") << "one\r\ntwo\r\n"
                           << "yone\r\ntwo\r\nx";
    QTest::newRow("LF") << "one\ntwo\n"
                        << "yone\ntwo\nx";
    // The breaks differ within one note, so a single line-break style for the whole text would not
    // be enough: each break has to come back as it was.
    QTest::newRow("CR LF with a lone LF") << "one\r\ntwo\nthree"
                                          << "yone\r\ntwo\nthreex";
    // Typing at the very start still goes in behind the mark: a "y" in front of it would leave the
    // mark in the middle of the text.
    QTest::newRow("byte order mark at the start stays first")
        << QStringLiteral("\uFEFFone\r\n") << QStringLiteral("\uFEFFyone\r\nx");
    // The emoji takes two UTF-16 units, which shows any slip between positions in the editor and
    // in the stored text.
    QTest::newRow("emoji and tabs") << QStringLiteral("\t\U0001F600\u00a0\u00a0\r\n\t")
                                    << QStringLiteral("y\t\U0001F600\u00a0\u00a0\r\n\tx");
}

void tst_NotePage::untouchedCharactersSurviveASave()
{
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    // The row is filled before the click because showing the note reads it from the file.
    notefiles::setText(m_fixture->database, 4, stored);
    m_fixture->clickItem(3);
    type(QStringLiteral("x"));
    NoteEditor *editor = m_fixture->window->noteEditor();
    // A second edit far from the first: the untouched middle must survive between two changed
    // places in one save.
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor, QStringLiteral("y"));
    m_fixture->clickItem(4);
    QCOMPARE(fullText(m_fixture->database, 4), saved);
}

void tst_NotePage::saveCommands_data()
{
    QTest::addColumn<int>("key"); // 0: the toolbar button
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("toolbar") << 0 << 0;
}

void tst_NotePage::saveCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow &window = *m_fixture->window;
    type(QStringLiteral("abc"));
    // The toolbar button has no key to send, so its action is triggered directly; the other rows
    // send their key to the editor, which keeps the focus, so it is the command that saves and not
    // a loss of focus.
    if (key == 0)
        window.commandAction(app::Command::ToolSaveNote)->trigger();
    else
        QTest::keyClick(window.noteEditor(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(fullText(m_fixture->database, 1), QStringLiteral("abc"));
    QCOMPARE(window.statusText(1), NotePage::savedText);
    // The dump has one line per row, and section 0 is note A. The save also writes colours as one
    // number with red in the lowest byte: 14155775 is 0xD7FFFF, that is blue 215, green 255, red
    // 255.
    QCOMPARE(notefiles::dump(m_fixture->database, QStringLiteral("Date_M, Color_FG, Color_BG")).section(u'\n', 0, 0),
             QStringLiteral("20240229_235958:8404992:14155775"));
    QCOMPARE(window.titleBanner()->palette().color(QPalette::Window), QColor(190, 236, 9));
}

void tst_NotePage::pageNeverWrittenIntoAnotherNote_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("right click, then leaving the editor") << "right click";
    QTest::newRow("keyboard moves the selection, then F5") << "keyboard";
    QTest::newRow("collapsing the branch moves the selection") << "collapse";
    QTest::newRow("focus loss arrives after the selection moved") << "late focus loss";
}

// Shows A2, types, then moves the selection elsewhere in four ways. Whatever is selected when the
// save happens, "mine" must reach row 3, the note the page belongs to, and no other row.
void tst_NotePage::pageNeverWrittenIntoAnotherNote()
{
    QFETCH(QString, how);
    MainWindow &window = *m_fixture->window;
    OutlineView &outline = m_fixture->outline();
    m_fixture->clickItem(2); // A2, a sub-note of A
    QCOMPARE(window.titleBanner()->text(), QStringLiteral("A2"));
    type(QStringLiteral("mine"));
    const QString before = notefiles::dump(m_fixture->database);

    if (how == u"right click") {
        // The timer is set before the right click so that the context menu is closed as soon as
        // events run; an open popup would otherwise take the input that follows.
        QTimer::singleShot(0, [] { QApplication::activePopupWidget()->close(); });
        m_fixture->rightClickItem(4);
        QCOMPARE(outline.selection(), 4);
        outline.setFocus();
    } else if (how == u"keyboard") {
        // The editor loses the focus here while A2 is still selected. The later F5 comes with B
        // selected and must not put the page's text into B.
        outline.setFocus();
        QTest::keyClick(&outline, Qt::Key_Down);
        QCOMPARE(outline.selection(), 3);
        QTest::keyClick(&outline, Qt::Key_F5);
    } else if (how == u"collapse") {
        // A2 lies inside the collapsed branch, so the selection cannot stay on it while the page
        // still shows it.
        outline.collapse(outline.outline()->indexAt(0));
        outline.setFocus();
    } else {
        outline.setSelection(4);
        // The event is sent by hand to force the awkward order: the selection is already on C when
        // the editor hears that it lost the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(window.noteEditor(), &out);
    }
    QCOMPARE(fullText(m_fixture->database, 3), QStringLiteral("mine"));
    for (int id : {1, 2, 4, 5})
        QCOMPARE(fullText(m_fixture->database, id), QString());
    // Titles, positions and levels of the other notes are as they were.
    QStringList unchanged = before.split(u'\n');
    QStringList after = notefiles::dump(m_fixture->database).split(u'\n');
    unchanged.removeAt(2);
    after.removeAt(2);
    QCOMPARE(after, unchanged);
}

void tst_NotePage::failedSaveStaysMarked()
{
    MainWindow &window = *m_fixture->window;
    // The trigger makes every UPDATE of a note fail while reading still works, so the save fails
    // but the window can go on.
    QVERIFY(notefiles::run(m_fixture->database, QStringLiteral("CREATE TRIGGER NoWrites BEFORE UPDATE ON Notes "
                                                               "BEGIN SELECT RAISE(ABORT, 'read only'); END")));
    type(QStringLiteral("unsaved"));
    QTest::keyClick(window.noteEditor(), Qt::Key_F5);
    QCOMPARE(window.statusText(1), NotePage::saveFailedText());
    QCOMPARE(window.titleBanner()->palette().color(QPalette::Window), QColor(255, 140, 0));
    QVERIFY(m_fixture->state.notebook.isModified());
    // Leaving the editor tries again and fails again; the edits stay marked.
    m_fixture->window->outlineView()->setFocus();
    QVERIFY(m_fixture->state.notebook.isModified());
    QCOMPARE(window.statusText(1), NotePage::saveFailedText());
    // Another note is not shown over edits that could not be stored.
    m_fixture->clickItem(4);
    // The click on C is turned down as a whole: text, page and selection stay with A, because
    // showing C would replace the only copy of the edits.
    QCOMPARE(window.noteEditor()->toPlainText(), QStringLiteral("unsaved"));
    QCOMPARE(m_fixture->outline().selection(), 0);
}

void tst_NotePage::quitSavesPendingEdit()
{
    type(QStringLiteral("last words"));
    // Quitting is a way of leaving the page too, so the typing must be stored without a save
    // command or a click elsewhere.
    m_fixture->window->dispatch(app::Command::FileQuit);
    QVERIFY(m_fixture->state.quitting);
    QCOMPARE(fullText(m_fixture->database, 1), QStringLiteral("last words"));
}

void tst_NotePage::externalChangesKeepTheText_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("another program deleted the row") << "row";
    QTest::newRow("the file was deleted") << "file";
}

void tst_NotePage::externalChangesKeepTheText()
{
    QFETCH(QString, change);
    MainWindow &window = *m_fixture->window;
    // The notebook lets go of the file first, so that the change really comes from outside and the
    // next save has to open the file afresh.
    m_fixture->state.notebook.closeFile();
    if (change == u"row")
        QVERIFY(notefiles::run(m_fixture->database, QStringLiteral("DELETE FROM Notes WHERE ID = 1")));
    else
        QVERIFY(QFile::remove(m_fixture->database));
    type(QStringLiteral("still here"));
    m_fixture->outline().setFocus();
    if (change == u"row") {
        // The text gets a row of its own again, and the note names it from now on.
        QCOMPARE(window.statusText(1), NotePage::createdText);
        // Row 1 is gone and 5 is the highest ID left, so the new row gets 6; the outline item must
        // take over this number or later saves would look for row 1.
        QCOMPARE(m_fixture->outline().noteId(0), 6);
        QCOMPARE(fullText(m_fixture->database, 6), QStringLiteral("still here"));
        QVERIFY(!m_fixture->state.notebook.isModified());
    } else {
        QCOMPARE(window.statusText(1), QStringLiteral("Can't Open DataBase."));
        QVERIFY(m_fixture->state.notebook.isModified());
        QCOMPARE(window.noteEditor()->toPlainText(), QStringLiteral("still here"));
        // SQLite can create a missing file when it opens one. That must not happen here, since an
        // empty new file would hide the loss of the notes.
        QVERIFY(!QFile::exists(m_fixture->database));
    }
}

void tst_NotePage::insertLearnsTheNewRow()
{
    MainWindow &window = *m_fixture->window;
    OutlineView &outline = m_fixture->outline();
    store::Notebook &notebook = m_fixture->state.notebook;
    // An older note that still holds position 5 in the file.
    QVERIFY(notefiles::run(m_fixture->database, QStringLiteral("UPDATE Notes SET Level_V = 5 WHERE ID = 5")));
    // The page is emptied so that A's text does not go into the new note.
    window.page().clear();
    const int position = notebook.addNote(QStringLiteral("New"));
    outline.setSelection(position);
    QVERIFY(window.page().save(true));
    QCOMPARE(window.statusText(1), NotePage::createdText);
    QCOMPARE(window.statusText(4), QStringLiteral("ID SQL: 6"));
    QCOMPARE(outline.noteId(position), 6);
    // Read in before the save: the new row goes after the older note's place, sharing none.
    QCOMPARE(notefiles::dump(m_fixture->database).section(u'\n', 5), QStringLiteral("6:New:6:0:"));
    QCOMPARE(notefiles::dump(m_fixture->database, QStringLiteral("Date_C")).section(u'\n', 5),
             QStringLiteral("20240229_235958"));
}

void tst_NotePage::emptiedPageIsNoNote()
{
    MainWindow &window = *m_fixture->window;
    type(QStringLiteral("kept"));
    // Closing the file with edits pending: they go into their own note first.
    m_fixture->prompts.answer(true);
    window.dispatch(app::Command::FileClose);
    QCOMPARE(fullText(m_fixture->database, 1), QStringLiteral("kept"));
    QCOMPARE(m_fixture->outline().count(), 0);
    // Typing on the emptied page belongs to no note and is never saved into one.
    type(QStringLiteral("stray"));
    // With no note behind the page there is nothing to mark as modified, so the focus change below
    // has nothing to store either.
    QVERIFY(!m_fixture->state.notebook.isModified());
    window.outlineView()->setFocus();
    const QString dump = notefiles::dump(m_fixture->database, QStringLiteral("ID, Full_Text"));
    QCOMPARE(dump, QStringLiteral("1:kept\n2:\n3:\n4:\n5:"));
}

// Moving the selection by keyboard leaves the page alone: two steps down select A2 at position 2,
// while the page still shows and belongs to A at 0. Saving therefore has to go by the page
// position, not by the selection.
void tst_NotePage::keyboardSelectionShowsNothing()
{
    MainWindow &window = *m_fixture->window;
    OutlineView &outline = m_fixture->outline();
    outline.setFocus();
    QTest::keyClick(&outline, Qt::Key_Down);
    QTest::keyClick(&outline, Qt::Key_Down);
    QCOMPARE(outline.selection(), 2);
    QCOMPARE(window.titleBanner()->text(), QStringLiteral("A"));
    QCOMPARE(m_fixture->state.notebook.pagePosition(), 0);
}

void tst_NotePage::showFillsPageAndStatus()
{
    MainWindow &window = *m_fixture->window;
    // Gives B a value for each thing the page shows, so that a field that is skipped shows up as a
    // default.
    QVERIFY(notefiles::run(m_fixture->database,
                           QStringLiteral("UPDATE Notes SET Full_Text='text of B', Color_FG=255, Color_BG=0, "
                                          "Icon_Number=7, Date_C='20190404_153045', Date_M='', "
                                          "Font_Name='DejaVu Serif', Font_Size=14, Font_Type=768 WHERE ID=4")));
    // The outline is read again, as a fresh start would read it.
    m_fixture->state.notebook.clear();
    QCOMPARE(window.loadCurrentOutline(), store::LoadResult::Loaded);
    // The dates come from the row as it is when the note is shown.
    m_fixture->clickItem(3);
    const NoteEditor &editor = *window.noteEditor();
    QCOMPARE(editor.toPlainText(), QStringLiteral("text of B"));
    QCOMPARE(editor.palette().color(QPalette::Text), QColor(255, 0, 0));
    // A stored background of 0 is shown as the usual light yellow, not as black, yet the record
    // checked below keeps its 0: the replacement is for display only.
    QCOMPARE(editor.palette().color(QPalette::Base), QColor(255, 255, 215));
    QCOMPARE(editor.font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(editor.font().pointSize(), 14);
    QVERIFY(editor.font().bold() && editor.font().italic());
    QCOMPARE(m_fixture->outline().outline()->image(3), 7);
    QCOMPARE(m_fixture->state.notebook.model().record(3).Color_FG, 255);
    QCOMPARE(m_fixture->state.notebook.model().record(3).Color_BG, 0);
    QCOMPARE(window.statusText(1), QStringLiteral("B"));
    QCOMPARE(window.statusText(2), QStringLiteral("C 2019/04/04 15:30:45"));
    // An empty date leaves just the letter and a space instead of a made-up date.
    QCOMPARE(window.statusText(3), QStringLiteral("M "));
    // The first number is the outline position and the second the row ID, which differ by one for
    // B.
    QCOMPARE(window.statusText(4), QStringLiteral("L:3 / ID SQL: 4"));
    QVERIFY(window.editorPanel()->isVisible());
    QVERIFY(!m_fixture->state.notebook.isModified());
    // Showing the note's text while the outline has the focus is no edit.
    m_fixture->clickItem(4);
    QVERIFY(!m_fixture->state.notebook.isModified());
    // C was given no font here, so B's must not linger on the page.
    QCOMPARE(editor.font().family(), QStringLiteral("Consolas"));
}

void tst_NotePage::htmlNotesShowTheHtmlPanel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    QTest::newRow("lower-case tag") << "<html>\n<body><p>hi</p></body>" << true;
    // One space after the tag on the first line is enough to make the note plain text.
    QTest::newRow("trailing space") << "<html> \n<body>" << false;
}

void tst_NotePage::htmlNotesShowTheHtmlPanel()
{
    QFETCH(QString, text);
    QFETCH(bool, html);
    MainWindow &window = *m_fixture->window;
    QVERIFY(notefiles::setText(m_fixture->database, 5, text));
    m_fixture->clickItem(4);
    QCOMPARE(window.htmlPanel()->isVisible(), html);
    QCOMPARE(window.editorPanel()->isVisible(), !html);
    QCOMPARE(window.commandAction(app::Command::ToolSwitchTextHtml)->isEnabled(), html);
    // The editor gets the text even while the HTML panel hides it.
    QCOMPARE(window.noteEditor()->toPlainText(), text);
}

void tst_NotePage::bigNoteFillsWhileTheWindowAnswers()
{
    const QString big = bigText();
    notefiles::setText(m_fixture->database, 4, big);
    m_fixture->clickItem(3);
    NoteEditor *editor = m_fixture->window->noteEditor();
    // The start is there at once; the rest comes while the event loop runs, and only then does typing go in.
    QVERIFY(editor->toPlainText().size() < big.size() / 2);
    // The editor holds single line feeds where the row has CR LF, so they are put back before the
    // start of both texts is compared.
    QVERIFY(big.startsWith(editor->toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
    // Keys must not go in among text that is still arriving, so the editor stays read-only until
    // the fill is done.
    QVERIFY(editor->isReadOnly());
    QVERIFY(m_fixture->window->page().filling());
    QTRY_VERIFY(!m_fixture->window->page().filling());
    QCOMPARE(editor->toPlainText(), base::editorText(big));
    QVERIFY(!editor->isReadOnly());
    QVERIFY(!m_fixture->state.notebook.isModified());
    type(QStringLiteral("x"));
    m_fixture->clickItem(4);
    // The CR LF breaks are back in the row although the editor showed line feeds, so text brought
    // in by slices is saved as faithfully as a short note.
    QCOMPARE(fullText(m_fixture->database, 4), big + QStringLiteral("x"));
}

void tst_NotePage::inputDuringTheFillSeesTheWholeNote_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expectedRow"); // the big note's row afterwards: "big", or "y" + big
    QTest::newRow("a key typed in the editor") << "key"
                                               << "y+big";
    QTest::newRow("a click in the editor") << "click"
                                           << "big";
    QTest::newRow("copy all") << "copy all"
                              << "big";
    QTest::newRow("another note shown") << "another note"
                                        << "big";
    QTest::newRow("save") << "save"
                          << "big";
}

// Each input arrives while only part of the note is in the editor. It must act on the whole text
// or leave the row alone: a save of the part would cut the note short.
void tst_NotePage::inputDuringTheFillSeesTheWholeNote()
{
    QFETCH(QString, input);
    QFETCH(QString, expectedRow);
    const QString big = bigText();
    notefiles::setText(m_fixture->database, 4, big);
    m_fixture->clickItem(3);
    MainWindow &window = *m_fixture->window;
    NoteEditor *editor = window.noteEditor();
    QVERIFY(window.page().filling());
    if (input == QLatin1String("key")) {
        // The focus is set directly because a click would complete the fill by itself, and this
        // row is about the key. The cursor is still at the start, so "y" comes first.
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Y);
        QCOMPARE(editor->toPlainText(), QStringLiteral("y") + base::editorText(big));
    } else if (input == QLatin1String("click")) {
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(editor->toPlainText(), base::editorText(big));
        QVERIFY(!editor->isReadOnly());
    } else if (input == QLatin1String("copy all")) {
        window.commandAction(app::Command::ToolCopyAll)->trigger();
        // The copy has the stored CR LF breaks, not the editor's line feeds.
        QCOMPARE(QGuiApplication::clipboard()->text(), big);
    } else if (input == QLatin1String("another note")) {
        m_fixture->clickItem(4);
        // C is empty, so any text here would be a late slice of B arriving on the wrong page.
        QCOMPARE(editor->toPlainText(), QString());
    } else {
        window.commandAction(app::Command::ToolSaveNote)->trigger();
    }
    QVERIFY(!window.page().filling());
    // Leaving the page stores pending edits: the "y" goes into row 4, and the other inputs must
    // leave the row as it was.
    m_fixture->clickItem(0);
    QCOMPARE(fullText(m_fixture->database, 4), expectedRow == QLatin1String("big") ? big : QStringLiteral("y") + big);
}

// Another window or program changed the note the page shows while the user typed into it: both texts stay,
// and what the other writer adds shows up while the page keeps its edits.
void tst_NotePage::anotherWritersChangeIsKept()
{
    MainWindow &window = *m_fixture->window;
    store::Notebook &notebook = m_fixture->state.notebook;
    type(QStringLiteral("mine"));
    // Closing the notebook's own connection lets the next statement act as another program
    // changing the file.
    notebook.closeFile();
    QVERIFY(notefiles::run(
        m_fixture->database,
        QStringLiteral("UPDATE Notes SET Full_Text = 'theirs', Date_M = '20240101_120000' WHERE ID = 1")));
    // The row no longer holds what the page was filled from, so the save may not overwrite it; the
    // typed text goes into a new note instead.
    window.dispatch(app::Command::KeySave);
    const QString title = QStringLiteral("A (conflict 2024/02/29 23:59)");
    QCOMPARE(window.statusText(1), title);
    QCOMPARE(window.statusWhole(1), NotePage::conflictText() + title);
    QVERIFY(m_fixture->prompts.log.last().startsWith(QStringLiteral("message|Conflict|")));
    QVERIFY(m_fixture->prompts.log.last().endsWith(title));
    // The new note follows A's branch, is selected and owns the page.
    QCOMPARE(outlinetext::flat(notebook.model()), QStringLiteral("A(0) A1(1) A2(1) %1(0) B(0) C(0)").arg(title));
    QCOMPARE(m_fixture->outline().selection(), 3);
    QCOMPARE(notebook.pagePosition(), 3);
    QCOMPARE(window.titleBanner()->text(), title);
    QCOMPARE(fullText(m_fixture->database, 1), QStringLiteral("theirs"));
    QCOMPARE(fullText(m_fixture->database, 6), QStringLiteral("mine"));

    // Typing goes on into the new note; another program adds a note meanwhile.
    type(QStringLiteral(" more"));
    notebook.closeFile();
    QVERIFY(notefiles::run(m_fixture->database, QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H) "
                                                               "VALUES ('From elsewhere', 9, 0)")));
    window.lookForOtherWriters();
    QCOMPARE(window.statusWhole(1),
             QStringLiteral("The file was changed by another window or program: the outline was read anew."));
    // Five notes, the conflict note and the one added from outside make seven.
    QCOMPARE(m_fixture->outline().count(), 7);
    // The row says position 9, but the outline has no gaps, so the note comes last at 6.
    QCOMPARE(notebook.model().text(6), QStringLiteral("From elsewhere"));
    QVERIFY(notebook.isModified());
    QCOMPARE(window.noteEditor()->toPlainText(), QStringLiteral("mine more"));
    QCOMPARE(m_fixture->outline().selection(), 3);
    // This save is no conflict: the other program added a note but left row 6 as the page last
    // stored it.
    window.dispatch(app::Command::KeySave);
    QCOMPARE(window.statusText(1), NotePage::savedText);
    QCOMPARE(fullText(m_fixture->database, 6), QStringLiteral("mine more"));
}

void tst_NotePage::idleLookTakesInAChangeInPlace_data()
{
    QTest::addColumn<bool>("edits");
    QTest::newRow("page without edits: shown anew") << false;
    QTest::newRow("page with edits: they stay over what they began from") << true;
}

// The idle look reads the file on a thread of its own: another writer's change of the page's note and of
// another note's title is taken in place, the outline neither reset nor moved, the selection kept.
void tst_NotePage::idleLookTakesInAChangeInPlace()
{
    QFETCH(bool, edits);
    MainWindow &window = *m_fixture->window;
    store::Notebook &notebook = m_fixture->state.notebook;
    m_fixture->clickItem(3);
    if (edits)
        type(QStringLiteral("mine"));
    notebook.closeFile();
    QVERIFY(notefiles::run(m_fixture->database,
                           QStringLiteral("UPDATE Notes SET Full_Text = 'theirs', Date_M = '20240101_120000' "
                                          "WHERE Title = 'B'; UPDATE Notes SET Title = 'C elsewhere' WHERE Title = 'C'")));
    // A model reset makes views drop their selection and open branches. The spy starts after the
    // note is shown and before the look begins, so it counts only what the look causes.
    QSignalSpy resets(&notebook.model(), &QAbstractItemModel::modelReset);
    window.readOtherWritersInBackground();
    // The result comes back from another thread at no fixed time, so the status text is polled,
    // with a generous limit for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(window.statusWhole(1),
                              QStringLiteral("The file was changed by another window or program: the outline was read anew."),
                              30000);
    QVERIFY(resets.isEmpty());
    QCOMPARE(outlinetext::flat(notebook.model()), QStringLiteral("A(0) A1(1) A2(1) B(0) C elsewhere(0)"));
    QCOMPARE(m_fixture->outline().selection(), 3);
    QCOMPARE(notebook.pagePosition(), 3);
    // The change counts as known once it is taken in; otherwise the next look would report it
    // again.
    QVERIFY(!notebook.changedByOthers());
    QCOMPARE(notebook.isModified(), edits);
    QCOMPARE(window.noteEditor()->toPlainText(), edits ? QStringLiteral("mine") : QStringLiteral("theirs"));
    // Typed and saved: without edits into the note as it is now; with them, their change is told as a conflict.
    type(QStringLiteral(" more"));
    window.dispatch(app::Command::KeySave);
    // With edits, the page still counts from the old text of B, so "theirs" must survive in row 4
    // and the save reports a conflict. Without edits, the page took over "theirs", and adding "
    // more" gives "theirs more" in the same row.
    if (edits) {
        QVERIFY(m_fixture->prompts.log.last().startsWith(QStringLiteral("message|Conflict|")));
        QCOMPARE(fullText(m_fixture->database, 4), QStringLiteral("theirs"));
    } else {
        QCOMPARE(window.statusText(1), NotePage::savedText);
        QCOMPARE(fullText(m_fixture->database, 4), QStringLiteral("theirs more"));
    }
}

QUILLORY_GUI_TEST_MAIN(tst_NotePage)
#include "tst_notepage.moc"
