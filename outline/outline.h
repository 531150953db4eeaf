#pragma once

struct AppState;
struct NoteRecord;
class OutlineView;

namespace outline {

enum class LoadResult {
    Loaded,
    NoFile,    // no database file at the current path: the caller offers to create one
    NotLoaded, // the file is no note database or could not be opened; nothing is loaded
};

// The image number of a note's item: its icon, or 0 for the default note image.
int imageOf(const NoteRecord &record);

// Fills the empty view and note list from the current database file.
LoadResult loadOutline(AppState &state, OutlineView &view);
// Writes position, level and item state of every item in one transaction; rows that already
// hold their values are skipped. Returns false when the file could not be opened.
bool storeOutlineOrder(AppState &state, OutlineView &view);
// Re-creates the view from the note list with the note at position lowered by one level.
void rebuildOutline(AppState &state, OutlineView &view, int position);

} // namespace outline
