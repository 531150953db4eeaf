/*
 * Tests the search from the pattern up to what the user sees. The pattern tests call NotePattern
 * on strings and on note lists built in memory. The window tests write rows into the fixture's
 * database, reload the notebook, queue the answer to the Find prompt and only then dispatch the
 * command, since the prompt takes its answer at once; they read the result from the outline's
 * colors, the status text and the dialog log. The last ones follow the matches into the note
 * editor, with its marks, its F8 key and the find bar's replacing.
 */
#include "app/findbar.h"
#include "base/notetext.h"
#include "guimain.h"
#include "page/noteeditor.h"
#include "search/accentsearch.h"
#include "search/folding.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace {

// Notes as "title|text"; the texts are stored and loaded as the program loads them.
void makeNotes(const QString &file, const QStringList &notes)
{
    QStringList rows;
    int position = 0;
    for (const QString &note : notes) {
        QString title = note.section(u'|', 0, 0);
        // Everything after the first bar is text, so the text may contain bars while the title may
        // not.
        QString text = note.section(u'|', 1);
        // Quotes are doubled because the values become SQL string literals; a single one would end
        // the literal early.
        rows << QStringLiteral("'%1', %2, 0, 8, '%3'")
                    .arg(title.replace(u'\'', QStringLiteral("''")))
                    .arg(position++)
                    .arg(text.replace(u'\'', QStringLiteral("''")));
    }
    notefiles::run(file, QStringLiteral("DELETE FROM Notes;") +
                             notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded, Full_Text"), rows));
}

// Lists the positions whose background is exactly the search's highlight color. If that color
// changes in the program, it must change here too: rows expecting positions would fail, but those
// expecting none would go on passing.
QString highlighted(const OutlineView &view)
{
    QStringList positions;
    for (int p = 0; p < view.count(); ++p) {
        if (view.outline()->backColor(p) == QColor(169, 236, 9))
            positions << QString::number(p);
    }
    return positions.join(u',');
}

// For "cafe" the answer is 0, 1, 2 and 5: the first three by their text, one of them with two
// matches, and the last by its title alone, as its text is empty.
const QStringList cafeNotes = {"Menu|a café on the corner", "Paris|CAFÉ DE FLORE", "Plain|Cafe and cafe",
                               "Other|nothing here",        "Spanish|mañana",      "Café title|"};

} // namespace

class tst_Search : public QObject
{
    Q_OBJECT

private slots:
    void accentPattern_data();
    void accentPattern();
    void findNotes_data();
    void findNotes();
    void secondSearchAddsAndClearRemoves();
    void emptyAnswerDoesNothing();
    void invalidUtf8AndRunawayPatterns();
    void bigNotesAreFound_data();
    void bigNotesAreFound();
    void unsavedEditsAreNotSearchedAndSaveLandsOnThePage();
    void matchesAreMarkedInTheNote();
    void marksFollowWhatIsInSight();
    void replaceAllInTheNote();
};

