/*
 * Runs the built program as a separate process and checks what it leaves behind: the exit code,
 * the printed text, the settings file and the note file. Both tests launch it through start, which
 * needs the program path that initTestCase takes from the environment. A run that opens a window
 * is ended by a signal, sent once catchesSignal sees a handler for it, because an earlier signal
 * would kill the process by its default action. The files are read after the process has ended, so
 * they hold what the quit sequence wrote.
 */
#include "base/settings.h"
#include "notefiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// Reads the caught-signals mask of a running process.
bool catchesSignal(qint64 pid, int signalNumber)
{
    // Linux only: without /proc the open fails, the answer stays false and the callers' wait runs
    // into its time limit.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // Files under /proc report a size of 0, so the text is read in one go instead of looping until
    // the end of the file.
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The mask is hexadecimal, with signal n in bit n - 1. SIGTERM is 15, so a mask of 4000
        // has bit 14 set and gives true.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}
} // namespace

// Starts the built program as a user's desktop would and ends it the way a desktop does at log-out.
class tst_Process : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void signalRunsQuitSequence_data();
    void signalRunsQuitSequence();
    void commandLine_data();
    void commandLine();

private:
    // Starts the program offscreen in the folder, with a home and configuration folder of its own in dir.
    bool start(QProcess &process, const QTemporaryDir &dir, const QString &folder, const QStringList &arguments);
    QString m_program;
};

// QtTest runs this once before the tests and runs none of them if a check here fails.
void tst_Process::initTestCase()
{
    m_program = qEnvironmentVariable("QUILLORY_EXECUTABLE");
    QVERIFY2(QFileInfo(m_program).isExecutable(), "QUILLORY_EXECUTABLE must name the built program");
    // The folder of the program is searched before the user's and the working folder, so a file
    // there would hide the ones that the tests prepare.
    const QString besideProgram = QFileInfo(m_program).absolutePath() + u'/' + base::SettingsFileName;
    QVERIFY2(!QFileInfo::exists(besideProgram), "a settings file beside the program would be used instead");
}

// True means only that the process exists, not that its window is up; callers wait for the signal
// handler before they go on.
bool tst_Process::start(QProcess &process, const QTemporaryDir &dir, const QString &folder,
                        const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // An inherited value would name a folder outside dir.
    env.remove(QStringLiteral("APPDATA"));
    // Qt's offscreen platform needs no display server, so the test also runs on a machine without
    // a desktop.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(m_program, arguments);
    return process.waitForStarted();
}

void tst_Process::signalRunsQuitSequence_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("withDatabase");
    QTest::newRow("SIGTERM during the no-database question") << int(SIGTERM) << false;
    QTest::newRow("SIGINT during the no-database question") << int(SIGINT) << false;
    QTest::newRow("SIGTERM with a database open") << int(SIGTERM) << true;
    QTest::newRow("SIGHUP with a database open") << int(SIGHUP) << true;
}

void tst_Process::signalRunsQuitSequence()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, withDatabase);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString work = dir.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    // A first start makes its settings in the user's folder, where a start from any other folder finds them.
    const QString settings =
        (withDatabase ? work + u'/' : dir.filePath(QStringLiteral("config/ZELQ_Quillory_SQL/"))) + base::SettingsFileName;
    const QString database = dir.filePath(QStringLiteral("notes.db"));
    // Without a database nothing is prepared, and the program has to make its settings file
    // itself. With one, the file in the working folder is there before the start.
    if (withDatabase) {
        QVERIFY(notefiles::make(database, notefiles::rows(QStringLiteral("Title, Level_V, Level_H, Expanded"),
                                                          {"'A', 4, 0, 2", "'B', 7, 1, 8", "'C', 20, 0, 8"})));
        QVERIFY(testfiles::write(settings, testfiles::ini("[Global]\nWindows_X = 40\nWindows_Y = 30\n"
                                                          "Windows_W = 640\nWindows_H = 480\nCheck_Version = 0\n"
                                                          "[Files]\nLast_File = " +
                                                          database.toUtf8() + "\n")));
    }

    QProcess process;
    // The program's error output goes to that of the test, so its messages show up in the test
    // log.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QVERIFY(start(process, dir, work, {}));

    // Once the program catches the signal, it handles it as soon as its first event loop runs.
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(process.processId(), signalNumber), 20000);
    // Without a database this waits until the first start has written its file; with one, the
    // prepared file passes at once.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(settings).size() > 0, 20000);
    ::kill(pid_t(process.processId()), signalNumber);
    // A version check at start-up may first wait for its own time limit when no name server answers.
    QVERIFY(process.waitForFinished(60000));
    // A process killed by the signal itself would report CrashExit, so this shows that the handler
    // took it.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    const QByteArray written = testfiles::read(settings);
    QVERIFY(written.startsWith("\xEF\xBB\xBF\r\n"));
    if (withDatabase) {
        // 640 and 480 differ from the defaults 700 and 500, so they come from the prepared file.
        QVERIFY2(written.contains("Windows_W = 640\r\nWindows_H = 480\r\n"), written.constData());
        QVERIFY2(written.contains(QByteArray("Last_File = " + database.toUtf8() + "\r\n")), written.constData());
        // The Level_V values 4, 7 and 20 have become 0, 1 and 2, and A's Expanded went from 2 to
        // 3, so the program has rewritten the rows.
        QCOMPARE(notefiles::dump(database), QStringLiteral("1:A:0:0:3\n2:B:1:1:8\n3:C:2:0:8"));
    } else {
        QVERIFY2(written.contains("[Global]\r\nWindows_X = 100\r\nWindows_Y = 100\r\nWindows_W = 700\r\n"
                                  "Windows_H = 500\r\n"),
                 written.constData());
        QVERIFY2(written.contains("[Files]\r\nLast_File = \r\n"), written.constData());
        QVERIFY(!QFileInfo::exists(work + u'/' + base::SettingsFileName));
    }
}

