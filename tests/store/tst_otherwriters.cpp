#include "notebookfixture.h"

#include <QRandomGenerator>

#include <cstdio>
#include <map>
#include <set>

#include "store/revisions.h"

// Two writers on one note file: each command, save and order step of one is made against what the other committed
// before it, so the file holds one note on each place and a depth at most one more than the note's before, and an
// undo removes only the notes its own step added.
namespace {

// The stored outline's soundness, as other programs rely on it: every ID once, no place shared, depths rising by
// one at most; whole places 0..n-1 when whole is asked.
QString unsound(const QString &file, bool whole)
{
    store::NoteDatabase db;
    if (!db.open(file) || !db.query(QStringLiteral("SELECT ID, Level_V, Level_H FROM Notes ORDER BY Level_V, ID")))
        return QStringLiteral("no table");
    std::set<qint64> ids;
    std::optional<double> lastPlace;
    int lastDepth = -1;
    for (int k = 0; db.nextRow(); ++k) {
        const qint64 id = db.int64Column(0);
        const double place = db.doubleColumn(1);
        const int depth = db.intColumn(2);
        if (!ids.insert(id).second)
            return QStringLiteral("ID %1 twice").arg(id);
        if (lastPlace && place == *lastPlace)
            return QStringLiteral("place %1 twice").arg(place);
        if (whole && place != k)
            return QStringLiteral("place %1 at %2").arg(place).arg(k);
        if (depth < 0 || depth > lastDepth + 1)
            return QStringLiteral("depth %1 after %2 (ID %3)").arg(depth).arg(lastDepth).arg(id);
        lastPlace = place;
        lastDepth = depth;
    }
    return {};
}

// Every text the deleted-notes archive keeps.
std::set<QString> archivedTexts(store::DeletedNotes &archive)
{
    std::set<QString> texts;
    for (const store::DeletedNotes::Entry &entry : archive.entries(QDateTime::currentDateTime())) {
        for (const auto &[depth, row] : archive.branch(entry.entry).value_or(store::DeletedNotes::Branch())) {
            for (const auto &[name, value] : row) {
                if (name == u"Full_Text")
                    texts.insert(QString::fromUtf8(value.bytes));
            }
        }
    }
    return texts;
}

// Every text the file holds, in its notes and their histories, and the deleted-notes archive keeps.
std::set<QString> textsKept(const QString &file, store::DeletedNotes &archive)
{
    std::set<QString> texts = archivedTexts(archive);
    store::NoteDatabase db;
    if (!db.open(file))
        return texts;
    std::vector<qint64> noted;
    if (db.query(QStringLiteral("SELECT Full_Text FROM Notes"))) {
        while (db.nextRow())
            texts.insert(db.textColumn(0));
    }
    db.finishQuery();
    if (db.query(QStringLiteral("SELECT DISTINCT ID >> 8 FROM Note_History"))) {
        while (db.nextRow())
            noted.push_back(db.int64Column(0));
    }
    db.finishQuery();
    store::NoteRevisions revisions(db);
    for (const qint64 id : noted) {
        for (const store::Revision &revision : revisions.list(id)) {
            if (const std::optional<QByteArray> text = revisions.text(revision.id))
                texts.insert(QString::fromUtf8(*text));
        }
    }
    return texts;
}

// How another program moves a note without sub-notes: to the top or the end, at the top level.
QString programMove(const QString &file, bool toTop, quint32 pick)
{
    store::NoteDatabase db;
    std::vector<std::pair<qint64, int>> rows;
    if (db.open(file) && db.query(QStringLiteral("SELECT ID, Level_H FROM Notes ORDER BY Level_V, ID"))) {
        while (db.nextRow())
            rows.emplace_back(db.int64Column(0), db.intColumn(1));
    }
    db.finishQuery();
    std::vector<qint64> leaves;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (k + 1 == rows.size() || rows[k + 1].second <= rows[k].second)
            leaves.push_back(rows[k].first);
    }
    if (leaves.empty())
        return QStringLiteral("SELECT 1");
    return QStringLiteral("UPDATE Notes SET Level_V = (SELECT %1(Level_V) %2 1 FROM Notes), Level_H = 0 WHERE ID = %3")
        .arg(toTop ? QStringLiteral("min") : QStringLiteral("max"), toTop ? QStringLiteral("-") : QStringLiteral("+"))
        .arg(leaves[pick % leaves.size()]);
}

