#include "guimain.h"
#include "page/noteeditor.h"
#include "store/recovery.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>

namespace {

const QStringList notes = {"'A', 0, 0, 8", "'B', 1, 0, 8"};

QString recoveryFile(const WindowFixture &fixture)
{
    return store::recoveryFilePath(fixture.state.recoveryFolder, fixture.database);
}

// Types into the editor as the user does, from an active window.
void type(WindowFixture &fixture, const QString &text)
{
    NoteEditor *editor = fixture.window->noteEditor();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(editor->hasFocus());
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
}

// The other process of the kill tests: it types into note B, or writes copies without end, until it is killed.
int runChild(const QString &role)
{
    if (role == u"type") {
        WindowFixture fixture(notes);
        fixture.dir.setAutoRemove(false);
        if (!fixture.activate())
            return 2;
        fixture.clickItem(1);
        type(fixture, QStringLiteral("rescued"));
        QTextStream(stdout) << fixture.dir.path() << Qt::endl;
        // Past the delay, the copy is on disk; then the process dies without a chance to save.
        QTest::qWait(NotePage::recoveryDelayMs + 500);
        ::raise(SIGKILL);
    }
    const QString file = qEnvironmentVariable("QUILLORY_RECOVERY_FILE");
    for (int round = 0;; ++round) {
        store::RecoveryCopy copy;
        copy.title = QString::number(round);
        copy.text = QString(1 << 20, QChar(u'a' + round % 26));
        store::writeRecoveryCopy(file, copy);
        QTextStream(stdout) << round << Qt::endl;
    }
}

} // namespace

class tst_Recovery : public QObject
{
    Q_OBJECT

private slots:
    void copyFollowsTypingAndGoesWithTheSave();
    void unsavableEditsKeepTheirCopy();
    void killedProgramOffersItsTextBack_data();
    void killedProgramOffersItsTextBack();
    void killWhileWritingLeavesAWholeCopy();
    void fullDiskKeepsTheLastWholeCopy();
    void quitWaitsOnceForALock_data();
    void quitWaitsOnceForALock();

private:
    // Starts this test program again in the given role and waits until the kill ends it.
    QString runKilledChild(const QString &role, const QString &file = {});
};

void tst_Recovery::copyFollowsTypingAndGoesWithTheSave()
{
    WindowFixture fixture(notes);
    QVERIFY(fixture.activate());
    type(fixture, QStringLiteral("typed"));
    const QString file = recoveryFile(fixture);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 3000);
    const std::optional<store::RecoveryCopy> copy = store::readRecoveryCopy(file);
    QVERIFY(copy);
    QCOMPARE(copy->text, QStringLiteral("typed"));
    QCOMPARE(copy->title, QStringLiteral("A"));
    QCOMPARE(copy->noteId, 1);
    QVERIFY(copy->hasRow);
    QCOMPARE(copy->databasePath, fixture.database);
    QCOMPARE(QFileInfo(file).permissions() & 0x0077, QFileDevice::Permissions());
    // Saved into its note: the copy goes.
    QTest::keyClick(fixture.window->noteEditor(), Qt::Key_F4);
    QTRY_VERIFY(!QFileInfo::exists(file));
    // Thrown away with its note: the copy goes too.
    type(fixture, QStringLiteral(" more"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 3000);
    fixture.prompts.answer(true);
    fixture.window->dispatch(app::Command::ToolDeleteNote);
    QTRY_VERIFY(!QFileInfo::exists(file));
    // A clean quit with a saved page leaves none.
    fixture.clickItem(0);
    type(fixture, QStringLiteral("last"));
    fixture.window->close();
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(notefiles::rowValue(fixture.database, QStringLiteral("Full_Text"), QStringLiteral("B")),
             QStringLiteral("last"));
}

void tst_Recovery::unsavableEditsKeepTheirCopy()
{
    WindowFixture fixture(notes);
    QVERIFY(fixture.activate());
    type(fixture, QStringLiteral("nowhere to go"));
    // The file is gone: the quit cannot save, asks nothing and goes on; the copy is written at once.
    QVERIFY(QFile::remove(fixture.database));
    fixture.window->close();
    const std::optional<store::RecoveryCopy> copy = store::readRecoveryCopy(recoveryFile(fixture));
    QVERIFY(copy);
    QCOMPARE(copy->text, QStringLiteral("nowhere to go"));
}