// One folding rule for every way of finding text: what Go to Note finds by its folded titles, the search's
// pattern finds in the text as it is stored, with the regular expression's meaning kept.
void tst_Search::accentPattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found"); // the matched part of the text, or nothing
    // Latin
    QTest::newRow("Spanish ñ") << "pinata"
                               << "a Piñata cake"
                               << "Piñata";
    QTest::newRow("Spanish, upper case") << "garcia"
                                         << "GARCÍA"
                                         << "GARCÍA";
    QTest::newRow("typed accents fold too") << "señor"
                                            << "senor"
                                            << "senor";
    // The accent is a character of its own here, so the match has to be 5 characters long for the
    // 4 typed; stopping at the e would leave the mark behind.
    QTest::newRow("a decomposed text: the mark is matched") << "cafe"
                                                            << "un cafe\u0301 noir"
                                                            << "cafe\u0301";
    QTest::newRow("a decomposed text: a mark inside the word") << "pinata"
                                                               << "pin\u0303ata"
                                                               << "pin\u0303ata";
    // Only ó and ź decompose into a letter and a mark. The stroke of Ł is part of the letter in
    // Unicode, so a plain l does not find it and the whole word fails.
    QTest::newRow("Polish ł does not decompose") << "lodz"
                                                 << "Łódź"
                                                 << "";
    // Seven typed letters match six in the text, so the length of a match must come from the text
    // and never from what was typed.
    QTest::newRow("ß as ss") << "strasse"
                             << "Straße"
                             << "Straße";
    QTest::newRow("ss typed as ß") << "straße"
                                   << "STRASSE"
                                   << "STRASSE";
    QTest::newRow("a ligature as its letters") << "final"
                                               << "\uFB01nal"
                                               << "\uFB01nal";
    QTest::newRow("æ and œ") << "aeon oeuvre"
                             << "Æon œuvre"
                             << "Æon œuvre";
    // Greek, Cyrillic, Vietnamese
    QTest::newRow("Greek tonos") << "αθηνα"
                                 << "Αθήνα"
                                 << "Αθήνα";
    QTest::newRow("Cyrillic ё and й") << "елка иод"
                                      << "Ёлка йод"
                                      << "Ёлка йод";
    // ế and ệ carry two marks each, so taking off a single one would not reach the plain e.
    QTest::newRow("Vietnamese stacked marks") << "tieng viet"
                                              << "Tiếng Việt"
                                              << "Tiếng Việt";
    // The regular expression keeps its meaning.
    QTest::newRow("classes and quantifiers") << "c[aeiou]f{2}e+\\b"
                                             << "CÀFFÉE!"
                                             << "CÀFFÉE";
    // There is no u in the text, so the question mark must make the u optional together with all
    // its variants. "colr" does not match because the second o is still required.
    QTest::newRow("a quantifier takes the whole letter") << "colou?r"
                                                         << "colÖr colr"
                                                         << "colÖr";
    // The class has to exclude é along with e; with only the plain letter excluded, "éx" would be
    // the first match.
    QTest::newRow("a negated class leaves out the variants") << "[^e]x"
                                                             << "éx ax"
                                                             << "ax";
    // Adding variants next to a or c would change which characters the hyphen joins.
    QTest::newRow("a range's ends stay as typed") << "[a-c]x"
                                                  << "zx bx"
                                                  << "bx";
    // Here x, e, w, s and d belong to escapes. Expanding any of them like a typed letter would
    // break the escape, so \x{e9} stays é and the match is é, t, a, a space and 1.
    QTest::newRow("escapes keep their letters") << "\\x{e9}t\\w\\s\\d"
                                                << "ete éta 1"
                                                << "éta 1";
    // The group captures "NIÑO" and the back reference then matches "niño" regardless of case. Had
    // the letters of the name been expanded, the group and its reference would no longer be valid
    // names.
    QTest::newRow("options and names keep their letters") << "(?i)(?<name>nino)\\k<name>"
                                                          << "NIÑOniño"
                                                          << "NIÑOniño";
    // Two typed s in a row may match ß, but a single s with a count stands for one letter at a
    // time, so ß is passed over.
    QTest::newRow("a quantifier on s keeps it from ß") << "s{2}"
                                                      << "ß ss"
                                                      << "ss";
}

void tst_Search::accentPattern()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, found);
    const auto pattern = search::NotePattern::forTyped(typed);
    // On failure this prints the expanded pattern, which shows what did not compile better than
    // the typed text does.
    QVERIFY2(pattern, qPrintable(search::buildAccentPattern(typed)));
    const std::vector<search::NotePattern::Range> ranges = pattern->findAll(text);
    // Only the first match is compared; further ones in the text do not matter to a row.
    QCOMPARE(ranges.empty() ? QString() : text.mid(ranges[0].start, ranges[0].length), found);
    // The notes' texts are searched as stored, a text without marks by the pattern without them.
    QCOMPARE(pattern->matches(text.toUtf8()), !found.isEmpty());
    // Go to Note folds the same way: what the search finds in a title, it finds too.
    const bool plainWord = typed.size() == search::foldedForMatching(typed).size() &&
                           std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetter() || c == u' '; });
    if (plainWord && !found.isEmpty())
        QVERIFY(search::foldedForMatching(text).contains(search::foldedForMatching(typed)));
}

