#pragma once

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "base/settings.h"
#include "notefiles.h"
#include "outline/outlineview.h"
#include "outlinetext.h"
#include "resources/imagecatalogue.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// A main window started the way the program starts, in a temporary working folder whose settings
// file names a note file made from the given rows.
struct WindowFixture
{
    QTemporaryDir dir;
    QString previousDir = QDir::currentPath();
    AppState state;
    ScriptedPrompts prompts;
    RecordingDesktop desktop;
    ImageCatalogue catalogue;
    std::unique_ptr<MainWindow> window;
    QString database;

    // rows: "Title, Level_V, Level_H, Expanded" values, one note each.
    // extraGlobal and extraFiles: more lines of the settings file's two groups.
    explicit WindowFixture(const QStringList &rows = {}, const QByteArray &extraGlobal = {},
                           const QByteArray &extraFiles = {})
    {
        QDir::setCurrent(dir.path());
        database = dir.filePath(QStringLiteral("notes.db"));
        notefiles::make(database, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"), rows));
        testfiles::write(base::SettingsFileName,
                         testfiles::ini("[Global]\nWindows_X = 10\nWindows_Y = 10\nWindows_W = 700\n"
                                        "Windows_H = 500\nCheck_Version = 0\n" +
                                        extraGlobal + "[Files]\nLast_File = " + database.toUtf8() + "\n" + extraFiles));
        start(dir.path());
    }

    // Starts again in the folder a fixture made earlier, perhaps in another process, with what it left there.
    struct Again
    {
        QString folder;
    };
    // beforeStart may queue answers for questions asked during start-up.
    explicit WindowFixture(const Again &again, const std::function<void(WindowFixture &)> &beforeStart = {})
    {
        QDir::setCurrent(again.folder);
        database = QDir(again.folder).filePath(QStringLiteral("notes.db"));
        if (beforeStart)
            beforeStart(*this);
        start(again.folder);
    }

    void start(const QString &folder)
    {
        // Other writers are looked for when a test asks (MainWindow::lookForOtherWriters), never by a timer.
        state.otherWritersCheckMs = 0;
        // Recovery copies stay in the fixture's folder.
        state.recoveryFolder = QDir(folder).filePath(QStringLiteral("recovery/"));
        window = app::startUp(state, prompts, desktop, catalogue, QDir(folder).filePath(QStringLiteral("program/")),
                              QDir(folder).filePath(QStringLiteral("user/")));
    }

    ~WindowFixture()
    {
        window.reset();
        QDir::setCurrent(previousDir);
    }

    OutlineView &outline() const { return *window->outlineView(); }

    bool activate()
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    // A right click as the desktop delivers it: the press selects, then the context menu is asked for.
    void rightClickItem(int position)
    {
        OutlineView &view = outline();
        const QPoint point = view.visualRect(view.outline()->indexAt(position)).center();
        QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, point);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(view.viewport(), &menu);
        QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, point);
    }

    // Clicks an outline item as the user does.
    void clickItem(int position, Qt::MouseButton button = Qt::LeftButton)
    {
        OutlineView &view = outline();
        const QRect rect = view.visualRect(view.outline()->indexAt(position));
        QTest::mouseClick(view.viewport(), button, Qt::NoModifier, rect.center());
    }
};
