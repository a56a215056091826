// Boards, stone values, cells and the colour cycle of Triq.
#pragma once

#include "rules/translatable.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int32_t STONE_EMPTY = 0;
constexpr int32_t STONE_BLACK = 1;
constexpr int32_t STONE_WHITE = -1;
constexpr int32_t STONE_FLOWER = 2;
constexpr int32_t STONE_BORDER = 4;
constexpr int32_t STONE_FLOWER_BLACKSTAR = 5; // display board only; the rule board holds 1
constexpr int32_t STONE_FLOWER_WHITESTAR = 6; // display board only; the rule board holds -1

constexpr int BOARD_GRID = 22; // cells 0..21 in each direction; 0, 20 and 21 are the frame
constexpr int BOARD_LINES = 19;

// A board point: x is the column from the left, y the row from the top, both 1..19 on the
// board. The frame cells (21, 20) and (21, 21) record the two kinds of pass.
struct Cell {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

constexpr Cell PASS_CELL{21, 20};
constexpr Cell PASS_TO_EIGHTH_CELL{21, 21};

// True for the 19 x 19 points of play.
constexpr bool IsOnBoard(int x, int y) {
    return x >= 1 && x <= BOARD_LINES && y >= 1 && y <= BOARD_LINES;
}
constexpr bool IsOnBoard(Cell c) { return IsOnBoard(c.x, c.y); }
constexpr bool IsPassCell(Cell c) { return c == PASS_CELL || c == PASS_TO_EIGHTH_CELL; }
// A flower stone, plain or starred, as the display board holds it.
constexpr bool IsFlower(int32_t value) {
    return value == STONE_FLOWER || value == STONE_FLOWER_BLACKSTAR ||
           value == STONE_FLOWER_WHITESTAR;
}
// A cell that a record entry may hold: a point of play or one of the pass cells.
constexpr bool IsRecordCell(Cell c) { return IsOnBoard(c) || IsPassCell(c); }

// The element of cell c in a 22 x 22 grid (x * 22 + y); a debug build checks that c lies in the
// grid.
constexpr size_t CellIndex(Cell c) {
    assert(c.x >= 0 && c.x < BOARD_GRID && c.y >= 0 && c.y < BOARD_GRID);
    return static_cast<size_t>(c.x * BOARD_GRID + c.y);
}

// One 22 x 22 grid, addressed [x][y]; cell (x, y) is element CellIndex({x, y}).
class Board {
public:
    // Reads a cell; a cell outside the grid (only the pass cells have such neighbours) reads
    // as the frame.
    constexpr int32_t at(int x, int y) const {
        if (x < 0 || x >= BOARD_GRID || y < 0 || y >= BOARD_GRID)
            return STONE_BORDER;
        return m_cells[static_cast<size_t>(x * BOARD_GRID + y)];
    }
    constexpr int32_t at(Cell c) const { return at(c.x, c.y); }
    // Reads a cell known to lie inside the grid (a point of play or one of its neighbours);
    // a debug build checks that it does.
    constexpr int32_t inside(Cell c) const { return m_cells[CellIndex(c)]; }
    // Writes a cell inside the grid; writes outside it are ignored.
    constexpr void set(int x, int y, int32_t v) {
        if (x < 0 || x >= BOARD_GRID || y < 0 || y >= BOARD_GRID)
            return;
        m_cells[static_cast<size_t>(x * BOARD_GRID + y)] = v;
    }
    constexpr void set(Cell c, int32_t v) { set(c.x, c.y, v); }

    const std::array<int32_t, BOARD_GRID * BOARD_GRID>& cells() const { return m_cells; }
    friend bool operator==(const Board&, const Board&) = default;

private:
    std::array<int32_t, BOARD_GRID * BOARD_GRID> m_cells{};
};

// The frame 4, every point of play 0.
void ResetBoard(Board& board);

struct MoveColor {
    int32_t value;
    std::string_view name; // UTF-8: "黑", "白", "华" or "花"
};

// The stone value and colour name of move number n (n >= 1). Of every ten moves the 1st, 3rd,
// 5th and 7th are black, the 2nd, 4th, 6th and 8th white, the 9th ("华") and 10th ("花") flower.
// The colour follows from the number alone, so a pass shifts who plays next.
constexpr MoveColor GetMoveColor(int64_t n) {
    switch (n % 10) {
    case 1:
    case 3:
    case 5:
    case 7:
        return {STONE_BLACK, TRIQ_TR_NOOP("Stone", "黑")};
    case 2:
    case 4:
    case 6:
    case 8:
        return {STONE_WHITE, TRIQ_TR_NOOP("Stone", "白")};
    case 9:
        return {STONE_FLOWER, TRIQ_TR_NOOP("Stone", "华")};
    default:
        return {STONE_FLOWER, TRIQ_TR_NOOP("Stone", "花")};
    }
}

// The four orthogonal neighbours in the fixed order W, E, N, S.
constexpr std::array<Cell, 4> Neighbours(Cell c) {
    return {Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}, Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}};
}
