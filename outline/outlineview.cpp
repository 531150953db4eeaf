#include "outline/outlineview.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

OutlineView::OutlineView(store::Notebook &notebook, QWidget *parent)
    : QTreeView(parent), m_notebook(notebook), m_model(&notebook.model())
{
    setObjectName(QStringLiteral("OutlineView"));
    setModel(notebook.itemModel());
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
            [this](const QModelIndex &index) { m_notebook.setExpanded(m_model->positionOf(index), true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { m_notebook.setExpanded(m_model->positionOf(index), false); });
    // The notebook opened or closed an item (a command bringing a note into sight, an undo): the view follows.
    connect(m_model, &OutlineModel::expandFlagChanged, this,
            [this](const QModelIndex &index, bool expanded) { setExpanded(index, expanded); });
    // An item that gets its first child shows it as the item's expand flag says: views keep no expand
    // state for items without children.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (parent.isValid() && m_model->isExpanded(m_model->positionOf(parent)) && !isExpanded(parent))
            setExpanded(parent, true);
    });
    // A model filled anew (a load, a rebuild, another writer's notes read in) keeps its items' expand flags; the view
    // opens those items, and keeps the selected note selected wherever it is now (a load of another file has none of
    // it). Only a click shows a note, so nothing else follows the selection kept.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const int selected = selection();
        m_selectedSerial = selected >= 0 ? m_model->record(selected).serial : 0;
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int p = 0; p < m_model->count(); ++p) {
            if (m_model->isExpanded(p))
                setExpanded(m_model->indexAt(p), true);
        }
        const int selected = m_selectedSerial ? m_model->positionOfSerial(m_selectedSerial) : -1;
        if (selected >= 0)
            setSelection(selected);
    });
}

void OutlineView::expandEverything()
{
    expandAll();
    m_notebook.setAllExpanded(true);
}

void OutlineView::collapseEverything()
{
    collapseAll();
    m_notebook.setAllExpanded(false);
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
    m_dragging = true;
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    m_dragging = false;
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
    const bool wholeBranch = event->modifiers().testFlag(Qt::ShiftModifier);
    setDropTarget({});
    setSelection(target);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop is handled once the drag has ended, as its own event.
    QMetaObject::invokeMethod(
        this, [this, source, target, wholeBranch] { emit dropped(source, target, wholeBranch); },
        Qt::QueuedConnection);
}

void OutlineView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // A tree with connecting lines: dotted lines join each item to its parent's line, and run on past
    // items whose ancestors have later siblings. The style then draws the expand arrows over them.
    const int indent = indentation();
    painter->save();
    QPen pen(palette().color(QPalette::Mid));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    const int middle = rect.center().y();
    int column = rect.right() + 1 - indent;
    const auto hasLaterSibling = [](const QModelIndex &item) { return item.sibling(item.row() + 1, 0).isValid(); };
    int x = column + indent / 2;
    painter->drawLine(x, index.parent().isValid() || index.row() > 0 ? rect.top() : middle, x,
                      hasLaterSibling(index) ? rect.bottom() : middle);
    painter->drawLine(x, middle, column + indent - 2, middle);
    for (QModelIndex ancestor = index.parent(); ancestor.isValid() && column > rect.left();
         ancestor = ancestor.parent()) {
        column -= indent;
        x = column + indent / 2;
        if (hasLaterSibling(ancestor))
            painter->drawLine(x, rect.top(), x, rect.bottom());
    }
    painter->restore();
    QTreeView::drawBranches(painter, rect, index);
}

void OutlineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QTreeView::drawRow(painter, option, index);
    // The selection colour hides a search highlight: the selected row shows it as a frame instead.
    const QVariant back = index.data(Qt::BackgroundRole);
    if (back.isValid() && selectionModel() && selectionModel()->isSelected(index)) {
        painter->save();
        painter->setPen(QPen(back.value<QColor>(), 2));
        painter->drawRect(visualRect(index).adjusted(1, 1, -1, -1));
        painter->restore();
    }
    if (m_dropTarget.isValid() && index == m_dropTarget) {
        painter->save();
        painter->setPen(palette().color(QPalette::Highlight));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}
