#pragma once

#include "store/noterecord.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The accent-insensitive search over the notes' titles and texts.
namespace search {

// The typed regular expression with its letters folded as Go to Note folds them (search/folding.h): each letter
// matches every letter that folds to the same one, with any marks after it, and letters that a ligature or ß
// stands for match that character too. The syntax keeps its meaning: escapes, group names and options are
// copied as typed, a bracket expression gains its letters' variants (the ends of a range stay as typed), and a
// quantifier applies to the whole letter.
// Marks::Absent leaves out the marks after the letters: the same pattern for a text that holds none.
enum class Marks { Matched, Absent };
QString buildAccentPattern(const QString &typed, Marks marks = Marks::Matched);

// A compiled pattern: UTF-8 and case-insensitive, through the JIT where the library has one. Texts that are
// not valid UTF-8 are matched all the same, and a match that would run away ends at the engine's limit
// and counts as no match.
class NotePattern
{
public:
    static std::optional<NotePattern> compile(const QString &pattern);
    // What the user typed, as buildAccentPattern makes it. A text without combining marks (most are) is searched
    // by the pattern without them, which the engine runs faster.
    static std::optional<NotePattern> forTyped(const QString &typed);
    NotePattern(NotePattern &&other) noexcept;
    NotePattern &operator=(NotePattern &&other) noexcept;
    ~NotePattern();

    bool matches(const QString &text) const;
    // Where the pattern matches in the text, in order and not overlapping, as UTF-16 ranges; empty matches
    // are left out; the first `most` of them.
    struct Range
    {
        qsizetype start;
        qsizetype length;
        bool operator==(const Range &other) const { return start == other.start && length == other.length; }
    };
    std::vector<Range> findAll(const QString &text, std::size_t most = SIZE_MAX) const;
    // UTF-8 text, as the notes' texts are kept.
    bool matches(const QByteArray &text) const;

private:
    NotePattern() = default;
    bool matchesUtf8(const char *text, qsizetype size) const;
    struct Data;
    std::unique_ptr<Data> m_data;
};

// The text with each range replaced by the replacement, every other character as it was.
QString replaceRanges(const QString &text, const std::vector<NotePattern::Range> &ranges, const QString &replacement);

// Indexes of the records whose title or text matches.
std::vector<int> findMatchingNotes(const NotesByPosition &notes, const NotePattern &pattern);

} // namespace search
