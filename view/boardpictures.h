// The pictures the board view draws with. At one device pixel a view pixel they are the pixels
// embedded in the program (res/embeddedpictures.h), shared by every paint, print and export;
// for other scales they are drawn for that scale (res/: name@2x.png, name@3x.png) and resampled
// to it when it lies between.
#pragma once

#include <QImage>

#include <cstdint>

// Registers the resources (":/board@2x.png", ":/toolbar@3x.png", ...). Safe to call more
// than once.
void EnsureTriqResources();

struct BoardPictures {
    // Device pixels a view pixel; each picture is `scale` times its size in view pixels (its
    // devicePixelRatio stays 1, so that it is drawn pixel for pixel in device pixels).
    qreal scale = 1;
    QImage board;      // 600 x 600 view pixels, opaque: wood, grid, star points, edge labels
    QImage blackStone; // 30 x 30 view pixels, transparent outside the 28-pixel disc
    QImage whiteStone;
    QImage flowerStone;
    QImage flowerBlackStar; // the flower stone with a black centre disc
    QImage flowerWhiteStar; // the flower stone with a white centre disc

    // The pictures at one device pixel a view pixel, on the embedded pixels: taking them decodes
    // and copies nothing.
    static const BoardPictures& get();

    // The pictures for `scale` device pixels a view pixel (0.25 to 8): those above at 1, those
    // drawn at 2 and 3 times the size there, and between or beyond, the next larger ones (the
    // largest beyond 3) resampled smoothly. The board is round(600 * scale) pixels wide, a
    // stone round(30 * scale).
    static BoardPictures forScale(qreal scale);

    // The two steps of forScale: the set drawn at 1, 2 or 3 times the size that serves `scale`
    // (at 2 and 3 read from the resources, which takes a while: some 30 ms at 2), and a set
    // resampled from this one to `scale` (a few milliseconds).
    static int drawnScaleFor(qreal scale);
    static BoardPictures drawnAt(int scale);
    BoardPictures resampled(qreal scale) const;

    // The picture of a display-board value, or nullptr for the empty point and any value that
    // is not a stone.
    const QImage* stoneFor(int32_t value) const;
};
