/*
 * Builds a small tool window from a fixed icon chart, a number field and an OK button. The number
 * field holds the only copy of the choice: a click on the chart writes into it, and chosenIcon()
 * reads it back. OK just emits applied(), so whoever listens fetches the number and the window
 * stays open.
 */
#include "outline/iconchooser.h"

#include "resources/iconchart.h"
#include "resources/imagecatalogue.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>

IconChooser::IconChooser(const ImageCatalogue &catalogue, int preset, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("IconChooser"));
    setWindowTitle(tr("Select new Icon"));
    // Closing destroys the window, so a plain pointer to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(330, 195);

    m_chart = new QLabel(this);
    m_chart->setObjectName(QStringLiteral("IconChart"));
    m_chart->setPixmap(QPixmap::fromImage(catalogue.image(Image::IconChart)));
    m_chart->setGeometry(10, 10, iconchart::width, iconchart::height);
    m_chart->setAccessibleName(tr("Icons"));
    // A click on an icon of the chart sets its number, as typing it does.
    m_chart->installEventFilter(this);

    // The field's range keeps a typed number within the thirty icons.
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("IconNumber"));
    m_number->setRange(0, 30);
    // The range set above clamps the preset: 45 would become 30, and -1 would become 0.
    m_number->setValue(preset);
    if (const auto font = catalogue.font(FontRole::IconChooser))
        m_number->setFont(*font);
    m_number->setGeometry(115, 160, 45, 25);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IconOk"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    ok->setGeometry(170, 160, 60, 25);
    connect(ok, &QPushButton::clicked, this, &IconChooser::applied);

    // Half of the fixed 330 by 195 size, rounded down, puts the window's middle at the screen's
    // centre.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(165, 97));
}

bool IconChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chart && event->type() == QEvent::MouseButtonPress) {
        const int icon = iconchart::iconAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (icon > 0)
            m_number->setValue(icon);
        // A press that hit an icon is consumed here; one that hit none leaves the number alone and
        // goes on to the label.
        return icon > 0;
    }
    return QDialog::eventFilter(watched, event);
}

int IconChooser::chosenIcon() const
{
    return std::clamp(m_number->value(), 0, 30);
}
