#include "store/revisions.h"

#include <QCryptographicHash>
#include <QSysInfo>

#include <algorithm>
#include <cstdio>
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

// The time as stampFormat writes it, without the toolkit's general formatter.
QString stampOf(const QDateTime &when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d_%02d%02d%02d", std::clamp(date.year(), 0, 9999), date.month(),
                  date.day(), time.hour(), time.minute(), time.second());
    return QString::fromLatin1(text);
}

const QString createTables = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Note_Texts (Content_ID TEXT PRIMARY KEY, Size INTEGER, Packed BLOB);"
    "CREATE TABLE IF NOT EXISTS Note_Revisions (ID INTEGER PRIMARY KEY, Note_ID INTEGER, Date_R TEXT, "
    "Machine TEXT, Title TEXT, Content_ID TEXT, Parent_ID INTEGER, After_ID INTEGER, Color_FG INTEGER, "
    "Color_BG INTEGER, Color_Title INTEGER, Icon_Number INTEGER, Font_Type INTEGER, Font_Name TEXT, "
    "Font_Size INTEGER, Name TEXT);"
    "CREATE INDEX IF NOT EXISTS Note_Revisions_By_Note ON Note_Revisions (Note_ID, Date_R)");
const QString selectTables = QStringLiteral(
    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Note_Revisions', 'Note_Texts')");
const QString selectLatest = QStringLiteral("SELECT max(Date_R) FROM Note_Revisions WHERE Note_ID = ?");
const QString selectTextKept = QStringLiteral("SELECT 1 FROM Note_Texts WHERE Content_ID = ?");
const QString insertText =
    QStringLiteral("INSERT OR IGNORE INTO Note_Texts (Content_ID, Size, Packed) VALUES (?, ?, ?)");
const QString insertRevision = QStringLiteral(
    "INSERT INTO Note_Revisions (Note_ID, Date_R, Machine, Title, Content_ID, Parent_ID, After_ID, Color_FG, "
    "Color_BG, Color_Title, Icon_Number, Font_Type, Font_Name, Font_Size) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString selectRevisions = QStringLiteral(
    "SELECT r.ID, r.Date_R, r.Machine, r.Title, r.Content_ID, t.Size, r.Parent_ID, r.After_ID, r.Color_FG, "
    "r.Color_BG, r.Color_Title, r.Icon_Number, r.Font_Type, r.Font_Name, r.Font_Size, r.Name "
    "FROM Note_Revisions r LEFT JOIN Note_Texts t ON t.Content_ID = r.Content_ID WHERE r.Note_ID = ? "
    "ORDER BY r.Date_R DESC, r.ID DESC");
const QString selectLatestRow = QStringLiteral(
    "SELECT Content_ID, Title, Parent_ID, After_ID FROM Note_Revisions WHERE Note_ID = ? "
    "ORDER BY Date_R DESC, ID DESC LIMIT 1");
const QString selectContentOf = QStringLiteral("SELECT Content_ID FROM Note_Revisions WHERE ID = ?");
const QString deleteTextIfUnused = QStringLiteral(
    "DELETE FROM Note_Texts WHERE Content_ID = ?1 AND NOT EXISTS "
    "(SELECT 1 FROM Note_Revisions WHERE Content_ID = ?1)");
const QString updateName = QStringLiteral("UPDATE Note_Revisions SET Name = ? WHERE ID = ?");
const QString selectNoteBytes = QStringLiteral(
    "SELECT sum(length(Packed)) FROM Note_Texts WHERE Content_ID IN "
    "(SELECT Content_ID FROM Note_Revisions WHERE Note_ID = ?)");
const QString selectAllBytes = QStringLiteral("SELECT sum(length(Packed)) FROM Note_Texts");
const QString deleteNoteRevisions = QStringLiteral("DELETE FROM Note_Revisions WHERE Note_ID = ?");
const QString deleteAllRevisions = QStringLiteral("DELETE FROM Note_Revisions; DELETE FROM Note_Texts");
const QString selectText = QStringLiteral("SELECT Size, Packed FROM Note_Texts WHERE Content_ID = ?");
const QString deleteRevision = QStringLiteral("DELETE FROM Note_Revisions WHERE ID = ?");
const QString deleteUnusedTexts = QStringLiteral(
    "DELETE FROM Note_Texts WHERE Content_ID NOT IN (SELECT Content_ID FROM Note_Revisions WHERE Content_ID "
    "IS NOT NULL)");

// The longest text a revision is read back with (what a note can hold).
constexpr qint64 maxTextSize = qint64(1) << 30;

ColumnValue blob(const QByteArray &bytes)
{
    return {ColumnValue::Type::Blob, 0, 0, bytes};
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

QByteArray contentIdOf(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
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
    if (!m_tablesKnown)
        m_tablesKnown = hasTables() || write(createTables);
    return m_tablesKnown;
}

bool NoteRevisions::hasTables()
{
    if (m_tablesKnown)
        return true;
    const bool asked = m_db.query(selectTables) && m_db.nextRow();
    const bool both = asked && m_db.int64Column(0) == 2;
    m_db.finishQuery();
    m_tablesKnown = both;
    return both;
}

std::optional<QDateTime> NoteRevisions::latest(qint64 noteId)
{
    if (!hasTables())
        return std::nullopt;
    m_db.setInt(0, noteId);
    std::optional<QDateTime> time;
    if (m_db.query(selectLatest) && m_db.nextRow() && !m_db.isNullColumn(0))
        time = stampTime(m_db.textColumn(0));
    m_db.finishQuery();
    return time;
}

bool NoteRevisions::sameAsLatest(const RevisionState &state, const QByteArray &contentId)
{
    m_db.setInt(0, state.noteId);
    bool same = false;
    if (m_db.query(selectLatestRow) && m_db.nextRow())
        same = m_db.utf8Column(0) == contentId && m_db.textColumn(1) == state.title &&
               m_db.int64Column(2) == state.parent && m_db.int64Column(3) == state.after;
    m_db.finishQuery();
    return same;
}

bool NoteRevisions::keep(const RevisionState &state, const QDateTime &now)
{
    if (!ensureTables())
        return false;
    const QByteArray id = contentIdOf(state.text);
    // The version the latest revision holds already is not kept twice.
    if (sameAsLatest(state, id))
        return true;
    // A text kept already (a note moved keeps its text) is not packed again.
    m_db.setText(0, QString::fromLatin1(id));
    const bool textKept = m_db.query(selectTextKept) && m_db.nextRow();
    m_db.finishQuery();
    if (!textKept) {
        m_db.setText(0, QString::fromLatin1(id));
        m_db.setInt(1, state.text.size());
        // A big text is packed quickly: its save must not keep the window waiting.
        m_db.setValue(2, blob(qCompress(state.text, state.text.size() > (1 << 20) ? 1 : -1)));
        if (!write(insertText))
            return false;
    }
    m_db.setInt(0, state.noteId);
    // A step keeps all its revisions at one time: its stamp is written once.
    // Told by the date and time the stamp writes (comparing the times themselves converts each to UTC first).
    if (m_stamp.isEmpty() || now.time() != m_stampTime || now.date() != m_stampDate) {
        m_stampDate = now.date();
        m_stampTime = now.time();
        m_stamp = stampOf(now);
    }
    m_db.setText(1, m_stamp);
    m_db.setText(2, machine());
    m_db.setText(3, state.title);
    m_db.setText(4, QString::fromLatin1(id));
    m_db.setInt(5, state.parent);
    m_db.setInt(6, state.after);
    for (size_t k = 0; k < 5; ++k)
        m_db.setInt(7 + int(k), state.looks[k]);
    m_db.setText(12, state.fontName);
    m_db.setInt(13, state.looks[5]);
    return write(insertRevision);
}

std::unordered_map<qint64, std::set<std::pair<QString, QByteArray>>> NoteRevisions::versionsKept()
{
    std::unordered_map<qint64, std::set<std::pair<QString, QByteArray>>> versions;
    if (!hasTables())
        return versions;
    if (m_db.query(QStringLiteral("SELECT Note_ID, Title, Content_ID FROM Note_Revisions"))) {
        while (m_db.nextRow())
            versions[m_db.int64Column(0)].emplace(m_db.textColumn(1), m_db.utf8Column(2));
    }
    m_db.finishQuery();
    return versions;
}

std::vector<Revision> NoteRevisions::list(qint64 noteId)
{
    std::vector<Revision> revisions;
    if (!hasTables())
        return revisions;
    m_db.setInt(0, noteId);
    if (!m_db.query(selectRevisions)) {
        m_db.finishQuery();
        return revisions;
    }
    while (m_db.nextRow()) {
        Revision revision;
        revision.id = m_db.int64Column(0);
        revision.noteId = noteId;
        revision.time = stampTime(m_db.textColumn(1));
        revision.machine = m_db.textColumn(2);
        revision.title = m_db.textColumn(3);
        revision.contentId = m_db.utf8Column(4);
        revision.size = m_db.int64Column(5);
        revision.parent = m_db.int64Column(6);
        revision.after = m_db.int64Column(7);
        for (int k = 0; k < 5; ++k)
            revision.looks[size_t(k)] = m_db.intColumn(8 + k);
        revision.fontName = m_db.textColumn(13);
        revision.looks[5] = m_db.intColumn(14);
        revision.name = m_db.textColumn(15);
        revisions.push_back(std::move(revision));
    }
    m_db.finishQuery();
    return revisions;
}

std::optional<QByteArray> NoteRevisions::text(const QByteArray &contentId)
{
    m_db.setText(0, QString::fromLatin1(contentId));
    std::optional<QByteArray> text;
    if (m_db.query(selectText) && m_db.nextRow()) {
        const qint64 size = m_db.int64Column(0);
        QByteArray packed = m_db.utf8Column(1);
        // qUncompress gives nothing for what is no zlib stream; a text whose size or content ID differs from what
        // the row says is damaged all the same.
        // The stream's first four bytes give its length, which must be the row's: a hostile length would make the
        // decompressor set aside that much memory first.
        const quint32 told = packed.size() >= 4 ? quint32(uchar(packed[0])) << 24 | quint32(uchar(packed[1])) << 16 |
                                                       quint32(uchar(packed[2])) << 8 | quint32(uchar(packed[3]))
                                                 : 0;
        const bool plausible = packed.size() >= 4 && qint64(told) == size && size <= maxTextSize;
        QByteArray unpacked = plausible ? qUncompress(packed) : QByteArray();
        if ((!unpacked.isEmpty() || size == 0) && unpacked.size() == size && contentIdOf(unpacked) == contentId)
            text = std::move(unpacked);
    }
    m_db.finishQuery();
    return text;
}

bool NoteRevisions::drop(const std::vector<qint64> &revisions)
{
    for (const qint64 id : revisions) {
        m_db.setInt(0, id);
        QString contentId;
        if (m_db.query(selectContentOf) && m_db.nextRow())
            contentId = m_db.textColumn(0);
        m_db.finishQuery();
        m_db.setInt(0, id);
        if (!write(deleteRevision))
            return false;
        // Its text goes with it when no other revision holds it.
        m_db.setText(0, contentId);
        if (!write(deleteTextIfUnused))
            return false;
    }
    return true;
}

bool NoteRevisions::dropUnusedTexts()
{
    return write(deleteUnusedTexts);
}

bool NoteRevisions::name(qint64 revision, const QString &name)
{
    if (!hasTables())
        return false;
    m_db.setText(0, name);
    m_db.setInt(1, revision);
    return write(updateName);
}

qint64 NoteRevisions::storedBytes(std::optional<qint64> noteId)
{
    if (!hasTables())
        return 0;
    if (noteId)
        m_db.setInt(0, *noteId);
    qint64 bytes = 0;
    if (m_db.query(noteId ? selectNoteBytes : selectAllBytes) && m_db.nextRow())
        bytes = m_db.int64Column(0);
    m_db.finishQuery();
    return bytes;
}

bool NoteRevisions::removeAll(std::optional<qint64> noteId)
{
    if (!hasTables())
        return true;
    if (!noteId)
        return write(deleteAllRevisions);
    m_db.setInt(0, *noteId);
    return write(deleteNoteRevisions) && dropUnusedTexts();
}

} // namespace store
