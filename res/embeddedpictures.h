// The pictures that the window shows from its start (the board, the stones, the toolbar strip
// and the window icon) as pixels inside the program. The build converts them from the PNG files
// of res/ (embedpictures.cpp), so that taking one at run time decodes nothing and loads no image
// plugin.
#pragma once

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
extern const EmbeddedPicture icon32;
extern const EmbeddedPicture icon64;
extern const EmbeddedPicture icon256;
} // namespace EmbeddedPictures