QString titles(const QStringList &names, int depth)
{
    QStringList entries;
    for (const QString &name : names)
        entries << QStringLiteral("%1(%2)").arg(name).arg(depth);
    return entries.join(u' ');
}

} // namespace

class TestOtherWriters : public QObject, NotebookFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        setUp();
        m_other = std::make_unique<Notebook>();
    }
    void cleanup()
    {
        m_other.reset();
        tearDown();
        m_archive.reset();
    }

    void duplicateBesideMove();
    void moveOfAnotherProgramKept();
    void saveIntoNoteAnotherWindowPutBack();
    void undoLeavesAnotherWritersNote();
    void deleteAfterAnInsertInAWriteAheadLog();
    void deliveryKeepsWhatTheWindowChanged_data();
    void deliveryKeepsWhatTheWindowChanged();
    void conflictCopyMergedIntoPlace();
    void writersAtRandom_data();
    void writersAtRandom();
    void machinesAtRandom_data() { writersAtRandom_data(); }
    void machinesAtRandom();

private:
    int at(const Notebook &book, const QString &title) const
    {
        for (int p = 0; p < book.count(); ++p) {
            if (book.note(p).Title == title)
                return p;
        }
        return -1;
    }
    // Both windows open one file of the outline.
    void openBoth(const QString &outline)
    {
        open(outline);
        m_other->setPath(m_book->path());
        QCOMPARE(m_other->load(), LoadResult::Loaded);
    }

    std::unique_ptr<Notebook> m_other;
    std::unique_ptr<store::DeletedNotes> m_archive;
};

void TestOtherWriters::duplicateBesideMove()
{
    // Twenty notes, D with three sub-notes; the second window moves J up while its outline still lacks the first
    // window's copy of D.
    openBoth(QStringLiteral("A(0) B(0) C(0) D(0) D1(1) D2(1) D3(1) ") +
             titles({"E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q"}, 0));
    QVERIFY(m_book->duplicateBranch(at(*m_book, QStringLiteral("D")), now) >= 0);
    QVERIFY(m_other->moveBranch(at(*m_other, QStringLiteral("J")), MoveDirection::Up) >= 0);
    const QString file = m_book->path();
    QCOMPARE(unsound(file, false), QString());
    QVERIFY(m_other->storeOrder(at(*m_other, QStringLiteral("J"))).ok);
    QVERIFY(m_book->storeOrder(at(*m_book, QStringLiteral("D"))).ok);
    QCOMPARE(unsound(file, true), QString());
    const QString both = QStringLiteral("A(0) B(0) C(0) D(0) D1(1) D2(1) D3(1) D(0) D1(1) D2(1) D3(1) ") +
                         titles({"E", "F", "G", "H", "J", "I", "K", "L", "M", "N", "O", "P", "Q"}, 0);
    QCOMPARE(notefiles::storedOutline(file), both);
    QCOMPARE(outlinetext::flat(m_book->model()), both);

    // The undo takes out the copy and nothing else: the original's sub-notes stay under it.
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(m_book->storeOrder(0).ok);
    const QString undone = QStringLiteral("A(0) B(0) C(0) D(0) D1(1) D2(1) D3(1) ") +
                           titles({"E", "F", "G", "H", "J", "I", "K", "L", "M", "N", "O", "P", "Q"}, 0);
    QCOMPARE(notefiles::storedOutline(file), undone);
    QCOMPARE(unsound(file, true), QString());
    QVERIFY(m_other->storeOrder(0).ok);
    QCOMPARE(notefiles::storedOutline(file), undone);
    QCOMPARE(outlinetext::flat(m_other->model()), undone);
}

