/*
 * Packs a row's columns into one byte block and unpacks them again. The block holds the number of
 * columns, then for each column its name's number, a type byte and the value. Name numbers come
 * from one table shared by all threads under a mutex and are given in order of first use, so a
 * block can be read only within the run that wrote it. Writing and reading must follow the same
 * order and encodings, for nothing in the block marks where a column begins.
 */
#include "store/storedrow.h"

#include "store/varint.h"

#include <QHash>
#include <QMutex>

#include <cstring>
#include <vector>

namespace store {

namespace {

// The names of the columns rows were stored with, for the whole program: a number each.
QMutex namesMutex;
std::vector<QString> &names()
{
    static std::vector<QString> known;
    return known;
}
QHash<QString, int> &numbers()
{
    static QHash<QString, int> known;
    return known;
}

int numberOf(const QString &name)
{
    // The rows of one statement name their columns with the same strings, in the same order.
    thread_local std::vector<std::pair<QString, int>> recent;
    thread_local size_t at = 0;
    at = at < recent.size() ? at : 0;
    for (size_t k = 0; k < recent.size(); ++k) {
        const auto &[seen, number] = recent[(at + k) % recent.size()];
        // Compares addresses, not characters. The copy kept in the list holds its buffer alive, so
        // that address cannot come to hold another name; an equal name in another buffer just
        // falls through to the locked table.
        if (seen.constData() == name.constData() && seen.size() == name.size()) {
            // One past the hit, so the next column of the same row matches at the first try.
            at = (at + k + 1) % recent.size();
            return number;
        }
    }
    QMutexLocker lock(&namesMutex);
    int number = numbers().value(name, -1);
    if (number < 0) {
        number = int(names().size());
        names().push_back(name);
        numbers().insert(name, number);
    }
    if (recent.size() < 64)
        recent.emplace_back(name, number);
    return number;
}

// The reference points into this thread's own list, which a later call may move when it adds
// names.
const QString &nameOf(quint64 number)
{
    // A name once numbered keeps its number: each thread copies the names it has not seen yet, once.
    thread_local std::vector<QString> seen;
    if (number >= seen.size()) {
        QMutexLocker lock(&namesMutex);
        for (size_t k = seen.size(); k < names().size(); ++k)
            seen.push_back(names()[k]);
    }
    static const QString none;
    return number < seen.size() ? seen[size_t(number)] : none;
}

// Lowest seven bits first: 0xAC 0x02 gives 44 + (2 << 7) = 300. Leaves the pointer just after the
// number.
quint64 varint(const char *&at)
{
    quint64 value = 0;
    for (int shift = 0;; shift += 7) {
        const uchar byte = uchar(*at++);
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value;
    }
}

} // namespace

StoredRow::StoredRow(const RowValues &row)
{
    if (row.empty())
        return;
    qsizetype size = 2;
    for (const auto &[name, value] : row)
        size += 12 + value.bytes.size();
    m_bytes.reserve(size);
    putVarint(m_bytes, row.size());
    for (const auto &[name, value] : row) {
        putVarint(m_bytes, quint64(numberOf(name)));
        m_bytes.append(char(value.type));
        switch (value.type) {
        case ColumnValue::Type::Null: break;
        // A negative number becomes a huge unsigned one and takes ten bytes, but comes back exact.
        case ColumnValue::Type::Integer: putVarint(m_bytes, quint64(value.integer)); break;
        case ColumnValue::Type::Real: m_bytes.append(reinterpret_cast<const char *>(&value.real), sizeof value.real); break;
        case ColumnValue::Type::Text:
        case ColumnValue::Type::Blob:
            // One more than the length: none for a null array.
            putVarint(m_bytes, value.bytes.isNull() ? 0 : quint64(value.bytes.size()) + 1);
            m_bytes.append(value.bytes);
            break;
        }
    }
    m_bytes.squeeze();
}

void StoredRow::visit(const std::function<void(const QString &name, const ColumnValue &value)> &column) const
{
    if (m_bytes.isEmpty())
        return;
    const char *at = m_bytes.constData();
    const quint64 count = varint(at);
    for (quint64 k = 0; k < count; ++k) {
        const QString &name = nameOf(varint(at));
        ColumnValue value;
        value.type = ColumnValue::Type(*at++);
        switch (value.type) {
        case ColumnValue::Type::Null: break;
        case ColumnValue::Type::Integer: value.integer = qint64(varint(at)); break;
        case ColumnValue::Type::Real:
            // Copied bytewise, since a value may start at any address in the block.
            std::memcpy(&value.real, at, sizeof value.real);
            at += sizeof value.real;
            break;
        case ColumnValue::Type::Text:
        case ColumnValue::Type::Blob: {
            const quint64 length = varint(at);
            // 0 leaves the array null, 1 makes it empty but not null, and 6 means five bytes
            // follow.
            if (length > 0) {
                value.bytes = QByteArray(at, qsizetype(length - 1));
                at += length - 1;
            }
            break;
        }
        }
        column(name, value);
    }
}

RowValues StoredRow::values() const
{
    RowValues row;
    visit([&row](const QString &name, const ColumnValue &value) { row.emplace_back(name, value); });
    return row;
}

} // namespace store
