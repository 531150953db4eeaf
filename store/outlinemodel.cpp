#include "store/outlinemodel.h"

#include "base/colors.h"

#include <algorithm>

OutlineModel::OutlineModel(QObject *parent) : QAbstractItemModel(parent) {}

OutlineModel::~OutlineModel() = default;

OutlineModel::Item *OutlineModel::newItem()
{
    if (m_freeItems.empty())
        return &m_itemStore.emplace_back();
    Item *item = m_freeItems.back();
    m_freeItems.pop_back();
    return item;
}

OutlineModel::Item *OutlineModel::itemAt(int position) const
{
    return position >= 0 && position < count() ? m_items[size_t(position)] : nullptr;
}

std::vector<OutlineModel::Item *> &OutlineModel::childrenOf(Item *parent)
{
    return parent ? parent->children : m_topLevel;
}

const std::vector<OutlineModel::Item *> &OutlineModel::childrenOf(const Item *parent) const
{
    return parent ? parent->children : m_topLevel;
}

void OutlineModel::renumber(int from)
{
    for (size_t i = size_t(std::max(from, 0)); i < m_items.size(); ++i)
        m_items[i]->position = int(i);
}

int OutlineModel::insert(int position, NoteRecord record, int requestedLevel)
{
    const int n = count();
    if (position < 0 || position > n)
        position = n;
    const int hi = position == 0 ? 0 : m_items[size_t(position - 1)]->level + 1;
    const int lo = position == n ? 0 : m_items[size_t(position)]->level;
    const int itemLevel = std::min({std::max(requestedLevel, lo), hi, maxLevel});

    // The parent is the nearest earlier item one level up: an ancestor of the item before, found by
    // climbing from it rather than by scanning back over its siblings.
    Item *parent = nullptr;
    if (itemLevel > 0) {
        parent = m_items[size_t(position - 1)];
        while (parent->level > itemLevel - 1)
            parent = parent->parent;
    }
    std::vector<Item *> &siblings = childrenOf(parent);
    // The item that now holds the position is a later sibling only when it has the same level;
    // a shallower one means the new item closes its parent's list of children.
    int row = int(siblings.size());
    if (position < n && m_items[size_t(position)]->level == itemLevel)
        row = m_items[size_t(position)]->row;

    Item *item = newItem();
    item->level = itemLevel;
    item->parent = parent;
    item->row = row;

    const bool notify = m_batchDepth == 0;
    if (notify)
        beginInsertRows(parent ? createIndex(parent->row, 0, parent) : QModelIndex(), row, row);
    siblings.insert(siblings.begin() + row, item);
    for (size_t r = size_t(row) + 1; r < siblings.size(); ++r)
        siblings[r]->row = int(r);
    m_items.insert(m_items.begin() + position, item);
    m_records.insert(m_records.begin() + position, std::move(record));
    renumber(position);
    if (notify)
        endInsertRows();
    return position;
}

void OutlineModel::remove(int position)
{
    Item *item = itemAt(position);
    if (!item)
        return;
    int end = position + 1;
    while (end < count() && m_items[size_t(end)]->level > item->level)
        ++end;
    std::vector<Item *> &siblings = childrenOf(item->parent);
    const int row = item->row;
    const bool notify = m_batchDepth == 0;
    if (notify)
        beginRemoveRows(item->parent ? createIndex(item->parent->row, 0, item->parent) : QModelIndex(), row, row);
    siblings.erase(siblings.begin() + row);
    for (size_t r = size_t(row); r < siblings.size(); ++r)
        siblings[r]->row = int(r);
    std::for_each(m_items.begin() + position, m_items.begin() + end, [this](Item *gone) {
        *gone = Item();
        m_freeItems.push_back(gone);
    });
    m_items.erase(m_items.begin() + position, m_items.begin() + end);
    m_records.erase(m_records.begin() + position, m_records.begin() + end);
    renumber(position);
    if (notify)
        endRemoveRows();
}

void OutlineModel::clear()
{
    beginBatch();
    m_items.clear();
    m_itemStore.clear();
    m_freeItems.clear();
    m_records.clear();
    m_topLevel.clear();
    endBatch();
}

void OutlineModel::beginBatch()
{
    if (m_batchDepth++ == 0)
        beginResetModel();
}

void OutlineModel::endBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        endResetModel();
}

int OutlineModel::parentPosition(int position) const
{
    const Item *item = itemAt(position);
    return item && item->parent ? item->parent->position : -1;
}

int OutlineModel::level(int position) const
{
    const Item *item = itemAt(position);
    return item ? item->level : 0;
}

