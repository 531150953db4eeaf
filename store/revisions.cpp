#include "store/revisions.h"

#include <QCryptographicHash>
#include <QSysInfo>

#include <algorithm>
#include <map>
#include <set>

namespace store {

namespace {

const QString stampFormat = QStringLiteral("yyyyMMdd_HHmmss");

// A revision's time as stampFormat writes it, read without the toolkit's general parser (which is set up anew
// for every string: a thousand revisions a command); an invalid time when the text is no such stamp.
QDateTime stampTime(QStringView text)
{
    if (text.size() != 15 || text[8] != u'_')
        return {};
    int fields[6] = {};
    const int starts[6] = {0, 4, 6, 9, 11, 13};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    for (int f = 0; f < 6; ++f) {
        for (int k = starts[f]; k < starts[f] + widths[f]; ++k) {
            if (text[k] < u'0' || text[k] > u'9')
                return {};
            fields[f] = fields[f] * 10 + (text[k].unicode() - u'0');
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// Seconds of a local time, counted as if it were UTC (the time is kept as the clock on the wall showed it), and
// back; an invalid time outside the years a date holds.
constexpr qint64 unixDay = 2440588;

qint64 secondsOf(const QDateTime &when)
{
    return (when.date().toJulianDay() - unixDay) * 86400 + when.time().msecsSinceStartOfDay() / 1000;
}

QDateTime timeOf(qint64 seconds)
{
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const QDate date = QDate::fromJulianDay(days + unixDay);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(seconds - days * 86400) * 1000));
}

const QString createTables = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Note_History (ID INTEGER PRIMARY KEY, Dictionary_ID INTEGER, Log BLOB, Base BLOB);"
    "CREATE TABLE IF NOT EXISTS Note_History_Bases (ID INTEGER PRIMARY KEY, Base BLOB);"
    "CREATE TABLE IF NOT EXISTS Note_History_Dictionaries (ID INTEGER PRIMARY KEY, Dictionary BLOB)");
const QString selectTables = QStringLiteral(
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Note_History', 'Note_History_Bases', "
    "'Note_History_Dictionaries')");
const QString selectPacks =
    QStringLiteral("SELECT ID, Dictionary_ID, Log FROM Note_History WHERE ID BETWEEN ? AND ? ORDER BY ID");
const QString selectLastPack = QStringLiteral(
    "SELECT ID, Dictionary_ID, Log, Base FROM Note_History WHERE ID BETWEEN ? AND ? ORDER BY ID DESC LIMIT 1");
const QString selectPack = QStringLiteral("SELECT ID, Dictionary_ID, Log, Base FROM Note_History WHERE ID = ?");
const QString selectAllPacks = QStringLiteral("SELECT ID, Dictionary_ID, Log FROM Note_History");
const QString selectBase = QStringLiteral("SELECT Base FROM Note_History_Bases WHERE ID = ?");
const QString selectDictionary = QStringLiteral("SELECT Dictionary FROM Note_History_Dictionaries WHERE ID = ?");
const QString selectLastDictionary =
    QStringLiteral("SELECT ID, Dictionary FROM Note_History_Dictionaries ORDER BY ID DESC LIMIT 1");
const QString insertDictionary = QStringLiteral("INSERT INTO Note_History_Dictionaries (Dictionary) VALUES (?)");
const QString insertPack =
    QStringLiteral("INSERT INTO Note_History (ID, Dictionary_ID, Log, Base) VALUES (?, ?, ?, ?)");
const QString updateLog = QStringLiteral("UPDATE Note_History SET Log = ? WHERE ID = ?");
const QString replaceBase = QStringLiteral("INSERT OR REPLACE INTO Note_History_Bases (ID, Base) VALUES (?, ?)");
const QString deletePack =
    QStringLiteral("DELETE FROM Note_History WHERE ID = ?1; DELETE FROM Note_History_Bases WHERE ID = ?1");
const QString deleteNotePacks = QStringLiteral(
    "DELETE FROM Note_History_Bases WHERE ID BETWEEN ?1 AND ?2; DELETE FROM Note_History WHERE ID BETWEEN ?1 AND ?2");
const QString deleteAllPacks = QStringLiteral(
    "DELETE FROM Note_History; DELETE FROM Note_History_Bases; DELETE FROM Note_History_Dictionaries");
const QString selectNoteBytes = QStringLiteral(
    "SELECT sum(length(h.Log) + ifnull(length(h.Base), 0) + ifnull(length(b.Base), 0)) FROM Note_History h "
    "LEFT JOIN Note_History_Bases b ON b.ID = h.ID WHERE h.ID BETWEEN ? AND ?");
const QString selectAllBytes = QStringLiteral(
    "SELECT (SELECT ifnull(sum(length(Log)), 0) + ifnull(sum(length(Base)), 0) FROM Note_History) + "
    "(SELECT ifnull(sum(length(Base)), 0) FROM Note_History_Bases) + "
    "(SELECT ifnull(sum(length(Dictionary)), 0) FROM Note_History_Dictionaries)");
const QString selectLastRowId = QStringLiteral("SELECT max(rowid) FROM Notes");
const QString selectSample =
    QStringLiteral("SELECT rowid, substr(Full_Text, 1, 4096) FROM Notes WHERE rowid >= ? ORDER BY rowid LIMIT 1");

// The tables of this program's earlier versions: one row a revision, each text once by its SHA-256.
const QString selectEarlierTables = QStringLiteral(
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Note_Revisions', 'Note_Texts')");
const QString selectEarlierRevisions = QStringLiteral(
    "SELECT Note_ID, Date_R, Machine, Title, Content_ID, Parent_ID, After_ID, Color_FG, Color_BG, Color_Title, "
    "Icon_Number, Font_Type, Font_Name, Font_Size, Name FROM Note_Revisions ORDER BY Note_ID, Date_R, ID");
const QString selectEarlierText = QStringLiteral("SELECT Size, Packed FROM Note_Texts WHERE Content_ID = ?");
const QString dropEarlierTables = QStringLiteral("DROP TABLE Note_Revisions; DROP TABLE Note_Texts");

// A pack takes revisions while its log stays within this beside its base; then the next begins with a base.
constexpr qint64 logRoom = 64 * 1024;
// A base up to this long is kept in its pack's row (rewritten with the log), a longer one in a row of its own.
constexpr qint64 baseInRow = 64 * 1024;
// The revisions a pack holds: as many as keep reading its newest text within this many bytes copied (a note of
// 10 MB then has a pack a revision, as many a note of a few kilobytes 4 096).
constexpr qint64 readingRoom = 16 * 1024 * 1024;
// A text saved is looked for among this many revisions before the newest (a note restored, a change taken
// back), when it is no longer than this.
constexpr int sameLookedFor = 64;
constexpr qint64 sameLookedUpTo = 64 * 1024;

bool isFull(const packs::Log &log, qint64 logSize)
{
    const qint64 entries = std::clamp<qint64>(readingRoom / std::max<qint64>(1, log.baseSize), 1, packs::maxEntries);
    return qint64(log.entries.size()) >= entries || logSize > log.baseSize + logRoom;
}
// Samples of the file's texts a dictionary is trained on.
constexpr int samplesWanted = 500;
// The packs a connection's revisions write at the strongest level before it packs quickly.
constexpr int quickAfter = 16;

ColumnValue blob(const QByteArray &bytes)
{
    return {ColumnValue::Type::Blob, 0, 0, bytes};
}

// A text of the earlier tables; nothing when it does not decompress to its content ID.
std::optional<QByteArray> earlierText(qint64 size, const QByteArray &packed, const QByteArray &contentId)
{
    // The stream's first four bytes give its length, which must be the row's: a hostile length would make the
    // decompressor set aside that much memory first.
    const quint32 told = packed.size() >= 4 ? quint32(uchar(packed[0])) << 24 | quint32(uchar(packed[1])) << 16 |
                                                   quint32(uchar(packed[2])) << 8 | quint32(uchar(packed[3]))
                                             : 0;
    const bool plausible = packed.size() >= 4 && qint64(told) == size && size <= packs::maxTextSize;
    QByteArray unpacked = plausible ? qUncompress(packed) : QByteArray();
    if ((!unpacked.isEmpty() || size == 0) && unpacked.size() == size &&
        QCryptographicHash::hash(unpacked, QCryptographicHash::Sha256).toHex() == contentId)
        return unpacked;
    return std::nullopt;
}

} // namespace

bool keepsRevision(RevisionReason reason, const std::optional<QDateTime> &latest, bool keptSinceOpen,
                   const QDateTime &now)
{
    switch (reason) {
    case RevisionReason::OtherWriter:
    case RevisionReason::Conflict:
    case RevisionReason::Merge: return true;
    case RevisionReason::Save:
    case RevisionReason::Delete:
    case RevisionReason::Move: break;
    }
    // A time that cannot be read (a table made elsewhere) counts as long ago.
    return !latest || !keptSinceOpen || !latest->isValid() || latest->secsTo(now) > revisionStretchSeconds;
}

std::vector<qint64> revisionsToDrop(const std::vector<Revision> &revisions, const QDateTime &now)
{
    std::vector<const Revision *> newestFirst;
    for (const Revision &revision : revisions)
        newestFirst.push_back(&revision);
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const Revision *a, const Revision *b) { return a->time > b->time; });
    // The days and months that already keep their newest revision.
    std::set<QDate> days;
    std::set<std::pair<int, int>> months;
    std::vector<qint64> drop;
    for (const Revision *revision : newestFirst) {
        if (!revision->name.isEmpty() || !revision->time.isValid())
            continue;
        const qint64 age = revision->time.daysTo(now);
        const QDate day = revision->time.date();
        if (age <= 30)
            continue;
        const bool kept = age <= 365 ? days.insert(day).second : months.insert({day.year(), day.month()}).second;
        if (!kept)
            drop.push_back(revision->id);
    }
    return drop;
}

