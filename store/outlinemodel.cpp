/*
 * Presents an outline of notes to Qt views as a tree while keeping it as a flat list in reading
 * order. m_items gives the order; the parent, children and row links give the tree; levels tie the
 * two together, so a structural change has to leave all of them agreeing. Insertions ask slotAt()
 * for a permitted level, parent and row, then link the item and renumber what follows. Items and
 * records come from stores that reuse freed entries, and m_bySerial finds an item by its note's
 * serial. Between beginBatch() and endBatch() structural changes send no row signals, as one model
 * reset covers them.
 */
#include "store/outlinemodel.h"

#include "base/colors.h"

#include <algorithm>

OutlineModel::OutlineModel(QObject *parent) : QAbstractItemModel(parent) {}

OutlineModel::~OutlineModel() = default;

// Reused items come back blank because forgetItems() resets them, so callers fill in each field
// they need. Items point at one another, so m_itemStore must not relocate its elements when it
// grows.
OutlineModel::Item *OutlineModel::newItem()
{
    if (m_freeItems.empty())
        return &m_itemStore.emplace_back();
    Item *item = m_freeItems.back();
    m_freeItems.pop_back();
    return item;
}

// A freed record is reused first; otherwise the note goes at the end of the newest list, which is
// created if there is none. Items keep bare pointers to records, so a list must keep its records
// at the same address while it grows and when the list itself is moved.
NoteRecord *OutlineModel::newRecord(NoteRecord &&record)
{
    if (m_freeRecords.empty()) {
        if (m_recordLists.empty())
            m_recordLists.emplace_back();
        return &m_recordLists.back().emplace_back(std::move(record));
    }
    NoteRecord *place = m_freeRecords.back();
    m_freeRecords.pop_back();
    *place = std::move(record);
    return place;
}

OutlineModel::Item *OutlineModel::itemAt(int position) const
{
    return position >= 0 && position < count() ? m_items[size_t(position)] : nullptr;
}

// A null parent stands for the invisible root, whose children are the top-level notes.
std::vector<OutlineModel::Item *> &OutlineModel::childrenOf(Item *parent)
{
    return parent ? parent->children : m_topLevel;
}

const std::vector<OutlineModel::Item *> &OutlineModel::childrenOf(const Item *parent) const
{
    return parent ? parent->children : m_topLevel;
}

// Makes the stored positions match m_items again from from up to, not including, end; a negative
// end means the whole tail. positionOfSerial() and positionOf() return these stored numbers, so
// they are wrong until this has run.
void OutlineModel::renumber(int from, int end)
{
    const size_t last = end < 0 ? m_items.size() : std::min(size_t(end), m_items.size());
    for (size_t i = size_t(std::max(from, 0)); i < last; ++i)
        m_items[i]->position = int(i);
}

void OutlineModel::renumberRows(std::vector<Item *> &siblings, size_t row)
{
    for (size_t r = row; r < siblings.size(); ++r)
        siblings[r]->row = int(r);
}

