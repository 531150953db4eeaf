#pragma once

#include "store/notefile.h"
#include "store/outlinemodel.h"
#include "store/reconcile.h"
#include "store/revisions.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

// Every note's history as the open file keeps it (revisions.h): what the keeping rule keeps of the versions a save,
// another writer, a conflict or a command replaces, and what the user does with it (Tools > Note History).
namespace store {

// The note at position as a revision keeps it, with that text: its title, looks, and place by the IDs of its parent
// and of the note before it (0: none).
RevisionState revisionStateOf(const OutlineModel &model, int position, const QByteArray &text);

class NoteHistory
{
public:
    // readOnly: whether the file may be written now; clock: the time revisions of commands are stamped with.
    NoteHistory(const OutlineModel &model, NoteFile &file, std::function<bool()> readOnly,
                std::function<QDateTime()> clock)
        : m_model(model), m_file(file), m_readOnly(std::move(readOnly)), m_clock(std::move(clock))
    {
    }

    // Another file is open, or the same one again: no note was kept since.
    void clear() { m_keptSinceOpen.clear(); }
    // While a step runs in its transaction: the revisions it keeps are stamped with the time it began, and the
    // revision tables are looked at once for all of them.
    void beginRun(const QDateTime &now)
    {
        m_run.emplace(m_file.connection());
        m_runTime = now;
    }
    void endRun()
    {
        m_run.reset();
        m_runTime.reset();
    }
    // Keeps the note's version with storedText as a revision, inside the write transaction under way, when the
    // keeping rule asks for one.
    void keepRevision(int position, const QByteArray &storedText, const QDateTime &now, RevisionReason reason);
    // The same at the time of the step under way, or now outside one.
    void keepRevision(int position, const QByteArray &storedText, RevisionReason reason)
    {
        keepRevision(position, storedText, m_runTime ? *m_runTime : m_clock(), reason);
    }
    // Keeps the versions another writer or a conflict replaced, in a transaction of their own.
    void keepReplaced(const std::vector<RevisionState> &replaced, RevisionReason reason);

    std::vector<Revision> revisionsOf(int position);
    std::optional<QByteArray> revisionText(qint64 revision);
    bool nameRevision(qint64 revision, const QString &name);
    qint64 historyBytes(int position);
    bool removeHistory(int position);
    bool keepCurrentVersion(int position, const QDateTime &now);

private:
    const NoteRecord &note(int position) const { return m_model.record(position); }
    bool hasRow(int position) const { return m_model.record(position).hasRow; }
    int count() const { return m_model.count(); }
    bool isReadOnly() const { return m_readOnly(); }

    const OutlineModel &m_model;
    NoteFile &m_file;
    std::function<bool()> m_readOnly;
    std::function<QDateTime()> m_clock;
    std::optional<NoteRevisions> m_run;
    std::optional<QDateTime> m_runTime;
    // The notes that kept a revision since the file was opened.
    std::unordered_set<qint64> m_keptSinceOpen;
};

} // namespace store
