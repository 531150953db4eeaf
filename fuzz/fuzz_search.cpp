// What a user types into the search, matched against a note's text: the pattern is built and compiled, and
// its matches are found and replaced, whatever was typed.
#include "fuzzinput.h"
#include "search/accentsearch.h"
#include "search/gotonote.h"
#include "store/noterecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [typedBytes, textBytes] = fuzzinput::split(fuzzinput::bytes(data, size));
    const QString typed = QString::fromUtf8(typedBytes);
    const QString text = QString::fromUtf8(textBytes);
    if (const std::optional<search::NotePattern> pattern = search::NotePattern::forTyped(typed)) {
        // The quick way for texts without marks decides as the whole pattern does.
        const std::optional<search::NotePattern> whole =
            search::NotePattern::compile(search::buildAccentPattern(typed));
        if (!whole || pattern->matches(textBytes) != whole->matches(textBytes))
            __builtin_trap();
        const std::vector<search::NotePattern::Range> ranges = pattern->findAll(text);
        qsizetype end = 0;
        for (const search::NotePattern::Range &range : ranges) {
            if (range.start < end || range.length <= 0 || range.start + range.length > text.size())
                __builtin_trap();
            end = range.start + range.length;
        }
        search::replaceRanges(text, ranges, typed);
    }
    // Go to Note: the titles are the text's lines.
    NoteList notes;
    for (const QString &title : text.split(u'\n')) {
        NoteRecord note;
        note.Title = title;
        notes.push_back(std::move(note));
    }
    const search::TitleFinder finder(notes);
    for (const int found : finder.find(typed, {0, int(notes.size()) - 1}, 50)) {
        if (found < 0 || size_t(found) >= notes.size())
            __builtin_trap();
    }
    return 0;
}
