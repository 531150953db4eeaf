/*
 * Drives a real main window through its actions, keys, mouse and outline, then compares what the
 * widgets, the notebook and the stored note file hold afterwards. Tests of the window build a
 * WindowFixture of their own, so no notebook or settings pass from one to the next; the image and
 * dialog tests use the catalogue or the prompts without a window. Commands are observed through
 * the window's commandRun signal, recorded by a QSignalSpy. Where a popup or dialog blocks the
 * test, a timer set beforehand acts from inside its event loop.
 */
#include "app/commandtable.h"
#include "app/widgetprompts.h"
#include "guimain.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QLineEdit>
#include "page/htmlpanel.h"
#include "page/noteeditor.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

// Both types travel inside QVariant: as columns of test data, and the command also as the signal
// argument a spy records.
Q_DECLARE_METATYPE(app::Command)
Q_DECLARE_METATYPE(Prompts::Buttons)

namespace {
// Pixels and size alike; QImage's own comparison also weighs metadata such as the resolution.
bool samePixels(const QImage &a, const QImage &b)
{
    // Checked first, so that pixel() is never asked for a place outside b. Two null images have
    // equal sizes and run no loop, so they count as the same.
    if (a.size() != b.size())
        return false;
    // pixel() gives a colour as ARGB whatever format the image is stored in, so an icon cut from a
    // strip can be compared with one decoded by itself.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Title, position from the top and depth come first in each row. B lies under A, while C and D are
// at the top level, so positions 0 to 3 in the tests mean A to D.
const QStringList fourNotes = {"'A', 0, 0, 2", "'B', 1, 1, 8", "'C', 2, 0, 8", "'D', 3, 0, 8"};
} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase once before the
// others. A slot ending in _data fills the table for the slot it is named after, which then runs
// once for each row. Moving a slot changes what has already happened in the process when it runs.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First: a window's quit, which later tests see, ends every later dialog's loop at once.
    void questionKeys_data();
    void questionKeys();
    void commandsReachTheirHandlers_data();
    void commandsReachTheirHandlers();
    void everyItemIsWellFormed();
    void everyControlHasAnAccessibleName();
    void shortcutsActBeforeTheEditor_data();
    void shortcutsActBeforeTheEditor();
    void rightClickTargetsTheClickedNote();
    void leftClickShowsTheNote();
    void orderStoredWhileIdle();
    void resizeRule_data();
    void resizeRule();
    void statusBarFields();
    void recentFileLabels();
    void editorStartupLook_data();
    void editorStartupLook();
    void onTopTogglesInPlace();
    void editSettingsOpensTheFile();
    void catalogueImages_data();
    void catalogueImages();
    void noteIconsAndBadges();
    void exportThenImportABranch();
};

void tst_MainWindow::initTestCase()
{
    qRegisterMetaType<app::Command>();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QObject::connect")));
}

void tst_MainWindow::commandsReachTheirHandlers_data()
{
    QTest::addColumn<app::Command>("command");
    // The rows come from the command table itself, so a command added there is tested without a
    // change here. Separators and the entries that are plain keys are left out, since the test
    // needs an action to trigger.
    for (const app::CommandEntry &entry : app::commandTable) {
        if (entry.command != app::Command::Separator && entry.place != app::Place::Key &&
            entry.place != app::Place::OutlineKey)
            QTest::newRow(entry.objectName) << entry.command;
    }
}