QString NoteRevisions::machine()
{
    // Asked once: the system is asked anew on every call, and a step keeps thousands of revisions.
    static const QString name = QSysInfo::machineHostName();
    return name;
}

bool NoteRevisions::write(const QString &statement)
{
    // Only inside the transaction of the write it belongs to: after the engine rolled that back by itself, a
    // statement would be committed alone.
    return m_db.inTransaction() && m_db.update(statement) == 1;
}

bool NoteRevisions::ensureTables()
{
    // Asked once a connection: the tables, once there, stay.
    if (!m_tablesKnown) {
        m_tablesKnown = hasTables() || write(createTables);
        m_tablesKnown = m_tablesKnown && convertEarlierTables();
    }
    return m_tablesKnown;
}

bool NoteRevisions::hasTables()
{
    if (m_tablesKnown)
        return true;
    const bool asked = m_db.query(selectTables) && m_db.nextRow();
    const bool all = asked && m_db.int64Column(0) == 3;
    m_db.finishQuery();
    m_tablesKnown = all;
    return all;
}

std::optional<packs::DictionaryRef> NoteRevisions::dictionary(qint64 id)
{
    if (id == 0)
        return packs::DictionaryRef();
    const auto known = m_dictionaries.find(id);
    if (known != m_dictionaries.end())
        return known->second;
    m_db.setInt(0, id);
    packs::DictionaryRef found;
    if (m_db.query(selectDictionary) && m_db.nextRow())
        found = packs::dictionaryOf(m_db.utf8Column(0));
    m_db.finishQuery();
    if (!found)
        return std::nullopt;
    m_dictionaries.emplace(id, found);
    return found;
}

