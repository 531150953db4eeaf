// Build-time tool: composes the program's pictures from the Silk icon set and writes them into the
// output folder as image01.png ... image45.png, image44.ico and quillory.png (the desktop icon). Usage: makeimages
// <silk 16x16 folder> <output folder>
#include "resources/iconchart.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Set once by main() from the first argument, before the first call of silk().
QString silkDir;
// Raised by silk() and save() and never lowered, so one run reports every missing icon and
// unwritable file before main() turns it into the exit code.
bool failed = false;

// Loads one icon by its bare name. A missing one is reported and replaced by an empty 16 by 16
// picture, so the callers can go on composing without a test for null.
QImage silk(const QString &name)
{
    QImage image(silkDir + u'/' + name + QStringLiteral(".png"));
    if (image.isNull()) {
        std::fprintf(stderr, "makeimages: missing icon %s\n", qPrintable(name));
        failed = true;
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
    }
    // One format for all callers: tinted() reads the rows as 32-bit pixels, which an indexed PNG
    // would not provide.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A small badge in the lower right corner, as Silk itself marks variants.
QImage withBadge(const QString &base, const QString &badge)
{
    QImage image = silk(base);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The badge is shrunk from its own size to 9 by 9 and covers pixels 7 to 15 both ways, which
    // ends flush with the corner of a 16-pixel icon.
    painter.drawImage(QRect(7, 7, 9, 9), silk(badge));
    return image;
}

// The icon recoloured, keeping its shading: the hue and saturation of the colour, the icon's own lightness.
QImage tinted(const QString &name, const QColor &color)
{
    QImage image = silk(name);
    for (int y = 0; y < image.height(); ++y) {
        // The cast relies on the ARGB32 format that silk() returns, with one QRgb for each pixel.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgba(line[x]);
            // White and black keep their lightness of 255 and 0 and so stay white and black; only
            // the tones between take the colour. Alpha is carried over, which leaves the soft
            // edges and the transparent ground as they were.
            QColor tint = QColor::fromHsl(color.hslHue(), color.hslSaturation(), pixel.lightness(), pixel.alpha());
            line[x] = tint.rgba();
        }
    }
    return image;
}

// A new QImage holds undefined pixels, so it has to be filled before anything is painted on it.
// ARGB32 starts transparent; another format, such as the chart's RGB32, starts white.
QImage blank(int width, int height, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(format == QImage::Format_ARGB32 ? QColor(Qt::transparent) : QColor(Qt::white));
    return image;
}

// Draws the pin by hand: the grey needle first, so that the red head covers its upper end, then a
// pale highlight without an outline on the head.
QImage pin()
{
    QImage image = blank(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(110, 110, 110), 1.5));
    painter.drawLine(QPointF(7.5, 8), QPointF(3, 14.5));
    painter.setPen(QPen(QColor(140, 20, 20), 1));
    painter.setBrush(QColor(220, 40, 40));
    painter.drawEllipse(QRectF(6, 1.5, 8, 8));
    painter.setBrush(QColor(255, 160, 160));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(8, 3, 2.5, 2.5));
    return image;
}

// Copies pixel for pixel; painting would round semi-transparent pixels, and icon 6 must equal image 1.
void paste(QImage &target, int x, const QImage &icon)
{
    // The target needs room for the icon at x; rows start at the top, so both pictures share their
    // upper edge. Alpha is copied too, replacing what the target held instead of blending with it.
    for (int row = 0; row < icon.height(); ++row)
        for (int column = 0; column < icon.width(); ++column)
            target.setPixel(x + column, row, icon.pixel(column, row));
}

