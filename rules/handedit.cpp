/*
 * Edits a position by hand: each operation checks the clicked cell, changes the passed board and
 * the rule board at the same cells, and brings the passed list into line by erasing, splitting or
 * rebuilding. No capture sweep runs here.
 */
#include "handedit.h"

#include <algorithm>

void DeleteString(Position& pos, StringList& list, Board& board, int x, int y) {
    if (board.at(x, y) == STONE_EMPTY)
        return;
    const Cell clicked{x, y};
    for (auto s = list.begin(); s != list.end();) {
        if (std::find(s->begin(), s->end(), clicked) == s->end()) {
            ++s;
            continue;
        }
        for (const Cell c : *s) {
            board.set(c, STONE_EMPTY);
            pos.m_ruleBoard.set(c, STONE_EMPTY);
        }
        // erase returns the following string, so the loop header has no increment.
        s = list.erase(s);
    }
}

void DeleteStone(Position& pos, StringList& list, Board& board, int x, int y) {
    if (board.at(x, y) == STONE_EMPTY)
        return;
    pos.m_ruleBoard.set(x, y, STONE_EMPTY);
    // The stone may have held its string together: what is left is regrouped.
    TakeStoneOut(list, board, Cell{x, y});
}

StarMarks MarkFlowerString(Position& pos, StringList& list, Board& board, int x, int y,
                           const FlowerMark& mark) {
    StarMarks marks;
    const int32_t v = board.at(x, y);
    // BLACK_STAR accepts 2 and 6, so clicking a flower that already holds 5 changes nothing and
    // returns empty marks.
    if (v != mark.accepted1 && v != mark.accepted2)
        return marks;
    const auto s = FindString(list, Cell{x, y});
    if (s == list.end())
        return marks;
    for (const Cell c : *s) {
        board.set(c, mark.display);
        pos.m_ruleBoard.set(c, mark.rule);
        marks.cells.push_back(c);
        marks.values.push_back(mark.display);
    }
    // The rewritten string may now touch a string that already carried the same mark.
    RebuildStrings(list, board, pos.m_scratchBoard);
    return marks;
}
