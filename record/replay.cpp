// Stepping through the record. Every step (back or forward, one, ten, to a move, to either end)
// shows the position that laying the moves up to its target, each with its star marks, onto the
// empty board gives.
//
// The position after p moves is not laid from move 1 every time: copies of the replayed
// position are kept every so many moves (ReplayCheckpoints), and a step restores the nearest
// copy at or below p and lays the moves after it. The copies are exact, so the result is the
// same as laying from the empty board. A long run of moves (forward to the end, going to a move
// far away) packs only the copies due every so many moves and a few near its end, so that it
// costs about what laying its moves costs; the copies of a long record are spaced more widely,
// so that they take a few bytes a move whatever its length.
#include "clientdoc.h"

#include <algorithm>

// Lays move n (entry n - 1) onto the position with the star marks filed under it. The latest-move
// fields are the caller's: a run of moves sets them once, for its last move.
void CClientDoc::LayMove(int32_t n) {
    const Cell cell = m_moves[static_cast<size_t>(n - 1)];
    const int32_t v = GetMoveColor(n).value;
    // Replay does not know of stones removed by hand, so a move played where such a stone stood
    // can find it there again; LayEntry then takes the old stone off first.
    LayEntry(m_position, cell, v);
    if (const int32_t index = m_annotations.IndexOf(n); index >= 0)
        LayAnnotation(index, cell);
}

// Lays the stars filed under the move just laid, then sweeps a second time with the move's own
// string last. A mark only lands on a flower stone: after the record was cut and replayed with
// other moves, a mark's cell may hold anything, and a stale mark must not conjure a stone.
void CClientDoc::LayAnnotation(int32_t index, Cell move) {
    Position& p = m_position;
    const auto& cells = m_annotations.cellLists()[static_cast<size_t>(index)];
    const auto& values = m_annotations.valueLists()[static_cast<size_t>(index)];
    // The strings are regrouped only around the cells whose value changed, and the rule
    // strings are put in the order a full rebuild would give them.
    std::vector<Cell> shownChanged, ruleChanged;
    for (size_t j = 0; j < cells.size(); ++j) {
        const Cell c = cells[j];
        const int32_t shown = p.m_displayBoard.at(c);
        if (!IsOnBoard(c) || !IsFlower(shown))
            continue;
        const int32_t w = values[j];
        if (!IsFlower(w))
            continue;
        const int32_t r = w == STONE_FLOWER_BLACKSTAR   ? STONE_BLACK
                          : w == STONE_FLOWER_WHITESTAR ? STONE_WHITE
                                                        : STONE_FLOWER;
        if (w != shown)
            shownChanged.push_back(c);
        if (r != p.m_ruleBoard.at(c))
            ruleChanged.push_back(c);
        p.m_displayBoard.set(c, w);
        p.m_ruleBoard.set(c, r);
    }
    if (!shownChanged.empty())
        RegroupStrings(p.m_displayStrings, p.m_displayBoard, shownChanged);
    if (!ruleChanged.empty())
        RegroupStrings(p.m_ruleStrings, p.m_ruleBoard, ruleChanged);
    SortStringsAsRebuilt(p.m_ruleStrings);
    MoveRuleStringOfCellToTail(p, move);
    RemoveDeadStrings(p);
}

// The position after the first p moves, each laid with its star marks onto the empty board.
// The latest-move fields describe move p; when p is 0 they keep their values.
void CClientDoc::RebuildPosition(int32_t p) {
    m_checkpoints.ExpectUpTo(p);
    const int32_t q = m_checkpoints.Nearest(p);
    if (q == 0) {
        m_position.Clear();
    } else {
        m_checkpoints.Restore(q, m_position);
        SetLatestMove(m_moves[static_cast<size_t>(q - 1)], q);
    }
    for (int32_t n = q + 1; n <= p; ++n) {
        LayMove(n);
        m_checkpoints.Offer(n, m_position, m_checkpoints.KeepsRecentRebuilt(n, q, p));
    }
    if (p > q)
        SetLatestMove(m_moves[static_cast<size_t>(p - 1)], p);
    m_bReplayed = true;
}

