#include "position.h"

#include <bitset>

void Position::Clear() {
    ResetBoard(m_displayBoard);
    ResetBoard(m_ruleBoard);
    ResetBoard(m_scratchBoard);
    m_displayStrings.clear();
    m_ruleStrings.clear();
}

void RemoveDeadStrings(Position& pos, StringList& list, Board& board) {
    pos.m_nPrevCaptureCount = pos.m_nCaptureCount;
    for (auto s = list.begin(); s != list.end();) {
        const auto next = std::next(s);
        const int32_t v = board.at(s->front());
        if ((v != STONE_BLACK && v != STONE_WHITE) || CountLiberties(board, *s) != 0) {
            s = next;
            continue;
        }
        std::bitset<BOARD_GRID * BOARD_GRID> removed;
        for (const Cell c : *s) {
            board.set(c, STONE_EMPTY);
            pos.m_displayBoard.set(c, STONE_EMPTY);
            removed.set(static_cast<size_t>(c.x * BOARD_GRID + c.y));
        }
        list.erase(s);
        ++pos.m_nCaptureCount;
        // A removed rule string may span several display strings (black stones joined to
        // black-starred flowers): every display string with a removed cell goes, not only the
        // one holding the first cell, so no emptied display string is left behind.
        std::erase_if(pos.m_displayStrings, [&removed](const CellList& d) {
            for (const Cell c : d)
                if (removed.test(static_cast<size_t>(c.x * BOARD_GRID + c.y)))
                    return true;
            return false;
        });
        s = next;
    }
}

void MoveRuleStringOfCellToTail(Position& pos, Cell cell) {
    MoveStringToTail(pos.m_ruleStrings, FindString(pos.m_ruleStrings, cell));
}

void RebuildDisplayStrings(Position& pos) {
    RebuildStrings(pos.m_displayStrings, pos.m_displayBoard, pos.m_scratchBoard);
}