void TestOtherWriters::moveOfAnotherProgramKept()
{
    // A copy high up in a big outline leaves places to store while idle; another program moves the last note to the
    // top meanwhile, and the steps store the order around its move.
    QStringList names;
    for (int k = 0; k < 60; ++k)
        names << QStringLiteral("n%1").arg(k);
    open(QStringLiteral("T(0) T1(1) ") + titles(names, 0));
    m_book->setQuickOrderFrom(4);
    QVERIFY(m_book->duplicateBranch(0, now) >= 0);
    QVERIFY(m_book->orderPending());
    const QString file = m_book->path();
    QVERIFY(m_book->storeOrderStep(5).ok);
    QVERIFY(notefiles::run(file, QStringLiteral("UPDATE Notes SET Level_V=-5, Level_H=0, Title='moved' "
                                                "WHERE Title='n59'")));
    while (m_book->orderPending())
        QVERIFY(m_book->storeOrderStep(5).ok);
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(unsound(file, true), QString());
    QCOMPARE(notefiles::storedOutline(file).section(u' ', 0, 4), QStringLiteral("moved(0) T(0) T1(1) T(0) T1(1)"));
    QCOMPARE(outlinetext::flat(m_book->model()).section(u' ', 0, 0), QStringLiteral("moved(0)"));
}

void TestOtherWriters::saveIntoNoteAnotherWindowPutBack()
{
    openBoth(QStringLiteral("A(0) B(0) C(0)"));
    // The first window shows B and types; the second deletes B and undoes the delete.
    QVERIFY(m_book->showNote(1));
    QVERIFY(m_book->markEdited());
    TypedPage page;
    QCOMPARE(m_other->deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
    // The first window reads the delete in while idle: its page keeps the note where it was, without a row.
    m_book->reload(0);
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B(0) C(0)"));
    QVERIFY(!m_book->note(1).hasRow);
    QCOMPARE(m_other->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(m_other->storeOrder(1).ok);
    const store::SaveOutcome saved = m_book->savePage(QStringLiteral("typed into B"), now, true);
    QVERIFY(saved.ok());
    QVERIFY(m_book->storeOrder(1).ok);
    const QString file = m_book->path();
    QCOMPARE(notefiles::storedOutline(file), QStringLiteral("A(0) B(0) C(0)"));
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), QStringLiteral("B")), QStringLiteral("typed into B"));
    QCOMPARE(unsound(file, true), QString());
}

// A file in write-ahead-log mode, whose header counts no commits: another program's insert is seen before a delete
// writes any place.
void TestOtherWriters::deleteAfterAnInsertInAWriteAheadLog()
{
    openWith(titles({"A", "B", "C", "D", "E", "F", "G", "H"}, 0), QStringLiteral("PRAGMA journal_mode=WAL"));
    const QString file = m_book->path();
    QVERIFY(notefiles::run(file, QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H) VALUES ('Theirs', 5, 0)")));
    TypedPage page;
    QCOMPARE(m_book->deleteNote(1, page).result, DeleteOutcome::Result::Deleted);
    QCOMPARE(unsound(file, false), QString());
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(unsound(file, true), QString());
    QCOMPARE(notefiles::storedOutline(file).count(QStringLiteral("Theirs")), 1);
    QCOMPARE(outlinetext::flat(m_book->model()), notefiles::storedOutline(file));
}

void TestOtherWriters::undoLeavesAnotherWritersNote()
{
    openBoth(QStringLiteral("A(0) A1(1) X(0) Y(0)"));
    QVERIFY(m_book->duplicateBranch(0, now) >= 0);
    // The second window reads the copy in and puts X under it; the undo of the copy in the first is refused.
    m_other->reload(0);
    QVERIFY(m_other->pasteBranch(at(*m_other, QStringLiteral("X")), 2, true) >= 0);
    QCOMPARE(outlinetext::flat(m_other->model()), QStringLiteral("A(0) A1(1) A(0) A1(1) X(1) Y(0)"));
    TypedPage page;
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::FileChanged);
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(notefiles::storedOutline(m_book->path()), QStringLiteral("A(0) A1(1) A(0) A1(1) X(1) Y(0)"));
    QCOMPARE(unsound(m_book->path(), true), QString());
}

