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
    // The user is about to type, click or open the menu: the text must be all there.
    void inputComing();

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        emit focusLost();
    }
    // Keys reach the editor itself; clicks and the menu reach its viewport.
    bool event(QEvent *event) override
    {
        announceInput(event);
        return QPlainTextEdit::event(event);
    }
    bool viewportEvent(QEvent *event) override
    {
        announceInput(event);
        return QPlainTextEdit::viewportEvent(event);
    }

private:
    void announceInput(const QEvent *event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu: emit inputComing(); break;
        default: break;
        }
    }
};
