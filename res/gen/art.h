// Picture generator for Triq: shared declarations.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

namespace art {

// Board geometry, in pixels of board.png. Line k (1..19) lies at pixel k*CELL.
inline constexpr int BOARD_SIZE = 600;
inline constexpr int CELL = 30;
inline constexpr int LINES = 19;
inline constexpr int WOOD_FIRST = 14; // first wooden pixel (both axes)
inline constexpr int WOOD_LAST = 584; // last wooden pixel (both axes)

// The pictures are drawn at 1, 2 or 3 device pixels a board pixel (`scale`).
QImage board(int scale);

// Stones: CELL x CELL ARGB times the scale; at scale 1 alpha is exactly stoneMask(), larger it
// is the disc's smooth edge.
QImage stoneMask();
QImage blackStone(int scale);
QImage whiteStone(int scale);
QImage flowerStone(int scale);
QImage flowerBlackStar(int scale);
QImage flowerWhiteStar(int scale);

// The flower stone's three parts. (u, v) is a point of the unit disc with
// v pointing down, as on screen.
enum class FlowerPart { Black, Grey, White };
FlowerPart flowerPartAt(double u, double v);
// Outline of one part for a flower stone of the given centre and radius.
QPainterPath flowerPartPath(FlowerPart part, QPointF centre, double radius);

// Toolbar strips of 16x15 images.
inline constexpr int TOOL_WIDTH = 16;
inline constexpr int TOOL_HEIGHT = 15;
// The toolbar strip at 1, 2 or 3 times the size: the larger ones are the pixel art enlarged with
// its diagonals smoothed (Scale2x, Scale3x).
QImage toolbar(int scale = 1);
QImage toolbarExtra();

// Program icon, drawn into a size x size square.
void paintIcon(QPainter& p, double size);
QImage iconImage(int size);
bool writeIconSvg(const QString& fileName);

} // namespace art