// Titles and texts in stored order.
QString titledTexts(const QString &file)
{
    store::NoteDatabase db;
    QStringList notes;
    if (db.open(file) && db.query(QStringLiteral("SELECT Title, ifnull(Full_Text, '') FROM Notes ORDER BY Level_V"))) {
        while (db.nextRow())
            notes << db.textColumn(0) + u'=' + db.textColumn(1);
    }
    return notes.join(u' ');
}

void TestOtherWriters::deliveryKeepsWhatTheWindowChanged_data()
{
    QTest::addColumn<QString>("here");  // what this window does after the other machine's copy was taken
    QTest::addColumn<QString>("there"); // what the other machine does to its copy
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("told");
    const QString theirB = QStringLiteral("UPDATE Notes SET Full_Text = 'theirs', Date_M = '20190404_160000' WHERE Title = 'B'");
    QTest::newRow("a note edited on each side") << "edit A" << theirB << "A=mine B=theirs C=c D=d"
                                                << "From another machine: 1 notes changed, 0 added";
    QTest::newRow("one note edited on both sides: the later stays, the other after it")
        << "edit A" << "UPDATE Notes SET Full_Text = 'theirs', Date_M = '20190404_160000' WHERE Title = 'A'"
        << "A=theirs A (conflict 2019/04/04 15:30)=mine B=b C=c D=d" << "From another machine: 1 notes changed, 0 added";
    QTest::newRow("a note added on each side")
        << "add E" << "INSERT INTO Notes (Title, Level_V, Level_H, Full_Text) VALUES ('F', 4, 0, 'f')"
        << "A=a B=b C=c D=d E=e F=f" << "From another machine: 0 notes changed, 1 added";
    QTest::newRow("deleted here, unchanged there: deleted") << "delete C" << theirB << "A=a B=theirs D=d"
                                                             << "From another machine: 1 notes changed, 0 added";
    QTest::newRow("deleted here, edited there: kept with the edit")
        << "delete C" << "UPDATE Notes SET Full_Text = 'theirs' WHERE Title = 'C'" << "A=a B=b C=theirs D=d"
        << "From another machine: 1 notes changed, 0 added";
    QTest::newRow("moved here") << "move D up" << theirB << "A=a B=theirs D=d C=c"
                                << "From another machine: 1 notes changed, 0 added";
    QTest::newRow("deleted there, unchanged here: deleted") << "nothing" << "DELETE FROM Notes WHERE Title = 'B'"
                                                            << "A=a C=c D=d" << "From another machine: 0 notes changed, 0 added, 1 deleted";
}

// A sync tool renames the other machine's version over the open file: what this window changed since it last read
// the file goes into it, each note against that reading, and the window says what came in.
void TestOtherWriters::deliveryKeepsWhatTheWindowChanged()
{
    QFETCH(QString, here);
    QFETCH(QString, there);
    QFETCH(QString, notes);
    QFETCH(QString, told);
    openWith(QStringLiteral("A(0) B(0) C(0) D(0)"),
             QStringLiteral("UPDATE Notes SET Full_Text = lower(Title), Date_M = '20190101_100000'"));
    const QString file = m_book->path();
    const QString delivered = path(QStringLiteral(".notes.db.tmp"));
    QVERIFY(QFile::copy(file, delivered));
    TypedPage page;
    if (here == u"edit A") {
        QVERIFY(m_book->showNote(0));
        QVERIFY(m_book->markEdited());
        QVERIFY(m_book->savePage(QStringLiteral("mine"), now, true).ok());
    } else if (here == u"add E") {
        const int added = m_book->addNote(QStringLiteral("E"));
        QVERIFY(m_book->savePage(QStringLiteral("e"), now, true).ok());
        QCOMPARE(m_book->note(added).Title, QStringLiteral("E"));
    } else if (here == u"delete C") {
        QCOMPARE(m_book->deleteNote(2, page).result, DeleteOutcome::Result::Deleted);
    } else if (here == u"move D up") {
        QCOMPARE(m_book->moveNote(3, MoveDirection::Up), 2);
    }
    QVERIFY(m_book->storeOrder(0).ok);
    QVERIFY(notefiles::run(delivered, there));
    QVERIFY(QFile::remove(file));
    QVERIFY(QFile::rename(delivered, file));
    const std::optional<store::ReloadOutcome> followed = m_book->followFileAtPath(0);
    QVERIFY(followed);
    QCOMPARE(followed->cameIn, told);
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(titledTexts(file), notes);
    QCOMPARE(unsound(file, true), QString());
    QCOMPARE(outlinetext::flat(m_book->model()), notefiles::storedOutline(file));
}

