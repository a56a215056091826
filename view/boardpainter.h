// Drawing the board picture: the board, the stones by their display values, the red square of
// the latest move, the move caption and the move numbers. The screen, the printer and picture
// export all draw through DrawBoardPicture, so they show the same thing.
//
// On a painter that puts view pixels one to one on a raster image (the window, an exported
// picture) the board comes from pictures kept between paints: the board with its stones as the
// last paint left it (a paint lays again only the points that changed), and each number with
// its shadow as drawn the first time it was shown; a paint draws no text on the board and
// allocates nothing per cell. Elsewhere (on paper, scaled) the numbers are drawn as text, and
// the square as a line.
#pragma once

#include "numbermode.h"

#include <QFont>
#include <QImage>
#include <QSize>

class CClientDoc;
class QColor;
class QPainter;

// The font of the caption and the numbers: the application's default font, held at the pixel
// size it has on the screen so that printing scales it with the board.
QFont BoardTextFont();

// The area the board picture covers: the 600 x 600 board, a 10-pixel strip to its right, and
// the caption line under it.
QSize BoardPictureSize();

// The board picture, the stones of m_displayBoard (points of play only) and the one-pixel red
// square of the latest move. Coordinates are view pixels; the painter may be scaled.
void DrawBoard(QPainter& painter, const CClientDoc& doc);

// The move caption at (20, 610) on its white strip, then the numbers of the given mode.
void DrawMoveNumbers(QPainter& painter, const CClientDoc& doc, NumberMode mode);

// Both, in that order: everything one paint of the view shows (the numbers of a raster paint
// differ from DrawMoveNumbers' text by the rounding of their antialiased edges only).
void DrawBoardPicture(QPainter& painter, const CClientDoc& doc, NumberMode mode);

// The picture as an image of BoardPictureSize() on the given background.
QImage RenderBoardPicture(const CClientDoc& doc, NumberMode mode, const QColor& background);
