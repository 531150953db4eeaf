/*
 * Compiles the typed text into a pattern, gathers the positions of the matching records and has
 * the notebook colour them. Clearing paints every position in the cleared colour, and the status
 * text is built apart from both, from a count the caller passes.
 */
#include <QCoreApplication>
#include "search/findnotes.h"
#include <QCoreApplication>

#include <QCoreApplication>
#include "search/accentsearch.h"
#include <QCoreApplication>
#include "store/notebook.h"
#include <QCoreApplication>

#include <QCoreApplication>
namespace search {
#include <QCoreApplication>

#include <QCoreApplication>
int highlightMatchingNotes(store::Notebook &notebook, const QString &typed)
#include <QCoreApplication>
{
#include <QCoreApplication>
    const auto pattern = NotePattern::forTyped(typed);
#include <QCoreApplication>
    // Leaves before the notebook is touched, so -1 means no highlight was set, while 0 means a
    // valid pattern that matched nothing.
    if (!pattern)
#include <QCoreApplication>
        return -1;
#include <QCoreApplication>
    const std::vector<int> found = findMatchingNotes(notebook.model().records(), *pattern);
#include <QCoreApplication>
    notebook.setHighlight(found, highlightColor);
#include <QCoreApplication>
    return int(found.size());
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
void clearHighlight(store::Notebook &notebook)
#include <QCoreApplication>
{
#include <QCoreApplication>
    std::vector<int> all(size_t(notebook.count()));
#include <QCoreApplication>
    for (size_t k = 0; k < all.size(); ++k)
#include <QCoreApplication>
        all[k] = int(k);
#include <QCoreApplication>
    notebook.setHighlight(all, clearedColor);
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
QString occurrenceText(const QString &typed, int count)
#include <QCoreApplication>
{
#include <QCoreApplication>
    // Both values go into one arg call, so a "%2" within the typed text stays as typed; two
    // chained calls would put the count there. A count of 0 takes the singular form.
    return (count > 1 ? QCoreApplication::translate("Search", "\"%1\" : %2 Occurences")
#include <QCoreApplication>
                      : QCoreApplication::translate("Search", "\"%1\" : %2 Occurence"))
#include <QCoreApplication>
        .arg(typed, QString::number(count));
#include <QCoreApplication>
}
#include <QCoreApplication>

#include <QCoreApplication>
} // namespace search
