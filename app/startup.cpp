#include "app/startup.h"

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "base/colors.h"
#include "base/fontflags.h"
#include "base/notetext.h"
#include "page/prompts.h"
#include "outline/outlineview.h"
#include "page/noteeditor.h"
#include "resources/imagecatalogue.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace app {

namespace {

// The editor's look until the first note is shown; the font becomes catalogue font 0.
void applyEditorStartupLook(NoteEditor &editor, ImageCatalogue &catalogue, const base::AppSettings &settings)
{
    QPalette palette = editor.palette();
    // A font needs a face and a size; without them the editor keeps the font it was built with.
    if (!settings.editorFontName.isEmpty() && settings.editorFontSize > 0) {
        const QFont font = base::makeFont(settings.editorFontName, settings.editorFontSize);
        catalogue.makeFont(FontRole::EditorStart, font);
        editor.setFont(font);
        palette.setColor(QPalette::Text, base::colorFromValue(settings.editorFontColor));
    }
    palette.setColor(QPalette::Base, base::colorFromValue(settings.editorBackgroundColor));
    editor.setPalette(palette);
}

#ifdef Q_OS_UNIX
int quitSignalPipe[2] = {-1, -1};

void onQuitSignal(int)
{
    const char byte = 1;
    // Only the write is safe inside a signal handler; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(quitSignalPipe[0], &byte, 1);
}
#endif

} // namespace

std::unique_ptr<MainWindow> startUp(AppState &state, Prompts &prompts, Desktop &desktop, ImageCatalogue &catalogue,
                                    const QString &programDir, const QString &userDir, const QString &requestedFile)
{
    catalogue.load();
    state.settingsFilePath = base::locateSettingsFile(programDir, userDir);
    QString databasePath;
    base::readSettings(state.settingsFilePath, state.settings, databasePath, state.recentFiles);
    // A file named on the command line is opened the way File > Open opens one.
    state.notebook.setPath(requestedFile.isEmpty() ? databasePath : requestedFile);
    // Read while the window builds itself; the load below takes the rows when the file is still as read.
    state.notebook.readAhead();

    auto window = std::make_unique<MainWindow>(state, prompts, desktop, catalogue);
    // Questions asked during start-up are already centred on the window.
    prompts.attachTo(window.get());
    const base::AppSettings &stored = state.settings;
    base::WindowPlace place{stored.windowX, stored.windowY, stored.windowWidth, stored.windowHeight};
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        place = base::fitToDesktop(place, screen->virtualGeometry());
    window->move(int(place.x), int(place.y));
    window->resize(int(place.width), int(place.height));
    window->show();
    window->layoutMainWindow();
    window->updateWindowTitle();
    window->labelRecentFiles();
    catalogue.makeStatusImages();
    catalogue.cutNoteIconStrip();
    window->useNoteIcons();
    if (state.settings.checkVersion == 1)
        window->checkVersion(online::CheckMode::Automatic);
    window->registerShortcuts();
    applyEditorStartupLook(*window->noteEditor(), catalogue, state.settings);
    if (window->loadCurrentOutline() != store::LoadResult::Loaded && !requestedFile.isEmpty() &&
        state.notebook.path() == requestedFile && databasePath != requestedFile) {
        // The requested file cannot be opened (after the usual message): the last file stays current, so
        // the settings keep it.
        state.notebook.setPath(databasePath);
        window->updateWindowTitle();
        window->loadCurrentOutline();
    }
    if (window->outlineView()->count() > 0) {
        window->outlineView()->setSelection(0);
        window->showSelectedNote();
    }
    window->offerRecoveredText();
    window->buildOutlinePopupMenu();
    // A desktop log-out may not wait for the quit: what is pending is stored when the session asks.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window.get(),
                     [w = window.get()] { w->saveForSessionEnd(); });
    return window;
}

void installQuitSignals()
{
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, quitSignalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(quitSignalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(quitSignalPipe[1], &byte, 1);
        // Events are handled only once the main window exists, so it is there to quit.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<MainWindow *>(widget))
                window->requestQuit();
        }
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // The terminal that started the program closed.
    sigaction(SIGHUP, &action, nullptr);
#endif
}

} // namespace app