// Triggers the command's action as a menu or toolbar would and expects commandRun to name that
// same command, which catches an action wired to its neighbour's entry.
void tst_MainWindow::commandsReachTheirHandlers()
{
    QFETCH(app::Command, command);
    WindowFixture fixture(fourNotes);
    fixture.state.siteAddress = QStringLiteral("http://127.0.0.1:1"); // the version check is refused at once
    QSignalSpy spy(fixture.window.get(), &MainWindow::commandRun);
    QAction *action = fixture.window->commandAction(command);
    QVERIFY2(action, "every menu, toolbar and popup command has its item");
    // The text/HTML switch is offered only while an HTML note is shown.
    QCOMPARE(action->isEnabled(), command != app::Command::ToolSwitchTextHtml);
    // trigger() does nothing on a disabled action, so without this the text/HTML switch would
    // never reach its handler here.
    action->setEnabled(true);
    // Commands that work on the selected note find C selected.
    fixture.outline().setSelection(2);
    action->trigger();
    const app::CommandEntry *entry = app::findCommand(command);
    QVERIFY(entry);
    // Only the file's Rename and the Edit menu's font item run nothing.
    QCOMPARE(entry->run == nullptr, command == app::Command::FileRename || command == app::Command::EditFont);
    // An entry without a function must stay silent: triggering it may not report a command as run.
    if (!entry->run) {
        QCOMPARE(spy.count(), 0);
        return;
    }
    // Exactly one report: a second would mean that the action is connected twice.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<app::Command>(), command);
}

void tst_MainWindow::everyItemIsWellFormed()
{
    WindowFixture fixture;
    // The object names met so far; a name used twice in the table fails with that name in the
    // message.
    QSet<QString> names;
    for (const app::CommandEntry &entry : app::commandTable) {
        if (entry.command == app::Command::Separator)
            continue;
        const QString name = QString::fromUtf8(entry.objectName);
        QVERIFY2(!names.contains(name), qPrintable(name));
        names.insert(name);
        // This comes before the key entries are skipped, so an image named by one of those must
        // exist in the catalogue too.
        if (entry.image != Image::None)
            QVERIFY2(!fixture.catalogue.image(entry.image).isNull(), qPrintable(name));
        if (entry.place == app::Place::Key || entry.place == app::Place::OutlineKey)
            continue;
        QAction *action = fixture.window->commandAction(entry.command);
        QVERIFY2(action && action->objectName() == name, qPrintable(name));
        // The table's toggle flag decides whether an item can be checked, and in a fresh window no
        // such item starts out checked.
        QCOMPARE(action->isCheckable(), entry.toggle);
        QVERIFY(!action->isChecked());
        // Comparing the two conditions tests both directions: an item with an image must have an
        // icon, and one without must have none.
        QCOMPARE(action->icon().isNull(), entry.image == Image::None);
    }
    const QToolBar *toolbar = fixture.window->findChild<QToolBar *>(QStringLiteral("Toolbar"));
    QVERIFY(toolbar);
    QCOMPARE(toolbar->iconSize(), QSize(16, 16));
    QCOMPARE(toolbar->actions().first()->toolTip(), QStringLiteral("NEw Database"));
    QCOMPARE(toolbar->actions().last()->toolTip(), QStringLiteral("Save Note - F5 or Shift+Return"));
    // In a menu, Qt shows the part after the tab in the shortcut column. It is part of the text,
    // so it must be compared along with it.
    QCOMPARE(fixture.window->commandAction(app::Command::FileQuit)->text(), QStringLiteral("&Quit\tControl + Q"));
    // Separators are actions as well: four items, a separator, two items, a separator and Delete
    // make 9. The texts themselves are compared in rightClickTargetsTheClickedNote().
    QCOMPARE(fixture.window->outlinePopupMenu()->actions().size(), 9);
    QCOMPARE(fixture.window->windowTitle(), QStringLiteral("ZELQ Quillory v2.7.1 - [") + fixture.database + u']');
}

// What a screen reader says of each button and field: never nothing.
void tst_MainWindow::everyControlHasAnAccessibleName()
{
    WindowFixture fixture(fourNotes);
    // findChildren() searches the whole tree below the window, so the buttons and fields inside
    // the panels are collected along with the toolbar's.
    QList<QWidget *> controls;
    for (QAbstractButton *button : fixture.window->findChildren<QAbstractButton *>())
        controls << button;
    for (QLineEdit *field : fixture.window->findChildren<QLineEdit *>())
        controls << field;
    // Guards the loop below, which would pass without testing anything if the search found no
    // controls.
    QVERIFY(controls.size() > 30);
    for (QWidget *control : controls) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        // A control that fails has no accessible name to report, so the message gives its object
        // name.
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
    }
}

