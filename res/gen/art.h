// Picture generator for Triq: shared declarations.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

namespace art {

// Board geometry, in pixels of board.png. Line k (1..19) lies at pixel k*kCell.
inline constexpr int kBoardSize = 600;
inline constexpr int kCell = 30;
inline constexpr int kLines = 19;
inline constexpr int kWoodFirst = 14; // first wooden pixel (both axes)
inline constexpr int kWoodLast = 584; // last wooden pixel (both axes)

// The pictures at `scale` image pixels per board pixel (scale 1: the program's own), for screens
// of a higher pixel density.
QImage board(int scale = 1);

// Stones: kCell x kCell ARGB, alpha exactly equal to stoneMask().
QImage stoneMask();
QImage blackStone(int scale = 1);
QImage whiteStone(int scale = 1);
QImage flowerStone(int scale = 1);
QImage flowerBlackStar(int scale = 1);
QImage flowerWhiteStar(int scale = 1);

// The flower stone's three parts. (u, v) is a point of the unit disc with
// v pointing down, as on screen.
enum class FlowerPart { Black, Grey, White };
FlowerPart flowerPartAt(double u, double v);
// Outline of one part for a flower stone of the given centre and radius.
QPainterPath flowerPartPath(FlowerPart part, QPointF centre, double radius);

// Toolbar strips of 16x15 images.
inline constexpr int kToolWidth = 16;
inline constexpr int kToolHeight = 15;
QImage toolbar();
QImage toolbarExtra();

// Program icon, drawn into a size x size square.
void paintIcon(QPainter& p, double size);
QImage iconImage(int size);
bool writeIconSvg(const QString& fileName);

} // namespace art
