#include "notebookfixture.h"
#include "store/outlinemodel.h"
#include "store/merge.h"
#include "store/reconcile.h"

#include <QTest>

using store::KnownRow;
using store::NoteState;

namespace {

NoteState state(qint64 id, qint64 parent, const char *title)
{
    return {id, parent, QString::fromLatin1(title), QByteArray("text"), {}, {}};
}

// "A B(A) C" as states: each title is its ID's letter, a name in brackets its parent.
std::vector<NoteState> states(const QString &outline)
{
    std::vector<NoteState> notes;
    for (const QString &entry : outline.split(u' ', Qt::SkipEmptyParts)) {
        const qint64 id = entry.at(0).unicode();
        const qint64 parent = entry.size() > 1 ? entry.at(2).unicode() : NoteState::noNote;
        notes.push_back(state(id, parent, entry.left(1).toLatin1().constData()));
    }
    return notes;
}

// Notes for the merge: "1=a 2=b:3 3=c" gives each ID its text (its title is the ID's), ":n" its parent.
std::vector<store::SideNote> sideNotes(const QString &notes)
{
    std::vector<store::SideNote> made;
    for (const QString &entry : notes.split(u' ', Qt::SkipEmptyParts)) {
        store::SideNote note;
        note.id = entry.section(u'=', 0, 0).toLongLong();
        const QString rest = entry.section(u'=', 1);
        note.text = rest.section(u':', 0, 0).toUtf8();
        note.parent = rest.section(u':', 1).toLongLong();
        note.title = QString::number(note.id);
        note.modified = QStringLiteral("20270101_100000");
        made.push_back(note);
    }
    return made;
}

// The notes after the actions are made, as "ID=text" in ID order, conflict notes as "+text" (and the text of a note
// added under a taken ID the same way).
QString merged(std::vector<store::SideNote> into, const std::vector<store::MergeAction> &actions)
{
    using Type = store::MergeAction::Type;
    QStringList made;
    for (const store::MergeAction &action : actions) {
        const auto held = std::find_if(into.begin(), into.end(), [&](const auto &n) { return n.id == action.id; });
        if (action.type == Type::AddConflict || (action.type == Type::Add && action.id == 0))
            made << u'+' + QString::fromUtf8(action.note.text);
        else if (action.type == Type::Add)
            into.push_back(action.note);
        else if (action.type == Type::Remove)
            into.erase(held);
        else if (action.type == Type::TakeContent)
            held->text = action.note.text;
        else if (action.type == Type::TakeLooks)
            held->looks = action.note.looks;
        else if (action.type == Type::Move)
            held->parent = action.note.parent;
    }
    std::sort(into.begin(), into.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    for (const store::SideNote &note : into)
        made << QStringLiteral("%1=%2%3").arg(note.id).arg(QString::fromUtf8(note.text),
                                                            note.parent ? u':' + QString::number(note.parent) : QString());
    made.sort();
    return made.join(u' ');
}

QString titles(const std::vector<qint64> &ids)
{
    QString text;
    for (const qint64 id : ids)
        text += QChar(char16_t(id));
    std::sort(text.begin(), text.end());
    return text;
}

// Rows as a read gives them: "ID:title:place:state" each.
struct ReadRows
{
    LoadedRows rows;
    explicit ReadRows(const QStringList &entries)
    {
        rows.lists.emplace_back();
        for (const QString &entry : entries) {
            const QStringList parts = entry.split(u':');
            NoteRecord record;
            record.ID = parts[0].toLongLong();
            record.Title = parts[1];
            record.Full_Text = "text";
            record.file = {true, parts[2].toDouble(), 0, parts[3].toInt()};
            rows.lists.back().push_back(std::move(record));
        }
        for (NoteRecord &record : rows.lists.back())
            rows.order.push_back(&record);
    }
};

// What the outline knew of the same rows.
std::vector<KnownRow> known(const QStringList &entries)
{
    const ReadRows read(entries);
    std::vector<KnownRow> rows;
    for (size_t k = 0; k < read.rows.size(); ++k) {
        const NoteRecord &record = read.rows[k];
        rows.push_back({int(k), record.ID, record.Title, record.Full_Text, store::looksOf(record), record.Font_Name,
                        record.file});
    }
    return rows;
}

} // namespace

// How the changes of another writer are told apart from the outline's own, and what a copy brings: plain values in,
// plain values out; and two writers on one note, and a sync tool's copy merged, through the notebook.
class tst_Reconcile : public QObject, private NotebookFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void changedNotes_data();
    void changedNotes();
    void compareRows_data();
    void compareRows();
    void twoWritersOnOneNote_data();
    void twoWritersOnOneNote();
    void conflictCopyNamings_data();
    void conflictCopyNamings();
    void mergeOfAConflictCopy();
    void threeWayMerge_data();
    void threeWayMerge();
    void depthsOfACopyAreBounded_data();
    void depthsOfACopyAreBounded();
};

