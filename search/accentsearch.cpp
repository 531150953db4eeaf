#include "search/accentsearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QStringEncoder>

namespace search {

QString buildAccentPattern(const QString &typed)
{
    QString pattern;
    pattern.reserve(typed.size() * 3);
    for (const QChar c : typed) {
        switch (c.unicode()) {
        case u'a': pattern += QStringLiteral("[aàâä]"); break;
        case u'c': pattern += QStringLiteral("[cç]"); break;
        case u'e': pattern += QStringLiteral("[eéèêë]"); break;
        case u'i': pattern += QStringLiteral("[iîï]"); break;
        case u'o': pattern += QStringLiteral("[oôö]"); break;
        case u'u': pattern += QStringLiteral("[uùûü]"); break;
        case u'y': pattern += QStringLiteral("[yÿ]"); break;
        default: pattern += c; break;
        }
    }
    return pattern;
}

struct NotePattern::Data
{
    pcre2_code *code = nullptr;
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
        pcre2_code_free(code);
    }
};

std::optional<NotePattern> NotePattern::compile(const QString &pattern)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    // MATCH_INVALID_UTF: a note holding bytes that are not UTF-8 is searched like any other instead of failing.
    const QByteArray utf8 = pattern.toUtf8();
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.constData()), PCRE2_SIZE(utf8.size()),
                                     PCRE2_UTF | PCRE2_CASELESS | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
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
    if (pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0) {
        result.m_data->stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
        pcre2_jit_stack_assign(result.m_data->context, nullptr, result.m_data->stack);
    }
    return result;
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

std::vector<NotePattern::Range> NotePattern::findAll(const QString &text) const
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
    while (from <= PCRE2_SIZE(utf8.size())) {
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
    const auto match = [&](uint32_t options) {
        return pcre2_match(m_data->code, subject, PCRE2_SIZE(size), 0, options, m_data->match, m_data->context);
    };
    int rc = match(0);
    // A long text can need more JIT stack than there is. The interpreter, which keeps its backtracking on
    // the heap and counts every step against the match limit, then has the last word. (A larger JIT stack
    // would not do: the JIT does not count a linear pattern's steps, so on a long note that does not
    // match it searches on from every start position.)
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = match(PCRE2_NO_JIT);
    return rc >= 0;
}

std::vector<int> findMatchingNotes(const NoteList &notes, const NotePattern &pattern)
{
    std::vector<int> found;
    for (size_t k = 0; k < notes.size(); ++k) {
        if (pattern.matches(notes[k].Title) || pattern.matches(notes[k].Full_Text))
            found.push_back(int(k));
    }
    return found;
}

} // namespace search
