#include "app/mainwindow.h"
#include "app/helpwindow.h"

#include "app/aboutwindow.h"
#include "app/commandtable.h"
#include "app/deletednoteswindow.h"
#include "app/notehistorywindow.h"
#include "app/findbar.h"
#include "app/gotonotebox.h"
#include "app/desktop.h"
#include "page/prompts.h"
#include "outline/iconchooser.h"
#include "outline/outlineview.h"
#include "page/clipboardeditor.h"
#include "page/htmlpanel.h"
#include "page/htmlview.h"
#include "page/noteeditor.h"
#include "resources/imagecatalogue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QKeySequence>
#include <QWindow>

namespace {
// An item's text with the keys it shows after its tab named as the user's language names them ("Strg+Umschalt+H"
// in German); keys the toolkit would spell otherwise, and every key in English, stay as written.
QString withKeysNamed(const QString &text)
{
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0)
        return text;
    const QString written = text.mid(tab + 1);
    const QKeySequence keys = QKeySequence::fromString(written, QKeySequence::PortableText);
    if (keys.isEmpty() || keys.toString(QKeySequence::PortableText) != written)
        return text;
    return text.left(tab + 1) + keys.toString(QKeySequence::NativeText);
}

constexpr std::array<int, 5> statusFieldWidths = {0, 150, 150, 100, 90};

// A field of the status bar: a text wider than the field is cut in its middle, so both ends show (a title's
// start, a conflict's date).
class StatusField : public QLabel
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
        if (text().isEmpty() || shown == text()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }
};

// The height of the Modified and blank badges.
constexpr int statusBadgeHeight = 25;

void applyCatalogueFont(QWidget *widget, const ImageCatalogue &catalogue, FontRole role)
{
    if (const auto font = catalogue.font(role))
        widget->setFont(*font);
}

// The command whose keys the key event matches, or a separator for none.
app::Command commandForKey(const QKeyEvent *key)
{
    // Every key press of the program passes here, so the table's keys are parsed once.
    static const std::vector<std::pair<QKeyCombination, app::Command>> keys = [] {
        std::vector<std::pair<QKeyCombination, app::Command>> parsed;
        for (const app::CommandEntry &entry : app::commandTable) {
            if (!entry.keys)
                continue;
            for (const QKeySequence &sequence :
                 QKeySequence::listFromString(QString::fromLatin1(entry.keys), QKeySequence::PortableText)) {
                if (sequence.count() == 1)
                    parsed.emplace_back(sequence[0], entry.command);
            }
        }
        return parsed;
    }();
    const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    for (const auto &[combination, command] : keys) {
        if (combination == pressed)
            return command;
    }
    return app::Command::Separator;
}
} // namespace

// The window as the notebook's idle work sees it.
class MainWindow::IdleWindow : public store::BackgroundWork::Window
{
public:
    explicit IdleWindow(MainWindow &window) : m_window(window) {}
    bool idle() const override
    {
        return !m_window.m_state.quitting && !m_window.m_busy && !QApplication::activeModalWidget() &&
               !QApplication::activePopupWidget() && !m_window.m_outline->dragging();
    }
    bool quitting() const override { return m_window.m_state.quitting; }
    int selection() const override { return m_window.m_outline->selection(); }
    void beforeReading() override { m_window.m_page->finishFill(); }

private:
    MainWindow &m_window;
};

MainWindow::MainWindow(AppState &state, Prompts &prompts, Desktop &desktop, ImageCatalogue &catalogue, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_prompts(prompts), m_desktop(desktop), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("ZELQ Quillory SQL"));
    setWindowIcon(m_catalogue.icon(Image::Program));
    setContextMenuPolicy(Qt::PreventContextMenu);
    buildMenusAndToolbar();
    buildCentralArea();
    buildStatusBar();
    // Keys reach the shortcuts before the focused widget sees them.
    qApp->installEventFilter(this);
    // The history's revisions of commands are stamped by the program's clock.
    notebook().setClock([this] { return m_state.clock->now(); });
    m_idleWindow = std::make_unique<IdleWindow>(*this);
    m_work = std::make_unique<store::BackgroundWork>(notebook(), *m_idleWindow, m_state.otherWritersCheckMs);
    connect(m_work.get(), &store::BackgroundWork::readAnew, this, &MainWindow::showReloaded);
    connect(m_work.get(), &store::BackgroundWork::orderNotStored, this, [this](const QString &why) {
        showStatus(1, store::updateError(),
                   tr("The order of the notes could not be stored; it is tried again later: %1").arg(why));
    });
}

