#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>

#include <array>
#include <memory>
#include <vector>

// The outline's items as a tree model whose items are addressed by their position in the flat
// display order (collapsed branches included). The tree is derived from each item's level.
class OutlineModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int maxTextLength = 4095;
    static constexpr int iconCount = 30;

    explicit OutlineModel(QObject *parent = nullptr);
    ~OutlineModel() override;

    int count() const { return int(m_items.size()); }
    // Inserts by the outline's insertion rule and returns the position the item took.
    int insert(int position, const QString &text, int image, int requestedLevel = 0);
    void remove(int position);
    void clear();

    int level(int position) const;
    QString text(int position) const;
    void setText(int position, const QString &text);
    qint64 noteId(int position) const;
    void setNoteId(int position, qint64 id);
    int image(int position) const;
    void setImage(int position, int image);
    QColor frontColor(int position) const;
    void setFrontColor(int position, const QColor &color);
    QColor backColor(int position) const;
    void setBackColor(int position, const QColor &color);
    // Many items at once: one repaint instead of one change report per item.
    void setBackColors(const std::vector<int> &positions, const QColor &color);
    // The expand state as the view last reported it; the view owns it, the model keeps a copy for quick reading.
    bool isExpanded(int position) const;
    void setExpandedFlag(int position, bool expanded);
    void setAllExpandedFlags(bool expanded);
    bool hasSubItems(int position) const { return level(position + 1) > level(position); }

    QModelIndex indexAt(int position) const;
    int positionOf(const QModelIndex &index) const;

    // Many inserts at once tell the views once, at the end, instead of once per item.
    void beginBatch();
    void endBatch();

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

private:
    struct Item;
    Item *itemAt(int position) const;
    std::vector<Item *> &childrenOf(Item *parent);
    const std::vector<Item *> &childrenOf(const Item *parent) const;
    void renumber(int from);

    std::vector<Item *> m_items;
    std::vector<Item *> m_topLevel;
    int m_batchDepth = 0;
    QIcon m_defaultImage;
    std::array<QIcon, iconCount + 1> m_icons;
};
