#include "search/findnotes.h"

#include "search/accentsearch.h"
#include "store/outlinemodel.h"

namespace search {

int highlightMatchingNotes(OutlineModel &model, const QString &typed)
{
    const auto pattern = NotePattern::compile(buildAccentPattern(typed));
    if (!pattern)
        return -1;
    const std::vector<int> found = findMatchingNotes(model.records(), *pattern);
    model.setBackColors(found, highlightColor);
    return int(found.size());
}

void clearHighlight(OutlineModel &model)
{
    std::vector<int> all(size_t(model.count()));
    for (size_t k = 0; k < all.size(); ++k)
        all[k] = int(k);
    model.setBackColors(all, clearedColor);
}

QString occurrenceText(const QString &typed, int count)
{
    return u'"' + typed + QStringLiteral("\" : ") + QString::number(count) + QStringLiteral(" Occurence") +
           (count > 1 ? QStringLiteral("s") : QString());
}

} // namespace search
