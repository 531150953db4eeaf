#pragma once

#include "online/http.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QObject;

// The version check's addresses, its HTTP request and its message; the links opened on the desktop.
namespace online {

inline const QString CompilerName = QStringLiteral(QUILLORY_COMPILER_NAME);
inline const QString CompilerSiteAddress = QStringLiteral(QUILLORY_COMPILER_SITE);
enum class CheckMode { Automatic, OnDemand };

QString versionAddress(const QString &site);
QString productPageAddress(const QString &site);
QString mailAddress();

// A blocking GET that follows redirects (within http and https), sends the program's User-Agent,
// takes the body whatever the status, and fails after timeoutMs or past maxAnswerBytes.
HttpAnswer httpGet(const QString &address, int timeoutMs = defaultTimeoutMs);

// A GET run on a thread of its own, so the window keeps answering while the server is silent.
// done() runs on the context's thread once the answer is there. Destroying the object abandons the
// request: the transfer ends on its own, and its answer is dropped.
class PendingCheck
{
public:
    PendingCheck(const QString &address, int timeoutMs, QObject *context, std::function<void(const HttpAnswer &)> done);
    ~PendingCheck();
    PendingCheck(const PendingCheck &) = delete;
    PendingCheck &operator=(const PendingCheck &) = delete;

private:
    struct Mailbox;
    std::shared_ptr<Mailbox> m_mailbox;
};

// How many version checks still run on their threads (a quit abandons them; they end on their own).
int checksRunning();

// The answer as the box shows it: the body one character per byte, or the failure's description.
QString answerText(const HttpAnswer &answer);
QString checkMessage(const QString &answer, const QString &productVersion);
// False when the check was already declined today.
bool checkDue(CheckMode mode, const QString &checkVersionDay, const QDateTime &now);

} // namespace online