std::vector<QByteArray> NoteRevisions::sampleTexts()
{
    // Texts from all over the file, a few kilobytes of each, found by row (no scan of the table).
    std::vector<QByteArray> samples;
    qint64 last = 0;
    if (m_db.query(selectLastRowId) && m_db.nextRow())
        last = m_db.int64Column(0);
    m_db.finishQuery();
    const qint64 step = std::max<qint64>(1, last / samplesWanted);
    for (qint64 from = 0; from <= last && int(samples.size()) < samplesWanted;) {
        m_db.setInt(0, from);
        qint64 found = -1;
        if (m_db.query(selectSample) && m_db.nextRow()) {
            found = m_db.int64Column(0);
            samples.push_back(m_db.utf8Column(1));
        }
        m_db.finishQuery();
        if (found < from)
            break;
        from = std::max(found + 1, from + step);
    }
    return samples;
}

std::pair<qint64, packs::DictionaryRef> NoteRevisions::currentDictionary()
{
    if (m_current)
        return *m_current;
    m_current.emplace(0, nullptr);
    if (m_db.query(selectLastDictionary) && m_db.nextRow()) {
        const qint64 id = m_db.int64Column(0);
        const QByteArray bytes = m_db.utf8Column(1);
        m_db.finishQuery();
        if (packs::DictionaryRef found = packs::dictionaryOf(bytes)) {
            m_dictionaries.emplace(id, found);
            m_current.emplace(id, found);
            return *m_current;
        }
    }
    m_db.finishQuery();
    // The first pack of a file with enough text trains the dictionary; a file with too little packs without one
    // until it has more.
    const QByteArray trained = packs::trainDictionary(sampleTexts());
    packs::DictionaryRef made = packs::dictionaryOf(trained);
    if (made) {
        m_db.setValue(0, blob(trained));
        if (write(insertDictionary)) {
            const qint64 id = m_db.lastInsertRowId();
            m_dictionaries.emplace(id, made);
            m_current.emplace(id, made);
        }
    }
    return *m_current;
}

