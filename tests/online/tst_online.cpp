/*
 * Tests the version check, the two help links and the about window through a real main window.
 * init() builds a new WindowFixture for each test or data row; its state, recorded prompts and
 * recorded desktop calls are what the tests set and inspect. The version tests point siteAddress
 * at a local HttpServer, lay an answer ready, run the check and then look at the prompt log, the
 * opened addresses and the settings file. Address, timeout and answer must be set before the check
 * starts.
 */
#include "app/aboutwindow.h"
#include "guimain.h"
#include "httpserver.h"
#include "online/versioncheck.h"
#include "windowfixture.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <ctime>

namespace {

class FixedClock : public Clock
{
public:
    // Makes today 20261216, the text expected under Check_Version_Day below.
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 16), QTime(9, 0)); }
};

const QString boxTitle = QStringLiteral("ZELQ Quillory v2.7.1");
const QString different = QStringLiteral("There is a different version. Go to Download Page ?\r\n\r\n");
// Serves as a marker too: serverAnswers() treats a row whose message begins with it as a check
// that got no usable answer.
const QString failed = QStringLiteral("The version check failed: ");

} // namespace

class tst_Online : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void serverAnswers_data();
    void serverAnswers();
    void answerYesOpensTheSite();
    void dayRule();
    void declinedWithSettingsFileGone();
    void windowAnswersWhileTheServerIsSilent();
    void links();
    void aboutWindow();
    void aboutWindowBuildTimeInEveryZone_data();
    void aboutWindowBuildTimeInEveryZone();

private:
    // Runs the check as the menu or the start-up does, and waits until its question was answered.
    void checkAndWait(online::CheckMode mode)
    {
        // The spy must exist before the check starts, because the signal may come while the call
        // is still running. wait() notices later signals only, hence the look at the spy's list
        // first. The 20000 ms are an upper bound for a check that never reports back.
        QSignalSpy finished(m_fixture->window.get(), &MainWindow::versionCheckFinished);
        if (mode == online::CheckMode::OnDemand)
            m_fixture->window->dispatch(app::Command::HelpCheckVersion);
        else
            m_fixture->window->checkVersion(mode);
        QVERIFY(!finished.isEmpty() || finished.wait(20000));
    }
    QString settings() const { return m_fixture->dir.filePath(base::SettingsFileName); }
    std::unique_ptr<WindowFixture> m_fixture;
    FixedClock m_clock;
};

void tst_Online::init()
{
    m_fixture = std::make_unique<WindowFixture>(QStringList{"'A', 0, 0, 8"});
    // The clock belongs to the test object, so it outlives each fixture that points to it.
    m_fixture->state.clock = &m_clock;
}

void tst_Online::cleanup()
{
    m_fixture.reset();
}

// The answer is compared as exact text: 2.7.1 with a line break already counts as a different
// version, and the body of a 404 page is shown as if it were one. The redirect row expects 2.8.0,
// which the server gives for /moved alone, so it passes only if the redirect was followed. The
// last three rows end without a usable answer and expect the failure text instead.
void tst_Online::serverAnswers_data()
{
    QTest::addColumn<int>("mode"); // -1: nobody listens
    QTest::addColumn<QString>("message");
    QTest::newRow("exact version") << int(HttpServer::Mode::Exact) << "Version on server: 2.7.1";
    QTest::newRow("version with a line break")
        << int(HttpServer::Mode::LineBreak) << different + "Version on server: 2.7.1\n";
    QTest::newRow("404 page") << int(HttpServer::Mode::NotFound) << different + "Version on server: <h1>Not here</h1>";
    QTest::newRow("redirect") << int(HttpServer::Mode::Redirect) << different + "Version on server: 2.8.0";
    // No HTTP answer: a failure told as one, with nothing to download.
    QTest::newRow("silent server") << int(HttpServer::Mode::Silent) << failed + "Operation timed out";
    QTest::newRow("endless body") << int(HttpServer::Mode::Endless) << failed + "The answer is longer than 65536 bytes";
    QTest::newRow("refused port") << -1 << failed + "Failed to connect";
}

