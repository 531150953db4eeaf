/*
 * Carries the outline between the database rows, the records in state.notes and the items of the
 * view. Item k and notes[k] stand for the same note; loading sets up that pairing, and storing and
 * rebuilding rely on it. Each record also remembers in its file member the place its row is known
 * to hold, which lets a store write only what changed.
 */
#include "outline/outline.h"

#include "app/appstate.h"
#include "outline/outlineview.h"
#include "page/notetext.h"
#include "store/runstatement.h"
#include "store/statements.h"

#include <QFileInfo>

namespace outline {

namespace col = store::sql::col;

// Negative numbers count as unset, just like 0.
int imageOf(const NoteRecord &record)
{
    return record.Icon_Number > 0 ? record.Icon_Number : 0;
}

namespace {

// A stored colour of 0 leaves the item in the view's own title colour.
void applyTitleColor(OutlineView &view, int position, int color)
{
    if (color != 0)
        view.setFrontColor(position, page::colorFromValue(color));
}

// Restores the expand states kept in the records: 2 expands, every other value leaves the item collapsed.
void expandFromRecords(const AppState &state, OutlineView &view)
{
    // Both callers run this after the last insert, when the items below each note are in place.
    for (size_t k = 0; k < state.notes.size(); ++k) {
        if (state.notes[k].Expanded == OutlineView::stateExpanded)
            view.setState(int(k), OutlineView::stateExpanded);
    }
}

} // namespace

// Rows are appended to the view and to state.notes, and neither is cleared here, so both must be
// empty on entry for item and record indexes to match.
LoadResult loadOutline(AppState &state, OutlineView &view)
{
    const QFileInfo file(state.currentDatabasePath);
    // An empty path, a missing file and a folder are sorted out before open() is tried, so the
    // caller can tell them from a file that fails to load.
    if (state.currentDatabasePath.isEmpty() || !file.exists() || file.isDir())
        return LoadResult::NoFile;
    store::NoteDatabase &db = state.db;
    if (!db.open(state.currentDatabasePath))
        return LoadResult::NotLoaded;
    // A failed query returns before the view or the list has been touched.
    if (!db.query(store::sql::selectAllNotes)) {
        db.close();
        return LoadResult::NotLoaded;
    }
    view.outline()->beginBatch();
    while (db.nextRow()) {
        NoteRecord record;
        record.ID = db.intColumn(col::ID);
        record.Title = db.textColumn(col::Title);
        record.Level_V = db.intColumn(col::Level_V);
        record.Level_H = db.intColumn(col::Level_H);
        record.Date_C = db.textColumn(col::Date_C);
        record.Date_M = db.textColumn(col::Date_M);
        record.Color_FG = db.intColumn(col::Color_FG);
        record.Color_BG = db.intColumn(col::Color_BG);
        record.Expanded = db.intColumn(col::Expanded);
        record.Color_Title = db.intColumn(col::Color_Title);
        record.Full_Text = db.textColumn(col::Full_Text);
        record.Icon_Number = db.intColumn(col::Icon_Number);
        record.Font_Type = db.intColumn(col::Font_Type);
        record.Font_Name = db.textColumn(col::Font_Name);
        record.Font_Size = db.intColumn(col::Font_Size);
        // NULL or non-integer values differ from anything the store would write, so they count as unknown.
        record.file.known =
            db.isIntColumn(col::Level_V) && db.isIntColumn(col::Level_H) && db.isIntColumn(col::Expanded);
        // These keep what the row holds, not where the item landed. With rows stored at 0, 1 and 5
        // the third item sits at 2 while file.position stays 5, so the next store writes the
        // closed gap back.
        record.file.position = record.Level_V;
        record.file.level = record.Level_H;
        record.file.state = record.Expanded;

        // Rows come sorted by stored position. Each is appended, so gaps close up, and rows that share
        // a position or carry a negative one keep the order the query gives them.
        const int position = view.insert(view.count(), record.Title, imageOf(record), record.Level_H);
        view.setNoteId(position, record.ID);
        applyTitleColor(view, position, record.Color_Title);
        state.notes.push_back(std::move(record));
    }
    view.outline()->endBatch();
    expandFromRecords(state, view);
    db.finishQuery();
    db.close();
    return LoadResult::Loaded;
}

// True says only that the file was opened. A failed update or commit shows in file.known being
// false, which makes the next store write those rows again.
bool storeOutlineOrder(AppState &state, OutlineView &view)
{
    store::NoteDatabase &db = state.db;
    if (!db.open(state.currentDatabasePath))
        return false;
    store::runStatement(state, store::sql::begin);
    // The smaller count bounds the loop, so neither the view nor the list is read past its end.
    const int n = std::min(view.count(), int(state.notes.size()));
    for (int p = 0; p < n; ++p) {
        NoteRecord::FilePlace &file = state.notes[size_t(p)].file;
        const int level = view.level(p);
        const int itemState = view.state(p);
        // If the third of five notes was deleted and nothing else changed, items 0 and 1 are
        // skipped and only 2 and 3 are written.
        if (file.known && file.position == p && file.level == level && file.state == itemState)
            continue;
        db.setInt(0, p);
        db.setInt(1, level);
        db.setInt(2, itemState);
        db.setInt(3, int(view.noteId(p)));
        const bool ok = store::runStatement(state, store::sql::updateOutlinePlace);
        // Remembers the new place even after a failed update, but with known false, so the values
        // are not relied on.
        file = {ok, p, level, itemState};
    }
    if (!store::runStatement(state, store::sql::commit)) {
        // Whatever the failed transaction held may not have reached the file.
        for (NoteRecord &record : state.notes)
            record.file.known = false;
    }
    db.finishQuery();
    return true;
}

void rebuildOutline(AppState &state, OutlineView &view, int position)
{
    const int n = std::min(view.count(), int(state.notes.size()));
    for (int k = 0; k < n; ++k) {
        NoteRecord &record = state.notes[size_t(k)];
        // Title, level and ID are taken from the view now, because clear() is about to drop its
        // items.
        record.Title = view.text(k);
        record.Level_H = view.level(k);
        record.ID = int(view.noteId(k));
    }
    // Changed in the list before the items are made again, so a note at level 2 is inserted with
    // level 1. A position outside the list changes no level.
    if (position >= 0 && position < n)
        state.notes[size_t(position)].Level_H -= 1;
    view.outline()->beginBatch();
    view.clear();
    for (int k = 0; k < n; ++k) {
        const NoteRecord &record = state.notes[size_t(k)];
        view.insert(k, record.Title, imageOf(record), record.Level_H);
        view.setNoteId(k, record.ID);
        applyTitleColor(view, k, record.Color_Title);
    }
    view.outline()->endBatch();
    expandFromRecords(state, view);
    // Positions do not change, so the current record still names the note on the page.
    view.setSelection(position);
}

} // namespace outline
