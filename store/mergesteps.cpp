/*
 * Turns the planned merge actions into outline changes, one for each call of next, and passes over
 * actions that no longer apply. Each action is worked out against the outline and file as they are
 * at that moment, so a change has to be applied before the next one is asked for: a note just
 * added may be the parent or the anchor of the one after it. Notes are found by their file ID
 * through m_serialOf, and the titles of added and changed notes are gathered on the way.
 */
#include "store/mergesteps.h"

#include "store/commandsteps.h"
#include "store/reconcile.h"
#include "store/schema.h"

#include "base/notetext.h"

#include <algorithm>

namespace store {

// Both levels are 0 because a side note knows its place only by IDs; the place of the run that
// carries the row says where it goes. Without keepId, or with ID 0, the row has no ID cell.
RowValues rowOfSideNote(const SideNote &note, bool keepId)
{
    RowValues row;
    if (keepId && note.id != 0)
        row.emplace_back(column::ID, integerValue(note.id));
    const QByteArray stamp = note.modified.toUtf8();
    row.emplace_back(column::Title, textValue(note.title.toUtf8()));
    row.emplace_back(column::Level_V, integerValue(0));
    row.emplace_back(column::Level_H, integerValue(0));
    // A note without a creation date counts as created at its Date_M; conflictNote relies on this.
    row.emplace_back(column::Date_C, textValue(note.created.isEmpty() ? stamp : note.created.toUtf8()));
    row.emplace_back(column::Date_M, textValue(stamp));
    row.emplace_back(column::Full_Text, textValue(note.text));
    row.emplace_back(column::Color_FG, integerValue(note.looks[0]));
    row.emplace_back(column::Color_BG, integerValue(note.looks[1]));
    row.emplace_back(column::Color_Title, integerValue(note.looks[2]));
    row.emplace_back(column::Icon_Number, integerValue(note.looks[3]));
    row.emplace_back(column::Font_Type, integerValue(note.looks[4]));
    row.emplace_back(column::Font_Size, integerValue(note.looks[5]));
    row.emplace_back(column::Font_Name, textValue(note.fontName.toUtf8()));
    return row;
}

std::optional<Change> MergeSteps::next()
{
    // The note the change before made has its ID now.
    const int made = m_editor.positionOfSerial(std::exchange(m_made, 0));
    // A new note can be found by ID only once it has a row. If it were not entered here, its
    // sub-notes, which come later in the plan, would not find their parent and would land at the
    // end of the top level.
    if (made >= 0 && m_model.record(made).hasRow)
        m_serialOf[m_model.noteId(made)] = m_model.record(made).serial;
    while (m_next < m_actions.size()) {
        if (std::optional<Change> change = changeFor(m_actions[m_next++]))
            return change;
    }
    return std::nullopt;
}

// Gives -1 for ID 0, for an ID not in the map, and when the note found by serial has no row or now
// carries another ID.
int MergeSteps::positionOfNote(qint64 id) const
{
    const auto found = m_serialOf.find(id);
    const int position = id != 0 && found != m_serialOf.end() ? m_editor.positionOfSerial(found->second) : -1;
    return position >= 0 && m_model.record(position).hasRow && m_model.noteId(position) == id ? position : -1;
}

std::optional<Change> MergeSteps::changeFor(const MergeAction &action)
{
    using Type = MergeAction::Type;
    const SideNote &note = action.note;
    switch (action.type) {
    case Type::Add: return addition(note, action.id != 0);
    case Type::Move: return move(action);
    case Type::TakeContent:
        return columns(action.id, {{column::Title, textValue(note.title.toUtf8())},
                                   {column::Full_Text, textValue(note.text)},
                                   {column::Date_M, textValue(note.modified.toUtf8())}});
    case Type::TakeLooks:
        return columns(action.id, {{column::Color_FG, integerValue(note.looks[0])},
                                   {column::Color_BG, integerValue(note.looks[1])},
                                   {column::Color_Title, integerValue(note.looks[2])},
                                   {column::Icon_Number, integerValue(note.looks[3])},
                                   {column::Font_Type, integerValue(note.looks[4])},
                                   {column::Font_Size, integerValue(note.looks[5])},
                                   {column::Font_Name, textValue(note.fontName.toUtf8())}});
    case Type::AddConflict: return conflictNote(action);
    case Type::Remove: return removal(action.id);
    }
    return std::nullopt;
}

// An anchor that cannot be used gives way to the nearest place that can: a missing parent to the
// end of the top level, a missing or moved sibling to the end of the parent. For example, a note
// meant for parent 7 after 9 becomes the last under 7 when 9 now sits under 4.
Place MergeSteps::placeOf(qint64 parent, qint64 after) const
{
    const int under = positionOfNote(parent);
    if (parent != 0 && under < 0)
        return m_editor.endOf(-1);
    const int before = positionOfNote(after);
    if (after != 0 && (before < 0 || m_model.parentPosition(before) != under))
        return m_editor.endOf(under);
    return {m_editor.serialAt(under), m_editor.serialAt(before)};
}

std::optional<Change> MergeSteps::addition(const SideNote &note, bool keepId)
{
    Change change;
    change.type = Change::Type::Insert;
    change.run.place = placeOf(note.parent, note.after);
    const auto there = m_rows.find(note.id);
    RowValues row = there != m_rows.end() ? there->second : rowOfSideNote(note, keepId);
    // The ID stays with the other note that was added under it, so this one must come in without
    // it.
    if (!keepId) {
        row.erase(std::remove_if(row.begin(), row.end(), [](const auto &cell) { return column::is(cell.first, column::ID); }),
                  row.end());
    }
    change.run.notes.push_back({m_editor.newSerial(), 0, false, StoredRow(row), {}});
    m_made = change.run.notes.back().serial;
    m_added.push_back(note.title);
    return change;
}

std::optional<Change> MergeSteps::move(const MergeAction &action)
{
    const int position = positionOfNote(action.id);
    if (position < 0)
        return std::nullopt;
    const Place to = placeOf(action.note.parent, action.note.after);
    // Never under its own branch.
    const int end = m_model.branchEnd(position);
    // Both anchors are checked, and the note itself counts as part of its branch: with position 5
    // and end 8, an anchor at 5, 6 or 7 drops the move.
    for (const quint32 anchor : {to.parent, to.after}) {
        const int p = m_editor.positionOfSerial(anchor);
        if (anchor != 0 && p >= position && p < end)
            return std::nullopt;
    }
    Change moved = branchMove(m_model, m_editor, position, to);
    if (moved.from == moved.to)
        return std::nullopt;
    m_changed.push_back(action.note.title);
    return moved;
}

// Compares with the row in the file and keeps only cells that differ, so before and after list the
// same columns in the same order. If the title is equal but text and Date_M differ, the change has
// two columns; if nothing differs, there is no change. A column the row lacks is skipped.
std::optional<Change> MergeSteps::columns(qint64 id, const RowValues &wanted)
{
    const int position = positionOfNote(id);
    const std::optional<RowValues> row = position >= 0 ? m_file.readRow(id) : std::nullopt;
    if (!row)
        return std::nullopt;
    Change change;
    change.type = Change::Type::Columns;
    change.serial = m_editor.serialAt(position);
    for (const auto &[name, value] : wanted) {
        const auto held = std::find_if(row->begin(), row->end(),
                                       [&name = name](const auto &cell) { return column::is(cell.first, name); });
        if (held == row->end() || held->second == value)
            continue;
        change.before.push_back(*held);
        change.after.emplace_back(held->first, value);
    }
    if (change.after.empty())
        return std::nullopt;
    m_changed.push_back(m_model.record(position).Title);
    return change;
}

std::optional<Change> MergeSteps::conflictNote(const MergeAction &action)
{
    const int position = positionOfNote(action.id);
    if (position < 0)
        return std::nullopt;
    // Titled by the version it keeps, so every writer that merges the same two versions makes the same note.
    const QDateTime made = base::timeOfStamp(action.note.modified);
    SideNote note = action.note;
    note.title = conflictTitle(note.title, made.isValid() ? made : m_now, OutlineModel::maxTextLength);
    // A conflict note made once (here, or by the other writer and come back with its copy) is not made again.
    for (int p = position + 1; p < m_model.count() && m_model.level(p) >= m_model.level(position); ++p) {
        const NoteRecord &record = m_model.record(p);
        if (m_model.level(p) == m_model.level(position) && record.Title == note.title && record.Full_Text == note.text)
            return std::nullopt;
    }
    if (note.modified.isEmpty())
        note.modified = base::timeStamp(m_now);
    // Cleared so that the conflict note's Date_C becomes its Date_M.
    note.created.clear();
    Change change;
    change.type = Change::Type::Insert;
    change.run.place = {m_editor.serialAt(m_model.parentPosition(position)), m_editor.serialAt(position)};
    change.run.notes.push_back({m_editor.newSerial(), 0, false, StoredRow(rowOfSideNote(note, false)), {}});
    m_added.push_back(note.title);
    return change;
}

std::optional<Change> MergeSteps::removal(qint64 id)
{
    // Only a note without sub-notes can go, which is why the plan removes from the bottom up: with
    // a parent at 5 and its only sub-note at 6, removing 6 first brings the parent's branch end
    // down to 6, and the parent can follow.
    const int position = positionOfNote(id);
    // A note whose sub-notes stay is kept for them.
    if (position < 0 || m_model.branchEnd(position) != position + 1)
        return std::nullopt;
    Change change;
    change.type = Change::Type::Remove;
    change.run.notes.push_back({m_editor.serialAt(position), 0, false, {}, {}});
    m_changed.push_back(m_model.record(position).Title);
    return change;
}

} // namespace store