void tst_Reconcile::threeWayMerge_data()
{
    QTest::addColumn<QString>("ours");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<QString>("result"); // the same both ways
    // The base of every row: "1=a 2=b 3=c 4=d".
    QTest::newRow("nothing changed") << "1=a 2=b 3=c 4=d" << "1=a 2=b 3=c 4=d" << "1=a 2=b 3=c 4=d";
    QTest::newRow("one note edited on one side") << "1=x 2=b 3=c 4=d" << "1=a 2=b 3=c 4=d" << "1=x 2=b 3=c 4=d";
    QTest::newRow("one note edited on both sides: both kept")
        << "1=x 2=b 3=c 4=d" << "1=y 2=b 3=c 4=d" << "+x 1=y 2=b 3=c 4=d";
    QTest::newRow("two notes, one edit each") << "1=x 2=b 3=c 4=d" << "1=a 2=y 3=c 4=d" << "1=x 2=y 3=c 4=d";
    QTest::newRow("edited here, deleted there: kept with the edit") << "1=x 2=b 3=c 4=d" << "2=b 3=c 4=d"
                                                                   << "1=x 2=b 3=c 4=d";
    QTest::newRow("deleted there, unchanged here: deleted") << "1=a 2=b 3=c 4=d" << "2=b 3=c 4=d" << "2=b 3=c 4=d";
    QTest::newRow("added on both sides under one ID: both kept, the later under it")
        << "1=a 2=b 3=c 4=d 5=e" << "1=a 2=b 3=c 4=d 5=f" << "+e 1=a 2=b 3=c 4=d 5=f";
    QTest::newRow("added on one side") << "1=a 2=b 3=c 4=d 5=e" << "1=a 2=b 3=c 4=d" << "1=a 2=b 3=c 4=d 5=e";
    QTest::newRow("moved on one side") << "1=a 2=b 3=c:1 4=d" << "1=a 2=b 3=c 4=d" << "1=a 2=b 3=c:1 4=d";
    QTest::newRow("moved on one side, edited on the other") << "1=a 2=b 3=c:1 4=d" << "1=a 2=b 3=y 4=d"
                                                           << "1=a 2=b 3=y:1 4=d";
}

// Each pair merged both ways against the same base: the same notes either way (a conflict note holds the version
// that did not stay), nothing typed lost.
void tst_Reconcile::threeWayMerge()
{
    QFETCH(QString, ours);
    QFETCH(QString, theirs);
    QFETCH(QString, result);
    const std::vector<store::SideNote> base = sideNotes(QStringLiteral("1=a 2=b 3=c 4=d"));
    const auto baseOf = [&base](qint64 id) {
        for (const store::SideNote &note : base) {
            if (note.id == id)
                return store::MergeBase{store::MergeBase::Kind::Known, note};
        }
        return store::MergeBase{store::MergeBase::Kind::Absent, {}};
    };
    const std::vector<store::SideNote> mine = sideNotes(ours);
    const std::vector<store::SideNote> other = sideNotes(theirs);
    QCOMPARE(merged(mine, store::planMerge(mine, other, baseOf)), result);
    QCOMPARE(merged(other, store::planMerge(other, mine, baseOf)), result);
    // Merged once, the same copy again changes nothing.
    const QString once = merged(mine, store::planMerge(mine, other, baseOf));
    if (!once.contains(u'+'))
        QCOMPARE(merged(sideNotes(once), store::planMerge(sideNotes(once), other, baseOf)), result);
}

