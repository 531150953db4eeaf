/*
 * Places a row of browser buttons and an address field by fixed pixel arithmetic above an area for
 * HTML notes. That area holds a white page until the first call of view() creates the browser view
 * over it. From then on both share one rectangle, and the view's load signals decide whether the
 * white page covers it.
 */
#include "page/htmlpanel.h"

#include "page/htmlview.h"
#include "resources/imagecatalogue.h"

#include <QLineEdit>
#include <QToolButton>

namespace {
QToolButton *pictureButton(QWidget *parent, const ImageCatalogue &catalogue, Image image, const QString &tip,
                           const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(catalogue.icon(image));
    button->setToolTip(tip);
    // A picture alone says nothing to a screen reader: the button is named as its tooltip names it.
    button->setAccessibleName(tip);
    button->setAutoRaise(false);
    return button;
}
} // namespace

HtmlPanel::HtmlPanel(const ImageCatalogue &catalogue, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HtmlPanel"));
    m_cancel = pictureButton(this, catalogue, Image::CancelLoad, tr("Cancel Load"), QStringLiteral("CancelLoadButton"));
    m_go = pictureButton(this, catalogue, Image::GoToUrl, tr("Go to URL"), QStringLiteral("GoToUrlButton"));
    m_reload = pictureButton(this, catalogue, Image::Reload, tr("Reload Page"), QStringLiteral("ReloadPageButton"));
    m_back = pictureButton(this, catalogue, Image::Back, tr("Back"), QStringLiteral("BackButton"));
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("AddressField"));
    m_address->setAccessibleName(tr("Address"));
    if (const auto font = catalogue.font(FontRole::HtmlAddress))
        m_address->setFont(*font);
    m_blank = new QWidget(this);
    m_blank->setObjectName(QStringLiteral("HtmlViewBlank"));
    // Without this a plain child widget does not paint its palette's Window colour, and the page
    // would not be white.
    m_blank->setAutoFillBackground(true);
    QPalette white = m_blank->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_blank->setPalette(white);
    // These positions equal what layoutChildren computes for a panel of 492 by 410: Cancel at 492
    // - 37 = 455, the address 492 - 162 = 330 wide.
    m_back->setGeometry(0, 3, 30, 25);
    m_reload->setGeometry(35, 3, 30, 25);
    m_cancel->setGeometry(455, 3, 35, 25);
    m_go->setGeometry(405, 3, 45, 25);
    m_address->setGeometry(70, 3, 330, 25);
    m_blank->setGeometry(0, 30, 490, 380);
}

HtmlView *HtmlPanel::view()
{
    if (!m_view) {
        m_view = new HtmlView(this);
        // Creating the view causes no resize of the panel, so it takes its place from the blank
        // page.
        m_view->setGeometry(m_blank->geometry());
        m_blank->hide();
        m_view->show();
        // While a note loads (a big one takes seconds), a blank page covers the one shown before.
        // (layoutChildren keeps the blank page where the view is.)
        connect(m_view, &HtmlView::contentLoadStarted, this, [this] {
            // The view was created later and so is stacked above the blank page; showing alone
            // would leave it behind.
            m_blank->raise();
            m_blank->show();
        });
        // Hides on failure too, so a failed load does not leave the panel blank.
        connect(m_view, &HtmlView::loadFinished, m_blank, &QWidget::hide);
    }
    return m_view;
}

QWidget *HtmlPanel::viewArea() const
{
    return m_view ? static_cast<QWidget *>(m_view) : m_blank;
}

void HtmlPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void HtmlPanel::layoutChildren()
{
    const int w = width();
    m_cancel->setGeometry(w - 37, 3, 35, 25);
    m_go->setGeometry(w - 87, 3, 45, 25);
    // Ends at w - 92, five pixels before Go.
    m_address->setGeometry(70, 3, w - 162, 25);
    viewArea()->setGeometry(0, 30, w - 2, height() - 30);
    m_blank->setGeometry(0, 30, w - 2, height() - 30);
}
