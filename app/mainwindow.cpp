#include "app/mainwindow.h"

#include "app/desktop.h"
#include "app/prompts.h"
#include "online/aboutwindow.h"
#include "online/online.h"
#include "outline/appearance.h"
#include "outline/iconchooser.h"
#include "outline/outline.h"
#include "outline/outlinecommands.h"
#include "outline/outlineview.h"
#include "page/htmlpanel.h"
#include "page/htmlview.h"
#include "page/noteeditor.h"
#include "page/clipboardeditor.h"
#include "page/editoraids.h"
#include "page/notepage.h"
#include "store/databasefiles.h"
#include "resources/imagecatalogue.h"
#include "search/findnotes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace {
constexpr std::array<int, 5> statusFieldWidths = {0, 150, 150, 100, 90};
const QColor bannerGreen(190, 236, 9);

void applyCatalogueFont(QWidget *widget, const ImageCatalogue &catalogue, int number)
{
    if (const auto font = catalogue.font(number))
        widget->setFont(*font);
}
} // namespace

MainWindow::MainWindow(AppState &state, Prompts &prompts, Desktop &desktop, ImageCatalogue &catalogue,
                       QWidget *parent)
    : QMainWindow(parent), m_state(state), m_prompts(prompts), m_desktop(desktop), m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("ZELQ Quillory SQL"));
    setWindowIcon(m_catalogue.icon(ImageCatalogue::programIcon));
    setContextMenuPolicy(Qt::PreventContextMenu);
    buildMenusAndToolbar();
    buildCentralArea();
    buildStatusBar();
    m_state.status = this;
    // Keys reach the shortcuts before the focused widget sees them.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // The editor loses the focus while the window goes away; that is no edit to save.
    m_editor->disconnect(this);
    m_state.status = nullptr;
}

void MainWindow::buildMenusAndToolbar()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    auto *toolbar = new QToolBar(QStringLiteral("Toolbar"), this);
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
        case app::Place::HelpMenu: container = help; break;
        case app::Place::Toolbar: container = toolbar; break;
        case app::Place::Popup:
        case app::Place::Key: continue; // the popup is built at the end of start-up; keys have no item
        }
        if (entry.command == 0) {
            if (auto *menu = qobject_cast<QMenu *>(container))
                menu->addSeparator();
            else
                toolbar->addSeparator();
            continue;
        }
        auto *action = new QAction(m_catalogue.icon(entry.image), QString::fromUtf8(entry.text), this);
        action->setObjectName(QString::fromUtf8(entry.objectName));
        action->setCheckable(entry.toggle);
        action->setIconVisibleInMenu(true);
        const int command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { dispatch(command); });
        container->addAction(action);
        m_actions[command] = action;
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
    m_banner->setToolTip(QStringLiteral("Title of actual Note"));
    m_banner->setAutoFillBackground(true);
    applyCatalogueFont(m_banner, m_catalogue, 2);
    m_banner->setGeometry(0, 0, 700, 20);
    setBannerColor(bannerGreen);

    m_outline = new OutlineView(m_central);
    applyCatalogueFont(m_outline, m_catalogue, 3);
    m_outline->setGeometry(3, 20, 197, 410);
    connect(m_outline, &OutlineView::leftClicked, this, &MainWindow::onOutlineLeftClick);
    connect(m_outline, &OutlineView::rightClicked, this, &MainWindow::onOutlineRightClick);
    connect(m_outline, &OutlineView::dragStarted, this, &MainWindow::onOutlineDragStart);
    connect(m_outline, &OutlineView::dropped, this, &MainWindow::onOutlineDrop);

    m_editorPanel = new QWidget(m_central);
    m_editorPanel->setObjectName(QStringLiteral("EditorPanel"));
    m_editorPanel->setGeometry(205, 20, 492, 410);
    m_editor = new NoteEditor(m_editorPanel);
    applyCatalogueFont(m_editor, m_catalogue, 3);
    m_editor->setGeometry(0, 0, 492, 408);
    m_editorPanel->hide();
    connect(m_editor, &QTextEdit::textChanged, this, [this] { page::onEditorChanged(*this); });
    connect(m_editor, &NoteEditor::focusLost, this, [this] { page::onEditorFocusLost(*this); });

    m_htmlPanel = new HtmlPanel(m_catalogue, m_central);
    m_htmlPanel->setGeometry(205, 20, 492, 410);
    connect(m_htmlPanel->cancelButton(), &QAbstractButton::clicked, this, [this] { m_htmlPanel->view()->stopLoading(); });
    connect(m_htmlPanel->goButton(), &QAbstractButton::clicked, this,
            [this] { m_htmlPanel->view()->navigate(m_htmlPanel->addressField()->text()); });
    connect(m_htmlPanel->reloadButton(), &QAbstractButton::clicked, this, [this] { m_htmlPanel->view()->reloadPage(); });
    connect(m_htmlPanel->backButton(), &QAbstractButton::clicked, this, [this] { m_htmlPanel->view()->goBack(); });

    m_central->installEventFilter(this);
}

