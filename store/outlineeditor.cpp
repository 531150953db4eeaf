#include "store/outlineeditor.h"
#include "store/schema.h"

#include <QDateTime>

#include <algorithm>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace store {

namespace {

QByteArray textOfRow(const RowValues &row, const QByteArray &otherwise)
{
    for (const auto &[name, value] : row) {
        if (column::is(name, column::Full_Text))
            return value.bytes;
    }
    return otherwise;
}

} // namespace

Place OutlineEditor::placeOf(int position) const
{
    return {serialAt(m_model.parentPosition(position)), serialAt(m_model.previousSibling(position))};
}

std::optional<std::pair<int, int>> OutlineEditor::positionFor(const Place &place) const
{
    int parent = -1;
    if (place.parent != 0) {
        parent = positionOfSerial(place.parent);
        if (parent < 0)
            return std::nullopt;
    }
    const int level = parent < 0 ? 0 : m_model.level(parent) + 1;
    if (place.after != 0) {
        const int after = positionOfSerial(place.after);
        if (after < 0 || m_model.parentPosition(after) != parent)
            return std::nullopt;
        return std::make_pair(m_model.branchEnd(after), level);
    }
    return std::make_pair(parent + 1, level);
}

Place OutlineEditor::placeForBranch(int source, int at, int requested) const
{
    // The notes around the place: the one before it, the branch left out, and the one it comes before.
    const int end = m_model.branchEnd(source);
    int previous = at - 1;
    if (previous >= source && previous < end)
        previous = source - 1;
    const int next = at > source && at < end ? end : at;
    const int hi = previous < 0 ? 0 : m_model.level(previous) + 1;
    const int lo = next >= count() ? 0 : m_model.level(next);
    const int level = std::min({std::max(requested, lo), hi, OutlineModel::maxLevel});
    Place place;
    for (int p = previous; p >= 0; p = m_model.parentPosition(p)) {
        if (m_model.level(p) == level)
            place.after = serialAt(p);
        if (m_model.level(p) == level - 1) {
            place.parent = serialAt(p);
            break;
        }
    }
    return place;
}

Place OutlineEditor::endOf(int under) const
{
    const bool nested = under >= 0 && under < count();
    int last = -1;
    for (int p = nested ? under + 1 : 0; p < count() && m_model.level(p) == (nested ? m_model.level(under) + 1 : 0);
         p = m_model.branchEnd(p))
        last = p;
    return {nested ? serialAt(under) : 0, serialAt(last)};
}

void OutlineEditor::openParents(HistoryStep &step, quint32 parent) const
{
    for (int p = positionOfSerial(parent); p >= 0; p = m_model.parentPosition(p)) {
        if (m_model.isExpanded(p))
            continue;
        Change change;
        change.type = Change::Type::Expand;
        change.serial = serialAt(p);
        change.expandedBefore = false;
        change.expandedAfter = true;
        step.changes.push_back(std::move(change));
    }
}

SideNote sideNoteOf(const OutlineModel &model, int position)
{
    const auto idAt = [&model](int p) { return p >= 0 && model.record(p).hasRow ? model.noteId(p) : 0; };
    const NoteRecord &record = model.record(position);
    return {record.ID,
            idAt(model.parentPosition(position)),
            idAt(model.previousSibling(position)),
            record.Title,
            record.Full_Text,
            {},
            {record.Color_FG, record.Color_BG, record.Color_Title, record.Icon_Number, record.Font_Type,
             record.Font_Size},
            record.Font_Name};
}

SideNote OutlineEditor::sideNoteOf(int position) const
{
    return store::sideNoteOf(m_model, position);
}