void tst_Reconcile::changedNotes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("changed");
    QTest::newRow("nothing") << "A B(A) C" << "A B(A) C" << "";
    QTest::newRow("a note added elsewhere") << "A B(A) C" << "A B(A) X(A) C" << "";
    QTest::newRow("a note removed") << "A B(A) C" << "A C" << "B";
    QTest::newRow("under another parent") << "A B(A) C" << "A C B(C)" << "B";
    QTest::newRow("one moved to the end") << "A B C D" << "B C D A" << "A";
    QTest::newRow("one moved to the front") << "A B C D" << "D A B C" << "D";
    QTest::newRow("the next note moves, not this one") << "A B C" << "A C B" << "B";
    QTest::newRow("the sub-notes of the notes around stay unchanged") << "A B(A) C(A) D E F" << "F A B(A) C(A) D E" << "F";
}

void tst_Reconcile::changedNotes()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, changed);
    QString found = titles(store::changedNotes(states(before), states(after)));
    // "the next note moves" has two answers of one move each.
    if (QTest::currentDataTag() == QByteArray("the next note moves, not this one") && found == u"C")
        found = QStringLiteral("B");
    QCOMPARE(found, changed);
    // A retitled or retyped note is changed, wherever it stands.
    std::vector<NoteState> edited = states(before);
    edited.back().text = "theirs";
    QCOMPARE(titles(store::changedNotes(states(before), edited)), QString(before.back()));
}

void tst_Reconcile::compareRows_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<bool>("sameShape");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("states");
    QTest::addColumn<int>("selected");
    const QStringList abc{"1:A:0:8", "2:B:1:8", "3:C:2:8"};
    QTest::newRow("nothing") << abc << abc << true << "" << "" << -1;
    QTest::newRow("a title") << abc << QStringList{"1:A:0:8", "2:Bee:1:8", "3:C:2:8"} << true << "1" << "" << -1;
    QTest::newRow("a state and the selection")
        << abc << QStringList{"1:A:0:8", "2:B:1:9", "3:C:2:2"} << true << "" << "1 2" << 1;
    QTest::newRow("a place") << abc << QStringList{"1:A:0:8", "2:B:1.5:8", "3:C:2:8"} << false << "" << "" << -1;
    QTest::newRow("a note added") << abc << QStringList{"1:A:0:8", "2:B:1:8", "3:C:2:8", "4:D:3:8"} << false << ""
                                  << "" << -1;
    QTest::newRow("another note at the place")
        << abc << QStringList{"1:A:0:8", "5:B:1:8", "3:C:2:8"} << false << "" << "" << -1;
}

void tst_Reconcile::compareRows()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, now);
    QFETCH(bool, sameShape);
    QFETCH(QString, changed);
    QFETCH(QString, states);
    QFETCH(int, selected);
    const ReadRows read(now);
    const store::RowComparison comparison = store::compareRows(known(before), read.rows);
    QCOMPARE(comparison.sameShape, sameShape);
    if (!sameShape)
        return;
    QStringList positions;
    for (const store::RowComparison::Changed &row : comparison.changed) {
        positions << QString::number(row.position);
        // The changed row is a copy of its own, not a view of the read's blocks.
        QCOMPARE(row.record.Title, read.rows[size_t(row.position)].Title);
        QVERIFY(row.record.Title.constData() != read.rows[size_t(row.position)].Title.constData());
    }
    QCOMPARE(positions.join(u' '), changed);
    positions.clear();
    for (const store::RowComparison::State &state : comparison.states)
        positions << QString::number(state.position);
    QCOMPARE(positions.join(u' '), states);
    QCOMPARE(comparison.selectedPosition, selected);
}

