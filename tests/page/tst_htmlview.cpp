#include "guimain.h"
#include "page/htmlpanel.h"
#include "page/htmlview.h"
#include "page/noteeditor.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace {

// A small web server on 127.0.0.1: /a and /b answer at once, /slow never answers.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray path = request.split(' ').value(1);
                    if (path == "/favicon.ico") {
                        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                        socket->disconnectFromHost();
                        return;
                    }
                    requests << QString::fromLatin1(path);
                    if (path == "/slow")
                        return;
                    const QByteArray body = "<html><head><title>" + path + "</title></head><body>page " + path +
                                            " <a id=\"next\" href=\"/b\">next</a></body></html>";
                    socket->write(
                        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    QStringList requests;
};

// The engine's own view, as the page is made in the module loaded from the build.
QWebEngineView *engineView(HtmlView *view)
{
    return qobject_cast<QWebEngineView *>(view->engineWidget());
}

QString shownText(HtmlView *view)
{
    // The answer may come after this function gave up waiting for it: it is kept where it can still go.
    const auto answer = std::make_shared<std::optional<QString>>();
    engineView(view)->page()->toPlainText([answer](const QString &result) { *answer = result; });
    // A page in the middle of loading may not answer; the caller asks again.
    QDeadlineTimer deadline(1000);
    while (!*answer && !deadline.hasExpired())
        QTest::qWait(20);
    return *answer ? (*answer)->trimmed() : QStringLiteral("<no answer>");
}

// Waits until the page shows the text, by the clock (each question may itself wait a second); the text shown
// at the end.
QString waitForShown(HtmlView *view, const QString &expected, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    QString shown;
    while ((shown = shownText(view)) != expected && !deadline.hasExpired())
        QTest::qWait(50);
    return shown;
}

} // namespace

class tst_HtmlView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twoHtmlNotesInARow();
    void switchingShowsEdits();
    void toggleLeftPressedOnAnEarlierNote();
    void rendererThatEndsIsStartedAgain();
    void plainNoteKeepsTheViewHidden();
    void bulletOnARenderedPageShowsTheSource();
    void emptyOutlineAtStartUp();
    void browserControls();
    void stopEndsAHangingLoad();
    void badPagesLeaveTheWindowResponsive_data();
    void badPagesLeaveTheWindowResponsive();
    void desktopWithoutOpenGL();
    void openGLOnlyForHtmlNotes();
    void backFromANotesPage_data();
    void backFromANotesPage();
    void scriptDialogsLeaveTheWindowFree();
    void findOnARenderedNote();
    void exportedPageShowsEveryTitle();

private:
    void runOnXServer(const QString &function, const QList<std::pair<QString, QString>> &variables);
    HtmlView *view() const { return m_fixture->window->htmlPanel()->view(); }
    std::unique_ptr<WindowFixture> m_fixture;
};

void tst_HtmlView::init()
{
    m_fixture = std::make_unique<WindowFixture>(QStringList{"'Plain', 0, 0, 8", "'One', 1, 0, 8", "'Two', 2, 0, 8"});
    notefiles::setText(m_fixture->database, 2, QStringLiteral("<HTML>\n<body><p>first note</p></body>"));
    notefiles::setText(m_fixture->database, 3, QStringLiteral("<html>\n<body><p>second note</p></body>"));
    QVERIFY(m_fixture->activate());
}

void tst_HtmlView::cleanup()
{
    m_fixture.reset();
}

void tst_HtmlView::twoHtmlNotesInARow()
{
    m_fixture->clickItem(1);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("first note"), 15000);
    // Until the next note is there, a blank page covers the one shown before.
    auto *blank = m_fixture->window->htmlPanel()->findChild<QWidget *>(QStringLiteral("HtmlViewBlank"));
    QTRY_VERIFY(!blank->isVisible());
    m_fixture->clickItem(2);
    QVERIFY(blank->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("second note"), 15000);
    QTRY_VERIFY(!blank->isVisible());
    // The back step of showing a note found no earlier page: the second note stays.
    QTest::qWait(300);
    QCOMPARE(shownText(view()), QStringLiteral("second note"));
    QCOMPARE(view()->currentAddress(), HtmlView::blankAddress);
    QCOMPARE(view()->historyCount(), 1);
}

