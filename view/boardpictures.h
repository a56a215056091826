// The pictures the board view draws with, decoded once from the resources and shared by every
// paint, print and export.
#pragma once

#include <QImage>

#include <cstdint>

// Registers the embedded pictures and icons (":/board.png", ":/toolbar.png", ...). Safe to call
// more than once.
void EnsureTriqResources();

struct BoardPictures {
    QImage board;           // 600 x 600, opaque: wood, grid, star points, edge labels
    QImage blackStone;      // 30 x 30, transparent outside the 28-pixel disc
    QImage whiteStone;
    QImage flowerStone;
    QImage flowerBlackStar; // the flower stone with a black centre disc
    QImage flowerWhiteStar; // the flower stone with a white centre disc

    // Starts decoding the pictures on a thread of their own, so that they are ready by the
    // first paint; the application object waits for it before it goes. Safe to call more than
    // once.
    static void preload();
    // The pictures, decoded by preload() or else now; waits for a decoding under way.
    static const BoardPictures& get();

    // The picture of a display-board value, or nullptr for the empty point and any value that
    // is not a stone.
    const QImage* stoneFor(int32_t value) const;
};