// Moves the notes from position up to, not including, end so that they stand before the note now
// at to, and returns their new position or -1 when the range or target is unusable. The run must
// be whole branches of neighbouring siblings, since its tops are recognised by level alone.
int OutlineModel::moveRun(int position, int end, int to, int level)
{
    if (position < 0 || position >= end || end > count() || to < 0 || to > count() || (to > position && to < end))
        return -1;
    const int length = end - position;
    // Targets behind the run shift down once it is lifted out: with position 2, end 5 and to 8,
    // length is 3 and at is 5. Both to == position and to == end give at == position, which can
    // still change the level.
    const int at = to >= end ? to - length : to;
    // The outline without the run, by position.
    const int rest = count() - length;
    // Reads the outline as if the run were gone, through the old positions, so m_items must stay
    // in its old order until the last use of this.
    const auto without = [this, position, length](int p) { return m_items[size_t(p < position ? p : p + length)]; };
    Item *first = m_items[size_t(position)];
    // The same bounds as in slotAt(), taken from the neighbours the run will have once lifted out.
    const int hi = at == 0 ? 0 : without(at - 1)->level + 1;
    const int lo = at == rest ? 0 : without(at)->level;
    const int top = std::min({std::max(level, lo), hi, maxLevel});
    const int shift = top - first->level;
    // A level the rule does not allow there, or a run the outline's depth would flatten, is put in anew.
    bool keepsShape = top == level;
    for (int p = position; p < end && keepsShape; ++p)
        keepsShape = m_items[size_t(p)]->level + shift <= maxLevel;
    // Outside a batch every step is told to the views.
    if (m_batchDepth == 0 || !keepsShape) {
        // The slower way: the run's records are moved out and new items are made for them. The
        // levels are shifted by what was asked for, not by what is allowed, because insertRun()
        // does the limiting.
        std::vector<RunItem> items = takeRun(position, end);
        const int asked = level - items.front().level;
        for (RunItem &item : items)
            item.level += asked;
        return insertRun(at, std::move(items));
    }
    ++m_changes;
    // From here the items themselves are relinked, so their records, expand flags, colours and
    // entries in m_bySerial stay valid untouched. Only the tops change parent; deeper notes keep
    // their links and just shift level.
    std::vector<Item *> tops;
    for (int p = position; p < end; ++p) {
        if (m_items[size_t(p)]->level == first->level)
            tops.push_back(m_items[size_t(p)]);
    }
    std::vector<Item *> &left = childrenOf(first->parent);
    const int row = first->row;
    left.erase(left.begin() + row, left.begin() + row + int(tops.size()));
    // Must come before placedRow is worked out: when the run moves among its own siblings, the row
    // read there has to be the one without the run.
    renumberRows(left, size_t(row));
    // The parent and row there, as slotAt() finds them in the outline without the run.
    Item *parent = nullptr;
    if (top > 0) {
        parent = without(at - 1);
        while (parent->level > top - 1)
            parent = parent->parent;
    }
    std::vector<Item *> &siblings = childrenOf(parent);
    const int placedRow = at < rest && without(at)->level == top ? without(at)->row : int(siblings.size());
    siblings.insert(siblings.begin() + placedRow, tops.begin(), tops.end());
    for (Item *item : tops)
        item->parent = parent;
    renumberRows(siblings, size_t(placedRow));
    for (int p = position; p < end; ++p)
        m_items[size_t(p)]->level += shift;
    // Rotating swaps the run with the notes it passes, without a copy of the list. For position 2,
    // end 5 and at 5, the notes at 5 to 7 move to 2 to 4 and the run lands on 5 to 7; only
    // positions 2 to 7 need new numbers.
    const auto items = m_items.begin();
    if (at < position)
        std::rotate(items + at, items + position, items + end);
    else
        std::rotate(items + position, items + end, items + at + length);
    renumber(std::min(position, at), std::max(end, at + length));
    return at;
}

// Puts the children of parent (-1 for the top level) in the order given by their current
// positions, each with its whole branch. It works only within a batch, as it sends no signals of
// its own. All checks come before the first change, so false means the outline is as it was.
bool OutlineModel::reorderChildren(int parent, const std::vector<int> &order)
{
    if (m_batchDepth == 0 || parent < -1 || parent >= count())
        return false;
    Item *parentItem = parent < 0 ? nullptr : m_items[size_t(parent)];
    std::vector<Item *> &children = childrenOf(parentItem);
    if (order.size() != children.size())
        return false;
    std::vector<Item *> placed;
    placed.reserve(order.size());
    for (const int position : order) {
        Item *item = position >= 0 && position < count() ? m_items[size_t(position)] : nullptr;
        if (!item || item->parent != parentItem)
            return false;
        placed.push_back(item);
    }
    // Each of them once: their rows, each taken once, are all the children's.
    std::vector<bool> seen(children.size());
    for (const Item *item : placed) {
        if (seen[size_t(item->row)])
            return false;
        seen[size_t(item->row)] = true;
    }
    if (children.empty())
        return true;
    ++m_changes;
    // The children's branches fill one unbroken stretch, from the first child to the end of the
    // parent's branch, so reordering them leaves notes outside it in place.
    const int start = children.front()->position;
    const int end = parentItem ? branchEnd(parent) : count();
    std::vector<Item *> items;
    items.reserve(size_t(end - start));
    // Branches are gathered aside because branchEnd() needs the old order and levels. With
    // children at 1 (branch 1 to 2) and 3 and an order of {3, 1}, the list becomes 3, 1, 2 and is
    // written back from position 1.
    for (const Item *child : placed) {
        const int from = child->position;
        items.insert(items.end(), m_items.begin() + from, m_items.begin() + branchEnd(from));
    }
    std::copy(items.begin(), items.end(), m_items.begin() + start);
    children = std::move(placed);
    renumberRows(children, 0);
    renumber(start, end);
    return true;
}

