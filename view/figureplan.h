// The game record as printed figures: the record is cut into figures of 100 moves (1-100,
// 101-200, ...). Each figure shows the position before its first move with those stones
// unnumbered, and the figure's moves numbered on their points. A move that cannot carry its own
// number is written under the figure instead: one played where a number of the figure already
// stands ("112 = 20"), one played where an unnumbered stone of the starting position stood
// (that stone is lettered: "140 = A"), and passes ("115 虚着", "103至108 虚着").
//
// Positions come from the document's own replay, so captures are those of the game, star marks
// included: a starred flower string shows as starred, and what its mark captured is gone.
//
// After the record's own figures (the current line's) come the variations, in the tree's order:
// each is a figure of its own from its branch point ("变化图 1：第120手起"), the position there
// unnumbered, its moves numbered as a figure's are, with its own star marks and comments; a
// variation longer than a figure goes on in further figures ("变化图 1（续）：第220手起").
#pragma once

#include "record/recordfile.h"
#include "rules/board.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int32_t MOVES_PER_FIGURE = 100;

// One integer per cell of the 22 x 22 grid, 0 where nothing is marked.
class FigureGrid {
public:
    int32_t at(Cell c) const { return IsOnBoard(c) ? m_cells[Index(c)] : 0; }
    void set(Cell c, int32_t v) {
        if (IsOnBoard(c))
            m_cells[Index(c)] = v;
    }
    friend bool operator==(const FigureGrid&, const FigureGrid&) = default;

private:
    static size_t Index(Cell c) { return static_cast<size_t>(c.x * BOARD_GRID + c.y); }
    std::array<int32_t, BOARD_GRID * BOARD_GRID> m_cells{};
};

struct FigureNote {
    enum class Kind {
        SamePoint, // `move` was played where number `at` of the figure stands
        BaseStone, // `move` was played where the starting stone lettered `at` (1 = A) stood
        Pass,      // moves `move` .. `lastMove` were passes
    };
    Kind kind = Kind::Pass;
    int32_t move = 0;
    int32_t lastMove = 0; // the end of a run of passes; `move` for the other kinds
    int32_t at = 0;
    friend bool operator==(const FigureNote&, const FigureNote&) = default;
};

struct Figure {
    int32_t firstMove = 0; // moves firstMove .. lastMove, counted from 1
    int32_t lastMove = 0;
    Board start;        // the display board after firstMove - 1 moves
    FigureGrid numbers; // the move number standing on each point
    FigureGrid letters; // 1 = A, 2 = B, ...: starting stones that later moves were played on
    std::vector<FigureNote> notes; // in the order of the moves
    // 0 for the record's own figures; n for the figures of variation n (counted from 1), which
    // carry the comments on their moves themselves.
    int32_t variation = 0;
    bool continued = false; // a variation's figure after its first
    std::map<int32_t, std::string> comments;
};

class CClientDoc;

// The figures of a document's record, replayed with its star marks; none for an empty record.
std::vector<Figure> PlanFigures(const CClientDoc& doc, int32_t movesPerFigure = MOVES_PER_FIGURE);
// The figures of the moves alone, without star marks.
std::vector<Figure> PlanFigures(const MoveArray& moves, int32_t movesPerFigure = MOVES_PER_FIGURE);

// The figures of each variation of the document (CClientDoc::VariationFigures), one after the
// other, each starting from its branch point; none for a record without variations.
std::vector<Figure> PlanVariationFigures(const CClientDoc& doc,
                                         int32_t movesPerFigure = MOVES_PER_FIGURE);
// What 打印棋谱 prints: the record's figures, then the variations'.
std::vector<Figure> PlanPrintedFigures(const CClientDoc& doc);

// The stone a numbered move shows: the colour of its move number.
int32_t FigureStoneValue(int32_t move);

// "A" .. "Z", then "AA", "AB", ...
std::string FigureLetter(int32_t letter);
// The note as printed, UTF-8: "112 = 20", "140 = A", "115 虚着", "103至108 虚着".
std::string FigureNoteText(const FigureNote& note);
// "第2谱（第101—200手）"; for a variation's figure "变化图 1：第120手起" (and "变化图 1（续）：
// 第220手起" for those that go on), whatever the index.
std::string FigureCaption(int32_t index, const Figure& figure);
