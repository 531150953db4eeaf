#pragma once

#include "base/images.h"

#include <QString>

// Where outcomes are shown: the status bar's text fields 1 to 4 and its picture field.
class StatusLine
{
public:
    virtual ~StatusLine() = default;
    virtual void showStatus(int field, const QString &text) = 0;
    virtual void showStatusImage(Image image) = 0;
};
