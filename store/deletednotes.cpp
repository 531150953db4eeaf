/*
 * Keeps deleted notes in a SQLite archive and reads them back. A branch arrives as plain rows or
 * as pointers to rows held elsewhere; the first form is wrapped as the second, so one path packs
 * and inserts both. The first note's row goes into one blob, its sub-notes with their depths into
 * another, and title and first line stand beside them so that listing needs no unpacking. Packing
 * writes bytes by hand while unpacking reads them through QDataStream, so both layouts must change
 * together. The database is opened on first use and its one connection is shared.
 */
#include "store/deletednotes.h"
#include "store/schema.h"

#include "store/textarena.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace store {

namespace {
// Below holds the sub-notes of a note deleted with them: their count, then each one's depth and packed row.
const QString createTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Deleted (Entry INTEGER PRIMARY KEY, NoteFile TEXT, Deleted TEXT, Title TEXT, "
    "FirstLine TEXT, Row BLOB, Below BLOB)");
// Rows already in the table get NULL here, which branch() reads as a note without sub-notes.
const QString addBelow = QStringLiteral("ALTER TABLE Deleted ADD COLUMN Below BLOB");
// The order of the columns is the order of the indexes 0 to 5 that keepRows binds.
const QString insertEntry = QStringLiteral(
    "INSERT INTO Deleted (NoteFile, Deleted, Title, FirstLine, Row, Below) VALUES (?, ?, ?, ?, ?, ?)");
const QString forgetOld = QStringLiteral("DELETE FROM Deleted WHERE Deleted < ?");
// Stamps go down to the second only, so Entry decides the order of notes deleted within the same
// second.
const QString selectEntries =
    QStringLiteral("SELECT Entry, NoteFile, Deleted, Title, FirstLine FROM Deleted ORDER BY Deleted DESC, Entry DESC");
const QString selectRow = QStringLiteral("SELECT Row, Below FROM Deleted WHERE Entry = ?");
const QString deleteEntry = QStringLiteral("DELETE FROM Deleted WHERE Entry = ?");
// Year first and every part of fixed width, so that comparing the stamps as text compares them as
// times: T09:59:59 sorts before T10:00:00. Both the expiry and the sort order in SQL rely on it.
const QString timeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
constexpr QFileDevice::Permissions userOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// The first column of that name, whatever its case, that holds text; a null string when there is
// none or its value has another type.
QString columnText(const RowValues &row, const QString &name)
{
    for (const auto &[column, value] : row) {
        if (column.compare(name, Qt::CaseInsensitive) == 0 && value.type == ColumnValue::Type::Text)
            return textFromUtf8(value.bytes);
    }
    return {};
}
} // namespace

