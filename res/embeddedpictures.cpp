/*
 * Gives a QImage over built-in pixels, rows four bytes a pixel, unpadded.
 */
#include "embeddedpictures.h"

QImage EmbeddedPicture::image() const {
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height,
                  static_cast<qsizetype>(width) * 4, format);
}
