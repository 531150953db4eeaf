#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>

#include <utility>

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
        // Scrolling by any means (the bar, the keys, a jump to the cursor) redraws the viewport through this.
        connect(this, &QPlainTextEdit::updateRequest, this, [this] {
            const int top = firstVisibleBlock().blockNumber();
            const qreal offset = contentOffset().y();
            if (top == m_sightTop && offset == m_sightOffset)
                return;
            m_sightTop = top;
            m_sightOffset = offset;
            emit sightChanged();
        });
    }

    // The first and the last block any part of which is in sight.
    std::pair<QTextBlock, QTextBlock> blocksInSight() const
    {
        const QTextBlock first = firstVisibleBlock();
        QTextBlock last = first;
        qreal top = blockBoundingGeometry(first).translated(contentOffset()).top();
        for (QTextBlock block = first; block.isValid() && top < viewport()->height(); block = block.next()) {
            last = block;
            top += blockBoundingRect(block).height();
        }
        return {first, last};
    }

signals:
    void focusLost();
    // Other text came into sight: scrolled, resized or laid out anew.
    void sightChanged();
    // The user is about to type, click or open the menu: the text must be all there.
    void inputComing();

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPlainTextEdit::resizeEvent(event);
        emit sightChanged();
    }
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
    // What was in sight when last told.
    int m_sightTop = -1;
    qreal m_sightOffset = 0;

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
