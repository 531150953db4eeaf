#include "store/filelock.h"

#include "store/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace store {

OpenFileLock::OpenFileLock() = default;

OpenFileLock::~OpenFileLock() = default;

QString OpenFileLock::lockPath(const QString &noteFile, const QString &folder)
{
    const std::optional<FileIdentity> identity = fileIdentity(noteFile);
    if (!identity)
        return {};
    const QString where = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    return QDir(where).filePath(
        QStringLiteral("quillory-%1-%2.lock").arg(identity->device, 0, 16).arg(identity->file, 0, 16));
}

OpenFileLock::Outcome OpenFileLock::take(const QString &noteFile, const QString &folder)
{
    release();
    const QString path = lockPath(noteFile, folder);
    if (path.isEmpty())
        return {};
    // Anything but a plain file at the lock's name is no lock of ours, and nothing is written through it.
    const QFileInfo standing(path);
    if (standing.isSymLink() || (standing.exists() && !standing.isFile()))
        return {Result::Failed, 0};
    auto lock = std::make_unique<QLockFile>(path);
    // The lock is held as long as the window runs: its age says nothing, only whether its holder runs.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return {Result::Taken, 0};
    }
    qint64 holder = 0;
    QString host;
    QString program;
    if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&holder, &host, &program))
        return {Result::HeldElsewhere, holder};
    return {Result::Failed, 0};
}

void OpenFileLock::release()
{
    // The lock file is removed as the lock is let go.
    m_lock.reset();
}

} // namespace store
