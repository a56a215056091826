/*
 * Checks the document in stages and returns at the first fault, so a later stage can rely on what
 * an earlier one proved. The two boards are compared cell by cell first. The strings listed for
 * each board are then held against groups worked out afresh from that board by flood fill. The
 * replay position, the record entries and the star annotations follow, and the walk over the
 * variation tree comes last. In the helpers that check, too, an empty string means no fault, and
 * any other text is passed straight up as the report.
 */
#include "consistency.h"

#include "clientdoc.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace {

std::string CellText(Cell c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// The maximal connected sets of equal non-empty value on the points of play, each sorted.
std::set<std::vector<std::pair<int, int>>> Groups(const Board& board) {
    std::set<std::vector<std::pair<int, int>>> groups;
    std::vector<bool> seen(BOARD_GRID * BOARD_GRID, false);
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            // Equality is on the raw value. A black stone beside a black-starred flower makes two
            // groups on the display board (1 and 5) but one on the rule board, where both hold 1.
            const int32_t v = board.at(x, y);
            if (v == STONE_EMPTY || seen[static_cast<size_t>(x * BOARD_GRID + y)])
                continue;
            std::vector<std::pair<int, int>> group;
            std::vector<Cell> stack{Cell{x, y}};
            // A cell is marked when pushed, not when popped; otherwise one reached from two
            // neighbours would enter the group twice.
            seen[static_cast<size_t>(x * BOARD_GRID + y)] = true;
            while (!stack.empty()) {
                const Cell c = stack.back();
                stack.pop_back();
                group.emplace_back(c.x, c.y);
                for (const Cell n : Neighbours(c)) {
                    // The board test comes first, so neither the value nor the seen mark is looked
                    // up for a neighbour outside the points of play.
                    if (!IsOnBoard(n) || board.at(n) != v ||
                        seen[static_cast<size_t>(n.x * BOARD_GRID + n.y)])
                        continue;
                    seen[static_cast<size_t>(n.x * BOARD_GRID + n.y)] = true;
                    stack.push_back(n);
                }
            }
            // Sorting gives each group one form, whatever order the fill found it in, so that
            // CheckStrings can compare whole sets.
            std::sort(group.begin(), group.end());
            groups.insert(std::move(group));
        }
    }
    return groups;
}

std::string CheckStrings(const StringList& list, const Board& board, const char* name) {
    std::set<std::vector<std::pair<int, int>>> listed;
    for (const CellList& s : list) {
        // Must come before the look at front(), which needs an element.
        if (s.empty())
            return std::string(name) + ": an empty string";
        if (!IsOnBoard(s.front())) {
            // Strings at the pass cells lie wholly in the frame.
            for (const Cell c : s)
                if (IsOnBoard(c))
                    return std::string(name) + ": a string mixes the frame and the board";
            continue;
        }
        // A frame cell after a first cell on the board is not refused here. It fails the
        // comparison with Groups, which holds points of play only.
        std::vector<std::pair<int, int>> cells;
        for (const Cell c : s)
            cells.emplace_back(c.x, c.y);
        std::sort(cells.begin(), cells.end());
        if (std::adjacent_find(cells.begin(), cells.end()) != cells.end())
            return std::string(name) + ": a string lists a cell twice";
        // The set would silently absorb a repeated string, so a repeat has to be caught at
        // insertion.
        if (!listed.insert(std::move(cells)).second)
            return std::string(name) + ": two equal strings";
    }
    // One comparison finds missing, split and merged strings. Equal stones at (3, 3) and (3, 4)
    // listed as two strings of one cell differ from the single group of two.
    if (listed != Groups(board))
        return std::string(name) + " are not the maximal sets of equal stones";
    return {};
}