// A sync tool's conflicting copy is merged into place: each note against the newest version both files' histories
// know; merged twice, nothing more changes; one step that the undo takes back.
void TestOtherWriters::conflictCopyMergedIntoPlace()
{
    open(QStringLiteral("A(0) B(0) C(0) D(0)"));
    const QString file = m_book->path();
    QVERIFY(notefiles::run(file, QStringLiteral("UPDATE Notes SET Full_Text = lower(Title), Date_M = '20190101_100000'")));
    const QString copy = path(QStringLiteral("notes.sync-conflict-20190404-160000-ABCDEFG.db"));
    QVERIFY(QFile::copy(file, copy));
    // The other machine edits B, deletes C and adds F in its copy, keeping what it replaced in its history.
    m_other->setPath(copy);
    QCOMPARE(m_other->load(), LoadResult::Loaded);
    m_other->setClock([] { return now; });
    TypedPage page;
    QVERIFY(m_other->showNote(1));
    QVERIFY(m_other->markEdited());
    QVERIFY(m_other->savePage(QStringLiteral("theirs"), now, true).ok());
    QCOMPARE(m_other->deleteNote(2, page).result, DeleteOutcome::Result::Deleted);
    m_other->addNote(QStringLiteral("F"));
    QVERIFY(m_other->savePage(QStringLiteral("f"), now, true).ok());
    QVERIFY(m_other->storeOrder(0).ok);
    m_other.reset();
    // This machine edits A.
    m_book->setPath(file);
    QCOMPARE(m_book->load(), LoadResult::Loaded);
    QVERIFY(m_book->showNote(0));
    QVERIFY(m_book->markEdited());
    QVERIFY(m_book->savePage(QStringLiteral("mine"), now, true).ok());
    const QString before = titledTexts(file);

    const std::optional<Notebook::MergeOutcome> planned = m_book->mergeCopy(copy, now, true);
    QVERIFY(planned && planned->ok);
    QCOMPARE(planned->changes, 1); // B's text and the colours its save stored
    QCOMPARE(planned->additions, 1);
    QCOMPARE(planned->removals, 1);
    QCOMPARE(titledTexts(file), before);
    QVERIFY(m_book->mergeCopy(copy, now, false)->ok);
    QVERIFY(m_book->storeOrder(0).ok);
    const QString merged = QStringLiteral("A=mine B=theirs D=d F=f");
    QCOMPARE(titledTexts(file), merged);
    QCOMPARE(unsound(file, true), QString());
    const std::optional<Notebook::MergeOutcome> again = m_book->mergeCopy(copy, now, true);
    QCOMPARE(again->changes + again->additions + again->removals, 0);
    QCOMPARE(m_book->undo(page).result, store::UndoOutcome::Result::Done);
    QVERIFY(m_book->storeOrder(0).ok);
    QCOMPARE(titledTexts(file), before);
}