NoteRevisions::Pack NoteRevisions::packFrom(qint64 row, qint64 noteId, qint64 dictionaryId, const QByteArray &log,
                                            QByteArray base)
{
    Pack pack;
    pack.base = std::move(base);
    pack.stored = true;
    pack.row = row;
    pack.noteId = noteId;
    pack.dictionaryId = dictionaryId;
    const std::optional<packs::DictionaryRef> dictionary = this->dictionary(dictionaryId);
    if (!dictionary)
        return pack;
    pack.dictionary = *dictionary;
    // A log holds a few dozen bytes a revision besides the stretches of text that changed.
    const std::optional<QByteArray> raw =
        packs::decompress(log, pack.dictionary.get(), packs::maxTextSize + logRoom);
    if (!raw)
        return pack;
    pack.logSize = raw->size();
    pack.log = packs::decodeLog(*raw);
    return pack;
}

std::vector<NoteRevisions::Pack> NoteRevisions::packsOf(qint64 noteId, bool lastOnly)
{
    std::vector<Pack> found;
    if (!keepsHistory(noteId) || !hasTables())
        return found;
    std::vector<std::tuple<qint64, qint64, QByteArray, QByteArray>> rows;
    m_db.setInt(0, packsOfNote(noteId));
    m_db.setInt(1, packsOfNote(noteId + 1) - 1);
    if (m_db.query(lastOnly ? selectLastPack : selectPacks)) {
        while (m_db.nextRow())
            rows.emplace_back(m_db.int64Column(0), m_db.int64Column(1), m_db.utf8Column(2),
                              lastOnly ? m_db.utf8Column(3) : QByteArray());
    }
    m_db.finishQuery();
    for (auto &[row, dictionaryId, log, base] : rows)
        found.push_back(packFrom(row, noteId, dictionaryId, log, std::move(base)));
    return found;
}

std::optional<NoteRevisions::Pack> NoteRevisions::pack(qint64 row)
{
    if (!hasTables())
        return std::nullopt;
    m_db.setInt(0, row);
    std::optional<std::tuple<qint64, QByteArray, QByteArray>> found;
    if (m_db.query(selectPack) && m_db.nextRow())
        found.emplace(m_db.int64Column(1), m_db.utf8Column(2), m_db.utf8Column(3));
    m_db.finishQuery();
    if (!found)
        return std::nullopt;
    return packFrom(row, noteOfPack(row), std::get<0>(*found), std::get<1>(*found), std::get<2>(*found));
}

