#pragma once

#include <QString>

#include <memory>

struct AppState;
class Desktop;
class ImageCatalogue;
class MainWindow;
class Prompts;

namespace app {

// Brings the program from nothing to the shown main window with its outline loaded: the outline of the
// requested file when one is given, else of the last file.
std::unique_ptr<MainWindow> startUp(AppState &state, Prompts &prompts, Desktop &desktop, ImageCatalogue &catalogue,
                                    const QString &programDir, const QString &userDir,
                                    const QString &requestedFile = {});

// From now on SIGTERM, SIGINT and SIGHUP run the quit sequence through the event loop, as a close of the window does.
void installQuitSignals();

} // namespace app
