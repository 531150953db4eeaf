#pragma once

#include "app/appstate.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "app/startup.h"
#include "notefiles.h"
#include "outline/outlineview.h"
#include "resources/imagecatalogue.h"
#include "outlinetext.h"
#include "scriptedprompts.h"
#include "testfiles.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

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
        testfiles::write(app::SettingsFileName,
                         testfiles::ini("[Global]\nWindows_X = 10\nWindows_Y = 10\nWindows_W = 700\n"
                                        "Windows_H = 500\nCheck_Version = 0\n" +
                                        extraGlobal + "[Files]\nLast_File = " + database.toUtf8() + "\n" +
                                        extraFiles));
        window = app::startUp(state, prompts, desktop, catalogue, dir.filePath(QStringLiteral("program/")),
                              dir.filePath(QStringLiteral("user/")));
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