void tst_MainWindow::shortcutsActBeforeTheEditor_data()
{
    // Keys and modifiers are kept as plain int, so the columns need no metatypes of their own; the
    // test casts them back.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("command"); // 0: nothing runs
    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << 48;
    QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << 49;
    // Four different keys lead to the same command, 50, so each needs its own row: one of them
    // could lose its shortcut while the others still work.
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << 50;
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << 50;
    QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << 50;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 50;
    QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << int(Qt::ControlModifier) << 12;
    QTest::newRow("Ctrl+F searches, as the button's tooltip says") << int(Qt::Key_F) << int(Qt::ControlModifier) << 34;
    QTest::newRow("plain Return is typed") << int(Qt::Key_Return) << int(Qt::NoModifier) << 0;
}

// Sends a key straight to the focused editor and checks that the window's shortcut takes it first.
// The row with 0 is the opposite case, a key that must stay with the editor.
void tst_MainWindow::shortcutsActBeforeTheEditor()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, command);
    WindowFixture fixture(fourNotes);
    // Shortcuts and keyboard focus depend on the window being active, so the test stops here if it
    // can't become so.
    QVERIFY(fixture.activate());
    // The window starts with the HTML panel in the editor's place, as resizeRule() checks, and a
    // hidden editor could not take the focus.
    fixture.window->showEditorPanel(true);
    NoteEditor *editor = fixture.window->noteEditor();
    editor->setPlainText(QStringLiteral("abc"));
    editor->setFocus();
    // Focus may arrive only after some events have been handled, so this waits instead of checking
    // once.
    QTRY_VERIFY(editor->hasFocus());
    // Set up after the preparations, so that the count covers nothing but the key below.
    QSignalSpy spy(fixture.window.get(), &MainWindow::commandRun);
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (command == 0) {
        QCOMPARE(spy.count(), 0);
        return;
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(spy.at(0).at(0).value<app::Command>()), command);
    // An editor that saw the key first could have changed the text; Shift+Return, for one, would
    // break the line.
    if (command != 49)                                          // F3 adds a note, which empties the page
        QCOMPARE(editor->toPlainText(), QStringLiteral("abc")); // the editor never saw the key
}

void tst_MainWindow::rightClickTargetsTheClickedNote()
{
    WindowFixture fixture(fourNotes);
    QVERIFY(fixture.activate());
    // The selection starts on A, so a rename that reaches C further down can't have used the old
    // selection.
    QCOMPARE(fixture.outline().selection(), 0);
    QSignalSpy spy(fixture.window.get(), &MainWindow::commandRun);
    QString popupTexts;
    // Queued before the click, because the lambda has to run from the event loop while the popup
    // is open. A failing check inside it returns from the lambda alone; the comparisons after the
    // click then fail as well, since nothing was triggered or collected.
    QTimer::singleShot(0, this, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(popup);
        for (QAction *action : popup->actions())
            popupTexts += action->isSeparator() ? QStringLiteral("|") : action->text() + u',';
        popup->actions().at(1)->trigger(); // "Rename"
        // Triggering an action from code does not close its menu, so the popup is closed by hand.
        popup->close();
    });
    fixture.rightClickItem(2);
    // The command may run only once the popup has gone, hence the wait rather than a single check.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(popupTexts, QStringLiteral("Add,Rename,Color of Title,Change Icon,|Move to Right,Move to Left,|Delete,"));
    QCOMPARE(spy.at(0).at(0).value<app::Command>(), app::Command::PopupRename);
    // The rename acts on the right-clicked note, which it shows first.
    QCOMPARE(fixture.window->titleBanner()->text(), QStringLiteral("C"));
}

