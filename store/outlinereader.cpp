#include "store/outlinereader.h"

#include "base/peakmemory.h"
#include "store/notehistory.h"
#include "store/noterows.h"

#include <QFileInfo>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace store {

void SerialsById::sort()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.id < b.id; });
    m_entries.erase(std::unique(m_entries.begin(), m_entries.end(),
                                [](const Entry &a, const Entry &b) { return a.id == b.id; }),
                    m_entries.end());
}

size_t SerialsById::indexOf(qint64 id) const
{
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                        [](const Entry &entry, qint64 wanted) { return entry.id < wanted; });
    return found != m_entries.end() && found->id == id ? size_t(found - m_entries.begin()) : m_entries.size();
}

quint32 SerialsById::take(qint64 id)
{
    const size_t at = indexOf(id);
    if (at == m_entries.size() || m_entries[at].given)
        return 0;
    m_entries[at].given = true;
    return m_entries[at].serial;
}

quint32 SerialsById::of(qint64 id) const
{
    const size_t at = indexOf(id);
    return at < m_entries.size() ? m_entries[at].serial : 0;
}

void OutlineReader::clear()
{
    m_background.reset();
    m_readAhead.reset();
    m_texts.clear();
}

LoadResult OutlineReader::load()
{
    if (const std::unique_ptr<TableRead> ahead = std::move(m_readAhead)) {
        ahead->wait();
        // Taken only from the file as it still is: the same file at the path, no write since.
        m_file.forgetLoadedFile();
        const QString &path = m_file.path();
        if (ahead->read && ahead->path == path && ahead->counter && ahead->identity && m_file.connect() &&
            fileIdentity(path) == ahead->identity && m_file.counterNow() == ahead->counter)
            return readOutline(nullptr, ahead.get());
    }
    return readOutline(nullptr, nullptr);
}

void OutlineReader::readAhead()
{
    m_readAhead.reset();
    // A file whose writes cannot be told from its header (a write-ahead log, no file) would be read again.
    if (m_file.path().isEmpty() || !m_file.counterNow())
        return;
    auto job = std::make_unique<TableRead>();
    job->path = m_file.path();
    job->forLoad = true;
    job->parts = m_file.readParts();
    job->rowsEach = m_file.rowsEachPart();
    job->start();
    m_readAhead = std::move(job);
}

OutlineReader::FileRead OutlineReader::readFile(LoadedRows &rows, TextArena &texts, const KnownContents *known)
{
    const QFileInfo info(m_file.path());
    if (m_file.path().isEmpty() || !info.exists() || info.isDir())
        return {LoadResult::NoFile, false};
    m_file.forgetLoadedFile();
    if (!m_file.connect())
        return {LoadResult::NotLoaded, false};
    const bool read = m_file.readAllNotes(rows, &texts, known);
    m_readHtml = m_file.readHtml();
    // A read that failed half way shows nothing of what it read.
    if (!read)
        rows.clear();
    return {read ? LoadResult::Loaded : LoadResult::NotLoaded, true};
}

LoadResult OutlineReader::readOutline(SerialsById *serials, TableRead *given)
{
    if (!given) {
        LoadedRows rows;
        const FileRead read = readFile(rows, m_texts, nullptr);
        if (read.opened)
            fillOutline(rows, serials);
        return read.result;
    }
    const QFileInfo info(m_file.path());
    if (m_file.path().isEmpty() || !info.exists() || info.isDir())
        return LoadResult::NoFile;
    // The rows' texts lie in the read's blocks, which become the outline's.
    m_texts.swap(given->texts);
    m_file.rememberLoadedFile(given->counter);
    m_readHtml = given->html;
    fillOutline(given->rows, serials);
    return LoadResult::Loaded;
}

void OutlineReader::fillOutline(LoadedRows &rows, SerialsById *serials)
{
    m_model.beginBatch();
    m_repeatedIds.clear();
    // Every ID read, to find the repeated ones at the end: sorting them costs less than a set of them.
    std::vector<qint64> ids;
    giveSerials(rows, serials, ids);
    appendRows(rows);
    m_model.endBatch();
    findRepeatedIds(ids);
    m_file.close();
    m_file.setReadOnly(!m_repeatedIds.empty() || m_oddIds > 0);
    m_order.notePending();
    // The file as read is what this window last had in common with every other writer.
    m_editor.ownChanges().clear();
}

void OutlineReader::giveSerials(LoadedRows &rows, SerialsById *serials,
                                std::vector<qint64> &ids)
{
    ids.reserve(rows.size());
    m_oddIds = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        NoteRecord &record = rows[k];
        ids.push_back(record.ID);
        m_oddIds += record.oddId ? 1 : 0;
        record.serial = 0;
        if (serials)
            record.serial = serials->take(record.ID);
        if (record.serial == 0)
            record.serial = m_editor.newSerial();
    }
}

