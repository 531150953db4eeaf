#pragma once

#include <QPlainTextEdit>

// The note page's editor: plain text in the note's font and colours, reporting when it loses the focus. A
// plain-text editor lays out only what is on screen, so a note of tens of megabytes shows and takes typing at once.
class NoteEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit NoteEditor(QWidget *parent = nullptr) : QPlainTextEdit(parent)
    {
        setObjectName(QStringLiteral("NoteEditor"));
        // Word wrap starts off; the toolbar toggle switches it.
        setLineWrapMode(QPlainTextEdit::NoWrap);
    }

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        emit focusLost();
    }
};
