#include "store/notefile.h"

#include "base/notetext.h"

#include "store/outlinemodel.h"
#include "store/statements.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <limits>
#include <thread>
#include <cmath>
#include <array>
#include <unordered_map>
#include <vector>

namespace store {

namespace {

// A depth as a file from elsewhere may hold it (any 64-bit value), bounded so that every sum with it stays an int:
// far deeper than any outline shows, and exact for every depth this program writes.
int storedDepth(qint64 depth)
{
    constexpr qint64 deepest = 1 << 20;
    return int(std::clamp(depth, -deepest, deepest));
}

// The columns a note record is read from, found by name in each result, so a file whose table has
// its columns in another order, or more of them, is read all the same.
struct Places
{
    int id, title, levelV, levelH, created, modified, textColor, backColor, expanded, titleColor, text, icon, fontType,
        fontName, fontSize;

    explicit Places(const NoteDatabase &db)
        : id(db.columnPlace(QStringLiteral("ID"))), title(db.columnPlace(QStringLiteral("Title"))),
          levelV(db.columnPlace(QStringLiteral("Level_V"))), levelH(db.columnPlace(QStringLiteral("Level_H"))),
          created(db.columnPlace(QStringLiteral("Date_C"))), modified(db.columnPlace(QStringLiteral("Date_M"))),
          textColor(db.columnPlace(QStringLiteral("Color_FG"))), backColor(db.columnPlace(QStringLiteral("Color_BG"))),
          expanded(db.columnPlace(QStringLiteral("Expanded"))),
          titleColor(db.columnPlace(QStringLiteral("Color_Title"))), text(db.columnPlace(QStringLiteral("Full_Text"))),
          icon(db.columnPlace(QStringLiteral("Icon_Number"))), fontType(db.columnPlace(QStringLiteral("Font_Type"))),
          fontName(db.columnPlace(QStringLiteral("Font_Name"))), fontSize(db.columnPlace(QStringLiteral("Font_Size")))
    {
    }

    // The stamps, which only the shown note needs.
    std::pair<QString, QString> stamps(const NoteDatabase &db) const
    {
        return {db.textColumn(created), db.textColumn(modified)};
    }

    // texts, when given, keeps the note's text instead of an allocation of its own.
    void read(const NoteDatabase &db, NoteRecord &record, TextArena *texts = nullptr) const
    {
        record.ID = db.int64Column(id);
        record.hasRow = true;
        record.Title = texts ? texts->keepText(db.utf8View(title)) : db.textColumn(title);
        record.Color_FG = db.intColumn(textColor);
        record.Color_BG = db.intColumn(backColor);
        record.Color_Title = db.intColumn(titleColor);
        record.Full_Text = texts ? texts->keep(db.utf8View(text)) : db.utf8Column(text);
        record.Icon_Number = db.intColumn(icon);
        record.Font_Type = db.intColumn(fontType);
        record.Font_Name = db.textColumn(fontName);
        record.Font_Size = db.intColumn(fontSize);
        // NULL or non-integer values differ from anything the store would write, so they count as unknown.
        // A place may be a fraction: the order of a big outline is stored whole a while after a command.
        record.file.known = db.isNumberColumn(levelV) && db.isIntColumn(levelH) && db.isIntColumn(expanded);
        record.file.position = db.doubleColumn(levelV);
        record.file.level = storedDepth(db.int64Column(levelH));
        record.file.state = db.intColumn(expanded);
    }
};

// A row's stored place as ORDER BY Level_V sorts it: NULL first, then the numbers by value, an integer and a
// real compared exactly. Texts and blobs sort after them by the column's collation, which only the engine knows.
struct PlaceKey
{
    enum Kind { Null, Integer, Real, Other } kind = Null;
    qint64 integer = 0;
    double real = 0;

    static PlaceKey of(const NoteDatabase &db, int place)
    {
        if (db.isNullColumn(place))
            return {};
        if (db.isIntColumn(place))
            return {Integer, db.int64Column(place), 0};
        if (db.isNumberColumn(place))
            return {Real, 0, db.doubleColumn(place)};
        return {Other, 0, 0};
    }

