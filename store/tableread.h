#pragma once

#include "store/filenames.h"
#include "store/notefile.h"
#include "store/reconcile.h"
#include "store/textarena.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// A read of the whole note file on a thread of its own: the start's read ahead, or another writer's change
// compared there with what the outline held when it began. The owner fills in what it knows, starts it and
// touches nothing else until it is done; the reading thread touches only this.
namespace store {

class TableRead
{
public:
    TableRead() = default;
    TableRead(const TableRead &) = delete;
    TableRead &operator=(const TableRead &) = delete;
    // The read ends at once (interrupt) and its thread is waited for.
    ~TableRead();

    // What the owner knows when it starts the read.
    QString path;
    std::vector<KnownRow> known;
    std::optional<quint32> knownCounter;
    // A read for a load, not a reload: in parts of these (NoteFile::setReadInParts), never waiting for another
    // program's lock (the load then reads the file itself, waiting as it does), nothing compared.
    bool forLoad = false;
    int parts = 1;
    qint64 rowsEach = 0;

    // Starts the thread; done, when given, is called on it at the end.
    void start(std::function<void()> done = {});
    bool isDone() const { return m_done; }
    // Waits for the thread to end.
    void wait();
    // Ends the read at its next row; safe from any thread.
    void interrupt();

    // What it read, once done.
    bool read = false;
    bool html = false;
    std::optional<quint32> counter;
    std::optional<FileIdentity> identity;
    RowComparison comparison;
    // For a load, or when notes were added, removed or moved: every row read, in stored order, with the blocks
    // of their texts.
    LoadedRows rows;
    TextArena texts;

private:
    void run();

    std::atomic<bool> m_done{false};
    std::function<void()> m_whenDone;
    std::thread m_thread;
    // The reading thread's own connection, opened and closed under the lock, so another thread may end its read
    // at any moment.
    NoteFile m_file;
    std::mutex m_fileLock;
};

} // namespace store
