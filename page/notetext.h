#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

// Small rules of the note page: time stamps, the HTML test and colours kept as integers.
namespace page {

// "%yyyy%mm%dd_%hh%ii%ss", as Date_C and Date_M hold it.
QString timeStamp(const QDateTime &now);
// "%yyyy%mm%dd_%hh%ii", as backup names use it.
QString minuteStamp(const QDateTime &now);
// "%yyyy%mm%dd", as the version check's day.
QString dayStamp(const QDateTime &now);
// 20190404_153045 shown as 2019/04/04 15:30:45; pieces past the end of a short stamp are empty.
QString displayStamp(const QString &stamp);

// True when the first line of the text, upper-cased, reads "<HTML>".
bool isHtmlNote(const QString &text);

// Colours as stored: red in the low byte, R + 256 G + 65536 B.
QColor colorFromValue(qint64 value);
int valueFromColor(const QColor &color);

} // namespace page