std::optional<QByteArray> NoteRevisions::baseText(Pack &pack)
{
    if (!pack.log)
        return std::nullopt;
    std::optional<QByteArray> text;
    if (!pack.base.isEmpty()) {
        text = packs::decompress(pack.base, pack.dictionary.get(), pack.log->baseSize);
    } else {
        m_db.setInt(0, pack.row);
        if (m_db.query(selectBase) && m_db.nextRow())
            text = packs::decompress(m_db.utf8View(0), pack.dictionary.get(), pack.log->baseSize);
        m_db.finishQuery();
    }
    // The base found is the log's: the log can be written anew with its checksum.
    if (text && !packs::isBaseOf(*text, *pack.log, &pack.log->baseChecksum))
        text.reset();
    return text;
}

std::optional<QByteArray> NoteRevisions::textIn(Pack &pack, int place)
{
    const std::optional<QByteArray> base = baseText(pack);
    if (!base)
        return std::nullopt;
    return packs::textAt(*base, *pack.log, place);
}

bool NoteRevisions::store(Pack &pack, const QByteArray *base)
{
    // A step that keeps many revisions (a branch deleted, another writer's changes read in) packs all but its
    // first few quickly: it must not keep the window waiting.
    const bool quick = ++m_stored > quickAfter;
    const QByteArray log = packs::compress(packs::encodeLog(*pack.log), pack.dictionary.get(), quick);
    const QByteArray packed = base ? packs::compress(*base, pack.dictionary.get(), quick) : QByteArray();
    if (log.isEmpty() || (base && packed.isEmpty()))
        return false;
    const bool inRow = base && base->size() <= baseInRow;
    if (!pack.stored) {
        m_db.setInt(0, pack.row);
        m_db.setInt(1, pack.dictionaryId);
        m_db.setValue(2, blob(log));
        m_db.setValue(3, inRow ? blob(packed) : ColumnValue());
        if (!write(insertPack))
            return false;
        pack.stored = true;
    } else {
        m_db.setValue(0, blob(log));
        m_db.setInt(1, pack.row);
        if (!write(updateLog))
            return false;
    }
    if (!base || inRow)
        return true;
    m_db.setInt(0, pack.row);
    m_db.setValue(1, blob(packed));
    return write(replaceBase);
}

bool NoteRevisions::storeNew(qint64 noteId, std::vector<std::pair<packs::Entry, QByteArray>> revisions,
                             std::optional<qint64> row)
{
    if (!keepsHistory(noteId))
        return false;
    const auto [dictionaryId, dictionary] = currentDictionary();
    // The rows after the note's last pack.
    qint64 next = packsOfNote(noteId);
    const std::vector<Pack> last = packsOf(noteId, true);
    if (!last.empty())
        next = last.front().row + 1;
    const auto rowFor = [&]() -> std::optional<qint64> {
        if (row)
            return std::exchange(row, std::nullopt);
        if (next >= packsOfNote(noteId + 1))
            return std::nullopt;
        return next++;
    };
    Pack pack;
    QByteArray base;
    QByteArray previous;
    for (auto &[entry, text] : revisions) {
        if (pack.log && isFull(*pack.log, pack.logSize)) {
            if (!store(pack, &base))
                return false;
            pack = Pack();
        }
        if (!pack.log) {
            const std::optional<qint64> free = rowFor();
            if (!free)
                return false;
            pack.row = *free;
            pack.noteId = noteId;
            pack.dictionaryId = dictionaryId;
            pack.dictionary = dictionary;
            pack.log.emplace();
            pack.log->baseSize = text.size();
            pack.log->baseChecksum = packs::checksumOf(text);
            pack.logSize = 0;
            entry.text = packs::Entry::Text::Base;
            entry.size = text.size();
            base = text;
        } else {
            packs::describeText(entry, previous, text);
        }
        pack.logSize += 32 + entry.middle.size();
        pack.log->entries.push_back(std::move(entry));
        previous = std::move(text);
    }
    return !pack.log || store(pack, &base);
}

