#pragma once

#include "store/notedatabase.h"

#include <QByteArray>

#include <functional>

namespace store {

// A row as a command's step keeps it while it can be undone or made again: its columns packed into one block,
// each column's name told by a number the program gives it once. (A step of ten thousand notes kept its rows as
// ten thousand vectors of columns, some twenty megabytes for their structure alone.)
class StoredRow
{
public:
    StoredRow() = default;
    explicit StoredRow(const RowValues &row);

    bool empty() const { return m_bytes.isEmpty(); }
    RowValues values() const;
    // Each column in order, without making the whole row.
    void visit(const std::function<void(const QString &name, const ColumnValue &value)> &column) const;

private:
    QByteArray m_bytes;
};

} // namespace store
