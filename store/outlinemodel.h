#pragma once

#include "base/images.h"
#include "store/noterecord.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>

#include <array>
#include <deque>
#include <functional>
#include <unordered_map>
#include <type_traits>
#include <vector>

// The outline's notes as a tree model whose items are addressed by their position in the flat
// display order (collapsed branches included). Each item holds its note's record, so the outline and
// the notes can never disagree; the tree is derived from each item's level.
class OutlineModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int maxTextLength = 4095;
    static constexpr int iconCount = NoteIconCount;
    // An item's state as the file stores it: 2 expanded or 8 collapsed, plus 1 for the selected item.
    static constexpr int stateExpanded = 2;
    static constexpr int stateCollapsed = 8;
    static constexpr int stateSelectedFlag = 1;
    // The deepest level shown. Views lay nested items out recursively, so far deeper outlines (which
    // files may hold) would overflow the stack; deeper notes are shown at this level.
    static constexpr int maxLevel = 1000;

    explicit OutlineModel(QObject *parent = nullptr);
    ~OutlineModel() override;

    int count() const { return int(m_items.size()); }
    // Moves on with every change of an item or a record (its place, level, expand state, anything of a record
    // handed out to change): while it stands still, what each note's row should hold stays the same.
    quint64 changes() const { return m_changes; }
    // Inserts the note by the outline's insertion rule and returns the position it took.
    int insert(int position, NoteRecord record, int requestedLevel = 0);
    // Appends the rows in their order, each as insert() at the end with its stored level; the records become
    // the model's where they lie.
    void appendRecords(LoadedRows &&rows);
    // Removes the item with its whole branch.
    void remove(int position);
    void clear();

    // An item of a run of branches taken out or put in at once.
    struct RunItem
    {
        NoteRecord record;
        int level = 0;
        bool expanded = false;
        QColor back;
    };
    // Puts the items in at position, in one change report: the first at a level the insertion rule allows
    // there (the nearest to the one it asks for), each next at most one deeper than the one before and no
    // shallower than the first, so the run holds whole branches of siblings. Returns the first's position.
    int insertRun(int position, std::vector<RunItem> items);
    // Takes out the items from position up to end, which hold whole branches of siblings, in one change
    // report; their records are moved out.
    std::vector<RunItem> takeRun(int position, int end);
    // Moves the items from position up to end (whole branches of siblings) to the position to of the outline as it
    // is (outside them), the first at level or the nearest the insertion rule allows there, as takeRun() and then
    // insertRun() would. In a batch the items and records stay where they are in memory and only what lies between
    // the two places is moved and numbered anew: a move costs what it moves over, not the outline. Returns the
    // run's first position after the move, or -1.
    int moveRun(int position, int end, int to, int level);
    // In a batch: puts the sub-items of the item at parent (the top-level items for -1) in the order of the
    // positions given (each of them once, every one of its sub-items), each with its branch, at once, as moveRun()
    // of each in turn would leave them. False, changing nothing, outside a batch or for an order of other items.
    bool reorderChildren(int parent, const std::vector<int> &order);
    // The position after the item's branch.
    int branchEnd(int position) const;
    // The position of the note whose record carries the serial, or -1.
    int positionOfSerial(quint32 serial) const;

    const NoteRecord &record(int position) const;
    // The record to change in place; report visible changes with recordChanged().
    NoteRecord &record(int position);
    void recordChanged(int position);
    // Every record in outline order, for a read of them all while the outline stays as it is.
    NotesByPosition records() const;

    int level(int position) const;
    // The position of the item's parent, or -1 for a top-level item.
    int parentPosition(int position) const;
    // The position of the item's previous sibling, or -1 for a first child.
    int previousSibling(int position) const;
    // The title as the outline shows it: at most maxTextLength characters.
    QString text(int position) const;
    qint64 noteId(int position) const;
    int image(int position) const;
    // The title colour, or an invalid colour for the view's own.
    QColor frontColor(int position) const;
    // The search highlight, not stored.
    QColor backColor(int position) const;
    void setBackColor(int position, const QColor &color);
    // Many items at once: one repaint instead of one change report per item.
    void setBackColors(const std::vector<int> &positions, const QColor &color);
    // The expand state as the view last reported it; the view owns it, the model keeps a copy for quick reading.
    bool isExpanded(int position) const;
    // A change is told to views (expandFlagChanged) unless the model is being filled in a batch.
    void setExpandedFlag(int position, bool expanded);
    void setAllExpandedFlags(bool expanded);
    bool hasSubItems(int position) const { return level(position + 1) > level(position); }
    // The stored state of the item at position while the item at selected is the selected one; 0 outside.
    int itemState(int position, int selected) const;
    static constexpr int stateOf(bool expanded, bool selected)
    {
        return (expanded ? stateExpanded : stateCollapsed) + (selected ? stateSelectedFlag : 0);
    }
    // Calls visit(position, record, level, expanded) for every item from the first, in order, while it returns
    // true: a walk over many notes without a call and a look-up for each of them. The second form hands out
    // the records to change, which counts as a change.
    template <typename Visit> void visitRecords(Visit &&visit) const { walk(*this, visit); }
    template <typename Visit> void changeRecords(Visit &&visit)
    {
        ++m_changes;
        walk(*this, visit);
    }

    QModelIndex indexAt(int position) const;
    int positionOf(const QModelIndex &index) const;

    // Many inserts at once tell the views once, at the end, instead of once per item.
    void beginBatch();
    void endBatch();
    // Room for this many items in all.
    void reserve(size_t count);

    // Images by number: 0 is the default note image, 1 to 30 the note icons.
    void setImages(const QIcon &defaultImage, const std::array<QIcon, iconCount + 1> &icons);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Item colours changed in bulk; the views repaint.
    void appearanceChanged();
    // An item's expand flag changed through the model (an undo, a command opening a branch): views follow.
    void expandFlagChanged(const QModelIndex &index, bool expanded);

