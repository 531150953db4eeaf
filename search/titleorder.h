#pragma once

#include <QString>

#include <vector>

// The order titles are sorted in: folded as the search folds them (accents and case do not matter), runs of
// digits compared as numbers ("Note 2" before "Note 10"), equal titles keeping their order.
namespace search {

// Whether a comes before b.
bool titleBefore(const QString &a, const QString &b);
// The indexes of the titles in sorted order.
std::vector<int> sortedByTitle(const std::vector<QString> &titles);

} // namespace search
