/*
 * Checks how the settings file is found, read, updated at quit and replaced, byte for byte where
 * the layout matters. Each test starts in an empty temporary folder that init makes the working
 * directory and cleanup removes, so bare file names land there. The parsing rules are tested on
 * IniFile directly; the quit tests mostly follow a session, with readSettings filling the list of
 * recent files that writeSettingsAtQuit then takes. Other tests cover a full disk, a read-only
 * file and things that are no regular file, where the old content must survive and nothing may
 * block.
 */
#include "base/inifile.h"
#include "base/settings.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace base;

// Makes the type known to Qt's meta-type system, so that it can be a column of a test table.
Q_DECLARE_METATYPE(base::WindowPlace)

Q_DECLARE_METATYPE(base::FirstSettings)

class tst_SettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultFileBytes();
    void readRules_data();
    void readRules();
    void readWholeSettings();
    void updateKeepsLinesInPlace();
    void quitShiftsRecentFiles_data();
    void quitShiftsRecentFiles();
    void secondWindowQuitKeepsTheFirstsList();
    void quitRecreatesDeletedFile();
    void quitLeavesReadOnlyFileAlone();
    void fullDiskLeavesTheOldFile_data();
    void fullDiskLeavesTheOldFile();
    void placeFitsTheDesktop_data();
    void placeFitsTheDesktop();
    void onlyRegularFilesAreSettingsFiles_data();
    void onlyRegularFilesAreSettingsFiles();
    void locate_data();
    void locate();

private:
    // The result does not depend on the working directory, which some tests change.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Owns the folder of the running test; resetting it deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

// QtTest calls this before each test function and again before each row of a table, so no row sees
// the files of another.
void tst_SettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void tst_SettingsFile::cleanup()
{
    // The folder has to be left before it is deleted; otherwise the process would stand in a
    // folder that no longer exists, and the next init would save that as the previous one.
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
}

// The comparison covers the whole file: the UTF-8 mark, the empty line after it, the CR LF line
// ends and the order of the keys. A changed default or comment line therefore has to be changed
// here too.
void tst_SettingsFile::defaultFileBytes()
{
    QVERIFY(createDefaultSettingsFile(path(SettingsFileName)));
    const QByteArray expected = QByteArray("\xEF\xBB\xBF\r\n") +
                                "; ZELQ_Quillory_SQL.ini\r\n"
                                "; INI File for ZELQ Quillory SQL\r\n"
                                "; (c) " +
                                MakerName.toUtf8() + ' ' + MakerYears.toUtf8() +
                                "\r\n"
                                "; \r\n"
                                "; " +
                                MakerSiteAddress.toUtf8() + " or " + MakerSiteAddress2.toUtf8() +
                                "\r\n"
                                "; " +
                                MakerMailAddress.toUtf8() + " or " + MakerMailAddressCc.toUtf8() +
                                "\r\n"
                                "; \r\n"
                                "; Put this file %AppData%\\ZELQ_Quillory\\ for install version\r\n"
                                "; the directory where main EXE is for portable version\r\n"
                                "; \r\n"
                                "[Global]\r\n"
                                "Windows_X = 100\r\n"
                                "Windows_Y = 100\r\n"
                                "Windows_W = 700\r\n"
                                "Windows_H = 500\r\n"
                                "Editor_Font_Name = Consolas\r\n"
                                "Editor_Font_Size = 10\r\n"
                                "Editor_Font_Color = 0\r\n"
                                "Editor_Background_Color = 13172735\r\n"
                                "\r\n"
                                "[Files]\r\n"
                                "Last_File = \r\n";
    QCOMPARE(testfiles::read(path(SettingsFileName)), expected);
}

