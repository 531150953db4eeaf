#include "page/noteeditor.h"
#include "store/recovery.h"
#include "guimain.h"
#include "windowfixture.h"

#include <QProcess>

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
    QCOMPARE(notefiles::rowValue(fixture.database, QStringLiteral("Full_Text"), QStringLiteral("B")), QStringLiteral("last"));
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
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("noteRemains");
    QTest::newRow("yes") << true << true;
    QTest::newRow("yes, the note was deleted meanwhile") << true << false;
    QTest::newRow("no") << false << true;
}

void tst_Recovery::killedProgramOffersItsTextBack()
{
    QFETCH(bool, yes);
    QFETCH(bool, noteRemains);
    const QString folder = runKilledChild(QStringLiteral("type"));
    QVERIFY2(!folder.isEmpty(), "the child must type and be killed");
    QTemporaryDir cleanup(folder);
    if (!noteRemains)
        QVERIFY(notefiles::run(QDir(folder).filePath(QStringLiteral("notes.db")), QStringLiteral("DELETE FROM Notes WHERE Title = 'B'")));

    WindowFixture fixture(WindowFixture::Again{folder}, [yes](WindowFixture &f) { f.prompts.answer(yes); });
    QCOMPARE(fixture.prompts.log.size(), 1);
    QVERIFY2(fixture.prompts.log[0].contains(QStringLiteral("Text typed into the note \"B\" on ")),
             qPrintable(fixture.prompts.log[0]));
    const QString file = recoveryFile(fixture);
    store::Notebook &book = fixture.state.notebook;
    if (!yes) {
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!book.isModified());
        QCOMPARE(notefiles::rowValue(fixture.database, QStringLiteral("Full_Text"), QStringLiteral("B")), QString());
        return;
    }
    // Nothing is written before the user saves; the page holds the text as typed, marked modified.
    QVERIFY(book.isModified());
    QCOMPARE(book.note(book.pagePosition()).Title, QStringLiteral("B"));
    QCOMPARE(fixture.window->page().text(), QStringLiteral("rescued"));
    QCOMPARE(fixture.window->statusText(1), QStringLiteral("Modified."));
    QVERIFY(fixture.activate());
    QTest::keyClick(fixture.window->noteEditor(), Qt::Key_F4);
    QCOMPARE(notefiles::rowValue(fixture.database, QStringLiteral("Full_Text"), QStringLiteral("B")), QStringLiteral("rescued"));
    QCOMPARE(notefiles::dump(fixture.database, QStringLiteral("COUNT(*)")), QStringLiteral("2"));
    QTRY_VERIFY(!QFileInfo::exists(file));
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

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app::moduleFolders().prepend(QStringLiteral(QUILLORY_BUILD_FOLDER));
    const QString role = qEnvironmentVariable("QUILLORY_RECOVERY_CHILD");
    if (!role.isEmpty())
        return runChild(role);
    tst_Recovery tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_recovery.moc"
