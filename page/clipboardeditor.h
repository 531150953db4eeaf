#pragma once

#include <QMainWindow>

class Clipboard;
class ImageCatalogue;
class QPlainTextEdit;

// A side window for editing the clipboard's text; closing it with its close box puts the text back.
class ClipboardEditor : public QMainWindow
{
    Q_OBJECT

public:
    ClipboardEditor(Clipboard &clipboard, const ImageCatalogue &catalogue, QWidget *parent = nullptr);

    QPlainTextEdit *editor() const { return m_editor; }
    // Closes the window without touching the clipboard.
    void discard();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutEditor();

    Clipboard &m_clipboard;
    QPlainTextEdit *m_editor;
    // The clipboard text as it was when the window opened; closing lays the edits back over it.
    QString m_original;
    bool m_discarded = false;
};