void tst_Search::findNotes_data()
{
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QString>("typed");
    // An empty report means that neither a message box nor a new status text is expected.
    QTest::addColumn<QString>("found");  // highlighted positions
    QTest::addColumn<QString>("report"); // the status text, or the message box
    QTest::newRow("cafe finds every form") << cafeNotes << "cafe"
                                           << "0,1,2,5"
                                           << "\"cafe\" : 4 Occurences";
    QTest::newRow("CAFE folds case as well") << cafeNotes << "CAFE"
                                             << "0,1,2,5"
                                             << "\"CAFE\" : 4 Occurences";
    QTest::newRow("café finds every form too") << cafeNotes << "café"
                                               << "0,1,2,5"
                                               << "\"café\" : 4 Occurences";
    QTest::newRow("a finds á and ä") << QStringList{"X|á", "Y|ä", "Z|b"} << "a"
                                     << "0,1"
                                     << "\"a\" : 2 Occurences";
    // In "ab" no character follows the b, so the dot has nothing to match and the message box
    // appears.
    QTest::newRow("a dot is any character") << QStringList{"X|ab", "Y|a"} << "b."
                                            << ""
                                            << "message|Sorry|No Note with Text\r\n\r\nb.";
    // x* also matches nothing at all, so even the note with an empty text is found.
    QTest::newRow("x* matches every note") << QStringList{"X|", "Y|z"} << "x*"
                                           << "0,1"
                                           << "\"x*\" : 2 Occurences";
    QTest::newRow("(?i) is an option, matching everywhere") << QStringList{"X|", "Y|z"} << "(?i)"
                                                            << "0,1"
                                                            << "\"(?i)\" : 2 Occurences";
    // The outline and the status stay as they were, and no dialog follows the prompt.
    QTest::newRow("an unbalanced parenthesis does not compile") << cafeNotes << "(caf"
                                                                << ""
                                                                << "";
    // Notes are counted, not matches: one in the title and two in the text still make 1, which
    // also switches the report to the singular.
    QTest::newRow("title and text count once") << QStringList{"cafe|cafe cafe", "no|no"} << "cafe"
                                               << "0"
                                               << "\"cafe\" : 1 Occurence";
    QTest::newRow("dot stops at a line break") << QStringList{"X|ab\ncd"} << "b.c"
                                               << ""
                                               << "message|Sorry|No Note with Text\r\n\r\nb.c";
    QTest::newRow("empty outline") << QStringList{} << "cafe"
                                   << ""
                                   << "message|Sorry|No Note with Text\r\n\r\ncafe";
}

void tst_Search::findNotes()
{
    QFETCH(QStringList, notes);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    QFETCH(QString, report);
    WindowFixture fixture;
    makeNotes(fixture.database, notes);
    // The rows went straight into the file, so the notebook is emptied and read again to show
    // them.
    fixture.state.notebook.clear();
    fixture.state.notebook.load();
    // A known text in the status makes it visible whether the search wrote there or left it alone.
    fixture.window->showStatus(1, QStringLiteral("before"));
    fixture.prompts.answer(typed);
    fixture.window->commandAction(app::Command::ToolSearch)->trigger();
    QCOMPARE(fixture.prompts.log.first(), QStringLiteral("ask|Find|String to Find|"));
    QCOMPARE(highlighted(fixture.outline()), found);
    if (report.startsWith(QStringLiteral("message|"))) {
        QCOMPARE(fixture.prompts.log.last(), report);
        QCOMPARE(fixture.window->statusText(1), QStringLiteral("before"));
    } else {
        // One log entry is the Find prompt itself, so a search reported in the status opened no
        // message box.
        QCOMPARE(fixture.prompts.log.size(), 1);
        QCOMPARE(fixture.window->statusText(1), report.isEmpty() ? QStringLiteral("before") : report);
    }
    // Masking bit 0 lets both 2 and 3 pass. The rows were stored with 8, so this holds only if the
    // search changed every item, including when it found nothing or the pattern did not compile.
    for (int p = 0; p < fixture.outline().count(); ++p)
        QCOMPARE(fixture.outline().state(p) & ~1, 2); // expanded whatever was found
}

void tst_Search::secondSearchAddsAndClearRemoves()
{
    WindowFixture fixture;
    makeNotes(fixture.database, cafeNotes);
    // The value 255 is read as red, with red in the lowest byte, and gives the first note a color
    // of its own for the check after clearing.
    QVERIFY(notefiles::run(fixture.database, QStringLiteral("UPDATE Notes SET Color_Title = 255 WHERE Level_V = 0")));
    fixture.state.notebook.clear();
    fixture.state.notebook.load();
    fixture.prompts.answer(QStringLiteral("PLAIN"));
    fixture.window->dispatch(app::Command::ToolSearch);
    fixture.prompts.answer(QStringLiteral("Spanish"));
    fixture.window->dispatch(app::Command::ToolSearch);
    // Position 2 comes from the first search and 4 from the second, so a new search must not
    // remove earlier highlights.
    QCOMPARE(highlighted(fixture.outline()), QStringLiteral("2,4"));
    fixture.window->showStatus(1, QStringLiteral("kept"));
    fixture.window->dispatch(app::Command::ToolClearSearch);
    QCOMPARE(highlighted(fixture.outline()), QString());
    // All items are checked, not just 2 and 4, and the title color that came from the file has to
    // survive the clearing.
    for (int p = 0; p < fixture.outline().count(); ++p)
        QCOMPARE(fixture.outline().outline()->backColor(p), QColor(255, 255, 255));
    QCOMPARE(fixture.outline().frontColor(0), QColor(255, 0, 0));
    QCOMPARE(fixture.window->statusText(1), QStringLiteral("kept"));
}

