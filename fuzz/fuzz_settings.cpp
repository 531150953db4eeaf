// The settings file as any program or person may have left it: read, fitted to a desktop, written back.
#include "base/settings.h"
#include "fuzzinput.h"

#include <QRect>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzinput::write(QStringLiteral("ZELQ_Quillory_SQL.ini"), fuzzinput::bytes(data, size));
    base::AppSettings settings;
    QString current;
    base::RecentFiles recent;
    base::readSettings(path, settings, current, recent);
    const base::WindowPlace place{settings.windowX, settings.windowY, settings.windowWidth, settings.windowHeight};
    for (const QRect &desktop : {QRect(0, 0, 1920, 1080), QRect(-1920, -200, 3840, 1280), QRect(0, 0, 1, 1)}) {
        const base::WindowPlace fitted = base::fitToDesktop(place, desktop);
        if (fitted.width > desktop.width() || fitted.height > desktop.height())
            __builtin_trap();
        // It comes up on the desktop, at a size that can be used.
        if (!desktop.isEmpty() && (fitted.width < std::min(100, desktop.width()) ||
                                   fitted.height < std::min(80, desktop.height()) || fitted.x > desktop.right() ||
                                   fitted.x + fitted.width - 1 < desktop.left() || fitted.y > desktop.bottom() ||
                                   fitted.y + fitted.height - 1 < desktop.top()))
            __builtin_trap();
    }
    base::writeSettingsAtQuit(path, place, current, recent);
    return 0;
}
