#pragma once

#include <QFont>
#include <QString>

// Fonts as the note file stores them: a face, a size in points and style flags.
namespace base {

constexpr int FontBold = 256;
constexpr int FontItalic = 512;
constexpr int FontUnderline = 4;
constexpr int FontStrikeOut = 8;

QFont makeFont(const QString &face, int pointSize, int flags = 0);
int fontFlags(const QFont &font);

// Faces the program names that free systems lack are drawn with the nearest free face.
void installFontSubstitutes();

} // namespace base
