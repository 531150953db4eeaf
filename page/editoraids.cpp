#include "page/editoraids.h"

#include "app/mainwindow.h"
#include "page/clipboard.h"
#include "page/clipboardeditor.h"
#include "page/noteeditor.h"
#include "page/notepage.h"

namespace page {

namespace {

// Adds a line at the end of the text, on a line of its own, as the user's edit of the note.
void appendLine(MainWindow &window, const QString &line)
{
    NoteEditor &editor = *window.noteEditor();
    editor.setFocus();
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::End);
    if (!editor.document()->isEmpty())
        cursor.insertText(QStringLiteral("\n"));
    cursor.insertText(line);
    editor.setTextCursor(cursor);
    // It counts as typing even when the window had not handed the editor the focus yet.
    noteEdited(window);
}

} // namespace

void appendBullet(MainWindow &window)
{
    appendLine(window, QString::fromUtf16(bullet));
}

void toggleWordWrap(MainWindow &window)
{
    NoteEditor &editor = *window.noteEditor();
    editor.setLineWrapMode(editor.lineWrapMode() == QTextEdit::NoWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void pasteAtEnd(MainWindow &window)
{
    appendLine(window, window.clipboard().text());
}

void copyAllText(MainWindow &window)
{
    window.clipboard().setText(window.noteEditor()->toPlainText());
}

void openClipboardEditor(MainWindow &window)
{
    window.showClipboardEditor();
}

} // namespace page
