#include "position.h"

#include <algorithm>
#include <bitset>
#include <cstdint>

void Position::Clear() {
    ResetBoard(m_displayBoard);
    ResetBoard(m_ruleBoard);
    ResetBoard(m_scratchBoard);
    m_displayStrings.clear();
    m_ruleStrings.clear();
}

namespace {

using CellSet = std::bitset<BOARD_GRID * BOARD_GRID>;

bool HoldsAny(const CellList& s, const CellSet& cells) {
    for (const Cell c : s)
        if (cells[CellIndex(c)])
            return true;
    return false;
}

// Walks the list from the head, taking the next string before handling the current one; a
// string is examined only when it holds one of the cells in near (all, when near is null). With
// near, the walk ends once every black or white stone in near has been met: no other string can
// be dead.
void Sweep(Position& pos, const CellSet* near, size_t pending = SIZE_MAX) {
    StringList& list = pos.m_ruleStrings;
    Board& board = pos.m_ruleBoard;
    pos.m_nPrevCaptureCount = pos.m_nCaptureCount;
    for (auto s = list.begin(); s != list.end() && pending > 0;) {
        const auto next = std::next(s);
        const int32_t v = board.at(s->front());
        if (v != STONE_BLACK && v != STONE_WHITE) {
            s = next;
            continue;
        }
        if (near) {
            size_t held = 0;
            for (const Cell c : *s)
                held += (*near)[CellIndex(c)];
            if (held == 0) {
                s = next;
                continue;
            }
            pending -= std::min(pending, held);
        }
        if (HasLiberty(board, *s)) {
            s = next;
            continue;
        }
        CellSet removed;
        for (const Cell c : *s) {
            board.set(c, STONE_EMPTY);
            pos.m_displayBoard.set(c, STONE_EMPTY);
            if (IsOnBoard(c))
                removed.set(CellIndex(c));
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

void RemoveDeadStrings(Position& pos) { Sweep(pos, nullptr); }

void RemoveDeadStringsAround(Position& pos, Cell cell) {
    CellSet near;
    size_t pending = 0;
    auto add = [&](Cell c) {
        near.set(CellIndex(c));
        const int32_t v = pos.m_ruleBoard.at(c);
        pending += v == STONE_BLACK || v == STONE_WHITE;
    };
    add(cell);
    for (const Cell n : Neighbours(cell))
        if (IsOnBoard(n))
            add(n);
    Sweep(pos, &near, pending);
}

void MoveRuleStringOfCellToTail(Position& pos, Cell cell) {
    MoveStringToTail(pos.m_ruleStrings, FindString(pos.m_ruleStrings, cell));
}

void RebuildDisplayStrings(Position& pos) {
    RebuildStrings(pos.m_displayStrings, pos.m_displayBoard, pos.m_scratchBoard);
}

void LayEntry(Position& p, Cell cell, int32_t v) {
    if (IsOnBoard(cell)) {
        if (p.m_displayBoard.at(cell) != STONE_EMPTY || p.m_ruleBoard.at(cell) != STONE_EMPTY) {
            TakeStoneOut(p.m_displayStrings, p.m_displayBoard, cell);
            TakeStoneOut(p.m_ruleStrings, p.m_ruleBoard, cell);
        }
        p.m_ruleBoard.set(cell, v);
        p.m_displayBoard.set(cell, v);
        AddStoneToStrings(p.m_displayStrings, p.m_displayBoard, cell.x, cell.y);
        AddStoneToStrings(p.m_ruleStrings, p.m_ruleBoard, cell.x, cell.y);
        RemoveDeadStringsAround(p, cell);
    } else {
        p.m_ruleBoard.set(cell, v);
        p.m_displayBoard.set(cell, v);
    }
}
