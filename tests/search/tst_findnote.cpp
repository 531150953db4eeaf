/*
 * Checks finding notes by title, searching and replacing inside a note's text, and the order that
 * titles sort in. Most tests are tables: a function ending in _data fills rows, and Qt Test runs
 * the function of the same name once for each row. Results are turned into short texts before they
 * are compared, so a failure shows the whole list. The last test goes through every combination of
 * a fixed set of titles instead of a table.
 */
#include "base/notetext.h"
#include "search/accentsearch.h"
#include "search/gotonote.h"
#include "search/titleorder.h"

#include <QTest>

class tst_FindNote : public QObject
{
    Q_OBJECT

private slots:
    void findByTitle_data();
    void findByTitle();
    void manyTitles();
    void matchesInTheNote_data();
    void matchesInTheNote();
    void titleOrder_data();
    void titleOrder();
    void titleOrderIsOneOrder();
};

namespace {
// Only the titles are set. A note's position equals its index in the list given, which is what the
// expected numbers in the tests refer to.
NoteList notesTitled(const QStringList &titles)
{
    NoteList notes;
    for (const QString &title : titles) {
        NoteRecord note;
        note.Title = title;
        notes.push_back(std::move(note));
    }
    return notes;
}

// No positions give an empty text, which the rows expecting no match rely on.
QString joined(const std::vector<int> &positions)
{
    QStringList parts;
    for (const int position : positions)
        parts << QString::number(position);
    return parts.join(u',');
}
} // namespace

void tst_FindNote::findByTitle_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("recent");
    QTest::addColumn<QString>("expected"); // positions, in the order shown
    const QStringList titles{"Café de Flore", "Recettes: crème brûlée", "CAFE NOIR", "Notes", "Über Zürich",
                             "naïve façade"};
    QTest::newRow("accents and case do not matter") << titles << "cafe" << QList<int>{} << "0,2";
    QTest::newRow("typed accents match plain letters too") << titles << "café" << QList<int>{} << "0,2";
    QTest::newRow("words in any order, each a part") << titles << "brul rec" << QList<int>{} << "1";
    // Position 0 has "cafe" and position 1 has "brulee", but no title has both, so nothing is
    // found.
    QTest::newRow("every word must be there") << titles << "cafe brulee" << QList<int>{} << "";
    QTest::newRow("other scripts' marks") << titles << "uber zur" << QList<int>{} << "4";
    QTest::newRow("ligatures and cedillas") << titles << "facade NAIVE" << QList<int>{} << "5";
    // All six titles contain an "e" once folded, so this row shows the order alone: 3 and 5 as
    // given, then the rest ascending.
    QTest::newRow("recent first, then outline order") << titles << "e" << QList<int>{3, 5} << "3,5,0,1,2,4";
    // Position 4 is recent but has no "cafe" and drops out; 2 matches and so comes before 0.
    QTest::newRow("recent that do not match are left out") << titles << "cafe" << QList<int>{4, 2} << "2,0";
    QTest::newRow("nothing typed: every note") << titles << "  " << QList<int>{1} << "1,0,2,3,4,5";
    QTest::newRow("punctuation is a plain character") << titles << "s: c" << QList<int>{} << "1";
    // The recent position 0 does not exist in an empty list and has to be passed over.
    QTest::newRow("no titles") << QStringList{} << "a" << QList<int>{0} << "";
}

void tst_FindNote::findByTitle()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, typed);
    QFETCH(QList<int>, recent);
    QFETCH(QString, expected);
    const NoteList notes = notesTitled(titles);
    const search::TitleFinder finder(notes);
    // The limit of 50 is far above the six titles, so no row is cut short by it.
    QCOMPARE(joined(finder.find(typed, std::vector<int>(recent.begin(), recent.end()), 50)), expected);
}

void tst_FindNote::manyTitles()
{
    QStringList titles;
    // Every seventh title is a "Crème", starting at 0. 99988 is 7 * 14284 and so a "Crème", while
    // 99996 leaves a remainder of 1 and is a "Note".
    for (int k = 0; k < 100000; ++k)
        titles << (k % 7 == 0 ? QStringLiteral("Crème %1").arg(k) : QStringLiteral("Note %1").arg(k));
    const NoteList notes = notesTitled(titles);
    const search::TitleFinder finder(notes);
    // At most the limit, from the top; a note far down is reached by its number.
    QCOMPARE(joined(finder.find(QStringLiteral("creme"), {}, 3)), QStringLiteral("0,7,14"));
    QCOMPARE(joined(finder.find(QStringLiteral("99996"), {}, 50)), QStringLiteral("99996"));
    // Both words occur among the titles, but never in the same one.
    QCOMPARE(joined(finder.find(QStringLiteral("creme 99996"), {}, 50)), QString());
    // The recent 42 is a "Crème" too, but lacks the number, so being recent does not bring it in.
    QCOMPARE(joined(finder.find(QStringLiteral("CRÈME 99988"), {42}, 50)), QStringLiteral("99988"));
}

