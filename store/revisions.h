#pragma once

#include "store/notedatabase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

// Every note's history: the versions a save, another writer, a conflict, a merge or a command replaced, kept as
// revisions in tables of the program's own beside Notes (Note_Revisions, and Note_Texts holding each text once by
// its content ID, compressed), so they travel with the file, its backups and its copies. The Notes table and its
// rows are never touched here.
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
    qint64 id = 0;
    qint64 noteId = 0;
    QDateTime time;
    QString machine;
    QString title;
    QByteArray contentId;
    qint64 size = 0;
    std::array<int, 6> looks{};
    QString fontName;
    qint64 parent = 0;
    qint64 after = 0;
    // A name the user gave it: kept for good.
    QString name;
};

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

// The content ID of a text: its SHA-256, in hex.
QByteArray contentIdOf(const QByteArray &text);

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
    // Keeps the version as a revision made now on this machine, its text stored once by its content ID.
    bool keep(const RevisionState &state, const QDateTime &now);
    // The note's revisions, newest first; empty when there are none or they cannot be read.
    std::vector<Revision> list(qint64 noteId);
    // The text of a content ID; nothing when it is not there or does not decompress (a damaged revision).
    std::optional<QByteArray> text(const QByteArray &contentId);
    bool drop(const std::vector<qint64> &revisions);
    // Gives the revision a name: it is kept for good.
    bool name(qint64 revision, const QString &name);
    // The bytes the texts of the note's revisions hold (every note's when noteId is nothing), compressed.
    qint64 storedBytes(std::optional<qint64> noteId);
    // Removes every revision of the note (of every note when noteId is nothing) with the texts no other revision
    // holds.
    bool removeAll(std::optional<qint64> noteId);
    // Every version of every note the revisions hold, as the note's ID with its title and content ID; empty when there
    // are none or they cannot be read.
    std::unordered_map<qint64, std::set<std::pair<QString, QByteArray>>> versionsKept();
    // Texts no revision names any more go.
    bool dropUnusedTexts();

    // The machine revisions made here are told by.
    static QString machine();

private:
    bool write(const QString &statement);
    bool sameAsLatest(const RevisionState &state, const QByteArray &contentId);

    NoteDatabase &m_db;
    bool m_tablesKnown = false;
    QDate m_stampDate;
    QTime m_stampTime;
    QString m_stamp;
};

} // namespace store
