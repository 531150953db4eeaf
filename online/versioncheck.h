#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The version check's addresses, its HTTP request and its message; the links opened on the desktop.
namespace online {

inline const QString CompilerName = QStringLiteral(QUILLORY_COMPILER_NAME);
inline const QString CompilerSiteAddress = QStringLiteral(QUILLORY_COMPILER_SITE);
inline const QString UserAgent = QStringLiteral("Mozilla/5.0 Gecko/41.0 Firefox/41.0");
constexpr int defaultTimeoutMs = 15000;
// Far more than any version text; a longer answer ends the transfer as a failure.
constexpr qsizetype maxAnswerBytes = 64 * 1024;

enum class CheckMode { Automatic, OnDemand };

QString versionAddress(const QString &site);
QString productPageAddress(const QString &site);
QString mailAddress();

struct HttpAnswer
{
    bool ok = false;
    QByteArray body;
    QString error;
};

// A blocking GET that follows redirects (within http and https), sends the program's User-Agent,
// takes the body whatever the status, and fails after timeoutMs or past maxAnswerBytes.
HttpAnswer httpGet(const QString &address, int timeoutMs = defaultTimeoutMs);

// The answer as the box shows it: the body one character per byte, or the failure's description.
QString answerText(const HttpAnswer &answer);
QString checkMessage(const QString &answer, const QString &productVersion);
// False when the check was already declined today.
bool checkDue(CheckMode mode, const QString &checkVersionDay, const QDateTime &now);

} // namespace online
