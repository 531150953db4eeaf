#pragma once

#include "store/notedatabase.h"
#include "store/storedrow.h"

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

    // A note deleted with its sub-notes: each row with its depth below the first note (0 for the first).
    using Branch = std::vector<std::pair<int, RowValues>>;
    // The same as rows held elsewhere (a command's step), which stay while it is kept.
    using BranchRows = std::vector<std::pair<int, const StoredRow *>>;

    // Keeps a note deleted from the note file, with its sub-notes; its entry, or nothing when the archive
    // cannot be written.
    std::optional<qint64> keep(const QString &noteFile, const Branch &branch, const QDateTime &now);
    // Keeps many in one write: their entries, or nothing when the archive could not take them all.
    std::optional<std::vector<qint64>> keepAll(const QString &noteFile, const std::vector<Branch> &branches,
                                               const QDateTime &now);
    std::optional<std::vector<qint64>> keepAll(const QString &noteFile, const std::vector<BranchRows> &branches,
                                               const QDateTime &now);
    // Forgets many in one write.
    bool forgetAll(const std::vector<qint64> &entries);
    // The notes kept, newest first; notes kept longer than keptDays are forgotten first.
    std::vector<Entry> entries(const QDateTime &now);
    std::optional<Branch> branch(qint64 entry);
    bool forget(qint64 entry);

private:
    bool open();
    std::optional<qint64> keepRows(const QString &noteFile, const BranchRows &branch, const QDateTime &now);

    QString m_folder;
    NoteDatabase m_db;
};

// A row as one value: each column's name, storage class and value.
QByteArray packRow(const RowValues &row);
// A branch's sub-notes as the archive keeps them: their count, then each one's depth and packed row.
QByteArray packBelow(const DeletedNotes::Branch &branch);
QByteArray packBelow(const DeletedNotes::BranchRows &branch);
std::optional<RowValues> unpackRow(const QByteArray &packed);

} // namespace store
