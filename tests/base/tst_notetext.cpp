/*
 * Checks the small helpers behind notes and their database files: time stamps, colour values,
 * line-break merging, detection of long runs and of HTML, and proposed file names. Qt Test calls
 * the private slots. Where a slot has a twin ending in _data, the twin fills a table first and the
 * slot then runs once per row, fetching its columns by name. The rows share no state, so their
 * order does not matter. Line-break merging is also tried on random edits, which must read back as
 * the editor's text.
 */
#include "base/colors.h"
#include "base/notetext.h"
#include "store/filenames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

// A slot finds its table by name alone, so renaming displayStamp means renaming displayStamp_data
// as well.
class tst_NoteText : public QObject
{
    Q_OBJECT

private slots:
    void displayStamp_data();
    void displayStamp();
    void mergeEdits_data();
    void mergeEdits();
    void mergeEditsReadsBackAsEdited();
    void unbrokenRuns_data();
    void unbrokenRuns();
    void htmlTest_data();
    void htmlTest();
    void newDatabaseName_data();
    void newDatabaseName();
    void backupName_data();
    void backupName();
    void stampsAndColors();
};

void tst_NoteText::displayStamp_data()
{
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full") << "20190404_153045"
                          << "2019/04/04 15:30:45";
    QTest::newRow("empty") << ""
                           << "";
    // The pieces are cut at fixed positions and the separators stay: "201904" gives year 2019 and
    // month 04, then an empty day, hour, minute and second. The empty stamp above is the exception
    // and shows nothing.
    QTest::newRow("short") << "201904"
                           << "2019/04/ ::";
    QTest::newRow("minutes only") << "20190404_1530"
                                  << "2019/04/04 15:30:";
}

void tst_NoteText::displayStamp()
{
    QFETCH(QString, stamp);
    QFETCH(QString, shown);
    QCOMPARE(base::displayStamp(stamp), shown);
}

void tst_NoteText::mergeEdits_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("edited"); // as the editor holds it: every line break an LF
    QTest::addColumn<QString>("merged");
    // CR LF, U+2029, a lone CR and LF count as line breaks here. U+2028 and the no-break space are
    // ordinary characters that the editor's text keeps.
    const QString mixed = QStringLiteral("a\u00a0b\r\nc\u2028d\u2029e\rf\ng");
    QTest::newRow("untouched") << mixed << base::editorText(mixed) << mixed;
    QTest::newRow("typed at both ends") << mixed << "x" + base::editorText(mixed) + "y"
                                        << "x" + mixed + "y";
    // The break added after "new" becomes CR LF although the break just before it is U+2029. The
    // old breaks around it keep their own kinds.
    QTest::newRow("line added in the middle") << mixed << QStringLiteral("a\u00a0b\nc\u2028d\nnew\ne\nf\ng")
                                              << QStringLiteral("a\u00a0b\r\nc\u2028d\u2029new\r\ne\rf\ng");
    QTest::newRow("line removed") << "one\r\ntwo\nthree"
                                  << "one\nthree"
                                  << "one\r\nthree";
    QTest::newRow("lines joined") << "one\r\ntwo\r\n"
                                  << "onetwo\n"
                                  << "onetwo\r\n";
    QTest::newRow("new breaks in an LF note") << "one\ntwo"
                                              << "one\n\ntwo\n"
                                              << "one\n\ntwo\n";
    // An LF for the new break could give "a\r\nb", which reads back as one break instead of two.
    QTest::newRow("new breaks after a lone CR") << "a\rb"
                                                << "a\n\nb"
                                                << "a\r\rb";
    QTest::newRow("empty note") << ""
                                << "x\ny"
                                << "x\ny";
    QTest::newRow("emptied") << "x\r\ny"
                             << ""
                             << "";
    // U+2029 is not copied to a new break. With no other kind in the note to follow, the added one
    // is an LF.
    QTest::newRow("only U+2029 breaks") << QStringLiteral("a\u2029b") << "a\nb\nc" << QStringLiteral("a\u2029b\nc");
    QTest::newRow("repeated lines") << "-\r\n-\n-\r\n"
                                    << "-\n-\n-\n-\n"
                                    << "-\r\n-\n-\r\n-\r\n";
    // A lone CR directly before an LF would read back as a single CR LF. The expected text
    // therefore starts with CR LF and then LF, which keeps two breaks.
    QTest::newRow("a lone CR before a kept LF") << "1\n\r"
                                                << "\n\nd"
                                                << "\r\n\nd";
    // The editor's text holds no byte order mark, so a "y" typed at its start has to land behind
    // the stored mark.
    QTest::newRow("byte order mark stays first")
        << QStringLiteral("\uFEFFone\r\ntwo") << "yone\ntwo" << QStringLiteral("\uFEFFyone\r\ntwo");
}