// Empty text is also what a dismissed prompt returns. The item keeps its stored 8, whereas a
// search that ran would have left 2.
void tst_Search::emptyAnswerDoesNothing()
{
    WindowFixture fixture({"'A', 0, 0, 8", "'B', 1, 1, 8"});
    fixture.prompts.answer(QString());
    fixture.window->dispatch(app::Command::ToolSearch);
    QCOMPARE(fixture.outline().state(0) & ~1, 8);
}

void tst_Search::invalidUtf8AndRunawayPatterns()
{
    NoteList notes(3);
    // The bytes FF and FE occur nowhere in valid UTF-8. The word after them must still be found,
    // so one bad byte may not cost the whole note.
    notes[0].Full_Text = QByteArray("before \xff\xfe caf\xc3\xa9 after"); // not UTF-8 before the word
    // The final x makes the $ fail after the digits, and 60 digits can be split into ones and
    // pairs in more than a trillion ways, each of which the engine could try.
    notes[1].Full_Text = QByteArray(60, '1') + 'x';
    notes[2].Title = QStringLiteral("1");
    const auto cafe = search::NotePattern::forTyped(QStringLiteral("cafe"));
    QVERIFY(cafe);
    QCOMPARE(search::findMatchingNotes(notes, *cafe), std::vector<int>{0});
    // Alternatives that overlap make the engine backtrack without end; its limit ends the attempt.
    const auto runaway = search::NotePattern::compile(QStringLiteral("(\\d|\\d\\d)+$"));
    QVERIFY(runaway);
    QElapsedTimer timer;
    timer.start();
    // The abandoned note counts as not matching, and the search goes on to the next one, whose
    // title "1" is found.
    QCOMPARE(search::findMatchingNotes(notes, *runaway), std::vector<int>{2});
    QVERIFY2(timer.elapsed() < 30000, "the match limit must end the search");
}

void tst_Search::bigNotesAreFound_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("found");
    // The group repeats 200,000 times here, and about a million times in the rows below. The limit
    // that stops a runaway pattern must still leave room for these.
    QTest::newRow("words then end") << "(\\w+ )+end" << true;
    QTest::newRow("anything then end") << "(.|\\n)*end" << true;
    QTest::newRow("anything then an accented end") << "(.|\\n)*[eéèêë]nd" << true;
    // Giving up at the limit and finding nothing both give an empty result, so this row only shows
    // that the search comes to an end.
    QTest::newRow("anything then what is not there") << "(.|\\n)*absent" << false;
}

void tst_Search::bigNotesAreFound()
{
    QFETCH(QString, pattern);
    QFETCH(bool, found);
    NoteList notes(2);
    // A little over a million bytes with the only "end" as the last word. The first note stays
    // empty, so the expected 1 is a position and cannot be mistaken for a count.
    notes[1].Full_Text = QByteArray("word ").repeated(200000) + "end";
    const auto compiled = search::NotePattern::compile(pattern);
    QVERIFY(compiled);
    QCOMPARE(search::findMatchingNotes(notes, *compiled), found ? std::vector<int>{1} : std::vector<int>{});
}

