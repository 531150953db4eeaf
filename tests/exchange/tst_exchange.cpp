#include "exchange/exportnotes.h"
#include "exchange/importnotes.h"
#include "store/textarena.h"
#include "notefiles.h"
#include "testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using exchange::Written;
using store::NewNote;
using Notes = std::vector<NewNote>;
// Lets a whole outline travel in a QVariant, which the "notes" column of roundTrip_data and its
// QFETCH need.
Q_DECLARE_METATYPE(Notes)

namespace {
// The notes as lines, so a failing compare shows them all: title, depth, looks ("-" for none), stamps, the
// expand state and the text's bytes.
QString printed(const Notes &notes)
{
    // Keeps a look without a value ("-") apart from a look of 0, a difference the folder round
    // trip has to preserve.
    const auto look = [](const std::optional<int> &value) { return value ? QString::number(*value) : QStringLiteral("-"); };
    QStringList lines;
    // Text up to 200 bytes is printed as hex, so a lost carriage return shows as a missing 0d.
    // Longer text is printed as its SHA-1, which still tells any changed byte but keeps the 10 MB
    // row from flooding the message.
    for (const NewNote &note : notes)
        lines << QStringLiteral("%1|%2|%3,%4,%5,%6|%7,%8,%9|")
                         .arg(note.title)
                         .arg(note.depth)
                         .arg(look(note.titleColor), look(note.icon), look(note.textColor), look(note.backColor),
                              note.created, note.modified, note.expanded ? QStringLiteral("open") : QString()) +
                     QString::fromLatin1(note.text.size() > 200
                                             ? QCryptographicHash::hash(note.text, QCryptographicHash::Sha1).toHex()
                                             : note.text.toHex());
    return lines.join(u'\n');
}

// Gives only title, depth and text; the other members keep their defaults, and tests that need
// looks set them afterwards.
NewNote plain(const QString &title, int depth, const QByteArray &text)
{
    return {title, depth, text};
}

// Every name a folder holds, below it, sorted.
QStringList tree(const QString &folder)
{
    QStringList names;
    // Folders and hidden entries are listed too, so a temporary dot file or an empty folder left
    // by a cancelled export makes the compare fail.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted to make two lists comparable.
    names.sort();
    return names;
}

// A fixed moment for the imports, so the stamp given to notes without one can be worked out in
// roundTrip instead of depending on the clock.
const QDateTime now(QDate(2026, 12, 17), QTime(10, 0));
} // namespace

// Export and import without any widget: the round trip, the names, a tree made elsewhere, the refusals, the
// cancel, the HTML page and the PDF.
class tst_Exchange : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void safeNames_data();
    void safeNames();
    void importWithoutIndex();
    void importWalkTakesOnlyWhatIsInside_data();
    void importWalkTakesOnlyWhatIsInside();
    void importRefusesWhatItCannotTake_data();
    void importRefusesWhatItCannotTake();
    void refusedRowsLeaveNothing();
    void cancelLeavesNothing();
    void htmlPage();
    void pdfHasPages();
    void pdfHoldsEveryTitle();
    void pdfFailureIsTold();
};

