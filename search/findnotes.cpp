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

void findNotes(MainWindow &window)
{
    AppState &state = window.state();
    OutlineView &view = *window.outlineView();
    const QString typed = window.prompts().askText(QStringLiteral("Find"), QStringLiteral("String to Find"), QString());
    if (typed.isEmpty())
        return;
    view.expandEverything();
    const auto pattern = NotePattern::compile(buildAccentPattern(typed));
    if (!pattern)
        return;
    const std::vector<int> found = findMatchingNotes(state.notes, *pattern);
    view.outline()->setBackColors(found, highlight);
    if (found.empty()) {
        window.prompts().message(QStringLiteral("Sorry"), QStringLiteral("No Note with Text\r\n\r\n") + typed,
                                 Prompts::Buttons::Ok);
        return;
    }
    const int count = int(found.size());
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