void tst_HtmlView::switchingShowsEdits()
{
    MainWindow &window = *m_fixture->window;
    QAction *toggle = window.commandAction(app::Command::ToolSwitchTextHtml);
    m_fixture->clickItem(1);
    QVERIFY(toggle->isEnabled());
    toggle->trigger(); // pressed: the source
    QVERIFY(window.editorPanel()->isVisible());
    NoteEditor *editor = window.noteEditor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("<p>added</p>"));
    toggle->trigger(); // released: the rendered page, made from the editor's text
    QVERIFY(window.htmlPanel()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("first note\n\nadded"), 15000);
    QCOMPARE(window.htmlPanel()->addressField()->text(), HtmlView::blankAddress);
    toggle->trigger();
    QVERIFY(editor->toPlainText().endsWith(QStringLiteral("<p>added</p>")));
}

void tst_HtmlView::toggleLeftPressedOnAnEarlierNote()
{
    MainWindow &window = *m_fixture->window;
    QAction *toggle = window.commandAction(app::Command::ToolSwitchTextHtml);
    m_fixture->clickItem(1);
    toggle->trigger();
    QVERIFY(toggle->isChecked());
    m_fixture->clickItem(2);
    QVERIFY(toggle->isChecked());
    QVERIFY(window.htmlPanel()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("second note"), 15000);
    // What the engine did after the release is kept, so a failure says whether the page was loaded, failed
    // or never asked for (it was seen once, under load: a blank page).
    QWebEnginePage *page = engineView(view())->page();
    QStringList events;
    QObject watching; // the connections end with this function
    connect(page, &QWebEnginePage::loadStarted, &watching, [&] { events << QStringLiteral("started ") + page->url().toString(); });
    connect(page, &QWebEnginePage::loadFinished, &watching,
            [&](bool ok) { events << QStringLiteral("finished %1 ").arg(ok) + page->url().toString(); });
    connect(page, &QWebEnginePage::renderProcessTerminated, &watching,
            [&](QWebEnginePage::RenderProcessTerminationStatus, int code) {
                events << QStringLiteral("renderer ended %1").arg(code);
            });
    toggle->trigger();
    QVERIFY(window.htmlPanel()->isVisible());
    const QString shown = waitForShown(view(), QStringLiteral("second note"));
    QVERIFY2(shown == QStringLiteral("second note"),
             qPrintable(QStringLiteral("shown \"%1\" at %2 (view: %3); after the release: %4")
                            .arg(shown, page->url().toString(), view()->currentAddress(), events.join(QStringLiteral("; ")))));
}

void tst_HtmlView::rendererThatEndsIsStartedAgain()
{
#ifdef Q_OS_UNIX
    // The process drawing the note killed (as a system short of memory does): the note is shown again.
    m_fixture->clickItem(2);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("second note"), 15000);
    QWebEnginePage *page = engineView(view())->page();
    QSignalSpy ended(page, &QWebEnginePage::renderProcessTerminated);
    const qint64 renderer = page->renderProcessPid();
    QVERIFY(renderer > 0);
    QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 15000);
    QCOMPARE(waitForShown(view(), QStringLiteral("second note")), QStringLiteral("second note"));
    QVERIFY(page->renderProcessPid() != renderer);
    QCOMPARE(view()->historyCount(), 1);
#else
    QSKIP("ends the renderer with a POSIX signal");
#endif
}

void tst_HtmlView::plainNoteKeepsTheViewHidden()
{
    MainWindow &window = *m_fixture->window;
    m_fixture->clickItem(2);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("second note"), 15000);
    m_fixture->clickItem(0);
    QVERIFY(!window.commandAction(app::Command::ToolSwitchTextHtml)->isEnabled());
    QVERIFY(window.editorPanel()->isVisible());
    QVERIFY(!window.htmlPanel()->isVisible());
    QCOMPARE(shownText(view()), QStringLiteral("second note"));
}

void tst_HtmlView::bulletOnARenderedPageShowsTheSource()
{
    MainWindow &window = *m_fixture->window;
    m_fixture->clickItem(1);
    QVERIFY(window.htmlPanel()->isVisible());
    window.dispatch(app::Command::ToolBullet);
    // The line goes where the user sees it: the source is shown, with the toggle pressed.
    QVERIFY(window.editorPanel()->isVisible());
    QVERIFY(window.commandAction(app::Command::ToolSwitchTextHtml)->isChecked());
    QVERIFY(window.noteEditor()->toPlainText().endsWith(QStringLiteral("</body>\n\u2022 ")));
    QVERIFY(m_fixture->state.notebook.isModified());
}

void tst_HtmlView::emptyOutlineAtStartUp()
{
    m_fixture = std::make_unique<WindowFixture>();
    MainWindow &window = *m_fixture->window;
    QVERIFY(window.htmlPanel()->isVisible());
    QAction *toggle = window.commandAction(app::Command::ToolSwitchTextHtml);
    QVERIFY(toggle->isEnabled());
    toggle->trigger();
    QVERIFY(window.editorPanel()->isVisible());
    QCOMPARE(window.noteEditor()->toPlainText(), QString());
}

