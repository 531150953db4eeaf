#pragma once

#include "store/noterecord.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

// The three-way merge by note identity: what one version of the notes (the file written into) takes from another
// (the other machine's copy, or what this window had before another file took the path), each note decided against
// what both last had in common. Plain values in, a list of actions out; the notebook makes them one step.
namespace store {

// One note as one side holds it: its place by the IDs of its parent and of the sibling before it (0: none).
struct SideNote
{
    qint64 id = 0;
    qint64 parent = 0;
    qint64 after = 0;
    QString title;
    QByteArray text;
    QString modified; // Date_M
    std::array<int, 6> looks{}; // text and back colour, title colour, icon, font type and size
    QString fontName;
    QString created; // Date_C: two notes made apart that share an ID tell themselves apart by it
    bool sameContent(const SideNote &other) const { return sameText(title, other.title) && sameText(text, other.text); }
    bool samePlace(const SideNote &other) const { return parent == other.parent && after == other.after; }
    bool sameLooks(const SideNote &other) const { return looks == other.looks && fontName == other.fontName; }
};

// The notes of one side by ID: a sorted index into the side, which must outlive it (a tenth of a hash map's
// memory at 100 000 notes); a repeated ID finds the first note that has it.
class NotesById
{
public:
    explicit NotesById(const std::vector<SideNote> &notes);
    const SideNote *find(qint64 id) const;

private:
    std::vector<const SideNote *> m_sorted;
};

// What is known of a note as both sides last had it: nothing, that it did not exist yet (added since), or its state.
struct MergeBase
{
    enum class Kind { Unknown, Absent, Known };
    Kind kind = Kind::Unknown;
    SideNote note;
};

struct MergeAction
{
    enum class Type {
        Add,         // note (with its ID when the file has none of it) comes in at its place
        Move,        // the note goes to note's place
        TakeContent, // the note takes note's title and text (and its Date_M)
        TakeLooks,   // the note takes note's looks
        AddConflict, // note's title and text come in as a conflict note right after the note of ID id
        Remove,      // the note leaves, with nothing of its branch kept elsewhere
    };
    Type type = Type::Add;
    qint64 id = 0;
    SideNote note;
};

// The actions that bring from's work into into, in the order they are to be made: additions and moves in from's
// outline order (a parent before its sub-notes), then contents and looks, conflict notes, and removals last.
// For each note: changed on one side only, that side's version; title or text changed on both (or with nothing
// known in common), both kept, the later Date_M in the note (ties broken by content) and the other as a conflict
// note after it; looks per note, from's where it changed them; a place from the side that moved it, from's where
// both did; deleted on one side and unchanged on the other, deleted; deleted on one side and edited on the other,
// kept with the edit; added on both sides under one ID, both kept, the later keeping the ID. Nothing is ever deleted
// without a base.
std::vector<MergeAction> planMerge(const std::vector<SideNote> &into, const std::vector<SideNote> &from,
                                   const std::function<MergeBase(qint64 id)> &baseOf);

// What this window changed since it last read its file, by note: each note's state as last read (kept the first
// time the window changes it) or that the window added it. Every other note is as last read.
class OwnChanges
{
public:
    void clear()
    {
        m_notes.clear();
        m_stamps.clear();
    }
    bool empty() const { return m_notes.empty(); }
    // The note is about to change; before: as the outline holds it now.
    void changing(const SideNote &before) { m_notes.try_emplace(before.id, MergeBase{MergeBase::Kind::Known, before}); }
    void added(qint64 id) { m_notes.try_emplace(id, MergeBase{MergeBase::Kind::Absent, {}}); }
    // The Date_M this window's last save of the note wrote.
    void stamped(qint64 id, const QString &modified) { m_stamps[id] = modified; }
    QString stampOf(qint64 id) const
    {
        const auto found = m_stamps.find(id);
        return found != m_stamps.end() ? found->second : QString();
    }
    // The notes it changed or made.
    std::vector<qint64> ids() const
    {
        std::vector<qint64> changed;
        for (const auto &[id, base] : m_notes)
            changed.push_back(id);
        return changed;
    }
    // What the window last read of the note: its kept state, or now when it did not change it (nothing: no note).
    MergeBase baseOf(qint64 id, const SideNote *now) const;

private:
    std::unordered_map<qint64, MergeBase> m_notes;
    std::unordered_map<qint64, QString> m_stamps;
};

} // namespace store