void tst_Online::serverAnswers()
{
    QFETCH(int, mode);
    QFETCH(QString, message);
    std::unique_ptr<HttpServer> server;
    if (mode >= 0) {
        // The enum travels through the data table as an int and is turned back here, which leaves
        // -1 free for the row without a server.
        server = std::make_unique<HttpServer>(HttpServer::Mode(mode));
        m_fixture->state.siteAddress = server->site();
    } else {
        m_fixture->state.siteAddress = QStringLiteral("http://127.0.0.1:1");
    }
    // Lets the silent row time out well within the 20000 ms that checkAndWait() allows.
    m_fixture->state.checkTimeoutMs = 1500;
    const bool answered = !message.startsWith(failed);
    // A No is laid ready for rows that lead to a question. A failure is a plain message, so
    // nothing is prepared for it.
    if (answered)
        m_fixture->prompts.answer(false);
    checkAndWait(online::CheckMode::OnDemand);
    QCOMPARE(m_fixture->prompts.log.size(), 1);
    const QString shown = m_fixture->prompts.log.first();
    // A log entry reads kind, title and text, parted by bars. Comparing the beginning leaves open
    // what follows the expected message, such as further detail after "Failed to connect".
    QVERIFY2(shown.startsWith(QStringLiteral("message|") + boxTitle + u'|' + message), qPrintable(shown));
    if (server) {
        const QByteArray request = server->lastRequest();
        // The server keeps the last request, which in the redirect row is the one for /moved; the
        // other rows leave the first one here.
        QVERIFY2(request.startsWith("GET /ZELQ_Quillory_SQL_Version.php?v=2.7.1 HTTP/1.1\r\n") ||
                     request.startsWith("GET /moved HTTP/1.1\r\n"),
                 request.constData());
        // The line breaks on both sides make this match the whole header line, not a part of a
        // longer one.
        QVERIFY(request.contains("\r\nUser-Agent: Mozilla/5.0 Gecko/41.0 Firefox/41.0\r\n"));
    }
    const QByteArray written = testfiles::read(settings());
    if (!answered) {
        QVERIFY(m_fixture->desktop.opened.isEmpty());
        // OK counts as No: the day is recorded, so the next start's daily check does not ask again today.
        QVERIFY2(written.contains("Check_Version = 1\r\n") && written.contains("Check_Version_Day = 20261216\r\n"),
                 written.constData());
        return;
    }
    // No records the day and switches the daily check on.
    QVERIFY2(written.contains("Check_Version = 1\r\n") && written.contains("Check_Version_Day = 20261216\r\n"),
             written.constData());
    QVERIFY(written.contains("Windows_X = 10\r\n")); // the other keys stay
}

void tst_Online::answerYesOpensTheSite()
{
    HttpServer server(HttpServer::Mode::Exact);
    m_fixture->state.siteAddress = server.site();
    // Kept to show that Yes, unlike No, leaves the settings file unchanged to the byte: no day is
    // recorded.
    const QByteArray before = testfiles::read(settings());
    m_fixture->prompts.answer(true);
    checkAndWait(online::CheckMode::OnDemand);
    QCOMPARE(m_fixture->desktop.opened, QList<QUrl>{QUrl(server.site())});
    QCOMPARE(testfiles::read(settings()), before);
}

// Three checks on the same day, with the prompt count going 0, 1, 2. The automatic check stays
// quiet when the stored day is today, and the one from the menu ignores that day. A day written as
// 2026-12-16 does not count as 20261216, so the automatic check asks again.
void tst_Online::dayRule()
{
    HttpServer server(HttpServer::Mode::Exact);
    m_fixture->state.siteAddress = server.site();
    m_fixture->state.settings.checkVersionDay = QStringLiteral("20261216");
    checkAndWait(online::CheckMode::Automatic);
    QVERIFY(m_fixture->prompts.log.isEmpty()); // declined today already
    m_fixture->prompts.answer(false);
    checkAndWait(online::CheckMode::OnDemand); // the menu checks all the same
    QCOMPARE(m_fixture->prompts.log.size(), 1);
    m_fixture->state.settings.checkVersionDay = QStringLiteral("2026-12-16");
    m_fixture->prompts.answer(false);
    checkAndWait(online::CheckMode::Automatic);
    QCOMPARE(m_fixture->prompts.log.size(), 2);
}

void tst_Online::declinedWithSettingsFileGone()
{
    // Declining must then create the file anew. The whole content is compared, so the section,
    // both keys and their order count.
    QFile::remove(settings());
    HttpServer server(HttpServer::Mode::Exact);
    m_fixture->state.siteAddress = server.site();
    m_fixture->prompts.answer(false);
    checkAndWait(online::CheckMode::OnDemand);
    QCOMPARE(testfiles::read(settings()),
             testfiles::ini("[Global]\nCheck_Version_Day = 20261216\nCheck_Version = 1\n"));
}

void tst_Online::windowAnswersWhileTheServerIsSilent()
{
    HttpServer server(HttpServer::Mode::Silent);
    m_fixture->state.siteAddress = server.site();
    // Far longer than the 2000 ms limits below, so neither the timer nor the quit can pass merely
    // because the request timed out.
    m_fixture->state.checkTimeoutMs = 60000;
    m_fixture->window->dispatch(app::Command::HelpCheckVersion);
    // Still running right after dispatch() returned, which shows that the command did not wait for
    // the answer.
    QVERIFY(m_fixture->window->versionCheckRunning());
    // The event loop goes on: a timer fires and the window repaints while the request waits.
    bool ticked = false;
    QTimer::singleShot(50, [&ticked] { ticked = true; });
    QTRY_VERIFY_WITH_TIMEOUT(ticked, 2000);
    QVERIFY(m_fixture->prompts.log.isEmpty());
    // A quit does not wait for the silent server.
    QElapsedTimer quit;
    quit.start();
    m_fixture->window->quitApplication();
    QVERIFY2(quit.elapsed() < 2000, "the quit must not wait for the version check");
    QVERIFY(!m_fixture->window->versionCheckRunning());
}

