#include "page/htmlview.h"

#include <QBuffer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <map>

namespace {

// Serves the content of each view from memory, so notes of any size are shown (a data: address
// holds at most 2 MB) and showing one is no navigation of the view's own.
class NoteSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void publish(const QString &key, const QString &html) { m_pages[key] = html.toUtf8(); }
    void withdraw(const QString &key) { m_pages.erase(key); }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const auto page = m_pages.find(job->requestUrl().path());
        if (page == m_pages.end()) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(page->second);
        buffer->open(QIODevice::ReadOnly);
        job->reply("text/html;charset=utf-8", buffer);
    }

private:
    std::map<QString, QByteArray> m_pages;
};

NoteSchemeHandler *schemeHandler()
{
    static NoteSchemeHandler *handler = [] {
        auto *made = new NoteSchemeHandler(QWebEngineProfile::defaultProfile());
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(HtmlView::noteScheme, made);
        return made;
    }();
    return handler;
}

// Learns of the navigations the page begins by itself, such as a followed link.
class NotePage : public QWebEnginePage
{
public:
    NotePage(HtmlView *view) : QWebEnginePage(view), m_view(view) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    HtmlView *m_view;
};

} // namespace

class NotePageAccess
{
public:
    static void record(HtmlView *view, const QUrl &url, bool replace) { view->recordNavigation(url, replace); }
};

namespace {
bool NotePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame && url.scheme() != QLatin1String(HtmlView::noteScheme) && type != NavigationTypeBackForward &&
        type != NavigationTypeReload)
        NotePageAccess::record(m_view, url, type == NavigationTypeRedirect);
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
} // namespace

void HtmlView::registerNoteScheme()
{
    QWebEngineUrlScheme scheme(noteScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

HtmlView::~HtmlView()
{
    schemeHandler()->withdraw(m_key);
}

HtmlView::HtmlView(QWidget *parent) : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("HtmlView"));
    setPage(new NotePage(this));
    schemeHandler();
    setUrl(QUrl(blankAddress));
}

void HtmlView::setContent(const QString &html)
{
    m_content = html;
    m_showsContent = true;
    loadContent();
}

void HtmlView::loadContent()
{
    // A key never used before in this process, so the engine never serves an older page from its cache.
    static quint64 serial = 0;
    schemeHandler()->withdraw(m_key);
    m_key = QStringLiteral("/note/") + QString::number(++serial);
    const QString key = m_key;
    schemeHandler()->publish(key, m_content);
    QUrl url;
    url.setScheme(QString::fromLatin1(noteScheme));
    url.setPath(key);
    emit contentLoadStarted();
    page()->load(url);
}

void HtmlView::recordNavigation(const QUrl &url, bool replace)
{
    m_showsContent = false;
    const QString address = url.toString();
    // A back step's own load is no new entry. A blank page may load without asking, so a target that
    // never came is simply forgotten at the next navigation.
    const bool backStep = !m_backTarget.isEmpty() && address == m_backTarget;
    m_backTarget.clear();
    if (backStep)
        return;
    if (replace) {
        m_history[m_index] = address;
        return;
    }
    // Loading the current address again (the first blank page, a reload) is no new entry.
    if (address == currentAddress())
        return;
    m_history = m_history.mid(0, m_index + 1);
    m_history << address;
    m_index = int(m_history.size()) - 1;
}

void HtmlView::navigate(const QString &address)
{
    if (address.isEmpty())
        return;
    // The address exactly as typed: nothing is added to it.
    page()->load(QUrl(address));
}

void HtmlView::goBack()
{
    if (!m_showsContent) {
        if (m_index == 0)
            return;
        --m_index;
    }
    m_showsContent = false;
    m_backTarget = m_history[m_index];
    page()->load(QUrl(m_backTarget));
}

void HtmlView::reloadPage()
{
    if (m_showsContent)
        loadContent();
    else
        page()->load(QUrl(currentAddress()));
}

void HtmlView::stopLoading()
{
    stop();
}
