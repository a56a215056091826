// The fixed pixel geometry of the board view: cell (x, y) is centred at pixel (30x, 30y) and
// owns the 30 x 30 square from (30x - 15, 30y - 15); a pixel maps back with (p + 15) / 30.
#pragma once

#include "rules/board.h"

#include <QPoint>
#include <QRect>
#include <QSize>

constexpr int CELL_PIXELS = 30;
constexpr int BOARD_PIXELS = 600;         // the board picture, drawn at (0, 0)
constexpr QPoint CAPTION_ORIGIN{20, 610}; // top-left corner of the move caption
constexpr int VIEW_WIDTH = 610;
constexpr int VIEW_MIN_HEIGHT = 630; // the board and the caption line under it

// The cell a pixel belongs to; integer division truncating toward zero, so pixels left of or
// above the board give column or row 0 (or less) and those right of or below it 20 and more.
constexpr Cell CellAtPixel(int px, int py) {
    return Cell{(px + CELL_PIXELS / 2) / CELL_PIXELS, (py + CELL_PIXELS / 2) / CELL_PIXELS};
}
constexpr Cell CellAtPixel(QPoint p) { return CellAtPixel(p.x(), p.y()); }

// The centre of a cell, where its grid lines cross.
constexpr QPoint CellCentre(int x, int y) { return QPoint(CELL_PIXELS * x, CELL_PIXELS * y); }

// The 30 x 30 square a stone picture is drawn on.
constexpr QRect CellSquare(int x, int y) {
    return QRect(CELL_PIXELS * x - CELL_PIXELS / 2, CELL_PIXELS * y - CELL_PIXELS / 2, CELL_PIXELS,
                 CELL_PIXELS);
}