    // -1, 0 or 1 as integer compares with real (never NaN: the engine stores NaN as NULL).
    static int compare(qint64 integer, double real)
    {
        if (real < -9223372036854775808.0)
            return 1;
        if (real >= 9223372036854775808.0)
            return -1;
        const auto whole = qint64(real);
        if (integer != whole)
            return integer < whole ? -1 : 1;
        const auto asReal = double(integer);
        return asReal < real ? -1 : asReal > real ? 1 : 0;
    }

    bool operator<(const PlaceKey &other) const
    {
        if (kind == Null || other.kind == Null)
            return kind == Null && other.kind != Null;
        if (kind == Integer && other.kind == Integer)
            return integer < other.integer;
        if (kind == Real && other.kind == Real)
            return real < other.real;
        return kind == Integer ? compare(integer, other.real) < 0 : compare(other.integer, real) > 0;
    }
};

} // namespace

void NoteFile::setPath(const QString &path)
{
    m_db.close();
    m_watch.close();
    m_path = path;
    m_loaded.reset();
    m_counter.reset();
    m_othersWrote = true;
}

bool NoteFile::connect()
{
    // A missing file is no other file: opening it fails on its own.
    const std::optional<FileIdentity> identity = fileIdentity(m_path);
    m_replaced = m_loaded && identity && identity != m_loaded;
    if (m_replaced) {
        m_db.close();
        m_error = QStringLiteral("The file changed on disk: ") + m_path;
        return false;
    }
    if (!m_db.open(m_path)) {
        m_error = QStringLiteral("Can't open ") + m_path;
        return false;
    }
    return true;
}

void NoteFile::forgetLoadedFile()
{
    m_watch.close();
    m_loaded.reset();
    m_replaced = false;
}

void NoteFile::rememberLoadedFile(std::optional<quint32> changeCounter)
{
    m_loaded = fileIdentity(m_path);
    m_replaced = false;
    m_counter = changeCounter;
    if (!changeCounter) {
        watchVersions();
    } else {
        m_watch.close();
        m_version.reset();
    }
    m_othersWrote = !changeCounter && !m_version;
}

std::optional<qint64> NoteFile::versionBeforeRead()
{
    if (!m_watch.isOpen()) {
        // Asking it never waits for another program's lock.
        m_watch.setLockWait([] { return false; });
        if (!m_watch.open(m_path))
            return std::nullopt;
    }
    return m_watch.dataVersion();
}

void NoteFile::watchVersions()
{
    // Kept while the file is loaded.
    m_version = m_loaded ? versionBeforeRead() : std::nullopt;
    if (!m_version)
        m_watch.close();
}

bool NoteFile::versionMoved()
{
    if (!m_version || !m_watch.isOpen())
        return false;
    const std::optional<qint64> version = m_watch.dataVersion();
    return !version || version != m_version;
}

void NoteFile::takeVersion()
{
    if (m_version && m_watch.isOpen())
        m_version = m_watch.dataVersion();
}

bool NoteFile::takeOtherWriters()
{
    const bool wrote = m_othersWrote;
    m_othersWrote = !m_counter && !m_version;
    return wrote;
}

void NoteFile::lookForOtherWriters()
{
    if (!m_counter && m_version) {
        if (versionMoved()) {
            m_othersWrote = true;
            ++m_foreignWrites;
            takeVersion();
        }
        return;
    }
    const std::optional<quint32> counter = m_db.changeCounter();
    if (!counter || counter != m_counter) {
        m_othersWrote = true;
        ++m_foreignWrites;
        // Seen now: the same write is not counted again.
        m_counter = counter;
    }
}

bool NoteFile::ensureOpen()
{
    return m_db.isOpen() || connect();
}

bool NoteFile::run(const QString &statement)
{
    if (!ensureOpen())
        return false;
    const bool ok = m_db.update(statement) == 1;
    if (!ok)
        m_error = m_db.lastError();
    m_db.finishQuery();
    return ok;
}

bool NoteFile::write(const QString &statement)
{
    // A write that is a transaction of its own: the change counter is compared before it and taken after
    // it. (Writes inside a transaction are looked at when the transaction begins and ends.)
    if (m_beforeWrite)
        m_beforeWrite();
    if (m_readOnly) {
        m_error = QStringLiteral("The file is open read-only: ") + m_path;
        return false;
    }
    if (!ensureOpen())
        return false;
    if (m_db.inTransaction())
        return run(statement);
    lookForOtherWriters();
    const bool ok = run(statement);
    m_counter = m_db.changeCounter();
    takeVersion();
    return ok;
}

bool NoteFile::createNotesTable()
{
    return write(sql::createNotesTable);
}

bool NoteFile::readAllNotes(LoadedRows &rows, TextArena *texts)
{
    rows.clear();
    if (!ensureOpen())
        return false;
    // One read transaction: the file cannot change between the queries, and the change counter read at
    // its end belongs to what was read.
    if (m_db.update(sql::beginRead) != 1) {
        m_error = m_db.lastError();
        return false;
    }
    m_readHtml = false;
    // Taken before the read: a commit between the two is seen once more, never missed.
    const std::optional<qint64> version = versionBeforeRead();
    const std::optional<bool> quick = readInTableOrder(rows, texts);
    const bool read = quick ? *quick : readSorted(rows, texts);
    if (!read)
        m_error = m_db.lastError();
    const std::optional<quint32> counter = m_db.changeCounter();
    m_db.update(sql::endRead);
    m_db.finishQuery();
    if (read) {
        rememberLoadedFile(counter);
        if (!counter && version) {
            m_version = version;
            m_othersWrote = false;
        }
    }
    return read;
}

namespace {
// Whether the note is HTML, told while its text's first bytes are still at hand.
bool holdsHtml(const NoteRecord &record)
{
    return base::noteKind(QByteArrayView(record.Full_Text)) == base::NoteKind::Html;
}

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
    void read(NoteDatabase &db, bool keepTexts, bool checkIds)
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
            places.read(db, record, keepTexts ? &texts : nullptr);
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
} // namespace

std::optional<bool> NoteFile::readInTableOrder(LoadedRows &rows, TextArena *texts)
{
    // One pass over the table as the engine keeps it (a big one in parts side by side), then the rows handed on
    // in their stored order, ties in the table's order, as ORDER BY Level_V gives them (its sort keeps the order
    // of equal keys) without the second pass over the table that sort needs. A place that is text or a blob
    // leaves the order to the engine.
    if (!m_db.query(sql::selectNotesInTable))
        return std::nullopt;
    if (Places(m_db).levelV < 0) {
        m_db.finishQuery();
        return std::nullopt;
    }
    const QString rowId = rowIdName(m_db);
    m_db.finishQuery();
    const std::vector<std::pair<qint64, qint64>> ranges = tableParts(m_db, rowId, m_readParts, m_rowsEachPart);
    std::vector<TablePart> parts(ranges.size());
    for (size_t k = 0; k < parts.size(); ++k)
        std::tie(parts[k].first, parts[k].last) = ranges[k];
    // The first part is the start of the engine's reading of the whole table; every other part begins where
    // the engine seeks its first row ID. Each runs on to the first row beyond its range.
    const QString firstQuery = QStringLiteral("SELECT *, %1 FROM Notes").arg(rowId);
    const QString partQuery = QStringLiteral("SELECT *, %1 FROM Notes WHERE %1 >= ?").arg(rowId);
    const auto query = [&](NoteDatabase &db, const TablePart &part) {
        if (parts.size() == 1)
            return db.query(sql::selectNotesInTable);
        if (&part == &parts[0])
            return db.query(firstQuery);
        db.setInt(0, part.first);
        return db.query(partQuery);
    };
    // A big table is read in parts of row IDs side by side, each on a connection of its own; the first on
    // this one, whose read lock is held until every part is in. The parts count only when every one was read
    // with the file's change counter the same as here (no write came between), each part's IDs rise in its
    // range, and each part that holds rows begins with the row the engine gave after the part before that held
    // any (the first part's start being the table's), the last ending at the table's end: together they are
    // then the engine's reading of the whole table, row for row, in its order. Otherwise (a lock that could not
    // be had at once, a damaged table whose seeks and whole reading differ) the table is read whole here.
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < parts.size(); ++k) {
        helpers.emplace_back([&part = parts[k], &query, path = m_path, keepTexts = texts != nullptr] {
            NoteDatabase db;
            // Never waits for another program's lock, which a writer waiting for this connection's read
            // lock to go would hold: such a part is read again on the first connection.
            db.setLockWait([] { return false; });
            if (db.open(path) && db.update(sql::beginRead) == 1) {
                if (query(db, part))
                    part.read(db, keepTexts, true);
                part.counter = db.changeCounter();
                db.update(sql::endRead);
                db.finishQuery();
            }
        });
    }
    const bool inParts = parts.size() > 1;
    if (query(m_db, parts[0]))
        parts[0].read(m_db, texts != nullptr, inParts);
    for (std::thread &helper : helpers)
        helper.join();
    if (inParts) {
        parts[0].counter = m_db.changeCounter();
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
        if (!agree || after) {
            for (TablePart &part : parts) {
                part.clear();
                part.outcome = TablePart::Outcome::Read;
            }
            if (m_db.query(sql::selectNotesInTable))
                parts[0].read(m_db, texts != nullptr, false);
            else
                parts[0].outcome = TablePart::Outcome::Unread;
        }
    }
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
    // The rows stay in the lists they were read into; only their order is made.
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
        m_readHtml = m_readHtml || part.html;
        if (texts)
            texts->adopt(part.texts);
    }
    if (!inOrder) {
        std::vector<size_t> order(count);
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return *keys[a] < *keys[b]; });
        std::vector<NoteRecord *> sorted(count);
        for (size_t k = 0; k < count; ++k)
            sorted[k] = rows.order[order[k]];
        rows.order.swap(sorted);
    }
    // A list moved keeps its records where they are.
    for (TablePart &part : parts)
        rows.lists.push_back(std::move(part.rows));
    return true;
}

