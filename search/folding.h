#pragma once

#include <QString>

#include <vector>

// The one rule by which every way of finding text treats letters alike: the search and its marks in a note,
// find and replace, Go to Note and the order of titles.
namespace search {

// The form texts are compared in: decomposed (compatibility decomposition, so ligatures such as "ﬁ" are their
// letters), case folded, every combining mark dropped, and ß, æ and œ written as ss, ae and oe.
QString foldedForMatching(const QString &text);

// The characters of the letters and digits whose folded form is one character, grouped by that form.
struct FoldedLetter
{
    QChar folded;
    QString variants; // every character that folds to it, itself among them; upper case only where its
                      // lower case is not there
};
// The characters that fold to more than one character (ß, ﬁ, æ, ǆ, ...), by their folded form.
struct FoldedRun
{
    QString folded;
    QString variants;
};
struct Foldings
{
    // The variants of a folded character, or the character alone when nothing else folds to it.
    QString variantsOf(QChar folded) const;
    std::vector<FoldedLetter> letters; // sorted by folded
    std::vector<FoldedRun> runs;       // longest first
};
// Made once, from the ranges of the Latin, Greek and Cyrillic scripts and the ligatures.
const Foldings &foldings();

} // namespace search
