/*
 * Tests the commands that add lines to a note or copy it whole, the word wrap switch, and the
 * separate window for editing the clipboard. init() opens a window on two notes before each run
 * and cleanup() removes it. The clipboard outlives both, so what a test leaves there is still
 * present in the next one. Most tests put known content on the clipboard, dispatch a command and
 * compare the clipboard, the editor or the stored row.
 */
#include "guimain.h"
#include "page/clipboardeditor.h"
#include "page/noteeditor.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>

namespace {
// A bullet sign and one space, as the bullet command writes it.
const QString bullet = QStringLiteral("\u2022 ");

} // namespace

class tst_EditorAids : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void appendLines_data();
    void appendLines();
    void copyAllText_data();
    void copyAllText();
    void wordWrapBelongsToTheEditor();
    void clipboardEditorWindow();
    void clipboardEditorReplacesAPicture();
    void clipboardEditorKeepsUntouchedCharacters();
    void reopeningDiscardsEdits();
    void quitDoesNotCopyBack();

private:
    std::unique_ptr<WindowFixture> m_fixture;
    // Belongs to the application, not to the fixture, so tests that depend on its content set it
    // first.
    QClipboard *clipboard() const { return QGuiApplication::clipboard(); }
};

// Two notes, so that a test can switch the page from one to the other.
void tst_EditorAids::init()
{
    m_fixture = std::make_unique<WindowFixture>(QStringList{"'A', 0, 0, 8", "'B', 1, 0, 8"});
    QVERIFY(m_fixture->activate());
}

void tst_EditorAids::cleanup()
{
    // Resetting an empty pointer does nothing, so a test may already have destroyed the fixture
    // itself.
    m_fixture.reset();
}

// Command 40 adds a bullet line and 37 adds the clipboard text. Both start a new line unless the
// note is empty, so "x\n" gets a second break before the bullet.
void tst_EditorAids::appendLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardText"); // "-" for none
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bullet after a line break") << "x\n"
                                               << "-" << QList<int>{40} << "x\n\n" + bullet;
    QTest::newRow("two bullets") << ""
                                 << "-" << QList<int>{40, 40} << bullet + u'\n' + bullet;
    QTest::newRow("several clipboard lines") << "note"
                                             << "one\ntwo" << QList<int>{37} << "note\none\ntwo";
    // Even with nothing to add the new line is started, so "note" becomes "note\n". In the next
    // row the note is empty as well and stays unchanged.
    QTest::newRow("empty clipboard after text") << "note"
                                                << "" << QList<int>{37} << "note\n";
    QTest::newRow("empty clipboard, empty note") << ""
                                                 << "" << QList<int>{37} << "";
}

void tst_EditorAids::appendLines()
{
    QFETCH(QString, text);
    QFETCH(QString, clipboardText);
    QFETCH(QList<int>, commands);
    QFETCH(QString, expected);
    // The row is filled before the click, because the click loads it into the editor.
    notefiles::setText(m_fixture->database, 1, text);
    m_fixture->clickItem(0);
    if (clipboardText != u"-")
        clipboard()->setText(clipboardText);
    NoteEditor *editor = m_fixture->window->noteEditor();
    // The cursor is put at the start to show that the lines go to the end of the note regardless
    // of it.
    editor->moveCursor(QTextCursor::Start);
    for (int command : commands)
        m_fixture->window->dispatch(app::Command(command));
    QCOMPARE(editor->toPlainText(), expected);
    QCOMPARE(editor->textCursor().position(), editor->toPlainText().size());
    if (expected == text)
        return;
    // The added line is the user's edit: marked, and saved when the editor is left.
    QVERIFY(m_fixture->state.notebook.isModified());
    QVERIFY(editor->hasFocus());
    m_fixture->outline().setFocus();
    // The dump goes on after this note, so just as many lines are taken as the expected text has:
    // two breaks mean fields 0 to 2.
    QCOMPARE(notefiles::dump(m_fixture->database, QStringLiteral("Full_Text")).section(u'\n', 0, expected.count(u'\n')),
             expected);
}

void tst_EditorAids::copyAllText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << "all of\nthe note";
    QTest::newRow("empty note") << "";
    // QPlainTextEdit turns a non-breaking space into a plain one and the separators into line
    // breaks when its text is read, so the copy cannot be taken from there.
    QTest::newRow("characters the editor would change") << QStringLiteral("a\u00a0b\r\nc\u2028d\u2029e\rf\tg\n");
}

void tst_EditorAids::copyAllText()
{
    QFETCH(QString, text);
    notefiles::setText(m_fixture->database, 1, text);
    m_fixture->clickItem(0);
    QImage picture(4, 4, QImage::Format_RGB32);
    // A picture goes on the clipboard first; it must be replaced completely and not stay beside
    // the text.
    clipboard()->setImage(picture);
    m_fixture->window->dispatch(app::Command::ToolCopyAll);
    QCOMPARE(clipboard()->text(), text);
    QVERIFY(!clipboard()->mimeData()->hasImage());
    QVERIFY(!m_fixture->state.notebook.isModified());
}

