#include "coordinates.h"

#include "boardgeometry.h"
#include "boardpainter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// The board picture's white margins: 0..13 before the wood, 585..599 after it.
constexpr int WOOD_FIRST = 14;
constexpr int WOOD_END = 585;
constexpr int LABEL_PIXELS = 11;
const QColor STRONG_LABEL(0, 0, 0);
const QColor FAINT_LABEL(108, 108, 108);

// 1..9 from the centre line: the numerals on one side, the letters on the other.
const char16_t* const NUMERALS[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九"};
const char16_t* const LETTERS[] = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I"};

// A distance from the centre line: positive on the side of the numerals.
QString FromCentre(int d) {
    if (d == 0)
        return QStringLiteral("O");
    return QString::fromUtf16(d > 0 ? NUMERALS[d - 1] : LETTERS[-d - 1]);
}

// The text's ink centred on the point.
void DrawCentred(QPainter& painter, QPointF centre, const QString& text) {
    const QRectF box = QFontMetricsF(painter.font()).tightBoundingRect(text);
    painter.drawText(centre - box.center(), text);
}

} // namespace

QString ColumnLabel(int x, CoordinateStyle style) {
    if (x < 1 || x > BOARD_LINES)
        return QString();
    if (style == CoordinateStyle::CentreRelative)
        return FromCentre(x - 10);
    return QString(QChar(u"ABCDEFGHJKLMNOPQRST"[x - 1]));
}

QString RowLabel(int y, CoordinateStyle style) {
    if (y < 1 || y > BOARD_LINES)
        return QString();
    if (style == CoordinateStyle::CentreRelative)
        return FromCentre(10 - y);
    return QString::number(BOARD_LINES + 1 - y);
}

QString PointLabel(Cell cell, CoordinateStyle style) {
    if (!IsOnBoard(cell))
        return QString();
    return ColumnLabel(cell.x, style) + RowLabel(cell.y, style);
}

void DrawEdgeLabels(QPainter& painter, CoordinateStyle style) {
    if (style == CoordinateStyle::CentreRelative)
        return; // the board picture's own
    painter.save();
    for (const QRect margin : {QRect(0, 0, BOARD_PIXELS, WOOD_FIRST),
                               QRect(0, WOOD_END, BOARD_PIXELS, BOARD_PIXELS - WOOD_END),
                               QRect(0, 0, WOOD_FIRST, BOARD_PIXELS),
                               QRect(WOOD_END, 0, BOARD_PIXELS - WOOD_END, BOARD_PIXELS)})
        painter.fillRect(margin, Qt::white);
    QFont plain = BoardTextFont();
    plain.setPixelSize(LABEL_PIXELS);
    QFont bold = plain;
    bold.setBold(true);
    const qreal near = WOOD_FIRST / 2.0;
    const qreal far = (WOOD_END + BOARD_PIXELS) / 2.0;
    for (int k = 1; k <= BOARD_LINES; ++k) {
        // The lines through the star points and every third one between are marked, as on the
        // board picture.
        const bool major = (k - 1) % 3 == 0;
        painter.setFont(major ? bold : plain);
        painter.setPen(major ? STRONG_LABEL : FAINT_LABEL);
        const qreal line = CELL_PIXELS * k + 0.5;
        const QString column = ColumnLabel(k, style);
        const QString row = RowLabel(k, style);
        DrawCentred(painter, QPointF(line, near), column);
        DrawCentred(painter, QPointF(line, far), column);
        DrawCentred(painter, QPointF(near, line), row);
        DrawCentred(painter, QPointF(far, line), row);
    }
    painter.restore();
}
