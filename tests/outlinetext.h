#pragma once

#include "store/outlinemodel.h"

#include <QStringList>

// Outlines written as text: "A(0) B(1) C(0)", each title with its level in display order.
namespace outlinetext {

// Builds the outline by appending each title at its level; notes get IDs 1, 2, ... in order.
inline void build(OutlineModel &model, const QString &text)
{
    for (const QString &entry : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype open = entry.indexOf(u'(');
        NoteRecord record;
        record.Title = entry.left(open);
        record.ID = model.count() + 1;
        record.hasRow = true;
        model.insert(model.count(), record, entry.mid(open + 1).chopped(1).toInt());
    }
}

// The outline as read through positions.
inline QString flat(const OutlineModel &model)
{
    QStringList items;
    for (int p = 0; p < model.count(); ++p)
        items << model.text(p) + u'(' + QString::number(model.level(p)) + u')';
    return items.join(u' ');
}

// The outline as a tree view sees it through the item model; equals flat() while the model is sound.
inline QString tree(const QAbstractItemModel &model, const QModelIndex &parent = {}, int depth = 0)
{
    QStringList items;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.parent() != parent)
            return QStringLiteral("<broken parent>");
        items << index.data().toString() + u'(' + QString::number(depth) + u')';
        const QString below = tree(model, index, depth + 1);
        if (!below.isEmpty())
            items << below;
    }
    return items.join(u' ');
}

} // namespace outlinetext
