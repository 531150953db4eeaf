#include "store/deletednotes.h"

#include "store/textarena.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace store {

namespace {
const QString createTable = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Deleted (Entry INTEGER PRIMARY KEY, NoteFile TEXT, Deleted TEXT, Title TEXT, "
    "FirstLine TEXT, Row BLOB)");
const QString insertEntry =
    QStringLiteral("INSERT INTO Deleted (NoteFile, Deleted, Title, FirstLine, Row) VALUES (?, ?, ?, ?, ?)");
const QString forgetOld = QStringLiteral("DELETE FROM Deleted WHERE Deleted < ?");
const QString selectEntries =
    QStringLiteral("SELECT Entry, NoteFile, Deleted, Title, FirstLine FROM Deleted ORDER BY Deleted DESC, Entry DESC");
const QString selectRow = QStringLiteral("SELECT Row FROM Deleted WHERE Entry = ?");
const QString deleteEntry = QStringLiteral("DELETE FROM Deleted WHERE Entry = ?");
const QString timeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
constexpr QFileDevice::Permissions userOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

QString columnText(const RowValues &row, const QString &name)
{
    for (const auto &[column, value] : row) {
        if (column.compare(name, Qt::CaseInsensitive) == 0 && value.type == ColumnValue::Type::Text)
            return textFromUtf8(value.bytes);
    }
    return {};
}
} // namespace

QByteArray packRow(const RowValues &row)
{
    QByteArray packed;
    QDataStream out(&packed, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(row.size());
    for (const auto &[name, value] : row)
        out << name << qint32(value.type) << value.integer << value.real << value.bytes;
    return packed;
}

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

bool DeletedNotes::open()
{
    if (m_db.isOpen())
        return true;
    if (!QFileInfo::exists(m_folder)) {
        if (!QDir().mkpath(m_folder))
            return false;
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
    return true;
}

bool DeletedNotes::keep(const QString &noteFile, const RowValues &row, const QDateTime &now)
{
    if (!open())
        return false;
    const QString text = columnText(row, QStringLiteral("Full_Text"));
    m_db.setText(0, QFileInfo(noteFile).absoluteFilePath());
    m_db.setText(1, now.toString(timeFormat));
    m_db.setText(2, columnText(row, QStringLiteral("Title")));
    m_db.setText(3, text.section(u'\n', 0, 0).section(u'\r', 0, 0).left(200));
    m_db.setValue(4, {ColumnValue::Type::Blob, 0, 0, packRow(row)});
    return m_db.update(insertEntry) == 1;
}

std::vector<DeletedNotes::Entry> DeletedNotes::entries(const QDateTime &now)
{
    std::vector<Entry> found;
    if (!open())
        return found;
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

std::optional<RowValues> DeletedNotes::row(qint64 entry)
{
    if (!open())
        return std::nullopt;
    m_db.setInt(0, entry);
    std::optional<RowValues> row;
    if (m_db.query(selectRow) && m_db.nextRow()) {
        const RowValues columns = m_db.rowValues();
        if (!columns.empty())
            row = unpackRow(columns.front().second.bytes);
    }
    m_db.finishQuery();
    return row;
}

bool DeletedNotes::forget(qint64 entry)
{
    if (!open())
        return false;
    m_db.setInt(0, entry);
    return m_db.update(deleteEntry) == 1;
}

} // namespace store