const NoteRecord &OutlineModel::record(int position) const
{
    static const NoteRecord none;
    return position >= 0 && position < count() ? m_records[size_t(position)] : none;
}

NoteRecord &OutlineModel::record(int position)
{
    Q_ASSERT(position >= 0 && position < count());
    return m_records[size_t(position)];
}

void OutlineModel::recordChanged(int position)
{
    if (m_batchDepth == 0 && itemAt(position))
        emit dataChanged(indexAt(position), indexAt(position),
                         {Qt::DisplayRole, Qt::DecorationRole, Qt::ForegroundRole});
}

QString OutlineModel::text(int position) const
{
    return record(position).Title.left(maxTextLength);
}

qint64 OutlineModel::noteId(int position) const
{
    return record(position).ID;
}

int OutlineModel::image(int position) const
{
    return imageOf(record(position));
}

QColor OutlineModel::frontColor(int position) const
{
    const int color = record(position).Color_Title;
    return color != 0 ? base::colorFromValue(color) : QColor();
}

QColor OutlineModel::backColor(int position) const
{
    const Item *item = itemAt(position);
    return item ? item->backColor() : QColor();
}

void OutlineModel::setBackColor(int position, const QColor &color)
{
    if (Item *item = itemAt(position)) {
        item->setBackColor(color);
        if (m_batchDepth == 0)
            emit dataChanged(indexAt(position), indexAt(position), {Qt::BackgroundRole});
    }
}

int OutlineModel::itemState(int position, int selected) const
{
    if (!itemAt(position))
        return 0;
    return (isExpanded(position) ? stateExpanded : stateCollapsed) + (position == selected ? stateSelectedFlag : 0);
}

bool OutlineModel::isExpanded(int position) const
{
    const Item *item = itemAt(position);
    return item && item->expanded;
}

void OutlineModel::setExpandedFlag(int position, bool expanded)
{
    if (Item *item = itemAt(position))
        item->expanded = expanded;
}

void OutlineModel::setAllExpandedFlags(bool expanded)
{
    for (Item *item : m_items)
        item->expanded = expanded;
}

void OutlineModel::setBackColors(const std::vector<int> &positions, const QColor &color)
{
    for (int position : positions) {
        if (Item *item = itemAt(position))
            item->setBackColor(color);
    }
    if (!positions.empty())
        emit appearanceChanged();
}

QModelIndex OutlineModel::indexAt(int position) const
{
    Item *item = itemAt(position);
    return item ? createIndex(item->row, 0, item) : QModelIndex();
}

int OutlineModel::positionOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return static_cast<Item *>(index.internalPointer())->position;
}

void OutlineModel::setImages(const QIcon &defaultImage, const std::array<QIcon, iconCount + 1> &icons)
{
    m_defaultImage = defaultImage;
    m_icons = icons;
    if (count() > 0)
        emit dataChanged(indexAt(0), indexAt(count() - 1), {Qt::DecorationRole});
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const Item *parentItem = parent.isValid() ? static_cast<Item *>(parent.internalPointer()) : nullptr;
    const std::vector<Item *> &children = childrenOf(parentItem);
    if (size_t(row) >= children.size())
        return {};
    return createIndex(row, 0, children[size_t(row)]);
}

QModelIndex OutlineModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    Item *parentItem = static_cast<Item *>(child.internalPointer())->parent;
    return parentItem ? createIndex(parentItem->row, 0, parentItem) : QModelIndex();
}

int OutlineModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const Item *parentItem = parent.isValid() ? static_cast<Item *>(parent.internalPointer()) : nullptr;
    return int(childrenOf(parentItem).size());
}

int OutlineModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant OutlineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Item *item = static_cast<Item *>(index.internalPointer());
    const NoteRecord &note = m_records[size_t(item->position)];
    switch (role) {
    case Qt::DisplayRole: return note.Title.left(maxTextLength);
    case Qt::DecorationRole: {
        // Icon numbers above the strip's thirty show the default note image.
        const int image = imageOf(note);
        if (image >= 1 && image <= iconCount)
            return m_icons[size_t(image)];
        return m_defaultImage;
    }
    case Qt::ForegroundRole:
        if (note.Color_Title != 0)
            return base::colorFromValue(note.Color_Title);
        return {};
    case Qt::BackgroundRole: return item->hasBack ? QVariant(item->backColor()) : QVariant();
    default: return {};
    }
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // Views keep no expand state for items without children then: expanding everything costs one entry
    // per branch instead of one per note.
    return static_cast<Item *>(index.internalPointer())->children.empty() ? flags | Qt::ItemNeverHasChildren : flags;
}
