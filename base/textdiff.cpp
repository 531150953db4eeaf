/*
 * Compares two texts in two rounds: first their lines, then the words within each pair of replaced
 * lines. Both rounds turn their pieces into numbers, run script() on the two number sequences and
 * use the indexes it returns to find the original pieces. diffTexts() builds the result in the
 * edit script's order and passes paired lines to markWords(), which adds the changed spans to
 * lines already in it.
 */
#include "base/textdiff.h"

#include <QHash>
#include <QRegularExpression>

#include <dtl/dtl.hpp>

namespace base {

namespace {

std::vector<QString> linesOf(const QString &text)
{
    // CR LF is tried first, else it would count as two breaks with an empty line between. A text
    // ending in a break yields a last empty line, and an empty text yields one empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = text.split(breaks);
    return {lines.begin(), lines.end()};
}

// Each piece as a number, equal pieces the same, so the diff compares numbers.
template <typename Piece> std::vector<int> numbered(const std::vector<Piece> &pieces, QHash<Piece, int> &numbers)
{
    // The caller passes one table for both sequences, or equal pieces would get unrelated numbers.
    // Starting from an empty table, a b a gives 0 1 0.
    std::vector<int> sequence;
    sequence.reserve(pieces.size());
    for (const Piece &piece : pieces) {
        auto known = numbers.constFind(piece);
        if (known == numbers.constEnd())
            known = numbers.insert(piece, int(numbers.size()));
        sequence.push_back(known.value());
    }
    return sequence;
}

// The edit script of two sequences: for each element, -1 removed (index in a), 1 added (index in b), 0 common.
std::vector<std::pair<int, long long>> script(const std::vector<int> &a, const std::vector<int> &b)
{
    // The common start and end are taken off first: most revisions change a little of a long text.
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    size_t tail = 0;
    // Subtracting head keeps the two ends from claiming one element twice: for x x against x x x,
    // head is 2 and tail stays 0.
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    std::vector<std::pair<int, long long>> edits;
    for (size_t k = 0; k < head; ++k)
        edits.emplace_back(0, (long long)k);
    const std::vector<int> middleA(a.begin() + qsizetype(head), a.end() - qsizetype(tail));
    const std::vector<int> middleB(b.begin() + qsizetype(head), b.end() - qsizetype(tail));
    dtl::Diff<int, std::vector<int>> diff(middleA, middleB);
    diff.onHuge();
    diff.compose();
    for (const auto &[element, info] : diff.getSes().getSequence()) {
        Q_UNUSED(element);
        // dtl counts from 1 within the middles, so with a head of 3 its index 1 means element 3 of
        // the whole sequence.
        if (info.type == dtl::SES_ADD)
            edits.emplace_back(1, (long long)head + info.afterIdx - 1);
        else
            edits.emplace_back(info.type == dtl::SES_DELETE ? -1 : 0, (long long)head + info.beforeIdx - 1);
    }
    for (size_t k = a.size() - tail; k < a.size(); ++k)
        edits.emplace_back(0, (long long)k);
    return edits;
}

// Marks the words that differ between a removed line and the line added in its place.
void markWords(DiffLine &removed, DiffLine &added)
{
    const std::vector<std::pair<int, int>> wordsA = wordsOf(removed.text);
    const std::vector<std::pair<int, int>> wordsB = wordsOf(added.text);
    std::vector<QString> textA;
    std::vector<QString> textB;
    for (const auto &[start, length] : wordsA)
        textA.push_back(removed.text.mid(start, length));
    for (const auto &[start, length] : wordsB)
        textB.push_back(added.text.mid(start, length));
    QHash<QString, int> numbers;
    const std::vector<int> a = numbered(textA, numbers);
    const std::vector<int> b = numbered(textB, numbers);
    // For "red cat" against "red dog", both lines get the span (4, 3).
    for (const auto &[type, index] : script(a, b)) {
        if (type < 0)
            removed.changed.push_back(wordsA[size_t(index)]);
        else if (type > 0)
            added.changed.push_back(wordsB[size_t(index)]);
    }
}

} // namespace

std::vector<std::pair<int, int>> wordsOf(const QString &line)
{
    std::vector<std::pair<int, int>> words;
    const auto kind = [](QChar c) { return c.isLetterOrNumber() ? 1 : c.isSpace() ? 2 : 0; };
    for (int k = 0; k < line.size();) {
        // A character of kind 0 stays alone: "a--b" gives (0, 1), (1, 1), (2, 1), (3, 1).
        int end = k + 1;
        if (kind(line[k]) != 0) {
            while (end < line.size() && kind(line[end]) == kind(line[k]))
                ++end;
        }
        words.emplace_back(k, end - k);
        k = end;
    }
    return words;
}

TextDiff diffTexts(const QString &before, const QString &after)
{
    const std::vector<QString> linesA = linesOf(before);
    const std::vector<QString> linesB = linesOf(after);
    QHash<QString, int> numbers;
    const std::vector<int> a = numbered(linesA, numbers);
    const std::vector<int> b = numbered(linesB, numbers);
    TextDiff diff;
    // A run of removed lines followed by added ones: the k-th removed and the k-th added are one line changed.
    std::vector<size_t> removedRun;
    size_t pairedUpTo = 0;
    for (const auto &[type, index] : script(a, b)) {
        if (type == 0) {
            // A common line ends the run, so lines on either side of it are never paired.
            removedRun.clear();
            diff.lines.push_back({DiffLine::Kind::Same, linesA[size_t(index)], {}});
        } else if (type < 0) {
            if (!removedRun.empty() && diff.lines[removedRun.back()].kind != DiffLine::Kind::Removed)
                removedRun.clear();
            // Positions are kept, not pointers, because diff.lines may move its elements as it
            // grows.
            removedRun.push_back(diff.lines.size());
            pairedUpTo = 0;
            diff.lines.push_back({DiffLine::Kind::Removed, linesA[size_t(index)], {}});
            ++diff.removed;
        } else {
            diff.lines.push_back({DiffLine::Kind::Added, linesB[size_t(index)], {}});
            ++diff.added;
            // After two removed lines, the first two of three added ones are paired and the third
            // gets no marks.
            if (pairedUpTo < removedRun.size())
                markWords(diff.lines[removedRun[pairedUpTo++]], diff.lines.back());
        }
    }
    return diff;
}

} // namespace base