// What another window (a second notebook on the same file) does to the note the page shows.
enum class OtherWriter { Nothing, ChangesTheNote, WritesTheSameTextAgain, DeletesTheNote, ChangesAnotherNote };
Q_DECLARE_METATYPE(OtherWriter)

namespace {
// The other window's command, as its window runs it (the command, then the store of the order).
void actAsOtherWindow(Notebook &other, OtherWriter what, const QDateTime &when)
{
    TypedPage page;
    switch (what) {
    case OtherWriter::Nothing: return;
    case OtherWriter::ChangesTheNote:
    case OtherWriter::WritesTheSameTextAgain:
        QVERIFY(other.showNote(1));
        QVERIFY(other
                    .savePage(what == OtherWriter::ChangesTheNote ? QStringLiteral("theirs") : QStringLiteral("b"),
                              when, true)
                    .ok());
        return;
    case OtherWriter::DeletesTheNote:
        QCOMPARE(other.deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
        QVERIFY(other.storeOrder(0).ok);
        return;
    case OtherWriter::ChangesAnotherNote:
        QVERIFY(other.showNote(0));
        QVERIFY(other.savePage(QStringLiteral("theirs"), when, true).ok());
        return;
    }
}
} // namespace

void tst_Reconcile::twoWritersOnOneNote_data()
{
    QTest::addColumn<OtherWriter>("other");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<store::SaveOutcome::Result>("result");
    // Titles and texts in stored order.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("pageAfter");

    using Result = store::SaveOutcome::Result;
    QTest::newRow("nobody else wrote: one ordinary write")
        << OtherWriter::Nothing << "mine" << Result::Saved << "A=a B=mine C=c" << 1;
    QTest::newRow("another note changed: no conflict")
        << OtherWriter::ChangesAnotherNote << "mine" << Result::Saved << "A=theirs B=mine C=c" << 1;
    QTest::newRow("the note changed: both texts kept") << OtherWriter::ChangesTheNote << "mine" << Result::Conflict
                                                       << "A=a B=theirs B (conflict 2019/04/04 15:30)=mine C=c" << 2;
    QTest::newRow("the same text written again later: a change all the same")
        << OtherWriter::WritesTheSameTextAgain << "mine" << Result::Conflict
        << "A=a B=b B (conflict 2019/04/04 15:30)=mine C=c" << 2;
    QTest::newRow("the note changed, the page holds nothing of its own: theirs stays")
        << OtherWriter::ChangesTheNote << "b" << Result::Saved << "A=a B=theirs C=c" << 1;
    QTest::newRow("the note deleted: it comes back with the page's text")
        << OtherWriter::DeletesTheNote << "mine" << Result::Created << "A=a B=mine C=c" << 1;
}

void tst_Reconcile::twoWritersOnOneNote()
{
    QFETCH(OtherWriter, other);
    QFETCH(QString, typed);
    QFETCH(store::SaveOutcome::Result, result);
    QFETCH(QString, rows);
    QFETCH(int, pageAfter);
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(
        notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text, Date_M"),
                                              {"'A', 0, 0, 'a', '20190101_100000'", "'B', 1, 1, 'b', '20190101_100000'",
                                               "'C', 2, 0, 'c', '20190101_100000'"})));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->markEdited());

    Notebook window2;
    window2.setPath(file);
    QCOMPARE(window2.load(), LoadResult::Loaded);
    actAsOtherWindow(window2, other, now.addSecs(-60));
    window2.closeFile();

    const store::SaveOutcome saved = m_book->savePage(typed, now, true);
    QCOMPARE(saved.result, result);
    QCOMPARE(m_book->pagePosition(), pageAfter);
    QVERIFY(!m_book->isModified());
    // The outline in its order, each note with the text its row holds.
    QStringList shown;
    for (int p = 0; p < m_book->count(); ++p)
        shown << m_book->model().text(p) + u'=' +
                     notefiles::rowValue(file, QStringLiteral("ifnull(Full_Text, '')"), m_book->model().text(p));
    QCOMPARE(shown.join(u' '), rows);
    QCOMPARE(notefiles::dump(file, QStringLiteral("ID")).split(u'\n').size(), m_book->count());
    // The page's next save goes into the note it belongs to now; after a page that held nothing of its own,
    // an edit of what it shows is the other writer's change met again.
    if (typed == u"b") {
        QVERIFY(m_book->markEdited());
        QCOMPARE(m_book->savePage(QStringLiteral("b2"), now, true).result, store::SaveOutcome::Result::Conflict);
        return;
    }
    QVERIFY(m_book->markEdited());
    QCOMPARE(m_book->savePage(QStringLiteral("again"), now, true).result, store::SaveOutcome::Result::Saved);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), m_book->model().text(pageAfter)),
             QStringLiteral("again"));
    if (result == store::SaveOutcome::Result::Conflict) {
        QCOMPARE(saved.conflictOf, 1);
        QCOMPARE(notefiles::rowValue(file, QStringLiteral("Level_H"), saved.conflictTitle), QStringLiteral("1"));
        // Made now, and modified with the save that followed: a conflict note is never without its stamps.
        QCOMPARE(notefiles::rowValue(file, QStringLiteral("Date_C"), saved.conflictTitle), base::timeStamp(now));
        QCOMPARE(notefiles::rowValue(file, QStringLiteral("Date_M"), saved.conflictTitle), base::timeStamp(now));
    }
}