// Besides the names explained below, "COLON" in lastFile stands for the file ":colon.db" of the
// working folder.
void tst_Process::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // "FILE": the other note file, "GONE": a missing one
    QTest::addColumn<int>("exitCode");          // -1: the window runs until SIGTERM
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("lastFile"); // in the settings afterwards: "LAST", "FILE", "" for no settings
    QTest::newRow("none") << QStringList{} << -1 << ""
                          << "LAST";
    QTest::newRow("a file") << QStringList{"FILE"} << -1 << ""
                            << "FILE";
    QTest::newRow("a missing file") << QStringList{"GONE"} << -1 << ""
                                    << "LAST";
    // A name starting with ':' is a file of the current folder, not a resource of the program.
    QTest::newRow("a name starting with a colon") << QStringList{":colon.db"} << -1 << ""
                                                  << "COLON";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "ZELQ Quillory SQL 2.7.1\n"
                               << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: quillory [options] [file]"
                            << "";
    QTest::newRow("two paths") << QStringList{"FILE", "GONE"} << 1 << "Give at most one note file."
                               << "";
}

void tst_Process::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, printed);
    QFETCH(QString, lastFile);
    QTemporaryDir dir;
    const QString settings = dir.filePath(base::SettingsFileName);
    const QString last = dir.filePath(QStringLiteral("last.db"));
    const QString other = dir.filePath(QStringLiteral("other.db"));
    QVERIFY(notefiles::make(last, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'Last', 0, 0"})));
    QVERIFY(notefiles::make(other, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'Other', 0, 0"})));
    // Joined by hand because Qt takes a name starting with ':' for an absolute resource path,
    // which filePath does not join to a folder.
    const QString colon = dir.path() + QStringLiteral("/:colon.db");
    QVERIFY(notefiles::make(colon, notefiles::rows(QStringLiteral("Title, Level_V, Level_H"), {"'Colon', 0, 0"})));
    // Last_File starts out as last.db, so a run that opens nothing else must leave that name in
    // place.
    QVERIFY(testfiles::write(
        settings, testfiles::ini("[Global]\nCheck_Version = 0\n[Files]\nLast_File = " + last.toUtf8() + "\n")));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("FILE"), other)
            .replace(QStringLiteral("GONE"), dir.filePath(QStringLiteral("gone.db")));

    QProcess process;
    QVERIFY(start(process, dir, dir.path(), arguments));
    if (exitCode < 0) {
        // Started: the window has read the settings and waits (a missing file first asks its question).
        QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(process.processId(), SIGTERM), 20000);
        // The settings file exists from the beginning here, so its size cannot tell when the
        // start-up is over; a fixed pause allows for it.
        QTest::qWait(1500);
        ::kill(pid_t(process.processId()), SIGTERM);
    }
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // The -1 of a run ended by SIGTERM becomes 0, the code of an orderly quit.
    QCOMPARE(process.exitCode(), std::max(exitCode, 0));
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    // Rows with an empty printed text pass whatever the output is, since a string contains the
    // empty one.
    QVERIFY2(output.contains(printed), qPrintable(output));
    const QByteArray written = testfiles::read(settings);
    // An empty lastFile also expects last.db: runs that only print must leave the prepared entry
    // alone.
    const QString expected = lastFile == u"LAST"    ? last
                             : lastFile == u"FILE"  ? other
                             : lastFile == u"COLON" ? colon
                                                    : last;
    QVERIFY2(written.contains(QByteArray("Last_File = " + expected.toUtf8() + "\r\n")), written.constData());
    // The prepared file has no Windows_X and a quit adds it, so its absence shows that no quit
    // sequence ran.
    if (lastFile.isEmpty())
        QVERIFY2(!written.contains("Windows_X"), "nothing but the printing ran");
}

// The test itself needs no GUI application; only the process it starts has windows.
QTEST_GUILESS_MAIN(tst_Process)
#include "tst_process.moc"