void MainWindow::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    for (size_t i = 0; i < m_statusFields.size(); ++i) {
        auto *field = new QLabel;
        field->setObjectName(QStringLiteral("StatusField") + QString::number(i + 1));
        if (i == 0) {
            field->setMinimumWidth(1);
            statusBar()->addWidget(field, 1);
        } else {
            field->setFixedWidth(statusFieldWidths[i]);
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
        if (entry.command == 0) {
            m_popup->addSeparator();
            continue;
        }
        auto *action = m_popup->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QString::fromUtf8(entry.objectName));
        const int command = entry.command;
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
            icons[size_t(i)] = QIcon(QPixmap::fromImage(icon));
    }
    m_outline->outline()->setImages(m_catalogue.icon(ImageCatalogue::defaultNoteImage), icons);
}

QAction *MainWindow::commandAction(int command) const
{
    const auto found = m_actions.find(command);
    return found == m_actions.end() ? nullptr : found->second;
}

void MainWindow::showStatus(int field, const QString &text)
{
    if (field >= 1 && field <= 4)
        m_statusFields[size_t(field - 1)]->setText(text);
}

QString MainWindow::statusText(int field) const
{
    return field >= 1 && field <= 4 ? m_statusFields[size_t(field - 1)]->text() : QString();
}

void MainWindow::showStatusImage(int image)
{
    m_statusFields[4]->setPixmap(QPixmap::fromImage(m_catalogue.image(image)));
}

void MainWindow::setBannerColor(const QColor &color)
{
    QPalette palette = m_banner->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, Qt::black);
    m_banner->setPalette(palette);
}

void MainWindow::showEditorPanel(bool editor)
{
    m_editorPanel->setVisible(editor);
    m_htmlPanel->setVisible(!editor);
}

void MainWindow::updateWindowTitle()
{
    setWindowTitle(app::windowTitle(m_state.currentDatabasePath));
}