void tst_NoteText::mergeEdits()
{
    QFETCH(QString, stored);
    QFETCH(QString, edited);
    QFETCH(QString, merged);
    QCOMPARE(base::mergeEdits(stored, edited), merged);
    // This also guards the table: a row whose merged text reads back differently from its edited
    // column fails here.
    QCOMPARE(base::editorText(base::mergeEdits(stored, edited)), edited);
}

// For any stored text and any edit of it, the merged text reads back as the editor's text: no line break is
// lost or made, whatever the stored breaks mix.
void tst_NoteText::mergeEditsReadsBackAsEdited()
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20261217);
    // CR and LF are separate pieces besides CR LF, so neighbours can join by chance into one
    // break.
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("\n"), QStringLiteral("\r"),
                              QStringLiteral("\r\n"), QStringLiteral("\u2029"), QStringLiteral("\u00a0")};
    // The bound is exclusive: randomText(12) joins 0 to 11 pieces.
    const auto randomText = [&](int most) {
        QString text;
        for (int k = 0, n = int(random.bounded(most)); k < n; ++k)
            text += pieces[random.bounded(int(std::size(pieces)))];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const QString stored = randomText(12);
        QString edited = base::editorText(stored);
        for (int k = 0, n = 1 + int(random.bounded(3)); k < n; ++k) {
            // The position may equal the length, the place after the last character. Nothing can
            // be removed there, so such a draw inserts.
            const int at = int(random.bounded(int(edited.size()) + 1));
            if (random.bounded(2) && at < edited.size())
                edited.remove(at, 1 + int(random.bounded(2)));
            else
                edited.insert(at, base::editorText(randomText(4)));
        }
        const QString merged = base::mergeEdits(stored, edited);
        // JSON shows CR and LF as escapes, which keeps the breaks visible in the failure message.
        QVERIFY2(base::editorText(merged) == edited,
                 qPrintable(QStringLiteral("stored %1, edited %2, merged %3")
                                .arg(QString::fromLatin1(QJsonDocument(QJsonArray{stored}).toJson()),
                                     QString::fromLatin1(QJsonDocument(QJsonArray{edited}).toJson()),
                                     QString::fromLatin1(QJsonDocument(QJsonArray{merged}).toJson()))));
    }
}

void tst_NoteText::unbrokenRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("longer"); // than 5 characters in a row
    QTest::newRow("empty") << "" << false;
    QTest::newRow("words") << "abcde fghij\nklmno" << false;
    QTest::newRow("six at the end") << "abc defghi" << true;
    // The no-break spaces count as part of the run: 3 + 1 + 3 + 1 + 3 = 11 characters.
    QTest::newRow("no-break spaces join words into one run") << "abc\u00a0def\u00a0ghi" << true;
    QTest::newRow("broken by tabs and line breaks") << "abcde\tabcde\r\nabcde\u2029abcde" << false;
}

void tst_NoteText::unbrokenRuns()
{
    QFETCH(QString, text);
    QFETCH(bool, longer);
    QCOMPARE(base::hasUnbrokenRun(text, 5), longer);
}

