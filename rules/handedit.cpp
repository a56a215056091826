/*
 * Applies the hand edits made by clicking on the board. Each operation tests the clicked cell on
 * the display board, does nothing when its value does not qualify, and otherwise changes the same
 * cells on both boards. Removing a whole string leaves the others as they are, while taking out
 * one stone or changing a mark regroups the display strings.
 */
#include "handedit.h"

#include <algorithm>

void DeleteString(Position& pos, Cell clicked) {
    StringList& list = pos.m_displayStrings;
    Board& board = pos.m_displayBoard;
    if (board.at(clicked) == STONE_EMPTY)
        return;
    for (auto s = list.begin(); s != list.end();) {
        if (std::find(s->begin(), s->end(), clicked) == s->end()) {
            ++s;
            continue;
        }
        for (const Cell c : *s) {
            board.set(c, STONE_EMPTY);
            pos.m_ruleBoard.set(c, STONE_EMPTY);
        }
        s = list.erase(s);
    }
}

void DeleteStone(Position& pos, Cell clicked) {
    if (pos.m_displayBoard.at(clicked) == STONE_EMPTY)
        return;
    // TakeStoneOut below clears only the board it is given, the display board.
    pos.m_ruleBoard.set(clicked, STONE_EMPTY);
    // The stone may have held its string together: what is left is regrouped.
    TakeStoneOut(pos.m_displayStrings, pos.m_displayBoard, clicked);
}

StarMarks MarkFlowerString(Position& pos, Cell clicked, const FlowerMark& mark) {
    StringList& list = pos.m_displayStrings;
    Board& board = pos.m_displayBoard;
    StarMarks marks;
    const int32_t v = board.at(clicked);
    if (v != mark.accepted1 && v != mark.accepted2)
        return marks;
    const auto s = FindString(list, clicked);
    if (s == list.end())
        return marks;
    // Marks are collected before the rebuild, which empties the list and reuses its strings,
    // leaving s unusable.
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
