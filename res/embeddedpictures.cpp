/*
 * Lends the embedded arrays to Qt objects.
 */
#include "embeddedpictures.h"

QImage EmbeddedPicture::image() const {
    // Rows are unpadded: 16 pixels take 64 bytes.
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height,
                  static_cast<qsizetype>(width) * 4, format);
}

QByteArray EmbeddedFile::data() const {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size);
}