bool NoteFile::readSorted(LoadedRows &rows, TextArena *texts)
{
    if (!m_db.query(sql::selectAllNotes))
        return false;
    const Places places(m_db);
    NoteList &list = rows.lists.emplace_back();
    while (m_db.nextRow()) {
        NoteRecord &record = list.emplace_back();
        places.read(m_db, record, texts);
        m_readHtml = m_readHtml || holdsHtml(record);
        rows.order.push_back(&record);
    }
    const bool failed = m_db.stepFailed();
    m_db.finishQuery();
    return !failed;
}

NoteFile::Found NoteFile::queryNote(qint64 id)
{
    if (!ensureOpen())
        return Found::Failed;
    m_db.setInt(0, id);
    if (!m_db.query(sql::selectNoteById)) {
        m_error = m_db.lastError();
        return Found::Failed;
    }
    return m_db.nextRow() ? Found::Row : Found::NoRow;
}

NoteFile::Found NoteFile::readNote(qint64 id, NoteRecord &record, std::pair<QString, QString> *stamps)
{
    const Found found = queryNote(id);
    if (found == Found::Row) {
        const Places places(m_db);
        places.read(m_db, record);
        if (stamps)
            *stamps = places.stamps(m_db);
    }
    m_db.finishQuery();
    return found;
}

