#include "search/folding.h"

#include <algorithm>
#include <map>

namespace search {

QString foldedForMatching(const QString &text)
{
    // Plain ASCII, most titles, needs no decomposition.
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLower();
    // Case folding can bring a mark of its own (İ is i and a dot above), so the marks go after it.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing: break;
        default:
            switch (c.unicode()) {
            case u'ß': folded += QStringLiteral("ss"); break;
            case u'æ': folded += QStringLiteral("ae"); break;
            case u'œ': folded += QStringLiteral("oe"); break;
            default: folded += c; break;
            }
        }
    }
    return folded;
}

QString Foldings::variantsOf(QChar folded) const
{
    const auto found = std::lower_bound(letters.begin(), letters.end(), folded,
                                        [](const FoldedLetter &letter, QChar c) { return letter.folded < c; });
    return found != letters.end() && found->folded == folded ? found->variants : QString(folded);
}

const Foldings &foldings()
{
    static const Foldings made = [] {
        // Where the letters with marks and the ligatures are: Latin (with its extended blocks and the
        // Vietnamese letters), Greek (with its extended block), Cyrillic, the Latin and Armenian ligatures.
        constexpr std::pair<char16_t, char16_t> ranges[] = {{0x0030, 0x0039}, {0x0041, 0x005A}, {0x0061, 0x007A},
                                                            {0x00C0, 0x024F}, {0x0370, 0x052F}, {0x1E00, 0x1FFF},
                                                            {0xFB00, 0xFB06}};
        std::map<QChar, QString> letters;
        std::map<QString, QString> runs;
        for (const auto &[first, last] : ranges) {
            for (char32_t u = first; u <= last; ++u) {
                const QChar c{char16_t(u)};
                // Upper case is left to the pattern's caseless matching: a shorter class is a faster search.
                if (!c.isLetterOrNumber())
                    continue;
                const QString folded = foldedForMatching(QString(c));
                if (c.toCaseFolded() != c && foldedForMatching(QString(c.toCaseFolded())) == folded)
                    continue;
                if (folded.size() == 1)
                    letters[folded.front()] += c;
                else if (folded.size() > 1)
                    runs[folded] += c;
            }
        }
        Foldings foldings;
        for (auto &[folded, variants] : letters) {
            // The folded letter itself leads, so a bracket expression reads from the plain letter.
            variants.remove(folded);
            foldings.letters.push_back({folded, folded + variants});
        }
        for (auto &[folded, variants] : runs)
            foldings.runs.push_back({folded, variants});
        std::stable_sort(foldings.runs.begin(), foldings.runs.end(),
                         [](const FoldedRun &a, const FoldedRun &b) { return a.folded.size() > b.folded.size(); });
        return foldings;
    }();
    return made;
}

} // namespace search
