/*
 * Checks the fixed rules of the board: the colour a move number gets, the frame around an emptied
 * grid and the coordinates reported for the latest move. Expected values come from small tables or
 * a sweep over the whole grid.
 */
#include "testboard.h"

// The cycle is ten moves long: 361 leaves 1 and is black like move 1, 70000 leaves 0 and is the
// second flower like move 10.
TEST(Board, ColourCycleFollowsTheMoveNumber) {
    const struct {
        int n;
        int32_t value;
        std::string_view name;
    } cases[] = {
        {1, STONE_BLACK, "黑"},   {2, STONE_WHITE, "白"},   {3, STONE_BLACK, "黑"},
        {4, STONE_WHITE, "白"},   {5, STONE_BLACK, "黑"},   {6, STONE_WHITE, "白"},
        {7, STONE_BLACK, "黑"},   {8, STONE_WHITE, "白"},   {9, STONE_FLOWER, "华"},
        {10, STONE_FLOWER, "花"}, {11, STONE_BLACK, "黑"},  {19, STONE_FLOWER, "华"},
        {20, STONE_FLOWER, "花"}, {361, STONE_BLACK, "黑"}, {70000, STONE_FLOWER, "花"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetMoveColor(c.n).value, c.value) << c.n;
        EXPECT_EQ(GetMoveColor(c.n).name, c.name) << c.n;
    }
}

TEST(Board, ResetPutsTheFrameAroundAnEmptyBoard) {
    Board b;
    b.set(5, 5, STONE_BLACK);
    b.set(PASS_CELL, STONE_WHITE);
    ResetBoard(b);
    for (int x = 0; x < BOARD_GRID; ++x)
        for (int y = 0; y < BOARD_GRID; ++y)
            EXPECT_EQ(b.at(x, y), IsOnBoard(x, y) ? STONE_EMPTY : STONE_BORDER) << x << "," << y;
    // Neighbours of the pass cells beyond the grid read as the frame.
    EXPECT_EQ(b.at(22, 20), STONE_BORDER);
    EXPECT_EQ(b.at(21, 22), STONE_BORDER);
}

// The fields are x - 10 and 10 - y, so y is turned over: (4, 4) gives (-6, 6).
TEST(Board, LatestMoveFieldsAreCentreRelative) {
    const struct {
        int x, y, lastX, lastY;
    } cases[] = {{1, 1, -9, 9}, {19, 19, 9, -9}, {10, 10, 0, 0}, {4, 4, -6, 6}};
    for (const auto& c : cases) {
        CClientDoc doc;
        doc.OnNewDocument();
        ASSERT_TRUE(doc.PlayMoveAt(c.x, c.y));
        EXPECT_EQ(doc.lastMoveX(), c.lastX);
        EXPECT_EQ(doc.lastMoveY(), c.lastY);
    }
}
