// triq --thumbnail IN OUT SIZE: the thumbnail of a record for file managers (the freedesktop
// thumbnailer entry runs it). The record's final position, drawn with the board view's painting
// code, as a SIZE x SIZE PNG file. No window and no display are needed.
#pragma once

#include <QImage>

class CClientDoc;
class QString;
class QTextStream;

constexpr int THUMBNAIL_MAX_SIZE = 4096;

// The board of the document's current position, scaled to size x size.
QImage RenderThumbnail(const CClientDoc& doc, int size);

// Reads the record, lays all its moves and writes the PNG. The exit status: 0 when written, 1
// when the record cannot be read or the picture cannot be written (told on `err`).
int WriteRecordThumbnail(const QString& record, const QString& output, int size, QTextStream& err);
