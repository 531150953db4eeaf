/*
 * Finds the settings file, reads start-up values from it and writes changes back, holding no state
 * between calls: the functions that read or update the file take its path and load it anew. Later
 * writes go through writeSettingsEntries(), which changes only the named keys of the file as it
 * stands, so what another window of the program stored under other keys survives. Window numbers
 * are limited on the way in by readSettings() and again by fitToDesktop(), which turns a stored
 * place into one the desktop can show.
 */
#include "base/settings.h"

#include "base/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace base {

namespace {
const QString Global = QStringLiteral("Global");
const QString Files = QStringLiteral("Files");
const QString Windows_X = QStringLiteral("Windows_X");
const QString Windows_Y = QStringLiteral("Windows_Y");
const QString Windows_W = QStringLiteral("Windows_W");
const QString Windows_H = QStringLiteral("Windows_H");
const QString Editor_Font_Name = QStringLiteral("Editor_Font_Name");
const QString Editor_Font_Size = QStringLiteral("Editor_Font_Size");
const QString Editor_Font_Color = QStringLiteral("Editor_Font_Color");
const QString Editor_Background_Color = QStringLiteral("Editor_Background_Color");
const QString Check_Version = QStringLiteral("Check_Version");
const QString Check_Version_Day = QStringLiteral("Check_Version_Day");
const QString Last_File = QStringLiteral("Last_File");

QString mruKey(int entry)
{
    return QStringLiteral("MRU_") + QString::number(entry);
}

// A settings file counts as found only when it is a file with content.
bool isFound(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}
} // namespace

// The result ends with a slash, which locateSettingsFile() relies on when it appends the file
// name. With APPDATA set, the place argument has no effect, so settings and recovery copies share
// one folder.
QString perUserFolder(QStandardPaths::StandardLocation place)
{
    const QString appData = qEnvironmentVariable("APPDATA");
    const QString base = appData.isEmpty() ? QStandardPaths::writableLocation(place) : appData;
    return base + u'/' + UserSettingsFolder + u'/';
}

QString userSettingsDir()
{
    return QDir::toNativeSeparators(perUserFolder(QStandardPaths::GenericConfigLocation));
}

bool writeVersionCheckDay(const QString &path, const QString &day)
{
    return writeSettingsEntries(path, {{Global, Check_Version_Day, day}, {Global, Check_Version, QStringLiteral("1")}});
}

FirstSettings firstSettingsPlace()
{
#ifdef Q_OS_WIN
    return FirstSettings::InWorkingDir;
#else
    return qEnvironmentVariableIsEmpty("APPDATA") ? FirstSettings::InUserDir : FirstSettings::InWorkingDir;
#endif
}

// Both folders must end with a separator, since the file name is appended as is. The user folder
// gets a new default file only when the working directory has no entry of that name; a dangling
// link counts as one, though exists() alone reports it as absent.
QString locateSettingsFile(const QString &programDir, const QString &userDir, FirstSettings first)
{
    const QString inProgramDir = programDir + SettingsFileName;
    if (isFound(inProgramDir))
        return inProgramDir;
    const QString inUserDir = userDir + SettingsFileName;
    if (isFound(inUserDir))
        return inUserDir;
    // A first start where the program lives in a shared folder: the file goes where every later start finds it.
    if (first == FirstSettings::InUserDir && !QFileInfo::exists(SettingsFileName) &&
        !QFileInfo(SettingsFileName).isSymLink() && QDir().mkpath(userDir) &&
        (QFileInfo(inUserDir).isFile() || createDefaultSettingsFile(inUserDir)))
        return inUserDir;
    // Opened only to learn whether the file can be read. A missing or unreadable one leads to an
    // attempt at the default file, while an empty but readable one stays as it is.
    QFile here(SettingsFileName);
    if (!QFileInfo(SettingsFileName).isFile() || !here.open(QIODevice::ReadOnly))
        createDefaultSettingsFile(SettingsFileName);
    return SettingsFileName;
}