void tst_SettingsFile::readRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // text read, or the integer in decimal for keys named Windows_*

    const QString g = QStringLiteral("Global");
    const QString f = QStringLiteral("Files");
    const QString x = QStringLiteral("Windows_X");
    const QString last = QStringLiteral("Last_File");
    QTest::newRow("plain") << testfiles::ini("[Global]\nWindows_X = 55\n") << g << x << "55";
    QTest::newRow("key in other case") << testfiles::ini("[global]\nwINDOWS_x = 56\n") << g << x << "56";
    QTest::newRow("no spaces, trailing blanks in key")
        << testfiles::ini("[Global]\nWindows_X \t=57\n") << g << x << "57";
    // The key is present, so the default 100 does not apply even though there is no number to
    // read.
    QTest::newRow("value without digits reads 0") << testfiles::ini("[Global]\nWindows_X = abc\n") << g << x << "0";
    // Reading takes the sign and the digits and stops at the first other character: "-7px" gives
    // -7.
    QTest::newRow("sign and trailing junk") << testfiles::ini("[Global]\nWindows_X =  -7px\n") << g << x << "-7";
    QTest::newRow("plus sign") << testfiles::ini("[Global]\nWindows_X = +12\n") << g << x << "12";
    QTest::newRow("missing key gives default") << testfiles::ini("[Global]\nOther = 1\n") << g << x << "100";
    QTest::newRow("missing group gives default") << testfiles::ini("[Files]\nWindows_X = 1\n") << g << x << "100";
    // Groups of the same name are not merged; only the first is searched, as the next row shows
    // from the other side.
    QTest::newRow("first of duplicated groups")
        << testfiles::ini("[Global]\nWindows_X = 1\n[Files]\n[Global]\nWindows_X = 2\n") << g << x << "1";
    QTest::newRow("key only in a later duplicate is missing")
        << testfiles::ini("[Global]\nA = 1\n[Global]\nWindows_X = 2\n") << g << x << "100";
    QTest::newRow("blank lines and indentation")
        << testfiles::ini("\n\n  [Global]  \n\n\t  Windows_X = 9\n") << g << x << "9";
    QTest::newRow("header with text after the bracket")
        << testfiles::ini("[Global] old\nWindows_X = 8\n") << g << x << "8";
    QTest::newRow("CR alone ends lines") << QByteArray("[Global]\rWindows_X = 7\r") << g << x << "7";
    QTest::newRow("LF alone ends lines") << QByteArray("[Global]\nWindows_X = 6\n") << g << x << "6";
    QTest::newRow("line without = is an empty entry") << testfiles::ini("[Files]\nLast_File\n") << f << last << "";
    QTest::newRow("text trimmed of blanks")
        << testfiles::ini("[Files]\nLast_File = \t /a b.db \t\n") << f << last << "/a b.db";
    QTest::newRow("hash is ordinary") << testfiles::ini("[Files]\nLast_File = a#b\n") << f << last << "a#b";
    QTest::newRow("comment is not an entry") << testfiles::ini("[Files]\n;Last_File = x\n") << f << last << "<none>";
    QTest::newRow("UTF-8 with mark") << testfiles::ini("[Files]\nLast_File = /n\xC3\xA9.db\n") << f << last
                                     << QString::fromUtf8("/n\xC3\xA9.db");
    // The lone byte E9 is not valid UTF-8. Without the mark it is taken as the character U+00E9,
    // which the expected text spells in UTF-8 as C3 A9.
    QTest::newRow("no mark reads ISO 8859-1")
        << testfiles::ini("[Files]\nLast_File = /n\xE9.db\n", false) << f << last << QString::fromUtf8("/n\xC3\xA9.db");
    // An empty file is no error; it just has no groups, so each read gives its default.
    QTest::newRow("zero bytes") << QByteArray() << g << x << "100";
}

void tst_SettingsFile::readRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    IniFile ini;
    ini.parse(file);
    // The name of the key picks the reader, and the number is turned into text so that one column
    // serves both kinds.
    if (key.startsWith(QStringLiteral("Windows_")))
        QCOMPARE(QString::number(ini.readInt(group, key, 100)), expected);
    else
        QCOMPARE(ini.readText(group, key, QStringLiteral("<none>")), expected);
}