// A command in a big outline leaves the rest of the order to store while the window is idle: it is stored
// whole soon after, with the file's order right all along.
void tst_MainWindow::orderStoredWhileIdle()
{
    WindowFixture fixture(fourNotes);
    store::Notebook &notebook = fixture.state.notebook;
    // Sets the limit so low that four notes already count as a big outline; the move below then
    // leaves part of its order to be stored later.
    notebook.setQuickOrderFrom(2);
    QVERIFY(fixture.activate());
    fixture.outline().setSelection(3);
    fixture.window->dispatch(app::Command::ToolMoveUp);
    // Shows that there is work left over. Without it the wait further down would end at once and
    // prove nothing.
    QVERIFY(notebook.orderPending());
    QCOMPARE(notefiles::storedOutline(fixture.database), outlinetext::flat(notebook.model()));
    // Another program writes meanwhile: its change is read in first (away from the window), then the rest of
    // the order is stored.
    QVERIFY(notefiles::run(fixture.database, QStringLiteral("UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'A'")));
    QTRY_VERIFY_WITH_TIMEOUT(!notebook.orderPending(), 30000);
    QVERIFY(notefiles::placesAreOneEach(fixture.database));
    QCOMPARE(notefiles::storedOutline(fixture.database), outlinetext::flat(notebook.model()));
    // Shows that the outside change was read in: the notebook, which loaded A before the update,
    // now has the other program's text.
    QCOMPARE(notebook.note(0).Full_Text, QByteArray("theirs"));
}

void tst_MainWindow::leftClickShowsTheNote()
{
    WindowFixture fixture(fourNotes);
    QVERIFY(fixture.activate());
    fixture.clickItem(3);
    // The selection, the notebook's page and the banner are kept in different places, so all three
    // are compared: position 3 is D.
    QCOMPARE(fixture.outline().selection(), 3);
    QCOMPARE(fixture.state.notebook.pagePosition(), 3);
    QCOMPARE(fixture.window->titleBanner()->text(), QStringLiteral("D"));
    // Below the last item the selection stays, and the click shows that note again.
    fixture.outline().setSelection(1);
    // The point lies 5 pixels above the lower edge of the viewport, below the four rows, so the
    // click hits no item.
    QTest::mouseClick(fixture.outline().viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(20, fixture.outline().viewport()->height() - 5));
    QCOMPARE(fixture.outline().selection(), 1);
    QCOMPARE(fixture.state.notebook.pagePosition(), 1);
}

void tst_MainWindow::resizeRule_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("as stored") << QSize(700, 500);
    QTest::newRow("larger") << QSize(1100, 760);
}

// Checks the layout to the pixel at two window sizes, with the expected rectangles worked out from
// the window's width and from the height its bars leave.
void tst_MainWindow::resizeRule()
{
    QFETCH(QSize, size);
    WindowFixture fixture;
    MainWindow &window = *fixture.window;
    window.resize(size);
    // The window system may apply a new size later, and the heights measured below must belong to
    // the new layout.
    QTRY_COMPARE(window.size(), size);
    // The bars' heights depend on style and font, so they are measured rather than written down as
    // numbers.
    const int toolbarHeight = window.findChild<QToolBar *>(QStringLiteral("Toolbar"))->height();
    const int statusHeight = window.statusBar()->height();
    const int menuHeight = window.menuBar()->height();
    const int w = window.width();
    // The height shared by the outline and the panels: 21 is the banner's 20 pixels plus one left
    // free at the bottom.
    const int a = window.height() - menuHeight - toolbarHeight - statusHeight - 21;
    const QPoint top = window.centralWidget()->mapTo(&window, QPoint(0, 0));
    QCOMPARE(top, QPoint(0, menuHeight + toolbarHeight));
    QCOMPARE(window.titleBanner()->geometry(), QRect(0, 0, w, 20));
    // At a width of 700 the outline ends at 200, the panel starts at 205 and is 492 wide, so it
    // ends at 697 and leaves 3 pixels free, as on the left.
    QCOMPARE(fixture.outline().geometry(), QRect(3, 20, 197, a));
    QCOMPARE(window.editorPanel()->geometry(), QRect(205, 20, w - 208, a));
    QCOMPARE(window.noteEditor()->geometry(), QRect(0, 0, w - 208, a - 2));
    HtmlPanel *panel = window.htmlPanel();
    QCOMPARE(panel->geometry(), QRect(205, 20, w - 208, a));
    // Positions inside the panel count from its own corner. In a panel 492 wide, the address field
    // runs from 70 to 400, the go button from 405 to 450 and the cancel button from 455 to 490,
    // with 5 pixels between neighbours.
    QCOMPARE(panel->cancelButton()->geometry(), QRect(w - 208 - 37, 3, 35, 25));
    QCOMPARE(panel->goButton()->geometry(), QRect(w - 208 - 87, 3, 45, 25));
    QCOMPARE(panel->addressField()->geometry(), QRect(70, 3, w - 208 - 162, 25));
    QCOMPARE(panel->backButton()->geometry(), QRect(0, 3, 30, 25));
    QCOMPARE(panel->reloadButton()->geometry(), QRect(35, 3, 30, 25));
    QCOMPARE(panel->viewArea()->geometry(), QRect(0, 30, w - 208 - 2, a - 30));
    // Both panels have the same rectangle, so just one of them may be visible at a time.
    QVERIFY(panel->isVisible());
    QVERIFY(!window.editorPanel()->isVisible());
}

