#pragma once

#include "app/clock.h"
#include "app/settings.h"
#include "outline/noterecord.h"
#include "store/notedatabase.h"

#include <QString>

// Where one-line outcomes ("UPDATE OK", "OK. Note Saved.") are shown: the status bar's text fields 1 to 4.
class StatusLine
{
public:
    virtual ~StatusLine() = default;
    virtual void showStatus(int field, const QString &text) = 0;
};

// Everything the program keeps between two events, owned by main() and handed to every operation.
struct AppState
{
    static inline const Clock systemClock;

    app::AppSettings settings;
    QString settingsFilePath = app::SettingsFileName;
    QString currentDatabasePath;
    app::RecentFiles recentFiles;
    store::NoteDatabase db;
    NoteList notes;
    // Index into notes of the note shown on the page, -1 while the page belongs to no note.
    int currentRecord = -1;
    bool modifiedFlag = false;
    int pendingNoteRef = 0;
    int lastInsertedNoteId = 0;
    int commandTarget = -1;
    int dragSourcePosition = -1;
    int dropTargetPosition = -1;
    bool onTop = false;
    bool quitting = false;
    // Set while the program itself puts text into the editor, so the change does not count as typing.
    bool pageLoading = false;
    // Where the version check asks, and how long it waits for a silent server.
    QString siteAddress = app::MakerSiteAddress;
    int checkTimeoutMs = 15000;
    StatusLine *status = nullptr;
    const Clock *clock = &systemClock;

    void showStatus(int field, const QString &text)
    {
        if (status)
            status->showStatus(field, text);
    }
};
