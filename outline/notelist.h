#pragma once

#include "outline/noterecord.h"

// Changes of the note list that keep the current record pointing at the same note.
namespace outline {

// Index of the current record after its list changed; -1 stays -1, a removed current record gives -1.
int indexAfterInsert(int current, int at);
int indexAfterRemove(int current, int at);
int indexAfterMove(int current, int from, int to);

void insertRecord(NoteList &notes, int &current, int at, NoteRecord record);
void removeRecord(NoteList &notes, int &current, int at);
// Moves the record at from so that it ends at index to.
void moveRecord(NoteList &notes, int &current, int from, int to);

} // namespace outline
