#include "notefiles.h"
#include "outlinetext.h"
#include "store/backgroundwork.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>

#include <cstdio>
#include <QTest>

#include <memory>

using store::BackgroundWork;
using store::Notebook;

namespace {

struct TestWindow : BackgroundWork::Window
{
    bool isIdle = true;
    int reads = 0;
    bool idle() const override { return isIdle; }
    bool quitting() const override { return false; }
    int selection() const override { return 0; }
    void beforeReading() override { ++reads; }
};

struct NoEdits : store::PageEdits
{
    QString typedText() const override { return {}; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void editsSaved(const store::SaveOutcome &) override {}
    void editsDropped() override {}
};

} // namespace

// The notebook's own work while the window is idle: another writer's commits noticed by the watch of the file and
// read in on a thread of their own, the order stored a part at a time, and neither while the window is busy.
class tst_BackgroundWork : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void anotherWritersCommitIsReadIn_data();
    void anotherWritersCommitIsReadIn();
    void orderStoredWhileIdle();
    void fileRenamedOverThePathIsFollowed();

private:
    void open(const QString &outline, bool writeAheadLog = false);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Notebook> m_book;
    TestWindow m_window;
};

void tst_BackgroundWork::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_book = std::make_unique<Notebook>();
    m_window = TestWindow();
}

void tst_BackgroundWork::cleanup()
{
    m_book.reset();
}

void tst_BackgroundWork::open(const QString &outline, bool writeAheadLog)
{
    const QString file = m_dir->filePath(QStringLiteral("notes.db"));
    QVERIFY(notefiles::make(file, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"),
                                                  notefiles::rowsOfOutline(outline))));
    if (writeAheadLog)
        QVERIFY(notefiles::run(file, QStringLiteral("PRAGMA journal_mode=WAL")));
    m_book->setPath(file);
    QCOMPARE(m_book->load(), store::LoadResult::Loaded);
}

void tst_BackgroundWork::anotherWritersCommitIsReadIn_data()
{
    QTest::addColumn<bool>("writeAheadLog");
    QTest::addColumn<bool>("busyFirst");
    QTest::newRow("rollback journal") << false << false;
    QTest::newRow("write-ahead log") << true << false;
    QTest::newRow("taken in once the window is idle") << false << true;
}

void tst_BackgroundWork::anotherWritersCommitIsReadIn()
{
    QFETCH(bool, writeAheadLog);
    QFETCH(bool, busyFirst);
    open(QStringLiteral("A(0) B(0)"), writeAheadLog);
    // The look every few seconds never comes in this test: the watch of the file sees the commit.
    BackgroundWork work(*m_book, m_window, 3600 * 1000);
    QSignalSpy readAnew(&work, &BackgroundWork::readAnew);
    m_window.isIdle = !busyFirst;
    QVERIFY(notefiles::run(m_book->path(), QStringLiteral("UPDATE Notes SET Title = 'B elsewhere' WHERE Title = 'B'")));
    if (busyFirst) {
        // Read, but not taken in while the window is busy.
        QTest::qWait(500);
        QCOMPARE(readAnew.count(), 0);
        QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B(0)"));
        m_window.isIdle = true;
    }
    QTRY_COMPARE_WITH_TIMEOUT(readAnew.count(), 1, 30000);
    QVERIFY(readAnew.first().first().value<store::ReloadOutcome>().reloaded);
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B elsewhere(0)"));
    QVERIFY(!m_book->changedByOthers());
    QCOMPARE(m_window.reads, 1);
}

void tst_BackgroundWork::orderStoredWhileIdle()
{
    QString outline;
    for (int k = 0; k < 30; ++k)
        outline += QStringLiteral("N%1(0) ").arg(k);
    open(outline.trimmed());
    m_book->setQuickOrderFrom(3);
    BackgroundWork work(*m_book, m_window, 0);
    NoEdits page;
    m_window.isIdle = false;
    QCOMPARE(m_book->deleteNote(1, page).result, store::DeleteOutcome::Result::Deleted);
    QVERIFY(m_book->orderPending());
    work.storeOrderLater();
    QTest::qWait(300);
    QVERIFY(m_book->orderPending());
    // Idle, but another connection holds the write lock: the part is not stored, the window is told why, and the
    // part is tried again once the lock is gone.
    m_book->setLockWait([] { return false; });
    store::NoteDatabase other;
    QVERIFY(other.open(m_book->path()));
    QCOMPARE(other.update(QStringLiteral("BEGIN IMMEDIATE")), 1);
    QSignalSpy notStored(&work, &BackgroundWork::orderNotStored);
    m_window.isIdle = true;
    QTRY_VERIFY_WITH_TIMEOUT(!notStored.isEmpty(), 30000);
    QVERIFY(notStored.first().first().toString().contains(QStringLiteral("locked")));
    QVERIFY(m_book->orderPending());
    QCOMPARE(other.update(QStringLiteral("ROLLBACK")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_book->orderPending(), 30000);
    QCOMPARE(notefiles::storedOutline(m_book->path()), outlinetext::flat(m_book->model()));
    QVERIFY(notefiles::placesAreOneEach(m_book->path()));
}

// A sync tool delivers the other machine's version by renaming a new file over the open one: the window follows it
// (its notes read in by identity) and goes on writing into the file at the path, where every save was refused.
void tst_BackgroundWork::fileRenamedOverThePathIsFollowed()
{
    open(QStringLiteral("A(0) B(0)"));
    const QString file = m_book->path();
    BackgroundWork work(*m_book, m_window, 3600 * 1000);
    QSignalSpy readAnew(&work, &BackgroundWork::readAnew);
    QVERIFY(m_book->showNote(1));
    // The other machine's version: B renamed, a note C added.
    const QString delivered = m_dir->filePath(QStringLiteral(".notes.db.syncthing.tmp"));
    QVERIFY(QFile::copy(file, delivered));
    QVERIFY(notefiles::run(delivered, QStringLiteral("UPDATE Notes SET Title = 'B there' WHERE Title = 'B';"
                                                     "INSERT INTO Notes (Title, Level_V, Level_H) VALUES ('C', 2, 0)")));
    QVERIFY(::rename(QFile::encodeName(delivered).constData(), QFile::encodeName(file).constData()) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(readAnew.count(), 1, 30000);
    QCOMPARE(outlinetext::flat(m_book->model()), QStringLiteral("A(0) B there(0) C(0)"));
    QCOMPARE(m_book->pagePosition(), 1);
    // Typing saved into the file at the path.
    QVERIFY(m_book->markEdited());
    QCOMPARE(m_book->savePage(QStringLiteral("typed after the delivery"), QDateTime::currentDateTime(), true).result,
             store::SaveOutcome::Result::Saved);
    QCOMPARE(notefiles::rowValue(file, QStringLiteral("Full_Text"), QStringLiteral("B there")),
             QStringLiteral("typed after the delivery"));
}

QTEST_GUILESS_MAIN(tst_BackgroundWork)
#include "tst_backgroundwork.moc"
