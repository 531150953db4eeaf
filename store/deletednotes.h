#pragma once

#include "store/notedatabase.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// The deleted-notes archive: every note deleted is also kept here, whole row and text, for a number of
// days, so it can be put back. One SQLite file in the per-user data folder, beside the recovery copies,
// readable by its user alone.
namespace store {

class DeletedNotes
{
public:
    static constexpr int keptDays = 30;
    static inline const QString fileName = QStringLiteral("deleted-notes.sqlite");

    struct Entry
    {
        qint64 entry = 0;
        QString noteFile; // the note file it was deleted from
        QDateTime deleted;
        QString title;
        QString firstLine;
    };

    explicit DeletedNotes(QString folder) : m_folder(std::move(folder)) {}
    const QString &folder() const { return m_folder; }
    QString path() const;

    // Keeps the row of a note deleted from the note file; false when the archive cannot be written.
    bool keep(const QString &noteFile, const RowValues &row, const QDateTime &now);
    // The notes kept, newest first; notes kept longer than keptDays are forgotten first.
    std::vector<Entry> entries(const QDateTime &now);
    std::optional<RowValues> row(qint64 entry);
    bool forget(qint64 entry);

private:
    bool open();

    QString m_folder;
    NoteDatabase m_db;
};

// A row as one value: each column's name, storage class and value.
QByteArray packRow(const RowValues &row);
std::optional<RowValues> unpackRow(const QByteArray &packed);

} // namespace store
