#pragma once

#include "base/colors.h"
#include "base/defaults.h"

#include <QRect>
#include <QStandardPaths>
#include <QString>

#include <array>
#include <vector>

// Fixed values of the program and the settings read from its INI file at start-up.
namespace base {

inline const QString ProductName = QStringLiteral("ZELQ Quillory");
inline const QString ProductVersion = QStringLiteral("2.7.1");
inline const QString PlatformLabel = QStringLiteral("64 bits");
inline const QString MakerName = QStringLiteral(QUILLORY_MAKER_NAME);
inline const QString MakerYears = QStringLiteral(QUILLORY_MAKER_YEARS);
inline const QString MakerSiteAddress = QStringLiteral(QUILLORY_MAKER_SITE);
inline const QString MakerSiteAddress2 = QStringLiteral(QUILLORY_MAKER_SITE_2);
inline const QString MakerMailAddress = QStringLiteral(QUILLORY_MAKER_MAIL);
inline const QString MakerMailAddressCc = QStringLiteral(QUILLORY_MAKER_MAIL_CC);
inline const QString SettingsFileName = QStringLiteral("ZELQ_Quillory_SQL.ini");
inline const QString UserSettingsFolder = QStringLiteral("ZELQ_Quillory_SQL");


struct AppSettings
{
    qint64 windowX = WindowX;
    qint64 windowY = WindowY;
    qint64 windowWidth = WindowWidth;
    qint64 windowHeight = WindowHeight;
    QString editorFontName = EditorFaceWithoutSetting;
    int editorFontSize = NoteFontSize;
    int editorFontColor = EditorTextColor;
    qint64 editorBackgroundColor = EditorBackColor;
    qint64 checkVersion = 1;
    QString checkVersionDay = NeverCheckedDay;
};

using RecentFiles = std::array<QString, RecentFileCount>;

struct WindowPlace
{
    qint64 x = 0;
    qint64 y = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const WindowPlace &other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// The stored place as the desktop can hold it: a size larger than the desktop is cut to it and the window
// moved to the desktop's edge on that side, and a window that would lie wholly outside it is moved inside;
// every other value stays as stored.
WindowPlace fitToDesktop(const WindowPlace &stored, const QRect &desktop);

// The per-user folder the settings file may live in: APPDATA when set, else the user's configuration folder.
QString userSettingsDir();
// The program's folder for one user: $APPDATA/ZELQ_Quillory_SQL/ when APPDATA is set, else that folder in the
// given standard place (the configuration folder for settings, the data folder for recovery copies).
QString perUserFolder(QStandardPaths::StandardLocation place);
// Records the day of a version check the user answered, and switches the daily check on.
bool writeVersionCheckDay(const QString &path, const QString &day);
// Where a first start makes the default settings file: in the per-user folder where the system has no APPDATA (the
// program then lives in a shared folder and starts from any folder), else in the working directory.
enum class FirstSettings { InWorkingDir, InUserDir };
FirstSettings firstSettingsPlace();
// Decides the settings file: the program folder, then the per-user folder, then the working directory when a file
// is there; where none is, the default file is made where first says (in the working directory also when the
// per-user folder cannot take it).
QString locateSettingsFile(const QString &programDir, const QString &userDir,
                           FirstSettings first = firstSettingsPlace());
bool createDefaultSettingsFile(const QString &path);
void readSettings(const QString &path, AppSettings &settings, QString &currentDatabasePath, RecentFiles &recent);
// Writes the window place and the recent files, shifting the list when another file became current.
void writeSettingsAtQuit(const QString &path, const WindowPlace &place, const QString &currentDatabasePath,
                         RecentFiles &recent);
struct SettingsEntry
{
    QString group;
    QString key;
    QString value;
};
// Writes keys into the file as it stands, creating it when missing; false when nothing was stored.
bool writeSettingsEntries(const QString &path, const std::vector<SettingsEntry> &entries);

QString windowTitle(const QString &currentDatabasePath);
// A file name from outside (the command line, the settings file) as a file: a name starting with ':' would
// otherwise name one of the program's own built-in resources.
QString fileNotResource(const QString &path);

} // namespace base
