/*
 * Compiles the typed text, runs it over the notebook's records and hands the matching indexes to
 * the notebook to colour; clearing hands over every index with the other colour.
 */
#include "search/findnotes.h"

#include "search/accentsearch.h"
#include "store/notebook.h"

namespace search {

int highlightMatchingNotes(store::Notebook &notebook, const QString &typed)
{
    const auto pattern = NotePattern::forTyped(typed);
    // Returning here leaves the highlight untouched when the pattern does not compile.
    if (!pattern)
        return -1;
    const std::vector<int> found = findMatchingNotes(notebook.model().records(), *pattern);
    notebook.setHighlight(found, highlightColor);
    return int(found.size());
}

void clearHighlight(store::Notebook &notebook)
{
    std::vector<int> all(size_t(notebook.count()));
    for (size_t k = 0; k < all.size(); ++k)
        all[k] = int(k);
    notebook.setHighlight(all, clearedColor);
}

QString occurrenceText(const QString &typed, int count)
{
    // Counts of 0 and 1 both go without the "s".
    return u'"' + typed + QStringLiteral("\" : ") + QString::number(count) + QStringLiteral(" Occurence") +
           (count > 1 ? QStringLiteral("s") : QString());
}

} // namespace search