std::optional<QDateTime> NoteRevisions::latest(qint64 noteId)
{
    std::optional<qint64> newest;
    bool damaged = false;
    for (const Pack &pack : packsOf(noteId, false)) {
        if (!pack.log) {
            damaged = true;
            continue;
        }
        for (const packs::Entry &entry : pack.log->entries)
            newest = std::max(newest.value_or(entry.time), entry.time);
    }
    if (newest)
        return timeOf(*newest);
    // A history that cannot be read counts as long ago.
    if (damaged)
        return QDateTime();
    return std::nullopt;
}

bool NoteRevisions::keep(const RevisionState &state, const QDateTime &now)
{
    if (!keepsHistory(state.noteId) || !ensureTables())
        return false;
    packs::Entry entry;
    entry.time = secondsOf(now);
    entry.machine = machine();
    entry.title = state.title;
    entry.looks = state.looks;
    entry.fontName = state.fontName;
    entry.parent = state.parent;
    entry.after = state.after;
    std::vector<Pack> last = packsOf(state.noteId, true);
    std::optional<QByteArray> base;
    if (!last.empty() && last.front().log)
        base = baseText(last.front());
    if (!base)
        return storeNew(state.noteId, {{std::move(entry), state.text}});
    Pack &pack = last.front();
    packs::Log &log = *pack.log;
    const int newest = int(log.entries.size()) - 1;
    // The pack's texts one after the other, from the base to the newest; on the way, whether one of the last holds
    // this text (a note restored, a change taken back), which is then not stored again.
    std::optional<QByteArray> latestText = *base;
    int same = -1;
    const bool look = state.text.size() <= sameLookedUpTo;
    for (int k = 0; k <= newest && latestText; ++k) {
        const packs::Entry &at = log.entries[size_t(k)];
        if (k > 0)
            latestText = at.text == packs::Entry::Text::SameAs ? packs::textAt(*base, log, k)
                                                               : packs::applyChange(*latestText, at);
        if (look && latestText && k < newest && k >= newest - sameLookedFor && at.size == state.text.size() &&
            *latestText == state.text)
            same = k;
    }
    const packs::Entry &before = log.entries.back();
    // The version the latest revision holds already is not kept twice.
    if (latestText && *latestText == state.text && before.title == state.title && before.parent == state.parent &&
        before.after == state.after)
        return true;
    if (!latestText || isFull(log, pack.logSize))
        return storeNew(state.noteId, {{std::move(entry), state.text}});
    packs::describeText(entry, *latestText, state.text);
    if (entry.text == packs::Entry::Text::Changed && same >= 0) {
        entry.text = packs::Entry::Text::SameAs;
        entry.sameAs = same;
        entry.middle.clear();
    }
    log.entries.push_back(std::move(entry));
    return store(pack, nullptr);
}

KeptVersionsById NoteRevisions::versionsKept()
{
    KeptVersionsById versions;
    if (!hasTables())
        return versions;
    std::vector<std::tuple<qint64, qint64, QByteArray>> rows;
    if (m_db.query(selectAllPacks)) {
        while (m_db.nextRow())
            rows.emplace_back(m_db.int64Column(0), m_db.int64Column(1), m_db.utf8Column(2));
    }
    m_db.finishQuery();
    for (const auto &[row, dictionaryId, log] : rows) {
        const qint64 noteId = noteOfPack(row);
        const Pack pack = packFrom(row, noteId, dictionaryId, log);
        if (!pack.log)
            continue;
        std::vector<KeptVersion> &kept = versions[noteId];
        for (size_t k = 0; k < pack.log->entries.size(); ++k) {
            const packs::Entry &entry = pack.log->entries[k];
            kept.push_back({entry.title, entry.size, revisionId(row, int(k))});
        }
    }
    return versions;
}