void tst_SettingsFile::readWholeSettings()
{
    // Missing keys take the defaults of a file without them, which differ from the default file's values.
    QVERIFY(testfiles::write(path(SettingsFileName),
                             testfiles::ini("[Global]\nWindows_W = 800\nEditor_Font_Size = 4294967308\n"
                                            "Check_Version = 0\n[Files]\nLast_File = a.db\nMRU_3 = c.db\n")));
    AppSettings settings;
    QString current;
    RecentFiles recent;
    readSettings(path(SettingsFileName), settings, current, recent);
    QCOMPARE(settings.windowX, 100);
    QCOMPARE(settings.windowWidth, 800);
    QCOMPARE(settings.windowHeight, 500);
    // The default file names Consolas, while a file that lacks the key gives Verdana; the two sets
    // of defaults must not be mixed up.
    QCOMPARE(settings.editorFontName, QStringLiteral("Verdana"));
    // 4294967308 is 2^32 + 12, so 12 is left.
    QCOMPARE(settings.editorFontSize, 12); // kept in 32 bits
    QCOMPARE(settings.editorBackgroundColor, rgb(255, 255, 200));
    QCOMPARE(settings.checkVersion, 0);
    QCOMPARE(settings.checkVersionDay, QStringLiteral("00000000"));
    QCOMPARE(current, QStringLiteral("a.db"));
    // Last_File takes index 0 and MRU_n index n - 1. The missing MRU_2 leaves an empty slot, and
    // c.db stays at index 2 without moving up.
    QCOMPARE(recent, (RecentFiles{"a.db", "", "c.db", "", "", ""}));

    // Window numbers past what a window can be are brought within it as they are read.
    QVERIFY(testfiles::write(path(SettingsFileName),
                             testfiles::ini("[Global]\nWindows_X = 9223372036854775807\n"
                                            "Windows_W = -9372036854775808703\n[Files]\nLast_File = :notes.db\n"
                                            "MRU_2 = :/x.db\n")));
    // The same objects are filled a second time, so the values of the first read have to be
    // replaced.
    readSettings(path(SettingsFileName), settings, current, recent);
    // The stored number is the largest of 64 bits and is cut to 16777215, which is 2^24 - 1.
    QCOMPARE(settings.windowX, 16777215);
    // The stored number lies below the least 64-bit integer. If it wrapped round it would become a
    // large positive number and end at the upper limit, not at 0.
    QCOMPARE(settings.windowWidth, 0);
    // A name starting with ':' is a file, never one of the program's built-in resources.
    QCOMPARE(current, QStringLiteral("./:notes.db"));
    // The entries of the list get the same "./" in front as the current file.
    QCOMPARE(recent[1], QStringLiteral("./:/x.db"));
}

// An update keeps comments, foreign keys and foreign groups in their order, but writes the lines
// anew: ";top" becomes "; top", "Mine=keep me" gets blanks around the sign, "z" becomes "z = ",
// and empty lines go. windows_x is replaced where it stands, under the program's spelling, and the
// missing window keys follow the last entry of their group.
void tst_SettingsFile::updateKeepsLinesInPlace()
{
    const QString file = path(SettingsFileName);
    // The input has no UTF-8 mark, while the expected text below has one: the update also changes
    // the encoding.
    QVERIFY(testfiles::write(file, testfiles::ini(";top\n\n[Global]\nwindows_x = 5\n; inside\nMine=keep me\n"
                                                  "\n[Files]\nLast_File = a.db\n[Other]\nz\n",
                                                  false)));
    // The list already starts with the current file, so no MRU keys are added.
    RecentFiles recent = {"a.db"};
    writeSettingsAtQuit(file, {11, 22, 333, 444}, QStringLiteral("a.db"), recent);
    QCOMPARE(testfiles::read(file), testfiles::ini("; top\n[Global]\nWindows_X = 11\n; inside\nMine = keep me\n"
                                                   "Windows_Y = 22\nWindows_W = 333\nWindows_H = 444\n"
                                                   "[Files]\nLast_File = a.db\n[Other]\nz = \n"));
}

// The rows start from the list A to F, which is full with six names. The current file goes to the
// front and the others move down, so a new name pushes F out, while one from the list only closes
// its own gap.
void tst_SettingsFile::quitShiftsRecentFiles_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QByteArray>("expectedFiles");
    // A file of the list opened again moves to the front, listed once.
    QTest::newRow("a recent file became current")
        << "C" << QByteArray("[Files]\nLast_File = C\nMRU_2 = A\nMRU_3 = B\nMRU_4 = D\nMRU_5 = E\nMRU_6 = F\n");
    QTest::newRow("another file became current")
        << "X" << QByteArray("[Files]\nLast_File = X\nMRU_2 = A\nMRU_3 = B\nMRU_4 = C\nMRU_5 = D\nMRU_6 = E\n");
    QTest::newRow("same file writes no MRU keys")
        << "A" << QByteArray("[Files]\nLast_File = A\nMRU_2 = B\nMRU_3 = C\nMRU_4 = D\nMRU_5 = E\nMRU_6 = F\n");
    // File names are compared exactly: "a" is a new file, and "A" moves to second place.
    QTest::newRow("letter case counts")
        << "a" << QByteArray("[Files]\nLast_File = a\nMRU_2 = A\nMRU_3 = B\nMRU_4 = C\nMRU_5 = D\nMRU_6 = E\n");
    // Quitting without a file still moves A down, so the last file used stays in the list while
    // Last_File is empty.
    QTest::newRow("no current file")
        << "" << QByteArray("[Files]\nLast_File = \nMRU_2 = A\nMRU_3 = B\nMRU_4 = C\nMRU_5 = D\nMRU_6 = E\n");
}

