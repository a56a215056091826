// The program icon: a corner of the board holding a black, a white and a
// flower stone. One QPainter routine draws the SVG and every PNG size.

#include "art.h"

#include <QBuffer>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr double UNITS = 256.0; // the icon is designed on a 256-unit square

// Where the grid lines and stones go. Large icons show the board's corner;
// small ones zoom in on the three stones so that they stay readable.
struct Layout {
    double first;   // first line, the board's edge when `corner` is set
    double spacing; // between lines
    double radius;  // of a stone
    bool corner;
};

// LARGE puts lines at 46, 123 and 200 and stones on the last two; SMALL has lines at 70 and 186, a
// stone on each. A stone's diameter stays below the spacing (74 of 77, 108 of 116), so neighbours
// do not touch.
constexpr Layout LARGE{46.0, 77.0, 37.0, true};
constexpr Layout SMALL{70.0, 116.0, 54.0, false};

const QRectF TILE(8.0, 8.0, 240.0, 240.0);
constexpr double TILE_RADIUS = 34.0;

// The shadow lies right of and below the stone, and its alpha falls to 0 at the rim of the
// ellipse, so it shows no hard edge. It must be painted before the stone that covers its middle.
void paintShadow(QPainter& p, QPointF c, double r) {
    const QPointF at = c + QPointF(r * 0.10, r * 0.16);
    QRadialGradient g(at, r * 1.12);
    g.setColorAt(0.0, QColor(60, 30, 0, 110));
    g.setColorAt(0.78, QColor(60, 30, 0, 70));
    g.setColorAt(1.0, QColor(60, 30, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, r * 1.12, r * 1.12);
}

// The focal point, where stop 0.0 lies, is about 0.55 r up and left of the centre; stop 1.0 is the
// stone's rim. The stones share it so that their light comes from one side.
QRadialGradient sphereGradient(QPointF c, double r) {
    return QRadialGradient(c, r, c + QPointF(-0.36 * r, -0.42 * r));
}

void paintBlackStone(QPainter& p, QPointF c, double r) {
    QRadialGradient g = sphereGradient(c, r);
    g.setColorAt(0.0, QColor(128, 128, 134));
    g.setColorAt(0.30, QColor(50, 50, 54));
    g.setColorAt(0.75, QColor(20, 20, 22));
    g.setColorAt(1.0, QColor(6, 6, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// `pixel` is one device pixel in units. It keeps the outline visible in small icons: at size 16 a
// pixel is 16 units and the pen 12.8, at size 256 the pen is 1.6.
void paintWhiteStone(QPainter& p, QPointF c, double r, double pixel) {
    QRadialGradient g = sphereGradient(c, r);
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.45, QColor(238, 238, 235));
    g.setColorAt(0.85, QColor(200, 200, 196));
    g.setColorAt(1.0, QColor(160, 160, 156));
    p.setPen(QPen(QColor(110, 104, 92), std::max(1.6, 0.8 * pixel)));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void paintFlowerStone(QPainter& p, QPointF c, double r, double pixel) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 32));
    p.drawPath(flowerPartPath(FlowerPart::Black, c, r));
    p.setBrush(QColor(134, 134, 134));
    p.drawPath(flowerPartPath(FlowerPart::Grey, c, r));
    p.setBrush(QColor(248, 248, 246));
    p.drawPath(flowerPartPath(FlowerPart::White, c, r));

    // Light from the upper left over the three parts.
    QRadialGradient g = sphereGradient(c, r);
    g.setColorAt(0.0, QColor(255, 255, 255, 90));
    g.setColorAt(0.40, QColor(255, 255, 255, 0));
    g.setColorAt(0.80, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, 70));
    p.setBrush(g);
    p.drawEllipse(c, r, r);

    // The pen straddles its ellipse, so the radius shrinks by half the rim to keep the outer edge
    // at r. At size 16 the rim is 11.2 units (0.7 pixel), as 0.11 * 54 is only 5.94.
    const double rim = std::max(0.11 * r, 0.7 * pixel);
    p.setPen(QPen(QColor(36, 36, 38), rim));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - rim / 2, r - rim / 2);
}

} // namespace

