// Printing the board: one page holding the board picture as the view shows it, scaled to fit.
#pragma once

#include "boardpainter.h"

class CClientDoc;
class QPainter;
class QPagedPaintDevice;

// Draws the picture onto a page of the given size in device units, as large as fits, centred
// horizontally at the top.
void DrawBoardPage(QPainter& painter, const QRectF& page, const CClientDoc& doc, NumberMode mode,
                   CoordinateStyle coordinates = CoordinateStyle::CentreRelative);

// Prints one page on the printer (made by the print module, view/printsupport.h). False when
// the job could not start.
bool PrintBoardPicture(QPagedPaintDevice& printer, const CClientDoc& doc, NumberMode mode,
                       CoordinateStyle coordinates = CoordinateStyle::CentreRelative);