void tst_HtmlView::browserControls()
{
    PageServer server;
    QVERIFY(server.isListening());
    MainWindow &window = *m_fixture->window;
    HtmlPanel *panel = window.htmlPanel();
    QSignalSpy loads(view(), &HtmlView::loadFinished);

    QTest::mouseClick(panel->goButton(), Qt::LeftButton); // empty field: nothing
    QCOMPARE(view()->historyCount(), 1);

    panel->addressField()->setText(server.address(QStringLiteral("/a")));
    QTest::mouseClick(panel->goButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /a next"), 15000);
    panel->addressField()->setText(server.address(QStringLiteral("/b")));
    QTest::mouseClick(panel->goButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /b next"), 15000);
    QCOMPARE(view()->currentAddress(), server.address(QStringLiteral("/b")));

    // An HTML note shown after browsing is shown, at the first click; back then leaves it for the
    // page it was shown over, and goes on back from there.
    m_fixture->clickItem(1);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("first note"), 15000);
    QTest::qWait(300);
    QCOMPARE(shownText(view()), QStringLiteral("first note"));
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /b next"), 15000);
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /a next"), 15000);
    QCOMPARE(view()->currentAddress(), server.address(QStringLiteral("/a")));

    const int before = int(server.requests.size());
    QTest::mouseClick(panel->reloadButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() > before, 10000);
    QCOMPARE(server.requests.last(), QStringLiteral("/a"));
    QTest::mouseClick(panel->backButton(), Qt::LeftButton); // back from /a: the blank page
    QTRY_COMPARE(view()->currentAddress(), HtmlView::blankAddress);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QString(), 15000); // as the user sees it, before going on
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);         // nothing earlier
    QCOMPARE(view()->currentAddress(), HtmlView::blankAddress);

    // Navigations started from the start page are recorded again: Go to /a, the link to /b, back: /a.
    panel->addressField()->setText(server.address(QStringLiteral("/a")));
    QTest::mouseClick(panel->goButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /a next"), 15000);
    engineView(view())->page()->runJavaScript(QStringLiteral("document.getElementById('next').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /b next"), 15000);
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /a next"), 15000);
    QCOMPARE(view()->currentAddress(), server.address(QStringLiteral("/a")));
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QTRY_COMPARE(view()->currentAddress(), HtmlView::blankAddress);

    // Switching to the rendered page shows the address of the last navigation, never a note's.
    window.commandAction(app::Command::ToolSwitchTextHtml)->trigger();
    window.commandAction(app::Command::ToolSwitchTextHtml)->trigger();
    QCOMPARE(panel->addressField()->text(), HtmlView::blankAddress);
}

void tst_HtmlView::stopEndsAHangingLoad()
{
    PageServer server;
    HtmlPanel *panel = m_fixture->window->htmlPanel();
    QSignalSpy loads(view(), &HtmlView::loadFinished);
    QSignalSpy started(view(), &HtmlView::loadStarted);
    panel->addressField()->setText(server.address(QStringLiteral("/slow")));
    QTest::mouseClick(panel->goButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.contains(QStringLiteral("/slow")), 10000);
    loads.clear();
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!loads.isEmpty(), 10000);
    QCOMPARE(loads.last().at(0).toBool(), false);
}

void tst_HtmlView::badPagesLeaveTheWindowResponsive_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("broken markup") << "<html>\n<body><p><b>unclosed <table><tr><td>x</div></p>";
    QTest::newRow("endless script") << "<html>\n<body><script>while (true) {}</script><p>never</p></body>";
    QTest::newRow("remote picture that never loads")
        << "<html>\n<body><img src=\"http://127.0.0.1:9/x.png\">pic</body>";
    QTest::newRow("a note of 10 MB") << QStringLiteral("<html>\n<body><p>") + QString(10 * 1024 * 1024, u'w') +
                                            QStringLiteral("</p></body>");
}