void MainWindow::labelRecentFiles()
{
    for (int entry = 1; entry <= 6; ++entry) {
        const QString &path = m_state.recentFiles[size_t(entry - 1)];
        // A "&" in a path is shown as itself, not taken as a mnemonic.
        if (!path.isEmpty())
            m_actions[5 + entry]->setText(QString(path).replace(u'&', QStringLiteral("&&")));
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
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const int k = key->key();
    int command = 0;
    if (modifiers == Qt::ControlModifier && k == Qt::Key_Q)
        command = 12;
    else if (!m_shortcutsRegistered)
        return false;
    else if (modifiers == Qt::NoModifier && k == Qt::Key_F2)
        command = 48;
    else if (modifiers == Qt::NoModifier && k == Qt::Key_F3)
        command = 49;
    else if (modifiers == Qt::NoModifier && (k == Qt::Key_F4 || k == Qt::Key_F5))
        command = 50;
    else if (modifiers == Qt::ControlModifier && k == Qt::Key_S)
        command = 50;
    else if (modifiers == Qt::ShiftModifier && (k == Qt::Key_Return || k == Qt::Key_Enter))
        command = 50;
    if (command == 0)
        return false;
    // Inside the web view the page sees a key first, Return excepted; the keys it leaves unused
    // come back to the view itself, and those run the command.
    if (m_htmlPanel->hasView()) {
        QWidget *view = m_htmlPanel->view();
        const bool isReturn = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (!isReturn && widget != view && view->isAncestorOf(widget))
            return false;
    }
    dispatch(command);
    return true;
}

void MainWindow::dispatch(int command)
{
    if (m_state.quitting)
        return;
    m_state.commandTarget = m_outline->selection();
    run(app::operationFor(command), command);
}

void MainWindow::run(app::Operation operation, int command)
{
    if (operation == app::Operation::None)
        return;
    emit operationRun(operation, command);
    switch (operation) {
    case app::Operation::NewDatabase: store::newDatabase(*this); break;
    case app::Operation::OpenDatabaseFile: store::openDatabaseFile(*this); break;
    case app::Operation::DisconnectDatabase: store::disconnectDatabase(*this); break;
    case app::Operation::CreateBackup: store::createBackup(*this); break;
    case app::Operation::OpenRecentFile: store::openRecentFile(*this, command - 5); break;
    case app::Operation::SaveNote: page::saveNote(*this, 0); break;
    case app::Operation::AddNote: outline::addNote(*this); break;
    case app::Operation::RenameNote: outline::renameNote(*this); break;
    case app::Operation::DeleteNote: outline::deleteNote(*this); break;
    case app::Operation::MoveUp: outline::moveNote(*this, outline::MoveDirection::Up); break;
    case app::Operation::MoveDown: outline::moveNote(*this, outline::MoveDirection::Down); break;
    case app::Operation::MoveLeft: outline::moveNote(*this, outline::MoveDirection::Left); break;
    case app::Operation::MoveRight: outline::moveNote(*this, outline::MoveDirection::Right); break;
    case app::Operation::ExpandAll: outline::expandAll(*this); break;
    case app::Operation::CollapseAll: outline::collapseAll(*this); break;
    case app::Operation::FindNotes: search::findNotes(*this); break;
    case app::Operation::ClearSearchHighlight: search::clearSearchHighlight(*this); break;
    case app::Operation::SwitchTextHtml: page::switchTextHtml(*this); break;
    case app::Operation::AppendBullet: page::appendBullet(*this); break;
    case app::Operation::ToggleWordWrap: page::toggleWordWrap(*this); break;
    case app::Operation::PasteAtEnd: page::pasteAtEnd(*this); break;
    case app::Operation::CopyAllText: page::copyAllText(*this); break;
    case app::Operation::OpenClipboardEditor: page::openClipboardEditor(*this); break;
    case app::Operation::CheckVersion: online::checkVersion(*this, online::CheckMode::OnDemand); break;
    case app::Operation::OpenWebSite: online::openWebSite(*this); break;
    case app::Operation::EmailAuthor: online::emailAuthor(*this); break;
    case app::Operation::OpenAboutWindow: showAboutWindow(); break;
    case app::Operation::SetTitleColor: outline::setTitleColor(*this); break;
    case app::Operation::OpenIconChooser: outline::openIconChooser(*this); break;
    case app::Operation::SetNoteFont: outline::setNoteFont(*this); break;
    case app::Operation::SetNoteTextColor: outline::setNoteTextColor(*this); break;
    case app::Operation::SetNoteBackColor: outline::setNoteBackColor(*this); break;
    case app::Operation::ResetNoteColors: outline::resetNoteColors(*this); break;
    case app::Operation::QuitApplication: quitApplication(); break;
    case app::Operation::ToggleOnTop: toggleOnTop(); break;
    case app::Operation::EditSettingsFile: editSettingsFile(); break;
    default:
        break;
    }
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

void MainWindow::onOutlineLeftClick()
{
    m_state.commandTarget = m_outline->selection();
    page::showNote(*this);
}

void MainWindow::onOutlineRightClick(const QPoint &globalPos)
{
    if (m_popup)
        m_popup->exec(globalPos);
}

void MainWindow::onOutlineDragStart()
{
    m_state.dragSourcePosition = m_outline->selection();
    m_outline->runNoteDrag();
}

void MainWindow::onOutlineDrop()
{
    m_state.dropTargetPosition = m_outline->selection();
    outline::dropNote(*this);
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
    connect(m_aboutWindow, &AboutWindow::makerPictureClicked, this,
            [this] { online::openLink(*this, m_state.siteAddress); });
    connect(m_aboutWindow, &AboutWindow::compilerPictureClicked, this,
            [this] { online::openLink(*this, online::CompilerSiteAddress); });
    m_aboutWindow->show();
    m_aboutWindow->raise();
}

AboutWindow *MainWindow::aboutWindow() const
{
    return m_aboutWindow;
}

ClipboardEditor *MainWindow::clipboardEditor() const
{
    return m_clipboardEditor;
}

void MainWindow::showIconChooser(int preset)
{
    // One chooser at a time: choosing again opens it anew with the current preset.
    if (m_iconChooser)
        m_iconChooser->close();
    m_iconChooser = new IconChooser(m_catalogue, preset, this);
    connect(m_iconChooser, &IconChooser::applied, this, [this] { outline::applyChosenIcon(*this); });
    m_iconChooser->show();
}

IconChooser *MainWindow::iconChooser() const
{
    return m_iconChooser;
}

void MainWindow::requestQuit()
{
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
    if (m_state.modifiedFlag)
        page::saveNote(*this, m_state.pendingNoteRef);
    outline::storeOutlineOrder(m_state, *m_outline);
    m_state.db.close();
    const app::WindowPlace place{x(), y(), width(), height()};
    app::writeSettingsAtQuit(m_state.settingsFilePath, place, m_state.currentDatabasePath, m_state.recentFiles);
    QCoreApplication::exit(0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    quitApplication();
    event->accept();
}