NoteFile::Found NoteFile::findNote(qint64 id)
{
    const Found found = queryNote(id);
    m_db.finishQuery();
    return found;
}

NoteFile::Found NoteFile::readTextAndStamp(qint64 id, QByteArray &text, QString &modified)
{
    if (!ensureOpen())
        return Found::Failed;
    m_db.setInt(0, id);
    if (!m_db.query(sql::selectTextAndStamp)) {
        m_error = m_db.lastError();
        m_db.finishQuery();
        return Found::Failed;
    }
    const bool row = m_db.nextRow();
    if (row) {
        text = m_db.utf8Column(0);
        modified = m_db.textColumn(1);
    }
    m_db.finishQuery();
    return row ? Found::Row : Found::NoRow;
}

bool NoteFile::readContents(const std::function<void(NoteContent &&)> &take)
{
    if (!ensureOpen())
        return false;
    if (!m_db.query(sql::selectNoteContents)) {
        m_error = m_db.lastError();
        m_db.finishQuery();
        return false;
    }
    const Places places(m_db);
    const auto look = [this](int place) -> std::optional<int> {
        return m_db.isIntColumn(place) ? std::optional<int>(m_db.intColumn(place)) : std::nullopt;
    };
    while (m_db.nextRow()) {
        NoteContent note{m_db.int64Column(places.id), m_db.textColumn(places.title), m_db.textColumn(places.modified),
                         m_db.utf8Column(places.text)};
        note.created = m_db.textColumn(places.created);
        note.depth = storedDepth(m_db.int64Column(places.levelH));
        note.expanded = m_db.intColumn(places.expanded) == OutlineModel::stateExpanded;
        note.titleColor = look(places.titleColor);
        note.icon = look(places.icon);
        note.textColor = look(places.textColor);
        note.backColor = look(places.backColor);
        take(std::move(note));
    }
    m_db.finishQuery();
    return true;
}

