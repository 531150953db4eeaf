#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace store {

// Tells a second window of the program that opens the same note file that the file is open already. The
// lock is a small file in the user's runtime folder named by the note file's identity (so another path to
// the same file finds it), holding the holder's process ID; a lock whose holder no longer runs is taken
// over without a word.
class OpenFileLock
{
public:
    enum class Result {
        Taken,         // this window holds the file now
        HeldElsewhere, // another running process holds it (holder)
        NotTaken,      // no such note file: nothing is held
        // The lock could not be made (a read-only runtime folder, a link or a folder at the lock's name, which
        // is never written through): nothing is held, and another window would not be asked.
        Failed,
    };
    struct Outcome
    {
        Result result = Result::NotTaken;
        qint64 holder = 0;
    };

    OpenFileLock();
    ~OpenFileLock();
    OpenFileLock(const OpenFileLock &) = delete;
    OpenFileLock &operator=(const OpenFileLock &) = delete;

    // Lets go of any file held, then tries to take the note file; folder empty: the user's runtime folder.
    Outcome take(const QString &noteFile, const QString &folder = {});
    void release();
    bool holds() const { return m_lock != nullptr; }
    // The lock file of the note file, or empty when the note file does not exist.
    static QString lockPath(const QString &noteFile, const QString &folder = {});

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace store
