#include "app/appstate.h"
#include "app/languages.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/widgetprompts.h"
#include "base/clock.h"
#include "base/commandline.h"
#include "app/desktop.h"
#include "base/notetext.h"
#include "base/peakmemory.h"
#include "outline/outlineview.h"
#include "page/htmlpanel.h"
#include "page/htmlview.h"
#include "store/notebook.h"
#include "base/settings.h"
#include "online/versioncheck.h"
#include "resources/imagecatalogue.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {
// The help, the version and arguments that cannot be used are answered before the window system is
// reached, so they work without a display. Returns the exit code, or nothing to go on.
std::optional<int> answered(const base::CommandLine &line)
{
    using Kind = base::CommandLine::Kind;
    if (line.kind == Kind::Help || line.kind == Kind::Version) {
        std::fputs(line.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (line.kind == Kind::Error && line.understood) {
        std::fputs((line.text + u'\n').toLocal8Bit().constData(), stderr);
        return 1;
    }
    return std::nullopt;
}

// Shows the outline's first HTML note as a click would, and tells how long its page took to load.
void showFirstHtmlNote(MainWindow *window)
{
    const store::Notebook &book = window->notebook();
    int html = -1;
    for (int p = 0; p < book.count() && html < 0; ++p) {
        if (base::noteKind(QByteArrayView(book.note(p).Full_Text)) == base::NoteKind::Html)
            html = p;
    }
    if (html < 0) {
        std::printf("html none\n");
        std::fflush(stdout);
        window->close();
        return;
    }
    auto timer = std::make_shared<QElapsedTimer>();
    QObject::connect(window->htmlPanel()->view(), &HtmlView::loadFinished, window, [window, timer](bool) {
        static bool told = false;
        if (told)
            return;
        told = true;
        std::printf("html %.4f %.1f\n", double(timer->nsecsElapsed()) / 1e9, base::peakMemoryMb());
        std::fflush(stdout);
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    });
    timer->start();
    window->outlineView()->setSelection(html);
    window->showSelectedNote();
}

// For the benchmark's measure of a real start: QUILLORY_QUIT_WHEN_IDLE set, the program prints
// "idle <peak MiB>" the first time the event loop waits with the window shown and exposed (its first paint
// done), then quits as a close of the window does.
// With QUILLORY_HTML_WHEN_IDLE set as well, the first HTML note is then shown as a click shows it, and the program
// prints "html <seconds> <peak MiB>" once its page has loaded (the time from the click), then quits.
void quitWhenIdle(MainWindow *window)
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, window, [window] {
        static bool told = false;
        const QWindow *handle = window->windowHandle();
        if (told || !handle || !handle->isExposed())
            return;
        told = true;
        std::printf("idle %.1f\n", base::peakMemoryMb());
        std::fflush(stdout);
        if (qEnvironmentVariableIsSet("QUILLORY_HTML_WHEN_IDLE"))
            QMetaObject::invokeMethod(window, [window] { showFirstHtmlNote(window); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    });
}
} // namespace

int main(int argc, char *argv[])
{
    base::settleLocalTimeZone();
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> code = answered(base::readCommandLine(given)))
        return *code;
    // The web view's shared OpenGL context is made when a window first needs it (page/openglsharing.h).
    QApplication application(argc, argv);
    // The toolkit has taken its own options (such as -platform); the rest are the program's.
    base::CommandLine line = base::readCommandLine(QCoreApplication::arguments());
    line.understood = true;
    if (const std::optional<int> code = answered(line))
        return *code;
    // The window's texts in the user's language (LANG, LC_ALL or LC_MESSAGES; the system's on Windows).
    app::installTranslations(application, QLocale::system());
    app::installQuitSignals();
    AppState state;
    WidgetPrompts prompts;
    DesktopServices desktop;
    ImageCatalogue catalogue;
    const QString programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/');
    auto window = app::startUp(state, prompts, desktop, catalogue, programDir, base::userSettingsDir(), line.file);
    if (window && qEnvironmentVariableIsSet("QUILLORY_QUIT_WHEN_IDLE"))
        quitWhenIdle(window.get());
    // A quit that came while start-up still ran (a signal during its first question) has already done its work.
    const int code = state.quitting ? 0 : application.exec();
    // Everything is stored by now. A version check the quit abandoned may still be inside the web transfer,
    // whose libraries the process's exit handlers tear down under it: the process then ends without them.
    if (online::checksRunning() > 0) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
