#pragma once

#include "base/images.h"

#include <QString>

// Where outcomes are shown: the status bar's text fields 1 to 4 and its picture field.
class StatusLine
{
public:
    virtual ~StatusLine() = default;
    // The field shows text; its tooltip the whole of it, when that says more than a field has room for.
    virtual void showStatus(int field, const QString &text, const QString &whole = QString()) = 0;
    virtual void showStatusImage(Image image) = 0;
};
