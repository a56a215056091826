// The pictures that the window shows from its start (the board, the stones and the toolbar
// strip) as pixels inside the program. The build converts them from the PNG files of res/
// (embedpictures.cpp), so that taking one at run time decodes nothing and loads no image plugin.
// The window icon's PNG files are inside the program as they are (EmbeddedFiles): the window
// system reads an icon once, to hand it to the window manager, and 276 KiB of pixels in the
// program file would stay in memory once read, where 38 KB of PNG are decoded into memory that
// goes again.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

struct EmbeddedPicture {
    const char* source; // the PNG file of res/ it comes from: "board.png", "icons/triq-32.png"
    int width;
    int height;
    QImage::Format format; // RGB32 when the PNG is opaque, else ARGB32_Premultiplied
    const quint32* pixels; // width * height, row after row

    // The picture, on these pixels: nothing is copied, and drawing on it copies it first.
    QImage image() const;
};

namespace EmbeddedPictures {
extern const EmbeddedPicture board;
extern const EmbeddedPicture blackStone;
extern const EmbeddedPicture whiteStone;
extern const EmbeddedPicture flowerStone;
extern const EmbeddedPicture flowerBlackStar;
extern const EmbeddedPicture flowerWhiteStar;
extern const EmbeddedPicture toolBar; // 16 x 15 images side by side, one for each button
} // namespace EmbeddedPictures

struct EmbeddedFile {
    const char* source; // the file of res/ it comes from: "icons/triq-32.png"
    const unsigned char* bytes;
    qsizetype size;

    // The bytes, without a copy.
    QByteArray data() const;
};

namespace EmbeddedFiles {
extern const EmbeddedFile icon32;
extern const EmbeddedFile icon64;
extern const EmbeddedFile icon256;
} // namespace EmbeddedFiles
