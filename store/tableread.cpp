#include "store/tableread.h"

#include "store/noterows.h"

namespace store {

TableRead::~TableRead()
{
    interrupt();
    wait();
}

void TableRead::start(std::function<void()> done)
{
    m_whenDone = std::move(done);
    m_thread = std::thread([this] { run(); });
}

void TableRead::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void TableRead::interrupt()
{
    const std::lock_guard<std::mutex> lock(m_fileLock);
    m_file.interrupt();
}

void TableRead::run()
{
    bool open = false;
    {
        const std::lock_guard<std::mutex> lock(m_fileLock);
        m_file.setPath(path);
        if (forLoad) {
            m_file.setReadInParts(parts, rowsEach);
            m_file.setLockWait([] { return false; });
        }
        open = m_file.connect();
    }
    // The rows whose titles and texts the outline holds share them: only what changed takes memory.
    KnownContents held;
    held.reserve(known.size());
    for (const KnownRow &row : known)
        held.add(row.id, row.title, row.text, row.fontName);
    held.sort();
    read = open && m_file.readAllNotes(rows, &texts, forLoad ? nullptr : &held);
    html = m_file.readHtml();
    counter = m_file.knownCounter();
    identity = m_file.loadedIdentity();
    {
        const std::lock_guard<std::mutex> lock(m_fileLock);
        m_file.close();
    }
    if (!forLoad && read)
        comparison = compareRows(known, rows);
    // Only contents changed (or nothing could be read): the rows are not needed whole.
    if (!forLoad && (comparison.sameShape || !read)) {
        rows.clear();
        texts.clear();
    }
    // Its memory goes now, not with the read.
    known = {};
    m_done = true;
    if (m_whenDone)
        m_whenDone();
}

} // namespace store