void tst_MainWindow::statusBarFields()
{
    WindowFixture fixture;
    QStatusBar *bar = fixture.window->statusBar();
    // Entry 0 stands for the first field, which has no fixed width and is not compared with it.
    // The others add up to 490, the number taken off the bar's width below.
    const int widths[] = {0, 150, 150, 100, 90};
    int fixedRight = bar->width();
    for (int field = 5; field >= 2; --field) {
        auto *label = bar->findChild<QLabel *>(QStringLiteral("StatusField%1").arg(field));
        QVERIFY(label);
        QCOMPARE(label->width(), widths[field - 1]);
        // After the loop this is the left edge of the leftmost fixed field, which the first field
        // must not cross.
        fixedRight = std::min(fixedRight, label->x());
    }
    auto *first = bar->findChild<QLabel *>(QStringLiteral("StatusField1"));
    // The first field takes what the four others leave, less spacing and the sizing grip.
    QVERIFY2(first->x() + first->width() <= fixedRight && first->width() > bar->width() - 490 - 40,
             qPrintable(QStringLiteral("%1 %2 %3").arg(first->x()).arg(first->width()).arg(bar->width())));
    fixture.window->showStatus(1, QStringLiteral("UPDATE OK"));
    QCOMPARE(first->text(), QStringLiteral("UPDATE OK"));
    // A text longer than the field can show is read whole in its tooltip.
    const QString longText = QStringLiteral("UPDATE ERROR! The file changed on disk: ") + QString(200, u'x');
    fixture.window->showStatus(1, longText);
    QCOMPARE(first->toolTip(), longText);

    // Titles and searched text such as "<b>" or "words<br>" are shown as typed.
    QList<QLabel *> labels = bar->findChildren<QLabel *>();
    labels << fixture.window->titleBanner();
    for (QLabel *label : labels)
        QCOMPARE(label->textFormat(), Qt::PlainText);
    // The first badge does not make the bar grow.
    const int height = bar->sizeHint().height();
    fixture.window->showStatusImage(Image::ModifiedBadge);
    // A layout change is only posted as an event. Delivering it now makes the size hint below take
    // the badge into account.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(bar->sizeHint().height(), height);
}

void tst_MainWindow::recentFileLabels()
{
    // Gives a path for the sixth recent file alone; the first entry is the fixture's own database,
    // which the window has opened.
    WindowFixture fixture({}, {}, "MRU_6 = /tmp/six & more.db\n");
    QStringList texts;
    // Adding the index to FileRecent1 relies on the six commands having consecutive values.
    for (int entry = 0; entry < 6; ++entry)
        texts << fixture.window->commandAction(app::Command(int(app::Command::FileRecent1) + entry))->text();
    // An unused entry shows just its number. The ampersand in the path is doubled because a menu
    // takes a single one as the mark of an access key.
    QCOMPARE(texts, (QStringList{fixture.database, "2.", "3.", "4.", "5.", "/tmp/six && more.db"}));
}

