#include "store/backgroundwork.h"

#include <QFileInfo>

namespace store {

BackgroundWork::BackgroundWork(Notebook &book, Window &window, int lookMs, QObject *parent)
    : QObject(parent), m_book(book), m_window(window)
{
    connect(&m_orderTimer, &QTimer::timeout, this, &BackgroundWork::storeOrderPart);
    m_orderTimer.setSingleShot(true);
    book.setCatchUpHooks({[this] {
                              m_window.beforeReading();
                              return m_window.selection();
                          },
                          [this](const ReloadOutcome &outcome) { noteCaughtUp(outcome); }});
    if (lookMs <= 0)
        return;
    connect(&m_lookTimer, &QTimer::timeout, this, &BackgroundWork::readInBackground);
    m_lookTimer.start(lookMs);
    m_watchTimer.setSingleShot(true);
    m_watchTimer.setInterval(100);
    connect(&m_watchTimer, &QTimer::timeout, this, &BackgroundWork::readInBackground);
    const auto changed = [this] {
        // A file renamed over the path is no longer watched by its name: the name is watched anew.
        m_watchedPath.clear();
        m_watchTimer.start();
    };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
    book.setPathObserver([this] { watchPath(); });
    watchPath();
}

BackgroundWork::~BackgroundWork()
{
    m_book.setPathObserver({});
    m_book.setCatchUpHooks({});
    // A read that would announce its end to this object ends first.
    m_book.dropBackgroundRead();
}

void BackgroundWork::noteCaughtUp(const ReloadOutcome &outcome)
{
    // Told once the write under way is over, which may move the selection and the page itself.
    m_caughtUpSelection = outcome.selected >= 0 && outcome.selected < m_book.count() ? m_book.note(outcome.selected).serial : 0;
    m_caughtUpPage.showPageAnew = m_caughtUpPage.showPageAnew || outcome.showPageAnew;
    m_caughtUpPage.pageReleased = m_caughtUpPage.pageReleased || outcome.pageReleased;
    if (!std::exchange(m_caughtUpPending, true))
        QMetaObject::invokeMethod(this, &BackgroundWork::tellCaughtUp, Qt::QueuedConnection);
}

void BackgroundWork::tellCaughtUp()
{
    m_caughtUpPending = false;
    ReloadOutcome told;
    told.reloaded = true;
    // The write chose its own selection and page, if any; what the read left is kept only where it did not.
    told.selected = m_window.selection() >= 0 ? -1 : m_book.positionOfSerial(m_caughtUpSelection);
    told.pageReleased = m_caughtUpPage.pageReleased && m_book.pagePosition() < 0;
    told.showPageAnew = m_caughtUpPage.showPageAnew && !m_book.isModified() && m_book.pagePosition() >= 0;
    m_caughtUpPage = {};
    emit readAnew(told);
}

void BackgroundWork::watchPath()
{
    const QString path = m_book.path();
    if (path == m_watchedPath && m_watcher.files().contains(path))
        return;
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_watchedPath = path;
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (file.exists())
        m_watcher.addPath(path);
    m_watcher.addPath(file.absolutePath());
}

void BackgroundWork::storeOrderLater()
{
    if (m_book.orderPending() && !m_orderTimer.isActive())
        m_orderTimer.start(0);
}

void BackgroundWork::storeOrderPart()
{
    if (!m_book.orderPending())
        return;
    // Never under a dialog, a menu or a drag, nor during long work or the quit: later, then.
    if (!m_window.idle()) {
        m_orderTimer.start(200);
        return;
    }
    // A file renamed over the path is followed first; another writer's notes are read in first, on a thread of their
    // own; the store goes on once they are in.
    if (followFileAtPath()) {
        m_orderTimer.start(50);
        return;
    }
    if (m_book.changedByOthers()) {
        m_orderTimer.start(50);
        readInBackground();
        return;
    }
    const StatementOutcome stored = m_book.storeOrderStep(Notebook::orderRowsAStep);
    // The file is held elsewhere or failed: tried again a while later.
    m_orderTimer.start(stored.ok ? 0 : 1000);
    if (stored.tried && !stored.ok)
        emit orderNotStored(m_book.lastError());
}

bool BackgroundWork::followFileAtPath()
{
    if (!m_book.pathHoldsAnotherFile())
        return false;
    if (!m_window.idle()) {
        m_watchTimer.start();
        return true;
    }
    m_window.beforeReading();
    if (const std::optional<ReloadOutcome> followed = m_book.followFileAtPath(m_window.selection()))
        emit readAnew(*followed);
    return true;
}

void BackgroundWork::lookNow()
{
    storeOrderLater();
    watchPath();
    if (followFileAtPath() || !m_window.idle() || !m_book.changedByOthers())
        return;
    m_window.beforeReading();
    emit readAnew(m_book.reload(m_window.selection()));
}

void BackgroundWork::readInBackground()
{
    storeOrderLater();
    watchPath();
    if (m_window.quitting() || followFileAtPath() || m_book.reloadInBackgroundRunning() || !m_book.changedByOthers())
        return;
    // The reading thread tells this object through its event queue.
    const bool started = m_book.startReloadInBackground(
        [this] { QMetaObject::invokeMethod(this, &BackgroundWork::takeRead, Qt::QueuedConnection); });
    if (!started)
        lookNow();
}

void BackgroundWork::takeRead()
{
    if (!m_book.reloadInBackgroundRunning() || !m_book.reloadInBackgroundDone())
        return;
    // Never under a dialog, a menu or a drag, which hold positions of the outline: taken in once they end.
    if (!m_window.idle()) {
        QTimer::singleShot(50, this, &BackgroundWork::takeRead);
        return;
    }
    m_window.beforeReading();
    // Out of date (this program or another wrote again meanwhile): the next look reads anew.
    if (const std::optional<ReloadOutcome> reloaded = m_book.finishReloadInBackground(m_window.selection()))
        emit readAnew(*reloaded);
}

} // namespace store
