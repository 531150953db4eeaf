#include "search/accentsearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "search/folding.h"

#include <QStringEncoder>

#include <cctype>
#include <cstring>

namespace search {

namespace {

// Where the piece of pattern syntax starting at a backslash ends: an escape is copied as typed, so the letters of
// "\d", "\x{e9}" or "\p{Lu}" keep their meaning.
qsizetype escapeEnd(const QString &typed, qsizetype at)
{
    const qsizetype n = typed.size();
    if (at + 1 >= n)
        return n;
    const auto through = [&](qsizetype from, QChar close) {
        const qsizetype found = typed.indexOf(close, from);
        return found < 0 ? n : found + 1;
    };
    const QChar c = typed[at + 1];
    const QChar next = at + 2 < n ? typed[at + 2] : QChar();
    switch (c.unicode()) {
    case u'Q': {
        const qsizetype end = typed.indexOf(QStringLiteral("\\E"), at + 2);
        return end < 0 ? n : end + 2;
    }
    case u'x':
        if (next == u'{')
            return through(at + 3, u'}');
        {
            qsizetype end = at + 2;
            while (end < n && end < at + 4 && isxdigit(typed[end].toLatin1()))
                ++end;
            return end;
        }
    case u'o':
    case u'N':
    case u'p':
    case u'P': return next == u'{' ? through(at + 3, u'}') : std::min(n, at + 3);
    case u'g':
    case u'k':
        if (next == u'{')
            return through(at + 3, u'}');
        if (next == u'<')
            return through(at + 3, u'>');
        if (next == u'\'')
            return through(at + 3, u'\'');
        {
            qsizetype end = at + 2;
            while (end < n && (typed[end].isDigit() || typed[end] == u'-' || typed[end] == u'+'))
                ++end;
            return end;
        }
    case u'c': return std::min(n, at + 3);
    default: return at + 2;
    }
}

// Where the head of a group that starts "(?" or "(*" ends: its names, flags and verbs are copied as typed.
qsizetype groupHeadEnd(const QString &typed, qsizetype at)
{
    const qsizetype n = typed.size();
    const auto through = [&](qsizetype from, QChar close) {
        const qsizetype found = typed.indexOf(close, from);
        return found < 0 ? n : found + 1;
    };
    if (typed[at + 1] == u'*')
        return through(at + 2, u')');
    const QChar c = at + 2 < n ? typed[at + 2] : QChar();
    const QChar next = at + 3 < n ? typed[at + 3] : QChar();
    if (QStringView(u"=!|>:").contains(c))
        return at + 3;
    if (c == u'#' || c == u'&' || c == u'R' || c == u'C' || c.isDigit() || ((c == u'+' || c == u'-') && next.isDigit()))
        return through(at + 2, u')');
    if (c == u'<')
        return next == u'=' || next == u'!' ? at + 4 : through(at + 3, u'>');
    if (c == u'P')
        return next == u'<' ? through(at + 3, u'>') : through(at + 3, u')');
    if (c == u'\'')
        return through(at + 3, u'\'');
    // Option letters, then ":" or ")".
    qsizetype end = at + 2;
    while (end < n && (typed[end].isLetter() || typed[end] == u'-' || typed[end] == u'^'))
        ++end;
    return end < n && (typed[end] == u':' || typed[end] == u')') ? end + 1 : end;
}

// The combining marks that the decomposition of Latin, Greek and Cyrillic letters gives (a range is matched
// faster than the property of every mark).
const QString marks = QStringLiteral("[\\x{300}-\\x{36F}]*");

// A letter as the folding treats it: any of its variants, and the marks a decomposed text has after it.
QString letterPattern(const QString &folded, Marks withMarks)
{
    const QString after = withMarks == Marks::Matched ? marks : QString();
    QString pattern;
    for (const QChar c : folded)
        pattern += QStringLiteral("(?:[") + foldings().variantsOf(c) + u']' + after + u')';
    return folded.size() > 1 ? QStringLiteral("(?:") + pattern + u')' : pattern;
}

// A bracket expression with each single letter's variants added; letters that end a range stay as typed.
QString foldedClass(const QString &typed, qsizetype at, qsizetype *end)
{
    const qsizetype n = typed.size();
    QString pattern(u'[');
    qsizetype k = at + 1;
    if (k < n && typed[k] == u'^')
        pattern += typed[k++];
    if (k < n && typed[k] == u']') // a "]" first is a character of the class
        pattern += typed[k++];
    bool afterDash = false;
    while (k < n && typed[k] != u']') {
        const QChar c = typed[k];
        qsizetype next = k + 1;
        if (c == u'\\') {
            next = escapeEnd(typed, k);
        } else if (c == u'[' && k + 1 < n && typed[k + 1] == u':') {
            const qsizetype close = typed.indexOf(QStringLiteral(":]"), k + 2);
            next = close < 0 ? n : close + 2;
        }
        const bool inRange = afterDash || (k + 2 < n && typed[k + 1] == u'-' && typed[k + 2] != u']');
        const QString folded = c.isLetter() && next == k + 1 ? foldedForMatching(QString(c)) : QString();
        if (folded.size() == 1 && !inRange) {
            const QString variants = foldings().variantsOf(folded.front());
            pattern += variants.contains(c) ? variants : c + variants;
        } else {
            pattern += QStringView(typed).mid(k, next - k);
        }
        afterDash = c == u'-' && k > at + 1 && next == k + 1;
        k = next;
    }
    *end = std::min(n, k + 1);
    return pattern + QStringView(typed).mid(k, *end - k);
}

bool quantifierAt(const QString &typed, qsizetype at)
{
    if (at >= typed.size())
        return false;
    const QChar c = typed[at];
    return c == u'*' || c == u'+' || c == u'?' || (c == u'{' && at + 1 < typed.size() && typed[at + 1].isDigit());
}

} // namespace

QString buildAccentPattern(const QString &typed, Marks withMarks)
{
    // The typed pattern in pieces: a letter (by its folded form) or syntax copied as typed.
    struct Piece
    {
        QString folded;
        QString raw;
        bool quantified = false;
    };
    std::vector<Piece> pieces;
    const qsizetype n = typed.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = typed[i];
        qsizetype end = i + 1;
        if (c == u'\\') {
            end = escapeEnd(typed, i);
        } else if (c == u'[') {
            pieces.push_back({{}, foldedClass(typed, i, &end)});
            i = end;
            continue;
        } else if (c == u'(' && i + 1 < n && (typed[i + 1] == u'?' || typed[i + 1] == u'*')) {
            end = groupHeadEnd(typed, i);
        } else if (c.isHighSurrogate() && i + 1 < n) {
            end = i + 2;
        } else if (c.isLetter()) {
            const QString folded = foldedForMatching(QString(c));
            if (!folded.isEmpty())
                pieces.push_back({folded, {}, quantifierAt(typed, end)});
            i = end;
            continue;
        } else if (c.isMark()) { // a typed mark is folded away, as the text's are
            i = end;
            continue;
        }
        pieces.push_back({{}, typed.mid(i, end - i)});
        i = end;
    }

