#include "base/notetext.h"

#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace base {

QString timeStamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QDateTime timeOfStamp(const QString &stamp)
{
    return QDateTime::fromString(stamp, QStringLiteral("yyyyMMdd_HHmmss"));
}

QString minuteStamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QString dayStamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd"));
}

QString displayStamp(const QString &stamp)
{
    if (stamp.isEmpty())
        return {};
    // Characters counted from 1, as the stamp's pieces stand.
    const auto piece = [&stamp](int from, int to) { return stamp.mid(from - 1, to - from + 1); };
    return piece(1, 4) + u'/' + piece(5, 6) + u'/' + piece(7, 8) + u' ' + piece(10, 11) + u':' + piece(12, 13) + u':' +
           piece(14, 15);
}

namespace {

// An editor's document drops a byte order mark at its very start (and only there).
constexpr QChar byteOrderMark(0xFEFF);

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// The character as an editor's document shows it: every line break an LF.
QChar asShown(QChar c)
{
    return isLineBreak(c) ? QChar(u'\n') : c;
}

// The length of the line break that starts at i: 2 for CR LF, else 1.
qsizetype breakLength(QStringView text, qsizetype i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
}

// A text cut into lines; breaks[i] is the line break after line i, as the text writes it.
struct Lines
{
    std::vector<QStringView> lines;
    std::vector<QStringView> breaks;
    std::vector<size_t> hashes;

    Lines(QStringView text, bool anyBreak)
    {
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (anyBreak ? !isLineBreak(c) : c != u'\n')
                continue;
            const qsizetype length = breakLength(text, i);
            lines.push_back(text.mid(from, i - from));
            breaks.push_back(text.mid(i, length));
            i += length - 1;
            from = i + 1;
        }
        lines.push_back(text.mid(from));
        hashes.reserve(lines.size());
        for (const QStringView line : lines)
            hashes.push_back(qHash(line));
    }
};

bool sameLine(const Lines &a, size_t i, const Lines &b, size_t j)
{
    return a.hashes[i] == b.hashes[j] && a.lines[i] == b.lines[j];
}

// Pairs equal lines of a[aFrom, aTo) and b[bFrom, bTo) along a shortest edit script; gives up, pairing
// nothing, beyond maxEdits inserted or removed lines.
void pairLines(const Lines &a, size_t aFrom, size_t aTo, const Lines &b, size_t bFrom, size_t bTo,
               std::vector<qsizetype> &pairOfB)
{
    constexpr int maxEdits = 1000;
    const int n = int(aTo - aFrom);
    const int m = int(bTo - bFrom);
    const int limit = std::min(n + m, maxEdits);
    std::vector<int> v(2 * size_t(limit) + 3, 0);
    const auto at = [limit](int k) { return size_t(k + limit + 1); };
    std::vector<std::vector<int>> trace; // v before each round d, for k in [-d-1, d+1]
    for (int d = 0; d <= limit; ++d) {
        trace.emplace_back(v.begin() + ptrdiff_t(at(-d - 1)), v.begin() + ptrdiff_t(at(d + 1)) + 1);
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && v[at(k - 1)] < v[at(k + 1)]) ? v[at(k + 1)] : v[at(k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && sameLine(a, aFrom + size_t(x), b, bFrom + size_t(y))) {
                ++x;
                ++y;
            }
            v[at(k)] = x;
            if (x < n || y < m)
                continue;
            // Walk back from the end, pairing the lines of each diagonal run.
            for (int back = d; back >= 0; --back) {
                const std::vector<int> &before = trace[size_t(back)];
                const auto was = [&before, back](int kk) { return before[size_t(kk + back + 1)]; };
                const int kk = x - y;
                const int previousK = kk == -back || (kk != back && was(kk - 1) < was(kk + 1)) ? kk + 1 : kk - 1;
                const int previousX = back == 0 ? 0 : was(previousK);
                const int previousY = back == 0 ? 0 : previousX - previousK;
                while (x > previousX && y > previousY) {
                    --x;
                    --y;
                    pairOfB[bFrom + size_t(y)] = qsizetype(aFrom + size_t(x));
                }
                x = previousX;
                y = previousY;
            }
            return;
        }
    }
}

} // namespace

QString editorText(const QString &stored)
{
    if (stored.startsWith(byteOrderMark))
        return editorText(stored.mid(1));
    // Texts whose breaks are all LF already are the editor's text: shared, not copied.
    const auto firstOther = std::find_if(stored.begin(), stored.end(),
                                         [](QChar c) { return c == u'\r' || c == QChar::ParagraphSeparator; });
    if (firstOther == stored.end())
        return stored;
    QString text;
    text.reserve(stored.size());
    qsizetype from = 0;
    for (qsizetype i = firstOther - stored.begin(); i < stored.size(); ++i) {
        if (!isLineBreak(stored[i]))
            continue;
        text.append(QStringView(stored).mid(from, i - from));
        text += u'\n';
        i += breakLength(stored, i) - 1;
        from = i + 1;
    }
    text.append(QStringView(stored).mid(from));
    return text;
}

QString documentText(const QTextDocument &document)
{
    // The raw text keeps every character as it stands and marks each block's end with U+2029, which
    // cannot occur inside a block; it is three times quicker than joining the blocks one by one.
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

namespace {

// The stored text's first kind of line break among CR LF, CR and LF; LF when it has none.
QStringView firstLineBreak(QStringView stored)
{
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] == u'\n')
            return u"\n";
        if (stored[i] == u'\r')
            return breakLength(stored, i) == 2 ? QStringView(u"\r\n") : QStringView(u"\r");
    }
    return u"\n";
}