namespace {
// A packed row as a data stream of the toolkit's (version 6.0) writes it, big-endian, written straight into bytes
// sized for it: a deleted branch packs every column of every note (a hundred thousand columns for a branch of ten
// thousand notes), which through a stream's device cost more than the rest of its delete.
class Packer
{
public:
    // Checks no bounds: the buffer must have been sized by packedSize for the same rows.
    explicit Packer(char *at) : m_at(at) {}
    template<typename Number>
    void number(Number value)
    {
        qToBigEndian(value, m_at);
        m_at += sizeof(Number);
    }
    void string(const QString &text)
    {
        // The stream format tells a null string from an empty one: null is this marker with
        // nothing after it, empty is a length of 0. The length counts bytes, not characters, hence
        // the doubling.
        if (text.isNull())
            return number(quint32(0xFFFFFFFF));
        number(quint32(text.size() * 2));
        qToBigEndian<quint16>(text.utf16(), text.size(), m_at);
        m_at += text.size() * 2;
    }
    void bytes(const QByteArray &bytes)
    {
        if (bytes.isNull())
            return number(quint32(0xFFFFFFFF));
        number(quint32(bytes.size()));
        memcpy(m_at, bytes.constData(), size_t(bytes.size()));
        m_at += bytes.size();
    }
    char *at() const { return m_at; }

private:
    char *m_at;
};

// The columns of a row as the file held it or as a step keeps it.
void forColumns(const RowValues &row, const std::function<void(const QString &, const ColumnValue &)> &column)
{
    for (const auto &[name, value] : row)
        column(name, value);
}

void forColumns(const StoredRow &row, const std::function<void(const QString &, const ColumnValue &)> &column)
{
    row.visit(column);
}

// Must add up exactly what packInto writes: 4 bytes for the column count, then for each column the
// name's length and characters, type (4), integer (8), real (8), and the value's length and bytes.
// A row with the one column Title holding the 4 bytes "Milk" takes 4 + (4 + 10 + 4 + 8 + 8 + 4 +
// 4) = 46.
template <typename Row>
qsizetype packedSize(const Row &row)
{
    qsizetype size = 4;
    forColumns(row, [&size](const QString &name, const ColumnValue &value) {
        size += 4 + (name.isNull() ? 0 : name.size() * 2) + 4 + 8 + 8 + 4 +
                (value.bytes.isNull() ? 0 : value.bytes.size());
    });
    return size;
}

template <typename Row>
char *packInto(char *at, const Row &row)
{
    Packer out(at);
    // The columns are counted while they are visited, so a zero holds the place of the count and
    // is overwritten at the end.
    char *count = out.at();
    out.number(quint32(0));
    quint32 columns = 0;
    forColumns(row, [&](const QString &name, const ColumnValue &value) {
        out.string(name);
        out.number(qint32(value.type));
        out.number(qint64(value.integer));
        // The real goes out as its 64 raw bits in big-endian order, which is how the stream reads
        // a double back.
        quint64 bits = 0;
        memcpy(&bits, &value.real, sizeof bits);
        out.number(bits);
        out.bytes(value.bytes);
        ++columns;
    });
    Packer(count).number(columns);
    return out.at();
}
} // namespace

QByteArray packRow(const RowValues &row)
{
    QByteArray packed(packedSize(row), Qt::Uninitialized);
    packInto(packed.data(), row);
    return packed;
}

namespace {

// A branch's rows as a step keeps them, and the branch as those rows.
struct StoredBranch
{
    // All rows are stored before any pointer to them is taken, since a growing vector could move
    // them.
    explicit StoredBranch(const DeletedNotes::Branch &branch)
    {
        rows.reserve(branch.size());
        for (const auto &[depth, row] : branch)
            rows.emplace_back(row);
        for (size_t k = 0; k < branch.size(); ++k)
            view.emplace_back(branch[k].first, &rows[k]);
    }
    // A copy's view would still point into the rows of the branch it was copied from.
    StoredBranch(const StoredBranch &) = delete;
    StoredBranch &operator=(const StoredBranch &) = delete;
    std::vector<StoredRow> rows;
    DeletedNotes::BranchRows view;
};

} // namespace

QByteArray packBelow(const DeletedNotes::Branch &branch)
{
    // The temporary lives until the end of the full expression, so the pointers in its view hold
    // during the packing.
    return packBelow(StoredBranch(branch).view);
}

// Needs at least the first note, which is not packed here itself: a branch of three notes writes
// the count 2, then two sub-notes.
QByteArray packBelow(const DeletedNotes::BranchRows &branch)
{
    qsizetype size = 4;
    for (size_t k = 1; k < branch.size(); ++k)
        size += 4 + 4 + packedSize(*branch[k].second);
    QByteArray below(size, Qt::Uninitialized);
    Packer out(below.data());
    out.number(quint32(branch.size() - 1));
    for (size_t k = 1; k < branch.size(); ++k) {
        out.number(qint32(branch[k].first));
        // The size in front of the row makes it read back as one byte array, which branch() hands
        // to unpackRow.
        out.number(quint32(packedSize(*branch[k].second)));
        out = Packer(packInto(out.at(), *branch[k].second));
    }
    return below;
}

