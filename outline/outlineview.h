#pragma once

#include "store/notebook.h"

#include <QPersistentModelIndex>
#include <QTreeView>

// The outline tree. Every item is addressed by its position in the flat display order;
// the signals report the user's clicks, drags and drops after the view has moved its selection.
class OutlineView : public QTreeView
{
    Q_OBJECT

public:
    static constexpr int stateExpanded = OutlineModel::stateExpanded;
    static constexpr int stateCollapsed = OutlineModel::stateCollapsed;
    static inline const QString dragFormat = QStringLiteral("application/x-quillory-note");

    // The view shows the notebook's outline and follows its expand state: it opens the items the
    // outline holds open, and reports the user's expanding and collapsing back to the notebook.
    explicit OutlineView(store::Notebook &notebook, QWidget *parent = nullptr);

    const OutlineModel *outline() const { return m_model; }

    int count() const { return m_model->count(); }
    int level(int position) const { return m_model->level(position); }
    QString text(int position) const { return m_model->text(position); }
    qint64 noteId(int position) const { return m_model->noteId(position); }
    QColor frontColor(int position) const { return m_model->frontColor(position); }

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
    // A note is being dragged: the outline must not change under the drag.
    bool dragging() const { return m_dragging; }

signals:
    void leftClicked();
    void rightClicked(const QPoint &globalPos);
    void dragStarted();
    // A note dragged from source was dropped on target (-1 below the last item); wholeBranch: with Shift held,
    // to move it with its sub-notes.
    void dropped(int source, int target, bool wholeBranch);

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
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    bool acceptsDrag(const QDropEvent *event) const;
    void setDropTarget(const QModelIndex &index);

    store::Notebook &m_notebook;
    const OutlineModel *m_model;
    QPersistentModelIndex m_dropTarget;
    QPersistentModelIndex m_selected;
    // The selected note's serial while the model is filled anew.
    quint32 m_selectedSerial = 0;
    bool m_leftPressed = false;
    bool m_dragging = false;
};
