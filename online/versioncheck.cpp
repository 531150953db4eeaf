/*
 * Builds the addresses the version check and the links use, fetches an address off the calling
 * thread, and turns the answer into a message. A PendingCheck starts a thread that runs httpGet,
 * then queues the answer to the context object's own thread, where the callback runs. Owner and
 * thread meet only in a shared mailbox, and destroying the PendingCheck empties it, which cancels
 * delivery but not the transfer.
 */
#include "online/versioncheck.h"

#include "base/modules.h"
#include "base/notetext.h"
#include "base/settings.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace online {

QString versionAddress(const QString &site)
{
    return site + QStringLiteral("/ZELQ_Quillory_SQL_Version.php?v=") + base::ProductVersion;
}

QString productPageAddress(const QString &site)
{
    return site + QStringLiteral("/ZELQ_Quillory.php?s=ZELQ_Quillory_SQL&v=") + base::ProductVersion;
}

QString mailAddress()
{
    return QStringLiteral("mailto:") + base::MakerMailAddress + QStringLiteral("?cc=") + base::MakerMailAddressCc +
           QStringLiteral("&subject=[ZELQ Quillory 2]&body=Hello");
}

HttpAnswer httpGet(const QString &address, int timeoutMs)
{
    HttpAnswer answer;
    QString error;
    const auto get =
        reinterpret_cast<HttpGetter>(base::moduleFunction(QStringLiteral("quillory_http"), httpGetterName, &error));
    if (!get) {
        answer.error = QCoreApplication::translate("VersionCheck", "Can't load the web transfer: %1").arg(error);
        return answer;
    }
    get(address, timeoutMs, &answer);
    return answer;
}

namespace {
// Counts transfer threads, not owners: a check whose PendingCheck is gone still counts until its
// transfer ends.
std::atomic<int> running{0};
} // namespace

int checksRunning()
{
    return running.load();
}

// The mutex guards both fields once the thread runs; a null context means the owner has gone.
struct PendingCheck::Mailbox
{
    std::mutex mutex;
    QObject *context = nullptr;
    std::function<void(const HttpAnswer &)> done;
};

PendingCheck::PendingCheck(const QString &address, int timeoutMs, QObject *context,
                           std::function<void(const HttpAnswer &)> done)
    : m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->context = context;
    m_mailbox->done = std::move(done);
    // Detached: a quit never waits for a silent server; the thread keeps only the mailbox alive.
    ++running;
    // The count goes up before the thread exists, so its countdown can't come first.
    std::thread([mailbox = m_mailbox, address, timeoutMs] {
        // Counted down whichever way the thread ends.
        const std::unique_ptr<std::atomic<int>, void (*)(std::atomic<int> *)> counted(
            &running, [](std::atomic<int> *n) { --*n; });
        const HttpAnswer answer = httpGet(address, timeoutMs);
        // Held across the test and the post, so the destructor can't clear the context between
        // them.
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        if (!mailbox->context)
            return;
        QMetaObject::invokeMethod(
            mailbox->context,
            [mailbox, answer] {
                std::function<void(const HttpAnswer &)> done;
                {
                    const std::lock_guard<std::mutex> held(mailbox->mutex);
                    // Read only at delivery: if the owner went while the call was queued, this
                    // copy is empty and nothing runs.
                    done = mailbox->done;
                }
                // done() may end this request's owner, so it runs without the lock.
                if (done)
                    done(answer);
            },
            Qt::QueuedConnection);
    }).detach();
}

PendingCheck::~PendingCheck()
{
    const std::lock_guard<std::mutex> lock(m_mailbox->mutex);
    m_mailbox->context = nullptr;
    m_mailbox->done = nullptr;
}

QString answerText(const HttpAnswer &answer)
{
    return answer.ok ? QString::fromLatin1(answer.body) : answer.error;
}

QString checkMessage(const QString &answer, const QString &productVersion)
{
    const QString start = answer == productVersion
                              ? QString()
                              : QCoreApplication::translate(
                                    "VersionCheck", "There is a different version. Go to Download Page ?\r\n\r\n");
    return start + QCoreApplication::translate("VersionCheck", "Version on server: %1").arg(answer);
}

// On demand, a fixed string of zeros replaces the stored day, so an earlier check today doesn't
// hold this one back.
bool checkDue(CheckMode mode, const QString &checkVersionDay, const QDateTime &now)
{
    const QString day = mode == CheckMode::OnDemand ? QStringLiteral("00000000") : checkVersionDay;
    return base::dayStamp(now) != day;
}

} // namespace online