// Nothing when the bytes end early or a type is out of range, so a damaged row never comes back in
// part.
std::optional<RowValues> unpackRow(const QByteArray &packed)
{
    QDataStream in(packed);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    RowValues row;
    for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k) {
        QString name;
        qint32 type = 0;
        ColumnValue value;
        in >> name >> type >> value.integer >> value.real >> value.bytes;
        if (type < 0 || type > qint32(ColumnValue::Type::Blob))
            return std::nullopt;
        value.type = ColumnValue::Type(type);
        row.emplace_back(std::move(name), std::move(value));
    }
    if (in.status() != QDataStream::Ok || row.size() != count)
        return std::nullopt;
    return row;
}

QString DeletedNotes::path() const
{
    return QDir(m_folder).filePath(fileName);
}

// Called first by every operation on the archive, and returns at once when it is open already. A
// failure after the database was opened closes it again, so the next call starts afresh.
bool DeletedNotes::open()
{
    if (m_db.isOpen())
        return true;
    if (!QFileInfo::exists(m_folder)) {
        if (!QDir().mkpath(m_folder))
            return false;
        // Set only on a folder made here; one that existed keeps its permissions. The execute
        // right is what lets the user enter it.
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }
    // Made empty and private before the engine writes anything into it.
    const QString file = path();
    if (!QFileInfo::exists(file)) {
        QFile made(file);
        if (!made.open(QIODevice::WriteOnly))
            return false;
        made.close();
    }
    QFile::setPermissions(file, userOnly);
    if (!m_db.open(file))
        return false;
    if (m_db.update(createTable) != 1) {
        m_db.close();
        return false;
    }
    // An archive written before sub-notes were kept gets their column.
    const bool hasBelow = m_db.query(QStringLiteral("SELECT Below FROM Deleted LIMIT 0"));
    // LIMIT 0 reads no row: the query is only there to fail when the column is missing. It is
    // finished before the table is altered.
    m_db.finishQuery();
    if (!hasBelow && m_db.update(addBelow) != 1) {
        m_db.close();
        return false;
    }
    return true;
}

std::optional<qint64> DeletedNotes::keep(const QString &noteFile, const Branch &branch, const QDateTime &now)
{
    return keepRows(noteFile, StoredBranch(branch).view, now);
}

std::optional<qint64> DeletedNotes::keepRows(const QString &noteFile, const BranchRows &branch, const QDateTime &now)
{
    if (branch.empty() || !open())
        return std::nullopt;
    const RowValues row = branch.front().second->values();
    const QString text = columnText(row, column::Full_Text);
    m_db.setText(0, QFileInfo(noteFile).absoluteFilePath());
    m_db.setText(1, now.toString(timeFormat));
    m_db.setText(2, columnText(row, column::Title));
    // Cuts at either kind of line end: "Milk\r\nEggs" becomes "Milk\r", then "Milk". At most 200
    // characters are kept for the list.
    m_db.setText(3, text.section(u'\n', 0, 0).section(u'\r', 0, 0).left(200));
    m_db.setValue(4, {ColumnValue::Type::Blob, 0, 0, packRow(row)});
    // A note alone stores no list; branch() unpacks sub-notes only where it finds a blob.
    if (branch.size() > 1) {
        m_db.setValue(5, {ColumnValue::Type::Blob, 0, 0, packBelow(branch)});
    } else {
        m_db.setValue(5, {});
    }
    if (m_db.update(insertEntry) != 1)
        return std::nullopt;
    return m_db.lastInsertRowId();
}

std::optional<std::vector<qint64>> DeletedNotes::keepAll(const QString &noteFile, const std::vector<Branch> &branches,
                                                         const QDateTime &now)
{
    std::vector<std::unique_ptr<StoredBranch>> stored;
    std::vector<BranchRows> rows;
    for (const Branch &branch : branches) {
        // Each stored branch has its own allocation, so its rows stay put while this vector grows
        // and the views copied below remain valid.
        stored.push_back(std::make_unique<StoredBranch>(branch));
        rows.push_back(stored.back()->view);
    }
    return keepAll(noteFile, rows, now);
}

