#pragma once

class MainWindow;

// The search commands of the toolbar: find and highlight notes, clear the highlight.
namespace search {

void findNotes(MainWindow &window);
void clearSearchHighlight(MainWindow &window);

} // namespace search
