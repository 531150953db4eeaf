/*
 * Inserts, removes and moves records, each time correcting the caller's current index. The list is
 * changed first, then the old index goes through the matching index function, which does plain
 * arithmetic and never sees the list.
 */
#include "outline/notelist.h"

#include <algorithm>

namespace outline {

// Inserting at the current index pushes that record down: current 3 with at 3 gives 4, with at 4
// it stays 3.
int indexAfterInsert(int current, int at)
{
    return current >= at && current >= 0 ? current + 1 : current;
}

int indexAfterRemove(int current, int at)
{
    if (current == at)
        return -1;
    return current > at ? current - 1 : current;
}

// Records between the two places shift by one. With from 1 and to 4, index 1 becomes 4, indexes 2
// to 4 become 1 to 3, and 0 and 5 stay.
int indexAfterMove(int current, int from, int to)
{
    if (current < 0)
        return current;
    if (current == from)
        return to;
    if (from < to && current > from && current <= to)
        return current - 1;
    if (to < from && current >= to && current < from)
        return current + 1;
    return current;
}

void insertRecord(NoteList &notes, int &current, int at, NoteRecord record)
{
    at = std::clamp(at, 0, int(notes.size()));
    notes.insert(notes.begin() + at, std::move(record));
    current = indexAfterInsert(current, at);
}

void removeRecord(NoteList &notes, int &current, int at)
{
    if (at < 0 || at >= int(notes.size()))
        return;
    notes.erase(notes.begin() + at);
    current = indexAfterRemove(current, at);
}

void moveRecord(NoteList &notes, int &current, int from, int to)
{
    const int n = int(notes.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // Rotating by one carries the record across and keeps the others in order: A B C D with from 0
    // and to 2 becomes B C A D.
    if (from < to)
        std::rotate(notes.begin() + from, notes.begin() + from + 1, notes.begin() + to + 1);
    else
        std::rotate(notes.begin() + to, notes.begin() + from, notes.begin() + from + 1);
    current = indexAfterMove(current, from, to);
}

} // namespace outline
