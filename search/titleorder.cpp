/*
 * Orders titles by their folded form, with digit runs compared as numbers, so "Note 9" comes
 * before "Note 10". One entry point compares two titles; the other returns the indexes of a whole
 * list in sorted order, leaving the list itself alone.
 */
#include "search/titleorder.h"

#include "search/folding.h"

#include <algorithm>
#include <numeric>

namespace search {

namespace {

// Compares the folded titles part by part: digit runs by their value, the rest by character.
int compareFolded(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros do not count; then the longer number is the larger.
            qsizetype si = i;
            qsizetype sj = j;
            // Stops at the last digit, so "000" keeps one "0" and equals "0".
            while (si + 1 < ei && a[si] == u'0')
                ++si;
            while (sj + 1 < ej && b[sj] == u'0')
                ++sj;
            // No run is converted to a number, so its length cannot overflow: "007" is cut to "7",
            // one digit against two in "12", and sorts first.
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            const int digits = QStringView(a).mid(si, ei - si).compare(QStringView(b).mid(sj, ej - sj));
            if (digits != 0)
                return digits;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // When one title is the start of the other, the shorter comes first.
    return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

} // namespace

bool titleBefore(const QString &a, const QString &b)
{
    return compareFolded(foldedForMatching(a), foldedForMatching(b)) < 0;
}

std::vector<int> sortedByTitle(const std::vector<QString> &titles)
{
    // Folded up front, as the sort compares each title many times.
    std::vector<QString> folded;
    folded.reserve(titles.size());
    for (const QString &title : titles)
        folded.push_back(foldedForMatching(title));
    std::vector<int> order(titles.size());
    std::iota(order.begin(), order.end(), 0);
    // Titles that compare equal, such as "a 1" and "A 01", keep their given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return compareFolded(folded[size_t(x)], folded[size_t(y)]) < 0; });
    return order;
}

} // namespace search