MainWindow::~MainWindow()
{
    m_work.reset();
    // The editor loses the focus while the window goes away; that is no edit to save.
    m_editor->disconnect(this);
    // The quit's wait for a lock asks this window, and the archive is the window's; the notebook outlives it.
    notebook().setLockWait({});
    notebook().setDeletedNotes(nullptr);
    notebook().setClock({});
}

void MainWindow::buildMenusAndToolbar()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QMenu *tools = menuBar()->addMenu(tr("&Tools"));
    tools->setObjectName(QStringLiteral("ToolsMenu"));
    connect(tools, &QMenu::aboutToShow, this, &MainWindow::labelHistorySteps);
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    auto *toolbar = new QToolBar(tr("Toolbar"), this);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, toolbar);

    for (const app::CommandEntry &entry : app::commandTable) {
        QWidget *container = nullptr;
        switch (entry.place) {
        case app::Place::FileMenu: container = file; break;
        case app::Place::EditMenu: container = edit; break;
        case app::Place::ToolsMenu: container = tools; break;
        case app::Place::HelpMenu: container = help; break;
        case app::Place::Toolbar: container = toolbar; break;
        case app::Place::Popup:
        case app::Place::Key:
        case app::Place::OutlineKey: continue; // the popup is built at the end of start-up; keys have no item
        }
        if (entry.command == app::Command::Separator) {
            if (auto *menu = qobject_cast<QMenu *>(container))
                menu->addSeparator();
            else
                toolbar->addSeparator();
            continue;
        }
        const QString text = withKeysNamed(QCoreApplication::translate("Commands", entry.text));
        auto *action = new QAction(m_catalogue.icon(entry.image), text, this);
        action->setObjectName(QString::fromUtf8(entry.objectName));
        action->setCheckable(entry.toggle);
        action->setIconVisibleInMenu(true);
        const app::Command command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { dispatch(command); });
        container->addAction(action);
        m_actions[command] = action;
    }
    // The toolkit's own buttons that show the items a narrow window has no room for.
    const std::pair<QWidget *, QString> overflows[] = {{menuBar(), tr("More menus")}, {toolbar, tr("More tools")}};
    for (const auto &[bar, name] : overflows) {
        for (QAbstractButton *button : bar->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
            if (button->accessibleName().isEmpty() && button->text().isEmpty())
                button->setAccessibleName(name);
        }
    }
}

