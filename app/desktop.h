#pragma once

#include <QDesktopServices>
#include <QUrl>

// Hands files, web addresses and mail links to the desktop's own programs; tests record them instead.
class Desktop
{
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl &url) = 0;
};

class DesktopServices : public Desktop
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};