void tst_Exchange::roundTrip_data()
{
    QTest::addColumn<Notes>("notes");
    // The first literal is cut before its "b" because a hex escape swallows every hex digit that
    // follows it. The rows mix CRLF, lone CR and LF and start one text with a byte order mark,
    // none of which may be normalised or dropped.
    QTest::newRow("texts byte for byte") << Notes{
        plain(QStringLiteral("NBSP"), 0,
              "a\xC2\xA0"
              "b"),
        plain(QStringLiteral("line ends"), 0, "one\r\ntwo\rthree\nfour\tfive\r\n"),
        plain(QStringLiteral("emoji"), 0, "\xF0\x9F\x98\x80 smile"),
        plain(QStringLiteral("byte order mark"), 0,
              "\xEF\xBB\xBF"
              "marked"),
        plain(QStringLiteral("empty"), 0, "")};
    // Looks of 0 stay 0 and looks the note has no value for stay without one; stamps and expand states come
    // back as they were.
    QTest::newRow("nested outline with looks, stamps and expand states")
        << Notes{{QStringLiteral("Top"), 0, "t", 0x0000FF, 3, 0x112233, 0x445566, "20240101_101010", "20250202_202020",
                  true},
                 {QStringLiteral("Child"), 1, "c", 0, 12, 0, 0, "20240101_101011", {}, false},
                 {QStringLiteral("Grandchild"), 2, "g", 0xFF0000, std::nullopt, std::nullopt, std::nullopt},
                 {QStringLiteral("Second child"), 1, "s", 0, 0, 0, 0},
                 {QStringLiteral("Last"), 0, "l", 0, 30, 0, 0}};
    // Several of these titles would end up as the same or an impossible file name: "Case" and
    // "case" clash where case is ignored, and CON and nul are device names on Windows. The title
    // itself must still come back whole, even the one of 300 characters, so it cannot be rebuilt
    // from the file name.
    QTest::newRow("titles no file system takes as they are")
        << Notes{plain(QStringLiteral("a/b\\c:d*e?f\"g<h>i|j"), 0, "1"),
                 plain(QStringLiteral("trailing dot."), 0, "2"),
                 plain(QStringLiteral("trailing space "), 0, "3"),
                 plain(QStringLiteral("CON"), 0, "4"),
                 plain(QStringLiteral("nul"), 1, "5"),
                 plain(QStringLiteral("Case"), 0, "6"),
                 plain(QStringLiteral("case"), 0, "7"),
                 plain(QString(), 0, "8"),
                 plain(QString(300, u'x'), 0, "9"),
                 plain(QStringLiteral("\U0001F600 \U0001F600"), 0, "10"),
                 plain(QString(79, u'y') + QStringLiteral("\U0001F600"), 0, "11"),
                 plain(QStringLiteral("line\nbreak\ttab"), 0, "12")};
    // Pages are told by their opening html tag in either case; the last note has markup without
    // that tag and sits below a page. All three must return as the same bytes.
    QTest::newRow("HTML notes") << Notes{
        plain(QStringLiteral("page"), 0, "<HTML>\r\n<b>bold</b>"),
        plain(QStringLiteral("page with sub-notes"), 0, "<html><body><p>x</p></body></html>"),
        plain(QStringLiteral("plain below"), 1, "<b>not html</b>")};
    QTest::newRow("a 10 MB note") << Notes{plain(QStringLiteral("big"), 0, QByteArray(10 * 1024 * 1024, 'z'))};
}

// Runs two legs: notes to folders and back, where nothing may differ, then the notes just read
// into a note file and out again, where the expected notes are first adjusted to what the store
// keeps.
void tst_Exchange::roundTrip()
{
    QFETCH(Notes, notes);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("exported"));
    QString error;
    // The target folder does not exist yet, so the export has to create it.
    QCOMPARE(exchange::exportToFolders(notes, folder, {}, &error), Written::Done);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const exchange::ImportedNotes read = exchange::readFolder(folder, {});
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QVERIFY(read.latin1Files.isEmpty());
    QCOMPARE(printed(read.notes), printed(notes));

    // Into a note file and out of its outline again: the same notes.
    const QString file = dir.filePath(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file));
    store::Notebook book;
    book.setPath(file);
    QCOMPARE(book.load(), store::LoadResult::Loaded);
    // The first argument is the note to insert under, -1 for the top level, and the result is the
    // place of the first new note, here 0 in an empty outline.
    QCOMPARE(book.insertNotes(-1, read.notes, now), 0);
    book.closeFile();
    // A second notebook loads the file afresh, so the compare sees what was stored and not what
    // the first one still held in memory.
    store::Notebook again;
    again.setPath(file);
    QCOMPARE(again.load(), store::LoadResult::Loaded);
    Notes back = exchange::notesOf(again, -1);
    // The outline cuts titles at its length; what a note had no value for was stored as a new note has it (no
    // look, which reads as 0; made at the import) and the expand states of notes without sub-notes are not kept.
    int withoutIcon = 0;
    for (size_t k = 0; k < notes.size(); ++k) {
        NewNote &note = notes[k];
        note.title.truncate(OutlineModel::maxTextLength);
        // Must be counted before the loop below turns missing looks into 0, or the count would
        // always be zero.
        withoutIcon += note.icon ? 0 : 1;
        for (std::optional<int> *look : {&note.titleColor, &note.icon, &note.textColor, &note.backColor})
            *look = look->value_or(0);
        // Only the created stamp is filled in; modified is left alone, so an empty one is expected
        // to come back empty.
        if (note.created.isEmpty())
            note.created = base::timeStamp(now);
        // A note has sub-notes exactly when the next one is deeper: "Top" at depth 0 followed by
        // "Child" at depth 1 stays open. The size check comes first because the last note has no
        // next one.
        note.expanded = note.expanded && k + 1 < notes.size() && notes[k + 1].depth > note.depth;
    }
    QCOMPARE(printed(back), printed(notes));
    // A missing icon and icon 0 read back alike, so the file itself is asked. The dump gives a
    // single 1 or 0 for each row, and counting the 1s counts the rows stored as NULL; in the
    // nested outline only "Grandchild" is one.
    QCOMPARE(notefiles::dump(file, QStringLiteral("Icon_Number IS NULL")).count(u'1'), withoutIcon);
}