void MainWindow::buildCentralArea()
{
    m_central = new QWidget;
    m_central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_central);

    m_banner = new QLabel(m_central);
    m_banner->setObjectName(QStringLiteral("TitleBanner"));
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setTextFormat(Qt::PlainText);
    m_banner->setToolTip(tr("Title of actual Note"));
    m_banner->setAutoFillBackground(true);
    applyCatalogueFont(m_banner, m_catalogue, FontRole::Banner);
    m_banner->setGeometry(0, 0, 700, 20);

    m_outline = new OutlineView(notebook(), m_central);
    m_outline->setAccessibleName(tr("Outline of notes"));
    applyCatalogueFont(m_outline, m_catalogue, FontRole::Outline);
    m_outline->setGeometry(3, 20, 197, 410);
    connect(m_outline, &OutlineView::leftClicked, this, &MainWindow::showSelectedNote);
    connect(m_outline, &OutlineView::rightClicked, this, [this](const QPoint &globalPos) {
        if (m_popup)
            m_popup->exec(globalPos);
    });
    connect(m_outline, &OutlineView::dragStarted, m_outline, &OutlineView::runNoteDrag);
    connect(m_outline, &OutlineView::dropped, this, &MainWindow::dropNote);

    m_editorPanel = new QWidget(m_central);
    m_editorPanel->setObjectName(QStringLiteral("EditorPanel"));
    m_editorPanel->setGeometry(205, 20, 492, 410);
    m_editor = new NoteEditor(m_editorPanel);
    // A screen reader names the two panes the user works in.
    m_editor->setAccessibleName(tr("Note text"));
    applyCatalogueFont(m_editor, m_catalogue, FontRole::Outline);
    m_editor->setGeometry(0, 0, 492, 408);
    m_editorPanel->hide();

    m_htmlPanel = new HtmlPanel(m_catalogue, m_central);
    m_recovery = std::make_unique<store::RecoveryWriter>(m_state.recoveryFolder);
    m_deletedNotes = std::make_unique<store::DeletedNotes>(m_state.recoveryFolder);
    notebook().setDeletedNotes(m_deletedNotes.get());
    m_page = std::make_unique<NotePage>(notebook(),
                                        NotePage::Widgets{m_editor, m_banner, m_editorPanel, m_htmlPanel,
                                                          commandAction(app::Command::ToolSwitchTextHtml)},
                                        *this, m_catalogue, m_prompts, m_state.clock, *m_recovery);
    m_page->setConflictHandler([this](const store::SaveOutcome &outcome) { tellConflict(outcome); });
    m_page->setBannerColor(NotePage::bannerGreen);
    m_page->updateEditable();
    // The window's focus widget rather than hasFocus(): the editor keeps the keyboard also in the
    // moments the desktop has not told the window it is active again, after a dialog.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        m_page->onTextChanged(focusWidget() == m_editor);
        m_page->markInSight();
    });
    connect(m_editor, &NoteEditor::sightChanged, this, [this] { m_page->markInSight(); });
    connect(m_editor, &NoteEditor::focusLost, this, [this] { m_page->onFocusLost(m_state.quitting); });
    connect(m_editor, &NoteEditor::inputComing, this, [this] { m_page->finishFill(); });
    m_htmlPanel->setGeometry(205, 20, 492, 410);
    connect(m_htmlPanel->cancelButton(), &QAbstractButton::clicked, this,
            [this] { m_htmlPanel->view()->stopLoading(); });
    connect(m_htmlPanel->goButton(), &QAbstractButton::clicked, this,
            [this] { m_htmlPanel->view()->navigate(m_htmlPanel->addressField()->text()); });
    connect(m_htmlPanel->reloadButton(), &QAbstractButton::clicked, this,
            [this] { m_htmlPanel->view()->reloadPage(); });
    connect(m_htmlPanel->backButton(), &QAbstractButton::clicked, this, [this] { m_htmlPanel->view()->goBack(); });

    m_central->installEventFilter(this);
}

void MainWindow::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    for (size_t i = 0; i < m_statusFields.size(); ++i) {
        auto *field = new StatusField;
        field->setObjectName(QStringLiteral("StatusField") + QString::number(i + 1));
        // Titles and searched text are shown as typed, never read as markup.
        field->setTextFormat(Qt::PlainText);
        if (i == 0) {
            field->setMinimumWidth(1);
            statusBar()->addWidget(field, 1);
        } else {
            field->setFixedWidth(statusFieldWidths[i]);
            // The badge field has the height of its images from the start, so the bar never grows.
            if (i == m_statusFields.size() - 1)
                field->setMinimumHeight(statusBadgeHeight);
            statusBar()->addPermanentWidget(field);
        }
        m_statusFields[i] = field;
    }
}

void MainWindow::buildOutlinePopupMenu()
{
    if (m_popup)
        return;
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("OutlinePopupMenu"));
    for (const app::CommandEntry &entry : app::commandTable) {
        if (entry.place != app::Place::Popup)
            continue;
        if (entry.command == app::Command::Separator) {
            m_popup->addSeparator();
            continue;
        }
        auto *action = m_popup->addAction(QCoreApplication::translate("Commands", entry.text));
        action->setObjectName(QString::fromUtf8(entry.objectName));
        const app::Command command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { dispatch(command); });
        m_actions[command] = action;
    }
}

void MainWindow::useNoteIcons()
{
    std::array<QIcon, OutlineModel::iconCount + 1> icons;
    for (int i = 1; i <= OutlineModel::iconCount; ++i) {
        const QImage icon = m_catalogue.noteIcon(i);
        if (!icon.isNull())
            icons[size_t(i)] = ImageCatalogue::sharpIcon(icon);
    }
    notebook().setItemImages(m_catalogue.icon(Image::DefaultNote), icons);
}

QAction *MainWindow::commandAction(app::Command command) const
{
    const auto found = m_actions.find(command);
    return found == m_actions.end() ? nullptr : found->second;
}

void MainWindow::showStatus(int field, const QString &text, const QString &whole)
{
    if (field < 1 || field > 4)
        return;
    QLabel *label = m_statusFields[size_t(field - 1)];
    label->setText(text);
    // A text that does not fit (a long title, a failed save's reason) is cut in its middle; it is all in the
    // field's tooltip.
    label->setToolTip(whole.isEmpty() ? text : whole);
}