QString tst_Recovery::runKilledChild(const QString &role, const QString &file)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUILLORY_RECOVERY_CHILD"), role);
    env.insert(QStringLiteral("QUILLORY_RECOVERY_FILE"), file);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted())
        return {};
    if (role == u"write") {
        // Killed while it writes, after a few whole copies.
        while (child.state() == QProcess::Running && child.readAllStandardOutput().count('\n') == 0)
            child.waitForReadyRead(5000);
        QTest::qWait(150);
        ::kill(pid_t(child.processId()), SIGKILL);
    }
    child.waitForFinished(60000);
    if (child.exitStatus() != QProcess::CrashExit)
        return {};
    return QString::fromLocal8Bit(child.readAllStandardOutput()).section(u'\n', 0, 0);
}

void tst_Recovery::killedProgramOffersItsTextBack_data()
{
    QTest::addColumn<int>("answer");        // 1 Yes, 0 No, -1 the question dismissed (Escape, closed)
    QTest::addColumn<QString>("meanwhile"); // what happened to the note file after the kill
    QTest::addColumn<bool>("ownNote");      // whether the text goes back on note B itself (the notebook's rule)
    QTest::newRow("yes") << 1 << "" << true;
    QTest::newRow("yes, the note was deleted meanwhile") << 1 << "DELETE FROM Notes WHERE Title = 'B'" << false;
    QTest::newRow("no") << 0 << "" << true;
    QTest::newRow("dismissed") << -1 << "" << true;
}

void tst_Recovery::killedProgramOffersItsTextBack()
{
    QFETCH(int, answer);
    QFETCH(QString, meanwhile);
    QFETCH(bool, ownNote);
    const QString folder = runKilledChild(QStringLiteral("type"));
    QVERIFY2(!folder.isEmpty(), "the child must type and be killed");
    QTemporaryDir cleanup(folder);
    const QString database = QDir(folder).filePath(QStringLiteral("notes.db"));
    if (!meanwhile.isEmpty()) {
        QVERIFY(notefiles::run(database, meanwhile));
    }
    const QString before = notefiles::dump(database, QStringLiteral("ID, Title, Full_Text"));

    WindowFixture fixture(WindowFixture::Again{folder}, [answer](WindowFixture &f) {
        if (answer < 0)
            f.prompts.answer(std::nullopt);
        else
            f.prompts.answer(answer == 1);
    });
    QCOMPARE(fixture.prompts.log.size(), 1);
    QVERIFY2(
        fixture.prompts.log[0].startsWith(QStringLiteral("question|Recovered text|Text typed into the note \"B\" on ")),
        qPrintable(fixture.prompts.log[0]));
    const QString file = recoveryFile(fixture);
    store::Notebook &book = fixture.state.notebook;
    if (answer != 1) {
        // No throws the text away; a dismissed question keeps it for the next start.
        QCOMPARE(QFileInfo::exists(file), answer < 0);
        QVERIFY(!book.isModified());
        QCOMPARE(notefiles::dump(database, QStringLiteral("ID, Title, Full_Text")), before);
        return;
    }
    // Nothing is written before the user saves; the page holds the text as typed, marked modified.
    QVERIFY(book.isModified());
    QCOMPARE(book.note(book.pagePosition()).Title, QStringLiteral("B"));
    QCOMPARE(fixture.window->page().text(), QStringLiteral("rescued"));
    QCOMPARE(fixture.window->statusText(1), QStringLiteral("Modified."));
    QVERIFY(fixture.activate());
    QTest::keyClick(fixture.window->noteEditor(), Qt::Key_F4);
    QTRY_VERIFY(!QFileInfo::exists(file));
    const QString after = notefiles::dump(database, QStringLiteral("ID, Title, Full_Text"));
    if (ownNote) {
        QCOMPARE(notefiles::rowValue(database, QStringLiteral("Full_Text"), QStringLiteral("B")),
                 QStringLiteral("rescued"));
        QCOMPARE(notefiles::dump(database, QStringLiteral("COUNT(*)")), QStringLiteral("2"));
    } else {
        // Every note of the file keeps its text; the recovered text is a note of its own, titled as its note was.
        QVERIFY2(after.startsWith(before), qPrintable(before + u'\n' + after));
        QVERIFY2(after.mid(before.size()).endsWith(QStringLiteral(":B:rescued")), qPrintable(after));
    }
}

