#pragma once

#include <QString>

// The names of the Notes table's columns, as every statement and row of the program spells them. A table made
// elsewhere may spell them in another case, or hold more columns: rows are matched by these names without case.
namespace store::column {

inline const QString ID = QStringLiteral("ID");
inline const QString Title = QStringLiteral("Title");
inline const QString Level_V = QStringLiteral("Level_V");
inline const QString Level_H = QStringLiteral("Level_H");
inline const QString Date_C = QStringLiteral("Date_C");
inline const QString Date_M = QStringLiteral("Date_M");
inline const QString Color_FG = QStringLiteral("Color_FG");
inline const QString Color_BG = QStringLiteral("Color_BG");
inline const QString Expanded = QStringLiteral("Expanded");
inline const QString Full_Text = QStringLiteral("Full_Text");
inline const QString Color_Title = QStringLiteral("Color_Title");
inline const QString Icon_Number = QStringLiteral("Icon_Number");
inline const QString Font_Type = QStringLiteral("Font_Type");
inline const QString Font_Name = QStringLiteral("Font_Name");
inline const QString Font_Size = QStringLiteral("Font_Size");

// Whether a column of a row read from a file is the one of that name.
inline bool is(const QString &name, const QString &column)
{
    return name.compare(column, Qt::CaseInsensitive) == 0;
}

} // namespace store::column
