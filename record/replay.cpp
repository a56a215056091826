// Stepping through the record. A step back or forward rebuilds the position from the empty
// board, laying every move with its star annotations; forward to the end lays the remaining
// moves onto the current position without annotations.
#include "clientdoc.h"

// Lays move n (entry n - 1). Pass entries are laid like stones, onto their frame cells of both
// boards and into both string lists; nothing there touches a point of play.
void CClientDoc::LayMove(int32_t n, bool withAnnotations) {
    const Cell cell = m_moves[static_cast<size_t>(n - 1)];
    SetLatestMove(cell, n);
    const int32_t v = GetMoveColor(n).value;
    Position& p = m_position;
    // Replay does not know of stones removed by hand, so a move played where such a stone stood
    // can find it there again. The move then replaces it, and the strings are regrouped around
    // the new stone rather than entered on top of the old one.
    const bool replaces = IsOnBoard(cell) && (p.m_displayBoard.at(cell) != STONE_EMPTY ||
                                              p.m_ruleBoard.at(cell) != STONE_EMPTY);
    p.m_ruleBoard.set(cell, v);
    p.m_displayBoard.set(cell, v);
    if (replaces) {
        RebuildDisplayStrings(p);
        RebuildStrings(p.m_ruleStrings, p.m_ruleBoard, p.m_scratchBoard);
        MoveRuleStringOfCellToTail(p, cell);
    } else {
        AddStoneToStrings(p.m_displayStrings, p.m_displayBoard, cell.x, cell.y);
        AddStoneToStrings(p.m_ruleStrings, p.m_ruleBoard, cell.x, cell.y);
    }
    RemoveDeadStrings(p, p.m_ruleStrings, p.m_ruleBoard);
    if (withAnnotations) {
        if (const int32_t index = m_annotations.IndexOf(n); index >= 0)
            LayAnnotation(index, cell);
    }
}

// Lays the stars filed under the move just laid, then sweeps a second time with the move's own
// string last. A mark only lands on a flower stone: after the record was cut and replayed with
// other moves, a mark's cell may hold anything, and a stale mark must not conjure a stone.
void CClientDoc::LayAnnotation(int32_t index, Cell move) {
    Position& p = m_position;
    const auto& cells = m_annotations.cellLists()[static_cast<size_t>(index)];
    const auto& values = m_annotations.valueLists()[static_cast<size_t>(index)];
    bool laid = false;
    for (size_t j = 0; j < cells.size(); ++j) {
        const Cell c = cells[j];
        const int32_t shown = p.m_displayBoard.at(c);
        if (!IsOnBoard(c) || (shown != STONE_FLOWER && shown != STONE_FLOWER_BLACKSTAR &&
                              shown != STONE_FLOWER_WHITESTAR))
            continue;
        switch (values[j]) {
        case STONE_FLOWER_BLACKSTAR:
            p.m_ruleBoard.set(c, STONE_BLACK);
            p.m_displayBoard.set(c, STONE_FLOWER_BLACKSTAR);
            laid = true;
            break;
        case STONE_FLOWER_WHITESTAR:
            p.m_ruleBoard.set(c, STONE_WHITE);
            p.m_displayBoard.set(c, STONE_FLOWER_WHITESTAR);
            laid = true;
            break;
        case STONE_FLOWER:
            p.m_ruleBoard.set(c, STONE_FLOWER);
            p.m_displayBoard.set(c, STONE_FLOWER);
            laid = true;
            break;
        default:
            break;
        }
    }
    if (laid)
        RebuildDisplayStrings(p);
    RebuildStrings(p.m_ruleStrings, p.m_ruleBoard, p.m_scratchBoard);
    MoveRuleStringOfCellToTail(p, move);
    RemoveDeadStrings(p, p.m_ruleStrings, p.m_ruleBoard);
}

void CClientDoc::RebuildPosition(int32_t p) {
    m_position.Clear();
    for (int32_t n = 1; n <= p; ++n)
        LayMove(n, true);
}

void CClientDoc::BackOne() {
    if (m_nCurMove == 0)
        return;
    RebuildPosition(m_nCurMove - 1);
    --m_nCurMove;
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::ForwardOne() {
    if (m_nCurMove >= moveCount())
        return;
    RebuildPosition(m_nCurMove + 1);
    ++m_nCurMove;
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::BackTen() {
    for (int i = 0; i < 10 && m_nCurMove > 0; ++i) {
        RebuildPosition(m_nCurMove - 1);
        --m_nCurMove;
    }
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::ForwardTen() {
    for (int i = 0; i < 10 && m_nCurMove < moveCount(); ++i) {
        RebuildPosition(m_nCurMove + 1);
        ++m_nCurMove;
    }
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::BackToStart() {
    m_position.Clear();
    m_nCurMove = 0;
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::ForwardToEnd() {
    while (m_nCurMove < moveCount()) {
        LayMove(m_nCurMove + 1, false);
        ++m_nCurMove;
    }
    UpdateAllViews(DOC_POSITION);
}
