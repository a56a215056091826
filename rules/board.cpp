/*
 * Fills a board's frame and empty points, and picks a move's stone from the last digit of its
 * number.
 */
#include "board.h"

void ResetBoard(Board& board) {
    for (int x = 0; x < BOARD_GRID; ++x)
        for (int y = 0; y < BOARD_GRID; ++y)
            board.set(x, y, IsOnBoard(x, y) ? STONE_EMPTY : STONE_BORDER);
}

MoveColor GetMoveColor(int64_t n) {
    switch (n % 10) {
    case 1:
    case 3:
    case 5:
    case 7:
        return {STONE_BLACK, "黑"};
    case 2:
    case 4:
    case 6:
    case 8:
        return {STONE_WHITE, "白"};
    case 9:
        return {STONE_FLOWER, "华"};
    // Remainder 0 lands here, so move 20 is "花".
    default:
        return {STONE_FLOWER, "花"};
    }
}
