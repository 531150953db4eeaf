#include "page/htmlview.h"

#include "base/modules.h"
#include "page/openglsharing.h"

#include <QLabel>

HtmlView::HtmlView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HtmlView"));
    // Before the engine's libraries are loaded: they look for the shared context as they start.
    page::shareOpenGLContexts();
    QString error;
    if (const auto maker = reinterpret_cast<BrowserMaker>(
            base::moduleFunction(QStringLiteral("quillory_browser"), browserMakerName, &error))) {
        Browser::Events events;
        events.navigationRequested = [this](const QUrl &url, bool replace) { recordNavigation(url, replace); };
        events.loadStarted = [this] { emit loadStarted(); };
        events.loadFinished = [this](bool ok) {
            if (ok)
                m_rendererRestarted = false;
            emit loadFinished(ok);
        };
        events.rendererEnded = [this] { rendererEnded(); };
        m_browser.reset(maker(this, std::move(events)));
        setFocusProxy(m_browser->widget());
        load(QUrl(blankAddress));
    } else {
        m_failure = new QLabel(this);
        m_failure->setObjectName(QStringLiteral("HtmlViewFailure"));
        m_failure->setTextFormat(Qt::PlainText);
        m_failure->setWordWrap(true);
        m_failure->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_failure->setText(tr("HTML notes cannot be shown: the browser engine did not load.\n%1").arg(error));
    }
}

// The engine withdraws what it still serves when it goes.
HtmlView::~HtmlView() = default;

QWidget *HtmlView::engineWidget() const
{
    return m_browser ? m_browser->widget() : nullptr;
}

void HtmlView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (QWidget *shown = m_browser ? m_browser->widget() : m_failure)
        shown->setGeometry(rect());
}

void HtmlView::load(const QUrl &url)
{
    // Without an engine every load ends at once, unmade, so nothing waits for it.
    if (m_browser)
        m_browser->load(url);
    else
        emit loadFinished(false);
}

void HtmlView::setContent(const QString &html)
{
    m_content = html;
    m_showsContent = true;
    // Back never returns to an earlier note: the history keeps no content but this one's.
    for (int i = int(m_history.size()) - 1; i >= 0; --i) {
        if (!m_history[i].isNull())
            continue;
        m_history.removeAt(i);
        if (m_index >= i && m_index > 0)
            --m_index;
    }
    loadContent();
}

QString HtmlView::currentAddress() const
{
    for (int i = m_index; i >= 0; --i) {
        if (!m_history[i].isNull())
            return m_history[i];
    }
    return blankAddress;
}

void HtmlView::loadContent()
{
    // A key never used before in this process, so the engine never serves an older page from its cache.
    static quint64 serial = 0;
    const QString key = QStringLiteral("/note/") + QString::number(++serial);
    if (m_browser)
        m_browser->serve(key, m_content.toUtf8());
    QUrl url;
    url.setScheme(QString::fromLatin1(Browser::noteScheme));
    url.setPath(key);
    emit contentLoadStarted();
    load(url);
}

void HtmlView::recordNavigation(const QUrl &url, bool replace)
{
    const QString address = url.toString();
    // A back step's own load is no new entry. A blank page may load without asking, so a target that
    // never came is simply forgotten at the next navigation.
    const bool backStep = !m_backTarget.isEmpty() && address == m_backTarget;
    m_backTarget.clear();
    if (backStep)
        return;
    const bool fromContent = m_showsContent;
    m_showsContent = false;
    if (replace && !fromContent && !m_history[m_index].isNull()) {
        m_history[m_index] = address;
        return;
    }
    // Loading the current address again (the first blank page, a reload) is no new entry.
    if (!fromContent && address == currentAddress())
        return;
    m_history = m_history.mid(0, m_index + 1);
    // A link followed from a note's content: back returns to that content.
    if (fromContent && !m_history[m_index].isNull())
        m_history << contentEntry;
    m_history << address;
    m_index = int(m_history.size()) - 1;
}

void HtmlView::rendererEnded()
{
    // What was shown is loaded again in a new renderer, once until a page loads: a page that ends its
    // renderer each time it loads is not loaded without end.
    if (m_rendererRestarted)
        return;
    m_rendererRestarted = true;
    // After the engine has finished telling of the end.
    QMetaObject::invokeMethod(this, &HtmlView::reloadPage, Qt::QueuedConnection);
}

void HtmlView::navigate(const QString &address)
{
    if (address.isEmpty())
        return;
    // The address exactly as typed: nothing is added to it.
    load(QUrl(address));
}

void HtmlView::goBack()
{
    // From a note's content shown over a page, back leaves it for that page; from a page (or a note's
    // content a link was followed from), back goes one entry back. The blank start page is no earlier
    // page to a note: over it, back does nothing.
    const int target = m_showsContent && !m_history[m_index].isNull() ? m_index : m_index - 1;
    if (target < 0 || (m_showsContent && target == 0 && m_history[0] == blankAddress))
        return;
    m_index = target;
    if (m_history[m_index].isNull()) {
        m_showsContent = true;
        loadContent();
        return;
    }
    m_showsContent = false;
    m_backTarget = m_history[m_index];
    load(QUrl(m_backTarget));
}

void HtmlView::reloadPage()
{
    if (m_showsContent)
        loadContent();
    else
        load(QUrl(currentAddress()));
}

void HtmlView::findText(const QString &text, bool backward)
{
    if (m_browser)
        m_browser->find(text, backward);
}

void HtmlView::stopLoading()
{
    if (m_browser)
        m_browser->stop();
}