bool OutlineEditor::apply(Change &change, bool forward)
{
    switch (change.type) {
    case Change::Type::Move:
        return forward ? placeBranch(change.serial, change.to, std::nullopt)
                       : placeBranch(change.serial, change.from, change.heldLevel);
    case Change::Type::Insert: return forward ? insertRun(change.run) : removeRun(change.run, true);
    case Change::Type::Remove: return forward ? removeRun(change.run, false) : insertRun(change.run);
    case Change::Type::Columns:
        return forward ? writeColumns(change.serial, change.before, change.after)
                       : writeColumns(change.serial, change.after, change.before);
    case Change::Type::Expand: {
        const int position = positionOfSerial(change.serial);
        if (position < 0)
            return false;
        m_model.setExpandedFlag(position, forward ? change.expandedAfter : change.expandedBefore);
        return true;
    }
    }
    return false;
}

bool OutlineEditor::applyAlone(Change &change)
{
    const bool applied = apply(change, true);
    m_leaving.clear();
    m_returning.clear();
    return applied;
}

bool OutlineEditor::placeBranch(quint32 serial, const Place &to, std::optional<int> heldLevel)
{
    const int from = positionOfSerial(serial);
    if (from < 0)
        return false;
    const int end = m_model.branchEnd(from);
    // The place lies outside the branch, and its notes are where it says.
    for (const quint32 anchor : {to.parent, to.after}) {
        const int p = positionOfSerial(anchor);
        if (anchor != 0 && (p < 0 || (p >= from && p < end)))
            return false;
    }
    // Where it goes in the outline as it is, the branch still in it.
    const std::optional<std::pair<int, int>> at = positionFor(to);
    if (!at)
        return false;
    leaving(from);
    const int placed = m_model.moveRun(from, end, at->first, at->second);
    if (placed < 0)
        return false;
    placedAt(placed, heldLevel);
    return true;
}

void OutlineEditor::leaving(int position)
{
    if (!hasRow(position))
        return;
    // What the note was before the move: this window's merge base, and its place into its history.
    m_own.changing(sideNoteOf(position));
    if (m_keepRevision)
        m_keepRevision(position, RevisionReason::Move, m_model.record(position).Full_Text);
}

void OutlineEditor::placedAt(int position, std::optional<int> heldLevel)
{
    // Their stored places are no longer among their neighbours'.
    for (int p = position, end = m_model.branchEnd(position); p < end; ++p)
        m_model.record(p).file.known = false;
    NoteRecord &record = m_model.record(position);
    // A note the user moves is stored at the level it is shown at; an undo gives back the file's level.
    record.levelHeld = heldLevel.has_value();
    if (heldLevel)
        record.file.level = *heldLevel;
}

bool OutlineEditor::moveAmongSiblings(HistoryStep &step, bool undo)
{
    const std::vector<Change> &changes = step.changes;
    if (changes.empty())
        return false;
    const quint32 parent = changes.front().from.parent;
    for (const Change &change : changes) {
        if (change.type != Change::Type::Move || change.heldLevel || change.from.parent != parent ||
            change.to.parent != parent)
            return false;
    }
    const int parentPosition = parent ? positionOfSerial(parent) : -1;
    if (parent && parentPosition < 0)
        return false;
    // The sub-notes by serial, in their order now (a list, each found by its serial), and the moves made on it.
    std::list<quint32> order;
    std::unordered_map<quint32, std::list<quint32>::iterator> where;
    const int level = parent ? m_model.level(parentPosition) + 1 : 0;
    const int end = parent ? m_model.branchEnd(parentPosition) : count();
    for (int p = parentPosition + 1; p < end; p = m_model.branchEnd(p)) {
        if (m_model.level(p) == level)
            where.emplace(serialAt(p), order.insert(order.end(), serialAt(p)));
    }
    std::vector<quint32> moved;
    const size_t n = changes.size();
    for (size_t k = 0; k < n; ++k) {
        const Change &change = changes[undo ? n - 1 - k : k];
        const quint32 after = undo ? change.from.after : change.to.after;
        const auto at = where.find(change.serial);
        const auto anchor = after ? where.find(after) : where.end();
        if (at == where.end() || after == change.serial || (after && anchor == where.end()))
            return false;
        order.erase(at->second);
        at->second = order.insert(after ? std::next(anchor->second) : order.begin(), change.serial);
        moved.push_back(change.serial);
    }
    // What each moved note was before the step, as a single move keeps it.
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    for (const quint32 serial : moved)
        leaving(positionOfSerial(serial));
    std::vector<int> positions;
    positions.reserve(order.size());
    for (const quint32 serial : order)
        positions.push_back(positionOfSerial(serial));
    if (!m_model.reorderChildren(parentPosition, positions))
        return false;
    for (const quint32 serial : moved)
        placedAt(positionOfSerial(serial), std::nullopt);
    return true;
}