    QString pattern;
    pattern.reserve(n * 16);
    for (size_t k = 0; k < pieces.size();) {
        if (pieces[k].folded.isEmpty()) {
            pattern += pieces[k++].raw;
            continue;
        }
        // Letters that one character of the text may stand for (ss for ß, fi for ﬁ) match that character too,
        // unless a quantifier inside them would then mean something else.
        bool joined = false;
        for (const FoldedRun &run : foldings().runs) {
            QString letters;
            size_t last = k;
            while (last < pieces.size() && !pieces[last].folded.isEmpty() && letters.size() < run.folded.size() &&
                   (last == k || !pieces[last - 1].quantified))
                letters += pieces[last++].folded;
            if (letters != run.folded || (last - k > 1 && pieces[last - 1].quantified))
                continue;
            pattern += QStringLiteral("(?:") + letterPattern(letters, withMarks) + QStringLiteral("|[") +
                       run.variants + u']' + (withMarks == Marks::Matched ? marks : QString()) + u')';
            k = last;
            joined = true;
            break;
        }
        if (!joined)
            pattern += letterPattern(pieces[k++].folded, withMarks);
    }
    return pattern;
}

struct NotePattern::Data
{
    pcre2_code *code = nullptr;
    // The same pattern without the marks after its letters, for texts that hold no mark; or null.
    pcre2_code *unmarked = nullptr;
    pcre2_match_data *match = nullptr;
    pcre2_match_context *context = nullptr;
    pcre2_jit_stack *stack = nullptr;
    // Titles are UTF-16: each is encoded into this one buffer, so a search makes no allocation per title.
    QByteArray utf8;

    ~Data()
    {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(match);
        pcre2_code_free(unmarked);
        pcre2_code_free(code);
    }
};

namespace {

pcre2_code *compiled(const QString &pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // MATCH_INVALID_UTF: a note holding bytes that are not UTF-8 is searched like any other instead of failing.
    const QByteArray utf8 = pattern.toUtf8();
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), PCRE2_SIZE(utf8.size()),
                                     PCRE2_UTF | PCRE2_CASELESS | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (code)
        pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return code;
}

// The marks that decomposed texts hold are U+0300 to U+036F, in UTF-8 the lead bytes CC and CD.
bool mayHoldMarks(const char *text, qsizetype size)
{
    return std::memchr(text, 0xCC, size_t(size)) || std::memchr(text, 0xCD, size_t(size));
}

} // namespace

std::optional<NotePattern> NotePattern::compile(const QString &pattern)
{
    pcre2_code *code = compiled(pattern);
    if (!code)
        return std::nullopt;
    NotePattern result;
    result.m_data = std::make_unique<Data>();
    result.m_data->code = code;
    result.m_data->match = pcre2_match_data_create(1, nullptr);
    result.m_data->context = pcre2_match_context_create(nullptr);
    // The engine's default limits; a runaway backtrack then ends as "no match" instead of hanging.
    pcre2_set_match_limit(result.m_data->context, 10000000);
    pcre2_set_depth_limit(result.m_data->context, 10000000);
    // One JIT stack serves both patterns.
    result.m_data->stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
    pcre2_jit_stack_assign(result.m_data->context, nullptr, result.m_data->stack);
    return result;
}

