#pragma once

#include "store/notedatabase.h"
#include "store/revisionpacks.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

// Every note's history: the versions a save, another writer, a conflict, a merge or a command replaced, kept as
// revisions in tables of the program's own beside Notes (Note_History: a note's revisions in packs, as
// revisionpacks.h describes them, each pack's base text in Note_History_Bases; Note_History_Dictionaries: the
// dictionary they are compressed with, trained on the file's own texts), so they travel with the file, its backups and its copies. The Notes table and its rows
// are never touched here.
namespace store {

// Why a version is kept.
enum class RevisionReason {
    Save,      // the user's save replaced it
    OtherWriter, // another window or program replaced it
    Conflict,  // a conflict note was made beside it
    Merge,     // a merge replaced it
    Delete,    // a command deleted the note
    Move,      // a command moved the note
};

// A note's version as a revision keeps it.
struct RevisionState
{
    qint64 noteId = 0;
    QString title;
    QByteArray text; // UTF-8, as stored
    // Text and back colour, title colour, icon, font type and size; the font's face.
    std::array<int, 6> looks{};
    QString fontName;
    // The note's place: its parent's ID and the ID of the note before it among its siblings (0: none).
    qint64 parent = 0;
    qint64 after = 0;
};

struct Revision
{
    // Its pack's row and its place in the pack (revisionId).
    qint64 id = 0;
    qint64 noteId = 0;
    QDateTime time;
    QString machine;
    QString title;
    qint64 size = 0;
    std::array<int, 6> looks{};
    QString fontName;
    qint64 parent = 0;
    qint64 after = 0;
    // A name the user gave it: kept for good.
    QString name;
    // A pack whose revisions cannot be read is listed as one revision without a time.
    bool damaged = false;
};

// A note's packs are the rows from its ID shifted by packBits on (256 packs a note), so that they are found by
// their row IDs alone (no index beside them); a revision's ID is its pack's row shifted by placeBits, with its
// place in the pack (packs::maxEntries).
constexpr int packBits = 8;
constexpr int placeBits = 12;
constexpr qint64 packsOfNote(qint64 noteId)
{
    return noteId << packBits;
}
constexpr qint64 noteOfPack(qint64 pack)
{
    return pack >> packBits;
}
constexpr qint64 revisionId(qint64 pack, int place)
{
    return pack << placeBits | place;
}
constexpr qint64 packOf(qint64 revision)
{
    return revision >> placeBits;
}
constexpr int placeOf(qint64 revision)
{
    return int(revision & ((1 << placeBits) - 1));
}
// The notes whose IDs leave room for that keep a history: every ID the program gives, and IDs of other tools up
// to 2^42 (times in milliseconds among them).
constexpr bool keepsHistory(qint64 noteId)
{
    return noteId > 0 && noteId < (qint64(1) << (62 - packBits - placeBits));
}
static_assert(1 << placeBits == packs::maxEntries);

// One stretch of editing is one revision: a save keeps what it replaces when the note has no revision yet, its
// latest is older than this, or the note was not saved since the file was opened.
constexpr int revisionStretchSeconds = 10 * 60;

// Whether a version replaced for that reason is kept, given the time of the note's latest revision (nothing: none)
// and whether the note was kept once since the file was opened. Another writer's change, a conflict and a merge
// always keep what they replace.
bool keepsRevision(RevisionReason reason, const std::optional<QDateTime> &latest, bool keptSinceOpen,
                   const QDateTime &now);

// The revisions a note keeps as time goes on: every one of the last 30 days; then the newest of each day for a
// year; then the newest of each month; a named one for good. revisions: one note's, any order; the IDs to drop.
std::vector<qint64> revisionsToDrop(const std::vector<Revision> &revisions, const QDateTime &now);

// A version of a note a history holds: its title, its text's size and the revision that holds it.
struct KeptVersion
{
    QString title;
    qint64 size = 0;
    qint64 revision = 0;
};
using KeptVersionsById = std::unordered_map<qint64, std::vector<KeptVersion>>;

// The revision tables of one connection, used inside the transaction of the write that replaces the version.
class NoteRevisions
{
public:
    explicit NoteRevisions(NoteDatabase &db) : m_db(db) {}

