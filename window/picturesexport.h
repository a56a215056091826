// Pictures of the board as the view shows it (board, stones, last-move square, caption, the
// active mode's numbers): saved as PNG or SVG, or put on the clipboard. Every picture is drawn
// by the one painting function of the screen and the printer.
#pragma once

#include <QString>

class CClientView;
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

// Writes the picture the view shows now, in the format of the file name, through a temporary
// file that replaces the file only when complete. False when the name has no picture suffix or
// the write failed. `scale` (1 to 3) multiplies the picture's size, drawn for that size.
bool WriteViewPicture(const QString& path, const CClientView& view, int scale = 1);

// 导出图片: asks for the file, proposing the record's name with ".png", and writes it; a name
// without a picture suffix or a failed write is reported.
void ExportViewPicture(const CClientView& view, CUserDialogs& dialogs);

// 复制: the same picture onto the clipboard.
void CopyViewPicture(const CClientView& view);
