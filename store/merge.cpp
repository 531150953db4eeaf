#include "store/merge.h"

#include <algorithm>
#include <tuple>

namespace store {

namespace {

// Which of two versions of a note stays in it when both changed: the later Date_M, ties broken by content, so that
// every writer that merges the same two versions decides alike.
bool laterThan(const SideNote &a, const SideNote &b)
{
    return std::tie(a.modified, a.text, a.title) > std::tie(b.modified, b.text, b.title);
}

} // namespace

NotesById::NotesById(const std::vector<SideNote> &notes)
{
    m_sorted.reserve(notes.size());
    for (const SideNote &note : notes)
        m_sorted.push_back(&note);
    std::stable_sort(m_sorted.begin(), m_sorted.end(),
                     [](const SideNote *a, const SideNote *b) { return a->id < b->id; });
}

const SideNote *NotesById::find(qint64 id) const
{
    const auto found = std::lower_bound(m_sorted.begin(), m_sorted.end(), id,
                                        [](const SideNote *note, qint64 wanted) { return note->id < wanted; });
    return found != m_sorted.end() && (*found)->id == id ? *found : nullptr;
}

std::vector<MergeAction> planMerge(const std::vector<SideNote> &into, const std::vector<SideNote> &from,
                                   const std::function<MergeBase(qint64 id)> &baseOf)
{
    const NotesById inInto(into);
    const NotesById inFrom(from);
    using Type = MergeAction::Type;
    std::vector<MergeAction> adds, moves, contents, looks, conflicts, removes;
    for (const SideNote &theirs : from) {
        const MergeBase base = baseOf(theirs.id);
        const bool known = base.kind == MergeBase::Kind::Known;
        const SideNote *held = inInto.find(theirs.id);
        if (!held) {
            // Deleted here and left as it was there: it stays deleted. Added there, or edited there: it comes in.
            if (!(known && base.note.sameContent(theirs) && base.note.sameLooks(theirs)))
                adds.push_back({Type::Add, theirs.id, theirs});
            continue;
        }
        const SideNote &ours = *held;
        if (base.kind == MergeBase::Kind::Absent) {
            // Added on both sides under one ID: two notes, unless they hold the same; the later keeps the ID (ties
            // broken by content), the other comes in under a new one.
            if (ours.sameContent(theirs))
                continue;
            if (laterThan(theirs, ours)) {
                contents.push_back({Type::TakeContent, theirs.id, theirs});
                looks.push_back({Type::TakeLooks, theirs.id, theirs});
                adds.push_back({Type::Add, 0, ours});
            } else {
                adds.push_back({Type::Add, 0, theirs});
            }
            continue;
        }
        if (!ours.sameContent(theirs)) {
            if (known && base.note.sameContent(ours)) {
                contents.push_back({Type::TakeContent, theirs.id, theirs});
            } else if (!(known && base.note.sameContent(theirs))) {
                // Both changed it: the later stays in the note, the other comes in after it.
                if (laterThan(theirs, ours)) {
                    contents.push_back({Type::TakeContent, theirs.id, theirs});
                    conflicts.push_back({Type::AddConflict, theirs.id, ours});
                } else {
                    conflicts.push_back({Type::AddConflict, theirs.id, theirs});
                }
            }
        }
        if (!ours.sameLooks(theirs) && known && !base.note.sameLooks(theirs))
            looks.push_back({Type::TakeLooks, theirs.id, theirs});
        if (!ours.samePlace(theirs) && known && !base.note.samePlace(theirs))
            moves.push_back({Type::Move, theirs.id, theirs});
    }
    // Deleted there and left as it was here: it goes. The last note first, so sub-notes go before their parents.
    for (auto note = into.rbegin(); note != into.rend(); ++note) {
        if (inFrom.find(note->id))
            continue;
        const MergeBase base = baseOf(note->id);
        if (base.kind == MergeBase::Kind::Known && base.note.sameContent(*note) && base.note.sameLooks(*note))
            removes.push_back({Type::Remove, note->id, *note});
    }
    std::vector<MergeAction> actions;
    for (std::vector<MergeAction> *part : {&adds, &moves, &contents, &looks, &conflicts, &removes})
        actions.insert(actions.end(), part->begin(), part->end());
    return actions;
}

MergeBase OwnChanges::baseOf(qint64 id, const SideNote *now) const
{
    const auto kept = m_notes.find(id);
    if (kept != m_notes.end())
        return kept->second;
    if (!now)
        return {};
    return {MergeBase::Kind::Known, *now};
}

} // namespace store
