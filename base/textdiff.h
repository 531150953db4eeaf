#pragma once

#include <QString>

#include <utility>
#include <vector>

// The changes between two texts, line by line and, within a changed line, word by word, as the note history shows
// them.
namespace base {

struct DiffLine
{
    enum class Kind { Same, Removed, Added };
    Kind kind = Kind::Same;
    QString text;
    // In a line removed or added beside one on the other side: the parts (start, length) that differ from it.
    std::vector<std::pair<int, int>> changed;
};

struct TextDiff
{
    // The lines of both texts in order, a removed line before the line added in its place.
    std::vector<DiffLine> lines;
    int added = 0;
    int removed = 0;
};

// The lines of before and after (split at line breaks, CR LF, LF or CR) with what changed between them.
TextDiff diffTexts(const QString &before, const QString &after);

// The words of a line as the word-by-word diff takes them: runs of letters and digits, runs of spaces, each other
// character alone; (start, length) each.
std::vector<std::pair<int, int>> wordsOf(const QString &line);

} // namespace base
