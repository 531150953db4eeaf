// The browser engine module: Qt WebEngine behind the Browser interface.
#include "page/browser.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <map>

namespace {

// Serves the notes from memory, so notes of any size are shown (a data: address holds at most 2 MB) and
// showing one is no navigation of the page's own.
class NoteSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void publish(const QString &key, const QByteArray &html) { m_pages[key] = html; }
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
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(Browser::noteScheme, made);
        return made;
    }();
    return handler;
}

// Stands for the new window a link asks for: its first real address loads in the page that asked instead.
class Forwarder : public QWebEnginePage
{
public:
    explicit Forwarder(QWebEnginePage *target) : QWebEnginePage(target), m_target(target) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame && !url.isEmpty() && url.toString() != QLatin1String("about:blank")) {
            m_target->load(url);
            deleteLater();
        }
        return false;
    }

private:
    QWebEnginePage *m_target;
};

// Reports the navigations the page begins, opens links meant for a new window in itself, and shows the
// dialogs its scripts open without holding the window: beside it, a few for each page at the most.
class ReportingPage : public QWebEnginePage
{
public:
    // A script that opens dialogs without end (alert() in a loop) gets this many shown for each page.
    static constexpr int dialogsShown = 3;

    ReportingPage(QWidget *view, const Browser::Events &events) : QWebEnginePage(view), m_view(view), m_events(events)
    {
        QObject::connect(this, &QWebEnginePage::loadStarted, this, [this] { m_dialogs = 0; });
    }

protected:
    // A link meant for a new window opens here: the page made for it passes its first address on.
    QWebEnginePage *createWindow(WebWindowType) override { return new Forwarder(this); }

    void javaScriptAlert(const QUrl &, const QString &message) override { showDialog(message); }
    // Answered as dismissed at once: the answer of a box beside the window cannot be waited for.
    bool javaScriptConfirm(const QUrl &, const QString &message) override
    {
        showDialog(message);
        return false;
    }
    bool javaScriptPrompt(const QUrl &, const QString &message, const QString &, QString *) override
    {
        showDialog(message);
        return false;
    }

    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (isMainFrame && url.scheme() != QLatin1String(Browser::noteScheme) && type != NavigationTypeBackForward &&
            type != NavigationTypeReload && m_events.navigationRequested)
            m_events.navigationRequested(url, type == NavigationTypeRedirect);
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    void showDialog(const QString &message)
    {
        if (++m_dialogs > dialogsShown)
            return;
        auto *box =
            new QMessageBox(QMessageBox::Information, QCoreApplication::translate("Browser", "Message from the page"),
                            message, QMessageBox::Ok, m_view->window());
        box->setObjectName(QStringLiteral("PageDialog"));
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    }

    QWidget *m_view;
    const Browser::Events &m_events;
    int m_dialogs = 0;
};

class WebBrowser : public Browser
{
public:
    WebBrowser(QWidget *parent, Events events) : m_events(std::move(events)), m_view(new QWebEngineView(parent))
    {
        m_view->setObjectName(QStringLiteral("WebEngineView"));
        m_view->setPage(new ReportingPage(m_view, m_events));
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [this] {
            if (m_events.loadStarted)
                m_events.loadStarted();
        });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (m_events.loadFinished)
                m_events.loadFinished(ok);
        });
        QObject::connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, m_view,
                         [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                             if (status != QWebEnginePage::NormalTerminationStatus && m_events.rendererEnded)
                                 m_events.rendererEnded();
                         });
    }
    ~WebBrowser() override
    {
        // The view goes with this object, so it never reports to events that are gone.
        delete m_view;
        schemeHandler()->withdraw(m_key);
    }

    QWidget *widget() override { return m_view; }
    void serve(const QString &key, const QByteArray &html) override
    {
        schemeHandler()->withdraw(m_key);
        m_key = key;
        schemeHandler()->publish(key, html);
    }
    void load(const QUrl &url) override { m_view->page()->load(url); }
    void stop() override { m_view->stop(); }
    void find(const QString &text, bool backward) override
    {
        m_view->findText(text, backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
    }

private:
    Events m_events;
    QWebEngineView *m_view;
    // The page served now.
    QString m_key;
};

} // namespace

// The engine reads its schemes once, when the first of its objects is made; this runs before that.
extern "C" Q_DECL_EXPORT Browser *quillory_makeBrowser(QWidget *parent, Browser::Events events)
{
    static const bool registered = [] {
        // The engine's view draws through OpenGL where it can; where no OpenGL context can be made (switched
        // off, broken drivers) it would crash, so it draws in software there.
        if (QGuiApplication::platformName() != u"offscreen" && !QOpenGLContext().create())
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QWebEngineUrlScheme scheme(Browser::noteScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    Q_UNUSED(registered);
    return new WebBrowser(parent, std::move(events));
}