KeptVersions::KeptVersions(const QString &path, KeptVersionsById versions)
    : m_path(path), m_versions(std::move(versions))
{
}

KeptVersions::~KeptVersions() = default;
KeptVersions::KeptVersions(KeptVersions &&) noexcept = default;
KeptVersions &KeptVersions::operator=(KeptVersions &&) noexcept = default;

bool KeptVersions::holds(qint64 noteId, const QString &title, const QByteArray &text)
{
    const auto found = m_versions.find(noteId);
    if (found == m_versions.end())
        return false;
    for (const KeptVersion &version : found->second) {
        if (version.size != text.size() || version.title != title)
            continue;
        if (!m_db) {
            m_db = std::make_unique<NoteDatabase>();
            m_db->open(m_path);
        }
        if (m_db->isOpen() && NoteRevisions(*m_db).text(version.revision) == text)
            return true;
    }
    return false;
}

std::vector<Revision> NoteRevisions::list(qint64 noteId)
{
    std::vector<Revision> revisions;
    for (const Pack &pack : packsOf(noteId, false)) {
        if (!pack.log) {
            Revision damaged;
            damaged.id = revisionId(pack.row, 0);
            damaged.noteId = noteId;
            damaged.damaged = true;
            revisions.push_back(std::move(damaged));
            continue;
        }
        for (size_t k = 0; k < pack.log->entries.size(); ++k) {
            const packs::Entry &entry = pack.log->entries[k];
            Revision revision;
            revision.id = revisionId(pack.row, int(k));
            revision.noteId = noteId;
            revision.time = timeOf(entry.time);
            revision.machine = entry.machine;
            revision.title = entry.title;
            revision.size = entry.size;
            revision.looks = entry.looks;
            revision.fontName = entry.fontName;
            revision.parent = entry.parent;
            revision.after = entry.after;
            revision.name = entry.name;
            revisions.push_back(std::move(revision));
        }
    }
    // Newest first; of one time, the one kept last first; a revision without a time last.
    std::reverse(revisions.begin(), revisions.end());
    std::stable_sort(revisions.begin(), revisions.end(), [](const Revision &a, const Revision &b) {
        if (a.time.isValid() != b.time.isValid())
            return a.time.isValid();
        return a.time.isValid() && a.time > b.time;
    });
    return revisions;
}

std::optional<QByteArray> NoteRevisions::text(qint64 revision)
{
    std::optional<Pack> found = pack(packOf(revision));
    if (!found || !found->log || size_t(placeOf(revision)) >= found->log->entries.size())
        return std::nullopt;
    return textIn(*found, placeOf(revision));
}

bool NoteRevisions::drop(const std::vector<qint64> &revisions)
{
    std::map<qint64, std::set<int>> byPack;
    for (const qint64 id : revisions)
        byPack[packOf(id)].insert(placeOf(id));
    for (const auto &[row, places] : byPack) {
        std::optional<Pack> found = pack(row);
        // A pack that cannot be read is left as it is.
        if (!found || !found->log)
            continue;
        const std::optional<QByteArray> base = baseText(*found);
        if (!base)
            continue;
        // The texts of the revisions that stay, made one after the other, packed anew.
        std::vector<std::pair<packs::Entry, QByteArray>> staying;
        const packs::Log &log = *found->log;
        QByteArray text = *base;
        for (size_t k = 0; k < log.entries.size(); ++k) {
            const packs::Entry &entry = log.entries[k];
            std::optional<QByteArray> next =
                entry.text == packs::Entry::Text::SameAs ? packs::textAt(*base, log, int(k))
                                                         : packs::applyChange(text, entry);
            if (!next)
                return false;
            text = std::move(*next);
            if (!places.count(int(k)))
                staying.emplace_back(entry, text);
        }
        m_db.setInt(0, row);
        if (!write(deletePack))
            return false;
        if (!staying.empty() && !storeNew(found->noteId, std::move(staying), row))
            return false;
    }
    return true;
}