void tst_NoteText::htmlTest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("html");
    // The first line has to be the tag and nothing else, in either letter case, after an optional
    // byte order mark.
    QTest::newRow("upper case") << "<HTML>\n<body>x</body>" << true;
    QTest::newRow("lower case, CR LF") << "<html>\r\n<p>x</p>" << true;
    QTest::newRow("only the tag") << "<Html>" << true;
    QTest::newRow("trailing space") << "<html> \n" << false;
    QTest::newRow("another tag after it") << "<html><body>" << false;
    QTest::newRow("after a byte order mark") << QStringLiteral("\uFEFF<html>\n<p>x</p>") << true;
    QTest::newRow("leading space") << " <html>" << false;
    QTest::newRow("plain") << "notes" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a longer tag") << "<html5>" << false;
    QTest::newRow("a letter beyond ASCII") << QStringLiteral("<htmł>") << false;
    QTest::newRow("a byte order mark alone") << QStringLiteral("\uFEFF") << false;
}

void tst_NoteText::htmlTest()
{
    QFETCH(QString, text);
    QFETCH(bool, html);
    QCOMPARE(base::noteKind(text) == base::NoteKind::Html, html);
    // The byte overload must agree with the text one, though a byte order mark is three bytes in
    // UTF-8 and one character in a QString.
    QCOMPARE(base::noteKind(QByteArrayView(text.toUtf8())) == base::NoteKind::Html, html);
}

void tst_NoteText::newDatabaseName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("made");
    QTest::newRow("no extension") << "/d/diary"
                                  << "/d/diary.sqlite";
    QTest::newRow("own extension") << "/d/diary.db"
                                   << "/d/diary.db";
    QTest::newRow("empty extension") << "/d/diary."
                                     << "/d/diary..sqlite";
    // Text after a dot that contains a space is part of the name, not an extension.
    QTest::newRow("space after the dot") << "/d/my.diary notes"
                                         << "/d/my.diary notes.sqlite";
    QTest::newRow("leading dot only") << "/d/.diary"
                                      << "/d/.diary.sqlite";
    QTest::newRow("dot in a folder") << "/d.x/diary"
                                     << "/d.x/diary.sqlite";
    QTest::newRow("backslash folders") << "C:\\d.x\\diary"
                                       << "C:\\d.x\\diary.sqlite";
}

void tst_NoteText::newDatabaseName()
{
    QFETCH(QString, typed);
    QFETCH(QString, made);
    QCOMPARE(store::newDatabaseName(typed), made);
}

void tst_NoteText::backupName_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("proposal");
    // The old extension is replaced, and the seconds are cut rather than rounded: 15:30:45 gives
    // 1530.
    QTest::newRow("windows path") << "C:\\Notes\\work.db"
                                  << "C:\\Notes\\work_20190404_1530.sqlite";
    QTest::newRow("db3") << "/data/notes.db3"
                         << "/data/notes_20190404_1530.sqlite";
    QTest::newRow("no extension") << "/data/notes"
                                  << "/data/notes_20190404_1530.sqlite";
    QTest::newRow("ends in a dot") << "/data/notes."
                                   << "/data/notes._20190404_1530.sqlite";
    QTest::newRow("space after the dot") << "/data/a.b c"
                                         << "/data/a.b c_20190404_1530.sqlite";
    QTest::newRow("leading dot") << "/data/.notes"
                                 << "/data/.notes_20190404_1530.sqlite";
    QTest::newRow("no file") << ""
                             << "_20190404_1530.sqlite";
}

void tst_NoteText::backupName()
{
    QFETCH(QString, current);
    QFETCH(QString, proposal);
    QCOMPARE(store::backupName(current, QDateTime(QDate(2019, 4, 4), QTime(15, 30, 45))), proposal);
}

void tst_NoteText::stampsAndColors()
{
    const QDateTime now(QDate(2019, 4, 4), QTime(9, 5, 7));
    QCOMPARE(base::timeStamp(now), QStringLiteral("20190404_090507"));
    QCOMPARE(base::dayStamp(now), QStringLiteral("20190404"));
    // Red is the lowest byte: 255 + 140 * 256 + 0 * 65536 = 36095.
    QCOMPARE(base::valueFromColor(QColor(255, 140, 0)), 36095);
    QCOMPARE(base::valueFromColor(QColor(0, 64, 128)), 8404992);
    QCOMPARE(base::colorFromValue(14155775), QColor(255, 255, 215));
}

QTEST_GUILESS_MAIN(tst_NoteText)
#include "tst_notetext.moc"
