#pragma once

#include <QString>

class MainWindow;

// The search commands of the toolbar: find and highlight notes, clear the highlight.
namespace search {

void findNotes(MainWindow &window);
// The search after the question: expands the outline, highlights the matching notes and returns how
// many matched, or -1 when the typed text is no valid pattern.
int runSearch(MainWindow &window, const QString &typed);
void clearSearchHighlight(MainWindow &window);

} // namespace search