void tst_HtmlView::badPagesLeaveTheWindowResponsive()
{
    QFETCH(QString, text);
    notefiles::setText(m_fixture->database, 2, text);
    m_fixture->clickItem(1);
    QVERIFY(m_fixture->window->htmlPanel()->isVisible());
    // The event loop goes on while the page is made elsewhere.
    bool ticked = false;
    QTimer::singleShot(50, [&] { ticked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ticked, 2000);
    m_fixture->clickItem(0);
    QCOMPARE(m_fixture->window->noteEditor()->toPlainText(), QString());
    QCOMPARE(notefiles::dump(m_fixture->database, QStringLiteral("Full_Text = ?")).isEmpty(), false);
    store::NoteDatabase db;
    db.open(m_fixture->database);
    db.setText(0, text);
    QVERIFY(db.query(QStringLiteral("SELECT COUNT(*) FROM Notes WHERE ID = 2 AND Full_Text = ?")));
    QVERIFY(db.nextRow());
    QCOMPARE(db.intColumn(0), 1);
}

// On a rendered note the search's words are found by the web view's own find; the page's text is not touched.
void tst_HtmlView::findOnARenderedNote()
{
    m_fixture->clickItem(1);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("first note"), 15000);
    QWebEngineView *engine = engineView(view());
    QVERIFY(engine);
    QSignalSpy found(engine->page(), &QWebEnginePage::findTextFinished);
    m_fixture->prompts.answer(QStringLiteral("note"));
    m_fixture->window->dispatch(app::Command::ToolSearch);
    m_fixture->clickItem(2);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("second note"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), 15000);
    QCOMPARE(found.last().at(0).value<QWebEngineFindTextResult>().numberOfMatches(), 1);
    QVERIFY(!m_fixture->state.notebook.isModified());
}

// The page Export to HTML Page writes opens in a browser and shows every title, in the contents and above
// each note.
void tst_HtmlView::exportedPageShowsEveryTitle()
{
    MainWindow &window = *m_fixture->window;
    const QString path = m_fixture->dir.filePath(QStringLiteral("notes.html"));
    m_fixture->clickItem(1);
    QTRY_VERIFY(view() && shownText(view()).contains(QStringLiteral("first note")));
    m_fixture->prompts.answer(false); // the whole outline
    m_fixture->prompts.answer(path);
    window.commandAction(app::Command::ToolsExportHtml)->trigger();
    QCOMPARE(window.statusWhole(1), QStringLiteral("3 notes exported to ") + path);
    view()->navigate(QUrl::fromLocalFile(path).toString());
    QTRY_VERIFY_WITH_TIMEOUT(shownText(view()).startsWith(QStringLiteral("notes")), 10000);
    const QString shown = shownText(view());
    for (const QString &title : {QStringLiteral("Plain"), QStringLiteral("One"), QStringLiteral("Two")})
        QVERIFY2(shown.count(title) >= 2, qPrintable(shown));
}

QUILLORY_GUI_TEST_MAIN(tst_HtmlView)
void tst_HtmlView::backFromANotesPage_data()
{
    QTest::addColumn<QString>("link"); // how the note's link is followed; empty: none is
    QTest::newRow("no earlier page") << "";
    QTest::newRow("after a link") << "<a id=\"go\" href=\"%1\">go</a>";
    QTest::newRow("after a link meant for a new window") << "<a id=\"go\" target=\"_blank\" href=\"%1\">go</a>";
}

// Back on a note's rendered page: with no earlier page nothing happens (the note stays, and reloads);
// after a link followed from the note, back returns to the note.
void tst_HtmlView::backFromANotesPage()
{
    QFETCH(QString, link);
    PageServer server;
    HtmlPanel *panel = m_fixture->window->htmlPanel();
    notefiles::setText(m_fixture->database, 2,
                       QStringLiteral("<HTML>\n<body><p>first note</p>") +
                           (link.isEmpty() ? QString() : link.arg(server.address(QStringLiteral("/a")))) +
                           QStringLiteral("</body>"));
    m_fixture->clickItem(1);
    const QString note = link.isEmpty() ? QStringLiteral("first note") : QStringLiteral("first note\n\ngo");
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), note, 15000);
    if (!link.isEmpty()) {
        engineView(view())->page()->runJavaScript(QStringLiteral("document.getElementById('go').click()"));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("page /a next"), 15000);
        QCOMPARE(view()->currentAddress(), server.address(QStringLiteral("/a")));
    }
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QTest::qWait(300);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), note, 15000);
    QTest::mouseClick(panel->reloadButton(), Qt::LeftButton);
    QTest::qWait(300);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), note, 15000);
    // Nothing earlier than the note: back stays on it.
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QTest::qWait(300);
    QCOMPARE(shownText(view()), note);
}

