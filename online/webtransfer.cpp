// The web transfer module: libcurl behind the program's one GET.
#include "online/http.h"

#include <QCoreApplication>

#include <curl/curl.h>

using online::maxAnswerBytes;
using online::UserAgent;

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

// Fills answer: a blocking GET that follows redirects (within http and https), sends the program's
// User-Agent, takes the body whatever the status, and fails after timeoutMs or past maxAnswerBytes.
extern "C" Q_DECL_EXPORT void quillory_httpGet(const QString &address, int timeoutMs, online::HttpAnswer *out)
{
    online::HttpAnswer &answer = *out;
    answer = {};
    CURL *curl = curl_easy_init();
    if (!curl) {
        answer.error = QCoreApplication::translate("VersionCheck", "Can't start the transfer");
        return;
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
        answer.error =
            QCoreApplication::translate("VersionCheck", "The answer is longer than %1 bytes").arg(maxAnswerBytes);
    } else if (result != CURLE_OK) {
        answer.error =
            errorBuffer[0] ? QString::fromLocal8Bit(errorBuffer) : QString::fromLatin1(curl_easy_strerror(result));
    } else {
        answer.ok = true;
        answer.body = received.body;
    }
}
