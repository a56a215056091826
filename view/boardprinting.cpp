/*
 * Fits the board picture onto one page: PrintBoardPicture opens a painter on the device and passes
 * the printable area to DrawBoardPage, which maps view pixels to device units before
 * DrawBoardPicture draws.
 */
#include "boardprinting.h"

#include "printsupport.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

void DrawBoardPage(QPainter& painter, const QRectF& page, const CClientDoc& doc, NumberMode mode,
                   CoordinateStyle coordinates) {
    const QSizeF picture = BoardPictureSize();
    // The smaller ratio keeps both sides on the page: 1220 units across with height to spare give
    // the 610-pixel width scale 2.
    const qreal scale = std::min(page.width() / picture.width(), page.height() / picture.height());
    painter.save();
    // Moved before scaling, so the offset stays in device units.
    painter.translate(page.left() + (page.width() - picture.width() * scale) / 2, page.top());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawBoardPicture(painter, doc, mode, coordinates);
    painter.restore();
}

bool PrintBoardPicture(QPagedPaintDevice& printer, const CClientDoc& doc, NumberMode mode,
                       CoordinateStyle coordinates) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Painter coordinates start at the printable area's corner.
    const QRectF page(QPointF(0, 0), PrintModule()->pageRect(printer).size());
    DrawBoardPage(painter, page, doc, mode, coordinates);
    return painter.end();
}