// Works out where a new item goes without changing the outline. A position out of range, negative
// ones included, is set to the end in the caller's variable, which is why callers use and return
// position afterwards.
OutlineModel::Slot OutlineModel::slotAt(int &position, int requestedLevel) const
{
    const int n = count();
    if (position < 0 || position > n)
        position = n;
    // An item can be at most one level below the one before it, and no shallower than the one it
    // pushes down, which would otherwise fall into its branch. With levels 0, 1, 2, 0, position 3
    // and level 1 requested, the bounds are 0 and 3, so level 1 stands; climbing from the note at
    // 2 ends at the note at 0, and the row is after its last child.
    const int hi = position == 0 ? 0 : m_items[size_t(position - 1)]->level + 1;
    const int lo = position == n ? 0 : m_items[size_t(position)]->level;
    Slot slot;
    slot.level = std::min({std::max(requestedLevel, lo), hi, maxLevel});
    // The parent is the nearest earlier item one level up: an ancestor of the item before, found by
    // climbing from it rather than by scanning back over its siblings.
    if (slot.level > 0) {
        slot.parent = m_items[size_t(position - 1)];
        while (slot.parent->level > slot.level - 1)
            slot.parent = slot.parent->parent;
    }
    // The item that now holds the position is a later sibling only when it has the same level;
    // a shallower one means the new item closes its parent's list of children.
    slot.row = int(childrenOf(slot.parent).size());
    if (position < n && m_items[size_t(position)]->level == slot.level)
        slot.row = m_items[size_t(position)]->row;
    return slot;
}

// Adds one note without sub-notes and returns the position it really took; its level may differ
// from the one requested.
int OutlineModel::insert(int position, NoteRecord record, int requestedLevel)
{
    ++m_changes;
    const auto [itemLevel, parent, row] = slotAt(position, requestedLevel);
    std::vector<Item *> &siblings = childrenOf(parent);

    Item *item = newItem();
    item->level = itemLevel;
    item->parent = parent;
    item->row = row;
    item->record = newRecord(std::move(record));

    const bool notify = m_batchDepth == 0;
    // Qt requires this call before the children list changes and endInsertRows() once the model is
    // consistent again, so the linking and renumbering sit between the two.
    if (notify)
        beginInsertRows(parent ? createIndex(parent->row, 0, parent) : QModelIndex(), row, row);
    siblings.insert(siblings.begin() + row, item);
    for (size_t r = size_t(row) + 1; r < siblings.size(); ++r)
        siblings[r]->row = int(r);
    // Serial 0 means no serial and is not indexed. A serial inserted again points to the newest
    // item.
    if (item->record->serial != 0)
        m_bySerial[item->record->serial] = item;
    m_items.insert(m_items.begin() + position, item);
    renumber(position);
    if (notify)
        endInsertRows();
    return position;
}

// Takes over loaded records without copying them: items point straight at the records in rows.
// Levels are read from the file part of each record and limited by slotAt(), so a stored level 5
// after a note of level 1 becomes 2.
void OutlineModel::appendRecords(LoadedRows &&rows)
{
    ++m_changes;
    beginBatch();
    m_items.reserve(m_items.size() + rows.size());
    for (NoteRecord *record : rows.order) {
        int position = count();
        const Slot slot = slotAt(position, record->file.level);
        Item *item = newItem();
        item->level = slot.level;
        item->parent = slot.parent;
        item->row = slot.row;
        // Appending moves no other note, so the position is set here and the costly renumber() per
        // note is avoided.
        item->position = position;
        item->record = record;
        childrenOf(slot.parent).push_back(item);
        if (record->serial != 0)
            m_bySerial[record->serial] = item;
        m_items.push_back(item);
    }
    // The lists must be owned here before rows is cleared, or the items would point at freed
    // records.
    for (NoteList &list : rows.lists)
        m_recordLists.push_back(std::move(list));
    rows.clear();
    endBatch();
}

