/*
 * Folds the titles once, then answers each query by substring tests on those folded copies, so
 * positions refer to the notes as they stood at construction.
 */
#include "search/gotonote.h"

#include "search/folding.h"

#include <QStringList>

#include <algorithm>

namespace search {

TitleFinder::TitleFinder(const NotesByPosition &notes)
{
    m_folded.reserve(notes.size());
    for (size_t k = 0; k < notes.size(); ++k)
        m_folded.push_back(foldedForMatching(notes[k].Title));
}

std::vector<int> TitleFinder::find(const QString &typed, const std::vector<int> &recent, size_t limit) const
{
    // With no words, all_of below is true for every title.
    const QStringList words = foldedForMatching(typed).split(u' ', Qt::SkipEmptyParts);
    const auto matches = [&](int position) {
        const QString &title = m_folded[size_t(position)];
        return std::all_of(words.begin(), words.end(), [&](const QString &word) { return title.contains(word); });
    };
    std::vector<int> found;
    // Stays empty until a recent note matches; the second loop must therefore test for empty
    // before indexing it.
    std::vector<bool> taken;
    for (const int position : recent) {
        if (found.size() >= limit)
            return found;
        // The range is checked first because matches indexes m_folded unchecked.
        if (position < 0 || position >= count() || !matches(position))
            continue;
        if (taken.empty())
            taken.resize(m_folded.size());
        if (taken[size_t(position)])
            continue;
        taken[size_t(position)] = true;
        found.push_back(position);
    }
    for (int position = 0; position < count() && found.size() < limit; ++position) {
        if ((taken.empty() || !taken[size_t(position)]) && matches(position))
            found.push_back(position);
    }
    return found;
}

} // namespace search