QString MainWindow::statusWhole(int field) const
{
    return field >= 1 && field <= 4 ? m_statusFields[size_t(field - 1)]->toolTip() : QString();
}

QString MainWindow::statusText(int field) const
{
    return field >= 1 && field <= 4 ? m_statusFields[size_t(field - 1)]->text() : QString();
}

void MainWindow::showStatusImage(Image image)
{
    m_statusFields[4]->setPixmap(QPixmap::fromImage(m_catalogue.image(image)));
}

void MainWindow::updateWindowTitle()
{
    setWindowTitle(base::windowTitle(m_state.notebook.path()));
}

void MainWindow::labelRecentFiles()
{
    for (int entry = 1; entry <= 6; ++entry) {
        const QString &path = m_state.recentFiles[size_t(entry - 1)];
        // A "&" in a path is shown as itself, not taken as a mnemonic.
        if (!path.isEmpty())
            commandAction(app::Command(int(app::Command::FileRecent1) + entry - 1))
                ->setText(QString(path).replace(u'&', QStringLiteral("&&")));
    }
}

void MainWindow::layoutMainWindow()
{
    // The client area below the toolbar; its height is C - T - S of the whole client area.
    const int w = m_central->width();
    const int a = m_central->height() - 21;
    m_banner->setGeometry(0, 0, w, 20);
    m_outline->setGeometry(3, 20, 197, a);
    m_editorPanel->setGeometry(205, 20, w - 208, a);
    m_editor->setGeometry(0, 0, m_editorPanel->width(), m_editorPanel->height() - 2);
    m_htmlPanel->setGeometry(205, 20, w - 208, a);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_central && event->type() == QEvent::Resize)
        layoutMainWindow();
    if (event->type() == QEvent::KeyPress)
        return handleShortcut(watched, static_cast<QKeyEvent *>(event));
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::handleShortcut(QObject *receiver, const QKeyEvent *key)
{
    // A key that reaches a widget of this window means the window has the keyboard.
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (!widget || widget->window() != this)
        return false;
    const app::Command command = commandForKey(key);
    if (command == app::Command::Separator)
        return false;
    // The outline's own keys leave every other widget its keys (the editor's undo).
    const app::CommandEntry *entry = app::findCommand(command);
    if ((entry->place == app::Place::OutlineKey || entry->outlineKeys) && widget != m_outline &&
        !m_outline->isAncestorOf(widget))
        return false;
    // Until start-up has registered them, only the quit key works.
    if (!m_shortcutsRegistered && command != app::Command::FileQuit)
        return false;
    // Inside the web view the page sees a key first, Return excepted; the keys it leaves unused
    // come back to the view itself, and those run the command.
    if (m_htmlPanel->hasView()) {
        QWidget *view = m_htmlPanel->view();
        const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!isReturn && widget != view && view->isAncestorOf(widget))
            return false;
    }
    dispatch(command);
    return true;
}

void MainWindow::dispatch(app::Command command)
{
    if (m_state.quitting || m_busy)
        return;
    const app::CommandEntry *entry = app::findCommand(command);
    if (!entry || !entry->run)
        return;
    // Every command sees the whole page.
    m_page->finishFill();
    emit commandRun(command);
    // The note a command acts on is the one selected when it is given (a right click selects first).
    entry->run(*this, {command, m_outline->selection()});
    storeOrderLater();
}

void MainWindow::storeOrderLater()
{
    m_work->storeOrderLater();
}

void MainWindow::undoStep()
{
    paintHistoryStep(notebook().undo(*m_page), true);
}

void MainWindow::redoStep()
{
    paintHistoryStep(notebook().redo(*m_page), false);
}

void MainWindow::paintHistoryStep(const store::UndoOutcome &outcome, bool undo)
{
    using Result = store::UndoOutcome::Result;
    const QString step = store::stepName(outcome.kind);
    switch (outcome.result) {
    case Result::Nothing:
    case Result::EditsKept: return; // the page shows why its edits stay
    case Result::FileChanged:
        showStatus(1, undo ? tr("Not undone: changed elsewhere") : tr("Not redone: changed elsewhere"),
                   (undo ? tr("Another program changed this note since: %1 was not undone.")
                         : tr("Another program changed this note since: %1 was not redone."))
                       .arg(step));
        return;
    case Result::Failed:
        showStatus(1, outcome.fileReplaced ? store::updateError() + u' ' + store::fileChangedText()
                                           : store::updateError());
        return;
    case Result::Done: break;
    }
    // Showing the note empties the page first; the banner keeps no title of a note gone.
    m_banner->clear();
    m_outline->setSelection(outcome.position);
    showSelectedNote();
    m_outline->setFocus();
    showStatus(1, (undo ? tr("Undone: %1") : tr("Redone: %1")).arg(step));
}