void tst_MainWindow::editorStartupLook_data()
{
    QTest::addColumn<QByteArray>("global");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<QColor>("text");
    // A stored colour has red in its lowest byte, then green, then blue. So 255 is pure red, and
    // 13172735, which is 0xC8FFFF, gives red 255, green 255 and blue 200.
    QTest::newRow("the default file's values")
        << QByteArray("Editor_Font_Name = Consolas\nEditor_Font_Size = 10\n"
                      "Editor_Font_Color = 255\nEditor_Background_Color = 13172735\n")
        << "Consolas" << 10 << QColor(255, 0, 0);
    // No colours are given here, so the text must be black, while the background must still be the
    // 255, 255, 200 that the test expects of both rows.
    QTest::newRow("no font name gives Verdana")
        << QByteArray("Editor_Font_Size = 12\n") << "Verdana" << 12 << QColor(0, 0, 0);
}

void tst_MainWindow::editorStartupLook()
{
    QFETCH(QByteArray, global);
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(QColor, text);
    WindowFixture fixture({}, global); // no notes, so the start-up look stays on the editor
    const NoteEditor *editor = fixture.window->noteEditor();
    QCOMPARE(editor->font().family(), family);
    QCOMPARE(editor->font().pointSize(), size);
    QCOMPARE(editor->palette().color(QPalette::Text), text);
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(255, 255, 200));
    // The window must also leave its start-up font in the catalogue; one that has only been loaded
    // has none for this role, as noteIconsAndBadges() checks.
    QCOMPARE(fixture.catalogue.font(FontRole::EditorStart)->family(), family);
}

void tst_MainWindow::onTopTogglesInPlace()
{
    WindowFixture fixture;
    MainWindow &window = *fixture.window;
    const QRect before = window.geometry();
    window.commandAction(app::Command::ToolOnTop)->trigger();
    QVERIFY(fixture.state.onTop);
    // Asks the native window, because that is where the flag has to arrive. Setting flags through
    // QWidget::setWindowFlags() would hide the window, which the visibility check below would
    // catch.
    QVERIFY(window.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.commandAction(app::Command::ToolOnTop)->isChecked());
    QVERIFY(window.isVisible());
    window.commandAction(app::Command::ToolOnTop)->trigger();
    QVERIFY(!fixture.state.onTop);
    QVERIFY(!(window.windowHandle()->flags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!window.commandAction(app::Command::ToolOnTop)->isChecked());
    QCOMPARE(window.geometry(), before);
}

void tst_MainWindow::editSettingsOpensTheFile()
{
    WindowFixture fixture;
    fixture.window->commandAction(app::Command::EditConfiguration)->trigger();
    // The whole list is compared, so the file must be opened exactly once and nothing else with
    // it.
    QCOMPARE(fixture.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(fixture.dir.filePath(base::SettingsFileName))});
}

void tst_MainWindow::catalogueImages_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    for (int number = 1; number <= ImageCatalogue::imageCount; ++number) {
        // The size of an ordinary icon; the branches below name the numbers that differ. Number 4
        // is a strip, 480 pixels wide for thirty icons of 16.
        QSize size(16, 16);
        if (number == 2 || number == 3)
            size = QSize(80, 25);
        else if (number == 4)
            size = QSize(480, 16);
        else if (number == 43 || number == 44)
            size = QSize(32, 32);
        else if (number == 45)
            size = QSize(310, 140);
        // Image 45 is the one expected to have no alpha channel.
        QTest::addRow("image %d", number) << number << size << (number != 45);
    }
}

void tst_MainWindow::catalogueImages()
{
    QFETCH(int, number);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    ImageCatalogue catalogue;
    catalogue.load();
    catalogue.makeStatusImages();
    const QImage image = catalogue.image(Image(number));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), alpha);
    if (number == 1 || number == 4 || number == 7 || number == 43 || number == 44) {
        // Icons keep their transparent corners through decoding.
        bool transparent = false;
        // Both loops stop at the first fully transparent pixel, as one is enough.
        for (int y = 0; y < image.height() && !transparent; ++y)
            for (int x = 0; x < image.width() && !transparent; ++x)
                transparent = qAlpha(image.pixel(x, y)) == 0;
        QVERIFY(transparent);
    }
}