std::optional<NotePattern> NotePattern::forTyped(const QString &typed)
{
    std::optional<NotePattern> pattern = compile(buildAccentPattern(typed));
    const QString unmarked = buildAccentPattern(typed, Marks::Absent);
    if (pattern && unmarked != buildAccentPattern(typed))
        pattern->m_data->unmarked = compiled(unmarked);
    return pattern;
}

NotePattern::NotePattern(NotePattern &&other) noexcept = default;
NotePattern &NotePattern::operator=(NotePattern &&other) noexcept = default;
NotePattern::~NotePattern() = default;

bool NotePattern::matches(const QString &text) const
{
    QByteArray &buffer = m_data->utf8;
    if (buffer.size() < text.size() * 3 + 1)
        buffer.resize(text.size() * 3 + 1);
    QStringEncoder encoder(QStringConverter::Utf8);
    const char *end = encoder.appendToBuffer(buffer.data(), text);
    return matchesUtf8(buffer.constData(), end - buffer.constData());
}

std::vector<NotePattern::Range> NotePattern::findAll(const QString &text, std::size_t most) const
{
    // The text as UTF-8, as the search reads it; the encoder writes a lone surrogate as U+FFFD, so every
    // character of three bytes or fewer is one UTF-16 unit and every four-byte one two.
    QStringEncoder encoder(QStringConverter::Utf8);
    const QByteArray utf8 = encoder.encode(text);
    // Matches come in order, so their byte offsets are turned into units in one walk over the text.
    qsizetype byte = 0;
    qsizetype unit = 0;
    const auto unitAt = [&](qsizetype target) {
        while (byte < target) {
            const auto lead = uchar(utf8[byte]);
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            byte += length;
            unit += length == 4 ? 2 : 1;
        }
        return unit;
    };
    std::vector<Range> ranges;
    const auto *subject = reinterpret_cast<PCRE2_SPTR>(utf8.constData());
    PCRE2_SIZE from = 0;
    while (from <= PCRE2_SIZE(utf8.size()) && ranges.size() < most) {
        int rc = pcre2_match(m_data->code, subject, PCRE2_SIZE(utf8.size()), from, 0, m_data->match, m_data->context);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(m_data->code, subject, PCRE2_SIZE(utf8.size()), from, PCRE2_NO_JIT, m_data->match,
                             m_data->context);
        if (rc < 0)
            break;
        const PCRE2_SIZE *found = pcre2_get_ovector_pointer(m_data->match);
        const PCRE2_SIZE start = found[0];
        const PCRE2_SIZE end = found[1];
        if (end > start) {
            const qsizetype first = unitAt(qsizetype(start));
            ranges.push_back({first, unitAt(qsizetype(end)) - first});
            from = end;
        } else {
            // An empty match: go on from the next character.
            from = end + 1;
            while (from < PCRE2_SIZE(utf8.size()) && (utf8[qsizetype(from)] & 0xC0) == 0x80)
                ++from;
        }
    }
    return ranges;
}

QString replaceRanges(const QString &text, const std::vector<NotePattern::Range> &ranges, const QString &replacement)
{
    QString replaced;
    replaced.reserve(text.size());
    qsizetype done = 0;
    for (const NotePattern::Range &range : ranges) {
        replaced += QStringView(text).mid(done, range.start - done);
        replaced += replacement;
        done = range.start + range.length;
    }
    replaced += QStringView(text).mid(done);
    return replaced;
}

bool NotePattern::matches(const QByteArray &text) const
{
    // constData() of a null array is an empty text, never a null pointer.
    return matchesUtf8(text.constData(), text.size());
}

bool NotePattern::matchesUtf8(const char *text, qsizetype size) const
{
    const auto *subject = reinterpret_cast<PCRE2_SPTR>(text);
    // A long text can need more JIT stack than there is. The interpreter, which keeps its backtracking on
    // the heap and counts every step against the match limit, then has the last word. (A larger JIT stack
    // would not do: the JIT does not count a linear pattern's steps, so on a long note that does not
    // match it searches on from every start position.)
    const auto match = [&](const pcre2_code *code) {
        const auto run = [&](uint32_t options) {
            return pcre2_match(code, subject, PCRE2_SIZE(size), 0, options, m_data->match, m_data->context);
        };
        int rc = run(0);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = run(PCRE2_NO_JIT);
        return rc >= 0;
    };
    // Where the text holds no mark, the marks after the letters can only match nothing: the pattern without
    // them gives the same answer (whatever groups, lookarounds or atomic parts it has), faster.
    if (m_data->unmarked && !mayHoldMarks(text, size))
        return match(m_data->unmarked);
    return match(m_data->code);
}

std::vector<int> findMatchingNotes(const NotesByPosition &notes, const NotePattern &pattern)
{
    std::vector<int> found;
    for (size_t k = 0; k < notes.size(); ++k) {
        if (pattern.matches(notes[k].Title) || pattern.matches(notes[k].Full_Text))
            found.push_back(int(k));
    }
    return found;
}

} // namespace search