// mergeEdits on whole lines: each edited line paired with an untouched stored line gets back the break
// that followed it; a line break next to no such line takes lineBreak. noLoneCr: a lone CR is written as
// CR LF, so that no CR can join the LF after it into one break.
QString mergeLines(QStringView stored, QStringView edited, QStringView lineBreak, bool noLoneCr = false)
{
    const Lines before(stored, true);
    const Lines after(edited, false);
    const size_t n = before.lines.size();
    const size_t m = after.lines.size();
    std::vector<qsizetype> pairOfB(m, -1);
    size_t head = 0;
    while (head < n && head < m && sameLine(before, head, after, head)) {
        pairOfB[head] = qsizetype(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < n - head && tail < m - head && sameLine(before, n - 1 - tail, after, m - 1 - tail)) {
        pairOfB[m - 1 - tail] = qsizetype(n - 1 - tail);
        ++tail;
    }
    pairLines(before, head, n - tail, after, head, m - tail, pairOfB);

    const auto breakAfter = [&](size_t j) -> QStringView {
        const qsizetype i = pairOfB[j];
        if (i >= 0 && size_t(i) < n - 1)
            return before.breaks[size_t(i)];
        const qsizetype next = pairOfB[j + 1];
        if (next > 0)
            return before.breaks[size_t(next - 1)];
        return lineBreak;
    };
    QString text;
    text.reserve(edited.size() + qsizetype(m));
    for (size_t j = 0; j < m; ++j) {
        text += after.lines[j];
        if (j + 1 < m) {
            const QStringView lineBreakAfter = breakAfter(j);
            text += noLoneCr && lineBreakAfter == u"\r" ? QStringView(u"\r\n") : lineBreakAfter;
        }
    }
    return text;
}

// Whether the text holds a CR that is no part of a CR LF.
bool hasLoneCr(QStringView text)
{
    for (qsizetype i = text.indexOf(u'\r'); i >= 0; i = text.indexOf(u'\r', i + 1)) {
        if (i + 1 >= text.size() || text[i + 1] != u'\n')
            return true;
    }
    return false;
}

} // namespace

QString mergeEdits(const QString &stored, const QString &edited)
{
    // The mark stays first: the editor never shows it, so no edit can have moved or removed it.
    if (stored.startsWith(byteOrderMark) && !edited.startsWith(byteOrderMark))
        return byteOrderMark + mergeEdits(stored.mid(1), edited);
    // The edited text's characters are the ones to keep; only its line breaks have lost their kind.
    // The untouched head and tail are found character by character (a stored line break reads as one
    // LF), cut back to whole lines and kept as stored; only the lines between are paired up.
    qsizetype s = 0;
    qsizetype e = 0;
    while (s < stored.size() && e < edited.size()) {
        if (asShown(stored[s]) != edited[e])
            break;
        s += breakLength(stored, s);
        ++e;
    }
    if (s == stored.size() && e == edited.size())
        return stored;
    qsizetype storedEnd = stored.size();
    qsizetype editedEnd = edited.size();
    while (storedEnd > s && editedEnd > e) {
        const QChar c = stored[storedEnd - 1];
        if (asShown(c) != edited[editedEnd - 1])
            break;
        storedEnd -= c == u'\n' && storedEnd - 2 >= s && stored[storedEnd - 2] == u'\r' ? 2 : 1;
        --editedEnd;
    }
    // Back to the start of the head's last line, forward to the end of the tail's first line: those
    // lines hold no line break, so both texts move by the same count.
    const qsizetype lineStart = e == 0 ? 0 : edited.lastIndexOf(u'\n', e - 1) + 1;
    s -= e - lineStart;
    e = lineStart;
    qsizetype lineEnd = edited.indexOf(u'\n', editedEnd);
    if (lineEnd < 0)
        lineEnd = edited.size();
    storedEnd += lineEnd - editedEnd;
    editedEnd = lineEnd;
    QString merged = stored.left(s) +
                     mergeLines(QStringView(stored).mid(s, storedEnd - s), QStringView(edited).mid(e, editedEnd - e),
                                firstLineBreak(stored)) +
                     QStringView(stored).mid(storedEnd);
    // A lone CR put before an LF reads back as one CR LF break: a blank line would be lost. Only a text that
    // holds lone CRs can come to that; it is then merged whole with its lone CRs written as CR LF.
    if (hasLoneCr(stored) && editorText(merged) != edited)
        merged = mergeLines(stored, edited, firstLineBreak(stored), true);
    return merged;
}

bool hasUnbrokenRun(QStringView text, qsizetype limit)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        // No-break spaces join what they stand between.
        const bool breaks = c.isSpace() && c != u'\u00a0' && c != u'\u2007' && c != u'\u202f';
        run = breaks ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

NoteKind noteKind(const QString &text)
{
    // A byte order mark before the tag is no character of the first line.
    const qsizetype start = text.startsWith(byteOrderMark) ? 1 : 0;
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    return QStringView(text).mid(start, end - start).toString().toUpper() == u"<HTML>" ? NoteKind::Html
                                                                                       : NoteKind::Plain;
}

NoteKind noteKind(QByteArrayView utf8)
{
    // No character outside ASCII upper-cases to one of the tag's, so its bytes tell.
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    constexpr QByteArrayView tag("<html>");
    if (utf8.size() < tag.size() || utf8.first(tag.size()).compare(tag, Qt::CaseInsensitive) != 0)
        return NoteKind::Plain;
    const bool lineEnds = utf8.size() == tag.size() || utf8[tag.size()] == '\n' || utf8[tag.size()] == '\r';
    return lineEnds ? NoteKind::Html : NoteKind::Plain;
}

} // namespace base