void tst_SettingsFile::quitShiftsRecentFiles()
{
    QFETCH(QString, current);
    QFETCH(QByteArray, expectedFiles);
    const QString file = path(SettingsFileName);
    QVERIFY(testfiles::write(file, testfiles::ini("[Files]\nLast_File = A\nMRU_2 = B\nMRU_3 = C\nMRU_4 = D\n"
                                                  "MRU_5 = E\nMRU_6 = F\n")));
    AppSettings settings;
    QString startPath;
    RecentFiles recent;
    readSettings(file, settings, startPath, recent);
    writeSettingsAtQuit(file, {1, 2, 3, 4}, current, recent);
    // The input has no [Global] group, so the window numbers come in a new group at the end, the
    // same in each row.
    const QByteArray expected = testfiles::ini(
        expectedFiles + QByteArray("[Global]\nWindows_X = 1\nWindows_Y = 2\nWindows_W = 3\nWindows_H = 4\n"));
    QCOMPARE(testfiles::read(file), expected);
}

// Two windows of the program quit one after the other: the second builds on the list the first one wrote.
void tst_SettingsFile::secondWindowQuitKeepsTheFirstsList()
{
    const QString file = path(SettingsFileName);
    QVERIFY(testfiles::write(file, testfiles::ini("[Files]\nLast_File = A\nMRU_2 = B\nMRU_3 = C\n")));
    AppSettings settings;
    QString startPath;
    RecentFiles first;
    readSettings(file, settings, startPath, first);
    // Both windows have read A, B, C before either of them quits.
    RecentFiles second = first;
    // This leaves C, A, B in the file.
    writeSettingsAtQuit(file, {1, 2, 3, 4}, QStringLiteral("C"), first);
    // The second window still holds A, B, C. That C ends up in second place can only come from
    // reading the file again: A moves to the front of C, A, B, giving A, C, B.
    writeSettingsAtQuit(file, {1, 2, 3, 4}, QStringLiteral("A"), second);
    QCOMPARE(testfiles::read(file), testfiles::ini("[Files]\nLast_File = A\nMRU_2 = C\nMRU_3 = B\nMRU_4 = \nMRU_5 = \n"
                                                   "MRU_6 = \n[Global]\nWindows_X = 1\nWindows_Y = 2\nWindows_W = 3\n"
                                                   "Windows_H = 4\n"));
}

// With no file to update, only the window numbers and Last_File are written, without the header
// and the editor keys of the default file.
void tst_SettingsFile::quitRecreatesDeletedFile()
{
    const QString file = path(SettingsFileName);
    RecentFiles recent = {"a.db"};
    writeSettingsAtQuit(file, {1, 2, 3, 4}, QStringLiteral("a.db"), recent);
    QCOMPARE(testfiles::read(file), testfiles::ini("[Global]\nWindows_X = 1\nWindows_Y = 2\nWindows_W = 3\n"
                                                   "Windows_H = 4\n[Files]\nLast_File = a.db\n"));
}

// The folder stays writable, so swapping in a new file would succeed; the unchanged bytes show
// that the permission of the file itself is respected.
void tst_SettingsFile::quitLeavesReadOnlyFileAlone()
{
    const QString file = path(SettingsFileName);
    const QByteArray before = testfiles::ini("[Global]\nWindows_X = 5\n");
    QVERIFY(testfiles::write(file, before));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    // Root is not bound by permission bits, so the attempt is made for real. Append keeps the
    // opening from emptying the file.
    if (QFile(file).open(QIODevice::WriteOnly | QIODevice::Append))
        QSKIP("this user can write read-only files (root)");
    RecentFiles recent;
    writeSettingsAtQuit(file, {1, 2, 3, 4}, QStringLiteral("x.db"), recent);
    QCOMPARE(testfiles::read(file), before);
}

