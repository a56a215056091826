// What the board view writes and marks over the stones, worked out from the document alone so
// that any front end draws the same: the red square of the latest move, the move caption and the
// move numbers of a display mode.
#pragma once

#include "rules/board.h"

#include <cstdint>
#include <string>
#include <vector>

class CClientDoc;

// The cell of the red square: the latest move on the board (entry m_nCurMove - 1) when it is a
// point of play and some point of play holds a stone. False when there is no square.
bool LastMoveSquareCell(const CClientDoc& doc, Cell* cell);

// The caption under the board, "黑27.-36": colour name, m_nCurMove, a full stop, then the latest
// move's column and row offsets from the centre. Empty while no move is on the board.
std::string MoveCaption(const CClientDoc& doc);

struct NumberedMove {
    Cell cell;
    int32_t n;
};

// The numbers shown for the latest `count` moves up to m_nCurMove, newest first: each occupied
// cell once, with its newest number; passes and moves whose stone is gone get none. The walk
// back through the record ends once every stone carries its number.
std::vector<NumberedMove> LatestNumbers(const CClientDoc& doc, int32_t count);
// The same into `numbers` (emptied first), so that a painter can keep its storage.
void LatestNumbers(const CClientDoc& doc, int32_t count, std::vector<NumberedMove>& numbers);

// A letter on the point of another continuation's next move: the screen marks every move that
// can follow the position shown, other than the current line's own, "A", "B", … ("Z", then
// "AA", "AB", …) in sibling order, in the next move's colour (`stone`, its stone value).
struct VariationLetter {
    Cell cell;
    std::string letter;
    int32_t stone;
};

// The letters at the position shown: none when the next move has no alternative. They letter
// only the alternatives with a point to stand on: a pass has none, and a point that a hand edit
// left occupied is not lettered.
std::vector<VariationLetter> VariationLetters(const CClientDoc& doc);
// "A" .. "Z", then "AA", "AB", …: the letter of the alternative `index` (0-based).
std::string VariationLetterText(int32_t index);
