// Pictures of the board as the view shows it (board, stones, last-move square, caption, the
// active mode's numbers): saved as PNG or SVG, or put on the clipboard. Every picture is drawn
// by the one painting function of the screen and the printer.
#pragma once

#include "commands/numbermode.h"
#include "files/recordwrite.h"
#include "view/coordinates.h"

#include <QString>

class CClientDoc;
class CClientView;
class QColor;
class QIODevice;
class QImage;
class CUserDialogs;

enum class PictureFormat { Unknown, Png, Svg };

// By the file name's suffix, in any case: ".png" or ".svg".
PictureFormat PictureFormatOf(const QString& path);

// Writes the image as PNG at the compression every picture of the program is written with,
// chosen by measurement (bench/README.md): QImageWriter's 40 takes 40 to 65 % of the time of
// Qt's default for files within 1 % of its size.
bool WritePng(const QImage& image, QIODevice& device);
bool WritePng(const QImage& image, const QString& path);

// Writes the picture of the document's position with `mode`'s numbers and the edge labels of
// `coordinates` on `background`, in the format of the file name, through the safe writer
// (WriteFileSafely). Not ok when the name has no picture suffix (without a reason) or the write
// failed (with its reason). `scale` (1 to 3) multiplies the picture's size, drawn for that size.
WriteOutcome WriteBoardPicture(const QString& path, const CClientDoc& doc, NumberMode mode,
                               CoordinateStyle coordinates, const QColor& background,
                               int scale = 1);
// The same for the picture the view shows now.
WriteOutcome WriteViewPicture(const QString& path, const CClientView& view, int scale = 1);

// 导出图片: asks for the file, proposing the record's name with ".png", and writes it; a name
// without a picture suffix or a failed write is reported.
void ExportViewPicture(const CClientView& view, CUserDialogs& dialogs);

// 复制: the same picture onto the clipboard.
void CopyViewPicture(const CClientView& view);
