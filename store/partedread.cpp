#include "store/partedread.h"

#include "store/noterows.h"
#include "store/statements.h"

#include <limits>
#include <thread>
#include <vector>

namespace store {

namespace {

// Rows of the table read in its own order, with their places and the blocks that hold their texts.
struct TablePart
{
    qint64 first = 0;
    qint64 last = 0;
    NoteList rows; // a deque: its records never move as it grows, nor when the list is handed on
    std::vector<PlaceKey> keys;
    TextArena texts;
    // Disordered: a row ID below the part's range or not above the one before (a damaged table, whose
    // parts the engine's own reading of the whole table may not give).
    enum class Outcome { Unread, Read, OtherPlace, Failed, Disordered } outcome = Outcome::Unread;
    bool html = false;
    // The file's change counter while the part's read lock was held.
    std::optional<quint32> counter;
    // The row IDs of the part's first row and of the row the engine gives after its last (nothing at the
    // table's end).
    std::optional<qint64> firstId;
    std::optional<qint64> nextId;

    void clear()
    {
        rows = {};
        keys = {};
        texts.clear();
        outcome = Outcome::Unread;
        html = false;
        firstId.reset();
        nextId.reset();
    }

    // The pending query's rows; texts kept in the part's own arena when keepTexts. A query of one part among
    // others gives each row's ID last, which must lie in the part's range and rise; it runs on past the range,
    // and the first row beyond it ends the part.
    void read(NoteDatabase &db, bool keepTexts, const KnownContents *known, bool checkIds)
    {
        const Places places(db);
        const int idPlace = checkIds ? db.columnCount() - 1 : -1;
        std::optional<qint64> previous;
        while (db.nextRow()) {
            if (idPlace >= 0) {
                const qint64 id = db.int64Column(idPlace);
                if (db.isIntColumn(idPlace) && id > last) {
                    nextId = id;
                    break;
                }
                if (!db.isIntColumn(idPlace) || id < first || (previous && id <= *previous)) {
                    db.finishQuery();
                    clear();
                    outcome = Outcome::Disordered;
                    return;
                }
                previous = id;
                if (!firstId)
                    firstId = id;
            }
            const PlaceKey key = PlaceKey::of(db, places.levelV);
            if (key.kind == PlaceKey::Other) {
                db.finishQuery();
                clear();
                outcome = Outcome::OtherPlace;
                return;
            }
            keys.push_back(key);
            rows.emplace_back();
            NoteRecord &record = rows.back();
            places.read(db, record, keepTexts ? &texts : nullptr, known);
            html = html || holdsHtml(record);
        }
        // Rows that end in an error are no whole table.
        outcome = db.stepFailed() ? Outcome::Failed : Outcome::Read;
        db.finishQuery();
    }
};

// A name of the table's row ID that no column of the pending query takes, or nothing.
QString rowIdName(const NoteDatabase &db)
{
    for (const QString name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (db.columnPlace(name) < 0)
            return name;
    }
    return {};
}

// At most parts ranges of row IDs, first to last, each spanning at least rowsEach of them, that together hold
// every row; one when the table has no row IDs to split by, or when a write between the parts' reads could not
// be told.
std::vector<std::pair<qint64, qint64>> tableParts(NoteDatabase &db, const QString &rowId, int most, qint64 rowsEach)
{
    constexpr qint64 lowestId = std::numeric_limits<qint64>::min();
    constexpr qint64 highestId = std::numeric_limits<qint64>::max();
    if (most < 2 || rowId.isEmpty() || !db.changeCounter())
        return {{lowestId, highestId}};
    // A table without row IDs (or a view) has none to give. Each bound a query of its own, which the engine
    // answers from one end of the table; min and max in one query are a scan of the whole table.
    if (!db.query(QStringLiteral("SELECT (SELECT min(%1) FROM Notes), (SELECT max(%1) FROM Notes)").arg(rowId)) ||
        !db.nextRow() ||
        !db.isIntColumn(0) || !db.isIntColumn(1)) {
        db.finishQuery();
        return {{lowestId, highestId}};
    }
    const qint64 lowest = db.int64Column(0);
    const qint64 highest = db.int64Column(1);
    db.finishQuery();
    // Unsigned, so that no step overflows; the bounds are whole row IDs all the same.
    const quint64 span = quint64(highest) - quint64(lowest);
    const quint64 count = std::min<quint64>(quint64(most), span / quint64(std::max<qint64>(1, rowsEach)));
    std::vector<std::pair<qint64, qint64>> parts{{lowestId, highestId}};
    for (quint64 k = 1; k < count; ++k) {
        const qint64 first = qint64(quint64(lowest) + span / count * k);
        parts.back().second = first - 1;
        parts.emplace_back(first, highestId);
    }
    return parts;
}

// The queries of the parts: the first is the start of the engine's reading of the whole table; every other part
// begins where the engine seeks its first row ID. Each runs on to the first row beyond its range.
struct PartQueries
{
    QString first;
    QString part;
    bool whole;