// Moves forward to position p: on a replayed position only the moves after it are laid, unless
// a copy of a position nearer p is at hand (one replayed a moment ago, say), which then stands
// in for the moves before it.
void CClientDoc::ReplayForwardTo(int32_t p) {
    if (!m_bReplayed || m_checkpoints.Nearest(p) > m_nCurMove) {
        RebuildPosition(p);
        return;
    }
    m_checkpoints.ExpectUpTo(p);
    const int32_t from = m_nCurMove;
    for (int32_t n = from + 1; n <= p; ++n) {
        LayMove(n);
        m_checkpoints.Offer(n, m_position, ReplayCheckpoints::KeepsRecent(n, from, p));
    }
    if (p > from)
        SetLatestMove(m_moves[static_cast<size_t>(p - 1)], p);
}

void CClientDoc::BackOne() {
    const int32_t before = m_nCurMove;
    if (m_nCurMove == 0)
        return;
    RebuildPosition(m_nCurMove - 1);
    --m_nCurMove;
    Stepped(before);
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::ForwardOne() {
    const int32_t before = m_nCurMove;
    if (m_nCurMove >= moveCount())
        return;
    ReplayForwardTo(m_nCurMove + 1);
    ++m_nCurMove;
    Stepped(before);
    UpdateAllViews(DOC_POSITION);
}

// Ten single steps back. Only the last one's position is shown, so only that one is rebuilt;
// when the steps reach the start, the latest-move fields are those the step from move 1 left.
void CClientDoc::BackTen() {
    const int32_t before = m_nCurMove;
    if (m_nCurMove == 0)
        return;
    const int32_t target = std::max(0, m_nCurMove - 10);
    if (target == 0 && m_nCurMove >= 2)
        SetLatestMove(m_moves[0], 1);
    RebuildPosition(target);
    m_nCurMove = target;
    Stepped(before);
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::ForwardTen() {
    const int32_t before = m_nCurMove;
    if (m_nCurMove >= moveCount())
        return;
    const int32_t target = std::min(moveCount(), m_nCurMove + 10);
    ReplayForwardTo(target);
    m_nCurMove = target;
    Stepped(before);
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::GoToMove(int32_t n) {
    const int32_t before = m_nCurMove;
    const int32_t target = std::clamp(n, 0, moveCount());
    if (target < m_nCurMove) {
        // Single steps back that reach the start leave the fields the step from move 1 set.
        if (target == 0 && m_nCurMove >= 2)
            SetLatestMove(m_moves[0], 1);
        RebuildPosition(target);
    } else if (target > m_nCurMove) {
        ReplayForwardTo(target);
    } else {
        return;
    }
    m_nCurMove = target;
    Stepped(before);
    UpdateAllViews(DOC_POSITION);
}

void CClientDoc::RestoreRecord(MoveArray moves, int32_t position) {
    // Copies of the replayed position stay valid up to the first entry that differs.
    size_t same = 0;
    while (same < moves.size() && same < m_moves.size() && moves[same] == m_moves[same])
        ++same;
    if (same < moves.size() || same < m_moves.size()) {
        m_checkpoints.InvalidateFrom(static_cast<int32_t>(same) + 1);
        RecordChangedFrom(same);
    }
    const bool tree = m_tree.active();
    if (tree)
        ReplaceLineTail(same, moves);
    else
        m_moves = std::move(moves);
    const int32_t target = std::clamp(position, 0, moveCount());
    RebuildPosition(target);
    m_nCurMove = target;
    ForgetHistory();
    UpdateAllViews(DOC_POSITION | DOC_RECORD | (tree ? unsigned(DOC_TREE) : 0u));
}

void CClientDoc::BackToStart() {
    const int32_t before = m_nCurMove;
    m_position.Clear();
    m_nCurMove = 0;
    m_bReplayed = true;
    Stepped(before);
    UpdateAllViews(DOC_POSITION);
}

// Forward to the end shows what stepping to the last move shows: every move laid with its star
// marks, as one step forward over the rest of the record.
void CClientDoc::ForwardToEnd() {
    const int32_t before = m_nCurMove;
    const int32_t end = moveCount();
    if (m_nCurMove >= end)
        return;
    ReplayForwardTo(end);
    m_nCurMove = end;
    Stepped(before);
    UpdateAllViews(DOC_POSITION);
}
