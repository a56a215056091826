// How the board's points are named on screen and in pictures: by their distance from the centre
// line, as the board picture's own edge labels and the move caption name them (the default), or
// in the usual letters A to T without I, left to right, and numbers 1 to 19 from the bottom.
// Only what is shown depends on it: the record's files, its text form and the batch mode's
// output never do.
#pragma once

#include "commands/viewstate.h"
#include "rules/board.h"

#include <QString>

class QPainter;

// The label of column x (1..19, left to right) and of row y (1..19, top to bottom): "C" and "六"
// in the centre-relative style, "C" and "14" in the standard one.
QString ColumnLabel(int x, CoordinateStyle style);
QString RowLabel(int y, CoordinateStyle style);
// The point, column then row: "C六", "C14"; empty off the board (a pass).
QString PointLabel(Cell cell, CoordinateStyle style);

// The edge labels of the style over the board picture's white margins, in view pixels. The
// board picture carries the centre-relative ones; the standard ones are drawn over them.
void DrawEdgeLabels(QPainter& painter, CoordinateStyle style);