bool NoteFile::readStamps(const std::function<void(qint64, QString, QString)> &take)
{
    if (!ensureOpen())
        return false;
    if (!m_db.query(sql::selectStamps)) {
        m_error = m_db.lastError();
        m_db.finishQuery();
        return false;
    }
    while (m_db.nextRow())
        take(m_db.int64Column(0), m_db.textColumn(1), m_db.textColumn(2));
    m_db.finishQuery();
    return true;
}

bool NoteFile::changedByOthers()
{
    if (!m_loaded || fileIdentity(m_path) != m_loaded)
        return false;
    if (!m_counter)
        return versionMoved();
    const std::optional<quint32> counter = counterNow();
    return counter && counter != m_counter;
}

std::optional<quint32> NoteFile::counterNow()
{
    // Through the connection's own handle: closing a second handle would drop the connection's locks.
    if (m_db.isOpen())
        return m_db.changeCounter();
    QFile file(m_path);
    unsigned char header[NoteDatabase::headerSize];
    if (!file.open(QIODevice::ReadOnly) ||
        file.read(reinterpret_cast<char *>(header), sizeof header) != qint64(sizeof header))
        return std::nullopt;
    return NoteDatabase::changeCounterIn(header);
}

bool NoteFile::beginTransaction()
{
    if (m_beforeWrite)
        m_beforeWrite();
    if (m_readOnly) {
        m_error = QStringLiteral("The file is open read-only: ") + m_path;
        return false;
    }
    // The transaction takes the write lock at once, so the counter read now stays true until it ends.
    if (!run(sql::begin))
        return false;
    lookForOtherWriters();
    return true;
}

void NoteFile::rollbackTransaction()
{
    run(sql::rollback);
}

bool NoteFile::commitTransaction()
{
    if (!run(sql::commit))
        return false;
    m_counter = m_db.changeCounter();
    takeVersion();
    return true;
}

void NoteFile::setPlace(int index, double place)
{
    // Whole places as integers, as the file has always held them; a place between two others as a real.
    if (place == std::floor(place) && std::abs(place) < 1e15) {
        m_db.setInt(index, qint64(place));
    } else {
        ColumnValue real;
        real.type = ColumnValue::Type::Real;
        real.real = place;
        m_db.setValue(index, real);
    }
}

bool NoteFile::updateOutlinePlace(qint64 id, double position, int level, int state)
{
    if (!ensureOpen())
        return false;
    setPlace(0, position);
    m_db.setInt(1, level);
    m_db.setInt(2, state);
    m_db.setInt(3, id);
    return run(sql::updateOutlinePlace);
}