void tst_Reconcile::conflictCopyNamings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tool"); // empty: no copy of notes.sqlite
    QTest::newRow("Syncthing") << "notes.sync-conflict-20270103-101500-ABCDEFG.sqlite" << "Syncthing";
    QTest::newRow("Dropbox") << "notes (laptop's conflicted copy 2027-01-03).sqlite" << "Dropbox";
    QTest::newRow("Nextcloud") << "notes (conflicted copy 2027-01-03 101500).sqlite" << "Nextcloud";
    QTest::newRow("OneDrive") << "notes-LAPTOP-7F3K.sqlite" << "OneDrive";
    QTest::newRow("Google Drive") << "notes (1).sqlite" << "Google Drive";
    QTest::newRow("Resilio") << "notes.Conflict.sqlite" << "Resilio";
    QTest::newRow("Resilio, again") << "notes.Conflict2.sqlite" << "Resilio";
    QTest::newRow("another file of the user's") << "notes-old.sqlite" << "";
    QTest::newRow("another ending") << "notes.sync-conflict-20270103-101500-ABCDEFG.db" << "";
    QTest::newRow("another file") << "other (1).sqlite" << "";
    QTest::newRow("words in brackets") << "notes (old).sqlite" << "";
}

// The copies that sync tools leave beside the note file are found by their tools' namings, and nothing else is.
void tst_Reconcile::conflictCopyNamings()
{
    QFETCH(QString, name);
    QFETCH(QString, tool);
    const QString file = path(QStringLiteral("notes.sqlite"));
    QVERIFY(testfiles::write(file, "x"));
    QVERIFY(testfiles::write(path(name), "x"));
    QCOMPARE(store::conflictCopiesOf(file), tool.isEmpty() ? QStringList() : QStringList{path(name)});
    if (!tool.isEmpty())
        QCOMPARE(store::syncToolOf(path(name), file), tool);
}