bool OutlineEditor::insertRun(Run &run)
{
    const std::optional<std::pair<int, int>> at = positionFor(run.place);
    if (!at || run.notes.empty())
        return false;
    std::vector<OutlineModel::RunItem> items;
    items.reserve(run.notes.size());
    for (BranchNote &made : run.notes) {
        NoteRecord record;
        if (!made.row.empty()) {
            // A row keeps its ID while no other row has it.
            const std::optional<qint64> id = m_file.insertRow(made.row.values(), true);
            if (!id || m_file.readNote(*id, record) != NoteFile::Found::Row)
                return false;
            record.file.known = false;
            m_own.added(*id);
        } else {
            record.Title = made.title;
        }
        if (made.serial == 0)
            made.serial = newSerial();
        record.serial = made.serial;
        const int level = at->second + made.depth;
        if (level > OutlineModel::maxLevel) {
            record.levelHeld = true;
            record.file.level = level;
        }
        items.push_back({std::move(record), level, made.expanded, {}});
    }
    m_model.insertRun(at->first, std::move(items));
    m_returning.push_back(&run);
    return true;
}

std::optional<std::vector<BranchNote>> OutlineEditor::readBranches(const std::vector<int> &tops) const
{
    std::vector<BranchNote> notes;
    for (const int top : tops) {
        for (int p = top, end = m_model.branchEnd(top); p < end; ++p) {
            BranchNote note{serialAt(p), m_model.level(p) - m_model.level(top), m_model.isExpanded(p), {}, {}};
            if (hasRow(p)) {
                std::optional<RowValues> row = m_file.readRow(m_model.noteId(p));
                if (!row)
                    return std::nullopt;
                note.row = StoredRow(*row);
            } else {
                note.title = m_model.record(p).Title;
            }
            notes.push_back(std::move(note));
        }
    }
    return notes;
}

void OutlineEditor::takeBranches(const std::vector<int> &tops)
{
    bool together = true;
    for (size_t k = 1; k < tops.size(); ++k)
        together = together && tops[k] == m_model.branchEnd(tops[k - 1]);
    const int page = positionOfSerial(m_page.serial);
    const auto take = [&](int from, int end) {
        if (page >= from && page < end)
            m_page.release();
        m_model.takeRun(from, end);
    };
    if (together) {
        take(tops.front(), m_model.branchEnd(tops.back()));
        return;
    }
    for (auto top = tops.rbegin(); top != tops.rend(); ++top)
        take(*top, m_model.branchEnd(*top));
}


