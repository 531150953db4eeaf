#include "online/versioncheck.h"

#include "app/settings.h"
#include "page/notetext.h"

#include <QMetaObject>
#include <QObject>

#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace online {

QString versionAddress(const QString &site)
{
    return site + QStringLiteral("/ZELQ_Quillory_SQL_Version.php?v=") + app::ProductVersion;
}

QString productPageAddress(const QString &site)
{
    return site + QStringLiteral("/ZELQ_Quillory.php?s=ZELQ_Quillory_SQL&v=") + app::ProductVersion;
}

QString mailAddress()
{
    return QStringLiteral("mailto:") + app::MakerMailAddress + QStringLiteral("?cc=") + app::MakerMailAddressCc +
           QStringLiteral("&subject=[ZELQ Quillory 2]&body=Hello");
}

namespace {

struct Received
{
    QByteArray body;
    bool tooLong = false;
};

size_t receive(char *data, size_t size, size_t count, void *user)
{
    auto *received = static_cast<Received *>(user);
    const size_t bytes = size * count;
    if (received->body.size() + qsizetype(bytes) > maxAnswerBytes) {
        received->tooLong = true;
        return 0; // ends the transfer
    }
    received->body.append(data, qsizetype(bytes));
    return bytes;
}

} // namespace

HttpAnswer httpGet(const QString &address, int timeoutMs)
{
    HttpAnswer answer;
    CURL *curl = curl_easy_init();
    if (!curl) {
        answer.error = QStringLiteral("Can't start the transfer");
        return answer;
    }
    Received received;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = address.toUtf8();
    const QByteArray agent = UserAgent.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Only web addresses: a redirect must not make the program read a local file or another protocol.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (received.tooLong) {
        answer.error = QStringLiteral("The answer is longer than %1 bytes").arg(maxAnswerBytes);
    } else if (result != CURLE_OK) {
        answer.error = errorBuffer[0] ? QString::fromLocal8Bit(errorBuffer) : QString::fromLatin1(curl_easy_strerror(result));
    } else {
        answer.ok = true;
        answer.body = received.body;
    }
    return answer;
}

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
    std::thread([mailbox = m_mailbox, address, timeoutMs] {
        const HttpAnswer answer = httpGet(address, timeoutMs);
        const std::lock_guard<std::mutex> lock(mailbox->mutex);
        if (!mailbox->context)
            return;
        QMetaObject::invokeMethod(
            mailbox->context,
            [mailbox, answer] {
                std::function<void(const HttpAnswer &)> done;
                {
                    const std::lock_guard<std::mutex> held(mailbox->mutex);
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
                              : QStringLiteral("There is a different version. Go to Download Page ?\r\n\r\n");
    return start + QStringLiteral("Version on server: ") + answer;
}

bool checkDue(CheckMode mode, const QString &checkVersionDay, const QDateTime &now)
{
    const QString day = mode == CheckMode::OnDemand ? QStringLiteral("00000000") : checkVersionDay;
    return page::dayStamp(now) != day;
}

} // namespace online
