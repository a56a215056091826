// Editing the board by hand: removing strings and single stones, and putting stars on flower
// strings or taking them off. Each operation takes the display list and board it acts on and
// keeps the rule board beside it in step.
#pragma once

#include "position.h"

#include <vector>

using ValueList = std::vector<int32_t>;

// The marks one star operation made, cell by cell, with the display value written there.
struct StarMarks {
    CellList cells;
    ValueList values;
    bool empty() const { return cells.empty(); }
};

// Removes every string of the list that holds (x, y) from the board and the rule board.
void DeleteString(Position& pos, StringList& list, Board& board, int x, int y);

// Removes the single stone at (x, y) from the board and the rule board, and from its string,
// which may fall apart into several.
void DeleteStone(Position& pos, StringList& list, Board& board, int x, int y);

struct FlowerMark {
    int32_t accepted1; // the clicked stone must hold one of these two values
    int32_t accepted2;
    int32_t display; // written on the display board
    int32_t rule;    // written on the rule board
};

constexpr FlowerMark BLACK_STAR{STONE_FLOWER, STONE_FLOWER_WHITESTAR, STONE_FLOWER_BLACKSTAR,
                                STONE_BLACK};
constexpr FlowerMark WHITE_STAR{STONE_FLOWER, STONE_FLOWER_BLACKSTAR, STONE_FLOWER_WHITESTAR,
                                STONE_WHITE};
constexpr FlowerMark RESTORE_FLOWER{STONE_FLOWER_BLACKSTAR, STONE_FLOWER_WHITESTAR, STONE_FLOWER,
                                    STONE_FLOWER};

// Rewrites the whole string holding (x, y) with the mark's values, when the clicked stone holds
// an accepted value. Returns what was written, for the star annotation of the current move.
StarMarks MarkFlowerString(Position& pos, StringList& list, Board& board, int x, int y,
                           const FlowerMark& mark);

inline StarMarks SetBlackStar(Position& pos, StringList& list, Board& board, int x, int y) {
    return MarkFlowerString(pos, list, board, x, y, BLACK_STAR);
}
inline StarMarks SetWhiteStar(Position& pos, StringList& list, Board& board, int x, int y) {
    return MarkFlowerString(pos, list, board, x, y, WHITE_STAR);
}
inline StarMarks RestoreFlower(Position& pos, StringList& list, Board& board, int x, int y) {
    return MarkFlowerString(pos, list, board, x, y, RESTORE_FLOWER);
}