void tst_Exchange::safeNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // Each forbidden character becomes one underscore, so the length stays the same.
    QTest::newRow("forbidden characters") << "a/b\\c:d*e?f\"g<h>i|j"
                                          << "a_b_c_d_e_f_g_h_i_j";
    // The delete character 0x7F counts as a control character too, hence the underscore at the
    // end.
    QTest::newRow("control characters") << "a\tb\nc\x7f"
                                        << "a_b_c_";
    // Dots and spaces are taken off in any mix until another character ends the name; removing
    // only one kind would leave "end. .".
    QTest::newRow("trailing dots and spaces") << "end. . "
                                              << "end";
    QTest::newRow("long, cut") << QString(100, u'x') << QString(80, u'x');
    // 79 letters and an emoji of two UTF-16 units make 81 units. A cut at 80 would keep half of
    // the pair, so the whole emoji goes and 79 remain.
    QTest::newRow("a pair of surrogates is not split")
        << QString(79, u'x') + QStringLiteral("\U0001F600") << QString(79, u'x');
    QTest::newRow("as it is") << "Caf\u00e9 notes"
                              << "Caf\u00e9 notes";
}

void tst_Exchange::safeNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(exchange::safeName(title), name);
    QTemporaryDir dir;
    // Writes a real file with a number in front and an extension behind, to prove that the file
    // system running the test accepts the name.
    QVERIFY(testfiles::write(dir.filePath(QStringLiteral("001 ") + name + QStringLiteral(".md")), "x"));
}

void tst_Exchange::importWithoutIndex()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    // "2 Two" is both a text file and a folder and must become one note with a child. "3 Folder"
    // has no file beside it and must become a note with empty text.
    QVERIFY(root.mkpath(QStringLiteral("2 Two")) && root.mkpath(QStringLiteral("3 Folder/inner")));
    QVERIFY(testfiles::write(root.filePath(QStringLiteral("10 Ten.md")), "ten"));
    QVERIFY(testfiles::write(root.filePath(QStringLiteral("2 Two.txt")), "two\r\n"));
    QVERIFY(testfiles::write(root.filePath(QStringLiteral("2 Two/1 Child.html")), "<HTML>child"));
    QVERIFY(testfiles::write(root.filePath(QStringLiteral("3 Folder/b.md")), "b"));
    // The lone byte E9 is not valid UTF-8. Read as Latin-1 it is an é, which the note holds as the
    // bytes C3 A9.
    QVERIFY(testfiles::write(root.filePath(QStringLiteral("3 Folder/a 2.md")), "caf\xe9"));
    QVERIFY(testfiles::write(root.filePath(QStringLiteral("3 Folder/inner/deep.txt")), "deep"));
    // Not a kind of file that is imported. It also has no number, yet "Two" and "Ten" lose theirs,
    // so skipped files do not count when the names are checked for numbers.
    QVERIFY(testfiles::write(root.filePath(QStringLiteral("picture.png")), "png"));
    const exchange::ImportedNotes read = exchange::readFolder(dir.path(), {});
    QVERIFY(read.error.isEmpty());
    // Numbers compared as numbers and taken off when every name has one; folders are notes or hold a note's
    // sub-notes; a file that is no UTF-8 is read as Latin-1.
    QCOMPARE(printed(read.notes),
             printed(Notes{plain(QStringLiteral("Two"), 0, "two\r\n"), plain(QStringLiteral("Child"), 1, "<HTML>child"),
                           plain(QStringLiteral("Folder"), 0, ""), plain(QStringLiteral("a 2"), 1, "caf\xC3\xA9"),
                           plain(QStringLiteral("b"), 1, "b"), plain(QStringLiteral("inner"), 1, ""),
                           plain(QStringLiteral("deep"), 2, "deep"), plain(QStringLiteral("Ten"), 0, "ten")}));
    // Reported by its path relative to the imported folder.
    QCOMPARE(read.latin1Files, QStringList{QStringLiteral("3 Folder/a 2.md")});
}

