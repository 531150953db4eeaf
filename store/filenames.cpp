#include "store/filenames.h"

#include <QRegularExpression>

#include "base/notetext.h"
#include "store/notedatabase.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace store {

namespace {
// Index where the file name starts: after the last "\" or "/".
qsizetype nameStart(const QString &path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
}
} // namespace

bool hasExtension(const QString &path, QString *extension)
{
    const qsizetype start = nameStart(path);
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < start || dot == start)
        return false;
    const QString after = path.mid(dot + 1);
    if (after.contains(u' ') || after.contains(u'/') || after.contains(u'\\'))
        return false;
    if (extension)
        *extension = after;
    return true;
}

QString newDatabaseName(const QString &path)
{
    QString extension;
    if (!hasExtension(path, &extension) || extension.isEmpty())
        return path + QStringLiteral(".sqlite");
    return path;
}

QString nameWithoutExtension(const QString &path)
{
    const qsizetype start = nameStart(path);
    const QString name = path.mid(start);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || dot == name.size() - 1 || name.mid(dot + 1).contains(u' '))
        return name;
    return name.left(dot);
}

QString backupName(const QString &databasePath, const QDateTime &now)
{
    return databasePath.left(nameStart(databasePath)) + nameWithoutExtension(databasePath) + u'_' +
           base::minuteStamp(now) + QStringLiteral(".sqlite");
}

namespace {
// The engine's handle, closed with its scope.
struct Connection
{
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
    bool open(const QString &path, int flags)
    {
        return sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    }
};

// The source's last committed state, page by page, into the destination (which the engine flushes to disk at
// its commit). Nothing when the source is no database at all.
std::optional<bool> copyDatabase(const QString &from, const QString &to)
{
    Connection source;
    Connection target;
    if (!source.open(from, SQLITE_OPEN_READONLY) || !target.open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        return false;
    sqlite3_busy_timeout(source.db, NoteDatabase::busyTimeoutMs);
    sqlite3_busy_timeout(target.db, NoteDatabase::busyTimeoutMs);
    sqlite3_backup *backup = sqlite3_backup_init(target.db, "main", source.db, "main");
    if (!backup)
        return false;
    // All pages in one step, so the copy is one committed state; another program's lock is waited for.
    int rc = SQLITE_OK;
    QDeadlineTimer deadline(NoteDatabase::busyTimeoutMs);
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && !deadline.hasExpired());
    const int finished = sqlite3_backup_finish(backup);
    if (rc == SQLITE_NOTADB || finished == SQLITE_NOTADB)
        return std::nullopt;
    return rc == SQLITE_DONE && finished == SQLITE_OK;
}

// Waits until what was written to the file is on the disk.
bool syncToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// The file's bytes, for a current file that is no database (the backup then holds it as it is).
bool copyBytes(const QString &from, QFile &output)
{
    QFile input(from);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return false;
        if (output.write(chunk) != chunk.size())
            return false;
    }
    return output.flush() && output.error() == QFileDevice::NoError;
}
} // namespace

bool backupNoteFile(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (!source.isFile() || target.isDir())
        return false;
    if (target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return false;
    // Made under a name of its own beside the target, which it replaces only once it is complete.
    QTemporaryFile output(target.absolutePath() + QStringLiteral("/.backup-XXXXXX"));
    if (!output.open())
        return false;
    const QString made = output.fileName();
    output.close();
    std::optional<bool> copied = copyDatabase(from, made);
    // Whatever the engine left beside its file goes with it.
    QFile::remove(made + QStringLiteral("-journal"));
    if (!copied)
        copied = output.open() && output.resize(0) && copyBytes(from, output) && syncToDisk(output);
    if (!*copied)
        return false;
    // The copy gets the source's permissions, not the private ones of a temporary file.
    if (!output.setPermissions(QFile(from).permissions()))
        return false;
    if (target.exists() && !QFile::remove(to))
        return false;
    if (!output.rename(to))
        return false;
    output.setAutoRemove(false);
    return true;
}

std::optional<FileIdentity> fileIdentity(const QString &path)
{
#ifdef Q_OS_WIN
    const HANDLE handle =
        CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).utf16()), 0,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!read)
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, quint64(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
#else
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{quint64(info.st_dev), quint64(info.st_ino)};
#endif
}

namespace {

// Which sync tool's naming of a conflicting copy the name's middle (its name without the ending) has, if any.
QString namingOf(const QString &middle, const QString &stem)
{
    if (middle.startsWith(stem + QStringLiteral(".sync-conflict-")))
        return QStringLiteral("Syncthing");
    const QString rest = middle.mid(stem.size());
    if (!middle.startsWith(stem) || rest.isEmpty())
        return {};
    if (rest.startsWith(QStringLiteral(" (")) && rest.endsWith(u')')) {
        const QString inside = rest.mid(2).chopped(1);
        if (inside.startsWith(QStringLiteral("conflicted copy"), Qt::CaseInsensitive))
            return QStringLiteral("Nextcloud");
        if (inside.contains(QStringLiteral("conflicted copy"), Qt::CaseInsensitive))
            return QStringLiteral("Dropbox");
        static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
        if (number.match(inside).hasMatch())
            return QStringLiteral("Google Drive");
        return {};
    }
    static const QRegularExpression resilio(QStringLiteral("^\\.Conflict[0-9]*$"));
    if (resilio.match(rest).hasMatch())
        return QStringLiteral("Resilio");
    // A machine's name as Windows gives it: capitals, digits and hyphens.
    static const QRegularExpression machine(QStringLiteral("^-[A-Z0-9][A-Z0-9-]*$"));
    if (machine.match(rest).hasMatch())
        return QStringLiteral("OneDrive");
    return {};
}

} // namespace

QStringList conflictCopiesOf(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.completeBaseName();
    const QString ending = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QStringList copies;
    if (stem.isEmpty())
        return copies;
    const QStringList names = info.dir().entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (!name.endsWith(ending) || name == info.fileName())
            continue;
        if (!namingOf(name.chopped(ending.size()), stem).isEmpty())
            copies << info.dir().filePath(name);
    }
    return copies;
}

QString syncToolOf(const QString &copyPath, const QString &path)
{
    const QFileInfo info(path);
    const QString ending = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString name = QFileInfo(copyPath).fileName();
    const QString tool = name.endsWith(ending) ? namingOf(name.chopped(ending.size()), info.completeBaseName()) : QString();
    return tool.isEmpty() ? QStringLiteral("unknown") : tool;
}

QString putAsideMergedCopy(const QString &copyPath, const QString &folder)
{
    const QDir into(QDir(folder).filePath(QStringLiteral("Merged copies")));
    if (!into.mkpath(QStringLiteral(".")))
        return {};
    const QFileInfo copy(copyPath);
    QString target = into.filePath(copy.fileName());
    for (int k = 2; QFileInfo::exists(target); ++k)
        target = into.filePath(copy.completeBaseName() + QStringLiteral(" %1.").arg(k) + copy.suffix());
    // A rename within one file system, else a copy and a removal.
    if (QFile::rename(copyPath, target))
        return target;
    if (QFile::copy(copyPath, target) && QFile::remove(copyPath))
        return target;
    QFile::remove(target);
    return {};
}

} // namespace store
