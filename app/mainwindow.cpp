#include "app/mainwindow.h"

#include "outline/outline.h"
#include "outline/outlineview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

namespace {
constexpr std::array<int, 5> statusFieldWidths = {0, 150, 150, 100, 90};
}

MainWindow::MainWindow(AppState &state, QWidget *parent)
    : QMainWindow(parent), m_state(state), m_outline(new OutlineView), m_editor(new QTextEdit)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("ZELQ Quillory SQL"));
    m_editor->setObjectName(QStringLiteral("NoteEditor"));
    m_editor->setAcceptRichText(false);

    auto *central = new QWidget;
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->addWidget(m_outline, 2);
    layout->addWidget(m_editor, 5);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    for (size_t i = 0; i < m_statusFields.size(); ++i) {
        auto *field = new QLabel;
        field->setObjectName(QStringLiteral("StatusField") + QString::number(i + 1));
        if (i == 0) {
            statusBar()->addWidget(field, 1);
        } else {
            field->setFixedWidth(statusFieldWidths[i]);
            statusBar()->addPermanentWidget(field);
        }
        m_statusFields[i] = field;
    }

    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &MainWindow::quitApplication);

    m_state.status = this;
}

void MainWindow::showStatus(int field, const QString &text)
{
    if (field >= 1 && field <= 4)
        m_statusFields[size_t(field - 1)]->setText(text);
}

QString MainWindow::statusText(int field) const
{
    return field >= 1 && field <= 5 ? m_statusFields[size_t(field - 1)]->text() : QString();
}

void MainWindow::updateWindowTitle()
{
    setWindowTitle(app::windowTitle(m_state.currentDatabasePath));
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
    // Saving a pending note joins here once the page can be edited.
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
