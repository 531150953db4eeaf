#include "search/titleorder.h"

#include "search/folding.h"

#include <algorithm>
#include <numeric>

namespace search {

namespace {

// A digit run stands where the character '0' would: before letters and after spaces and most punctuation, whatever
// script its digits are in, so the order stays one order (a digit run compared as a number with another, but as a
// character with everything else, would go in circles: "t" < "\u07C6" < "11" < "t" with a digit of another script).
constexpr char16_t digitRunPlace = u'0';

// Compares two digit runs by value: leading zeros do not count, then the longer number is the larger, then digit by
// digit by their values (digits of any script).
int compareNumbers(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front().digitValue() == 0)
        a = a.mid(1);
    while (b.size() > 1 && b.front().digitValue() == 0)
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype k = 0; k < a.size(); ++k) {
        if (a[k].digitValue() != b[k].digitValue())
            return a[k].digitValue() < b[k].digitValue() ? -1 : 1;
    }
    return 0;
}

qsizetype digitRunEnd(const QString &text, qsizetype from)
{
    while (from < text.size() && text[from].isDigit())
        ++from;
    return from;
}

// Compares the folded titles part by part: digit runs by their value, the rest by character.
int compareFolded(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a[i].isDigit();
        const bool digitB = b[j].isDigit();
        if (digitA && digitB) {
            const qsizetype ei = digitRunEnd(a, i);
            const qsizetype ej = digitRunEnd(b, j);
            if (const int numbers = compareNumbers(QStringView(a).mid(i, ei - i), QStringView(b).mid(j, ej - j)))
                return numbers;
            i = ei;
            j = ej;
            continue;
        }
        const char16_t ca = digitA ? digitRunPlace : a[i].unicode();
        const char16_t cb = digitB ? digitRunPlace : b[j].unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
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
