/*
 * Rebuilds a position from the empty board, one move at a time, and puts positions into a form
 * that can be compared. LiteralReplay holds the state that each Lay() carries on, so moves must be
 * laid from 1 upwards onto a cleared position. LiteralPosition() and ViewOf(doc) end in the same
 * normalising ViewOf(), which makes their results comparable with ==.
 */
#include "literal.h"

#include "rules/diagram.h"

#include <algorithm>

namespace literal {

namespace {

struct LiteralReplay {
    Position pos;
    int32_t lastX, lastY;
    std::string colorName;

    void Lay(const MoveArray& moves, const StarAnnotations& annotations, int32_t n,
             bool withAnnotations = true) {
        const Cell cell = moves[static_cast<size_t>(n - 1)];
        // Offsets from the centre point 10,10 with y turned upwards: the cell 4,16 gives -6, -6.
        lastX = cell.x - 10;
        lastY = 10 - cell.y;
        colorName = GetMoveColor(n).name;
        const int32_t v = GetMoveColor(n).value;
        // A move where replay still finds a stone removed by hand takes its place.
        if (IsOnBoard(cell) && (pos.m_displayBoard.at(cell) != STONE_EMPTY ||
                                pos.m_ruleBoard.at(cell) != STONE_EMPTY)) {
            // Both lists are cleared even if only one board holds a stone, so the point is not
            // still in an old string when added below.
            TakeStoneOut(pos.m_displayStrings, pos.m_displayBoard, cell);
            TakeStoneOut(pos.m_ruleStrings, pos.m_ruleBoard, cell);
        }
        // A pass goes through here like a stone, so its off-board cell enters both lists;
        // OnBoard() leaves such strings out of the view.
        pos.m_ruleBoard.set(cell, v);
        pos.m_displayBoard.set(cell, v);
        AddStoneToStrings(pos.m_displayStrings, pos.m_displayBoard, cell.x, cell.y);
        AddStoneToStrings(pos.m_ruleStrings, pos.m_ruleBoard, cell.x, cell.y);
        RemoveDeadStrings(pos, pos.m_ruleStrings, pos.m_ruleBoard);

        const int32_t index = withAnnotations ? annotations.IndexOf(n) : -1;
        if (index < 0)
            return;
        const auto& cells = annotations.cellLists()[static_cast<size_t>(index)];
        const auto& values = annotations.valueLists()[static_cast<size_t>(index)];
        bool laid = false;
        for (size_t j = 0; j < cells.size(); ++j) {
            const int32_t shown = pos.m_displayBoard.at(cells[j]);
            if (shown != STONE_FLOWER && shown != STONE_FLOWER_BLACKSTAR &&
                shown != STONE_FLOWER_WHITESTAR)
                continue;
            const int32_t w = values[j];
            if (w != STONE_FLOWER && w != STONE_FLOWER_BLACKSTAR && w != STONE_FLOWER_WHITESTAR)
                continue;
            pos.m_displayBoard.set(cells[j], w);
            // The display keeps the starred flower while the rule board holds the plain colour: a
            // black star becomes STONE_BLACK, and a mark back to STONE_FLOWER undoes that.
            pos.m_ruleBoard.set(cells[j], w == STONE_FLOWER_BLACKSTAR   ? STONE_BLACK
                                          : w == STONE_FLOWER_WHITESTAR ? STONE_WHITE
                                                                        : STONE_FLOWER);
            laid = true;
        }
        if (laid)
            RebuildDisplayStrings(pos);
        // Done for each annotated move, even when no mark was laid. The new list need not end with
        // the move's own string, so that is moved to the tail before the sweep, whose result
        // depends on the order.
        RebuildStrings(pos.m_ruleStrings, pos.m_ruleBoard, pos.m_scratchBoard);
        MoveRuleStringOfCellToTail(pos, cell);
        RemoveDeadStrings(pos, pos.m_ruleStrings, pos.m_ruleBoard);
    }
};

std::string PointRows(const Board& board) { return BoardRows(board); }

std::vector<CellList> OnBoard(const StringList& list) {
    std::vector<CellList> strings;
    for (const CellList& s : list)
        if (IsOnBoard(s.front()))
            strings.push_back(s);
    return strings;
}

} // namespace

PlayView ViewOf(const Position& pos, int32_t lastX, int32_t lastY, std::string_view colorName) {
    // Follows the field order of PlayView, rule strings before display strings; both have the same
    // type, so a swap would compile.
    PlayView v{PointRows(pos.m_displayBoard),
               PointRows(pos.m_ruleBoard),
               OnBoard(pos.m_ruleStrings),
               OnBoard(pos.m_displayStrings),
               lastX,
               lastY,
               std::string(colorName)};
    // The order of the cells within a string decides nothing; the order of the rule strings
    // decides which of two dead strings the sweep takes first.
    const auto byCell = [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
    for (CellList& s : v.displayStrings)
        std::sort(s.begin(), s.end(), byCell);
    for (CellList& s : v.ruleStrings)
        std::sort(s.begin(), s.end(), byCell);
    // Relies on the cells being sorted already, so that front() is the smallest cell of its
    // string.
    std::sort(v.displayStrings.begin(), v.displayStrings.end(),
              [](const CellList& a, const CellList& b) {
                  return a.front().x != b.front().x ? a.front().x < b.front().x
                                                    : a.front().y < b.front().y;
              });
    return v;
}

PlayView ViewOf(const CClientDoc& doc) {
    return ViewOf(doc.position(), doc.lastMoveX(), doc.lastMoveY(), doc.colorName());
}

PlayView LiteralPosition(const MoveArray& moves, const StarAnnotations& annotations, int32_t p,
                         int32_t lastX, int32_t lastY, std::string_view colorName) {
    LiteralReplay r{{}, lastX, lastY, std::string(colorName)};
    r.pos.Clear();
    // p must not exceed the number of moves, as Lay() indexes the list without a check.
    for (int32_t n = 1; n <= p; ++n)
        r.Lay(moves, annotations, n);
    return ViewOf(r.pos, r.lastX, r.lastY, r.colorName);
}

int32_t LiteralForwardToEnd(const MoveArray& moves, const StarAnnotations& annotations,
                            int32_t from) {
    LiteralReplay r{{}, 0, 0, ""};
    r.pos.Clear();
    for (int32_t n = 1; n <= from; ++n)
        r.Lay(moves, annotations, n);
    const int32_t before = r.pos.m_nCaptureCount;
    // With from at 4 of 11 moves, 1 to 4 are laid with their stars and 5 to 11 without; only
    // captures in the second part are returned.
    for (auto n = from + 1; n <= static_cast<int32_t>(moves.size()); ++n)
        r.Lay(moves, annotations, n, false);
    return r.pos.m_nCaptureCount - before;
}

} // namespace literal
