// The fixed pixel geometry of the board view (record/boardlook.h) in Qt's types.
#pragma once

#include "record/boardlook.h"

#include <QPoint>
#include <QRect>
#include <QSize>

constexpr QPoint CAPTION_ORIGIN{CAPTION_X, CAPTION_Y}; // top-left corner of the move caption

constexpr Cell CellAtPixel(QPoint p) { return CellAtPixel(p.x(), p.y()); }

// The centre of a cell, where its grid lines cross.
constexpr QPoint CellCentre(int x, int y) { return QPoint(CELL_PIXELS * x, CELL_PIXELS * y); }

// The 30 x 30 square a stone picture is drawn on.
constexpr QRect CellSquare(int x, int y) {
    return QRect(CELL_PIXELS * x - CELL_PIXELS / 2, CELL_PIXELS * y - CELL_PIXELS / 2, CELL_PIXELS,
                 CELL_PIXELS);
}
