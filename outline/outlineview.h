#pragma once

#include "outline/outlinemodel.h"

#include <QPersistentModelIndex>
#include <QTreeView>

// The outline tree. Every item is addressed by its position in the flat display order;
// the signals report the user's clicks, drags and drops after the view has moved its selection.
class OutlineView : public QTreeView
{
    Q_OBJECT

public:
    static constexpr int stateExpanded = 2;
    static constexpr int stateCollapsed = 8;
    static constexpr int stateSelectedFlag = 1;
    static inline const QString dragFormat = QStringLiteral("application/x-quillory-note");

    explicit OutlineView(QWidget *parent = nullptr);

    OutlineModel *outline() const { return m_model; }

    int count() const { return m_model->count(); }
    int insert(int position, const QString &text, int image, int requestedLevel = 0)
    {
        return m_model->insert(position, text, image, requestedLevel);
    }
    void remove(int position) { m_model->remove(position); }
    void clear() { m_model->clear(); }
    int level(int position) const { return m_model->level(position); }
    QString text(int position) const { return m_model->text(position); }
    void setText(int position, const QString &text) { m_model->setText(position, text); }
    qint64 noteId(int position) const { return m_model->noteId(position); }
    void setNoteId(int position, qint64 id) { m_model->setNoteId(position, id); }
    void setImage(int position, int image) { m_model->setImage(position, image); }
    QColor frontColor(int position) const { return m_model->frontColor(position); }
    void setFrontColor(int position, const QColor &color) { m_model->setFrontColor(position, color); }
    void setBackColor(int position, const QColor &color) { m_model->setBackColor(position, color); }

    // 2 expanded or 8 collapsed, plus 1 for the selected item; 0 outside the outline.
    int state(int position) const;
    void setState(int position, int state);
    int selection() const;
    void setSelection(int position);
    QString selectedText() const { return text(selection()); }

    void expandEverything();
    void collapseEverything();

    // Starts the modal in-program drag of the selected note; returns when the button is released.
    void runNoteDrag();

signals:
    void leftClicked();
    void rightClicked(const QPoint &globalPos);
    void dragStarted();
    void dropped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool acceptsDrag(const QDropEvent *event) const;
    void setDropTarget(const QModelIndex &index);

    OutlineModel *m_model;
    QPersistentModelIndex m_dropTarget;
    QPersistentModelIndex m_selected;
    bool m_leftPressed = false;
};
