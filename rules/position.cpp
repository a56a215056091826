#include "position.h"

#include <bitset>

void Position::Clear() {
    ResetBoard(m_displayBoard);
    ResetBoard(m_ruleBoard);
    ResetBoard(m_scratchBoard);
    m_displayStrings.clear();
    m_ruleStrings.clear();
}

namespace {

using CellSet = std::bitset<BOARD_GRID * BOARD_GRID>;

size_t Index(Cell c) { return static_cast<size_t>(c.x * BOARD_GRID + c.y); }

bool HoldsAny(const CellList& s, const CellSet& cells) {
    for (const Cell c : s)
        if (IsOnBoard(c) && cells.test(Index(c)))
            return true;
    return false;
}

// Walks the list from the head, taking the next string before handling the current one; a
// string is examined only when it holds one of the cells in near (all, when near is null).
void Sweep(Position& pos, StringList& list, Board& board, const CellSet* near) {
    pos.m_nPrevCaptureCount = pos.m_nCaptureCount;
    for (auto s = list.begin(); s != list.end();) {
        const auto next = std::next(s);
        const int32_t v = board.at(s->front());
        if ((v != STONE_BLACK && v != STONE_WHITE) || (near && !HoldsAny(*s, *near)) ||
            CountLiberties(board, *s) != 0) {
            s = next;
            continue;
        }
        CellSet removed;
        for (const Cell c : *s) {
            board.set(c, STONE_EMPTY);
            pos.m_displayBoard.set(c, STONE_EMPTY);
            if (IsOnBoard(c))
                removed.set(Index(c));
        }
        list.erase(s);
        ++pos.m_nCaptureCount;
        // A removed rule string may span several display strings (black stones joined to
        // black-starred flowers): every display string with a removed cell goes, not only the
        // one holding the first cell, so no emptied display string is left behind.
        std::erase_if(pos.m_displayStrings,
                      [&removed](const CellList& d) { return HoldsAny(d, removed); });
        s = next;
    }
}

} // namespace

void RemoveDeadStrings(Position& pos, StringList& list, Board& board) {
    Sweep(pos, list, board, nullptr);
}

void RemoveDeadStringsAround(Position& pos, StringList& list, Board& board, Cell cell) {
    CellSet near;
    near.set(Index(cell));
    for (const Cell n : Neighbours(cell))
        if (IsOnBoard(n))
            near.set(Index(n));
    Sweep(pos, list, board, &near);
}

void MoveRuleStringOfCellToTail(Position& pos, Cell cell) {
    MoveStringToTail(pos.m_ruleStrings, FindString(pos.m_ruleStrings, cell));
}

void RebuildDisplayStrings(Position& pos) {
    RebuildStrings(pos.m_displayStrings, pos.m_displayBoard, pos.m_scratchBoard);
}