// Lays the icons side by side in list order, 16 pixels each, so the 480 pixels hold thirty. Note
// icon n starts at x (n - 1) * 16: icon 6 at 80.
QImage noteIconStrip(const QStringList &icons)
{
    QImage strip = blank(480, 16);
    for (int i = 0; i < icons.size(); ++i) {
        // A starred name has no ready-made picture. Its slot stays transparent here and main()
        // pastes a tinted icon into it.
        if (!icons[i].startsWith(u'*'))
            paste(strip, i * 16, silk(icons[i]));
    }
    return strip;
}

// All thirty note icons in three rows of ten, each with its number in the strip below it.
QImage iconChart(const QImage &strip)
{
    QImage chart = blank(iconchart::width, iconchart::height, QImage::Format_RGB32);
    QPainter painter(&chart);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int row = 0; row < iconchart::rows; ++row) {
        for (int column = 0; column < iconchart::columns; ++column) {
            const int icon = iconchart::icons[row][column];
            const int x = iconchart::left + column * iconchart::cellWidth;
            const int y = iconchart::top + row * iconchart::cellHeight;
            painter.drawImage(x + 7, y, strip.copy((icon - 1) * 16, 0, 16, 16));
            painter.drawText(QRect(x, y + 18, iconchart::cellWidth, 16), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(icon));
        }
    }
    return chart;
}

// Three overlapping squares: pale blue and pale yellow behind, yellow-green in front, drawn as the toolbar's
// pictures are: each a sheet with rounded corners, lit from above (a gradient from a paler tint at the top), a
// border of its own colour darker, a pale inner edge, and the front one lined as a note's page. Laid out on a 32 px
// grid and drawn anew for every size, with its lines on whole pixels, so 16 px stays sharp and 256 px smooth.
QImage programIcon(int size = 32)
{
    QImage image = blank(size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double grid = size / 32.0;
    const int line = std::max(1, int(std::lround(grid)));
    const auto sheet = [&](int x, int y, const QColor &fill) {
        // Whole pixels: the square's corners on the grid, its border centred on a pixel's middle.
        const QRectF outer(std::round(x * grid), std::round(y * grid), std::round(18 * grid), std::round(18 * grid));
        const QRectF border = outer.adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0);
        const double radius = std::max(1.0, 2.5 * grid);
        QLinearGradient light(outer.topLeft(), outer.bottomLeft());
        light.setColorAt(0, fill.lighter(118));
        light.setColorAt(0.45, fill);
        light.setColorAt(1, fill.darker(112));
        if (size < 24) {
            // Small: pixel for pixel, the corners left out as the toolbar's 16 px pictures round them.
            const QRect whole = outer.toRect();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(whole.adjusted(1, 1, -1, -1), light);
            const QColor dark = fill.darker(175);
            painter.fillRect(QRect(whole.left() + 1, whole.top(), whole.width() - 2, 1), dark);
            painter.fillRect(QRect(whole.left() + 1, whole.bottom(), whole.width() - 2, 1), dark);
            painter.fillRect(QRect(whole.left(), whole.top() + 1, 1, whole.height() - 2), dark);
            painter.fillRect(QRect(whole.right(), whole.top() + 1, 1, whole.height() - 2), dark);
            painter.fillRect(QRect(whole.left() + 1, whole.top() + 1, whole.width() - 2, 1), fill.lighter(125));
            painter.setRenderHint(QPainter::Antialiasing);
            return outer;
        }
        painter.setPen(QPen(fill.darker(175), line));
        painter.setBrush(light);
        painter.drawRoundedRect(border, radius, radius);
        {
            // The pale inner edge the toolbar's pictures have, one pixel inside the border.
            QColor edge(255, 255, 255, 150);
            painter.setPen(QPen(edge, line));
            painter.setBrush(Qt::NoBrush);
            const QRectF inner = border.adjusted(line, line, -line, -line);
            painter.drawRoundedRect(inner, std::max(0.5, radius - line), std::max(0.5, radius - line));
        }
        return outer;
    };
    sheet(1, 1, QColor(170, 200, 245));
    sheet(13, 4, QColor(255, 250, 180));
    const QRectF front = sheet(7, 13, QColor(190, 236, 9));
    // The front sheet lined as a page: three lines of text, the last one short.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = QColor(190, 236, 9).darker(210);
    const int margin = size >= 24 ? 4 * line : 2;
    const int left = int(front.left()) + margin;
    const int right = int(front.right()) - margin + 1;
    const int rows = size >= 24 ? 3 : 2;
    const double step = (front.height() - 2 * margin) / rows;
    for (int k = 0; k < rows; ++k) {
        const int y = int(std::floor(front.top() + margin + step * (k + 0.5)));
        const int end = k == rows - 1 ? left + (right - left) * 3 / 5 : right;
        painter.fillRect(QRect(left, y, end - left, line), ink);
    }
    return image;
}