void OutlineReader::appendRows(LoadedRows &rows)
{
    m_heldLevels = 0;
    m_model.reserve(rows.size());
    // Rows come sorted by stored position. Each is appended, so gaps close up, and rows that share a position
    // or carry a negative one keep the order the query gives them. The rows themselves become the outline's
    // records where they lie.
    const int first = m_model.count();
    m_model.appendRecords(std::move(rows));
    for (int p = first; p < m_model.count(); ++p) {
        const NoteRecord::FilePlace &stored = std::as_const(m_model).record(p).file;
        if (stored.level > OutlineModel::maxLevel && m_model.level(p) == OutlineModel::maxLevel) {
            m_model.record(p).levelHeld = true;
            ++m_heldLevels;
        }
        // 2 expands; every other stored value leaves the item collapsed.
        if (stored.state == OutlineModel::stateExpanded)
            m_model.setExpandedFlag(p, true);
        // The note the file holds as selected is the one the next undo stores as selected.
        if ((stored.state & OutlineModel::stateSelectedFlag) && m_storedSelection == 0)
            m_storedSelection = std::as_const(m_model).record(p).serial;
    }
}

void OutlineReader::findRepeatedIds(std::vector<qint64> &ids)
{
    std::sort(ids.begin(), ids.end());
    for (auto repeat = ids.begin(); (repeat = std::adjacent_find(repeat, ids.end())) != ids.end();) {
        m_repeatedIds.push_back(*repeat);
        repeat = std::upper_bound(repeat, ids.end(), *repeat);
    }
    ids = {};
}

KnownContents OutlineReader::heldContents() const
{
    KnownContents held;
    held.reserve(size_t(m_model.count()));
    m_model.visitRecords([&held](int, const NoteRecord &record, int, bool) {
        if (record.hasRow)
            held.add(record.ID, record.Title, record.Full_Text, record.Font_Name);
        return true;
    });
    held.sort();
    return held;
}

std::vector<NoteState> OutlineReader::noteStates() const
{
    std::vector<NoteState> states;
    states.reserve(size_t(m_model.count()));
    const auto idAt = [this](int position) {
        return position >= 0 && m_model.record(position).hasRow ? m_model.noteId(position) : NoteState::noNote;
    };
    m_model.visitRecords([&](int p, const NoteRecord &record, int, bool) {
        if (record.hasRow) {
            const qint64 after = idAt(m_model.previousSibling(p));
            states.push_back({record.ID, idAt(m_model.parentPosition(p)), record.Title, record.Full_Text,
                              looksOf(record), record.Font_Name,
                              after == NoteState::noNote ? 0 : after});
        }
        return true;
    });
    return states;
}

bool OutlineReader::pageChanged(const NoteRecord &before, const std::optional<QString> &stamp)
{
    const int at = m_model.positionOfSerial(before.serial);
    const NoteRecord &now = m_model.record(at);
    if (now.Full_Text != before.Full_Text || now.Title != before.Title || now.Color_FG != before.Color_FG ||
        now.Color_BG != before.Color_BG || now.Font_Name != before.Font_Name || now.Font_Type != before.Font_Type ||
        now.Font_Size != before.Font_Size)
        return true;
    NoteRecord row;
    std::pair<QString, QString> stamps;
    const bool changed = !m_file.connect() || m_file.readNote(now.ID, row, &stamps) != NoteFile::Found::Row ||
                         stamps.second != stamp;
    m_file.close();
    return changed;
}