void tst_MainWindow::noteIconsAndBadges()
{
    ImageCatalogue catalogue;
    catalogue.load();
    catalogue.makeStatusImages();
    catalogue.cutNoteIconStrip();
    // Note icons are numbered from 1 to 30; a number just outside that range gives a null image.
    QVERIFY(catalogue.noteIcon(0).isNull());
    QVERIFY(catalogue.noteIcon(31).isNull());
    // Icon n starts at (n - 1) * 16 in the strip, so icon 30 starts at 464 and icon 1 at 0.
    // Testing both ends catches a count that is off by one.
    QVERIFY(samePixels(catalogue.noteIcon(30), catalogue.image(Image::NoteIconStrip).copy(464, 0, 16, 16)));
    QVERIFY(samePixels(catalogue.noteIcon(1), catalogue.image(Image::NoteIconStrip).copy(0, 0, 16, 16)));
    QVERIFY(samePixels(catalogue.noteIcon(6), catalogue.image(Image::DefaultNote)));
    // The neighbour must differ, or the comparison above would also pass with the icons shifted by
    // one.
    QVERIFY(!samePixels(catalogue.noteIcon(5), catalogue.image(Image::DefaultNote)));

    const QImage modified = catalogue.image(Image::ModifiedBadge);
    int white = 0, red = 0;
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QRgb pixel = modified.pixel(x, y);
            QCOMPARE(qAlpha(pixel), 255);
            // A comparison adds 0 or 1. Smoothed edges of the letters are neither pure white nor
            // pure red and count for neither.
            white += pixel == qRgb(255, 255, 255);
            red += pixel == qRgb(255, 0, 0);
        }
    }
    QVERIFY(white > 20);                                           // the text is there
    QVERIFY(red > 80 * 25 / 2);                                    // and no box behind it
    QCOMPARE(modified.pixel(5, 12), qRgb(255, 0, 0) | 0xFF000000); // left of the first letter
    const QImage blank = catalogue.image(Image::BlankBadge);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 80; ++x)
            QCOMPARE(qAlpha(blank.pixel(x, y)), 0);

    // The catalogue alone has no fonts for these two roles, so a caller has to test for null
    // before using them.
    QVERIFY(!catalogue.font(FontRole::EditorStart) && !catalogue.font(FontRole::NoteDefault));
    const auto banner = catalogue.font(FontRole::Banner);
    QVERIFY(banner && banner->bold() && banner->pointSize() == 10 && banner->family() == u"Verdana");
    QCOMPARE(catalogue.font(FontRole::ClipboardEditor)->pointSize(), 9);
    // QFontInfo tells which font was really found, not which was asked for, so this needs DejaVu
    // Sans Mono to be installed.
    QCOMPARE(QFontInfo(*catalogue.font(FontRole::Outline)).family(), QStringLiteral("DejaVu Sans Mono"));
}

