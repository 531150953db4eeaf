/*
 * Builds a small white window of fixed size, with labels, two pictures and an OK button at fixed
 * coordinates. The catalogue supplies pictures and fonts during construction only; no reference to
 * it is kept. Clicks on the pictures arrive through an event filter and leave as signals, so
 * whoever connects to them decides what happens. A close goes through only after closeWindow() has
 * set m_closing, and an accepted close also deletes the window.
 */
#include "app/aboutwindow.h"

#include "base/settings.h"
#include "online/versioncheck.h"
#include "resources/imagecatalogue.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The white background is painted only because autoFillBackground is on. It makes the label
// opaque, so it hides whatever the window paints beneath it. If the catalogue has no font for the
// role, the label keeps the inherited one.
QLabel *greyLabel(QWidget *parent, const QString &name, const QRect &place, const ImageCatalogue &catalogue,
                  FontRole font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 128, 128));
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    label->setPalette(palette);
    if (const auto chosen = catalogue.font(font))
        label->setFont(*chosen);
    return label;
}

// The pixmap is not scaled, so an image larger than the given place is cut off. QLabel has no
// clicked signal; the caller has to install the event filter that makes the picture clickable.
QLabel *picture(QWidget *parent, const QString &name, const QRect &place, const QImage &image)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setPixmap(QPixmap::fromImage(image));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

AboutWindow::AboutWindow(const ImageCatalogue &catalogue, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    // The window deletes itself after an accepted close, so it has to be created with new and no
    // pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(495, 200);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(white);

    m_makerPicture =
        picture(this, QStringLiteral("MakerPicture"), QRect(10, 15, 32, 32), catalogue.image(Image::Program));
    greyLabel(this, QStringLiteral("AboutTitle"), QRect(50, 5, 390, 25), catalogue, FontRole::AboutTitle)
        ->setText(base::ProductName);
    greyLabel(this, QStringLiteral("AboutVersion"), QRect(60, 35, 370, 20), catalogue, FontRole::AboutVersion)
        ->setText(tr("Version: %1").arg(base::ProductVersion));
    greyLabel(this, QStringLiteral("AboutCredits"), QRect(10, 65, 475, 95), catalogue, FontRole::AboutCredits)
        ->setText(credits());
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("AboutOk"));
    ok->setGeometry(205, 165, 80, 25);
    connect(ok, &QPushButton::clicked, this, &AboutWindow::closeWindow);
    m_compilerPicture =
        picture(this, QStringLiteral("CompilerPicture"), QRect(455, 163, 32, 32), catalogue.image(Image::Compiler));
    m_makerPicture->installEventFilter(this);
    m_compilerPicture->installEventFilter(this);

    // Needs the fixed size set above. On an available area of 1920 x 1080 at the origin the center
    // is (959, 539), which puts the top left corner at (712, 439).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

QString AboutWindow::buildTime()
{
    // A constant of the build, shown the same in every time zone.
    return QDateTime::fromSecsSinceEpoch(1554391031, Qt::UTC).toString(QStringLiteral("yyyy.MM.dd HH:mm"));
}

QString AboutWindow::credits()
{
    // The empty first entry leaves a blank line above the text.
    const QStringList lines = {
        QString(),
        tr("Freeware (c) %1 %2").arg(base::MakerName, base::MakerYears),
        u'v' + base::ProductVersion + QStringLiteral(" - ") + base::PlatformLabel + QStringLiteral(" - ") + buildTime(),
        base::MakerSiteAddress + QStringLiteral(" - ") + base::MakerMailAddress,
        base::MakerSiteAddress2 + QStringLiteral(" - ") + base::MakerMailAddressCc,
        tr("Built with %1 - %2").arg(online::CompilerName, online::CompilerSiteAddress),
        tr("Silk icons by Mark James, famfamfam.com, licensed under CC BY 3.0"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void AboutWindow::closeWindow()
{
    // Set before close(), which calls closeEvent() before it returns and would find the request
    // refused otherwise.
    m_closing = true;
    close();
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    // The desktop's close request is ignored; only OK closes the window.
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

void AboutWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0));
    // The version label ends just above y = 55 and the credits start at 65, so neither opaque
    // label covers the line.
    painter.drawLine(10, 55, width() - 10, 55);
    // A one-pixel outline reaches one pixel beyond the width and height it is given. With 494 and
    // 199 its right and bottom edges fall on the last visible column and row.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_makerPicture)
            emit makerPictureClicked();
        else if (watched == m_compilerPicture)
            emit compilerPictureClicked();
    }
    // The release is passed on rather than swallowed, so the label still handles it after the
    // signal.
    return QWidget::eventFilter(watched, event);
}
