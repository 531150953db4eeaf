#pragma once

#include "store/filenames.h"

#include <QDateTime>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

// Recovery copies: the page's unsaved text kept in a file of its own, so a crash, a kill or a lost
// session loses at most the last moment of typing. One copy per note file, in the per-user data folder.
namespace store {

struct RecoveryCopy
{
    QString databasePath;
    qint64 noteId = 0;
    bool hasRow = false; // false: the note had no row yet
    QString title;
    QDateTime time;
    QString text;
    // What tells the note it was typed into from any other: the note file it was loaded from (the path
    // may name another file later) and a fingerprint of the note's stored text the edits began from.
    std::optional<FileIdentity> file;
    QByteArray fingerprint;
};

// The fingerprint of a note's stored text, as recovery copies keep it.
QByteArray textFingerprint(const QString &storedText);

// $APPDATA/ZELQ_Quillory_SQL/ when APPDATA is set, else the user's data folder + ZELQ_Quillory_SQL/.
QString recoveryFolder();
// The copy's file for that note file, inside the folder.
QString recoveryFilePath(const QString &folder, const QString &databasePath);

// Writes the copy whole into a new file, flushed to disk and then renamed over the old one, readable
// by the user alone; a kill at any moment leaves the previous copy or the new one, never a part.
bool writeRecoveryCopy(const QString &file, const RecoveryCopy &copy);
// Nothing when there is no copy, or the file is not a whole copy.
std::optional<RecoveryCopy> readRecoveryCopy(const QString &file);

// Writes and removes copies on a thread of its own, in the order asked, so typing never waits for the
// disk. A newer request replaces one still waiting; finish() returns once everything asked is done.
class RecoveryWriter
{
public:
    explicit RecoveryWriter(QString folder);
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    const QString &folder() const { return m_folder; }
    // When storedText (UTF-8, as the note file holds it) is given, copy.text is the editor's text (every
    // line break an LF) and the stored text's line breaks are laid back over it here, off the typing thread
    // (base::mergeEdits).
    void write(RecoveryCopy copy, std::optional<QByteArray> storedText = std::nullopt);
    void remove(const QString &databasePath);
    void finish();

private:
    struct Removal
    {
        QString databasePath;
    };
    struct Writing
    {
        RecoveryCopy copy;
        std::optional<QByteArray> storedText;
    };
    using Job = std::variant<Writing, Removal>;
    void run();

    const QString m_folder;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_waiting;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace store
