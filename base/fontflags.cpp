#include "base/fontflags.h"

#include "base/defaults.h"

namespace base {

QFont makeFont(const QString &face, int pointSize, int flags)
{
    QFont font(face);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(flags & FontBold);
    font.setItalic(flags & FontItalic);
    font.setUnderline(flags & FontUnderline);
    font.setStrikeOut(flags & FontStrikeOut);
    return font;
}

int fontFlags(const QFont &font)
{
    return (font.bold() ? FontBold : 0) | (font.italic() ? FontItalic : 0) | (font.underline() ? FontUnderline : 0) |
           (font.strikeOut() ? FontStrikeOut : 0);
}

void installFontSubstitutes()
{
    // Without a substitute fontconfig picks whatever it likes; these keep the look the same on every machine.
    QFont::insertSubstitution(MonospaceFace, QStringLiteral("DejaVu Sans Mono"));
    QFont::insertSubstitution(LabelFace, QStringLiteral("DejaVu Sans"));
}

} // namespace base
