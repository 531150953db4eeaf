#pragma once

#include <QDateTime>

// The local clock; tests set the time instead.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};

namespace base {

// Before the first conversion of a time: where the system's local time zone is read anew for each conversion
// (the GNU C library with TZ unset), it is named so that it is read once. The zone is then the one the program
// started in. Nothing elsewhere.
void settleLocalTimeZone();

} // namespace base
