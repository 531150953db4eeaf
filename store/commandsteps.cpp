/*
 * Turns commands on the outline (moving, sorting, copying, inserting and putting back notes) into
 * Change records, without applying them to the model, which is read only. A place is the serial of
 * the parent and that of the sibling just before, 0 standing for the first place. The moves of one
 * step are written to be applied in order: each "from" tells where the note stands once the
 * earlier moves are done. Inserted notes take fresh serials from the editor and carry a depth
 * within their run.
 */
#include "store/commandsteps.h"
#include "store/schema.h"

#include "base/notetext.h"

#include <algorithm>
#include <list>
#include <unordered_map>

namespace store {

// The "from" place is read from the outline as it stands now, so the change has to be built before
// the note is moved. The sub-notes get no change of their own here.
Change branchMove(const OutlineModel &model, const OutlineEditor &editor, int position, const Place &to)
{
    Change moved;
    moved.type = Change::Type::Move;
    moved.serial = editor.serialAt(position);
    moved.from = editor.placeOf(position);
    moved.to = to;
    const NoteRecord &record = model.record(position);
    // A held level goes into the change along with the move; for other records the field keeps its
    // default.
    if (record.levelHeld)
        moved.heldLevel = record.file.level;
    return moved;
}

namespace {

// The later siblings become the note's sub-notes, as the outline nests what follows a shallower note; the note
// goes right after its parent.
bool moveLeft(const OutlineModel &model, const OutlineEditor &editor, int position, HistoryStep &step)
{
    if (model.level(position) == 0)
        return false;
    const quint32 serial = editor.serialAt(position);
    const Place from = editor.placeOf(position);
    quint32 last = 0;
    // Since noteMove lets only a note without sub-notes come here, position + 1 is the next
    // sibling or lies outside the parent. Stepping by branchEnd passes over the siblings' own
    // sub-notes, and the first shallower note ends the walk.
    for (int p = position + 1; p < model.count() && model.level(p) == model.level(position); p = model.branchEnd(p)) {
        Change sibling;
        sibling.type = Change::Type::Move;
        sibling.serial = editor.serialAt(p);
        // Each sibling starts right after the note, because the siblings between them have already
        // left. With A, B and C under P and A moving left, B goes from {P, A} to {A, 0}, and C
        // from {P, A} to {A, B}.
        sibling.from = {from.parent, serial};
        sibling.to = {serial, last};
        step.changes.push_back(std::move(sibling));
        last = editor.serialAt(p);
    }
    const int parent = model.parentPosition(position);
    // The note's own move comes last: noteMove takes the last change for the new parent to open.
    step.changes.push_back(
        branchMove(model, editor, position, {editor.serialAt(model.parentPosition(parent)), editor.serialAt(parent)}));
    return true;
}

} // namespace

// No value means the command does not apply; a step without changes means it was allowed but moves
// nothing, as with Left on a note of the top level. Only a note without sub-notes is moved here.
std::optional<HistoryStep> noteMove(const OutlineModel &model, const OutlineEditor &editor, int position,
                                    MoveDirection direction)
{
    const int n = model.count();
    if (position < 0 || position >= n || model.hasSubItems(position))
        return std::nullopt;
    if ((direction == MoveDirection::Up || direction == MoveDirection::Right) && position == 0)
        return std::nullopt;
    if (direction == MoveDirection::Down && position == n - 1)
        return std::nullopt;
    HistoryStep step;
    step.kind = direction == MoveDirection::Left ? HistoryStep::Kind::Left : HistoryStep::Kind::Move;
    step.serial = editor.serialAt(position);
    switch (direction) {
    case MoveDirection::Up:
        step.changes.push_back(branchMove(model, editor, position, editor.placeForBranch(position, position - 1, 0)));
        break;
    case MoveDirection::Down:
        // Places are counted in the outline as it is with the note still in it, so position + 1
        // would be where it already stands. A note at 3 passes the one at 4 by going before 5.
        step.changes.push_back(branchMove(model, editor, position, editor.placeForBranch(position, position + 2, 0)));
        break;
    case MoveDirection::Right:
        step.changes.push_back(branchMove(model, editor, position,
                                          editor.placeForBranch(position, position, model.level(position) + 1)));
        break;
    case MoveDirection::Left:
        if (!moveLeft(model, editor, position, step))
            return step;
        break;
    }
    // A move that ends where it began, such as Right on a note that can go no deeper, leaves the
    // step empty. Otherwise there is at least one change for back() to read: Up, Down and Right
    // add exactly one, and a Left that adds none has returned above.
    if (step.changes.size() == 1 && step.changes.back().to == step.changes.back().from)
        step.changes.clear();
    else
        editor.openParents(step, step.changes.back().to.parent);
    return step;
}

// Unlike noteMove, this takes notes with sub-notes and steps from sibling to sibling, never out of
// the parent except by Left. It gives only the place; the caller makes the change.
std::optional<Place> branchPlace(const OutlineModel &model, const OutlineEditor &editor, int position,
                                 MoveDirection direction)
{
    if (position < 0 || position >= model.count())
        return std::nullopt;
    const Place from = editor.placeOf(position);
    const int previous = model.previousSibling(position);
    const int next = model.branchEnd(position);
    // What follows the branch can also be a shallower note, which belongs to another parent; only
    // one of the same level is a sibling to pass.
    const bool hasNext = next < model.count() && model.level(next) == model.level(position);
    switch (direction) {
    case MoveDirection::Up:
        if (previous < 0)
            return std::nullopt;
        // Going up means standing after the sibling before the previous one, since a place names
        // the note it follows.
        return Place{from.parent, editor.serialAt(model.previousSibling(previous))};
    case MoveDirection::Down:
        if (!hasNext)
            return std::nullopt;
        return Place{from.parent, editor.serialAt(next)};
    case MoveDirection::Left: {
        const int parent = model.parentPosition(position);
        if (parent < 0)
            return std::nullopt;
        // Right after the old parent. The later siblings are not part of this answer, whereas
        // moveLeft takes them along as sub-notes.
        return Place{editor.serialAt(model.parentPosition(parent)), editor.serialAt(parent)};
    }
    case MoveDirection::Right:
        // The previous sibling becomes the parent, so it must itself be above the deepest level to
        // have room for a sub-note.
        if (previous < 0 || model.level(previous) >= OutlineModel::maxLevel)
            return std::nullopt;
        return editor.endOf(previous);
    }
    return std::nullopt;
}

// The order lists the present indexes of the direct sub-notes in their new sequence: {2, 0, 1}
// puts the third one first. An order that already holds gives a step without changes.
std::optional<HistoryStep> subNotesOrder(const OutlineModel &model, const OutlineEditor &editor, int position,
                                         const std::vector<int> &order)
{
    if (position < 0 || position >= model.count())
        return std::nullopt;
    std::vector<quint32> children;
    for (int p = position + 1; p < model.count() && model.level(p) == model.level(position) + 1;
         p = model.branchEnd(p))
        children.push_back(editor.serialAt(p));
    // The order must hold each index from 0 up exactly once, as the indexes are used unchecked
    // below. Sorted, {0, 0, 2} fails at the second entry, where 1 is due; negative numbers and
    // gaps fail the same way.
    std::vector<int> check = order;
    std::sort(check.begin(), check.end());
    for (size_t k = 0; k < check.size(); ++k) {
        if (check[k] != int(k))
            return std::nullopt;
    }
    // Catches an order that is sound but of the wrong length, such as {0, 1} for three sub-notes.
    if (check.size() != children.size())
        return std::nullopt;
    HistoryStep step;
    step.kind = HistoryStep::Kind::SortSubNotes;
    step.serial = editor.serialAt(position);
    const quint32 parent = step.serial;
    // The sub-notes as the moves leave them, each found by its serial: the k-th of the order goes after the one
    // before it in the order.
    std::list<quint32> now(children.begin(), children.end());
    // Iterators of a list stay valid when other elements are erased or inserted, so each one kept
    // here needs renewing only when its own note moves.
    std::unordered_map<quint32, std::list<quint32>::iterator> where;
    for (auto at = now.begin(); at != now.end(); ++at)
        where.emplace(*at, at);
    for (size_t k = 0; k < order.size(); ++k) {
        const quint32 serial = children[size_t(order[k])];
        const quint32 previous = k > 0 ? children[size_t(order[k - 1])] : 0;
        auto &at = where.at(serial);
        // Read from the list as the earlier moves left it, not from the model. For A, B, C in the
        // order {2, 0, 1}, C moves from after B to the front; A then already follows C and B
        // follows A, so one change is enough.
        const Place from{parent, at != now.begin() ? *std::prev(at) : 0};
        const Place to{parent, previous};
        now.erase(at);
        // The previous note was put in place in the round before, so inserting after it builds the
        // order from the front. Assigning through the reference renews the map's entry, whose old
        // iterator the erase ended.
        at = now.insert(previous ? std::next(where.at(previous)) : now.begin(), serial);
        if (from == to)
            continue;
        Change moved;
        moved.type = Change::Type::Move;
        moved.serial = serial;
        moved.from = from;
        moved.to = to;
        step.changes.push_back(std::move(moved));
    }
    return step;
}

namespace {

RowValues rowToInsert(const NewNote &note, int depth, const QByteArray &created)
{
    // A stamp from outside is kept when it is one the file could hold (no runaway length).
    const auto stamp = [](const QString &value) { return !value.isEmpty() && value.size() <= 64; };
    // The title is cut by its UTF-16 length before it is encoded, so the limit does not count
    // UTF-8 bytes. The text goes in uncut.
    RowValues row{{column::Title, textValue(note.title.left(OutlineModel::maxTextLength).toUtf8())},
                  {column::Level_V, integerValue(0)},
                  {column::Level_H, integerValue(depth)},
                  {column::Date_C, textValue(stamp(note.created) ? note.created.toUtf8() : created)},
                  {column::Full_Text, textValue(note.text)}};
    // An empty or overlong modified stamp leaves the column out, whereas the creation date falls
    // back to the time of the insertion.
    if (stamp(note.modified))
        row.emplace_back(column::Date_M, textValue(note.modified.toUtf8()));
    // Looks only where the source has them, so a table without those columns still takes plain notes.
    const std::pair<const QString &, std::optional<int>> looks[] = {{column::Color_Title, note.titleColor},
                                                                     {column::Icon_Number, note.icon},
                                                                     {column::Color_FG, note.textColor},
                                                                     {column::Color_BG, note.backColor}};
    for (const auto &[name, value] : looks) {
        if (value)
            row.emplace_back(name, integerValue(*value));
    }
    return row;
}

} // namespace

Change notesToInsert(const std::vector<NewNote> &notes, const Place &place, const QDateTime &now,
                     OutlineEditor &editor)
{
    Change change;
    change.type = Change::Type::Insert;
    change.run.place = place;
    const QByteArray created = base::timeStamp(now).toUtf8();
    int previous = -1;
    for (const NewNote &note : notes) {
        // Each depth at most one below the note before: the outline's insertion rule, whatever a source says.
        const int depth = std::clamp(note.depth, 0, previous + 1);
        // Starting from -1 forces the first note to depth 0. Depths of 2, 5, 1 become 0, 1, 1.
        previous = depth;
        change.run.notes.push_back({editor.newSerial(), depth, note.expanded, StoredRow(rowToInsert(note, depth, created)), {}});
    }
    std::vector<BranchNote> &made = change.run.notes;
    // A second pass, since whether a note has sub-notes shows only in the depth of the one after
    // it. The last note is never open.
    for (size_t k = 0; k < made.size(); ++k)
        made[k].expanded = made[k].expanded && k + 1 < made.size() && made[k + 1].depth > made[k].depth;
    return change;
}


// The copy goes right after the original as its next sibling. The position must be a valid one; it
// is not checked here. If rowOf gives no row for one of the notes, the whole copy is given up
// rather than made in part.
std::optional<Change> branchCopy(const OutlineModel &model, OutlineEditor &editor, int position, const QDateTime &now,
                                 const std::function<std::optional<RowValues>(qint64)> &rowOf)
{
    Change copy;
    copy.type = Change::Type::Insert;
    copy.run.place = {editor.serialAt(model.parentPosition(position)), editor.serialAt(position)};
    const QByteArray created = base::timeStamp(now).toUtf8();
    for (int p = position, end = model.branchEnd(position); p < end; ++p) {
        // Depths count from the top of the branch: notes at levels 3 and 4 become 0 and 1.
        BranchNote made{editor.newSerial(), model.level(p) - model.level(position), model.isExpanded(p), {}, {}};
        if (model.record(p).hasRow) {
            std::optional<RowValues> row = rowOf(model.noteId(p));
            if (!row)
                return std::nullopt;
            // A new note: its own ID, made now.
            row->erase(std::remove_if(row->begin(), row->end(), [](const auto &cell) { return column::is(cell.first, column::ID); }),
                       row->end());
            // The creation date is replaced only where the row has that column; none is added. The
            // remaining cells are copied as they are.
            for (auto &cell : *row) {
                if (column::is(cell.first, column::Date_C))
                    cell.second = textValue(created);
            }
            made.row = StoredRow(*row);
        } else {
            // A note without a row has only its title in the outline, and the copy likewise gets
            // no row.
            made.title = model.record(p).Title;
        }
        copy.run.notes.push_back(std::move(made));
    }
    return copy;
}

// Makes a deleted branch into an insertion at the given place, with new serials. Notes of this
// file keep the ID in their row. Depths are taken as kept, without the clamping that notesToInsert
// does.
Change branchPutBack(const DeletedNotes::Branch &branch, bool fromThisFile, const Place &place, OutlineEditor &editor)
{
    Change change;
    change.type = Change::Type::Insert;
    change.run.place = place;
    for (const auto &[depth, row] : branch) {
        BranchNote back{editor.newSerial(), depth, false, {}, {}};
        RowValues values = row;
        // A kept row without a column (an archive made elsewhere) still comes back as a row of the file: without one
        // the note would be gone at the next open.
        if (values.empty())
            values = {{column::Title, textValue({})}, {column::Full_Text, textValue({})}};
        // The selected flag is masked out first, so a note that was both open and selected still
        // counts as open. Without the column, or with a value that is no integer, the note comes
        // back closed.
        for (const auto &cell : row) {
            if (column::is(cell.first, column::Expanded) && cell.second.type == ColumnValue::Type::Integer)
                back.expanded = (cell.second.integer & ~qint64(OutlineModel::stateSelectedFlag)) ==
                                OutlineModel::stateExpanded;
        }
        // A note from another file takes a new ID here.
        if (!fromThisFile)
            values.erase(std::remove_if(values.begin(), values.end(),
                                        [](const auto &cell) { return column::is(cell.first, column::ID); }),
                         values.end());
        back.row = StoredRow(values);
        change.run.notes.push_back(std::move(back));
    }
    // Only a note with sub-notes is open.
    std::vector<BranchNote> &notes = change.run.notes;
    for (size_t k = 0; k < notes.size(); ++k)
        notes[k].expanded = notes[k].expanded && k + 1 < notes.size() && notes[k + 1].depth > notes[k].depth;
    return change;
}

} // namespace store