bool NoteFile::updateNotePage(qint64 id, const PageRow &row)
{
    if (!ensureOpen())
        return false;
    m_db.setText(0, row.title);
    setPlace(1, row.position);
    m_db.setInt(2, row.level);
    m_db.setText(3, row.modified);
    m_db.setText(4, row.text);
    m_db.setInt(5, row.textColor);
    m_db.setInt(6, row.backColor);
    m_db.setInt(7, id);
    return write(sql::updateNotePage);
}

std::optional<qint64> NoteFile::insertNote(const QString &title, double position, int level, const QString &created,
                                           const QString &text)
{
    if (!ensureOpen())
        return std::nullopt;
    m_db.setText(0, title);
    setPlace(1, position);
    m_db.setInt(2, level);
    m_db.setText(3, created);
    m_db.setText(4, text);
    if (!write(sql::insertNote))
        return std::nullopt;
    // The connection knows the row it made; no need to look it up by position.
    return m_db.lastInsertRowId();
}

bool NoteFile::deleteNote(qint64 id)
{
    if (!ensureOpen())
        return false;
    m_db.setInt(0, id);
    return write(sql::deleteNote);
}

bool NoteFile::updateTitleColor(qint64 id, int color)
{
    return write(sql::updateTitleColor(color, id));
}

bool NoteFile::updateIconNumber(qint64 id, int icon)
{
    return write(sql::updateIconNumber(icon, id));
}

bool NoteFile::updateNoteFont(qint64 id, const QString &name, int type, int size)
{
    if (!ensureOpen())
        return false;
    m_db.setText(0, name);
    m_db.setInt(1, type);
    m_db.setInt(2, size);
    m_db.setInt(3, id);
    return write(sql::updateNoteFont);
}

namespace {
// A column name from the file, as an identifier of a statement: in double quotes, inner quotes doubled.
QString quotedName(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}
} // namespace

std::optional<RowValues> NoteFile::readRow(qint64 id)
{
    if (!ensureOpen())
        return std::nullopt;
    m_db.setInt(0, id);
    if (!m_db.query(sql::selectNoteById)) {
        m_error = m_db.lastError();
        m_db.finishQuery();
        return std::nullopt;
    }
    std::optional<RowValues> row;
    if (m_db.nextRow())
        row = m_db.rowValues();
    m_db.finishQuery();
    return row;
}

bool NoteFile::writeColumns(qint64 id, const RowValues &columns)
{
    if (columns.empty())
        return true;
    if (!ensureOpen())
        return false;
    QString statement = QStringLiteral("UPDATE Notes SET ");
    for (size_t k = 0; k < columns.size(); ++k) {
        statement += (k ? QStringLiteral(", ") : QString()) + quotedName(columns[k].first) + QStringLiteral("=?");
        m_db.setValue(int(k), columns[k].second);
    }
    statement += QStringLiteral(" WHERE ID=?");
    m_db.setInt(int(columns.size()), id);
    return run(statement);
}

std::optional<qint64> NoteFile::insertRow(const RowValues &row, bool keepId)
{
    if (!ensureOpen())
        return std::nullopt;
    std::optional<qint64> id;
    for (const auto &[name, value] : row) {
        if (name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0 && value.type == ColumnValue::Type::Integer)
            id = value.integer;
    }
    if (keepId && id && findNote(*id) != Found::NoRow)
        keepId = false;
    QString names;
    QString places;
    int index = 0;
    for (const auto &[name, value] : row) {
        if (!keepId && name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
            continue;
        names += (index ? QStringLiteral(", ") : QString()) + quotedName(name);
        places += index ? QStringLiteral(", ?") : QStringLiteral("?");
        m_db.setValue(index++, value);
    }
    if (!run(QStringLiteral("INSERT INTO Notes (") + names + QStringLiteral(") VALUES (") + places + u')'))
        return std::nullopt;
    return m_db.lastInsertRowId();
}

} // namespace store
