/*
 * Builds a fixed-size tool window with a chart of icons, a number field and an OK button. OK only
 * emits applied() and leaves the window open; the receiver reads chosenIcon() and then closes it.
 */
#include "outline/iconchooser.h"

#include "resources/imagecatalogue.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

IconChooser::IconChooser(const ImageCatalogue &catalogue, int preset, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("IconChooser"));
    setWindowTitle(QStringLiteral("Select new Icon"));
    // Closing also destroys the dialog, so a pointer to it must not be kept in use afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(330, 195);

    auto *chart = new QLabel(this);
    chart->setObjectName(QStringLiteral("IconChart"));
    chart->setPixmap(QPixmap::fromImage(catalogue.image(Image::IconChart)));
    chart->setGeometry(10, 10, 310, 140);

    // The field's range keeps a typed number within the thirty icons.
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("IconNumber"));
    m_number->setRange(0, 30);
    // The spin box pulls a preset outside its range to the nearest end.
    m_number->setValue(preset);
    if (const auto font = catalogue.font(FontRole::IconChooser))
        m_number->setFont(*font);
    m_number->setGeometry(115, 160, 45, 25);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IconOk"));
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setGeometry(170, 160, 60, 25);
    connect(ok, &QPushButton::clicked, this, &IconChooser::applied);

    // Half of the 330 by 195 window is about 165 by 97, so subtracting that centres it on the
    // screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(165, 97));
}

int IconChooser::chosenIcon() const
{
    return std::clamp(m_number->value(), 0, 30);
}
