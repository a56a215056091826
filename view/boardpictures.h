// The pictures the board view draws with, taken from the pixels embedded in the program
// (res/embeddedpictures.h) and shared by every paint, print and export.
#pragma once

#include <QImage>

#include <cstdint>

// Registers the resources (":/toolbar.png", ":/icons/triq-32.png", ...). Safe to call more
// than once.
void EnsureTriqResources();

struct BoardPictures {
    QImage board;      // 600 x 600, opaque: wood, grid, star points, edge labels
    QImage blackStone; // 30 x 30, transparent outside the 28-pixel disc
    QImage whiteStone;
    QImage flowerStone;
    QImage flowerBlackStar; // the flower stone with a black centre disc
    QImage flowerWhiteStar; // the flower stone with a white centre disc

    // The pictures, on the embedded pixels: taking them decodes and copies nothing.
    static const BoardPictures& get();

    // The picture of a display-board value, or nullptr for the empty point and any value that
    // is not a stone.
    const QImage* stoneFor(int32_t value) const;
};