bool createDefaultSettingsFile(const QString &path)
{
    IniFile ini;
    ini.addComment(SettingsFileName);
    ini.addComment(QStringLiteral("INI File for ZELQ Quillory SQL"));
    ini.addComment(QStringLiteral("(c) ") + MakerName + u' ' + MakerYears);
    ini.addComment({});
    ini.addComment(MakerSiteAddress + QStringLiteral(" or ") + MakerSiteAddress2);
    ini.addComment(MakerMailAddress + QStringLiteral(" or ") + MakerMailAddressCc);
    ini.addComment({});
    ini.addComment(QStringLiteral("Put this file %AppData%\\ZELQ_Quillory\\ for install version"));
    ini.addComment(QStringLiteral("the directory where main EXE is for portable version"));
    ini.addComment({});
    ini.writeInt(Global, Windows_X, WindowX);
    ini.writeInt(Global, Windows_Y, WindowY);
    ini.writeInt(Global, Windows_W, WindowWidth);
    ini.writeInt(Global, Windows_H, WindowHeight);
    // A new file names this face, while a file without the key makes readSettings() use
    // EditorFaceWithoutSetting.
    ini.writeText(Global, Editor_Font_Name, MonospaceFace);
    ini.writeInt(Global, Editor_Font_Size, NoteFontSize);
    ini.writeInt(Global, Editor_Font_Color, EditorTextColor);
    ini.writeInt(Global, Editor_Background_Color, EditorBackColor);
    // Written though empty, because writeSettingsAtQuit() takes the recent list from the file only
    // when this key is present.
    ini.writeText(Files, Last_File, {});
    return ini.save(path, true);
}

namespace {
// The largest window coordinate or size the toolkit takes; numbers beyond it are brought within it before any
// arithmetic, whatever the settings file says.
constexpr qint64 windowLimit = 16777215;

// With low at 0, a stored width of -5 becomes 0 and 99999999999 becomes 16777215; low must not
// exceed windowLimit.
qint64 windowNumber(qint64 value, qint64 low)
{
    return std::clamp(value, low, windowLimit);
}
} // namespace

void readSettings(const QString &path, AppSettings &settings, QString &currentDatabasePath, RecentFiles &recent)
{
    IniFile ini;
    ini.load(path);
    const AppSettings defaults;
    settings.windowX = windowNumber(ini.readInt(Global, Windows_X, defaults.windowX), -windowLimit);
    settings.windowY = windowNumber(ini.readInt(Global, Windows_Y, defaults.windowY), -windowLimit);
    settings.windowWidth = windowNumber(ini.readInt(Global, Windows_W, defaults.windowWidth), 0);
    settings.windowHeight = windowNumber(ini.readInt(Global, Windows_H, defaults.windowHeight), 0);
    settings.editorFontName = ini.readText(Global, Editor_Font_Name, defaults.editorFontName);
    settings.editorFontSize = int(ini.readInt(Global, Editor_Font_Size, defaults.editorFontSize));
    settings.editorFontColor = int(ini.readInt(Global, Editor_Font_Color, defaults.editorFontColor));
    settings.editorBackgroundColor = ini.readInt(Global, Editor_Background_Color, defaults.editorBackgroundColor);
    settings.checkVersion = ini.readInt(Global, Check_Version, defaults.checkVersion);
    settings.checkVersionDay = ini.readText(Global, Check_Version_Day, defaults.checkVersionDay);
    currentDatabasePath = fileNotResource(ini.readText(Files, Last_File, {}));
    // Last_File doubles as the first recent entry, so the numbered keys begin at MRU_2, which goes
    // to recent[1], and end with MRU_6 in recent[5]; RecentFileCount must be at least 6.
    recent[0] = currentDatabasePath;
    for (int entry = 2; entry <= 6; ++entry)
        recent[size_t(entry - 1)] = fileNotResource(ini.readText(Files, mruKey(entry), {}));
}

QString fileNotResource(const QString &path)
{
    // ":/a.db" becomes "./:/a.db", a relative path; applied again it changes nothing, since the
    // name no longer starts with a colon.
    return path.startsWith(u':') ? QStringLiteral("./") + path : path;
}

