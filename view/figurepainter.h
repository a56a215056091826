// Drawing the printed figures of a game record (see figureplan.h) with the board view's
// pictures: each figure is a caption, the board with its starting stones, its numbered stones
// and its lettered stones, and the notes under it. Pages hold two figures, one above the other
// on an upright page and side by side on a wide one, all drawn at one scale that fits every
// page. Everything is painted onto the printer's painter: text stays text, pictures stay
// pictures.
#pragma once

#include "figureplan.h"

#include <QRectF>
#include <QStringList>

#include <vector>

class QPainter;
class QPrinter;

constexpr int FIGURES_PER_PAGE = 2;

// The notes of a figure as printed lines, each at most `width` view pixels wide in the notes'
// font: "112 = 20，115 虚着，…".
QStringList FigureNoteLines(const Figure& figure, qreal width);

// The height of a figure in view pixels: caption, board, notes. Its width is the board's.
qreal FigureHeight(const Figure& figure);

// Draws figure `index` (counted from 1) with its top-left corner at (0, 0) in view pixels.
void DrawFigure(QPainter& painter, const Figure& figure, int32_t index);

// Draws the figures onto the printer's pages, starting a new page every two figures. False
// when the job could not start.
bool PrintFigures(QPrinter& printer, const std::vector<Figure>& figures);
