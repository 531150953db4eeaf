/*
 * Fills three fixed tables of pictures, note icons and fonts, then hands out their entries by
 * number. load() decodes the embedded pictures but leaves the two badge slots alone, because
 * makeStatusImages() paints those. cutNoteIconStrip() reads the strip out of the picture table, so
 * it has to run after load(). The lookups check their number first and give a null image or an
 * empty optional for one out of range or a slot not yet filled.
 */
#include "resources/imagecatalogue.h"

#include "base/defaults.h"
#include "base/fontflags.h"

#include <QGuiApplication>
#include <QPainter>

void ImageCatalogue::load()
{
    base::installFontSubstitutes();
    for (int number = 1; number <= imageCount; ++number) {
        if (number == int(Image::ModifiedBadge) || number == int(Image::BlankBadge))
            continue;
        // Numbers are padded to two digits: 7 gives ":/images/image07.png".
        const QString path = number == int(Image::Program)
                                 ? QStringLiteral(":/images/image44.ico")
                                 : QStringLiteral(":/images/image%1.png").arg(number, 2, 10, QLatin1Char('0'));
        QImage image(path);
        // The chart is the one picture without an alpha channel.
        if (!image.isNull())
            image =
                image.convertToFormat(number == int(Image::IconChart) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        m_images[size_t(number)] = image;
    }
    const QString &consolas = base::MonospaceFace;
    const QString &verdana = base::LabelFace;
    makeFont(FontRole::Banner, base::makeFont(verdana, 10, base::FontBold));
    makeFont(FontRole::Outline, base::makeFont(consolas, 10));
    makeFont(FontRole::HtmlAddress, base::makeFont(verdana, 8));
    makeFont(FontRole::AboutTitle, base::makeFont(verdana, 16, base::FontBold));
    makeFont(FontRole::AboutCredits, base::makeFont(verdana, 8));
    makeFont(FontRole::AboutVersion, base::makeFont(verdana, 10));
    makeFont(FontRole::IconChooser, base::makeFont(verdana, 10));
    makeFont(FontRole::ClipboardEditor, base::makeFont(consolas, 9));
}

void ImageCatalogue::makeStatusImages()
{
    QImage modified(80, 25, QImage::Format_ARGB32);
    if (!modified.isNull()) {
        modified.fill(QColor(255, 0, 0));
        // The painter ends with this block, so painting is over before the image is stored in its
        // slot.
        QPainter painter(&modified);
        painter.setFont(base::makeFont(base::LabelFace, 10, base::FontBold));
        painter.setPen(QColor(255, 255, 255));
        // Text drawn without a box: the red shows between the letters.
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(QRect(5, 5, 75, 20), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Modified !"));
    }
    m_images[size_t(Image::ModifiedBadge)] = modified;
    QImage blank(80, 25, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so even an empty badge must be filled.
    blank.fill(Qt::transparent);
    m_images[size_t(Image::BlankBadge)] = blank;
}

void ImageCatalogue::cutNoteIconStrip()
{
    const QImage &strip = m_images[size_t(Image::NoteIconStrip)];
    for (int i = 1; i <= noteIconCount; ++i) {
        // Icon 1 starts at x = 0 and icon 30 at x = 464, so a full strip is 480 pixels wide.
        const QRect slot((i - 1) * 16, 0, 16, 16);
        // copy() would pad a slot beyond the strip with transparent pixels; the check leaves a
        // null icon instead, also when the strip itself is null.
        m_noteIcons[size_t(i)] = strip.rect().contains(slot) ? strip.copy(slot) : QImage();
    }
}

QImage ImageCatalogue::image(Image picture) const
{
    const int number = int(picture);
    return number >= 1 && number <= imageCount ? m_images[size_t(number)] : QImage();
}

QIcon ImageCatalogue::icon(Image number) const
{
    return sharpIcon(image(number));
}

QIcon ImageCatalogue::sharpIcon(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QIcon icon(QPixmap::fromImage(picture));
    // Unscaled screens never use the copies, which would take some 3 MB.
    if (qGuiApp && qGuiApp->devicePixelRatio() <= 1)
        return icon;
    // The application's ratio is the highest of all screens, so one scaled screen is enough to get
    // here.
    for (const int times : {2, 3}) {
        QPixmap larger =
            QPixmap::fromImage(picture.scaled(picture.size() * times, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // A 16-pixel picture enlarged to 48 pixels with ratio 3 still counts as 16 units wide.
        larger.setDevicePixelRatio(times);
        icon.addPixmap(larger);
    }
    return icon;
}

QImage ImageCatalogue::noteIcon(int number) const
{
    return number >= 1 && number <= noteIconCount ? m_noteIcons[size_t(number)] : QImage();
}

std::optional<QFont> ImageCatalogue::font(FontRole role) const
{
    const int number = int(role);
    return number >= 0 && number < fontCount ? m_fonts[size_t(number)] : std::nullopt;
}

// Replaces any font the role already has; a role out of range is ignored.
void ImageCatalogue::makeFont(FontRole role, const QFont &font)
{
    const int number = int(role);
    if (number >= 0 && number < fontCount)
        m_fonts[size_t(number)] = font;
}