void tst_SettingsFile::fullDiskLeavesTheOldFile_data()
{
    QTest::addColumn<int>("pathLength"); // of the note file written as Last_File
    // A file of the usual size is only written out when it is closed.
    QTest::newRow("the usual size") << 30;
    // 20000 characters do not wait in the buffer until the close, so the full disk is met while
    // the text is still being written.
    QTest::newRow("larger than the write buffer") << 20000;
}

void tst_SettingsFile::fullDiskLeavesTheOldFile()
{
    QFETCH(int, pathLength);
    const QString disk = path(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    // Mounting needs rights that an ordinary user lacks, so the test is skipped there.
    if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk}) != 0)
        QSKIP("a small file system cannot be mounted here");
    // Set up only after the mount has succeeded, and it also runs when a check fails and returns
    // early. The file system has to be gone before cleanup deletes the folder around it. filler is
    // declared later, so it is destroyed, and thereby closed, before the unmount.
    const auto unmount = qScopeGuard([&disk] { QProcess::execute(QStringLiteral("umount"), {disk}); });
    const QString file = disk + QStringLiteral("/") + SettingsFileName;
    QVERIFY(createDefaultSettingsFile(file));
    // Reading for others but not for the group is an unusual choice, so a replacement made with
    // ordinary permissions would be noticed at the end.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    const QByteArray before = testfiles::read(file);
    QFile filler(disk + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    // The flush sends each block to the file system instead of leaving it in the buffer; the loop
    // ends at the first block that no longer fits.
    while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
    }
    filler.close();
    // The new text needs more room than is left: the old file stays whole.
    RecentFiles recent;
    QVERIFY(!writeSettingsEntries(file,
                                  {{QStringLiteral("Files"), QStringLiteral("Last_File"), QString(pathLength, u'd')}}));
    writeSettingsAtQuit(file, {1, 2, 3, 4}, QString(pathLength, u'd'), recent);
    QCOMPARE(testfiles::read(file), before);
    // Nothing else is in the folder, so the failed attempts have left no partly written file
    // behind.
    QCOMPARE(QDir(disk).entryList(QDir::Files), (QStringList{QStringLiteral("filler"), SettingsFileName}));
    // With room again, the file is replaced whole and keeps its permissions.
    QVERIFY(filler.remove());
    writeSettingsAtQuit(file, {1, 2, 3, 4}, QStringLiteral("/d/notes.db"), recent);
    QVERIFY(testfiles::read(file).contains("Last_File = /d/notes.db\r\n"));
    // For a file of the current user Qt reports the owner's rights a second time as the User
    // flags, so these two join the three flags set above.
    QCOMPARE(QFileInfo(file).permissions() & 0x7777, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                         QFileDevice::ReadOther);
    QCOMPARE(QDir(disk).entryList(QDir::Files), QStringList{SettingsFileName});
}

