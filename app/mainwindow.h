#pragma once

#include "app/appstate.h"
#include "app/commands.h"
#include "exchange/exportnotes.h"
#include "page/statusline.h"
#include "online/versioncheck.h"
#include "page/clipboard.h"
#include "page/notepage.h"
#include "store/backgroundwork.h"
#include "store/filelock.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <map>
#include <memory>

class AboutWindow;
class ClipboardEditor;
class DeletedNotesWindow;
class NoteHistoryWindow;
class HelpWindow;
class FindBar;
class GoToNoteBox;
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
// and the handlers that read the widgets, ask the notebook and paint what it answers.
class MainWindow : public QMainWindow, public StatusLine
{
    Q_OBJECT

public:
    MainWindow(AppState &state, Prompts &prompts, Desktop &desktop, ImageCatalogue &catalogue,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    AppState &state() { return m_state; }
    const AppState &state() const { return m_state; }
    store::Notebook &notebook() { return m_state.notebook; }
    ImageCatalogue &catalogue() const { return m_catalogue; }
    OutlineView *outlineView() const { return m_outline; }
    NoteEditor *noteEditor() const { return m_editor; }
    QLabel *titleBanner() const { return m_banner; }
    QWidget *editorPanel() const { return m_editorPanel; }
    HtmlPanel *htmlPanel() const { return m_htmlPanel; }
    NotePage &page() { return *m_page; }
    QMenu *outlinePopupMenu() const { return m_popup; }
    QAction *commandAction(app::Command command) const;

    void showStatus(int field, const QString &text, const QString &whole = QString()) override;
    // The whole text of a field, as its tooltip shows it.
    QString statusWhole(int field) const;
    void showStatusImage(Image image) override;
    QString statusText(int field) const;
    // Shows the editor and hides the HTML panel, or the other way round.
    void showEditorPanel(bool editor) { m_page->showEditorPanel(editor); }

    void updateWindowTitle();
    void labelRecentFiles();
    void registerShortcuts() { m_shortcutsRegistered = true; }
    void buildOutlinePopupMenu();
    // Gives the outline the note icons once they are cut from the strip.
    void useNoteIcons();
    void layoutMainWindow();

    Clipboard &clipboard() { return *m_clipboard; }
    ClipboardEditor *clipboardEditor() const;
    AboutWindow *aboutWindow() const;
    IconChooser *iconChooser() const;

    // Runs the command as the menus, the toolbar, the keys and the popup do.
    void dispatch(app::Command command);

    // The commands' handlers, which the command table (app/commandtable.h) runs.
    // File commands.
    void newDatabase();
    void openDatabaseFile();
    bool disconnectDatabase();
    void openRecentFile(int entry);
    void createBackup();
    // Outline and note commands; target is the note selected when the command was given.
    void addNote();
    void renameNote(int target);
    void deleteNote(int target);
    void moveNote(store::MoveDirection direction);
    void findNotes();
    void clearSearchHighlight();
    void setTitleColor();
    void openIconChooser();
    void saveNote();
    // Window and help commands.
    void toggleOnTop();
    void editSettingsFile();
    void showClipboardEditor();
    void showAboutWindow();
    void openWebSite();
    void emailAuthor();
    // Tools commands.
    void undoStep();
    void redoStep();
    void showDeletedNotes();
    // The history of the note on the page (Tools > Note History).
    void showNoteHistory();
    NoteHistoryWindow *noteHistoryWindow() const;
    // The program's short manual (Tools > Help Contents, F1).
    void showHelp();
    HelpWindow *helpWindow() const;
    void openGoToNote();
    void openFindBar();
    // Export of the selected note's branch or the whole outline, and import of a folder under the selected note.
    void exportToFolder();
    void exportToPage(bool pdf);
    void importFolder();
    // Commands on the selected note with all its sub-notes.
    void deleteBranch(int target);
    void moveBranch(store::MoveDirection direction);
    // Cut marks the branch; a paste moves it after the target's branch or under the target.
    void cutBranch(int target);
    void pasteBranch(int target, bool under);
    void duplicateBranch(int target);
    void sortSubNotes(int target);
    // To the next or previous match in the note: of the find bar's pattern when it has one, else the search's.
    void moveToMatch(bool forward);
    FindBar *findBar() const;
    // Shows the note as a click on it in the outline does, its parents expanded.
    void goToNote(int position);
    GoToNoteBox *goToNoteBox() const;
    DeletedNotesWindow *deletedNotesWindow() const;
    // Loads the outline of the current file; when there is no file, offers to create one.
    store::LoadResult loadCurrentOutline();
    // Another window or program wrote the note file: the outline is read anew, keeping what the user has.
    // Asked when the window is activated and every few seconds while it is idle.
    void lookForOtherWriters();
    // The same with the file read on a thread of its own (the idle look): started here, taken in once read.
    void readOtherWritersInBackground();
    void showReloaded(const store::ReloadOutcome &reloaded);
    // The order left to store after a command (a big outline's), a part at a time while the window is idle.
    void storeOrderLater();
    // Offers back the recovery copy of the current note file's unsaved typing, if there is one.
    void offerRecoveredText();
    // The desktop session ends: pending edits and the order are stored, as the quit would.
    void saveForSessionEnd();
    // Shows the note selected in the outline on the page.
    void showSelectedNote();
    // Starts the version check; its question shows when the answer arrives.
    void checkVersion(online::CheckMode mode);
    bool versionCheckRunning() const { return m_versionCheck != nullptr; }

    // Runs the quit sequence at the next moment no dialog of ours is open; used for SIGTERM and SIGINT.
    void requestQuit();
    // Saves what is pending, stores the outline, writes the settings and ends the event loop with 0.
    void quitApplication();

signals:
    // A command is about to run its handler.
    void commandRun(app::Command command);
    // The version check's question was answered (or there was none to ask).
    void versionCheckFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenusAndToolbar();
    void buildCentralArea();
    // When the file loaded has HTML notes, the window gets the surface the web view draws on.
    void prepareForHtmlNotes();
    void buildStatusBar();
    bool handleShortcut(QObject *receiver, const QKeyEvent *key);
    void storeOrder();
    // Shows what became of a command's statements, when there is something to show.
    void showStatementStatus(const store::StatementOutcome &outcome);

    void openFile(const QString &path);
    // The note whose branch an export takes (-1: the whole outline), after the pending edits are saved and
    // another writer's changes read in; nothing when it cannot go on.
    std::optional<int> exportRoot();
    // Runs an export under its progress dialog and tells how it went; the work names why it failed.
    void runExport(size_t count, const QString &target,
                   const std::function<exchange::Written(const exchange::Progress &, QString &)> &work);
    // Holds the current note file against a second window; asks when another window holds it. False when the
    // user chose not to open it.
    bool takeFileLock();
    // Offers the notes of the copies a sync tool left beside the note file.
    void offerConflictCopies();
    // The page's text went into a note of its own because another writer changed its note.
    void tellConflict(const store::SaveOutcome &outcome);
    void clearNoteView();
    // A note dragged onto another; wholeBranch: the drop moves it with its sub-notes (Shift held).
    void dropNote(int source, int target, bool wholeBranch);
    void applyChosenIcon();
    void paintHistoryStep(const store::UndoOutcome &outcome, bool undo);
    // The find bar's pattern compiled; nothing (and the status says so) when it is empty or no pattern.
    std::optional<search::NotePattern> findBarPattern();
    // The Undo and Redo items name the steps they take.
    void labelHistorySteps();
    void openLink(const QString &address);
    void answerVersionCheck(const online::HttpAnswer &answer, const QDateTime &now);

    AppState &m_state;
    Prompts &m_prompts;
    Desktop &m_desktop;
    ImageCatalogue &m_catalogue;
    QWidget *m_central;
    QWidget *m_openGLSurface = nullptr;
    QLabel *m_banner;
    OutlineView *m_outline;
    QWidget *m_editorPanel;
    NoteEditor *m_editor;
    HtmlPanel *m_htmlPanel;
    // Declared before the page, which writes through it, so it outlives the page.
    std::unique_ptr<store::RecoveryWriter> m_recovery;
    std::unique_ptr<NotePage> m_page;
    QMenu *m_popup = nullptr;
    QPointer<IconChooser> m_iconChooser;
    QPointer<ClipboardEditor> m_clipboardEditor;
    QPointer<AboutWindow> m_aboutWindow;
    QPointer<DeletedNotesWindow> m_deletedNotesWindow;
    QPointer<NoteHistoryWindow> m_noteHistoryWindow;
    QPointer<HelpWindow> m_helpWindow;
    QPointer<GoToNoteBox> m_goToNoteBox;
    QPointer<FindBar> m_findBar;
    // The pattern of the last search that found notes, whose matches are marked inside the note shown.
    std::shared_ptr<const search::NotePattern> m_searchPattern;
    QString m_searchTyped;
    // The deleted-notes archive, beside the recovery copies; said once when it cannot be written.
    std::unique_ptr<store::DeletedNotes> m_deletedNotes;
    bool m_archiveFailureTold = false;
    // The note whose branch Cut Branch marked (0: none).
    quint32 m_cutBranch = 0;
    // Tells once that the archive could not keep what a delete took out.
    void tellArchiveFailure(bool archived);
    Clipboard m_systemClipboard;
    Clipboard *m_clipboard = &m_systemClipboard;
    // A signal asked the quit to stop waiting for another program's lock.
    bool m_quitWaitEnded = false;
    std::array<QLabel *, 5> m_statusFields{};
    std::map<app::Command, QAction *> m_actions;
    bool m_shortcutsRegistered = false;
    std::unique_ptr<online::PendingCheck> m_versionCheck;
    store::OpenFileLock m_fileLock;
    // Long work (an export, an import) runs under its progress dialog: no command and no reading anew meanwhile.
    bool m_busy = false;
    // What the notebook's work while the window is idle asks of the window.
    class IdleWindow;
    std::unique_ptr<IdleWindow> m_idleWindow;
    // The notebook's work while the window is idle: the order stored a part at a time, other writers read in.
    std::unique_ptr<store::BackgroundWork> m_work;
};