// The tree, when there is one: the record is the line of current continuations from the root,
// every node's links agree with its parent's list of continuations, and every node in a list
// has a current continuation when it has any.
std::string CheckTree(const CClientDoc& doc) {
    const VariationTree& t = doc.tree();
    if (!t.active())
        return {};
    // The line starts with the root, node 0, so it has one entry more than the record: 1 for no
    // moves, 6 for five.
    if (static_cast<int32_t>(t.m_line.size()) != doc.moveCount() + 1 || t.lineNode(0) != 0)
        return "the tree's line and the record differ in length";
    for (int32_t k = 1; k <= doc.moveCount(); ++k) {
        const VariationTree::Node& n = t.node(t.lineNode(k));
        // Entry k of the line is the position after k moves, reached by moves()[k - 1].
        if (!(n.move == doc.moves()[static_cast<size_t>(k - 1)]) || n.depth != k ||
            t.node(n.parent).current != t.lineNode(k) || n.parent != t.lineNode(k - 1))
            return "the tree's line differs from the record at move " + std::to_string(k);
    }
    if (t.node(t.lineNode(doc.moveCount())).current != VariationTree::NONE)
        return "the record ends before its line does";
    std::vector<int32_t> stack{0};
    while (!stack.empty()) {
        const int32_t i = stack.back();
        stack.pop_back();
        const VariationTree::Node& n = t.node(i);
        int32_t count = 0;
        // A node without a current continuation starts as good; otherwise the loop must meet the
        // current one among the children.
        bool current = n.current == VariationTree::NONE;
        for (int32_t c = n.firstChild, prev = VariationTree::NONE; c != VariationTree::NONE;
             prev = c, c = t.node(c).nextSibling) {
            // The prevSibling test also ends a looped list, since a node met again would need two
            // different predecessors. The depth test likewise keeps a node from being its own
            // descendant, so the walk ends.
            if (t.node(c).parent != i || t.node(c).prevSibling != prev ||
                t.node(c).depth != n.depth + 1)
                return "node " + std::to_string(c) + " is linked wrongly";
            if (c == n.current)
                current = true;
            ++count;
            stack.push_back(c);
        }
        // The last condition catches a node that has children but no current one, which the flag
        // alone lets through.
        if (count != n.children || !current || (count > 0) != (n.current != VariationTree::NONE))
            return "node " + std::to_string(i) + " has a wrong list of continuations";
    }
    for (const auto& [i, text] : t.m_comments)
        if (t.onLine(i) || text.empty())
            return "a comment off the line is kept for a node on it";
    for (const auto& [i, marks] : t.m_marks)
        if (t.onLine(i) || marks.empty())
            return "marks off the line are kept for a node on it";
    return {};
}

} // namespace

std::string CheckConsistency(const CClientDoc& doc) {
    const Board& display = doc.displayBoard();
    const Board& rule = doc.ruleBoard();
    for (int x = 0; x < BOARD_GRID; ++x) {
        for (int y = 0; y < BOARD_GRID; ++y) {
            const Cell c{x, y};
            if (IsOnBoard(c)) {
                const int32_t d = display.at(c);
                const int32_t r = rule.at(c);
                const int32_t expected = d == STONE_FLOWER_BLACKSTAR   ? STONE_BLACK
                                         : d == STONE_FLOWER_WHITESTAR ? STONE_WHITE
                                                                       : d;
                if (r != expected)
                    return "rule board " + std::to_string(r) + " beside display " +
                           std::to_string(d) + " at " + CellText(c);
                // Equality of the boards is not enough: a frame value of 4 on a point of play
                // would match on both and is caught only here.
                if (d != STONE_EMPTY && d != STONE_BLACK && d != STONE_WHITE && d != STONE_FLOWER &&
                    d != STONE_FLOWER_BLACKSTAR && d != STONE_FLOWER_WHITESTAR)
                    return "bad display value at " + CellText(c);
            } else if (!IsPassCell(c) &&
                       (display.at(c) != STONE_BORDER || rule.at(c) != STONE_BORDER)) {
                // The pass cells are exempt, and what they hold is not compared.
                return "frame cell " + CellText(c) + " is not the frame";
            }
        }
    }
    if (auto fault = CheckStrings(doc.position().m_displayStrings, display, "display strings");
        !fault.empty())
        return fault;
    if (auto fault = CheckStrings(doc.position().m_ruleStrings, rule, "rule strings");
        !fault.empty())
        return fault;

    // A position equal to the move count is valid: the whole record is then on the board.
    if (doc.curMove() < 0 || doc.curMove() > doc.moveCount())
        return "replay position " + std::to_string(doc.curMove()) + " outside the record";
    for (const Cell c : doc.moves())
        if (!IsRecordCell(c))
            return "record entry " + CellText(c) + " is not playable";

    const StarAnnotations& a = doc.annotations();
    // Both lists must have the same length before the loop below indexes one by the size of the
    // other.
    if (a.cellLists().size() != static_cast<size_t>(a.count()) ||
        a.valueLists().size() != static_cast<size_t>(a.count()))
        return "annotation lists and count disagree";
    for (size_t i = 0; i < a.cellLists().size(); ++i)
        if (a.cellLists()[i].size() != a.valueLists()[i].size())
            return "annotation " + std::to_string(i) + " has cells and values out of step";
    std::set<int32_t> indices;
    for (const auto& [key, index] : a.map()) {
        // Insertion fails for an index already used, so keys 3 and 7 both mapped to 0 are refused
        // at the second.
        if (index < 0 || index >= a.count() || !indices.insert(index).second)
            return "annotation map entry " + std::to_string(key) + " is bad";
    }
    return CheckTree(doc);
}
