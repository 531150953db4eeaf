#pragma once

#include "base/clock.h"
#include "base/settings.h"
#include "store/notebook.h"
#include "store/recovery.h"

#include <QString>

// Everything the program keeps between two events, owned by main() and handed to the main window.
struct AppState
{
    static inline const Clock systemClock;

    base::AppSettings settings;
    QString settingsFilePath = base::SettingsFileName;
    base::RecentFiles recentFiles;
    // The open note file: its outline, its notes and the page's binding to one of them.
    store::Notebook notebook;
    bool onTop = false;
    bool quitting = false;
    // How long the quit waits, all in all, for another program that holds the note file's lock.
    int quitWaitMs = 20000;
    // Where the version check asks, and how long it waits for a silent server.
    QString siteAddress = base::MakerSiteAddress;
    int checkTimeoutMs = 15000;
    const Clock *clock = &systemClock;
    // How often the idle window looks whether another window or program wrote the note file; 0: never
    // (not even when the window is activated).
    int otherWritersCheckMs = 3000;
    // Where recovery copies of unsaved typing are kept.
    QString recoveryFolder = store::recoveryFolder();
};