void tst_Online::links()
{
    m_fixture->window->dispatch(app::Command::HelpWebSite);
    m_fixture->window->dispatch(app::Command::HelpEmail);
    QCOMPARE(m_fixture->desktop.opened.size(), 2);
    // toString() gives the readable form of an address, so the spaces in the mail subject below
    // are compared as spaces, not as %20.
    QCOMPARE(m_fixture->desktop.opened[0].toString(),
             base::MakerSiteAddress + QStringLiteral("/ZELQ_Quillory.php?s=ZELQ_Quillory_SQL&v=2.7.1"));
    QCOMPARE(m_fixture->desktop.opened[1].toString(), QStringLiteral("mailto:") + base::MakerMailAddress +
                                                          QStringLiteral("?cc=") + base::MakerMailAddressCc +
                                                          QStringLiteral("&subject=[ZELQ Quillory 2]&body=Hello"));
}

void tst_Online::aboutWindow()
{
    MainWindow &main = *m_fixture->window;
    main.dispatch(app::Command::HelpAbout);
    AboutWindow *about = main.aboutWindow();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->size(), QSize(495, 200));
    QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!about->isModal());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are whole pixels, so odd and even sizes can differ by a pixel each way; a distance
    // of 2 allows for that.
    QVERIFY((about->geometry().center() - screen.center()).manhattanLength() <= 2);
    // Finds labels by object name, so those names are part of what the window has to keep.
    const auto label = [about](const char *name) { return about->findChild<QLabel *>(QString::fromLatin1(name)); };
    QCOMPARE(label("AboutTitle")->text(), QStringLiteral("ZELQ Quillory"));
    QCOMPARE(label("AboutTitle")->geometry(), QRect(50, 5, 390, 25));
    QCOMPARE(label("AboutTitle")->font().pointSize(), 16);
    QVERIFY(label("AboutTitle")->font().bold());
    QCOMPARE(label("AboutVersion")->text(), QStringLiteral("Version: 2.7.1"));
    QCOMPARE(label("AboutVersion")->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    const QStringList credits = label("AboutCredits")->text().split(QStringLiteral("\r\n"));
    // Checked before the lines are picked by index, since credits[6] needs all seven.
    QCOMPARE(credits.size(), 7);
    QCOMPARE(credits[2], QStringLiteral("v2.7.1 - 64 bits - 2019.04.04 15:17"));
    QVERIFY(credits[5].contains(online::CompilerSiteAddress));
    QVERIFY(credits[6].contains(QStringLiteral("Silk")) && credits[6].contains(QStringLiteral("Mark James")));
    QCOMPARE(label("AboutCredits")->geometry(), QRect(10, 65, 475, 95));
    QCOMPARE(label("AboutCredits")->font().pointSize(), 8);

    // The separator line and the frame are drawn in black.
    const QImage drawn = about->grab().toImage();
    // In a window of 495 by 200 the last column is 494 and the last row 199. The point at height
    // 55 lies on the separator, between the title and the credits that start at 65.
    QCOMPARE(drawn.pixelColor(0, 100), QColor(0, 0, 0));
    QCOMPARE(drawn.pixelColor(494, 100), QColor(0, 0, 0));
    QCOMPARE(drawn.pixelColor(250, 55), QColor(0, 0, 0));
    QCOMPARE(drawn.pixelColor(250, 199), QColor(0, 0, 0));

    QTest::mouseClick(label("MakerPicture"), Qt::LeftButton);
    QTest::mouseClick(label("CompilerPicture"), Qt::LeftButton);
    // The order of the list shows which picture opened which address.
    QCOMPARE(m_fixture->desktop.opened, (QList<QUrl>{QUrl(base::MakerSiteAddress), QUrl(online::CompilerSiteAddress)}));
    QVERIFY(about->isVisible());

    about->close(); // the desktop's close request is ignored
    QVERIFY(about->isVisible());

    main.dispatch(app::Command::HelpAbout); // a second open replaces the first
    // The replaced window may go away only when events are processed, so the count is retried. The
    // pointer about belongs to the first window; from here on the window is fetched through main
    // again.
    QTRY_COMPARE(main.findChildren<AboutWindow *>().size(), 1);
    QVERIFY(main.aboutWindow() != nullptr);
    QTest::mouseClick(main.aboutWindow()->findChild<QPushButton *>(QStringLiteral("AboutOk")), Qt::LeftButton);
    QTRY_VERIFY(!main.aboutWindow());
}

// The build time has to read the same wherever the program runs. A moment of 15:17 UTC on that
// day, turned into local time, would read 04:17 of the next day in Auckland and 08:17 in Los
// Angeles.
void tst_Online::aboutWindowBuildTimeInEveryZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("Auckland") << QByteArray("Pacific/Auckland");
    QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles");
}

void tst_Online::aboutWindowBuildTimeInEveryZone()
{
    QFETCH(QByteArray, zone);
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", zone);
    // Changing the variable is not enough: tzset() makes the C library take up the new zone.
    tzset();
    QCOMPARE(AboutWindow::buildTime(), QStringLiteral("2019.04.04 15:17"));
    qputenv("TZ", previous);
    tzset();
}

QUILLORY_GUI_TEST_MAIN(tst_Online)
#include "tst_online.moc"