void MainWindow::openGoToNote()
{
    if (m_goToNoteBox)
        m_goToNoteBox->close();
    m_goToNoteBox = new GoToNoteBox(notebook(), this);
    connect(m_goToNoteBox, &GoToNoteBox::chosen, this, &MainWindow::goToNote);
}

void MainWindow::openFindBar()
{
    if (!m_findBar) {
        m_findBar = new FindBar(m_editorPanel);
        connect(m_findBar, &FindBar::findNext, this, [this] {
            if (m_page->showsRenderedPage()) {
                m_page->findInRenderedPage(m_findBar->pattern(), false);
                return;
            }
            if (const auto pattern = findBarPattern(); pattern && !m_page->moveToMatch(*pattern, true))
                showStatus(1, tr("Not found in this note."));
        });
        connect(m_findBar, &FindBar::replace, this, [this] {
            if (const auto pattern = findBarPattern())
                m_page->replaceMatch(*pattern, m_findBar->replacement());
        });
        connect(m_findBar, &FindBar::replaceAll, this, [this] {
            if (const auto pattern = findBarPattern())
                showStatus(1, tr("%1 replaced.").arg(m_page->replaceAllMatches(*pattern, m_findBar->replacement())));
        });
    }
    // It starts with the current search, ready to be typed over.
    if (m_findBar->pattern().isEmpty() && m_searchPattern)
        m_findBar->patternField()->setText(m_searchTyped);
    m_findBar->patternField()->setFocus();
    m_findBar->patternField()->selectAll();
}

FindBar *MainWindow::findBar() const
{
    return m_findBar;
}

std::optional<search::NotePattern> MainWindow::findBarPattern()
{
    const QString typed = m_findBar ? m_findBar->pattern() : QString();
    if (typed.isEmpty())
        return std::nullopt;
    auto pattern = search::NotePattern::forTyped(typed);
    if (!pattern)
        showStatus(1, tr("Not a pattern: %1").arg(typed));
    return pattern;
}

void MainWindow::moveToMatch(bool forward)
{
    if (m_page->showsRenderedPage()) {
        m_page->findInRenderedPage(m_findBar && !m_findBar->pattern().isEmpty() ? m_findBar->pattern() : m_searchTyped,
                                   !forward);
        return;
    }
    if (auto pattern = findBarPattern()) {
        m_page->moveToMatch(*pattern, forward);
        return;
    }
    if (m_searchPattern)
        m_page->moveToMatch(*m_searchPattern, forward);
}

GoToNoteBox *MainWindow::goToNoteBox() const
{
    return m_goToNoteBox;
}

void MainWindow::goToNote(int position)
{
    const QModelIndex index = notebook().model().indexAt(position);
    if (!index.isValid())
        return;
    // The view opens the collapsed parents to bring the item into sight.
    m_outline->scrollTo(index);
    m_outline->setSelection(position);
    showSelectedNote();
    m_outline->setFocus();
}

DeletedNotesWindow *MainWindow::deletedNotesWindow() const
{
    return m_deletedNotesWindow;
}

void MainWindow::showDeletedNotes()
{
    if (m_deletedNotesWindow)
        m_deletedNotesWindow->close();
    m_deletedNotesWindow = new DeletedNotesWindow(
        *m_deletedNotes,
        [this](qint64 entry, const QString &noteFile, bool underSelected) {
            if (!m_page->savePendingEdits())
                return false;
            const bool fromThisFile =
                QFileInfo(noteFile).absoluteFilePath() == QFileInfo(notebook().path()).absoluteFilePath();
            // The archive forgets the note once it is back in the file.
            const int position = notebook().putBack(entry, fromThisFile, underSelected ? m_outline->selection() : -1);
            if (position < 0) {
                showStatus(1, store::updateError());
                return false;
            }
            m_outline->setSelection(position);
            storeOrder();
            showSelectedNote();
            return true;
        },
        this);
    m_deletedNotesWindow->show();
}