void tst_Exchange::importWalkTakesOnlyWhatIsInside_data()
{
    QTest::addColumn<bool>("withIndex");
    QTest::newRow("without an index") << false;
    QTest::newRow("with an index, a file too big") << true;
}

// The walk without an index takes regular files and folders inside the chosen folder only: links (to the folder
// itself, to a folder or a file outside) are never followed, a FIFO is never read, a file too big for a note is
// not made an empty note; each is named in what was left out. With an index, a file too big is left out too.
void tst_Exchange::importWalkTakesOnlyWhatIsInside()
{
    QFETCH(bool, withIndex);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("in"));
    const QDir in(folder);
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(dir.filePath(QStringLiteral("outside"))));
    QVERIFY(testfiles::write(dir.filePath(QStringLiteral("outside/secret.md")), "secret"));
    QVERIFY(testfiles::write(dir.filePath(QStringLiteral("outside.md")), "outside"));
    QVERIFY(testfiles::write(in.filePath(QStringLiteral("a.md")), "a"));
    // A name the toolkit would take for its own resources (found by the walk's fuzz target).
    QVERIFY(testfiles::write(folder + QStringLiteral("/:.md"), "colon"));
    QVERIFY(QFile::link(folder, in.filePath(QStringLiteral("again"))));
    QVERIFY(QFile::link(folder, in.filePath(QStringLiteral("again2"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), in.filePath(QStringLiteral("elsewhere"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside.md")), in.filePath(QStringLiteral("link.md"))));
    QCOMPARE(::mkfifo(QFile::encodeName(in.filePath(QStringLiteral("fifo.md"))).constData(), 0600), 0);
    // A sparse file past the size of a note: nothing of it is read.
    QFile big(in.filePath(QStringLiteral("big.md")));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize((qint64(256) << 20) + 1));
    big.close();
    if (withIndex)
        QVERIFY(testfiles::write(in.filePath(exchange::indexFileName),
                                 R"({"format":1,"notes":[{"file":"a.md","title":"a","depth":0},)"
                                 R"({"file":"big.md","title":"big","depth":0}]})"));
    const exchange::ImportedNotes read = exchange::readFolder(folder, {});
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(printed(read.notes), withIndex ? printed(Notes{plain(QStringLiteral("a"), 0, "a")})
                                            : printed(Notes{plain(QStringLiteral(":"), 0, "colon"),
                                                            plain(QStringLiteral("a"), 0, "a")}));
    QStringList leftOut = read.leftOut;
    leftOut.sort();
    QCOMPARE(leftOut, withIndex ? QStringList{QStringLiteral("big.md (too big for a note)")}
                                : QStringList({QStringLiteral("again (a link)"), QStringLiteral("again2 (a link)"),
                                               QStringLiteral("big.md (too big for a note)"),
                                               QStringLiteral("elsewhere (a link)"), QStringLiteral("fifo.md (no regular file)"),
                                               QStringLiteral("link.md (a link)")}));
}

void tst_Exchange::importRefusesWhatItCannotTake_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QString>("error");
    // The first entry is good and its file exists, but the test expects no notes at all: one bad
    // entry refuses the whole import.
    QTest::newRow("a file outside the folder")
        << QByteArray(R"({"format":1,"notes":[{"file":"001 A.md","title":"A","depth":0},)"
                      R"({"file":"../outside.md","title":"B","depth":0}]})")
        << "The index names a file outside its folder: ../outside.md";
    QTest::newRow("an absolute path") << QByteArray(R"({"format":1,"notes":[{"file":"/etc/hostname"}]})")
                                      << "The index names a file outside its folder: /etc/hostname";
    // The name itself stays inside the folder; only following the link shows that it leads to the
    // file next to it.
    QTest::newRow("through a link") << QByteArray(R"({"format":1,"notes":[{"file":"link.md"}]})")
                                    << "The index names a file outside its folder: link.md";
    // The expected texts that end in a space are only beginnings, since the test compares with
    // startsWith and the rest depends on the path or the parser.
    QTest::newRow("no index") << QByteArray("{not json") << "The index file cannot be read: ";
    QTest::newRow("a missing file") << QByteArray(R"({"format":1,"notes":[{"file":"002 gone.md"}]})") << "Can't read ";
    QTest::newRow("a FIFO") << QByteArray(R"({"format":1,"notes":[{"file":"fifo.md"}]})") << "Can't read ";
    QTest::newRow("a folder") << QByteArray(R"({"format":1,"notes":[{"file":"sub"}]})") << "Can't read ";
    // Empty bytes are a signal to the test: it then makes the index itself a FIFO instead of
    // writing a file.
    QTest::newRow("the index is a FIFO") << QByteArray() << "The index file cannot be read: ";
}

// Builds the same folder for every row, with a good note, a link out, a FIFO and a subfolder; only
// the index differs, so the row's error comes from what its index names.
void tst_Exchange::importRefusesWhatItCannotTake()
{
    QFETCH(QByteArray, index);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("in"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(testfiles::write(dir.filePath(QStringLiteral("outside.md")), "outside"));
    QVERIFY(testfiles::write(QDir(folder).filePath(QStringLiteral("001 A.md")), "a"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside.md")), QDir(folder).filePath(QStringLiteral("link.md"))));
    // Reading a FIFO waits for a writer for ever: nothing may try.
    QCOMPARE(::mkfifo(QFile::encodeName(QDir(folder).filePath(QStringLiteral("fifo.md"))).constData(), 0600), 0);
    QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
    if (index.isEmpty())
        QCOMPARE(::mkfifo(QFile::encodeName(QDir(folder).filePath(exchange::indexFileName)).constData(), 0600), 0);
    else
        QVERIFY(testfiles::write(QDir(folder).filePath(exchange::indexFileName), index));
    const exchange::ImportedNotes read = exchange::readFolder(folder, {});
    QVERIFY2(read.error.startsWith(error), qPrintable(read.error));
    QVERIFY(read.notes.empty());
    // A folder that does not exist is told as such, before any talk of an index.
    QVERIFY(exchange::readFolder(dir.filePath(QStringLiteral("none")), {}).error.startsWith(QStringLiteral("No such")));
}

void tst_Exchange::refusedRowsLeaveNothing()
{
    // A file that refuses the third row: the two before it go too, from the outline and the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.db"));
    // The trigger aborts only the insert of a note titled "bad", so the rows before it have
    // already gone in when the failure comes.
    QVERIFY(
        notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'A', 0, 0", "'B', 1, 0"}) +
                                  QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Notes WHEN NEW.Title = 'bad' "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    store::Notebook book;
    book.setPath(file);
    QCOMPARE(book.load(), store::LoadResult::Loaded);
    const QString before = notefiles::dump(file);
    QCOMPARE(book.insertNotes(0,
                              Notes{plain(QStringLiteral("x"), 0, "x"), plain(QStringLiteral("y"), 1, "y"),
                                    plain(QStringLiteral("bad"), 0, "z")},
                              now),
             -1);
    // The outline in memory and the rows in the file are checked apart, because undoing just one
    // of them would leave the two out of step.
    QCOMPARE(book.count(), 2);
    QCOMPARE(notefiles::dump(file), before);
    // The same notebook must still work after the failure. Inserting under note 0 puts the notes
    // at place 1 and one level deeper: x goes from depth 0 to 1, y from 1 to 2, and B moves behind
    // them.
    QCOMPARE(book.insertNotes(0, Notes{plain(QStringLiteral("x"), 0, "x"), plain(QStringLiteral("y"), 1, "y")}, now),
             1);
    QCOMPARE(notefiles::storedOutline(file), QStringLiteral("A(0) x(1) y(2) B(0)"));
}

void tst_Exchange::cancelLeavesNothing()
{
    // Notes big enough that their files are written through the buffer as they go.
    Notes notes;
    // Depths run 0, 1, 2 and start over, so the 600 notes form 200 chains. The first two notes of
    // each chain have a sub-note, which gives the 400 folders counted below.
    for (int k = 0; k < 600; ++k)
        notes.push_back(plain(QStringLiteral("note %1").arg(k), k % 3, QByteArray(20000, 'n')));
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out"));
    int told = 0;
    // Answers true on the first call and false on the second, so the work has begun when it is
    // cancelled. The counter has to go back to 0 before each use, or the next run would be stopped
    // at its first call.
    const exchange::Progress cancelSecond = [&told](qsizetype, qsizetype) { return ++told < 2; };
    QCOMPARE(exchange::exportToFolders(notes, target, cancelSecond), Written::Cancelled);
    // Not even the target folder may remain, nor a temporary one beside it.
    QCOMPARE(tree(dir.path()), QStringList());
    told = 0;
    QCOMPARE(
        exchange::exportToHtml(notes, QStringLiteral("h"), dir.filePath(QStringLiteral("page.html")), cancelSecond),
        Written::Cancelled);
    QCOMPARE(tree(dir.path()), QStringList());

    QCOMPARE(exchange::exportToFolders(notes, target, {}), Written::Done);
    QCOMPARE(tree(target).size(), 601 + 400); // the notes, the index and the folders of the notes with sub-notes
    told = 0;
    const exchange::ImportedNotes read = exchange::readFolder(target, cancelSecond);
    // A cancelled read has a flag of its own, and the notes read so far are not handed over.
    QVERIFY(read.cancelled);
    QVERIFY(read.notes.empty());
    // A folder that holds something is never written into.
    QString error;
    QCOMPARE(exchange::exportToFolders(notes, target, {}, &error), Written::Failed);
    QCOMPARE(error, QStringLiteral("The folder exists and is not empty: ") + target);
    // Still 600 notes, the index and 400 folders: the refused export added nothing.
    QCOMPARE(tree(target).size(), 1001);
}

void tst_Exchange::htmlPage()
{
    // The texts hold quotes, a closing pre tag and script tags, which would break out of their
    // element if they were copied into the page as they are.
    const Notes notes{plain(QStringLiteral("Plain <b>"), 0, "x < y & \"z\"\r\n</pre><script>bad()</script>"),
                      plain(QStringLiteral("Page"), 1, "<HTML>\n<script>alert(\"q\")</script><b>bold</b>"),
                      plain(QStringLiteral("Last"), 0, "")};
    const QString page =
        QString::fromUtf8(exchange::htmlPage(notes, QStringLiteral("My <notes>"), exchange::HtmlNotes::Framed));
    QVERIFY(page.contains(QStringLiteral("<title>My &lt;notes&gt;</title>")));
    QVERIFY(page.contains(QStringLiteral("<pre>x &lt; y &amp; &quot;z&quot;\r\n&lt;/pre&gt;&lt;script&gt;")));
    // A note that is a page goes into a frame as an escaped attribute value; the empty sandbox
    // attribute keeps its scripts from running.
    QVERIFY(page.contains(
        QStringLiteral("<iframe sandbox=\"\" srcdoc=\"&lt;HTML&gt;\n&lt;script&gt;alert(&quot;q&quot;)")));
    // Covers the whole page at once: no script tag from a title or a text may appear unescaped.
    QVERIFY(!page.contains(QStringLiteral("<script")));
    // The contents follow the outline: the second note is listed inside the first's item.
    QVERIFY(page.contains(
        QStringLiteral("<li><a href=\"#note-0\">Plain &lt;b&gt;</a><ul>\n<li><a "
                       "href=\"#note-1\">Page</a></li></ul></li>\n<li><a href=\"#note-2\">Last</a></li>")));
    // A note at depth 1 is set in by 1.5em and gets an h3 heading; notes at depth 0 get an h2, as
    // the checks further down show.
    QVERIFY(
        page.contains(QStringLiteral("<div class=\"note\" id=\"note-1\" style=\"margin-left:1.5em\"><h3>Page</h3>")));

    // With the outline's pictures: each title after its picture (the default one for no icon) and in its colour;
    // each picture once in the style sheet.
    Notes looks{plain(QStringLiteral("Red"), 0, "r"), plain(QStringLiteral("Plain"), 0, "p")};
    looks[0].titleColor = 0x0000FF; // red in the low byte
    looks[0].icon = 3;
    // Gives each number its own hue, so icons 0 and 3 have different pictures. A hue has to stay
    // below 360.
    const exchange::NoteIcons icons = [](int number) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor::fromHsv(number * 10, 255, 255));
        return picture;
    };
    const QString shown = QString::fromUtf8(exchange::htmlPage(looks, {}, exchange::HtmlNotes::Framed, {}, icons));
    // The stored colour has red in its lowest byte and HTML has it first, so 0x0000FF must come
    // out as ff0000.
    QVERIFY(shown.contains(QStringLiteral("<h2><span class=\"icon i3\"></span><span style=\"color:#ff0000\">Red</span></h2>")));
    QVERIFY(shown.contains(QStringLiteral("<a href=\"#note-0\"><span class=\"icon i3\"></span><span style=\"color:#ff0000\">Red</span></a>")));
    // Without a title colour there is no colour span at all, and a missing icon falls back to
    // picture 0.
    QVERIFY(shown.contains(QStringLiteral("<h2><span class=\"icon i0\"></span>Plain</h2>")));
    // The picture is used in the contents and again in the heading, but its data may be in the
    // page only once.
    QCOMPARE(shown.count(QStringLiteral(".i3{background-image:url(data:image/png;base64,")), 1);
    QCOMPARE(shown.count(QStringLiteral(".i0{background-image:url(data:image/png;base64,")), 1);

    // A big note, escaped a slice at a time, comes out as its whole text escaped: characters of several bytes,
    // a stray byte and line breaks of every kind wherever the slices end; in the page of inline notes every
    // break a newline.
    QByteArray big;
    // Line ends take turns: CRLF, a lone CR, then a stray FF byte before LF. The growing number in
    // front shifts the lines, so slices end at ever different points within characters and breaks.
    for (int k = 0; big.size() < 700 * 1024; ++k)
        big += QByteArray::number(k) + " \xC3\xA9t\xC3\xA9 <\xE2\x82\xAC> & \xF0\x9F\x98\x80" + (k % 3 == 0 ? "\r\n" : k % 3 == 1 ? "\r" : "\xFF\n");
    // The expected text is decoded in one go, so a character cut by a slice end would show up as a
    // difference.
    const QString bigText = store::textFromUtf8(big);
    const Notes bigNotes{plain(QStringLiteral("Big"), 0, big)};
    const QString framed = QString::fromUtf8(exchange::htmlPage(bigNotes, {}, exchange::HtmlNotes::Framed));
    QVERIFY(framed.contains(QStringLiteral("<pre>") + bigText.toHtmlEscaped() + QStringLiteral("</pre>")));
    QString broken = bigText;
    // The pairs are replaced first; doing lone carriage returns first would turn each CRLF into
    // two newlines.
    broken.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QString inlined = QString::fromUtf8(exchange::htmlPage(bigNotes, {}, exchange::HtmlNotes::Inline));
    QVERIFY(inlined.contains(QStringLiteral("<pre>") + broken.toHtmlEscaped() + QStringLiteral("</pre>")));
}

void tst_Exchange::pdfHasPages()
{
    Notes notes;
    // 40 notes of 30 lines are 1200 lines, far more than five pages can hold.
    for (int k = 0; k < 40; ++k)
        notes.push_back(plain(QStringLiteral("Note %1").arg(k), k % 2, QByteArray("line\r\n").repeated(30)));
    notes.push_back(plain(QStringLiteral("Page"), 0, "<HTML>\n<body><b>bold</b></body>"));
    // The first title in pure red beside a green picture: both are on the first page.
    notes[0].titleColor = 0x0000FF;
    notes[0].icon = 5;
    const exchange::NoteIcons icons = [](int number) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        // Other icons are grey, so green on the page can only come from the first note's picture.
        picture.fill(number == 5 ? Qt::green : Qt::gray);
        return picture;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.pdf"));
    QCOMPARE(exchange::exportToPdf(notes, QStringLiteral("Notes"), path, {}, nullptr, icons), Written::Done);
    const QByteArray pdf = testfiles::read(path);
    QVERIFY(pdf.startsWith("%PDF"));
    // The three spellings each need a character after "Page", so the "/Pages" tree node is not
    // counted as a page.
    QVERIFY(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") > 5);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QProcess render;
    // Renders only the first page, to first.png, at 72 dots per inch, which is one pixel for each
    // PDF point.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("first"))});
    QVERIFY(render.waitForFinished(60000));
    const QImage first(dir.filePath(QStringLiteral("first.png")));
    QVERIFY(!first.isNull());
    bool red = false;
    bool green = false;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QColor c = first.pixelColor(x, y);
            // The limits leave room for smoothed edges and slight colour shifts; one clear pixel
            // of each colour is enough.
            red = red || (c.red() > 200 && c.green() < 80 && c.blue() < 80);
            green = green || (c.green() > 200 && c.red() < 80 && c.blue() < 80);
        }
    }
    QVERIFY(red);
    QVERIFY(green);
}

// The words of a PDF as a text reader gets them, or a skip when no reader is installed.
QString pdfText(const QString &path)
{
    QProcess reader;
    // The "-" at the end sends the text to standard output instead of a file.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                               QStringLiteral("-")});
    if (!reader.waitForStarted())
        return {};
    // Waits without a limit, since the default of 30 seconds may be too short for a big outline.
    reader.waitForFinished(-1);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Ten thousand notes once gave a blank page, the outline's thousands of titles one long page to lay out.
// QUILLORY_PDF_NOTES=99999 tries a bigger outline.
void tst_Exchange::pdfHoldsEveryTitle()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // An unset variable reads as 0 and is raised to 10000. The upper limit keeps every number
    // within the five digits that the titles and the pattern below use.
    const int count = std::clamp(qEnvironmentVariableIntValue("QUILLORY_PDF_NOTES"), 10000, 99999);
    Notes notes;
    // Every seventh note is at the top with six below it. Note 500 alone has 3000 lines, so a
    // single note has to run over many pages.
    for (int k = 0; k < count; ++k)
        notes.push_back(plain(QStringLiteral("Title%1x").arg(k, 5, 10, QLatin1Char('0')), k % 7 == 0 ? 0 : 1,
                              k == 500 ? QByteArray("long line\r\n").repeated(3000) : QByteArray("a line of text")));
    // An HTML note comes last, so losing the end of the document would be noticed.
    notes.push_back(plain(QStringLiteral("Último"), 0, "<HTML>\n<body><b>bold end</b></body>"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.pdf"));
    qsizetype told = 0;
    // Answering false when done passes the total would cancel the export, so a count that
    // overshoots fails the test as well.
    QCOMPARE(exchange::exportToPdf(notes, QStringLiteral("Notes"), path,
                                   [&](qsizetype done, qsizetype total) {
                                       told = std::max(told, done);
                                       return done <= total;
                                   }),
             Written::Done);
    // Each note counts twice in the progress: 10001 notes must end at 20002.
    QCOMPARE(told, 2 * qsizetype(notes.size()));
    const QString text = pdfText(path);
    // Each title twice: in the contents and above its note.
    QRegularExpression title(QStringLiteral("Title(\\d{5})x"));
    std::vector<int> seen(count);
    for (const QRegularExpressionMatch &m : title.globalMatch(text))
        ++seen[size_t(m.captured(1).toInt())];
    // Counts the titles seen exactly twice, so one that is missing and one that is repeated both
    // make the number fall short.
    QCOMPARE(std::count(seen.begin(), seen.end(), 2), qsizetype(count));
    // No line of the long note may be lost or doubled where a page ends.
    QCOMPARE(text.count(QStringLiteral("long line")), 3000);
    QVERIFY(text.contains(QStringLiteral("Último")));
    QVERIFY(text.contains(QStringLiteral("bold end")));
}

void tst_Exchange::pdfFailureIsTold()
{
    const Notes notes{plain(QStringLiteral("One"), 0, "text")};
    QTemporaryDir dir;
    // The folder "gone" is never made, so the file cannot be created there, and the message has to
    // name the full path.
    const QString missing = dir.filePath(QStringLiteral("gone/notes.pdf"));
    QString error;
    QCOMPARE(exchange::exportToPdf(notes, {}, missing, {}, &error), Written::Failed);
    QVERIFY2(error.contains(missing), qPrintable(error));
    // Cancelled half way: nothing is left at the path.
    const QString path = dir.filePath(QStringLiteral("notes.pdf"));
    // 600 notes make 1200 steps, so stopping at 700 falls in the second half, after each note
    // could have been counted once.
    Notes many(600, plain(QStringLiteral("Many"), 0, "text"));
    QCOMPARE(exchange::exportToPdf(many, {}, path, [](qsizetype done, qsizetype) { return done < 700; }),
             Written::Cancelled);
    QVERIFY(!QFileInfo::exists(path));
}

// The test class is declared in a .cpp file, so the moc output has to be included here for its
// Q_OBJECT code to be built.
QTEST_MAIN(tst_Exchange)
#include "tst_exchange.moc"
