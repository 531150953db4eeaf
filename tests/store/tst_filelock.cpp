#include "store/filelock.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <string>

using store::OpenFileLock;
Q_DECLARE_METATYPE(OpenFileLock::Result)

namespace {
// Run as "--hold NOTEFILE FOLDER": holds the lock as another window does, says so, and lets go when its
// input ends.
int holdLock(const QString &noteFile, const QString &folder)
{
    OpenFileLock lock;
    const bool taken = lock.take(noteFile, folder).result == OpenFileLock::Result::Taken;
    std::cout << (taken ? "held" : "refused") << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return taken ? 0 : 1;
}
} // namespace

// The lock that tells a second window of the program that a note file is open already, with a real
// second process as the other window.
class tst_FileLock : public QObject
{
    Q_OBJECT

private slots:
    void secondWindow_data();
    void secondWindow();
    void lockThatCannotBeMade_data();
    void lockThatCannotBeMade();

private:
    // Starts the other window, holding the lock of the file.
    void startHolder(QProcess &holder, const QString &noteFile, const QString &folder);
};

void tst_FileLock::startHolder(QProcess &holder, const QString &noteFile, const QString &folder)
{
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), noteFile, folder});
    QVERIFY(holder.waitForStarted());
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));
}

void tst_FileLock::secondWindow_data()
{
    QTest::addColumn<QString>("holderEnds");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<OpenFileLock::Result>("result");
    using Result = OpenFileLock::Result;
    QTest::newRow("held: refused, the holder named") << "runs"
                                                     << "notes.db" << Result::HeldElsewhere;
    QTest::newRow("held under another path to the same file") << "runs"
                                                              << "link.db" << Result::HeldElsewhere;
    QTest::newRow("another file") << "runs"
                                  << "other.db" << Result::Taken;
    QTest::newRow("no file") << "runs"
                             << "missing.db" << Result::NotTaken;
    QTest::newRow("the holder quit") << "quits"
                                     << "notes.db" << Result::Taken;
    // Its lock file stays behind: a holder that no longer runs is passed over.
    QTest::newRow("the holder was killed") << "killed"
                                           << "notes.db" << Result::Taken;
}

void tst_FileLock::secondWindow()
{
    QFETCH(QString, holderEnds);
    QFETCH(QString, opened);
    QFETCH(OpenFileLock::Result, result);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(folder));
    const QString noteFile = dir.filePath(QStringLiteral("notes.db"));
    QVERIFY(testfiles::write(noteFile, "notes"));
    QVERIFY(testfiles::write(dir.filePath(QStringLiteral("other.db")), "other"));
    QVERIFY(QFile::link(noteFile, dir.filePath(QStringLiteral("link.db"))));

    QProcess holder;
    startHolder(holder, noteFile, folder);
    if (holderEnds == u"quits") {
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
        QCOMPARE(holder.exitCode(), 0);
        QVERIFY(!QFile::exists(OpenFileLock::lockPath(noteFile, folder)));
    } else if (holderEnds == u"killed") {
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(QFile::exists(OpenFileLock::lockPath(noteFile, folder)));
    }

    OpenFileLock lock;
    const OpenFileLock::Outcome taken = lock.take(dir.filePath(opened), folder);
    QCOMPARE(taken.result, result);
    QCOMPARE(lock.holds(), result == OpenFileLock::Result::Taken);
    if (result == OpenFileLock::Result::HeldElsewhere)
        QCOMPARE(taken.holder, holder.processId());
    if (holderEnds == u"runs") {
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
    }
    // Taken over or not, the lock goes with its holder, and the file is taken next time without a word.
    lock.release();
    QCOMPARE(lock.take(noteFile, folder).result, OpenFileLock::Result::Taken);
    // The other side now: the second process is refused while this one holds it.
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), noteFile, folder});
    QVERIFY(second.waitForReadyRead(10000));
    QCOMPARE(second.readLine().trimmed(), QByteArray("refused"));
    second.closeWriteChannel();
    QVERIFY(second.waitForFinished());
}

void tst_FileLock::lockThatCannotBeMade_data()
{
    QTest::addColumn<QString>("standing");
    QTest::newRow("a link at the lock's name") << "link";
    QTest::newRow("a folder at the lock's name") << "folder";
    QTest::newRow("the runtime folder is a file") << "no folder";
}

// A lock that cannot be made is told, and nothing is written through what stands at its name.
void tst_FileLock::lockThatCannotBeMade()
{
    QFETCH(QString, standing);
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(folder));
    const QString noteFile = dir.filePath(QStringLiteral("notes.db"));
    QVERIFY(testfiles::write(noteFile, "notes"));
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    QVERIFY(testfiles::write(target, "untouched"));
    const QString lockPath = OpenFileLock::lockPath(noteFile, folder);
    if (standing == u"link")
        QVERIFY(QFile::link(target, lockPath));
    else if (standing == u"folder")
        QVERIFY(QDir().mkpath(lockPath));
    else
        folder = target;
    OpenFileLock lock;
    QCOMPARE(lock.take(noteFile, folder).result, OpenFileLock::Result::Failed);
    QVERIFY(!lock.holds());
    QCOMPARE(testfiles::read(target), QByteArray("untouched"));
    QVERIFY(QFileInfo(lockPath).isSymLink() == (standing == u"link"));
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--hold") == 0)
        return holdLock(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    tst_FileLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_filelock.moc"