    // Makes the tables where the file has none yet; false when they cannot be made.
    bool ensureTables();
    bool hasTables();
    // The time of the note's latest revision; nothing when it has none (or the file has no tables).
    std::optional<QDateTime> latest(qint64 noteId);
    // Keeps the version as a revision made now on this machine.
    bool keep(const RevisionState &state, const QDateTime &now);
    // The note's revisions, newest first; empty when there are none or they cannot be read.
    std::vector<Revision> list(qint64 noteId);
    // The revision's text; nothing when it is not there or does not decompress to its content ID (a damaged
    // revision).
    std::optional<QByteArray> text(qint64 revision);
    bool drop(const std::vector<qint64> &revisions);
    // Gives the revision a name: it is kept for good.
    bool name(qint64 revision, const QString &name);
    // The bytes the texts of the note's revisions hold (every note's when noteId is nothing), compressed.
    qint64 storedBytes(std::optional<qint64> noteId);
    // Removes every revision of the note (of every note when noteId is nothing).
    bool removeAll(std::optional<qint64> noteId);
    // Every version of every note the revisions hold, by the note's ID; empty when there are none or they cannot
    // be read.
    KeptVersionsById versionsKept();
    // The machine revisions made here are told by.
    static QString machine();

private:
    // One row of Note_History as read: its log decoded (nothing: damaged), with its dictionary and, when short,
    // its base (compressed).
    struct Pack
    {
        qint64 row = 0;
        qint64 noteId = 0;
        qint64 dictionaryId = 0;
        packs::DictionaryRef dictionary;
        std::optional<packs::Log> log;
        qint64 logSize = 0;
        QByteArray base;
        // Whether its row is in the file.
        bool stored = false;
    };

    bool write(const QString &statement);
    // The note's packs, oldest first (its newest alone); the pack of a row.
    std::vector<Pack> packsOf(qint64 noteId, bool lastOnly);
    std::optional<Pack> pack(qint64 row);
    Pack packFrom(qint64 row, qint64 noteId, qint64 dictionaryId, const QByteArray &log, QByteArray base = {});
    // The pack's base, checked against its log (which takes the base's checksum).
    std::optional<QByteArray> baseText(Pack &pack);
    std::optional<QByteArray> textIn(Pack &pack, int place);
    // A pack's dictionary; nothing when the file lacks the one it names.
    std::optional<packs::DictionaryRef> dictionary(qint64 id);
    // The dictionary new packs are compressed with, trained on the file's texts the first time it is asked for.
    std::pair<qint64, packs::DictionaryRef> currentDictionary();
    std::vector<QByteArray> sampleTexts();
    // Writes the pack's log, and its base when one is given; a pack without a row is made.
    bool store(Pack &pack, const QByteArray *base);
    // Keeps the revisions, oldest first, each with its text, in new packs of the note.
    // The first of them in the row given, when one is.
    bool storeNew(qint64 noteId, std::vector<std::pair<packs::Entry, QByteArray>> revisions,
                  std::optional<qint64> row = std::nullopt);
    bool convertEarlierTables();

    NoteDatabase &m_db;
    bool m_tablesKnown = false;
    std::optional<std::pair<qint64, packs::DictionaryRef>> m_current;
    std::map<qint64, packs::DictionaryRef> m_dictionaries;
    int m_stored = 0;
};

// The versions a note file's history held when it was read, asked whether they hold a note's title and text: the
// revisions of that size and title are read from the file (by a connection of its own, opened the first time)
// and compared byte for byte. A revision once kept never changes, so later revisions do not matter.
class KeptVersions
{
public:
    KeptVersions() = default;
    KeptVersions(const QString &path, KeptVersionsById versions);
    ~KeptVersions();
    KeptVersions(KeptVersions &&) noexcept;
    KeptVersions &operator=(KeptVersions &&) noexcept;

    bool holds(qint64 noteId, const QString &title, const QByteArray &text);

private:
    QString m_path;
    KeptVersionsById m_versions;
    std::unique_ptr<NoteDatabase> m_db;
};

} // namespace store