// The size is settled first and the place then follows from it. A place moves only as far as
// needed, and a window that is partly visible stays where it is.
void tst_SettingsFile::placeFitsTheDesktop_data()
{
    QTest::addColumn<WindowPlace>("stored");
    QTest::addColumn<WindowPlace>("shown"); // on a 1920x1080 desktop
    QTest::newRow("ordinary") << WindowPlace{100, 100, 700, 500} << WindowPlace{100, 100, 700, 500};
    QTest::newRow("partly outside") << WindowPlace{-50, 900, 700, 500} << WindowPlace{-50, 900, 700, 500};
    // Both sizes are cut to the desktop, and a window that fills it can only stand at 0, 0.
    QTest::newRow("huge size") << WindowPlace{10, 10, 999999999, 16777215} << WindowPlace{0, 0, 1920, 1080};
    // The height is cut to 1080, which leaves 0 as the only top edge; the x of 100 is kept.
    QTest::newRow("taller than the desktop, low down")
        << WindowPlace{100, 600, 700, 5000} << WindowPlace{100, 0, 700, 1080};
    // The window goes to the far corner with its whole size in view: 1920 - 700 = 1220 and 1080 -
    // 500 = 580.
    QTest::newRow("far right and below") << WindowPlace{50000, 90000, 700, 500} << WindowPlace{1220, 580, 700, 500};
    QTest::newRow("far left and above") << WindowPlace{-99999, -99999, 700, 500} << WindowPlace{0, 0, 700, 500};
    // With these limits a plain sum such as x + width overflows 64 bits, so the rows that use them
    // catch arithmetic done before the numbers are brought into range.
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    QTest::newRow("the largest place") << WindowPlace{most, most, 700, 500} << WindowPlace{1220, 580, 700, 500};
    // A size too small to use is the first start's, and the window comes up on the desktop.
    QTest::newRow("the least size") << WindowPlace{100, 100, least, least} << WindowPlace{100, 100, 700, 500};
    // A width of 45 counts as unusable and becomes 700, while the place is kept.
    QTest::newRow("a few pixels wide") << WindowPlace{100, 100, 45, 500} << WindowPlace{100, 100, 700, 500};
    // The missing width is replaced by 700 before the place is worked out, hence x = 1920 - 700 =
    // 1220.
    QTest::newRow("the largest place, no width") << WindowPlace{most, 10, least, 500} << WindowPlace{1220, 10, 700, 500};
    QTest::newRow("every number the largest") << WindowPlace{most, most, most, most} << WindowPlace{0, 0, 1920, 1080};
    QTest::newRow("every number the least") << WindowPlace{least, least, least, least} << WindowPlace{0, 0, 700, 500};
}

void tst_SettingsFile::placeFitsTheDesktop()
{
    QFETCH(WindowPlace, stored);
    QFETCH(WindowPlace, shown);
    const WindowPlace fitted = fitToDesktop(stored, QRect(0, 0, 1920, 1080));
    // Compared by hand so that a failure prints the four numbers of the fitted place.
    QVERIFY2(
        fitted == shown,
        qPrintable(QStringLiteral("%1 %2 %3 %4").arg(fitted.x).arg(fitted.y).arg(fitted.width).arg(fitted.height)));
}

void tst_SettingsFile::onlyRegularFilesAreSettingsFiles_data()
{
    QTest::addColumn<QString>("kind");
    // Opening a FIFO for reading normally waits until something opens it for writing, so a plain
    // open would hang the start.
    QTest::newRow("a FIFO") << "fifo";
    // Reading this to its end would never finish.
    QTest::newRow("a link to an endless device") << "zero";
    QTest::newRow("a folder") << "folder";
}

void tst_SettingsFile::onlyRegularFilesAreSettingsFiles()
{
    QFETCH(QString, kind);
    QDir::setCurrent(m_dir->path());
    // The names are relative, so each of these is made in the working directory, where the lookup
    // below comes upon it.
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(SettingsFileName.toLocal8Bit().constData(), 0600), 0);
    else if (kind == u"zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), SettingsFileName));
    else
        QVERIFY(QDir().mkdir(SettingsFileName));
    // Neither read nor written, and nothing waits: it counts as a file that cannot be opened.
    QCOMPARE(locateSettingsFile(path(QStringLiteral("p/")), path(QStringLiteral("u/"))), SettingsFileName);
    AppSettings settings;
    QString database;
    RecentFiles recent;
    readSettings(SettingsFileName, settings, database, recent);
    // The settings keep the values of a fresh AppSettings, as with a missing file.
    QCOMPARE(settings.windowWidth, AppSettings().windowWidth);
    QVERIFY(!writeSettingsEntries(SettingsFileName,
                                  {{QStringLiteral("Global"), QStringLiteral("X"), QStringLiteral("1")}}));
    writeSettingsAtQuit(SettingsFileName, {1, 2, 3, 4}, QStringLiteral("/tmp/x.db"), recent);
    // isFile follows links, so it would be true if the quit had put a regular file in place of the
    // FIFO, the link or the folder.
    QVERIFY(!QFileInfo(SettingsFileName).isFile());
}

