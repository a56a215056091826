// Editing the board by hand: removing strings and single stones, and putting stars on flower
// strings or taking them off. Each operation acts on the display board and strings, where the
// user clicked, and keeps the rule board beside them in step.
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

// Removes every display string that holds c from both boards.
void DeleteString(Position& pos, Cell c);

// Removes the single stone at c from both boards and from its display string,
// which may fall apart into several.
void DeleteStone(Position& pos, Cell c);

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

// Rewrites the whole display string holding c with the mark's values, when the clicked stone holds
// an accepted value. Returns what was written, for the star annotation of the current move.
StarMarks MarkFlowerString(Position& pos, Cell c, const FlowerMark& mark);

inline StarMarks SetBlackStar(Position& pos, Cell c) {
    return MarkFlowerString(pos, c, BLACK_STAR);
}
inline StarMarks SetWhiteStar(Position& pos, Cell c) {
    return MarkFlowerString(pos, c, WHITE_STAR);
}
inline StarMarks RestoreFlower(Position& pos, Cell c) {
    return MarkFlowerString(pos, c, RESTORE_FLOWER);
}
