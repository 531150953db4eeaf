#include "store/filenames.h"

#include "page/notetext.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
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
           page::minuteStamp(now) + QStringLiteral(".sqlite");
}

bool copyNoteFile(const QString &from, const QString &to)
{
    const QFileInfo source(from);
    const QFileInfo target(to);
    if (!source.isFile() || target.isDir())
        return false;
    if (target.exists() && source.canonicalFilePath() == target.canonicalFilePath())
        return false;
    QFile input(from);
    QTemporaryFile output(target.absolutePath() + QStringLiteral("/.backup-XXXXXX"));
    if (!input.open(QIODevice::ReadOnly) || !output.open())
        return false;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return false;
        if (output.write(chunk) != chunk.size())
            return false;
    }
    if (!output.flush())
        return false;
    // The copy gets the source's permissions, not the private ones of a temporary file.
    if (!output.setPermissions(input.permissions()))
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
    const HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).utf16()), 0,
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

} // namespace store