// Inserts a run of notes with their branches and returns its position, or -1 for an empty run. The
// first note's level is settled by slotAt() and the others are fitted to it.
int OutlineModel::insertRun(int position, std::vector<RunItem> items)
{
    ++m_changes;
    if (items.empty())
        return -1;
    const auto [top, parent, row] = slotAt(position, items.front().level);
    std::vector<Item *> &siblings = childrenOf(parent);

    std::vector<Item *> made;
    made.reserve(items.size());
    std::vector<Item *> tops;
    // The run's items whose branches are still open, deepest last.
    std::vector<Item *> open;
    for (RunItem &entry : items) {
        // No note may rise above the run's top level, which would take it out of the parent found
        // for the run, nor go more than one level below the note before it. A run of levels 3, 4
        // whose top is limited to 1 comes out as 1, 2.
        const int level =
            made.empty() ? top : std::min({std::max(entry.level, top), made.back()->level + 1, maxLevel});
        Item *item = newItem();
        item->level = level;
        item->expanded = entry.expanded;
        item->setBackColor(entry.back);
        item->record = newRecord(std::move(entry.record));
        // Closing branches at this level or deeper leaves the parent last in open. For levels 1,
        // 2, 2, 1 the second 2 closes the first and becomes row 1 under the same parent, and the
        // last 1 empties open and becomes a second top.
        while (!open.empty() && open.back()->level >= level)
            open.pop_back();
        if (open.empty()) {
            item->parent = parent;
            item->row = row + int(tops.size());
            tops.push_back(item);
        } else {
            item->parent = open.back();
            item->row = int(open.back()->children.size());
            open.back()->children.push_back(item);
        }
        open.push_back(item);
        made.push_back(item);
        if (item->record->serial != 0)
            m_bySerial[item->record->serial] = item;
    }
    // Up to here the new items hang together only among themselves, so views see the whole run
    // arrive as one insertion of its top rows.
    const bool notify = m_batchDepth == 0;
    if (notify)
        beginInsertRows(parent ? createIndex(parent->row, 0, parent) : QModelIndex(), row,
                        row + int(tops.size()) - 1);
    siblings.insert(siblings.begin() + row, tops.begin(), tops.end());
    for (size_t r = size_t(row) + tops.size(); r < siblings.size(); ++r)
        siblings[r]->row = int(r);
    m_items.insert(m_items.begin() + position, made.begin(), made.end());
    renumber(position);
    if (notify) {
        endInsertRows();
        // Views keep no expand state for new items: the open branches of the run are told.
        for (Item *item : made) {
            if (item->expanded && !item->children.empty())
                emit expandFlagChanged(createIndex(item->row, 0, item), true);
        }
    }
    return position;
}

// Removes the notes from position up to, not including, end and hands them back with level, expand
// flag and colour, ready for insertRun(). As in moveRun(), the range must be whole sibling
// branches; a bad range gives an empty result.
std::vector<OutlineModel::RunItem> OutlineModel::takeRun(int position, int end)
{
    ++m_changes;
    std::vector<RunItem> taken;
    if (position < 0 || position >= end || end > count())
        return taken;
    taken.reserve(size_t(end - position));
    for (int p = position; p < end; ++p) {
        const Item *item = m_items[size_t(p)];
        // forgetItems() later reads the serial from this moved-from record, so moving a NoteRecord
        // must leave its serial in place.
        taken.push_back({std::move(*item->record), item->level, item->expanded, item->backColor()});
    }
    Item *first = m_items[size_t(position)];
    std::vector<Item *> &siblings = childrenOf(first->parent);
    const int row = first->row;
    int tops = 0;
    for (int p = position; p < end; ++p)
        tops += m_items[size_t(p)]->level == first->level ? 1 : 0;
    const bool notify = m_batchDepth == 0;
    if (notify)
        beginRemoveRows(first->parent ? createIndex(first->parent->row, 0, first->parent) : QModelIndex(), row,
                        row + tops - 1);
    siblings.erase(siblings.begin() + row, siblings.begin() + row + tops);
    for (size_t r = size_t(row); r < siblings.size(); ++r)
        siblings[r]->row = int(r);
    // Has to run while m_items still holds the items, and after the last use of first, which it
    // blanks.
    forgetItems(position, end);
    m_items.erase(m_items.begin() + position, m_items.begin() + end);
    renumber(position);
    if (notify)
        endRemoveRows();
    return taken;
}

// Returns items and records to the free lists; the caller has already unlinked them from their
// siblings and still has to erase them from m_items.
void OutlineModel::forgetItems(int position, int end)
{
    for (int p = position; p < end; ++p) {
        Item *gone = m_items[size_t(p)];
        const auto known = m_bySerial.find(gone->record->serial);
        // The entry may already belong to another item given the same serial later; that one must
        // remain findable.
        if (known != m_bySerial.end() && known->second == gone)
            m_bySerial.erase(known);
        // Emptied, so that its strings are freed now.
        *gone->record = NoteRecord();
        m_freeRecords.push_back(gone->record);
        *gone = Item();
        m_freeItems.push_back(gone);
    }
}

// The position just after the note's last descendant, found by scanning to the first note not
// deeper than it: with levels 0, 1, 2, 1, branchEnd(1) is 3. An invalid position is returned
// unchanged.
int OutlineModel::branchEnd(int position) const
{
    const Item *item = itemAt(position);
    if (!item)
        return position;
    int end = position + 1;
    while (end < count() && m_items[size_t(end)]->level > item->level)
        ++end;
    return end;
}