bool OutlineEditor::removeRun(Run &run, bool ownNotesOnly)
{
    std::vector<int> tops;
    for (const BranchNote &gone : run.notes) {
        if (gone.depth != 0)
            continue;
        const int position = positionOfSerial(gone.serial);
        if (position < 0)
            return false;
        tops.push_back(position);
    }
    if (tops.empty())
        return false;
    // The notes a step made leave as they came: never with a note another writer put among them since.
    if (ownNotesOnly) {
        std::unordered_set<quint32> own;
        for (const BranchNote &made : run.notes)
            own.insert(made.serial);
        for (const int top : tops) {
            for (int p = top, end = m_model.branchEnd(top); p < end; ++p) {
                if (!own.count(serialAt(p)))
                    return false;
            }
        }
    }
    // Every row is read before any is deleted, so a failure leaves the outline as it was.
    std::optional<std::vector<BranchNote>> notes = readBranches(tops);
    if (!notes)
        return false;
    // A few notes' last states go into their histories first; a big branch's stay whole in the deleted-notes
    // archive alone (each note's history would write every text of the branch again).
    qsizetype rows = 0;
    for (const int top : tops)
        rows += m_model.branchEnd(top) - top;
    const bool keep = m_keepRevision && rows <= historyOfDeletesUpTo;
    size_t read = 0;
    for (const int top : tops) {
        for (int p = top, end = m_model.branchEnd(top); p < end; ++p, ++read) {
            if (!hasRow(p))
                continue;
            m_own.changing(sideNoteOf(p));
            // The text as the row holds it, which the page's note, with edits laid over another text, may not show.
            if (keep)
                m_keepRevision(p, RevisionReason::Delete, textOfRow((*notes)[read].row.values(), m_model.record(p).Full_Text));
            if (!m_file.deleteNote(m_model.noteId(p)))
                return false;
        }
    }
    run.place = placeOf(tops.front());
    takeBranches(tops);
    run.notes = std::move(*notes);
    m_leaving.push_back(&run);
    return true;
}

bool OutlineEditor::writeColumns(quint32 serial, const RowValues &from, const RowValues &to)
{
    const int position = positionOfSerial(serial);
    if (position < 0 || !hasRow(position))
        return false;
    const qint64 id = m_model.noteId(position);
    const std::optional<RowValues> current = m_file.readRow(id);
    if (!current)
        return false;
    m_own.changing(sideNoteOf(position));
    // Only columns still as the command left them go back: a later save of the page (typing) stays.
    RowValues columns;
    bool textReplaced = false;
    for (size_t k = 0; k < from.size(); ++k) {
        for (const auto &[name, value] : *current) {
            if (name == from[k].first && value == from[k].second) {
                columns.push_back(to[k]);
                textReplaced = textReplaced || column::is(name, column::Full_Text);
            }
        }
    }
    // A text a merge (or its undo) replaces goes into the note's history.
    if (textReplaced && m_keepRevision)
        m_keepRevision(position, RevisionReason::Merge, textOfRow(*current, m_model.record(position).Full_Text));
    // The page's note, rewritten by this program, holds what a save of the page will find in it, unless another
    // writer changed it since the page showed it: that save must still see their change.
    bool pageRow = false;
    if (serial == m_page.serial && m_page.stamp) {
        QByteArray text;
        QString stamp;
        pageRow = m_file.readTextAndStamp(id, text, stamp) == NoteFile::Found::Row && stamp == *m_page.stamp &&
                  text == m_model.record(position).Full_Text;
    }
    NoteRecord row;
    std::pair<QString, QString> stamps;
    if (!m_file.writeColumns(id, columns) || m_file.readNote(id, row, &stamps) != NoteFile::Found::Row)
        return false;
    if (pageRow)
        m_page.stamp = stamps.second;
    NoteRecord &record = m_model.record(position);
    record.Title = row.Title;
    record.Color_FG = row.Color_FG;
    record.Color_BG = row.Color_BG;
    record.Color_Title = row.Color_Title;
    record.Icon_Number = row.Icon_Number;
    record.Font_Type = row.Font_Type;
    record.Font_Name = row.Font_Name;
    record.Font_Size = row.Font_Size;
    record.Full_Text = row.Full_Text;
    // The row as just read back: its place is what the file holds.
    record.file = row.file;
    m_model.recordChanged(position);
    return true;
}

OutlineEditor::Ran OutlineEditor::transact(const std::function<bool(Ran &)> &changes, quint32 selected)
{
    Ran ran;
    m_leaving.clear();
    m_returning.clear();
    if (!m_file.connect()) {
        ran.statements = {false, false, m_file.replaced()};
        return ran;
    }
    if (!m_file.beginTransaction()) {
        ran.statements = {true, false};
        return ran;
    }
    // Another writer committed since the outline was read: nothing is computed from it until it is read in.
    if (m_file.staleTransaction()) {
        m_file.rollbackTransaction();
        ran.stale = true;
        ran.statements = {true, false};
        return ran;
    }
    bool ok = changes(ran);
    ran.refused = !ok;
    if (ok) {
        m_order.write(positionOfSerial(selected));
        ok = m_file.commitTransaction();
    }
    if (!ok) {
        m_file.rollbackTransaction();
        // What the rolled back transaction wrote is not in the file.
        m_order.notePlacesKnown(false, -1);
        m_leaving.clear();
        m_returning.clear();
        ran.statements = {true, false};
        return ran;
    }
    followInArchive(ran.archiveFailed);
    ran.statements = {true, true};
    return ran;
}