private:
    struct Item
    {
        Item *parent = nullptr;
        NoteRecord *record = nullptr;
        std::vector<Item *> children;
        int level = 0;
        int position = 0;
        int row = 0;
        // The search highlight, kept as four bytes: an RGB colour when hasBack.
        QRgb back = 0;
        bool hasBack = false;
        bool expanded = false;

        QColor backColor() const { return hasBack ? QColor::fromRgba(back) : QColor(); }
        void setBackColor(const QColor &color)
        {
            hasBack = color.isValid();
            back = color.rgba();
        }
    };

    // Where an item put in at position goes: its level by the insertion rule, its parent and its row there.
    // A position outside the outline is taken as the end.
    struct Slot
    {
        int level = 0;
        Item *parent = nullptr;
        int row = 0;
    };
    Slot slotAt(int &position, int requestedLevel) const;
    template <typename Model, typename Visit> static void walk(Model &model, Visit &visit)
    {
        // A walk of the const model hands out its records as const.
        using Record = std::conditional_t<std::is_const_v<Model>, const NoteRecord, NoteRecord>;
        for (size_t p = 0; p < model.m_items.size(); ++p) {
            const Item *item = model.m_items[p];
            Record &record = *item->record;
            if (!visit(int(p), record, item->level, item->expanded))
                return;
        }
    }
    Item *itemAt(int position) const;
    std::vector<Item *> &childrenOf(Item *parent);
    const std::vector<Item *> &childrenOf(const Item *parent) const;
    // Numbers the items from position from up to end (the outline's end when -1) by where they are.
    void renumber(int from, int end = -1);
    // The rows of the siblings from row on.
    static void renumberRows(std::vector<Item *> &siblings, size_t row);

    Item *newItem();
    // A place in the record store for the record (one given back first).
    NoteRecord *newRecord(NoteRecord &&record);
    void forgetItems(int position, int end);

    // The items, kept side by side in the store (a deque keeps their addresses, which indexes hold);
    // removed ones wait in m_freeItems for reuse.
    std::deque<Item> m_itemStore;
    std::vector<Item *> m_freeItems;
    std::vector<Item *> m_items;
    // The records, one an item, in the order they came (a deque keeps their addresses, which items hold);
    // removed ones wait emptied in m_freeRecords for reuse. A command never moves the records of the notes
    // after its place.
    std::deque<NoteList> m_recordLists;
    std::vector<NoteRecord *> m_freeRecords;
    std::vector<Item *> m_topLevel;
    std::unordered_map<quint32, Item *> m_bySerial;
    int m_batchDepth = 0;
    quint64 m_changes = 0;
    QIcon m_defaultImage;
    std::array<QIcon, iconCount + 1> m_icons;
};