// A branch exported to folders through the Tools menu comes back, imported under another note, as it was.
void tst_MainWindow::exportThenImportABranch()
{
    // A chain three deep, A over A1 over A2, followed by B, which later receives the import.
    WindowFixture fixture({"'A', 0, 0, 2", "'A1', 1, 1, 2", "'A2', 2, 2, 8", "'B', 3, 0, 8"});
    MainWindow &window = *fixture.window;
    const QString folder = fixture.dir.filePath(QStringLiteral("exported"));
    fixture.outline().setSelection(0);
    // Answers are queued before the command that asks for them and used in this order: first the
    // yes or no, then the folder.
    fixture.prompts.answer(true); // the selected note's branch
    fixture.prompts.answer(folder);
    // The status texts fit the field at the window's first size; the whole text is in the tooltip.
    window.resize(700, 500);
    QVERIFY(fixture.activate());
    const auto *field = window.findChild<QLabel *>(QStringLiteral("StatusField1"));
    // Measures the text the label shows, which may be shorter than the message; statusWhole()
    // gives the full one.
    const auto fits = [field] { return field->fontMetrics().horizontalAdvance(field->text()) <= field->contentsRect().width(); };
    window.commandAction(app::Command::ToolsExportFolder)->trigger();
    QCOMPARE(window.statusWhole(1), QStringLiteral("3 notes exported to ") + folder);
    QVERIFY2(fits(), qPrintable(window.statusText(1)));
    QVERIFY(fixture.prompts.log.contains(QStringLiteral(
        "message|Export|Export the selected note \"A\" with its sub-notes? No exports the whole outline.")));
    // A note with sub-notes becomes a folder and the last one a file. The numbers start again at
    // 001 on each level.
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("001 A/001 A1/001 A2.md"))));

    fixture.outline().setSelection(3);
    fixture.prompts.answer(folder);
    window.commandAction(app::Command::ToolsImportFolder)->trigger();
    QCOMPARE(window.statusWhole(1), QStringLiteral("3 notes imported from ") + folder);
    QVERIFY2(fits(), qPrintable(window.statusText(1)));
    // Each note is written as title(depth). Under B the branch keeps its shape one level deeper:
    // depths 0, 1 and 2 become 1, 2 and 3.
    const QString outline = QStringLiteral("A(0) A1(1) A2(2) B(0) A(1) A1(2) A2(3)");
    QCOMPARE(outlinetext::flat(fixture.state.notebook.model()), outline);
    QCOMPARE(notefiles::storedOutline(fixture.database), outline);
    // The first note brought in is shown, its parent opened.
    QCOMPARE(fixture.outline().selection(), 4);
    QCOMPARE(fixture.state.notebook.pagePosition(), 4);
    // An answer left over would mean that a question expected above was never asked.
    QVERIFY(fixture.prompts.allAnswered());

    // The whole import is one step: Undo takes it back, the note it went under shown and closed again.
    emit window.findChild<QMenu *>(QStringLiteral("ToolsMenu"))->aboutToShow();
    // The signal is emitted by hand so that the Undo and Redo items are brought up to date without
    // opening the menu, which would block the test.
    QCOMPARE(window.commandAction(app::Command::ToolsUndo)->text(), QStringLiteral("Undo Import Folder\tCtrl+Z"));
    window.commandAction(app::Command::ToolsUndo)->trigger();
    QCOMPARE(window.statusText(1), QStringLiteral("Undone: Import Folder"));
    QCOMPARE(notefiles::storedOutline(fixture.database), QStringLiteral("A(0) A1(1) A2(2) B(0)"));
    QCOMPARE(fixture.outline().selection(), 3);
    QVERIFY(!fixture.outline().isExpanded(fixture.state.notebook.model().indexAt(3)));
    emit window.findChild<QMenu *>(QStringLiteral("ToolsMenu"))->aboutToShow();
    window.commandAction(app::Command::ToolsRedo)->trigger();
    QCOMPARE(notefiles::storedOutline(fixture.database), outline);
}

void tst_MainWindow::questionKeys_data()
{
    QTest::addColumn<Prompts::Buttons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::newRow("a question answers Yes to Enter") << Prompts::Buttons::YesNo << int(Qt::Key_Return) << true;
    QTest::newRow("Escape is No") << Prompts::Buttons::YesNo << int(Qt::Key_Escape) << false;
    // Opening a file that another window holds: Enter must not make it a second writer.
    QTest::newRow("a second writer's question: Enter is No")
        << Prompts::Buttons::YesNoDefaultNo << int(Qt::Key_Return) << false;
    QTest::newRow("a second writer's question: Escape is No")
        << Prompts::Buttons::YesNoDefaultNo << int(Qt::Key_Escape) << false;
}

// Answers a real message box by key. message() returns only when the box closes, so the key has to
// come from a timer that runs inside the box's own event loop.
void tst_MainWindow::questionKeys()
{
    QFETCH(Prompts::Buttons, buttons);
    QFETCH(int, key);
    QFETCH(bool, answer);
    WidgetPrompts prompts;
    // The key goes to the box once it is up, however long that takes.
    bool shown = false;
    QTimer press;
    press.setInterval(20);
    connect(&press, &QTimer::timeout, this, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            // Stopped before the key is sent, so a box that is slow to close doesn't get it twice.
            press.stop();
            shown = true;
            QTest::keyClick(box, Qt::Key(key));
        }
    });
    press.start();
    QCOMPARE(prompts.message(QStringLiteral("Open Note File"), QStringLiteral("Open it here too?"), buttons,
                             Prompts::Icon::Warning),
             answer);
    // Without this, a box that never appeared but returned the expected answer would pass.
    QVERIFY(shown);
}

QUILLORY_GUI_TEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