ReloadOutcome OutlineReader::reread(int selected, bool othersWrote, TableRead *given,
                                    std::vector<NoteState> *wasHeld)
{
    ReloadOutcome outcome;
    // Every note keeps its serial, found again by its row's ID, so the history and the page follow it; and its
    // expand state, which is the user's.
    SerialsById serials;
    // Sorted by serial, as the outline is read anew.
    std::vector<std::pair<quint32, bool>> expanded;
    serials.reserve(size_t(m_model.count()));
    expanded.reserve(size_t(m_model.count()));
    m_model.visitRecords([&](int, const NoteRecord &record, int, bool isExpanded) {
        // The page's note whose row another writer deleted is its own again when the row comes back (an undo
        // there): its typing is saved into it.
        if (record.hasRow || (record.serial == m_page.serial && record.ID != 0))
            serials.add(record.ID, record.serial);
        expanded.emplace_back(record.serial, isExpanded);
        return true;
    });
    serials.sort();
    std::sort(expanded.begin(), expanded.end());
    const quint32 selectedSerial = m_editor.serialAt(selected);
    std::vector<NoteState> before = othersWrote ? noteStates() : std::vector<NoteState>();
    const int pagePosition = m_model.positionOfSerial(m_page.serial);
    std::optional<NoteRecord> page;
    Place pagePlace;
    if (pagePosition >= 0) {
        page = m_model.record(pagePosition);
        pagePlace = m_editor.placeOf(pagePosition);
    }
    const PageBinding binding = m_page;
    // Read before the outline is emptied, so that every row whose title and text it holds shares them.
    LoadedRows rows;
    TextArena texts;
    FileRead read;
    if (!given) {
        const KnownContents held = heldContents();
        read = readFile(rows, texts, &held);
    }

    m_model.beginBatch();
    m_model.clear();
    m_texts.clear();
    // The outline's records and items went: their memory goes back before the one read in is compared.
    base::giveBackFreedMemory();
    m_page.serial = 0;
    m_storedSelection = 0;
    if (given) {
        outcome.reloaded = readOutline(&serials, given) == LoadResult::Loaded;
    } else {
        m_texts.swap(texts);
        if (read.opened)
            fillOutline(rows, &serials);
        outcome.reloaded = read.result == LoadResult::Loaded;
    }
    if (othersWrote) {
        std::vector<quint32> changed;
        const std::vector<qint64> changedIds = changedNotes(before, noteStates());
        for (const qint64 id : changedIds)
            changed.push_back(serials.of(id));
        m_history.othersChanged(changed);
        noteReplaced(before, changedIds);
    }
    for (int p = 0; p < m_model.count(); ++p) {
        const quint32 serial = m_model.record(p).serial;
        const auto known = std::lower_bound(expanded.begin(), expanded.end(), std::make_pair(serial, false));
        if (known != expanded.end() && known->first == serial)
            m_model.setExpandedFlag(p, known->second);
    }
    if (page)
        keepPage(std::move(page), pagePlace, binding, outcome);
    // A page's note kept without a row moved the rows after it off their places.
    m_order.notePending();
    m_model.endBatch();
    outcome.selected = m_model.positionOfSerial(selectedSerial);
    if (wasHeld)
        *wasHeld = std::move(before);
    // The outline as it was and the states compared went: their memory goes back too.
    base::giveBackFreedMemory();
    return outcome;
}

void OutlineReader::noteReplaced(const std::vector<NoteState> &before, const std::vector<qint64> &changedIds)
{
    // Only the changed notes are looked up: few of the outline's, as a rule.
    const std::unordered_set<qint64> changed(changedIds.begin(), changedIds.end());
    std::unordered_map<qint64, const NoteState *> was;
    for (const NoteState &state : before) {
        if (changed.count(state.id))
            was.emplace(state.id, &state);
    }
    std::unordered_map<qint64, const NoteRecord *> now;
    m_model.visitRecords([&](int, const NoteRecord &record, int, bool) {
        if (record.hasRow && changed.count(record.ID))
            now.emplace(record.ID, &record);
        return true;
    });
    for (const qint64 id : changedIds) {
        const NoteState &old = *was.at(id);
        const auto found = now.find(id);
        // A move alone replaces no text; a note removed elsewhere leaves its last state.
        if (found != now.end() && found->second->Title == old.title && found->second->Full_Text == old.text)
            continue;
        RevisionState state{id, old.title, old.text, {}, old.fontName,
                            old.parent == NoteState::noNote ? 0 : old.parent, old.after};
        state.looks = old.looks;
        m_replaced.push_back(std::move(state));
    }
}

void OutlineReader::keepPage(std::optional<NoteRecord> page, const Place &place, const PageBinding &binding,
                             ReloadOutcome &outcome)
{
    const bool modified = binding.modified;
    const int at = m_model.positionOfSerial(page->serial);
    if (at >= 0) {
        m_page.serial = page->serial;
        m_page.stamp = binding.stamp;
        // The edits stay laid over the text they began from, so their save sees the other writer's change.
        // Without edits the page is shown anew when anything of its row changed (a colour changed elsewhere):
        // its next save then starts from the row as it is now.
        if (modified)
            m_model.record(at).Full_Text = page->Full_Text;
        else
            outcome.showPageAnew = pageChanged(*page, binding.stamp);
    } else if (modified || page->ID == 0) {
        // A page note the other writer deleted stays with its edits, and a new note of this window's that has no row
        // yet stays as well: where it was, by the notes around it, or at the end when they are gone.
        NoteRecord kept = std::move(*page);
        kept.hasRow = false;
        kept.levelHeld = false;
        kept.file.known = false;
        m_page.serial = kept.serial;
        const std::optional<std::pair<int, int>> there = m_editor.positionFor(place);
        if (there)
            m_model.insert(there->first, std::move(kept), there->second);
        else
            m_model.insert(m_model.count(), std::move(kept), 0);
    } else {
        outcome.pageReleased = true;
    }
    m_page.modified = modified && m_page.serial != 0;
    m_page.recoveredBase = m_page.serial != 0 ? binding.recoveredBase : std::nullopt;
    if (m_page.serial == 0)
        m_page.release();
}