void tst_Search::unsavedEditsAreNotSearchedAndSaveLandsOnThePage()
{
    WindowFixture fixture({"'A', 0, 0, 8", "'B', 1, 0, 8", "'C', 2, 0, 8"});
    QVERIFY(fixture.activate());
    NoteEditor *editor = fixture.window->noteEditor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("zebra"));
    fixture.prompts.answer(QStringLiteral("zebra"));
    fixture.window->dispatch(app::Command::ToolSearch);
    // The word is on the screen but not yet saved, and the search looks at the stored notes only.
    QCOMPARE(fixture.prompts.log.last(), QStringLiteral("message|Sorry|No Note with Text\r\n\r\nzebra"));
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("!"));
    // Leaving the editor is what saves the note. The dump shows the text in A alone, so the search
    // in between did not make the save land on another note.
    fixture.outline().setFocus();
    QCOMPARE(notefiles::dump(fixture.database, QStringLiteral("Title, Full_Text")), QStringLiteral("A:zebra!\nB:\nC:"));
    QCOMPARE(fixture.state.notebook.pagePosition(), 0);
}

void tst_Search::matchesAreMarkedInTheNote()
{
    WindowFixture fixture;
    makeNotes(fixture.database, {"Other|nothing", "Menu|a café, then Cafe\nand one more cafe"});
    fixture.state.notebook.clear();
    fixture.state.notebook.load();
    QVERIFY(fixture.activate());
    fixture.prompts.answer(QStringLiteral("cafe"));
    fixture.window->dispatch(app::Command::ToolSearch);
    // The note is opened after the search, so the marks must be made when a note is shown and not
    // just when the command runs.
    fixture.clickItem(1);
    NoteEditor *editor = fixture.window->noteEditor();
    // Every match marked, the first brought into sight and selected; the text itself untouched.
    QCOMPARE(editor->extraSelections().size(), 3);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("café"));
    // Marks and selection are display only; if they counted as an edit, looking at a result would
    // lead to a save.
    QVERIFY(!fixture.state.notebook.isModified());
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_F8);
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("Cafe"));
    // From the second match, one press reaches the third and the next wraps to the first, at
    // position 2. Shift+F8 from there wraps the other way, to the last.
    QTest::keyClick(editor, Qt::Key_F8);
    QTest::keyClick(editor, Qt::Key_F8); // round to the first
    QCOMPARE(editor->textCursor().selectionStart(), 2);
    QTest::keyClick(editor, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(editor->textCursor().selectionStart(), editor->toPlainText().lastIndexOf(QStringLiteral("cafe")));
    QCOMPARE(editor->toPlainText(), QStringLiteral("a café, then Cafe\nand one more cafe"));
    // Clear Search takes the marks away.
    fixture.window->dispatch(app::Command::ToolClearSearch);
    QVERIFY(editor->extraSelections().isEmpty());
}

void tst_Search::marksFollowWhatIsInSight()
{
    // A note too long to go into the editor at once, its first match far past the first part that goes in,
    // and a match on every line from there: only the matches in sight are marked.
    QStringList lines;
    for (int n = 0; n < 40000; ++n)
        lines << QStringLiteral("line %1%2").arg(n).arg(n >= 30000 ? QStringLiteral(" café") : QString());
    WindowFixture fixture;
    makeNotes(fixture.database, {"Other|nothing", "Long|" + lines.join(u'\n')});
    fixture.state.notebook.clear();
    fixture.state.notebook.load();
    QVERIFY(fixture.activate());
    fixture.prompts.answer(QStringLiteral("cafe"));
    fixture.window->dispatch(app::Command::ToolSearch);
    fixture.clickItem(1);
    NoteEditor *editor = fixture.window->noteEditor();
    // Fewer than 200 marks can only be those near the view, given ten thousand matches. The check
    // for an empty list is needed because all_of is true for one. Lower-casing lets a typed "CAFÉ"
    // pass as well.
    const auto marksAreMatches = [editor] {
        const QList<QTextEdit::ExtraSelection> marks = editor->extraSelections();
        return !marks.isEmpty() && marks.size() < 200 &&
               std::all_of(marks.begin(), marks.end(), [](const QTextEdit::ExtraSelection &mark) {
                   return mark.cursor.selectedText().toLower() == QStringLiteral("café");
               });
    };
    // The first match selected and in sight, the marks around it.
    QCOMPARE(editor->textCursor().block().text(), QStringLiteral("line 30000 café"));
    // cursorRect() is in viewport coordinates, so 0 and the viewport's height are the edges of
    // what is in sight.
    QVERIFY(editor->cursorRect().top() >= 0 && editor->cursorRect().bottom() <= editor->viewport()->height());
    QVERIFY(marksAreMatches());
    // Scrolled to the end: the last lines' matches are marked.
    editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
    QVERIFY(marksAreMatches());
    // Taking the last mark as the lowest match relies on the marks being in the order of the text.
    QCOMPARE(editor->extraSelections().last().cursor.block().text(), QStringLiteral("line 39999 café"));
    // A match typed in sight is marked as it is typed.
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(" and a CAFÉ"));
    QCOMPARE(editor->extraSelections().last().cursor.selectedText(), QStringLiteral("CAFÉ"));
    QCOMPARE(editor->extraSelections().last().cursor.block().text(), QStringLiteral("line 39999 café and a CAFÉ"));
    // F8 from the top goes to the first match however far away it is.
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClick(editor, Qt::Key_F8);
    QCOMPARE(editor->textCursor().block().text(), QStringLiteral("line 30000 café"));
    QVERIFY(marksAreMatches());
}