// Works in units throughout, after scaling the painter; `size` must be above zero, as it is
// divided by. The outer save and restore give the caller its painter state back.
void paintIcon(QPainter& p, double size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / UNITS, size / UNITS);
    const double pixel = UNITS / size; // one device pixel, in units

    // Lines sit on pixel centres so that small sizes stay crisp.
    auto snap = [&](double v, double width) {
        // Rounds the line to w whole pixels, at least one, and its near edge to a pixel border. At
        // size 32 a pixel is 8 units: v = 70 with width 4 gives w = 1 and start = round(8.25) = 8,
        // so the centre is 8.5 * 8 = 68.
        const double w = std::max(1.0, std::round(width / pixel));
        const double start = std::round(v / pixel - w / 2.0);
        return (start + w / 2.0) * pixel;
    };
    auto lineWidth = [&](double width) { return std::max(1.0, std::round(width / pixel)) * pixel; };

    // Wooden tile.
    QLinearGradient wood(TILE.topLeft(), TILE.bottomRight());
    wood.setColorAt(0.0, QColor(246, 210, 148));
    wood.setColorAt(1.0, QColor(220, 168, 98));
    p.setPen(QPen(QColor(146, 96, 40), lineWidth(5.0)));
    p.setBrush(wood);
    p.drawRoundedRect(TILE, TILE_RADIUS, TILE_RADIUS);

    // A few darker grain streaks, kept faint.
    p.save();
    // The clip holds for the streaks and the grid lines, which run past the tile and are cut at
    // its rounded outline. The restore after the grid drops it, so it does not cut shadows or
    // stones.
    QPainterPath tilePath;
    tilePath.addRoundedRect(TILE, TILE_RADIUS, TILE_RADIUS);
    p.setClipPath(tilePath);
    if (size >= 48) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(170, 110, 50, 40), 3.0));
        for (double x : {30.0, 92.0, 150.0, 186.0, 232.0}) {
            QPainterPath streak(QPointF(x, 0));
            streak.cubicTo(QPointF(x + 10, 80), QPointF(x - 10, 170), QPointF(x + 6, 256));
            p.drawPath(streak);
        }
    }

    const Layout& layout = size > 32 ? LARGE : SMALL;
    const QColor ink(36, 24, 12);
    const double far = TILE.right() + 10.0, near = TILE.left() - 10.0;
    if (layout.corner) {
        // The board's corner: the edge lines are heavier.
        const double from = snap(layout.first, 7.0);
        for (int i = 0; i < 3; ++i) {
            const double width = i == 0 ? 7.0 : 4.0;
            const double at = snap(layout.first + i * layout.spacing, width);
            p.setPen(QPen(ink, lineWidth(width), Qt::SolidLine, Qt::SquareCap));
            p.drawLine(QPointF(at, from), QPointF(at, far));
            p.drawLine(QPointF(from, at), QPointF(far, at));
        }
    } else {
        p.setPen(QPen(ink, lineWidth(4.0)));
        for (int i = 0; i < 2; ++i) {
            const double at = snap(layout.first + i * layout.spacing, 4.0);
            p.drawLine(QPointF(at, near), QPointF(at, far));
            p.drawLine(QPointF(near, at), QPointF(far, at));
        }
    }
    p.restore();

    const int stoneLine = layout.corner ? 1 : 0;
    // The width 4.0 must match the one the inner grid lines are snapped with, or the stones would
    // sit off their crossings.
    const double a = snap(layout.first + stoneLine * layout.spacing, 4.0);
    const double b = snap(layout.first + (stoneLine + 1) * layout.spacing, 4.0);
    const QPointF black(a, a), white(b, a), flower(a, b);
    const double r = layout.radius;
    // All shadows come before the first stone, so that no shadow darkens a neighbouring stone.
    if (size >= 32) {
        for (QPointF c : {black, white, flower})
            paintShadow(p, c, r);
    }
    paintBlackStone(p, black, r);
    paintWhiteStone(p, white, r, pixel);
    paintFlowerStone(p, flower, r, pixel);
    p.restore();
}

QImage iconImage(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is converted.
        QPainter p(&img);
        paintIcon(p, size);
    }
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Draws at UNITS, where a unit is a pixel and the LARGE layout applies. The SVG goes to memory
// first because its text is changed before it reaches the file.
bool writeIconSvg(const QString& fileName) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(int(UNITS), int(UNITS)));
    svg.setViewBox(QRectF(0, 0, UNITS, UNITS));
    svg.setTitle(QStringLiteral("Triq"));
    svg.setDescription(QStringLiteral("Triq program icon"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    paintIcon(p, UNITS);
    // The generator writes the document out when painting ends, so the buffer must not be read
    // before this.
    if (!p.end())
        return false;

    // QSvgGenerator states the size in millimetres; give it in pixels.
    QString text = QString::fromUtf8(buffer.data());
    static const QRegularExpression size(QStringLiteral(R"(<svg width="[^"]*" height="[^"]*")"));
    // Both %1 take the same number, giving width="256" height="256"; the viewBox stays as set.
    text.replace(size, QStringLiteral(R"(<svg width="%1" height="%1")").arg(int(UNITS)));

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = text.toUtf8();
    // A failed write returns -1 and a short one a smaller count, so both give false.
    return file.write(bytes) == bytes.size();
}

} // namespace art
