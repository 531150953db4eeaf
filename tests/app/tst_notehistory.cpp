#include "app/notehistorywindow.h"
#include "guimain.h"
#include "page/noteeditor.h"
#include "windowfixture.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// A clock the test moves on.
class SetClock : public Clock
{
public:
    QDateTime time{QDate(2026, 5, 4), QTime(9, 0)};
    QDateTime now() const override { return time; }
};

} // namespace

// The note history as the user meets it: typed and saved twice with a pause between, Tools > Note History shows
// the earlier text beside today's with the changes marked, Restore puts it on the page as an edit and the editor's
// Ctrl+Z takes that back.
class tst_NoteHistory : public QObject
{
    Q_OBJECT

private slots:
    void typeSaveCompareRestoreUndo();
};

void tst_NoteHistory::typeSaveCompareRestoreUndo()
{
    WindowFixture fixture({"'A', 0, 0, 8", "'B', 1, 0, 8"});
    SetClock clock;
    fixture.state.clock = &clock;
    MainWindow &window = *fixture.window;
    window.show();
    QVERIFY(fixture.activate());
    fixture.clickItem(0);
    NoteEditor *editor = window.noteEditor();
    const auto type = [&](const QString &text) {
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTRY_VERIFY(editor->hasFocus());
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, text);
        window.dispatch(app::Command::KeySave);
    };
    type(QStringLiteral("first words"));
    clock.time = clock.time.addSecs(20 * 60);
    type(QStringLiteral(" and more"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("first words and more"));

    window.dispatch(app::Command::ToolsNoteHistory);
    QTRY_VERIFY(window.noteHistoryWindow() && window.noteHistoryWindow()->isVisible());
    NoteHistoryWindow &history = *window.noteHistoryWindow();
    // Newest first: the text the second save replaced, then the empty text the first one replaced.
    QCOMPARE(history.list()->topLevelItemCount(), 2);
    QTRY_COMPARE(history.list()->topLevelItem(0)->text(2), QStringLiteral("+1 -1"));
    QCOMPARE(history.list()->topLevelItem(0)->text(0), QStringLiteral("2026/05/04 09:20:00"));
    QCOMPARE(history.comparison()->toPlainText(), QStringLiteral("- first words\n+ first words and more"));
    // The words that changed are marked within the changed lines.
    QVERIFY(history.comparison()->extraSelections().size() >= 3);

    history.restoreSelected();
    QTRY_VERIFY(!window.noteHistoryWindow());
    QCOMPARE(editor->toPlainText(), QStringLiteral("first words"));
    QVERIFY(fixture.state.notebook.isModified());
    // The text that was there is kept in the history at once.
    QCOMPARE(fixture.state.notebook.revisionsOf(0).size(), size_t(3));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->toPlainText(), QStringLiteral("first words and more"));
}

QUILLORY_GUI_TEST_MAIN(tst_NoteHistory)
#include "tst_notehistory.moc"
