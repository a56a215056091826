/*
 * Rewrites all 484 cells, so nothing of an earlier position remains.
 */
#include "board.h"

void ResetBoard(Board& board) {
    for (int x = 0; x < BOARD_GRID; ++x)
        for (int y = 0; y < BOARD_GRID; ++y)
            board.set(x, y, IsOnBoard(x, y) ? STONE_EMPTY : STONE_BORDER);
}
