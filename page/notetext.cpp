/*
 * Formats times as fixed-width digit stamps, lays a stamp out for display, tests a note's first
 * line and packs colours into integers, keeping no state between calls.
 */
#include "page/notetext.h"

namespace page {

QString timeStamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString minuteStamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmm"));
}

QString dayStamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd"));
}

QString displayStamp(const QString &stamp)
{
    if (stamp.isEmpty())
        return {};
    // Characters counted from 1, as the stamp's pieces stand.
    const auto piece = [&stamp](int from, int to) { return stamp.mid(from - 1, to - from + 1); };
    // Position 9, the underscore, is skipped; a 13-character stamp gives 2019/04/04 15:30: with
    // the last colon left standing.
    return piece(1, 4) + u'/' + piece(5, 6) + u'/' + piece(7, 8) + u' ' + piece(10, 11) + u':' + piece(12, 13) +
           u':' + piece(14, 15);
}

bool isHtmlNote(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    // The whole line must match, so a tag with attributes or a trailing space fails.
    return QStringView(text).left(end).toString().toUpper() == u"<HTML>";
}

QColor colorFromValue(qint64 value)
{
    // 33023 gives red 255, green 128, blue 0; bits above the low 24 are dropped.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int valueFromColor(const QColor &color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

} // namespace page
