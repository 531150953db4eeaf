#pragma once

#include <QByteArray>
#include <QString>

// The web transfer: a GET in a module of its own (online/webtransfer.cpp), loaded with the first request,
// so the transfer library and its TLS libraries are mapped only by sessions that check the version.
namespace online {

inline const QString UserAgent = QStringLiteral("Mozilla/5.0 Gecko/41.0 Firefox/41.0");
constexpr int defaultTimeoutMs = 15000;
// Far more than any version text; a longer answer ends the transfer as a failure.
constexpr qsizetype maxAnswerBytes = 64 * 1024;

struct HttpAnswer
{
    bool ok = false;
    QByteArray body;
    QString error;
};

// The module's entry point, looked up by this name: fills answer.
using HttpGetter = void (*)(const QString &address, int timeoutMs, HttpAnswer *answer);
inline constexpr const char *httpGetterName = "quillory_httpGet";

} // namespace online
