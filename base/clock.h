#pragma once

#include <QDateTime>

// The local clock; tests set the time instead.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};