// The program's folder comes first, then the user's, then the working directory. An empty file
// counts as absent in the first two but is used as it is in the last. The argument first matters
// only when no file is found at all: it says where the default file is made.
void tst_SettingsFile::locate_data()
{
    // Empty bytes mean an empty file, which is not the same as no file.
    QTest::addColumn<QByteArray>("inProgramDir"); // "-" for no file
    QTest::addColumn<QByteArray>("inUserDir");
    QTest::addColumn<QByteArray>("inWorkingDir");
    QTest::addColumn<FirstSettings>("first");
    QTest::addColumn<QString>("expectedPlace"); // program, user or work
    QTest::addColumn<bool>("defaultWritten");

    const QByteArray none("-");
    const QByteArray some = testfiles::ini("[Global]\n");
    // Each row is added once for either choice of first; the suffix in the name keeps the two
    // apart.
    for (const FirstSettings first : {FirstSettings::InWorkingDir, FirstSettings::InUserDir}) {
        const bool user = first == FirstSettings::InUserDir;
        const auto row = [user](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + (user ? ", made in the user's folder" : "")));
        };
        row("program folder first") << some << some << some << first << "program" << false;
        row("empty program file counts as absent") << QByteArray() << some << none << first << "user" << false;
        row("user folder") << none << some << none << first << "user" << false;
        row("no file anywhere: the default file") << none << none << none << first << (user ? "user" : "work") << true;
        // The empty file in the user's folder is passed over, and the one in the working directory
        // is taken without being filled with defaults, even when first names the user's folder.
        row("empty working file is used as it is") << none << QByteArray() << QByteArray() << first << "work" << false;
        row("existing working file is used as it is") << none << none << some << first << "work" << false;
    }
}

void tst_SettingsFile::locate()
{
    QFETCH(QByteArray, inProgramDir);
    QFETCH(QByteArray, inUserDir);
    QFETCH(QByteArray, inWorkingDir);
    QFETCH(FirstSettings, first);
    QFETCH(QString, expectedPlace);
    QFETCH(bool, defaultWritten);

    QDir(m_dir->path()).mkpath(QStringLiteral("program"));
    QDir(m_dir->path()).mkpath(QStringLiteral("work"));
    const QString programDir = path(QStringLiteral("program/"));
    // The user's folder is made by the first start that needs it.
    const QString userDir = path(QStringLiteral("config/ZELQ_Quillory_SQL/"));
    // Made only for rows that put a file there, so in the others the lookup itself has to create
    // the folder when it needs it.
    if (inUserDir != "-")
        QDir().mkpath(userDir);
    // The lookup takes no path for the working directory, so the process has to stand in it.
    QDir::setCurrent(path(QStringLiteral("work")));
    const std::pair<QString, QByteArray> files[] = {
        {programDir, inProgramDir}, {userDir, inUserDir}, {path(QStringLiteral("work/")), inWorkingDir}};
    for (const auto &[dir, bytes] : files) {
        if (bytes != "-")
            QVERIFY(testfiles::write(dir + SettingsFileName, bytes));
    }
    const QString located = locateSettingsFile(programDir, userDir, first);
    // A file in the working directory is returned as a bare name, the other two with their folder.
    const QString expected = expectedPlace == u"program" ? programDir + SettingsFileName
                             : expectedPlace == u"user"  ? userDir + SettingsFileName
                                                         : SettingsFileName;
    QCOMPARE(located, expected);
    // The working directory is still "work" here, so a bare name is read from the right place.
    const QByteArray written = testfiles::read(located);
    if (defaultWritten)
        QVERIFY(written.contains("[Global]\r\nWindows_X = 100\r\n"));
    // A file in the working directory must come through unchanged, whether it was chosen or not;
    // where there was none, none may appear unless that was the chosen place.
    if (inWorkingDir != "-")
        QCOMPARE(testfiles::read(SettingsFileName), inWorkingDir);
    else if (expectedPlace != u"work")
        QVERIFY(!QFileInfo::exists(SettingsFileName));
    // A second start from another folder finds the same file.
    QDir(m_dir->path()).mkpath(QStringLiteral("elsewhere"));
    QDir::setCurrent(path(QStringLiteral("elsewhere")));
    // Left out for the working directory, because its file is found only by a start from that same
    // folder.
    if (expectedPlace != u"work")
        QCOMPARE(locateSettingsFile(programDir, userDir, first), expected);
}

QTEST_GUILESS_MAIN(tst_SettingsFile)
#include "tst_settingsfile.moc"
