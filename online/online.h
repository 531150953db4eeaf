#pragma once

#include "online/versioncheck.h"

class MainWindow;

// The version check and the links handed to the desktop.
namespace online {

void checkVersion(MainWindow &window, CheckMode mode);
void openWebSite(MainWindow &window);
void emailAuthor(MainWindow &window);
void openLink(MainWindow &window, const QString &address);

} // namespace online
