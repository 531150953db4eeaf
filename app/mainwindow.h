#pragma once

#include "app/appstate.h"
#include "app/commands.h"
#include "page/clipboard.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>

class AboutWindow;
class ClipboardEditor;
class Desktop;
class HtmlPanel;
class IconChooser;
class ImageCatalogue;
class NoteEditor;
class OutlineView;
class Prompts;
class QLabel;
class QMenu;

// The program's one main window: toolbar and menus, the outline beside the note page, the status bar,
// and the dispatch of every command to its operation.
class MainWindow : public QMainWindow, public StatusLine
{
    Q_OBJECT

public:
    MainWindow(AppState &state, Prompts &prompts, Desktop &desktop, ImageCatalogue &catalogue,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    AppState &state() { return m_state; }
    const AppState &state() const { return m_state; }
    Prompts &prompts() { return m_prompts; }
    Desktop &desktop() { return m_desktop; }
    ImageCatalogue &catalogue() const { return m_catalogue; }
    OutlineView *outlineView() const { return m_outline; }
    NoteEditor *noteEditor() const { return m_editor; }
    QLabel *titleBanner() const { return m_banner; }
    QWidget *editorPanel() const { return m_editorPanel; }
    HtmlPanel *htmlPanel() const { return m_htmlPanel; }
    QMenu *outlinePopupMenu() const { return m_popup; }
    QAction *commandAction(int command) const;

    void showStatus(int field, const QString &text) override;
    QString statusText(int field) const;
    void showStatusImage(int image);
    void setBannerColor(const QColor &color);
    // Shows the editor and hides the HTML panel, or the other way round.
    void showEditorPanel(bool editor);

    void updateWindowTitle();
    void labelRecentFiles();
    void registerShortcuts() { m_shortcutsRegistered = true; }
    void buildOutlinePopupMenu();
    // Gives the outline the note icons once they are cut from the strip.
    void useNoteIcons();
    void layoutMainWindow();

    Clipboard &clipboard() { return *m_clipboard; }
    void setClipboard(Clipboard *clipboard) { m_clipboard = clipboard; }
    // Opens the clipboard editor anew; an open one is closed without touching the clipboard.
    void showClipboardEditor();
    ClipboardEditor *clipboardEditor() const;

    // Opens the About window anew; an open one is closed first.
    void showAboutWindow();
    AboutWindow *aboutWindow() const;

    void showIconChooser(int preset);
    IconChooser *iconChooser() const;

    // Runs the command of that number as the menus, the toolbar, the keys and the popup do.
    void dispatch(int command);

    // Runs the quit sequence at the next moment no dialog of ours is open; used for SIGTERM and SIGINT.
    void requestQuit();
    // Saves what is pending, stores the outline, writes the settings and ends the event loop with 0.
    void quitApplication();

signals:
    void operationRun(app::Operation operation, int command);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenusAndToolbar();
    void buildCentralArea();
    void buildStatusBar();
    void run(app::Operation operation, int command);
    bool handleShortcut(QObject *receiver, const QKeyEvent *key);
    void toggleOnTop();
    void editSettingsFile();
    void onOutlineLeftClick();
    void onOutlineRightClick(const QPoint &globalPos);
    void onOutlineDragStart();
    void onOutlineDrop();

    AppState &m_state;
    Prompts &m_prompts;
    Desktop &m_desktop;
    ImageCatalogue &m_catalogue;
    QWidget *m_central;
    QLabel *m_banner;
    OutlineView *m_outline;
    QWidget *m_editorPanel;
    NoteEditor *m_editor;
    HtmlPanel *m_htmlPanel;
    QMenu *m_popup = nullptr;
    QPointer<IconChooser> m_iconChooser;
    QPointer<ClipboardEditor> m_clipboardEditor;
    QPointer<AboutWindow> m_aboutWindow;
    Clipboard m_systemClipboard;
    Clipboard *m_clipboard = &m_systemClipboard;
    std::array<QLabel *, 5> m_statusFields{};
    std::map<int, QAction *> m_actions;
    bool m_shortcutsRegistered = false;
};
