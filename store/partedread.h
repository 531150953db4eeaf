#pragma once

#include "store/notedatabase.h"
#include "store/noterows.h"
#include "store/noterecord.h"
#include "store/textarena.h"

#include <QString>

#include <optional>

namespace store {

// Every row of the Notes table in one pass as the engine keeps it (a big table in up to parts ranges of row IDs
// side by side, each of at least rowsEach IDs, each on a connection of its own to the file at path while db holds
// the read lock), handed on in their stored order as ORDER BY Level_V gives them, without the second pass its sort
// needs. Nothing when the table does not allow it (a place that is text or a blob, a part that could not be asked
// for); false when a row could not be read. html tells whether a note's text is HTML. Runs inside db's read
// transaction.
struct RowTexts
{
    // Keeps the notes' texts, when given.
    TextArena *arena = nullptr;
    // Shared by the rows that hold its titles and texts, when given.
    const KnownContents *known = nullptr;
};
std::optional<bool> readInTableOrder(NoteDatabase &db, const QString &path, int parts, qint64 rowsEach,
                                     LoadedRows &rows, RowTexts texts, bool &html);

} // namespace store