    bool ask(NoteDatabase &db, const TablePart &table, bool isFirst) const
    {
        if (whole)
            return db.query(sql::selectNotesInTable);
        if (isFirst)
            return db.query(first);
        db.setInt(0, table.first);
        return db.query(part);
    }
};

// Each part but the first on a connection of its own, side by side with the first on db.
void readParts(NoteDatabase &db, const QString &path, std::vector<TablePart> &parts, const PartQueries &queries,
               bool keepTexts, const KnownContents *known)
{
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < parts.size(); ++k) {
        helpers.emplace_back([&part = parts[k], &queries, &path, keepTexts, known] {
            NoteDatabase own;
            // Never waits for another program's lock, which a writer waiting for this connection's read
            // lock to go would hold: such a part is read again on the first connection.
            own.setLockWait([] { return false; });
            if (own.open(path) && own.update(sql::beginRead) == 1) {
                if (queries.ask(own, part, false))
                    part.read(own, keepTexts, known, true);
                part.counter = own.changeCounter();
                own.update(sql::endRead);
                own.finishQuery();
            }
        });
    }
    const bool inParts = parts.size() > 1;
    if (queries.ask(db, parts[0], true))
        parts[0].read(db, keepTexts, known, inParts);
    for (std::thread &helper : helpers)
        helper.join();
}

// The parts count only when every one was read with the file's change counter the same as db's (no write came
// between), each part's IDs rise in its range, and each part that holds rows begins with the row the engine gave
// after the part before that held any (the first part's start being the table's), the last ending at the table's
// end: together they are then the engine's reading of the whole table, row for row, in its order.
bool partsAgree(NoteDatabase &db, std::vector<TablePart> &parts)
{
    parts[0].counter = db.changeCounter();
    bool agree = parts[0].counter.has_value();
    // The row the parts so far are followed by in the engine's reading.
    std::optional<qint64> after = parts[0].nextId;
    for (size_t k = 0; k < parts.size(); ++k) {
        const TablePart &part = parts[k];
        agree = agree && part.outcome == TablePart::Outcome::Read && part.counter == parts[0].counter;
        if (k > 0 && part.firstId) {
            agree = agree && after == part.firstId;
            after = part.nextId;
        }
    }
    return agree && !after;
}

// The rows stay in the lists they were read into; only their order is made, ties in the table's order.
std::optional<bool> handOn(std::vector<TablePart> &parts, LoadedRows &rows, TextArena *texts, bool &html)
{
    size_t count = 0;
    bool inOrder = true;
    const PlaceKey *previous = nullptr;
    for (const TablePart &part : parts) {
        // A part that could not be asked for at all leaves the order to the engine.
        if (part.outcome == TablePart::Outcome::OtherPlace || part.outcome == TablePart::Outcome::Unread)
            return std::nullopt;
        if (part.outcome == TablePart::Outcome::Failed)
            return false;
        for (const PlaceKey &key : part.keys) {
            inOrder = inOrder && (!previous || !(key < *previous));
            previous = &key;
        }
        count += part.rows.size();
    }
    rows.order.reserve(count);
    std::vector<const PlaceKey *> keys;
    if (!inOrder)
        keys.reserve(count);
    for (TablePart &part : parts) {
        for (size_t k = 0; k < part.rows.size(); ++k) {
            rows.order.push_back(&part.rows[k]);
            if (!inOrder)
                keys.push_back(&part.keys[k]);
        }
        html = html || part.html;
        if (texts)
            texts->adopt(part.texts);
    }
    if (!inOrder) {
        // Its sort keeps the order of equal keys, as the engine's does.
        std::vector<NoteRecord *> sorted(rows.order);
        std::vector<size_t> order(count);
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return *keys[a] < *keys[b]; });
        for (size_t k = 0; k < count; ++k)
            sorted[k] = rows.order[order[k]];
        rows.order.swap(sorted);
    }
    // A list moved keeps its records where they are.
    for (TablePart &part : parts)
        rows.lists.push_back(std::move(part.rows));
    return true;
}

} // namespace

std::optional<bool> readInTableOrder(NoteDatabase &db, const QString &path, int most, qint64 rowsEach,
                                     LoadedRows &rows, RowTexts texts, bool &html)
{
    if (!db.query(sql::selectNotesInTable))
        return std::nullopt;
    if (Places(db).levelV < 0) {
        db.finishQuery();
        return std::nullopt;
    }
    const QString rowId = rowIdName(db);
    db.finishQuery();
    const std::vector<std::pair<qint64, qint64>> ranges = tableParts(db, rowId, most, rowsEach);
    std::vector<TablePart> parts(ranges.size());
    for (size_t k = 0; k < parts.size(); ++k)
        std::tie(parts[k].first, parts[k].last) = ranges[k];
    const PartQueries queries{QStringLiteral("SELECT *, %1 FROM Notes").arg(rowId),
                              QStringLiteral("SELECT *, %1 FROM Notes WHERE %1 >= ?").arg(rowId), parts.size() == 1};
    readParts(db, path, parts, queries, texts.arena != nullptr, texts.known);
    // Otherwise (a lock that could not be had at once, a damaged table whose seeks and whole reading differ) the
    // table is read whole here.
    if (parts.size() > 1 && !partsAgree(db, parts)) {
        for (TablePart &part : parts) {
            part.clear();
            part.outcome = TablePart::Outcome::Read;
        }
        if (db.query(sql::selectNotesInTable))
            parts[0].read(db, texts.arena != nullptr, texts.known, false);
        else
            parts[0].outcome = TablePart::Outcome::Unread;
    }
    return handOn(parts, rows, texts.arena, html);
}

} // namespace store