OutlineEditor::Ran OutlineEditor::run(HistoryStep &step, bool undo, quint32 selected)
{
    // A step of many changes (a sort of many sub-notes) is told to the views once, as a read anew is, and its
    // moves then cost what they move over.
    constexpr size_t manyChanges = 64;
    const bool batch = step.changes.size() > manyChanges;
    if (batch)
        m_model.beginBatch();
    Ran ran = transact(
        [&](Ran &running) {
            const bool atOnce = batch && moveAmongSiblings(step, undo);
            running.applied = atOnce ? step.changes.size() : applyStep(step, undo, *this);
            return running.applied == step.changes.size();
        },
        selected);
    if (batch)
        m_model.endBatch();
    return ran;
}

OutlineEditor::Ran OutlineEditor::runBuilt(HistoryStep &step, const std::function<std::optional<Change>()> &next,
                                           quint32 selected)
{
    // The changes keep their places while the archive follows their runs: a deque, moved into the step at the end.
    std::deque<Change> made;
    Ran ran = transact(
        [&](Ran &running) {
            for (std::optional<Change> change = next(); change; change = next()) {
                made.push_back(std::move(*change));
                if (!apply(made.back(), true))
                    return false;
                ++running.applied;
            }
            return true;
        },
        selected);
    if (ran.statements.ok) {
        for (Change &change : made)
            step.changes.push_back(std::move(change));
    }
    return ran;
}

namespace {

// The run's branches that had rows, as the archive keeps them (the run keeps the rows).
std::vector<DeletedNotes::BranchRows> branchesOf(const Run &run)
{
    std::vector<DeletedNotes::BranchRows> branches;
    for (size_t k = 0; k < run.notes.size();) {
        DeletedNotes::BranchRows branch;
        size_t end = k;
        do {
            if (!run.notes[end].row.empty())
                branch.emplace_back(run.notes[end].depth, &run.notes[end].row);
            ++end;
        } while (end < run.notes.size() && run.notes[end].depth > 0);
        // A branch whose first note never had a row holds nothing to keep.
        if (!run.notes[k].row.empty())
            branches.push_back(std::move(branch));
        k = end;
    }
    return branches;
}

} // namespace

void OutlineEditor::followInArchive(bool &failed)
{
    std::vector<qint64> back;
    for (Run *run : m_returning) {
        for (const std::shared_ptr<qint64> &kept : run->archived) {
            if (kept && *kept != 0)
                back.push_back(std::exchange(*kept, 0));
        }
    }
    if (m_archive && !back.empty())
        m_archive->forgetAll(back);
    for (Run *run : m_leaving) {
        std::vector<DeletedNotes::BranchRows> branches = branchesOf(*run);
        // The entries shared with other steps stay shared while the run keeps its branches.
        if (run->archived.size() != branches.size()) {
            run->archived.clear();
            for (size_t k = 0; k < branches.size(); ++k)
                run->archived.push_back(std::make_shared<qint64>(0));
        }
        if (!m_archive || branches.empty())
            continue;
        const std::optional<std::vector<qint64>> entries =
            m_archive->keepAll(m_file.path(), branches, QDateTime::currentDateTime());
        if (!entries) {
            failed = true;
            continue;
        }
        for (size_t k = 0; k < entries->size(); ++k)
            *run->archived[k] = (*entries)[k];
    }
    m_leaving.clear();
    m_returning.clear();
}

} // namespace store