void writeSettingsAtQuit(const QString &path, const WindowPlace &place, const QString &currentDatabasePath,
                         RecentFiles &recent)
{
    std::vector<SettingsEntry> entries = {
        {Global, Windows_X, QString::number(place.x)},     {Global, Windows_Y, QString::number(place.y)},
        {Global, Windows_W, QString::number(place.width)}, {Global, Windows_H, QString::number(place.height)},
        {Files, Last_File, currentDatabasePath},
    };
    // The list as the file holds it now: another window of the program may have written it since this one started.
    IniFile held;
    // A lone null character stands for a missing key, so that a Last_File present but empty is
    // still taken as a list held by the file.
    const QString absent(QChar(0));
    if (held.load(path) && held.readText(Files, Last_File, absent) != absent) {
        recent[0] = fileNotResource(held.readText(Files, Last_File, {}));
        for (int entry = 2; entry <= 6; ++entry)
            recent[size_t(entry - 1)] = fileNotResource(held.readText(Files, mruKey(entry), {}));
    }
    // When the list already starts with the current file, the MRU keys stay out of the entries and
    // keep what the file holds.
    if (recent[0] != currentDatabasePath) {
        // The current file goes first and the others move down; an entry that named it goes, so none is listed twice.
        RecentFiles shifted{currentDatabasePath};
        size_t next = 1;
        // In a list of six with C current, A B C D E F becomes C A B D E F; if C were not listed,
        // F would drop off the end.
        for (size_t i = 0; i < recent.size() && next < shifted.size(); ++i) {
            // An empty current path equals the blank slots, so they are kept then and the whole
            // list just moves down one place.
            if (recent[i] != currentDatabasePath || currentDatabasePath.isEmpty())
                shifted[next++] = recent[i];
        }
        recent = shifted;
        for (int entry = 2; entry <= 6; ++entry)
            entries.push_back({Files, mruKey(entry), recent[size_t(entry - 1)]});
    }
    writeSettingsEntries(path, entries);
}

bool writeSettingsEntries(const QString &path, const std::vector<SettingsEntry> &entries)
{
    IniFile ini;
    if (!ini.load(path)) {
        // A file that vanished is made anew, empty, and then holds just these keys.
        if (!IniFile().save(path) || !ini.load(path))
            return false;
    }
    for (const SettingsEntry &entry : entries)
        ini.writeText(entry.group, entry.key, entry.value);
    return ini.save(path);
}

WindowPlace fitToDesktop(const WindowPlace &stored, const QRect &desktop)
{
    // Within the toolkit's limits first, so no sum below can overflow.
    WindowPlace place{windowNumber(stored.x, -windowLimit), windowNumber(stored.y, -windowLimit),
                      windowNumber(stored.width, 0), windowNumber(stored.height, 0)};
    // A size too small to use (none, or a few pixels) is the first start's.
    constexpr qint64 narrowest = 100;
    constexpr qint64 lowest = 80;
    // One small side replaces both: 50 by 900 becomes WindowWidth by WindowHeight.
    if (place.width < narrowest || place.height < lowest) {
        place.width = WindowWidth;
        place.height = WindowHeight;
    }
    // A side cut to the desktop's puts the window at the desktop's edge on that side, so none of it hangs off.
    const bool widthCut = place.width > desktop.width();
    const bool heightCut = place.height > desktop.height();
    // The cuts are noted before this, because a side already cut no longer compares as larger.
    place.width = std::min<qint64>(place.width, desktop.width());
    place.height = std::min<qint64>(place.height, desktop.height());
    // QRect's right() and bottom() are the last pixels inside, hence the - 1 and + 1. On a desktop
    // from 0 to 1919, a window 800 wide stored at 2500 goes to 1120, while one at -700 still shows
    // pixels 0 to 99 and stays.
    const auto fit = [](qint64 &at, qint64 size, qint64 low, qint64 high, bool cut) {
        if (cut || at > high || at + size - 1 < low)
            at = std::clamp(at, low, std::max(low, high - size + 1));
    };
    fit(place.x, place.width, desktop.left(), desktop.right(), widthCut);
    fit(place.y, place.height, desktop.top(), desktop.bottom(), heightCut);
    return place;
}

QString windowTitle(const QString &currentDatabasePath)
{
    return ProductName + QStringLiteral(" v") + ProductVersion + QStringLiteral(" - [") + currentDatabasePath + u']';
}

} // namespace base