bool NoteRevisions::name(qint64 revision, const QString &name)
{
    std::optional<Pack> found = pack(packOf(revision));
    const size_t place = size_t(placeOf(revision));
    if (!found || !found->log || place >= found->log->entries.size())
        return false;
    // The log is written anew with its base's checksum: a pack whose base cannot be read keeps its names.
    if (!baseText(*found))
        return false;
    found->log->entries[place].name = name;
    return store(*found, nullptr);
}

qint64 NoteRevisions::storedBytes(std::optional<qint64> noteId)
{
    if ((noteId && !keepsHistory(*noteId)) || !hasTables())
        return 0;
    if (noteId) {
        m_db.setInt(0, packsOfNote(*noteId));
        m_db.setInt(1, packsOfNote(*noteId + 1) - 1);
    }
    qint64 bytes = 0;
    if (m_db.query(noteId ? selectNoteBytes : selectAllBytes) && m_db.nextRow())
        bytes = m_db.int64Column(0);
    m_db.finishQuery();
    return bytes;
}

bool NoteRevisions::removeAll(std::optional<qint64> noteId)
{
    if ((noteId && !keepsHistory(*noteId)) || !hasTables())
        return true;
    if (!noteId) {
        m_current.reset();
        m_dictionaries.clear();
        return write(deleteAllPacks);
    }
    m_db.setInt(0, packsOfNote(*noteId));
    m_db.setInt(1, packsOfNote(*noteId + 1) - 1);
    return write(deleteNotePacks);
}

bool NoteRevisions::convertEarlierTables()
{
    const bool asked = m_db.query(selectEarlierTables) && m_db.nextRow();
    const bool earlier = asked && m_db.int64Column(0) == 2;
    m_db.finishQuery();
    if (!earlier)
        return true;
    // Every revision of the earlier tables goes into packs, with its text; one whose text cannot be read is gone
    // with the tables, which cannot be written beside these.
    struct Earlier
    {
        qint64 noteId;
        packs::Entry entry;
        QByteArray contentId;
    };
    std::vector<Earlier> rows;
    if (m_db.query(selectEarlierRevisions)) {
        while (m_db.nextRow()) {
            Earlier row;
            row.noteId = m_db.int64Column(0);
            const QDateTime time = stampTime(m_db.textColumn(1));
            row.entry.time = time.isValid() ? secondsOf(time) : 0;
            row.entry.machine = m_db.textColumn(2);
            row.entry.title = m_db.textColumn(3);
            row.contentId = m_db.utf8Column(4);
            row.entry.parent = m_db.int64Column(5);
            row.entry.after = m_db.int64Column(6);
            for (int k = 0; k < 5; ++k)
                row.entry.looks[size_t(k)] = m_db.intColumn(7 + k);
            row.entry.fontName = m_db.textColumn(12);
            row.entry.looks[5] = m_db.intColumn(13);
            row.entry.name = m_db.textColumn(14);
            rows.push_back(std::move(row));
        }
    }
    m_db.finishQuery();
    for (size_t from = 0; from < rows.size();) {
        size_t to = from;
        std::vector<std::pair<packs::Entry, QByteArray>> revisions;
        for (; to < rows.size() && rows[to].noteId == rows[from].noteId; ++to) {
            m_db.setText(0, QString::fromLatin1(rows[to].contentId));
            std::optional<QByteArray> text;
            if (m_db.query(selectEarlierText) && m_db.nextRow())
                text = earlierText(m_db.int64Column(0), m_db.utf8Column(1), rows[to].contentId);
            m_db.finishQuery();
            if (text)
                revisions.emplace_back(std::move(rows[to].entry), std::move(*text));
        }
        // A note whose ID leaves no room for packs (no note the program made) keeps none.
        if (!revisions.empty() && keepsHistory(rows[from].noteId) &&
            !storeNew(rows[from].noteId, std::move(revisions)))
            return false;
        from = to;
    }
    return write(dropEarlierTables);
}

} // namespace store
