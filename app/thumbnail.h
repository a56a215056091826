// triq --thumbnail IN OUT SIZE: the thumbnail of a record for file managers (the freedesktop
// thumbnailer entry runs it). The record's final position, drawn with the board view's painting
// code, as a SIZE x SIZE PNG file. No window and no display are needed.
#pragma once

#include <QImage>

#include <chrono>

class CClientDoc;
class QString;
class QTextStream;

constexpr int THUMBNAIL_MAX_SIZE = 4096;
// A file manager waits for the thumbnail: past this time the thumbnailer gives up.
constexpr std::chrono::milliseconds THUMBNAIL_BUDGET{2000};

// The board of the document's current position, scaled to size x size.
QImage RenderThumbnail(const CClientDoc& doc, int size);

// Reads the record, lays all its moves and writes the PNG, within `budget`. The exit status: 0
// when written, 1 when the record cannot be read, the picture cannot be written or the time ran
// out (told on `err`); then no file is written. A record still being read or laid when the time
// runs out is left to a thread of its own that holds all it uses (no shared state), so the
// program may end without waiting for it.
int WriteRecordThumbnail(const QString& record, const QString& output, int size, QTextStream& err,
                         std::chrono::milliseconds budget = THUMBNAIL_BUDGET);