void tst_Recovery::killWhileWritingLeavesAWholeCopy()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("copy.bin"));
    const QString lastRound = runKilledChild(QStringLiteral("write"), file);
    QVERIFY2(!lastRound.isEmpty(), "the child must write and be killed");
    const std::optional<store::RecoveryCopy> copy = store::readRecoveryCopy(file);
    QVERIFY(copy);
    const int round = copy->title.toInt();
    QCOMPARE(copy->text, QString(1 << 20, QChar(u'a' + round % 26)));
}

void tst_Recovery::fullDiskKeepsTheLastWholeCopy()
{
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk}) != 0)
        QSKIP("a small file system cannot be mounted here");
    const auto unmount = qScopeGuard([&disk] { QProcess::execute(QStringLiteral("umount"), {disk}); });
    const QString kept = disk + QStringLiteral("/kept.bin");
    const QString fresh = disk + QStringLiteral("/fresh.bin");
    store::RecoveryCopy copy;
    copy.title = QStringLiteral("first");
    copy.text = QStringLiteral("typed first");
    QVERIFY(store::writeRecoveryCopy(kept, copy));
    QFile filler(disk + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
    }
    filler.close();
    // Copies of the usual size (only written out when closed) and larger than the write buffer.
    for (const int size : {20, 40000}) {
        copy.text = QString(size, u'n');
        QVERIFY(!store::writeRecoveryCopy(kept, copy));
        QVERIFY(!store::writeRecoveryCopy(fresh, copy));
        const std::optional<store::RecoveryCopy> read = store::readRecoveryCopy(kept);
        QVERIFY(read);
        QCOMPARE(read->text, QStringLiteral("typed first"));
        QCOMPARE(QDir(disk).entryList(QDir::Files),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("kept.bin")}));
    }
}

void tst_Recovery::quitWaitsOnceForALock_data()
{
    QTest::addColumn<int>("waitMs");  // how long the quit may wait
    QTest::addColumn<bool>("signal"); // a quit signal comes while it waits
    QTest::newRow("the lock is held all along") << 1500 << false;
    QTest::newRow("a signal ends the wait") << 60000 << true;
}

// Another program holds the note file's lock at the quit: the quit waits once (not for the save and then
// again for the order), says so while the window repaints, and a signal ends the wait; the typing stays in
// its recovery copy.
void tst_Recovery::quitWaitsOnceForALock()
{
    QFETCH(int, waitMs);
    QFETCH(bool, signal);
    WindowFixture fixture(notes);
    fixture.state.quitWaitMs = waitMs;
    QVERIFY(fixture.activate());
    type(fixture, QStringLiteral("typed"));
    store::NoteDatabase other;
    QVERIFY(other.open(fixture.database));
    QCOMPARE(other.update(QStringLiteral("BEGIN EXCLUSIVE")), 1);
    QString shownWhileWaiting;
    QTimer::singleShot(300, fixture.window.get(), [&] {
        shownWhileWaiting = fixture.window->statusWhole(1);
        if (signal)
            fixture.window->requestQuit();
    });
    QElapsedTimer quit;
    quit.start();
    fixture.window->close();
    const qint64 took = quit.elapsed();
    QVERIFY(fixture.state.quitting);
    QCOMPARE(shownWhileWaiting, QStringLiteral("Waiting for another program to release the note file..."));
    QVERIFY2(took < (signal ? 5000 : 2 * waitMs - 200), qPrintable(QString::number(took)));
    const std::optional<store::RecoveryCopy> copy = store::readRecoveryCopy(recoveryFile(fixture));
    QVERIFY(copy);
    QCOMPARE(copy->text, QStringLiteral("typed"));
    QCOMPARE(other.update(QStringLiteral("COMMIT")), 1);
    QCOMPARE(notefiles::rowValue(fixture.database, QStringLiteral("Full_Text"), QStringLiteral("A")), QString());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    base::moduleFolders().prepend(QStringLiteral(QUILLORY_BUILD_FOLDER));
    const QString role = qEnvironmentVariable("QUILLORY_RECOVERY_CHILD");
    if (!role.isEmpty())
        return runChild(role);
    tst_Recovery tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_recovery.moc"