void tst_FindNote::matchesInTheNote_data()
{
    QTest::addColumn<QString>("stored");   // the note's text as the file holds it
    QTest::addColumn<QString>("typed");    // as typed for the search
    QTest::addColumn<QString>("marks");    // start+length of each match in the editor's text
    QTest::addColumn<QString>("replaced"); // the stored text after replacing every match with "thé"
    // A \r\n counts as one character in the editor's text: the second match starts at 8 there, but
    // at 9 in the stored text.
    QTest::newRow("line breaks and no-break spaces kept")
        << QStringLiteral("Café\r\nun\u00a0café crème\r\n\r\nCAFE") << "cafe"
        << "0+4,8+4,20+4" << QStringLiteral("thé\r\nun\u00a0thé crème\r\n\r\nthé");
    // The byte order mark takes no place in the editor's text, so the match starts at 2, yet it
    // must be back in the stored text afterwards.
    QTest::newRow("old Mac line breaks and a byte order mark") << QStringLiteral("\ufeffa cafe\rb") << "cafe"
                                                               << "2+4" << QStringLiteral("\ufeffa thé\rb");
    QTest::newRow("a pattern across a line break") << QStringLiteral("x\r\ny") << "x\\ny"
                                                   << "0+3" << QStringLiteral("thé");
    // Positions count UTF-16 units: the first sign takes two and the space one, so the match
    // starts at 3.
    QTest::newRow("characters outside the basic plane") << QStringLiteral("\U0001F600 cafe \U0001F600") << "cafe"
                                                        << "3+4" << QStringLiteral("\U0001F600 thé \U0001F600");
    QTest::newRow("a lone surrogate before the match") << QString(QChar(0xD800)) + QStringLiteral(" cafe") << "cafe"
                                                       << "2+4" << QString(QChar(0xD800)) + QStringLiteral(" thé");
    // "x*" matches the empty text in "abc". Were such matches kept, the replace would insert "thé"
    // where nothing was found.
    QTest::newRow("empty matches are no marks") << QStringLiteral("abc") << "x*"
                                                << "" << QStringLiteral("abc");
    QTest::newRow("nothing") << QStringLiteral("abc") << "cafe"
                             << "" << QStringLiteral("abc");
}

// The marks of a search in a shown note, and a replace of all of them as the editor does it, laid back over the
// stored text: every character outside the matches stays as it was.
void tst_FindNote::matchesInTheNote()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, marks);
    QFETCH(QString, replaced);
    const auto pattern = search::NotePattern::forTyped(typed);
    // Stops the row here if the typed text gives no pattern, since the pattern is dereferenced
    // below.
    QVERIFY(pattern);
    const QString shown = base::editorText(stored);
    const std::vector<search::NotePattern::Range> ranges = pattern->findAll(shown);
    QStringList found;
    for (const search::NotePattern::Range &range : ranges)
        found << QString::number(range.start) + u'+' + QString::number(range.length);
    QCOMPARE(found.join(u','), marks);
    // The ranges hold positions in the editor's text, so the replace must work on that text and
    // not on the stored one; mergeEdits then carries the result over.
    const QString edited = search::replaceRanges(shown, ranges, QStringLiteral("thé"));
    QCOMPARE(base::mergeEdits(stored, edited), replaced);
}

void tst_FindNote::titleOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Compared character by character, "Note 10" would come first, as "1" is below "2".
    QTest::newRow("numbers by value") << "Note 2" << "Note 10";
    QTest::newRow("leading zeros do not count, then longer") << "x 007" << "x 10";
    QTest::newRow("accents and case folded") << "cafe a" << "Caf\u00e9 b";
    // The digit is an Arabic-Indic three, so 3 comes before 10, although its character code is
    // higher than that of "1".
    QTest::newRow("digits of another script by value") << "file \u0663" << "file 10";
    QTest::newRow("a number before a letter") << "9" << "a";
    QTest::newRow("a number of another script before a letter") << "\u07C6" << "t";
    QTest::newRow("after a space") << " x" << "1";
}

void tst_FindNote::titleOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(search::titleBefore(first, second));
    // The reverse is checked as well, since a comparison that holds both ways would pass the first
    // check.
    QVERIFY(!search::titleBefore(second, first));
}

// The order is one order, which a sort needs: no three titles go in a circle (the fuzz input "t", "\u07C6", "11"
// did), every title among others of digits, letters and signs of several scripts.
void tst_FindNote::titleOrderIsOneOrder()
{
    // The 16 titles give 4096 triples, few enough to try them all. The empty title is among them.
    const QStringList titles{QStringLiteral("t"), QStringLiteral("\u07C6"), QStringLiteral("11"), QStringLiteral("1"),
                             QStringLiteral("01"), QStringLiteral("a1"), QStringLiteral("a\u0661"), QStringLiteral("A"),
                             QStringLiteral("-"), QStringLiteral(" "), QStringLiteral("\u0663x"), QStringLiteral("z9"),
                             QStringLiteral("z10"), QStringLiteral("\u00e9"), QStringLiteral("~"), QString()};
    for (const QString &a : titles) {
        // A sort needs a strict comparison: no title comes before itself.
        QVERIFY(!search::titleBefore(a, a));
        for (const QString &b : titles) {
            for (const QString &c : titles) {
                if (search::titleBefore(a, b) && search::titleBefore(b, c))
                    QVERIFY2(search::titleBefore(a, c), qPrintable(a + u'|' + b + u'|' + c));
                // Alike is alike all round.
                const auto alike = [](const QString &x, const QString &y) {
                    // Neither before the other means a tie. Ties must carry over as well: a tied
                    // with b and b with c, but a before c, would leave a sort without a consistent
                    // place for b.
                    return !search::titleBefore(x, y) && !search::titleBefore(y, x);
                };
                if (alike(a, b) && alike(b, c))
                    QVERIFY2(alike(a, c), qPrintable(a + u'|' + b + u'|' + c));
            }
        }
    }
}

// A core application is enough, as no test here makes a widget. The include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_FindNote)
#include "tst_findnote.moc"
