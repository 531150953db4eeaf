#include "notebookfixture.h"

#include <QRandomGenerator>

#include <map>
#include <set>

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
    }

    void duplicateBesideMove();
    void moveOfAnotherProgramKept();
    void saveIntoNoteAnotherWindowPutBack();
    void undoLeavesAnotherWritersNote();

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

QTEST_GUILESS_MAIN(TestOtherWriters)
#include "tst_otherwriters.moc"
