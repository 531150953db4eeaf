/*
 * Undo and redo are two stacks with the newest step at the back of each. Taking a step back or
 * making it again needs two calls: applyStep makes the changes on a target, then undone or redone
 * moves the step to the other stack, so it must still be there. A running count dates other
 * writers' changes: steps and notes are both stamped with it, and changedByOthers compares the
 * stamps.
 */
#include "store/history.h"

#include <QCoreApplication>

namespace store {

QString stepName(HistoryStep::Kind kind)
{
    switch (kind) {
    case HistoryStep::Kind::Add: return QCoreApplication::translate("Steps", "New Note");
    case HistoryStep::Kind::PutBack: return QCoreApplication::translate("Steps", "Put Back");
    case HistoryStep::Kind::Delete: return QCoreApplication::translate("Steps", "Delete Note");
    case HistoryStep::Kind::Move:
    case HistoryStep::Kind::Left: return QCoreApplication::translate("Steps", "Move");
    case HistoryStep::Kind::Drop: return QCoreApplication::translate("Steps", "Drag and Drop");
    case HistoryStep::Kind::Rename: return QCoreApplication::translate("Steps", "Rename Note");
    case HistoryStep::Kind::TitleColor: return QCoreApplication::translate("Steps", "Color of Title");
    case HistoryStep::Kind::Icon: return QCoreApplication::translate("Steps", "Change Icon");
    case HistoryStep::Kind::Font: return QCoreApplication::translate("Steps", "Font");
    case HistoryStep::Kind::Colors: return QCoreApplication::translate("Steps", "Colors");
    case HistoryStep::Kind::Import: return QCoreApplication::translate("Steps", "Import Folder");
    case HistoryStep::Kind::Merge: return QCoreApplication::translate("Steps", "Merge");
    case HistoryStep::Kind::DeleteBranch: return QCoreApplication::translate("Steps", "Delete Branch");
    case HistoryStep::Kind::MoveBranch: return QCoreApplication::translate("Steps", "Move Branch");
    case HistoryStep::Kind::DuplicateBranch: return QCoreApplication::translate("Steps", "Duplicate Branch");
    case HistoryStep::Kind::SortSubNotes: return QCoreApplication::translate("Steps", "Sort Sub-notes");
    case HistoryStep::Kind::CopyRevision: return QCoreApplication::translate("Steps", "Copy to a New Note");
    }
    return {};
}

// Expand counts too: only a step whose changes are all Columns, or that has none, gives false.
bool movesNotes(const HistoryStep &step)
{
    for (const Change &change : step.changes) {
        if (change.type != Change::Type::Columns)
            return true;
    }
    return false;
}

// A run lists every note of its branches; the other changes name one note. A note named by several
// changes is repeated.
std::vector<quint32> notesOf(const HistoryStep &step)
{
    std::vector<quint32> notes;
    for (const Change &change : step.changes) {
        if (change.type == Change::Type::Insert || change.type == Change::Type::Remove) {
            for (const BranchNote &note : change.run.notes)
                notes.push_back(note.serial);
        } else {
            notes.push_back(change.serial);
        }
    }
    return notes;
}

size_t applyStep(HistoryStep &step, bool undo, ChangeTarget &target)
{
    const size_t n = step.changes.size();
    for (size_t k = 0; k < n; ++k) {
        Change &change = step.changes[undo ? n - 1 - k : k];
        // The changes that stand after a failure are the first k of the list on redo, but the last
        // k on undo.
        if (!target.apply(change, !undo))
            return k;
    }
    return n;
}

void History::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_changedByOthers.clear();
}

void History::push(HistoryStep step)
{
    step.othersSeen = m_othersCount;
    m_redo.clear();
    m_undo.push_back(std::move(step));
    // The redo steps were just dropped and undone and redone only move steps, so both stacks
    // together stay within the limit.
    if (m_undo.size() > limit)
        m_undo.pop_front();
}

void History::undone()
{
    // Stamped afresh, so that only what others change from now on blocks the redo.
    m_undo.back().othersSeen = m_othersCount;
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
}

void History::redone()
{
    m_redo.back().othersSeen = m_othersCount;
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
}

void History::othersChanged(const std::vector<quint32> &serials)
{
    if (serials.empty())
        return;
    // When the count goes from 4 to 5, a step stamped 4 that changes one of these notes is
    // refused; one pushed afterwards is stamped 5 and passes.
    ++m_othersCount;
    for (const quint32 serial : serials)
        m_changedByOthers[serial] = m_othersCount;
}

// Entries are matched by number but the shared pointer itself is returned, so a number changed
// through one step is seen by every step sharing it.
std::shared_ptr<qint64> History::archiveEntry(qint64 entry) const
{
    for (const std::deque<HistoryStep> *steps : {&m_undo, &m_redo}) {
        for (const HistoryStep &step : *steps) {
            for (const Change &change : step.changes) {
                for (const std::shared_ptr<qint64> &kept : change.run.archived) {
                    if (kept && *kept == entry)
                        return kept;
                }
            }
        }
    }
    return nullptr;
}

bool History::changedByOthers(const HistoryStep &step) const
{
    for (const quint32 serial : notesOf(step)) {
        const auto changed = m_changedByOthers.find(serial);
        if (changed != m_changedByOthers.end() && changed->second > step.othersSeen)
            return true;
    }
    return false;
}

} // namespace store
