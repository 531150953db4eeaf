#pragma once

#include <QTextEdit>

// The note page's editor: plain text in the note's font and colours, reporting when it loses the focus.
class NoteEditor : public QTextEdit
{
    Q_OBJECT

public:
    explicit NoteEditor(QWidget *parent = nullptr) : QTextEdit(parent)
    {
        setObjectName(QStringLiteral("NoteEditor"));
        setAcceptRichText(false);
        // Word wrap starts off; the toolbar toggle switches it.
        setLineWrapMode(QTextEdit::NoWrap);
    }

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QTextEdit::focusOutEvent(event);
        emit focusLost();
    }
};