// A note whose script opens dialogs without end: a few show beside the window, which goes on answering
// and quits at once.
void tst_HtmlView::scriptDialogsLeaveTheWindowFree()
{
    notefiles::setText(m_fixture->database, 2,
                       QStringLiteral("<HTML>\n<body><p id=\"p\">first note</p><script>"
                                      "for (let i = 0; i < 1000; ++i) alert('again ' + i);"
                                      "document.getElementById('p').textContent = confirm('sure?') ? 'yes' : 'done';"
                                      "</script></body>"));
    m_fixture->clickItem(1);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("done"), 15000);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QList<QWidget *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"PageDialog" && widget->isVisible())
            dialogs << widget;
    }
    QCOMPARE(dialogs.size(), 3);
    // The window answers: another note shows, and the quit runs.
    m_fixture->clickItem(0);
    QCOMPARE(m_fixture->state.notebook.pagePosition(), 0);
    m_fixture->window->close();
    QVERIFY(m_fixture->state.quitting);
}

// A desktop where the toolkit can make no OpenGL context (switched off, as users do on broken drivers):
// the window starts, a plain note and an HTML note show. Runs this test again in a process of its own on
// an X server of its own, since the window system is chosen when the program starts.
void tst_HtmlView::desktopWithoutOpenGL()
{
    if (qEnvironmentVariableIsSet("QUILLORY_WITHOUT_OPENGL")) {
        QVERIFY(!m_fixture->window->findChild<QWidget *>(QStringLiteral("OpenGLSurface")));
        m_fixture->clickItem(0);
        QVERIFY(m_fixture->window->noteEditor()->isVisible());
        m_fixture->window->grab();
        m_fixture->clickItem(1);
        QTRY_COMPARE_WITH_TIMEOUT(shownText(view()), QStringLiteral("first note"), 15000);
        m_fixture->window->grab();
        return;
    }
    runOnXServer(QStringLiteral("desktopWithoutOpenGL"),
                 {{QStringLiteral("QUILLORY_WITHOUT_OPENGL"), QStringLiteral("1")},
                  {QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none")}});
}

// On a desktop with OpenGL: a window started on a file without HTML notes makes nothing of OpenGL (it costs
// the start a tenth of a second and tens of megabytes) and still shows an HTML note made later; a window
// started on a file with HTML notes keeps its one native window when the first of them shows.
void tst_HtmlView::openGLOnlyForHtmlNotes()
{
    if (qEnvironmentVariableIsSet("QUILLORY_ON_DESKTOP")) {
        // The fixture's notes got their HTML after the window started. (The shared context itself exists from
        // the start in this test, which links the browser engine; the program loads it only with the first
        // HTML note, and the benchmark's window_start shows what that saves.)
        QVERIFY(!m_fixture->window->findChild<QWidget *>(QStringLiteral("OpenGLSurface")));
        m_fixture->clickItem(1);
        QCOMPARE(waitForShown(view(), QStringLiteral("first note")), QStringLiteral("first note"));
        // Started again on the same file, now with HTML notes.
        m_fixture->dir.setAutoRemove(false);
        const QString folder = m_fixture->dir.path();
        QTemporaryDir cleanup(folder);
        m_fixture.reset();
        m_fixture = std::make_unique<WindowFixture>(WindowFixture::Again{folder});
        QVERIFY(m_fixture->activate());
        QVERIFY(m_fixture->window->findChild<QWidget *>(QStringLiteral("OpenGLSurface")));
        const WId native = m_fixture->window->winId();
        m_fixture->clickItem(2);
        QCOMPARE(waitForShown(view(), QStringLiteral("second note")), QStringLiteral("second note"));
        QCOMPARE(m_fixture->window->winId(), native);
        m_fixture.reset();
        return;
    }
    runOnXServer(QStringLiteral("openGLOnlyForHtmlNotes"), {{QStringLiteral("QUILLORY_ON_DESKTOP"), QStringLiteral("1")}});
}

// Runs the test function again in a process of its own on an X server of its own (the window system is
// chosen when the program starts), with these variables set.
void tst_HtmlView::runOnXServer(const QString &function, const QList<std::pair<QString, QString>> &variables)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        QSKIP("Xvfb is not installed");
    QProcess display;
    // The server picks a free display and writes its number.
    display.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1024x768x24")});
    QVERIFY(display.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(display.canReadLine(), 15000);
    const QString number = QString::fromLatin1(display.readLine()).trimmed();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : variables)
        env.insert(name, value);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), u':' + number);
    // Without a session bus the toolkit's menu bar would start one through the X server (dbus-launch), which now and
    // then never answers and holds the window's start: a bus that is not there fails at once.
    if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {function});
    const bool finished = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    display.terminate();
    display.waitForFinished();
    QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

#include "tst_htmlview.moc"
