#pragma once

#include "app/appstate.h"

#include <QMainWindow>

#include <array>

class OutlineView;
class QLabel;
class QTextEdit;

// The program's one main window: outline beside the note page, status bar below.
class MainWindow : public QMainWindow, public StatusLine
{
    Q_OBJECT

public:
    explicit MainWindow(AppState &state, QWidget *parent = nullptr);

    AppState &state() { return m_state; }
    OutlineView *outlineView() const { return m_outline; }
    QTextEdit *noteEditor() const { return m_editor; }

    void showStatus(int field, const QString &text) override;
    QString statusText(int field) const;
    void updateWindowTitle();

    // Runs the quit sequence at the next moment no dialog of ours is open; used for SIGTERM and SIGINT.
    void requestQuit();
    // Saves what is pending, stores the outline, writes the settings and ends the event loop with 0.
    void quitApplication();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    AppState &m_state;
    OutlineView *m_outline;
    QTextEdit *m_editor;
    std::array<QLabel *, 5> m_statusFields{};
};