void tst_Search::replaceAllInTheNote()
{
    WindowFixture fixture;
    makeNotes(fixture.database, {"Menu|x"});
    // Written with SQL's char() so that the stored text surely holds CR LF breaks and a no-break
    // space, the characters a careless save would lose.
    QVERIFY(notefiles::run(fixture.database,
                           QStringLiteral("UPDATE Notes SET Full_Text = 'Café' || char(13, 10) || "
                                          "'un' || char(160) || 'café crème' || char(13, 10) || 'CAFE'")));
    fixture.state.notebook.clear();
    fixture.state.notebook.load();
    fixture.window->resize(700, 500);
    QVERIFY(fixture.activate());
    // This search gives the find bar a pattern to start with, different from the one typed into it
    // later.
    fixture.prompts.answer(QStringLiteral("crème"));
    fixture.window->dispatch(app::Command::ToolSearch);
    fixture.clickItem(0);
    NoteEditor *editor = fixture.window->noteEditor();
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    FindBar *bar = fixture.window->findBar();
    QVERIFY(bar);
    // The bar starts with the current search, selected to be typed over; at the window's first size each field
    // has room for a few words.
    QCOMPARE(bar->pattern(), QStringLiteral("crème"));
    QCOMPARE(bar->patternField()->selectedText(), QStringLiteral("crème"));
    const int words = bar->fontMetrics().horizontalAdvance(QStringLiteral("a few words to find here"));
    QVERIFY2(bar->patternField()->width() >= words, qPrintable(QString::number(bar->patternField()->width())));
    QVERIFY(bar->replacementField()->width() >= words);
    // The old pattern is selected, so typing replaces it; if it were not, the field would hold
    // both words.
    QTest::keyClicks(bar->patternField(), QStringLiteral("cafe"));
    bar->replacementField()->setText(QStringLiteral("thé"));
    bar->findChild<QPushButton *>(QStringLiteral("ReplaceAll"))->click();
    // Café, café and CAFE are replaced, while "crème" from the earlier search is not touched.
    QCOMPARE(fixture.window->statusText(1), QStringLiteral("3 replaced."));
    QVERIFY(fixture.state.notebook.isModified());
    // Saved as after typing: every character outside the matches as it was, line breaks and spaces too.
    fixture.window->dispatch(app::Command::ToolSaveNote);
    // Compared as hex so that line breaks and the no-break space are checked byte by byte; in
    // upper case, because SQLite's hex() returns it that way.
    QCOMPARE(notefiles::rowValue(fixture.database, QStringLiteral("hex(Full_Text)"), QStringLiteral("Menu")),
             QString::fromLatin1(QStringLiteral("thé\r\nun\u00a0thé crème\r\nthé").toUtf8().toHex().toUpper()));
    // One step of the editor's undo takes all of it back.
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    // Read with documentText() because Qt's toPlainText() would turn the no-break space into an
    // ordinary one and hide its loss.
    QCOMPARE(base::documentText(*editor->document()), QStringLiteral("Café\nun\u00a0café crème\nCAFE"));
    // Replace takes the match in sight only: the first press brings it there.
    editor->moveCursor(QTextCursor::Start);
    bar->replacementField()->setText(QStringLiteral("tea"));
    // With the cursor at the start and nothing selected, this press only selects "Café". The
    // second press replaces that match and leaves the other two.
    bar->findChild<QPushButton *>(QStringLiteral("Replace"))->click();
    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("Café"));
    bar->findChild<QPushButton *>(QStringLiteral("Replace"))->click();
    QCOMPARE(base::documentText(*editor->document()), QStringLiteral("tea\nun\u00a0café crème\nCAFE"));
}

QUILLORY_GUI_TEST_MAIN(tst_Search)
#include "tst_search.moc"