// Strokes one open red zigzag for picture 43. No brush is set, so the path is not filled, and the
// 4-pixel pen with round ends reaches 2 pixels beyond the points, still inside the 32.
QImage compilerLogo()
{
    QImage image = blank(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(210, 20, 20), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath zigzag;
    zigzag.moveTo(4, 8);
    zigzag.lineTo(12, 24);
    zigzag.lineTo(18, 8);
    zigzag.lineTo(23, 24);
    zigzag.lineTo(28, 8);
    painter.drawPath(zigzag);
    return image;
}

// Writes one picture and notes a failure in the shared flag, so main() can ignore the result and
// carry on with the remaining files.
bool save(const QImage &image, const QString &path, const char *format = "PNG")
{
    if (!image.save(path, format)) {
        std::fprintf(stderr, "makeimages: cannot write %s\n", qPrintable(path));
        failed = true;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Needed before text is drawn on the chart. It also takes Qt's own options, such as -platform,
    // out of argc and argv, so it has to come before the arguments are counted.
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeimages <silk icon folder> <output folder>\n");
        // 2 stands for wrong usage, apart from the 1 that a failed picture gives.
        return 2;
    }
    silkDir = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Creates missing parent folders as well; if the folder cannot be made, the saves below report
    // it.
    QDir().mkpath(out);

    // The place in this list fixes a note icon's number, so a new order would change the picture
    // behind existing numbers. The two starred entries are the 8th and the 15th.
    const QStringList noteIcons = {QStringLiteral("rosette"),
                                   QStringLiteral("folder_link"),
                                   QStringLiteral("comment"),
                                   QStringLiteral("lock"),
                                   QStringLiteral("page_red"),
                                   QStringLiteral("page_white_text"),
                                   QStringLiteral("note"),
                                   QStringLiteral("*robot"),
                                   QStringLiteral("drive"),
                                   QStringLiteral("music"),
                                   QStringLiteral("page_world"),
                                   QStringLiteral("page_white_star"),
                                   QStringLiteral("page_white"),
                                   QStringLiteral("page_error"),
                                   QStringLiteral("*bluefolder"),
                                   QStringLiteral("basket_put"),
                                   QStringLiteral("group"),
                                   QStringLiteral("printer"),
                                   QStringLiteral("folder_page"),
                                   QStringLiteral("package"),
                                   QStringLiteral("book_open"),
                                   QStringLiteral("book_addresses"),
                                   QStringLiteral("building"),
                                   QStringLiteral("book"),
                                   QStringLiteral("asterisk_orange"),
                                   QStringLiteral("textfield"),
                                   QStringLiteral("date"),
                                   QStringLiteral("application"),
                                   QStringLiteral("calendar_view_month"),
                                   QStringLiteral("clock")};
    // The strip must be finished before the table of pictures below is built, since both picture 4
    // and the chart, picture 45, are made from it.
    QImage strip = noteIconStrip(noteIcons);
    // Slot 7 counted from 0 is note icon 8, the starred robot.
    paste(strip, 7 * 16, tinted(QStringLiteral("bug"), QColor(60, 170, 40)));
    // Slot 14 is note icon 15, the starred blue folder.
    paste(strip, 14 * 16, tinted(QStringLiteral("folder"), QColor(60, 110, 220)));

    // Pictures by catalogue number; 2 and 3 are drawn by the program itself at start-up.
    const std::vector<std::pair<int, QImage>> images = {
        {1, silk(QStringLiteral("page_white_text"))},
        {4, strip},
        {5, silk(QStringLiteral("database_add"))},
        {6, silk(QStringLiteral("disk"))},
        {7, silk(QStringLiteral("arrow_up"))},
        {8, silk(QStringLiteral("arrow_down"))},
        {9, silk(QStringLiteral("arrow_left"))},
        {10, silk(QStringLiteral("arrow_right"))},
        {11, silk(QStringLiteral("arrow_out"))},
        {12, silk(QStringLiteral("arrow_in"))},
        {13, silk(QStringLiteral("find"))},
        {14, withBadge(QStringLiteral("find"), QStringLiteral("cross"))},
        {15, pin()},
        {16, silk(QStringLiteral("text_allcaps"))},
        {17, silk(QStringLiteral("rainbow"))},
        {18, silk(QStringLiteral("information"))},
        {19, silk(QStringLiteral("cross"))},
        {20, silk(QStringLiteral("world"))},
        {21, silk(QStringLiteral("database_edit"))},
        {22, silk(QStringLiteral("wrench"))},
        {23, silk(QStringLiteral("page_delete"))},
        {24, silk(QStringLiteral("paste_plain"))},
        {25, withBadge(QStringLiteral("database"), QStringLiteral("arrow_branch"))},
        {26, silk(QStringLiteral("color_wheel"))},
        {27, withBadge(QStringLiteral("color_wheel"), QStringLiteral("error"))},
        {28, silk(QStringLiteral("email_edit"))},
        {29, silk(QStringLiteral("arrow_redo"))},
        {30, silk(QStringLiteral("feed"))},
        {31, silk(QStringLiteral("textfield_rename"))},
        {32, silk(QStringLiteral("database_go"))},
        {33, silk(QStringLiteral("database_delete"))},
        {34, silk(QStringLiteral("page_add"))},
        {35, withBadge(QStringLiteral("paste_plain"), QStringLiteral("pencil"))},
        {36, withBadge(QStringLiteral("paste_plain"), QStringLiteral("arrow_right"))},
        {37, silk(QStringLiteral("text_list_bullets"))},
        {38, withBadge(QStringLiteral("page_copy"), QStringLiteral("arrow_switch"))},
        {39, silk(QStringLiteral("arrow_undo"))},
        {40, silk(QStringLiteral("arrow_refresh"))},
        {41, silk(QStringLiteral("arrow_turn_left"))},
        {42, silk(QStringLiteral("control_repeat"))},
        {43, compilerLogo()},
        {45, iconChart(strip)},
    };
    // Single-digit numbers get a leading zero, as in image07.png, the form in which
    // ImageCatalogue::load() asks for them. Number 44 is not in the table because it is saved
    // apart, as an ICO.
    for (const auto &[number, image] : images) {
        const QString name = QStringLiteral("image%1.png").arg(number, 2, 10, QLatin1Char('0'));
        save(image, out + u'/' + name);
    }
    // The format is named here because save() would otherwise write PNG data under the .ico name.
    save(programIcon(), out + QStringLiteral("/image44.ico"), "ICO");
    // The same 32-pixel artwork under a name without a size; the loop below writes it again as
    // quillory-32.png among the other sizes.
    save(programIcon(), out + QStringLiteral("/quillory.png"));
    // The desktop icon at the sizes desktops ask for.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        save(programIcon(size), out + QStringLiteral("/quillory-%1.png").arg(size));
    // A single missing icon or failed write gives 1, although the other pictures have been
    // written, so a build step can stop on it.
    return failed ? 1 : 0;
}
