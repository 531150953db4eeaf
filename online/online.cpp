/*
 * Checks the web site for the program's version and opens the program's links on the desktop.
 * checkVersion runs from the due test through the transfer to a Yes/No message, then either opens
 * the site or records the day of the check. The links all go through openLink.
 */
#include "online/online.h"

#include "app/desktop.h"
#include "app/mainwindow.h"
#include "app/prompts.h"
#include "page/notetext.h"

#include <QApplication>

namespace online {

void checkVersion(MainWindow &window, CheckMode mode)
{
    AppState &state = window.state();
    if (mode == CheckMode::OnDemand)
        state.settings.checkVersionDay = QStringLiteral("00000000");
    // Read once, so the day tested and the day written agree even if the message stays open past
    // midnight.
    const QDateTime now = state.clock->now();
    if (!checkDue(mode, state.settings.checkVersionDay, now))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString answer = answerText(httpGet(versionAddress(state.siteAddress), state.checkTimeoutMs));
    // Restored before the message, which would otherwise appear under the wait cursor. Override
    // cursors stack, so each set needs its own restore.
    QApplication::restoreOverrideCursor();
    const bool yes = window.prompts().message(app::ProductName + QStringLiteral(" v") + app::ProductVersion,
                                              checkMessage(answer, app::ProductVersion), Prompts::Buttons::YesNo,
                                              Prompts::Icon::Information);
    // Yes returns before the entries are written, so only the other answer records the day.
    if (yes) {
        openLink(window, state.siteAddress);
        return;
    }
    // A read-only settings file keeps its values; the check then runs again at the next start.
    app::writeSettingsEntries(state.settingsFilePath,
                              {{QStringLiteral("Global"), QStringLiteral("Check_Version_Day"), page::dayStamp(now)},
                               {QStringLiteral("Global"), QStringLiteral("Check_Version"), QStringLiteral("1")}});
}

void openWebSite(MainWindow &window)
{
    openLink(window, productPageAddress(window.state().siteAddress));
}

void emailAuthor(MainWindow &window)
{
    openLink(window, mailAddress());
}

void openLink(MainWindow &window, const QString &address)
{
    // Failures of the desktop to open it are not reported.
    window.desktop().openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace online