NoteHistoryWindow *MainWindow::noteHistoryWindow() const
{
    return m_noteHistoryWindow;
}

void MainWindow::showNoteHistory()
{
    store::Notebook &book = notebook();
    // The page's typing goes in first: the history compares with the note as it is.
    if (!m_page->savePendingEdits())
        return;
    const int position = book.pagePosition();
    if (position < 0) {
        showStatus(1, tr("No note is shown: show one to see its history."));
        return;
    }
    if (m_noteHistoryWindow)
        m_noteHistoryWindow->close();
    const quint32 serial = book.note(position).serial;
    const auto here = [&book, serial] { return book.positionOfSerial(serial); };
    NoteHistoryWindow::Actions actions;
    actions.text = [&book](qint64 revision) { return book.revisionText(revision); };
    actions.restore = [this, here](const store::Revision &, const QString &text) {
        // The text now goes into the history first, whatever the keeping rule says.
        if (here() < 0 || here() != notebook().pagePosition())
            return;
        notebook().keepCurrentVersion(here(), m_state.clock->now());
        m_page->putTextAsEdit(text);
        showStatus(1, tr("Restored: save to keep it"));
    };
    actions.copyToNewNote = [this, here](const store::Revision &revision, const QByteArray &text) {
        const int made = here() >= 0 ? notebook().copyRevisionToNewNote(here(), revision, text, m_state.clock->now()) : -1;
        if (made < 0) {
            showStatus(1, store::updateError());
            return;
        }
        m_outline->setSelection(made);
        storeOrder();
        showStatus(1, tr("Copied to a new note"));
    };
    actions.keepForGood = [this](const store::Revision &revision) {
        const QString name = m_prompts.askText(tr("Keep for Good"), tr("Name of this revision ?"),
                                               revision.time.toString(QStringLiteral("yyyy/MM/dd hh:mm")));
        if (!name.isEmpty())
            showStatus(1, store::statementStatus(notebook().nameRevision(revision.id, name)));
    };
    actions.remove = [this, here](bool wholeFile) {
        const int position = wholeFile ? -1 : here();
        const qint64 bytes = notebook().historyBytes(position);
        const QString question =
            (wholeFile ? tr("Remove the history of every note of this file? %1 KB of the file's history are freed; the "
                            "notes stay as they are.")
                       : tr("Remove the history of this note? %1 KB of the file's history are freed; the notes stay "
                            "as they are."))
                .arg(bytes / 1024);
        if (m_prompts.message(tr("Note History"), question, Prompts::Buttons::YesNo, Prompts::Icon::Warning))
            showStatus(1, store::statementStatus(notebook().removeHistory(position)));
        return notebook().revisionsOf(here());
    };
    m_noteHistoryWindow = new NoteHistoryWindow(book.note(position).Title, book.revisionsOf(position),
                                                m_page->typedText(), std::move(actions), this);
    m_noteHistoryWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_noteHistoryWindow->show();
}

HelpWindow *MainWindow::helpWindow() const
{
    return m_helpWindow;
}