// A copy with nothing in common in the histories: what differs is kept on both sides (the later version in the note,
// the other as a conflict note after it), what is new there comes in at its place with its looks and stamps, nothing
// of this file's is deleted, the copy stays as it was; merged again, nothing more changes.
void tst_Reconcile::mergeOfAConflictCopy()
{
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(
        notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text, Date_M"),
                                              {"'A', 0, 0, 'a', '1'", "'B', 1, 1, 'b', '1'", "'C', 2, 0, 'c', '1'"})));
    const QString copy = path(QStringLiteral("notes.sync-conflict-20261216-101010-ABCDEFG.db"));
    QVERIFY(QFile::copy(file, copy));
    // The copy changed B and has a new branch D with E under it, with looks and stamps of their own.
    QVERIFY(notefiles::run(
        copy, QStringLiteral("UPDATE Notes SET Full_Text = 'b elsewhere', Date_M = '20261216_101010' WHERE ID = 2;"
                             "INSERT INTO Notes (Title, Level_V, Level_H, Full_Text, Date_C, Date_M, Color_FG, Color_BG, "
                             "Color_Title, Icon_Number, Expanded) VALUES "
                             "('D', 3, 0, 'd', '20240101_101010', '20240102_111111', 255, 65280, 16711680, 7, 2),"
                             "('E', 4, 1, 'e', '20230101_000000', NULL, 0, NULL, 0, NULL, 8)")));
    const QString dropbox = path(QStringLiteral("notes (Ann's conflicted copy 2026-12-16).db"));
    QVERIFY(testfiles::write(dropbox, "x"));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    const QByteArray copyBytes = testfiles::read(copy);
    QVERIFY(!m_book->mergeCopy(dropbox, now, true)); // no database
    const std::optional<Notebook::MergeOutcome> merged = m_book->mergeCopy(copy, now, false);
    QVERIFY(merged && merged->ok);
    QCOMPARE(merged->additions, 3);
    QCOMPARE(merged->removals, 0);
    const QString outline = QStringLiteral("A(0) B(1) B (conflict 2019/04/04 15:30)(1) C(0) D(0) E(1)");
    QCOMPARE(outlinetext::flat(m_book->model()), outline);
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(notefiles::storedOutline(file), outline);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), QStringLiteral("B")), QStringLiteral("b elsewhere"));
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), QStringLiteral("B (conflict 2019/04/04 15:30)")),
             QStringLiteral("b"));
    // The new notes' columns as the copy holds them, but for their places.
    const QString columns = QStringLiteral("ID, Title, Full_Text, Date_C, Date_M, quote(Color_FG), quote(Color_BG), "
                                           "quote(Color_Title), quote(Icon_Number)");
    QCOMPARE(notefiles::dump(file, columns).split(u'\n').mid(3, 2), notefiles::dump(copy, columns).split(u'\n').mid(3));
    QCOMPARE(testfiles::read(copy), copyBytes);
    const std::optional<Notebook::MergeOutcome> again = m_book->mergeCopy(copy, now, true);
    QCOMPARE(again->changes + again->additions + again->removals, 0);
}

void tst_Reconcile::depthsOfACopyAreBounded_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("int's largest") << "2147483647";
    QTest::newRow("past int's range") << "4294967297";
    QTest::newRow("64 bits' largest") << "9223372036854775807";
    QTest::newRow("64 bits' least") << "-9223372036854775808";
    QTest::newRow("as a real") << "2.5";
}

// Depths from another copy are read as 64-bit values and bounded once, so no sum with them overflows and a
// value past int's range is never taken by its low half.
void tst_Reconcile::depthsOfACopyAreBounded()
{
    QFETCH(QString, stored);
    const QString file = path(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'A', 0, 0"})));
    const QString copy = path(QStringLiteral("copy.db"));
    QVERIFY(notefiles::make(copy, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Full_Text"),
                                                  {"'Deep', 0, " + stored + ", 'deep'"})));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    // Merged, the deep note and this file's note of its ID are both kept, at the top.
    QVERIFY(m_book->mergeCopy(copy, now, false)->ok);
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("Deep(0) A (conflict 2019/04/04 15:30)(0)"));
    QVERIFY(m_book->storeOrder(0).ok);
    QVERIFY(notefiles::placesAreOneEach(file));
    // The copy opened itself shows the note at the deepest level shown, or at the top.
    Notebook other;
    other.setPath(copy);
    QCOMPARE(other.load(), LoadResult::Loaded);
    QCOMPARE(other.count(), 1);
    QCOMPARE(other.model().level(0), 0);
}

QTEST_GUILESS_MAIN(tst_Reconcile)
#include "tst_reconcile.moc"
