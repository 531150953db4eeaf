#include "app/helpwindow.h"

#include "app/languages.h"

#include <QLocale>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Help"));
    resize(620, 560);
    m_page = new QTextBrowser(this);
    m_page->setObjectName(QStringLiteral("HelpPage"));
    m_page->setAccessibleName(tr("Help"));
    // Links to other sites open in the user's browser; the manual's own pages open here.
    m_page->setOpenExternalLinks(true);
    m_page->setSource(QUrl(app::manualAddress(QLocale())));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}