void TestOtherWriters::writersAtRandom_data()
{
    QTest::addColumn<quint32>("seed");
    // QUILLORY_SEEDS=n runs n seeds (CI runs the default), QUILLORY_SEED=s the one seed a failure printed.
    const QByteArray one = qgetenv("QUILLORY_SEED");
    if (!one.isEmpty()) {
        QTest::newRow(one.constData()) << one.toUInt();
        return;
    }
    const int seeds = qEnvironmentVariableIntValue("QUILLORY_SEEDS") > 0 ? qEnvironmentVariableIntValue("QUILLORY_SEEDS")
                                                                         : 120;
    for (quint32 seed = 1; seed <= quint32(seeds); ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Two windows and another program at random, on a file in rollback-journal or write-ahead-log mode: commands, typing
// saved at once or later, undos, redos, order steps and the idle look, each of one writer between two of the others'. After every step the file is sound and every text
// ever saved is in a note or its history; at the end both windows hold the file's notes.
void TestOtherWriters::writersAtRandom()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    openBoth(QStringLiteral("A(0) A1(1) A2(1) B(0) C(0) C1(1) C11(2) D(0) E(0) F(0)"));
    const QString file = m_book->path();
    // Every fourth seed on a file in write-ahead-log mode, whose header counts no commits.
    if (seed % 4 == 0) {
        QVERIFY(notefiles::run(file, QStringLiteral("PRAGMA journal_mode=WAL")));
        for (Notebook *book : {m_book.get(), m_other.get()}) {
            book->setPath(file);
            QCOMPARE(book->load(), LoadResult::Loaded);
        }
    }
    Notebook *writers[] = {m_book.get(), m_other.get()};
    // The clock moves past the history's stretch at every step, so each replaced text is kept; the windows share it
    // until they go, after this function when it fails.
    const auto time = std::make_shared<QDateTime>(now);
    QDateTime &clock = *time;
    // Both windows keep what they delete in one archive, as on one machine.
    m_archive = std::make_unique<store::DeletedNotes>(path(QStringLiteral("archive")));
    store::DeletedNotes &archive = *m_archive;
    QVERIFY(QDir().mkpath(archive.folder()));
    for (Notebook *book : writers) {
        book->setDeletedNotes(&archive);
        book->setQuickOrderFrom(3);
        book->setClock([time] { return *time; });
    }
    std::set<QString> saved;
    std::vector<std::optional<QString>> pending(2);
    int made = 0;
    QString trail;
    for (int step = 0; step < 40; ++step) {
        clock = clock.addSecs(11 * 60);
        const int w = int(random.bounded(3));
        const int what = int(random.bounded(14));
        trail += QStringLiteral(" %1:%2").arg(w).arg(what);
        if (w == 2) {
            // Another program moves a note without sub-notes to the top or the end, or changes a note's text.
            const QString text = QStringLiteral("program %1").arg(++made);
            saved.insert(text);
            QVERIFY(notefiles::run(file, what % 2 ? programMove(file, random.bounded(2) == 0, random.generate())
                                                  : QStringLiteral("UPDATE Notes SET Full_Text = '%1' WHERE ID = "
                                                                   "(SELECT ID FROM Notes ORDER BY ID LIMIT 1 OFFSET %2 % "
                                                                   "(SELECT max(count(*), 1) FROM Notes))")
                                                        .arg(text)
                                                        .arg(random.bounded(100))));
            continue;
        }
        Notebook &book = *writers[w];
        const int count = book.count();
        const int at = count > 0 ? int(random.bounded(count)) : -1;
        TypedPage page(pending[size_t(w)].value_or(QString()));
        page.time = clock;
        const bool wasPending = pending[size_t(w)].has_value();
        switch (what) {
        case 0: book.duplicateBranch(at, clock); break;
        case 1: book.moveBranch(at, MoveDirection::Up); break;
        case 2: book.moveBranch(at, MoveDirection::Down); break;
        case 3: book.moveBranch(at, MoveDirection::Left); break;
        case 4: book.moveBranch(at, MoveDirection::Right); break;
        case 5: book.deleteBranch(at, page); break;
        case 6: book.undo(page); break;
        case 7: book.redo(page); break;
        case 8: book.storeOrderStep(2); break;
        case 9: book.reload(at); break;
        case 10: book.storeOrder(at); break;
        default: {
            // Typing into a note: saved at once, or left on the page for a later command or save to store.
            if (wasPending) {
                book.savePendingEdits(page);
                break;
            }
            if (at < 0 || !book.showNote(at) || !book.markEdited())
                break;
            const QString text = QStringLiteral("typed %1").arg(++made);
            saved.insert(text);
            page.typed = text;
            if (what == 13) {
                pending[size_t(w)] = text;
                continue;
            }
            book.savePendingEdits(page);
        }
        }
        // Typing on a note its own window deletes goes with it, as the user asked.
        if (page.drops > 0 && wasPending)
            saved.erase(*pending[size_t(w)]);
        if (!book.isModified())
            pending[size_t(w)].reset();
        const QString fault = unsound(file, false);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, steps%2: %3").arg(seed).arg(trail, fault)));
    }
    // Every writer stores what it has and reads the others' work in.
    clock = clock.addSecs(11 * 60);
    for (int w = 0; w < 2; ++w) {
        TypedPage page(pending[size_t(w)].value_or(QString()));
        page.time = clock;
        writers[w]->savePendingEdits(page);
    }
    for (Notebook *book : writers) {
        book->reload(0);
        while (book->orderPending())
            QVERIFY(book->storeOrderStep(100).ok);
        QVERIFY(book->count() == 0 || book->storeOrder(0).ok);
    }
    m_book->reload(0);
    const QString failed = QStringLiteral("seed %1, steps%2").arg(seed).arg(trail);
    QVERIFY2(unsound(file, true).isEmpty(), qPrintable(failed + u": " + unsound(file, true)));
    QVERIFY2(outlinetext::flat(m_book->model()) == notefiles::storedOutline(file), qPrintable(failed));
    QVERIFY2(outlinetext::flat(m_other->model()) == notefiles::storedOutline(file), qPrintable(failed));
    const std::set<QString> kept = textsKept(file, archive);
    for (const QString &text : saved) {
        // A program's text on a note it then found deleted is no text saved.
        if (text.startsWith(u"typed"))
            QVERIFY2(kept.count(text), qPrintable(failed + u": lost " + text));
    }
}

namespace {

// What a sync tool compares: every row's columns as the file holds them.
QString rowsOf(const QString &file)
{
    return notefiles::dump(file, QStringLiteral("ID, Title, Full_Text, Level_V, Level_H, Expanded, Color_FG, Color_BG, "
                                                "Color_Title, Icon_Number"));
}

// The notes' titles and texts, in no order: what two machines hold alike once every change went both ways.
QStringList contentsOf(const QString &file)
{
    QStringList notes = notefiles::dump(file, QStringLiteral("Title, ifnull(Full_Text, '')")).split(u'\n');
    notes.sort();
    return notes;
}

} // namespace

// Two machines, each with its own copy of the file, and a sync tool between them that behaves as they do: a machine's
// version goes over the other's file by a rename when the other did not change since they last agreed, and beside it
// as a conflicting copy when both did (merged there, then put aside). Commands and typing at random on both, syncs at
// random points, some of them twice. After every step both files are sound; at the end, once the tool has carried
// everything both ways, both hold the same notes, and every text ever saved is in a note, a history, the deleted-notes
// archive or a copy put aside.
void TestOtherWriters::machinesAtRandom()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    open(QStringLiteral("A(0) A1(1) A2(1) B(0) C(0) C1(1) D(0) E(0)"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("laptop"))));
    const QString files[2] = {m_book->path(), path(QStringLiteral("laptop/notes.db"))};
    QVERIFY(QFile::copy(files[0], files[1]));
    m_other->setPath(files[1]);
    QCOMPARE(m_other->load(), LoadResult::Loaded);
    Notebook *machines[2] = {m_book.get(), m_other.get()};
    const auto time = std::make_shared<QDateTime>(now);
    m_archive = std::make_unique<store::DeletedNotes>(path(QStringLiteral("archive")));
    QVERIFY(QDir().mkpath(m_archive->folder()));
    for (Notebook *machine : machines) {
        machine->setDeletedNotes(m_archive.get());
        machine->setQuickOrderFrom(3);
        machine->setClock([time] { return *time; });
    }
    QString agreed[2] = {rowsOf(files[0]), rowsOf(files[1])};
    const QString putAside = path(QStringLiteral("program"));
    std::set<QString> saved;
    int made = 0;
    QString trail;
    // The tool carries from's version to the other machine; true when it did.
    const auto sync = [&](int from) {
        const int to = 1 - from;
        const bool changedThere = rowsOf(files[to]) != agreed[to];
        if (rowsOf(files[from]) == agreed[from] && !changedThere)
            return false;
        // The version carried is what both agree on; what the receiving machine then merges into it is a change of its
        // own, which the tool carries back later.
        const auto deliver = [&](int source, int target) {
            const QString delivered = QFileInfo(files[target]).dir().filePath(QStringLiteral(".notes.db.tmp"));
            QFile::remove(delivered);
            const QString version = rowsOf(files[source]);
            if (!QFile::copy(files[source], delivered) ||
                ::rename(QFile::encodeName(delivered).constData(), QFile::encodeName(files[target]).constData()) != 0)
                return false;
            agreed[source] = agreed[target] = version;
            machines[target]->followFileAtPath(0);
            machines[target]->storeOrder(0);
            return true;
        };
        if (changedThere) {
            // Both changed: from's version lands beside the other's file, which merges it; the merged file then goes
            // to both machines.
            const QString copy = QFileInfo(files[to]).dir().filePath(QStringLiteral("notes.sync-conflict-%1.db").arg(++made));
            if (!QFile::copy(files[from], copy))
                return false;
            machines[to]->mergeCopy(copy, *time, false);
            store::putAsideMergedCopy(copy, putAside);
            machines[to]->storeOrder(0);
            if (!deliver(to, from))
                return false;
            return true;
        }
        return deliver(from, to);
    };
    for (int step = 0; step < 30; ++step) {
        *time = time->addSecs(11 * 60);
        const int m = int(random.bounded(2));
        const int what = int(random.bounded(12));
        trail += QStringLiteral(" %1:%2").arg(m).arg(what);
        Notebook &machine = *machines[m];
        const int at = machine.count() > 0 ? int(random.bounded(machine.count())) : -1;
        TypedPage page;
        page.time = *time;
        switch (what) {
        case 0: machine.duplicateBranch(at, *time); break;
        case 1: machine.moveBranch(at, MoveDirection::Up); break;
        case 2: machine.moveBranch(at, MoveDirection::Right); break;
        case 3: machine.deleteBranch(at, page); break;
        case 4: machine.undo(page); break;
        case 5:
        case 6:
            if (at >= 0 && machine.showNote(at) && machine.markEdited()) {
                const QString text = QStringLiteral("typed %1 on machine %2").arg(++made).arg(m);
                saved.insert(text);
                machine.savePage(text, *time, true);
            }
            break;
        case 7: machine.storeOrderStep(3); break;
        case 8:
        case 9: sync(m); break;
        case 10: sync(m) && sync(m); break; // the same version carried twice
        default: sync(m); sync(1 - m); break;
        }
        machine.storeOrder(0);
        for (const QString &file : files) {
            const QString fault = unsound(file, false);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, steps%2: %3").arg(seed).arg(trail, fault)));
        }
    }
    const QString failed = QStringLiteral("seed %1, steps%2").arg(seed).arg(trail);
    for (int round = 0; round < 6 && contentsOf(files[0]) != contentsOf(files[1]); ++round) {
        sync(0);
        sync(1);
    }
    QVERIFY2(contentsOf(files[0]) == contentsOf(files[1]),
             qPrintable(failed + u'\n' + contentsOf(files[0]).join(u' ') + u'\n' + contentsOf(files[1]).join(u' ')));
    for (Notebook *machine : machines) {
        while (machine->orderPending())
            QVERIFY(machine->storeOrderStep(100).ok);
        QVERIFY(machine->count() == 0 || machine->storeOrder(0).ok);
    }
    for (const QString &file : files)
        QVERIFY2(unsound(file, true).isEmpty(), qPrintable(failed + u": " + unsound(file, true)));
    std::set<QString> kept = textsKept(files[0], *m_archive);
    for (const QString &file : std::initializer_list<QString>{files[1]} )
        kept.merge(textsKept(file, *m_archive));
    for (const QFileInfo &copy : QDir(putAside + QStringLiteral("/Merged copies")).entryInfoList(QDir::Files))
        kept.merge(textsKept(copy.filePath(), *m_archive));
    for (const QString &text : saved)
        QVERIFY2(kept.count(text), qPrintable(failed + u": lost " + text));
}

QTEST_GUILESS_MAIN(TestOtherWriters)
#include "tst_otherwriters.moc"
