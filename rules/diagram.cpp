/*
 * Turns a board into text, one character per point of play, leaving the frame out.
 */
#include "diagram.h"

char StoneChar(int32_t value) {
    switch (value) {
    case STONE_EMPTY:
        return '.';
    case STONE_BLACK:
        return 'X';
    case STONE_WHITE:
        return 'O';
    case STONE_FLOWER:
        return 'F';
    case STONE_FLOWER_BLACKSTAR:
        return 'B';
    case STONE_FLOWER_WHITESTAR:
        return 'W';
    default:
        return '?';
    }
}

std::string BoardRows(const Board& board) {
    std::string rows;
    // Each row takes 19 characters plus its newline, so 20 * 19 = 380 bytes hold the whole text.
    rows.reserve(20 * BOARD_LINES);
    for (int y = 1; y <= BOARD_LINES; ++y) {
        for (int x = 1; x <= BOARD_LINES; ++x)
            rows += StoneChar(board.at(x, y));
        rows += '\n';
    }
    return rows;
}