int OutlineModel::positionOfSerial(quint32 serial) const
{
    const auto found = m_bySerial.find(serial);
    return serial != 0 && found != m_bySerial.end() ? found->second->position : -1;
}

void OutlineModel::remove(int position)
{
    if (itemAt(position))
        takeRun(position, branchEnd(position));
}

// The free lists must be emptied together with the stores, or newItem() and newRecord() would hand
// out pointers into destroyed storage.
void OutlineModel::clear()
{
    ++m_changes;
    beginBatch();
    m_items.clear();
    m_itemStore.clear();
    m_freeItems.clear();
    m_recordLists.clear();
    m_freeRecords.clear();
    m_topLevel.clear();
    m_bySerial.clear();
    endBatch();
}

void OutlineModel::reserve(size_t count)
{
    m_items.reserve(count);
    m_bySerial.reserve(count);
}

// Batches nest, and only the outermost pair resets the model. Indexes that views held before the
// reset are no longer valid after it.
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

// Gives -1 both for a top-level note and for a position outside the outline.
int OutlineModel::parentPosition(int position) const
{
    const Item *item = itemAt(position);
    return item && item->parent ? item->parent->position : -1;
}

int OutlineModel::previousSibling(int position) const
{
    const Item *item = itemAt(position);
    return item && item->row > 0 ? childrenOf(item->parent)[size_t(item->row - 1)]->position : -1;
}

int OutlineModel::level(int position) const
{
    const Item *item = itemAt(position);
    return item ? item->level : 0;
}

// Positions outside the outline give a shared empty record, which lets text(), noteId() and
// similar readers go without checks.
const NoteRecord &OutlineModel::record(int position) const
{
    static const NoteRecord none;
    return position >= 0 && position < count() ? *m_items[size_t(position)]->record : none;
}

// Counts as a change merely by being called, since the caller may write through the reference;
// read through a const model to avoid that. The position must be valid, as the assertion is absent
// from release builds. Views learn of a write from recordChanged().
NoteRecord &OutlineModel::record(int position)
{
    ++m_changes;
    Q_ASSERT(position >= 0 && position < count());
    return *m_items[size_t(position)]->record;
}

// The result refers to the records in place, so it must not be used after notes are removed or the
// outline is cleared.
NotesByPosition OutlineModel::records() const
{
    std::vector<const NoteRecord *> records;
    records.reserve(m_items.size());
    for (const Item *item : m_items)
        records.push_back(item->record);
    return NotesByPosition(std::move(records));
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
    return stateOf(isExpanded(position), position == selected);
}

bool OutlineModel::isExpanded(int position) const
{
    const Item *item = itemAt(position);
    return item && item->expanded;
}

// The signal goes out only when the flag really changes, which keeps a view that reports its own
// expanding back here from causing an endless exchange.
void OutlineModel::setExpandedFlag(int position, bool expanded)
{
    ++m_changes;
    Item *item = itemAt(position);
    if (!item || item->expanded == expanded)
        return;
    item->expanded = expanded;
    if (m_batchDepth == 0)
        emit expandFlagChanged(createIndex(item->row, 0, item), expanded);
}

// Sets the flags without any signal, in or out of a batch.
void OutlineModel::setAllExpandedFlags(bool expanded)
{
    ++m_changes;
    for (Item *item : m_items)
        item->expanded = expanded;
}

// Sends one signal for the whole set instead of one per note; positions outside the outline are
// skipped.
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

// The index must be current: its pointer is followed as it is, and a removed note's item may since
// hold another note.
int OutlineModel::positionOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return -1;
    return static_cast<Item *>(index.internalPointer())->position;
}

// Icon numbers start at 1 and index icons directly, hence the extra element; data() never reads
// element 0.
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

// By Qt's convention only column 0 has children. The invalid root index has column -1 and so
// passes this test.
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
    const NoteRecord &note = *item->record;
    switch (role) {
    case Qt::DisplayRole: return note.Title.left(maxTextLength);
    case Qt::DecorationRole: {
        // Icon numbers above the strip's thirty show the default note image.
        const int image = imageOf(note);
        if (image >= 1 && image <= iconCount)
            return m_icons[size_t(image)];
        return m_defaultImage;
    }
    // An empty value leaves the choice of colour to the view; a Color_Title of 0 means none is
    // set.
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
    // The invalid index stands for the root, so accepting drops there allows dropping at the top
    // level.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    // Views keep no expand state for items without children then: expanding everything costs one entry
    // per branch instead of one per note.
    return static_cast<Item *>(index.internalPointer())->children.empty() ? flags | Qt::ItemNeverHasChildren : flags;
}
