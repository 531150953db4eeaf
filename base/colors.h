#pragma once

#include <QColor>

// Colours as the note file and the settings file store them: 24-bit integers with red in the low byte,
// R + 256 G + 65536 B.
namespace base {

constexpr int rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

inline QColor colorFromValue(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline int valueFromColor(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

} // namespace base
