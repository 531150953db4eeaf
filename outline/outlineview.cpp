#include "outline/outlineview.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

OutlineView::OutlineView(OutlineModel *model, QWidget *parent) : QTreeView(parent), m_model(model)
{
    setObjectName(QStringLiteral("OutlineView"));
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setExpandsOnDoubleClick(true);
    // The selection is read for every item when the order is stored, so it is kept at hand rather than
    // asked from the selection model each time.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        m_selected = selected.isEmpty() ? QPersistentModelIndex() : QPersistentModelIndex(selected.first());
    });
    connect(m_model, &OutlineModel::appearanceChanged, viewport(), qOverload<>(&QWidget::update));
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { m_model->setExpandedFlag(m_model->positionOf(index), true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { m_model->setExpandedFlag(m_model->positionOf(index), false); });
    // A model filled anew (a load, a rebuild) keeps its items' expand flags; the view opens those items.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int p = 0; p < m_model->count(); ++p) {
            if (m_model->isExpanded(p))
                setExpanded(m_model->indexAt(p), true);
        }
    });
}

void OutlineView::expandEverything()
{
    expandAll();
    m_model->setAllExpandedFlags(true);
}

void OutlineView::collapseEverything()
{
    collapseAll();
    m_model->setAllExpandedFlags(false);
}

int OutlineView::state(int position) const
{
    return m_model->itemState(position, selection());
}

void OutlineView::setState(int position, int state)
{
    const QModelIndex index = m_model->indexAt(position);
    if (!index.isValid())
        return;
    if (state == stateExpanded)
        setExpanded(index, true);
    else if (state == stateCollapsed)
        setExpanded(index, false);
}

int OutlineView::selection() const
{
    return m_selected.isValid() ? m_model->positionOf(m_selected) : -1;
}

void OutlineView::setSelection(int position)
{
    const QModelIndex index = m_model->indexAt(position);
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        setExpanded(up, true);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void OutlineView::mousePressEvent(QMouseEvent *event)
{
    m_leftPressed = event->button() == Qt::LeftButton;
    // A press below the last item keeps the selection where it is.
    if (!indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void OutlineView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        emit leftClicked();
    }
}

void OutlineView::contextMenuEvent(QContextMenuEvent *event)
{
    emit rightClicked(event->globalPos());
}

void OutlineView::startDrag(Qt::DropActions)
{
    m_leftPressed = false;
    emit dragStarted();
}

void OutlineView::runNoteDrag()
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(dragFormat, QByteArray::number(selection()));
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    setDropTarget({});
}

bool OutlineView::acceptsDrag(const QDropEvent *event) const
{
    return event->source() == this && event->mimeData()->hasFormat(dragFormat);
}

void OutlineView::setDropTarget(const QModelIndex &index)
{
    if (m_dropTarget == index)
        return;
    m_dropTarget = index;
    viewport()->update();
}

void OutlineView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void OutlineView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    setDropTarget(indexAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void OutlineView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDropTarget({});
    event->accept();
}

void OutlineView::dropEvent(QDropEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    const int source = event->mimeData()->data(dragFormat).toInt();
    const int target = m_model->positionOf(indexAt(event->position().toPoint()));
    setDropTarget({});
    setSelection(target);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop is handled once the drag has ended, as its own event.
    QMetaObject::invokeMethod(
        this, [this, source, target] { emit dropped(source, target); }, Qt::QueuedConnection);
}

void OutlineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    if (m_dropTarget.isValid() && index == m_dropTarget) {
        painter->save();
        painter->setPen(palette().color(QPalette::Highlight));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}
