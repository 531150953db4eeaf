#include "search/findnotes.h"

#include "app/mainwindow.h"
#include "app/prompts.h"
#include "outline/outlineview.h"
#include "search/accentsearch.h"

namespace search {

namespace {
const QColor highlight(169, 236, 9);
const QColor cleared(255, 255, 255);
} // namespace

int runSearch(MainWindow &window, const QString &typed)
{
    OutlineView &view = *window.outlineView();
    view.expandEverything();
    const auto pattern = NotePattern::compile(buildAccentPattern(typed));
    if (!pattern)
        return -1;
    const std::vector<int> found = findMatchingNotes(window.state().notes, *pattern);
    view.outline()->setBackColors(found, highlight);
    return int(found.size());
}

void findNotes(MainWindow &window)
{
    const QString typed = window.prompts().askText(QStringLiteral("Find"), QStringLiteral("String to Find"), QString());
    if (typed.isEmpty())
        return;
    const int count = runSearch(window, typed);
    if (count < 0)
        return;
    if (count == 0) {
        window.prompts().message(QStringLiteral("Sorry"), QStringLiteral("No Note with Text\r\n\r\n") + typed,
                                 Prompts::Buttons::Ok);
        return;
    }
    window.showStatus(1, u'"' + typed + QStringLiteral("\" : ") + QString::number(count) + QStringLiteral(" Occurence") +
                             (count > 1 ? QStringLiteral("s") : QString()));
}

void clearSearchHighlight(MainWindow &window)
{
    OutlineView &view = *window.outlineView();
    std::vector<int> all(window.state().notes.size());
    for (size_t k = 0; k < all.size(); ++k)
        all[k] = int(k);
    view.outline()->setBackColors(all, cleared);
}

} // namespace search