void MainWindow::showHelp()
{
    if (!m_helpWindow) {
        m_helpWindow = new HelpWindow(this);
        m_helpWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_helpWindow->show();
    m_helpWindow->raise();
}

void MainWindow::labelHistorySteps()
{
    const store::History &history = notebook().history();
    QAction *undo = commandAction(app::Command::ToolsUndo);
    QAction *redo = commandAction(app::Command::ToolsRedo);
    undo->setEnabled(history.canUndo());
    undo->setText(withKeysNamed(
        (history.canUndo() ? tr("Undo %1").arg(store::stepName(history.peekUndo()->kind)) : tr("Undo")) +
        QStringLiteral("\tCtrl+Z")));
    redo->setEnabled(history.canRedo());
    redo->setText(withKeysNamed(
        (history.canRedo() ? tr("Redo %1").arg(store::stepName(history.peekRedo()->kind)) : tr("Redo")) +
        QStringLiteral("\tCtrl+Y")));
}

void MainWindow::openWebSite()
{
    openLink(online::productPageAddress(m_state.siteAddress));
}

void MainWindow::emailAuthor()
{
    openLink(online::mailAddress());
}

void MainWindow::toggleOnTop()
{
    m_state.onTop = !m_state.onTop;
    // Through the native window, so the window is neither hidden, moved nor activated.
    if (QWindow *window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, m_state.onTop);
}

void MainWindow::editSettingsFile()
{
    // A failure of the desktop to open it is not reported.
    m_desktop.openUrl(QUrl::fromLocalFile(QFileInfo(m_state.settingsFilePath).absoluteFilePath()));
}

void MainWindow::showClipboardEditor()
{
    if (m_clipboardEditor)
        m_clipboardEditor->discard();
    m_clipboardEditor = new ClipboardEditor(*m_clipboard, m_catalogue, this);
    m_clipboardEditor->show();
}

void MainWindow::showAboutWindow()
{
    if (m_aboutWindow)
        m_aboutWindow->closeWindow();
    m_aboutWindow = new AboutWindow(m_catalogue, this);
    connect(m_aboutWindow, &AboutWindow::makerPictureClicked, this, [this] { openLink(m_state.siteAddress); });
    connect(m_aboutWindow, &AboutWindow::compilerPictureClicked, this,
            [this] { openLink(online::CompilerSiteAddress); });
    m_aboutWindow->show();
    m_aboutWindow->raise();
}

ClipboardEditor *MainWindow::clipboardEditor() const
{
    return m_clipboardEditor;
}

AboutWindow *MainWindow::aboutWindow() const
{
    return m_aboutWindow;
}

IconChooser *MainWindow::iconChooser() const
{
    return m_iconChooser;
}

void MainWindow::requestQuit()
{
    // Asked again while the quit waits for another program's lock (a signal): the waiting ends, and what
    // could not be stored stays in its recovery copy.
    if (m_state.quitting) {
        m_quitWaitEnded = true;
        return;
    }
    // A dialog of ours is answered "cancel" first, so the command that opened it ends before the quit runs.
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(10, this, &MainWindow::requestQuit);
        return;
    }
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    quitApplication();
}

void MainWindow::quitApplication()
{
    if (m_state.quitting)
        return;
    m_state.quitting = true;
    // A running version check is abandoned, not waited for.
    m_versionCheck.reset();
    // The whole quit waits for another program's lock once, saying so while the window repaints; a signal
    // ends the wait early.
    const QDeadlineTimer deadline(m_state.quitWaitMs);
    notebook().setLockWait([this, deadline, told = false]() mutable {
        if (!told) {
            showStatus(1, tr("Waiting for the file..."), tr("Waiting for another program to release the note file..."));
            told = true;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        return !m_quitWaitEnded && !deadline.hasExpired();
    });
    saveForSessionEnd();
    // The rest of the order, under the same wait for another program's lock.
    notebook().finishOrder();
    const base::WindowPlace place{x(), y(), width(), height()};
    base::writeSettingsAtQuit(m_state.settingsFilePath, place, notebook().path(), m_state.recentFiles);
    QCoreApplication::exit(0);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Once the activation is over: the check may ask nothing, but it repaints the outline.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_state.otherWritersCheckMs > 0)
        QTimer::singleShot(0, this, &MainWindow::readOtherWritersInBackground);
}

void MainWindow::lookForOtherWriters()
{
    m_work->lookNow();
}

void MainWindow::readOtherWritersInBackground()
{
    m_work->readInBackground();
}

void MainWindow::showReloaded(const store::ReloadOutcome &reloaded)
{
    if (reloaded.selected >= 0)
        m_outline->setSelection(reloaded.selected);
    if (reloaded.pageReleased) {
        m_page->clear();
        m_banner->clear();
    } else if (reloaded.showPageAnew) {
        m_page->show(notebook().pagePosition());
    }
    if (!reloaded.cameIn.isEmpty()) {
        // Another machine's version took the path: what came in, the whole list in the tooltip.
        showStatus(1, reloaded.cameIn, reloaded.cameIn + u'\n' + reloaded.cameInList);
        return;
    }
    showStatus(1, tr("Read anew: changed elsewhere"),
               tr("The file was changed by another window or program: the outline was read anew."));
}

void MainWindow::tellConflict(const store::SaveOutcome &outcome)
{
    // The outline follows the page when it showed the note the page belonged to.
    if (m_outline->selection() == outcome.conflictOf)
        m_outline->setSelection(outcome.position);
    m_prompts.message(tr("Conflict"),
                      tr("Another window or program changed this note since it was shown. Its text stays as they "
                         "left it; your text was saved as a new note:\r\n%1")
                          .arg(outcome.conflictTitle),
                      Prompts::Buttons::Ok, Prompts::Icon::Warning);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    quitApplication();
    event->accept();
}
