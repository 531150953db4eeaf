#include "base/clock.h"

#include <QFileInfo>

namespace base {

void settleLocalTimeZone()
{
#if defined(Q_OS_LINUX)
    // With TZ unset, the C library looks at /etc/localtime again for every conversion to or from local time
    // (a step that keeps thousands of revisions converts thousands of times); named, the zone is read once.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
#endif
}

} // namespace base
