#include "app/appstate.h"
#include "app/desktop.h"
#include "app/mainwindow.h"
#include "app/prompts.h"
#include "app/settings.h"
#include "app/startup.h"
#include "page/htmlview.h"
#include "resources/imagecatalogue.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    // The embedded web view shares its GL context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    HtmlView::registerNoteScheme();
    QApplication application(argc, argv);
    app::installQuitSignals();
    AppState state;
    WidgetPrompts prompts;
    DesktopServices desktop;
    ImageCatalogue catalogue;
    const QString programDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/');
    auto window = app::startUp(state, prompts, desktop, catalogue, programDir, app::userSettingsDir());
    // A quit that came while start-up still ran (a signal during its first question) has already done its work.
    if (state.quitting)
        return 0;
    return application.exec();
}
