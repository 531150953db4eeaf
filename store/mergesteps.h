#pragma once

#include "store/history.h"
#include "store/merge.h"
#include "store/notefile.h"
#include "store/outlineeditor.h"
#include "store/outlinemodel.h"

#include <QDateTime>

#include <optional>
#include <unordered_map>
#include <vector>

// The changes a merge's actions make, each worked out from the outline as the changes before it left it, so that a
// merge is one step of the history on the one path. An action that no longer fits the outline (its note gone, a
// place under its own branch, a conflict note that is there already) makes no change.
namespace store {

class MergeSteps
{
public:
    // rows: the other side's rows of the notes it brings, by ID, each made as it is there (no row: made of its note).
    MergeSteps(std::vector<MergeAction> actions, const OutlineModel &model, OutlineEditor &editor, NoteFile &file,
               const QDateTime &now, std::unordered_map<qint64, RowValues> rows = {})
        : m_actions(std::move(actions)), m_model(model), m_editor(editor), m_file(file), m_now(now),
          m_rows(std::move(rows))
    {
        m_model.visitRecords([this](int, const NoteRecord &record, int, bool) {
            if (record.hasRow)
                m_serialOf.emplace(record.ID, record.serial);
            return true;
        });
    }

    // The next change, or nothing once every action is made.
    std::optional<Change> next();

    // The notes that came in or changed, by title, for the window to tell.
    const std::vector<QString> &added() const { return m_added; }
    const std::vector<QString> &changed() const { return m_changed; }

private:
    std::optional<Change> changeFor(const MergeAction &action);
    std::optional<Change> addition(const SideNote &note, bool keepId);
    std::optional<Change> move(const MergeAction &action);
    std::optional<Change> columns(qint64 id, const RowValues &wanted);
    std::optional<Change> conflictNote(const MergeAction &action);
    std::optional<Change> removal(qint64 id);
    // Where a note of that parent and that sibling before it goes now: there, or last under the parent when the
    // sibling is gone, or last at the top level when the parent is gone.
    Place placeOf(qint64 parent, qint64 after) const;
    int positionOfNote(qint64 id) const;

    std::vector<MergeAction> m_actions;
    size_t m_next = 0;
    const OutlineModel &m_model;
    OutlineEditor &m_editor;
    NoteFile &m_file;
    QDateTime m_now;
    std::unordered_map<qint64, RowValues> m_rows;
    // Every note's serial by its ID, the notes made by the merge's changes included once they are made.
    std::unordered_map<qint64, quint32> m_serialOf;
    quint32 m_made = 0;
    std::vector<QString> m_added;
    std::vector<QString> m_changed;
};

// The row a note of the other side is made of: its ID (kept when the file has no row of it), title, text, stamps
// and looks.
RowValues rowOfSideNote(const SideNote &note, bool keepId);

} // namespace store
