#include "store/orderstore.h"

#include <QElapsedTimer>

#include <cmath>
#include <deque>
#include <limits>
#include <numeric>
#include <optional>

namespace store {

namespace {

enum class Part : char { NoRow, Kept, Placed };

// Kept rows keep their places: known ones rising along the outline (rows a command moved or made are not known, so
// every other row keeps its place).
std::vector<Part> partsOf(const std::vector<StoredPlace> &rows, bool &pending)
{
    std::vector<Part> parts(rows.size(), Part::NoRow);
    double last = -std::numeric_limits<double>::infinity();
    for (size_t p = 0; p < rows.size(); ++p) {
        const StoredPlace &row = rows[p];
        if (!row.hasRow)
            continue;
        if (!row.known || !(row.place > last)) {
            parts[p] = Part::Placed;
            continue;
        }
        last = row.place;
        parts[p] = Part::Kept;
        pending = pending || row.place != double(p);
    }
    return parts;
}

// The first place and the step between the places of m rows that go between below and above (either may be
// missing); nothing when there is no room.
std::optional<std::pair<double, double>> spread(std::optional<double> below, std::optional<double> above, double m)
{
    if (!below && !above)
        return std::nullopt;
    if (!below)
        return std::make_pair(*above - m, 1.0);
    if (!above)
        return std::make_pair(std::floor(*below) + 1, 1.0);
    if (*below == std::floor(*below) && *above - *below > m)
        return std::make_pair(*below + 1, 1.0);
    const double step = (*above - *below) / (m + 1);
    // Room enough that every place differs from its neighbours' (2^-30 of a place apart at least).
    if (!(step > std::ldexp(std::max(1.0, std::abs(*above)), -36)))
        return std::nullopt;
    return std::make_pair(*below + step, step);
}

} // namespace

std::optional<QuickOrder> planQuickOrder(const std::vector<StoredPlace> &rows)
{
    QuickOrder plan;
    std::vector<Part> parts = partsOf(rows, plan.pending);
    const int n = int(rows.size());
    // The others, a run at a time, spread between the places of the kept rows around them.
    std::optional<double> below;
    for (int p = 0; p < n;) {
        if (parts[size_t(p)] != Part::Placed) {
            if (parts[size_t(p)] == Part::Kept) {
                below = rows[size_t(p)].place;
                if (rows[size_t(p)].restated)
                    plan.writes.emplace_back(p, rows[size_t(p)].place);
            }
            ++p;
            continue;
        }
        std::vector<int> run;
        int end = p;
        for (; end < n && parts[size_t(end)] != Part::Kept; ++end) {
            if (parts[size_t(end)] == Part::Placed)
                run.push_back(end);
        }
        std::optional<double> above = end < n ? std::optional<double>(rows[size_t(end)].place) : std::nullopt;
        std::optional<std::pair<double, double>> places = spread(below, above, double(run.size()));
        // No room between the kept rows around (fractions of fractions): the kept row above is placed anew too,
        // with the rows up to the next kept one, until there is room. Past the last kept row there always is.
        while (!places && below && end < n) {
            parts[size_t(end)] = Part::Placed;
            for (; end < n && parts[size_t(end)] != Part::Kept; ++end) {
                if (parts[size_t(end)] == Part::Placed)
                    run.push_back(end);
            }
            above = end < n ? std::optional<double>(rows[size_t(end)].place) : std::nullopt;
            places = spread(below, above, double(run.size()));
        }
        if (!places)
            return std::nullopt;
        for (size_t k = 0; k < run.size(); ++k) {
            const double at = places->first + places->second * double(k);
            plan.writes.emplace_back(run[k], at);
            plan.pending = plan.pending || at != double(run[k]);
        }
        below = plan.writes.back().second;
        p = end;
    }
    return plan;
}

int OrderStore::fileLevel(int position) const
{
    const NoteRecord &record = m_model.record(position);
    return record.levelHeld ? record.file.level : m_model.level(position);
}

void OrderStore::write(int selected)
{
    // Rows are skipped only while this program knows what the file holds.
    const bool othersWrote = m_file.takeOtherWriters();
    if (othersWrote)
        forget();
    // Nothing of the outline changed since the last store found every row at its place, written or not: only
    // the rows that lose or gain the selection can differ.
    if (!othersWrote && !m_pending && m_knownAt == m_model.changes()) {
        std::vector<int> rows;
        for (const int p : {m_knownSelected, selected}) {
            if (p >= 0 && p < m_model.count() && (rows.empty() || rows.front() != p))
                rows.push_back(p);
        }
        notePlacesKnown(writePlaces(rows, selected), selected);
        return;
    }
    // One walk finds the rows that differ; few are written at their whole places at once.
    const auto [rows, misplaced] = differing(selected);
    if (misplaced && writeQuick(selected)) {
        notePlacesKnown(false, selected);
        return;
    }
    const bool written = misplaced ? writeWhole(selected) : writePlaces(rows, selected);
    // Every row is at its whole place now (a row whose write failed is written at the next store).
    m_pending = false;
    notePlacesKnown(written, selected);
}

std::pair<std::vector<int>, bool> OrderStore::differing(int selected) const
{
    std::vector<int> rows;
    bool misplaced = false;
    m_model.visitRecords([&](int p, const NoteRecord &record, int level, bool expanded) {
        if (!record.hasRow)
            return true;
        const NoteRecord::FilePlace &file = record.file;
        const bool placed = file.known && file.position == p;
        if (placed && file.level == (record.levelHeld ? file.level : level) &&
            file.state == OutlineModel::stateOf(expanded, p == selected))
            return true;
        rows.push_back(p);
        misplaced = !placed && int(rows.size()) >= m_quickFrom;
        return !misplaced;
    });
    return {std::move(rows), misplaced};
}

void OrderStore::notePlacesKnown(bool known, int selected)
{
    m_knownAt = known ? std::optional<quint64>(m_model.changes()) : std::nullopt;
    m_knownSelected = selected;
}

bool OrderStore::writeWhole(int selected)
{
    std::vector<int> all(size_t(m_model.count()));
    std::iota(all.begin(), all.end(), 0);
    return writePlaces(all, selected);
}

bool OrderStore::writePlaces(const std::vector<int> &positions, int selected)
{
    bool written = true;
    for (const int p : positions) {
        NoteRecord &record = m_model.record(p);
        if (!record.hasRow)
            continue;
        const int level = fileLevel(p);
        const int state = m_model.itemState(p, selected);
        NoteRecord::FilePlace &file = record.file;
        if (file.known && file.position == p && file.level == level && file.state == state)
            continue;
        const bool ok = m_file.updateOutlinePlace(record.ID, p, level, state);
        file = {ok, double(p), level, state};
        written = written && ok;
    }
    return written;
}

bool OrderStore::writeQuick(int selected)
{
    std::vector<StoredPlace> rows(size_t(m_model.count()));
    m_model.visitRecords([&](int p, const NoteRecord &record, int itemLevel, bool expanded) {
        const NoteRecord::FilePlace &file = record.file;
        const int level = record.levelHeld ? file.level : itemLevel;
        rows[size_t(p)] = {record.hasRow, file.known, file.position,
                           file.level != level || file.state != OutlineModel::stateOf(expanded, p == selected)};
        return true;
    });
    const std::optional<QuickOrder> plan = planQuickOrder(rows);
    if (!plan)
        return false;
    rows = {};
    bool pending = plan->pending;
    // Only the rows placed anew and the kept ones whose level or state differs are written.
    for (const auto &[p, at] : plan->writes) {
        NoteRecord &record = m_model.record(p);
        const int level = fileLevel(p);
        const int state = m_model.itemState(p, selected);
        const bool ok = m_file.updateOutlinePlace(record.ID, at, level, state);
        record.file = {ok, at, level, state};
        pending = pending || !ok;
    }
    m_pending = pending;
    return true;
}

void OrderStore::notePending()
{
    m_pending = false;
    // A file this program does not write has nothing pending.
    if (m_file.isReadOnly())
        return;
    m_model.visitRecords([this](int p, const NoteRecord &record, int, bool) {
        m_pending = record.hasRow && !(record.file.known && record.file.position == p);
        return !m_pending;
    });
}

void OrderStore::forget()
{
    m_model.changeRecords([](int, NoteRecord &record, int, bool) {
        record.file.known = false;
        return true;
    });
}

OrderStore::Due OrderStore::dueRows(int rows) const
{
    // First the rows whose places are too high, from the top down the outline, then the ones too low, from the
    // bottom up: a row then always moves to a place between its neighbours' (those above are at their places or
    // lower, those below higher), so the order stays right after every row.
    Due due;
    std::deque<int> low;
    const OutlineModel &model = m_model;
    // The rows above the first the last step found misplaced are at their places while the outline has not
    // changed since (its changes count every record handed out to change).
    const int start = model.changes() == m_scanVersion ? std::min(m_scanFrom, model.count()) : 0;
    due.firstMisplaced = model.count();
    for (int p = start; p < model.count(); ++p) {
        const NoteRecord &record = model.record(p);
        if (!record.hasRow)
            continue;
        if (!record.file.known) {
            due.unknown = true;
            break;
        }
        if (record.file.position == p)
            continue;
        due.firstMisplaced = std::min(due.firstMisplaced, p);
        ++due.misplaced;
        if (record.file.position > p) {
            if (int(due.rows.size()) < rows)
                due.rows.push_back(p);
            // A step's rows, and one more to write after them: the rest of the outline is not looked at.
            if (int(due.rows.size()) >= rows && due.misplaced > qsizetype(rows)) {
                due.complete = false;
                break;
            }
        } else if (due.rows.empty()) {
            // The lowest rows too low, kept while no row is too high.
            low.push_back(p);
            if (int(low.size()) > rows)
                low.pop_front();
        }
    }
    if (due.rows.empty())
        due.rows.assign(low.rbegin(), low.rend());
    return due;
}

StatementOutcome OrderStore::step(int rows, int selected)
{
    if (!m_pending)
        return {};
    // After another writer, the outline is read anew first: places stored from this outline could share a place
    // with their notes. The file keeps its order meanwhile.
    if (m_file.changedByOthers())
        return {};
    if (!m_file.connect())
        return {false, false, m_file.replaced()};
    if (!m_file.beginTransaction())
        return {true, false};
    if (m_file.staleTransaction()) {
        // Another writer came in since the look above: nothing is stored until its commit is read in.
        m_file.rollbackTransaction();
        return {};
    }
    // The rows left misplaced once the step is done, when known without another look at the outline.
    std::optional<qsizetype> left;
    const bool others = m_file.takeOtherWriters();
    const Due due = others ? Due{true, {}, 0} : dueRows(rows);
    if (due.unknown) {
        // What the file holds is not known: its order is written whole.
        forget();
        writeWhole(selected);
    } else {
        // A step ends after some 15 ms of writing, whatever its rows: a slow machine's window waits no longer. Each
        // row written keeps the file's order right, so the rest waits for the next step.
        constexpr qint64 writingNanoseconds = 15'000'000;
        QElapsedTimer writing;
        writing.start();
        left = due.misplaced;
        for (const int p : due.rows) {
            NoteRecord &record = m_model.record(p);
            NoteRecord::FilePlace &file = record.file;
            const bool ok = m_file.updateOutlinePlace(record.ID, p, file.level, file.state);
            file = {ok, double(p), file.level, file.state};
            // A row that could not be written is not known any more: the next step writes the order whole.
            *left -= ok ? 1 : 0;
            if (!ok)
                left.reset();
            if (writing.nsecsElapsed() >= writingNanoseconds || !left)
                break;
        }
    }
    const bool committed = m_file.commitTransaction();
    if (!committed) {
        m_file.rollbackTransaction();
        forget();
        left.reset();
    }
    if (left && !m_file.isReadOnly()) {
        m_pending = *left > 0 || !due.complete;
        // The next step looks from the first row this one found misplaced: those above it are at their places.
        m_scanFrom = due.firstMisplaced;
        m_scanVersion = m_model.changes();
    } else {
        notePending();
    }
    return {true, committed};
}

StatementOutcome OrderStore::finish(int selected)
{
    // The rows too high, then the rows too low (a step does one kind); a failed step ends it.
    StatementOutcome outcome;
    for (int pass = 0; pass < 3 && m_pending; ++pass) {
        outcome = step(std::numeric_limits<int>::max(), selected);
        if (!outcome.ok)
            break;
    }
    return outcome;
}

double OrderStore::placeFor(int position) const
{
    const NoteRecord &record = m_model.record(position);
    if (!m_pending)
        return position;
    if (record.file.known)
        return record.file.position;
    // Between the known places around it.
    std::optional<double> below;
    std::optional<double> above;
    for (int p = position - 1; p >= 0 && !below; --p) {
        if (m_model.record(p).hasRow && m_model.record(p).file.known)
            below = m_model.record(p).file.position;
    }
    for (int p = position + 1; p < m_model.count() && !above; ++p) {
        if (m_model.record(p).hasRow && m_model.record(p).file.known)
            above = m_model.record(p).file.position;
    }
    if (below && above)
        return (*below + *above) / 2;
    return below ? *below + 1 : above ? *above - 1 : position;
}

} // namespace store