bool OutlineReader::startInBackground(std::function<void()> done)
{
    if (m_background || !m_file.loadedIdentity() || !m_file.knownCounter())
        return false;
    auto job = std::make_unique<TableRead>();
    job->path = m_file.path();
    job->knownCounter = m_file.knownCounter();
    job->known.reserve(size_t(m_model.count()));
    m_model.visitRecords([&job](int p, const NoteRecord &record, int, bool) {
        if (record.hasRow)
            job->known.push_back({p, record.ID, record.Title, record.Full_Text, looksOf(record), record.Font_Name,
                                  record.file});
        return true;
    });
    job->start(std::move(done));
    m_background = std::move(job);
    return true;
}

bool OutlineReader::takeInPlace(const TableRead &job)
{
    const RowComparison &read = job.comparison;
    // The outline changed without a write (a note without a row put in or taken out): all is read anew.
    const auto moved = [this](int position, qint64 id) {
        return position >= m_model.count() || !m_model.record(position).hasRow || m_model.noteId(position) != id;
    };
    for (const RowComparison::State &state : read.states) {
        if (moved(state.position, state.id))
            return false;
    }
    for (const RowComparison::Changed &changed : read.changed) {
        if (moved(changed.position, changed.record.ID))
            return false;
    }
    if (read.selectedPosition >= 0 && moved(read.selectedPosition, read.selectedId))
        return false;
    for (const RowComparison::State &state : read.states)
        m_model.record(state.position).file.state = state.state;
    m_storedSelection = read.selectedPosition >= 0 ? m_model.record(read.selectedPosition).serial : 0;
    const int pagePosition = m_model.positionOfSerial(m_page.serial);
    std::vector<quint32> serials;
    for (const RowComparison::Changed &changed : read.changed) {
        NoteRecord &record = m_model.record(changed.position);
        NoteRecord fresh = changed.record;
        fresh.serial = record.serial;
        fresh.levelHeld = record.levelHeld;
        // The page's edits stay laid over the text they began from, so their save sees the other writer's change.
        if (changed.position == pagePosition && m_page.modified)
            fresh.Full_Text = record.Full_Text;
        if (fresh.Title != record.Title || changed.record.Full_Text != record.Full_Text)
            m_replaced.push_back(revisionStateOf(m_model, changed.position, record.Full_Text));
        serials.push_back(record.serial);
        record = std::move(fresh);
        m_model.recordChanged(changed.position);
    }
    m_history.othersChanged(serials);
    m_file.rememberLoadedFile(job.counter);
    m_editor.ownChanges().clear();
    return true;
}

std::optional<ReloadOutcome> OutlineReader::finishInBackground(int selected)
{
    if (!backgroundDone())
        return std::nullopt;
    std::optional<ReloadOutcome> outcome = takeBackgroundRead(selected);
    // The read's rows went with it.
    base::giveBackFreedMemory();
    return outcome;
}

std::optional<ReloadOutcome> OutlineReader::takeBackgroundRead(int selected)
{
    const std::unique_ptr<TableRead> job = std::move(m_background);
    job->wait();
    // Out of date: another file, this program wrote since the read began, or another writer wrote again.
    if (!job->read || job->path != m_file.path() || job->knownCounter != m_file.knownCounter() || !job->counter ||
        job->identity != m_file.loadedIdentity() || m_file.counterNow() != job->counter)
        return std::nullopt;
    if (!job->comparison.sameShape)
        return reread(selected, true, job.get());
    const int pagePosition = m_model.positionOfSerial(m_page.serial);
    const NoteRecord pageBefore = pagePosition >= 0 ? m_model.record(pagePosition) : NoteRecord();
    if (!takeInPlace(*job))
        return reread(selected, true);
    ReloadOutcome outcome;
    outcome.reloaded = true;
    if (pagePosition >= 0 && !m_page.modified && m_model.record(pagePosition).hasRow)
        outcome.showPageAnew = pageChanged(pageBefore, m_page.stamp);
    outcome.selected = selected;
    return outcome;
}

} // namespace store