void tst_EditorAids::wordWrapBelongsToTheEditor()
{
    NoteEditor *editor = m_fixture->window->noteEditor();
    QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    m_fixture->window->commandAction(app::Command::ToolWordWrap)->trigger();
    QVERIFY(m_fixture->window->commandAction(app::Command::ToolWordWrap)->isChecked());
    QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Showing another note must not reset the wrap mode, which is kept by the editor and not by
    // the note.
    m_fixture->clickItem(1);
    QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    m_fixture->window->commandAction(app::Command::ToolWordWrap)->trigger();
    QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(!m_fixture->window->commandAction(app::Command::ToolWordWrap)->isChecked());
}

void tst_EditorAids::clipboardEditorWindow()
{
    clipboard()->setText(QStringLiteral("on the clipboard"));
    m_fixture->window->dispatch(app::Command::ToolClipboardEditor);
    ClipboardEditor *window = m_fixture->window->clipboardEditor();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Clipboard Editor"));
    QCOMPARE(window->size(), QSize(600, 400));
    QVERIFY(window->windowFlags() & Qt::Tool);
    QVERIFY(!window->isModal());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centring may be off by rounding, so the two distances together may reach 2 pixels.
    QVERIFY((window->geometry().center() - screen.center()).manhattanLength() <= 2);
    QCOMPARE(window->editor()->toPlainText(), QStringLiteral("on the clipboard"));
    // The status bar takes 23 of the 400 pixels. After the resize below the same 23 are missing
    // from 500, which gives 477.
    QCOMPARE(window->editor()->geometry(), QRect(0, 0, 600, 377));
    QCOMPARE(window->editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(window->editor()->font().pointSize(), 9);
    auto *field = window->statusBar()->findChild<QLabel *>();
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("You can edit clipboard content here."));
    QCOMPARE(field->width(), 500);
    window->resize(700, 500);
    QTRY_COMPARE(window->editor()->geometry(), QRect(0, 0, 700, 477));

    window->editor()->setPlainText(QStringLiteral("edited"));
    // Closing the window is what copies the text back.
    window->close();
    QCOMPARE(clipboard()->text(), QStringLiteral("edited"));
    QTRY_VERIFY(!m_fixture->window->clipboardEditor());
}

void tst_EditorAids::clipboardEditorReplacesAPicture()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    clipboard()->setImage(picture);
    m_fixture->window->dispatch(app::Command::ToolClipboardEditor);
    QCOMPARE(m_fixture->window->clipboardEditor()->editor()->toPlainText(), QString());
    // Nothing was typed, yet closing still writes the empty text, and that removes the picture.
    m_fixture->window->clipboardEditor()->close();
    QVERIFY(!clipboard()->mimeData()->hasImage());
    QCOMPARE(clipboard()->text(), QString());
}

void tst_EditorAids::clipboardEditorKeepsUntouchedCharacters()
{
    const QString text = QStringLiteral("a\u00a0b\r\nc\u2028d\u2029e\rf\tg");
    clipboard()->setText(text);
    m_fixture->window->dispatch(app::Command::ToolClipboardEditor);
    QPlainTextEdit *editor = m_fixture->window->clipboardEditor()->editor();
    editor->moveCursor(QTextCursor::End);
    // The rest of the text must come back exactly, including characters the editor would change,
    // and the added line break is written as "\r\n" here.
    editor->insertPlainText(QStringLiteral("\nx"));
    m_fixture->window->clipboardEditor()->close();
    QCOMPARE(clipboard()->text(), text + QStringLiteral("\r\nx"));
}

void tst_EditorAids::reopeningDiscardsEdits()
{
    clipboard()->setText(QStringLiteral("first"));
    m_fixture->window->dispatch(app::Command::ToolClipboardEditor);
    m_fixture->window->clipboardEditor()->editor()->setPlainText(QStringLiteral("lost"));
    clipboard()->setText(QStringLiteral("second"));
    // A second dispatch drops the open window without copying it back; otherwise "lost" would
    // overwrite "second".
    m_fixture->window->dispatch(app::Command::ToolClipboardEditor);
    QCOMPARE(clipboard()->text(), QStringLiteral("second"));
    QCOMPARE(m_fixture->window->clipboardEditor()->editor()->toPlainText(), QStringLiteral("second"));
    // The old window may be deleted a little later, so the count is waited for.
    QTRY_COMPARE(m_fixture->window->findChildren<ClipboardEditor *>().size(), 1);
}

void tst_EditorAids::quitDoesNotCopyBack()
{
    clipboard()->setText(QStringLiteral("kept"));
    m_fixture->window->dispatch(app::Command::ToolClipboardEditor);
    m_fixture->window->clipboardEditor()->editor()->setPlainText(QStringLiteral("not copied"));
    m_fixture->window->dispatch(app::Command::FileQuit);
    // Destroying the window here covers its teardown as well: neither quitting nor destruction may
    // write the edit to the clipboard.
    m_fixture.reset();
    QCOMPARE(clipboard()->text(), QStringLiteral("kept"));
}

QUILLORY_GUI_TEST_MAIN(tst_EditorAids)
#include "tst_editoraids.moc"
