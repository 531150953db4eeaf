/*
 * Opens the clipboard's text in a plain editor and writes it back when the window closes. The text
 * is read once, in the constructor, and kept as the base that closeEvent() merges the edits into.
 * discard() closes without writing.
 */
#include "page/clipboardeditor.h"

#include "base/notetext.h"
#include "page/clipboard.h"
#include "resources/imagecatalogue.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>

ClipboardEditor::ClipboardEditor(Clipboard &clipboard, const ImageCatalogue &catalogue, QWidget *parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_clipboard(clipboard)
{
    setObjectName(QStringLiteral("ClipboardEditor"));
    setWindowTitle(tr("Clipboard Editor"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *central = new QWidget;
    setCentralWidget(central);
    m_editor = new QPlainTextEdit(central);
    m_editor->setObjectName(QStringLiteral("ClipboardText"));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (const auto font = catalogue.font(FontRole::ClipboardEditor))
        m_editor->setFont(*font);
    auto *field = new QLabel(tr("You can edit clipboard content here."));
    field->setFixedWidth(500);
    statusBar()->addWidget(field);
    m_original = m_clipboard.text();
    m_editor->setPlainText(base::editorText(m_original));
    resize(600, 400);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(300, 200));
}

void ClipboardEditor::discard()
{
    // Set before close(), which runs closeEvent() before it returns; the other way round the text
    // would still be written.
    m_discarded = true;
    close();
}

void ClipboardEditor::closeEvent(QCloseEvent *event)
{
    // Closing by the title bar also writes, even when nothing was edited, and replaces what the
    // clipboard received meanwhile.
    if (!m_discarded)
        m_clipboard.setText(base::mergeEdits(m_original, base::documentText(*m_editor->document())));
    event->accept();
}

void ClipboardEditor::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutEditor();
}

void ClipboardEditor::layoutEditor()
{
    // The editor fills the window above the room kept for the status bar.
    m_editor->setParent(this);
    // At the initial height of 400 the editor gets 377 pixels.
    m_editor->setGeometry(0, 0, width(), height() - 23);
    // Changing a widget's parent hides it, so without this the editor would vanish at the first
    // layout.
    m_editor->show();
}
