#pragma once

#include <QPoint>

// The chart of the thirty note icons the icon chooser shows: three rows of ten cells, each an icon above its number,
// in the order the chart has always had them. The chart's picture is drawn from this layout, and a click on it is read
// back by the same.
namespace iconchart {

inline constexpr int rows = 3;
inline constexpr int columns = 10;
inline constexpr int width = 310;
inline constexpr int height = 140;
inline constexpr int left = 5;
inline constexpr int top = 8;
inline constexpr int cellWidth = 30;
inline constexpr int cellHeight = 45;
inline constexpr int icons[rows][columns] = {{1, 2, 3, 4, 5, 8, 6, 7, 9, 10},
                                             {11, 12, 14, 13, 15, 16, 17, 18, 19, 20},
                                             {21, 24, 23, 22, 25, 26, 27, 29, 28, 30}};

// The icon whose cell holds the point of the chart, or 0 outside every cell.
inline int iconAt(QPoint point)
{
    if (point.x() < left || point.y() < top)
        return 0;
    const int column = (point.x() - left) / cellWidth;
    const int row = (point.y() - top) / cellHeight;
    return column < columns && row < rows ? icons[row][column] : 0;
}

} // namespace iconchart