std::optional<std::vector<qint64>> DeletedNotes::keepAll(const QString &noteFile, const std::vector<BranchRows> &branches,
                                                         const QDateTime &now)
{
    // IMMEDIATE takes the write lock at the start, not at the first insert. From here on all
    // branches are kept or none.
    if (!open() || m_db.update(QStringLiteral("BEGIN IMMEDIATE")) != 1)
        return std::nullopt;
    std::vector<qint64> kept;
    for (const BranchRows &branch : branches) {
        const std::optional<qint64> entry = keepRows(noteFile, branch, now);
        if (!entry) {
            m_db.update(QStringLiteral("ROLLBACK"));
            return std::nullopt;
        }
        kept.push_back(*entry);
    }
    if (m_db.update(QStringLiteral("COMMIT")) != 1) {
        // A failed commit can leave the transaction open, and the next BEGIN on this connection
        // would then fail.
        m_db.update(QStringLiteral("ROLLBACK"));
        return std::nullopt;
    }
    return kept;
}

bool DeletedNotes::forgetAll(const std::vector<qint64> &entries)
{
    if (!open() || m_db.update(QStringLiteral("BEGIN IMMEDIATE")) != 1)
        return false;
    bool ok = true;
    // forget stands before ok, so one failure does not keep the later entries from being tried.
    for (const qint64 entry : entries)
        ok = forget(entry) && ok;
    return m_db.update(QStringLiteral("COMMIT")) == 1 && ok;
}

std::vector<DeletedNotes::Entry> DeletedNotes::entries(const QDateTime &now)
{
    std::vector<Entry> found;
    if (!open())
        return found;
    // With keptDays at 30, a note deleted exactly 30 days ago still stays, as only earlier stamps
    // are removed.
    m_db.setText(0, now.addDays(-keptDays).toString(timeFormat));
    m_db.update(forgetOld);
    if (m_db.query(selectEntries)) {
        while (m_db.nextRow()) {
            found.push_back({m_db.int64Column(0), m_db.textColumn(1),
                             QDateTime::fromString(m_db.textColumn(2), timeFormat), m_db.textColumn(3),
                             m_db.textColumn(4)});
        }
    }
    m_db.finishQuery();
    return found;
}

std::optional<DeletedNotes::Branch> DeletedNotes::branch(qint64 entry)
{
    if (!open())
        return std::nullopt;
    m_db.setInt(0, entry);
    RowValues columns;
    if (m_db.query(selectRow) && m_db.nextRow())
        columns = m_db.rowValues();
    m_db.finishQuery();
    // No such entry leaves columns empty; a row found has exactly Row and Below.
    if (columns.size() != 2)
        return std::nullopt;
    std::optional<RowValues> row = unpackRow(columns[0].second.bytes);
    if (!row)
        return std::nullopt;
    Branch branch{{0, std::move(*row)}};
    if (columns[1].second.type == ColumnValue::Type::Blob) {
        QDataStream in(columns[1].second.bytes);
        in.setVersion(QDataStream::Qt_6_0);
        quint32 count = 0;
        in >> count;
        // Depths are checked against the note before: 1, 2, 1 passes, while a 3 right after a 1
        // would leave a note without a parent and refuses the whole branch.
        for (quint32 k = 0; k < count && in.status() == QDataStream::Ok; ++k) {
            qint32 depth = 0;
            QByteArray packed;
            in >> depth >> packed;
            std::optional<RowValues> below = unpackRow(packed);
            // A sub-note is at least one deeper than the first note and at most one deeper than the one before.
            if (!below || depth < 1 || depth > branch.back().first + 1)
                return std::nullopt;
            branch.emplace_back(depth, std::move(*below));
        }
        // The branch also holds the first note, which the stored count leaves out.
        if (in.status() != QDataStream::Ok || branch.size() != count + 1)
            return std::nullopt;
    }
    return branch;
}

bool DeletedNotes::forget(qint64 entry)
{
    if (!open())
        return false;
    m_db.setInt(0, entry);
    return m_db.update(deleteEntry) == 1;
}

} // namespace store
