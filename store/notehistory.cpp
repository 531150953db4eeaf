/*
 * Turns notes of the outline into stored revisions and reads, names, sizes and removes those
 * revisions through NoteRevisions. Saves go through keepRevision, which works on the caller's
 * connection and transaction, so its revisions are committed or undone with the write itself. The
 * other methods connect the file themselves and close it when done, and those that write also run
 * a transaction of their own. The set of notes kept since opening is shared state that only
 * keepRevision fills, and it changes how the keeping rule judges a note.
 */
#include "store/notehistory.h"

namespace store {

RevisionState revisionStateOf(const OutlineModel &model, int position, const QByteArray &text)
{
    // The position is tested before the record is read, since a parent or sibling position may be
    // negative. A neighbour without a row gives 0, as a missing one does.
    const auto idAt = [&model](int p) { return p >= 0 && model.record(p).hasRow ? model.noteId(p) : 0; };
    const NoteRecord &record = model.record(position);
    return {record.ID,       record.Title,
            text,            looksOf(record),
            record.Font_Name, idAt(model.parentPosition(position)),
            idAt(model.previousSibling(position))};
}

void NoteHistory::keepRevision(int position, const QByteArray &storedText, const QDateTime &now, RevisionReason reason)
{
    // A file that cannot be written keeps no history; a history that cannot be written never stops the write.
    const NoteRecord &record = note(position);
    if (isReadOnly() || !record.hasRow)
        return;
    // Serves a call outside beginRun and endRun; within them the run's shared object is used
    // instead.
    NoteRevisions own(m_file.connection());
    NoteRevisions &revisions = m_run ? *m_run : own;
    // A note not kept since the file was opened keeps this version whatever its latest revision's time.
    const bool kept = m_keptSinceOpen.count(record.ID) > 0;
    if (!keepsRevision(reason, kept ? revisions.latest(record.ID) : std::nullopt, kept, now))
        return;
    // Only the text is passed in: title, looks and place are whatever the model holds at this
    // moment.
    if (!revisions.keep(revisionStateOf(m_model, position, storedText), now))
        return;
    // Reached only after a successful keep, so a failed one leaves the note counted as not yet
    // kept and the next call tries again without regard to its latest revision.
    m_keptSinceOpen.insert(record.ID);
    // Older revisions thin out as they age, looked at when the user's save keeps one.
    if (reason == RevisionReason::Save)
        revisions.drop(revisionsToDrop(revisions.list(record.ID), now));
}

void NoteHistory::keepReplaced(const std::vector<RevisionState> &replaced, RevisionReason reason)
{
    // What another writer replaced goes into the history in a transaction of its own.
    if (replaced.empty() || isReadOnly() || !m_file.connect())
        return;
    if (m_file.beginTransaction()) {
        NoteRevisions revisions(m_file.connection());
        const QDateTime now = m_clock();
        for (const RevisionState &state : replaced) {
            // Passing true makes the latest revision count even for a note not kept since opening.
            // The set is left alone, so that note's next save is still judged as its first.
            if (keepsRevision(reason, revisions.latest(state.noteId), true, now))
                revisions.keep(state, now);
        }
        if (!m_file.commitTransaction())
            m_file.rollbackTransaction();
    }
    m_file.close();
}

std::vector<Revision> NoteHistory::revisionsOf(int position)
{
    std::vector<Revision> revisions;
    if (position < 0 || position >= count() || !hasRow(position) || !m_file.connect())
        return revisions;
    revisions = NoteRevisions(m_file.connection()).list(note(position).ID);
    m_file.close();
    return revisions;
}

std::optional<QByteArray> NoteHistory::revisionText(qint64 revision)
{
    if (!m_file.connect())
        return std::nullopt;
    std::optional<QByteArray> text = NoteRevisions(m_file.connection()).text(revision);
    m_file.close();
    return text;
}

bool NoteHistory::nameRevision(qint64 revision, const QString &name)
{
    if (isReadOnly() || !m_file.connect() || !m_file.beginTransaction())
        return false;
    const bool named = NoteRevisions(m_file.connection()).name(revision, name);
    const bool ok = named && m_file.commitTransaction();
    if (!ok)
        m_file.rollbackTransaction();
    m_file.close();
    return ok;
}

qint64 NoteHistory::historyBytes(int position)
{
    if (!m_file.connect())
        return 0;
    // A position outside the outline, such as -1, passes no ID instead of failing.
    const std::optional<qint64> id =
        position >= 0 && position < count() ? std::optional<qint64>(note(position).ID) : std::nullopt;
    const qint64 bytes = NoteRevisions(m_file.connection()).storedBytes(id);
    m_file.close();
    return bytes;
}

bool NoteHistory::removeHistory(int position)
{
    if (isReadOnly() || !m_file.connect() || !m_file.beginTransaction())
        return false;
    // As in historyBytes, a position outside the outline reaches removeAll without an ID, so
    // callers must not pass a stale one.
    const std::optional<qint64> id =
        position >= 0 && position < count() ? std::optional<qint64>(note(position).ID) : std::nullopt;
    const bool removed = NoteRevisions(m_file.connection()).removeAll(id);
    const bool ok = removed && m_file.commitTransaction();
    if (!ok)
        m_file.rollbackTransaction();
    m_file.close();
    return ok;
}

bool NoteHistory::keepCurrentVersion(int position, const QDateTime &now)
{
    if (position < 0 || position >= count() || !hasRow(position) || isReadOnly() || !m_file.connect() ||
        !m_file.beginTransaction())
        return false;
    QByteArray text;
    QString stamp;
    // The text comes from the row in the file, not from the model, and a note whose row is not
    // found keeps nothing. The keeping rule is not asked here.
    bool ok = m_file.readTextAndStamp(note(position).ID, text, stamp) == NoteFile::Found::Row;
    if (ok)
        ok = NoteRevisions(m_file.connection()).keep(revisionStateOf(m_model, position, text), now);
    ok = ok && m_file.commitTransaction();
    if (!ok)
        m_file.rollbackTransaction();
    m_file.close();
    return ok;
}

} // namespace store
