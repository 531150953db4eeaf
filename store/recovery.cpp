/*
 * Keeps the recovery copy of each note file in a binary file that starts with a magic line and
 * closes with an end mark. The reading and writing functions work on the calling thread;
 * RecoveryWriter runs them on its own. Its write() and remove() put a job into the single slot
 * m_waiting, and run() takes it out, works with the mutex released, then reports back. One
 * condition variable serves both directions, with m_mutex guarding the slot and the two flags.
 */
#include "store/recovery.h"

#include "base/notetext.h"
#include "base/settings.h"
#include "store/textarena.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace store {

namespace {
// Both magics have the same length, so readRecoveryCopy() can read either with one fixed-size
// read.
const QByteArray magic = QByteArrayLiteral("ZELQ Quillory recovery copy 2\n");
// Copies written before they named their note file and fingerprint: read, and never taken for a note's own.
const QByteArray firstMagic = QByteArrayLiteral("ZELQ Quillory recovery copy 1\n");
constexpr auto userOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
} // namespace

QByteArray textFingerprint(const QString &storedText)
{
    return QCryptographicHash::hash(storedText.toUtf8(), QCryptographicHash::Sha256);
}

QString recoveryFolder()
{
    return base::perUserFolder(QStandardPaths::GenericDataLocation);
}

QString recoveryFilePath(const QString &folder, const QString &databasePath)
{
    // Named after the note file's full path, so each note file has its own copy.
    const QString full = QFileInfo(databasePath).absoluteFilePath();
    // The first 16 hex digits, 8 bytes of the hash, make a short name of fixed length whatever
    // characters the path holds.
    const QByteArray hash = QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(folder).filePath(QStringLiteral("recovery-") + QString::fromLatin1(hash) + QStringLiteral(".bin"));
}

bool writeRecoveryCopy(const QString &file, const RecoveryCopy &copy)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        // Only a folder created here gets these rights; one that already exists keeps its own.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Set before any text is written, so the content never lies in a file with wider rights.
    out.setPermissions(userOnly);
    QDataStream stream(&out);
    // Pins the encoding of strings and dates, so a newer Qt still reads the copies;
    // readRecoveryCopy() must set the same version.
    stream.setVersion(QDataStream::Qt_6_0);
    stream.writeRawData(magic.constData(), int(magic.size()));
    // The order and types here are the file format and must match the reads in readRecoveryCopy().
    // An absent file identity is written as false and two zeros, so the fields after it keep their
    // place.
    stream << copy.databasePath << copy.noteId << copy.hasRow << copy.title << copy.time << copy.text << bool(copy.file)
           << (copy.file ? copy.file->device : 0) << (copy.file ? copy.file->file : 0) << copy.fingerprint
           << QByteArrayLiteral("end");
    // The toolkit's commit renames the new file over the old one even when writing out its buffer failed
    // (a full disk): what is still buffered is written and checked here first.
    if (stream.status() != QDataStream::Ok || !out.flush() || out.error() != QFileDevice::NoError) {
        // Drops the new file and leaves the previous copy as it was.
        out.cancelWriting();
        return false;
    }
    // The commit flushes the new file to disk before it takes the old one's name.
    return out.commit();
}

std::optional<RecoveryCopy> readRecoveryCopy(const QString &file)
{
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray kind = in.read(magic.size());
    if (kind != magic && kind != firstMagic)
        return std::nullopt;
    QDataStream stream(&in);
    stream.setVersion(QDataStream::Qt_6_0);
    RecoveryCopy copy;
    QByteArray end;
    stream >> copy.databasePath >> copy.noteId >> copy.hasRow >> copy.title >> copy.time >> copy.text;
    if (kind == magic) {
        bool known = false;
        FileIdentity identity;
        stream >> known >> identity.device >> identity.file >> copy.fingerprint;
        // Without a known identity the zeros just read are dropped and copy.file stays empty.
        if (known)
            copy.file = identity;
    }
    stream >> end;
    // A file cut short fails the stream status or lacks the end mark, so a partial copy is never
    // returned.
    if (stream.status() != QDataStream::Ok || end != "end")
        return std::nullopt;
    return copy;
}

// The thread starts in this constructor and uses the other members at once, so m_thread must stay
// the last one declared.
RecoveryWriter::RecoveryWriter(QString folder) : m_folder(std::move(folder)), m_thread([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter()
{
    // Waits for the job still in the slot before asking the thread to stop, so the last request is
    // carried out.
    finish();
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void RecoveryWriter::write(RecoveryCopy copy, std::optional<QByteArray> storedText)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = Writing{std::move(copy), std::move(storedText)};
    }
    m_changed.notify_all();
}

void RecoveryWriter::remove(const QString &databasePath)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = Removal{databasePath};
    }
    m_changed.notify_all();
}

void RecoveryWriter::finish()
{
    std::unique_lock lock(m_mutex);
    // An empty slot alone is not enough: run() empties it before the work starts, and m_busy
    // covers the time until the work is done.
    m_changed.wait(lock, [this] { return !m_waiting && !m_busy; });
}

void RecoveryWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
        // Reached with an empty slot only when stopping, so a waiting job goes before the stop.
        if (!m_waiting)
            return;
        Job job = std::move(*m_waiting);
        m_waiting.reset();
        m_busy = true;
        // The disk work runs unlocked, so write() and remove() can leave a new job meanwhile.
        lock.unlock();
        if (auto *writing = std::get_if<Writing>(&job)) {
            RecoveryCopy &copy = writing->copy;
            // The fingerprint is taken from the stored text, before the edits are merged in.
            // Without a stored text, the copy's own text and fingerprint are written as given.
            if (writing->storedText) {
                const QString stored = textFromUtf8(*writing->storedText);
                copy.fingerprint = textFingerprint(stored);
                copy.text = base::mergeEdits(stored, copy.text);
            }
            writeRecoveryCopy(recoveryFilePath(m_folder, copy.databasePath), copy);
        } else {
            QFile::remove(recoveryFilePath(m_folder, std::get<Removal>(job).databasePath));
        }
        lock.lock();
        m_busy = false;
        // Wakes finish(), which waits on the same condition variable for m_busy to fall.
        m_changed.notify_all();
    }
}

} // namespace store
