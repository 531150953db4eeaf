#include "resources/imagecatalogue.h"

#include "resources/fontflags.h"

#include <QPainter>

void ImageCatalogue::load()
{
    resources::installFontSubstitutes();
    for (int number = 1; number <= imageCount; ++number) {
        if (number == modifiedBadge || number == blankBadge)
            continue;
        const QString path = number == programIcon ? QStringLiteral(":/images/image44.ico")
                                                   : QStringLiteral(":/images/image%1.png").arg(number, 2, 10, QLatin1Char('0'));
        QImage image(path);
        // The chart is the one picture without an alpha channel.
        if (!image.isNull())
            image = image.convertToFormat(number == iconChart ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        m_images[size_t(number)] = image;
    }
    const QString consolas = QStringLiteral("Consolas");
    const QString verdana = QStringLiteral("Verdana");
    makeFont(2, resources::makeFont(verdana, 10, resources::FontBold));
    makeFont(3, resources::makeFont(consolas, 10));
    makeFont(4, resources::makeFont(verdana, 8));
    makeFont(5, resources::makeFont(verdana, 16, resources::FontBold));
    makeFont(6, resources::makeFont(verdana, 8));
    makeFont(7, resources::makeFont(verdana, 10));
    makeFont(8, resources::makeFont(verdana, 10));
    makeFont(9, resources::makeFont(consolas, 9));
}

void ImageCatalogue::makeStatusImages()
{
    QImage modified(80, 25, QImage::Format_ARGB32);
    if (!modified.isNull()) {
        modified.fill(QColor(255, 0, 0));
        QPainter painter(&modified);
        painter.setFont(resources::makeFont(QStringLiteral("Verdana"), 10, resources::FontBold));
        painter.setPen(QColor(255, 255, 255));
        // Text drawn without a box: the red shows between the letters.
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(QRect(5, 5, 75, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Modified !"));
    }
    m_images[modifiedBadge] = modified;
    QImage blank(80, 25, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    m_images[blankBadge] = blank;
}

void ImageCatalogue::cutNoteIconStrip()
{
    const QImage &strip = m_images[noteIconSource];
    for (int i = 1; i <= noteIconCount; ++i) {
        const QRect slot((i - 1) * 16, 0, 16, 16);
        m_noteIcons[size_t(i)] = strip.rect().contains(slot) ? strip.copy(slot) : QImage();
    }
}

QImage ImageCatalogue::image(int number) const
{
    return number >= 1 && number <= imageCount ? m_images[size_t(number)] : QImage();
}

QIcon ImageCatalogue::icon(int number) const
{
    const QImage picture = image(number);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

QImage ImageCatalogue::noteIcon(int number) const
{
    return number >= 1 && number <= noteIconCount ? m_noteIcons[size_t(number)] : QImage();
}

std::optional<QFont> ImageCatalogue::font(int number) const
{
    return number >= 0 && number < fontCount ? m_fonts[size_t(number)] : std::nullopt;
}

void ImageCatalogue::makeFont(int number, const QFont &font)
{
    if (number >= 0 && number < fontCount)
        m_fonts[size_t(number)] = font;
}
