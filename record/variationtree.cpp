/*
 * Stores the game tree as one pool of nodes tied by indices, and checks a list of moves off the
 * line before a tree is built from it. Start lays the first line by making a node, linking it
 * among its parent's continuations and marking it current, the same steps later additions take.
 * Creating, linking and choosing are separate: NewNode links nothing, and LinkAfter and Unlink
 * leave `current` to the caller. Unlinked nodes stay in the pool, so their indices can be linked
 * again.
 */
#include "variationtree.h"

#include "recordextras.h"

#include <algorithm>

void VariationTree::Clear() {
    // Swapping with an empty vector gives the memory back, which clear() need not do. With the
    // pool empty, active() is false.
    std::vector<Node>().swap(m_nodes);
    std::vector<int32_t>().swap(m_line);
    m_detached.clear();
    m_comments.clear();
    m_marks.clear();
}

void VariationTree::Start(const std::vector<Cell>& line, size_t more) {
    Clear();
    // Room for the root, the line and the moves to come, so that adding them does not move the
    // pool.
    m_nodes.reserve(line.size() + 1 + more);
    m_line.reserve(line.size() + 1);
    m_nodes.push_back(Node{});
    m_line.push_back(0);
    for (const Cell c : line) {
        // The root took index 0, so move k of the line gets index k.
        const int32_t i = NewNode(m_line.back(), c);
        LinkAfter(i, node(m_line.back()).lastChild);
        m_nodes[static_cast<size_t>(m_line.back())].current = i;
        m_line.push_back(i);
    }
}

int32_t VariationTree::NewNode(int32_t parent, Cell move) {
    Node n;
    n.move = move;
    n.parent = parent;
    n.depth = node(parent).depth + 1;
    // May move the pool: a Node reference held across this call can dangle, while an index stays
    // good.
    m_nodes.push_back(n);
    return size() - 1;
}

int32_t VariationTree::ChildWith(int32_t parent, Cell move) const {
    for (int32_t c = node(parent).firstChild; c != NONE; c = node(c).nextSibling)
        if (node(c).move == move)
            return c;
    return NONE;
}

// The child's `parent` must be set already and the child must be out of the chain, or its old
// neighbours would keep pointing at it.
void VariationTree::LinkAfter(int32_t child, int32_t prev) {
    Node& n = m_nodes[static_cast<size_t>(child)];
    Node& p = m_nodes[static_cast<size_t>(n.parent)];
    // Read before the links change. Without a next sibling the child becomes lastChild; with prev
    // NONE it becomes firstChild.
    const int32_t next = prev == NONE ? p.firstChild : node(prev).nextSibling;
    n.prevSibling = prev;
    n.nextSibling = next;
    (prev == NONE ? p.firstChild : m_nodes[static_cast<size_t>(prev)].nextSibling) = child;
    (next == NONE ? p.lastChild : m_nodes[static_cast<size_t>(next)].prevSibling) = child;
    ++p.children;
}

int32_t VariationTree::Unlink(int32_t child) {
    Node& n = m_nodes[static_cast<size_t>(child)];
    Node& p = m_nodes[static_cast<size_t>(n.parent)];
    const int32_t prev = n.prevSibling;
    const int32_t next = n.nextSibling;
    (prev == NONE ? p.firstChild : m_nodes[static_cast<size_t>(prev)].nextSibling) = next;
    (next == NONE ? p.lastChild : m_nodes[static_cast<size_t>(next)].prevSibling) = prev;
    // `parent` and the links below stay, so LinkAfter can put the whole branch back with the
    // sibling returned here.
    n.prevSibling = n.nextSibling = NONE;
    --p.children;
    return prev;
}

int32_t VariationTree::CountSubtree(int32_t top) const {
    int32_t count = 0;
    std::vector<int32_t> stack{top};
    while (!stack.empty()) {
        const int32_t i = stack.back();
        stack.pop_back();
        ++count;
        // Goes down from `top` only, so its siblings are not counted.
        for (int32_t c = node(i).firstChild; c != NONE; c = node(c).nextSibling)
            stack.push_back(c);
    }
    return count;
}

std::string CheckOffLineMoves(const OffLineMoves& list, const std::vector<Cell>& line) {
    const auto& moves = list.moves;
    const auto count = static_cast<int64_t>(moves.size());
    std::vector<int32_t> children(moves.size(), 0), current(moves.size(), 0);
    // Per point of the line: whether a move not before the line's own move was seen there.
    std::vector<bool> pastLine, branched;
    // (parent, move) of every sibling, the line's own moves at its branch points included (a
    // parent is a listed move's index or -1 - the point of the line), sorted once all are in:
    // 8 bytes a move.
    std::vector<uint64_t> seen;
    seen.reserve(moves.size());
    const auto sibling = [](int64_t parent, Cell c) {
        // The cell index takes the low ten bits and the parent the bits above, so equal values
        // mean the same parent and move. A negative parent wraps to a large value, apart from the
        // list indices.
        return (static_cast<uint64_t>(parent) << 10) | CellIndex(c);
    };
    for (int64_t i = 0; i < count; ++i) {
        const OffLineMoves::Move& m = moves[static_cast<size_t>(i)];
        if (!IsRecordCell(m.move))
            return "move " + std::to_string(i) + " is not a record cell";
        int64_t parent = 0;
        if (m.parent >= 0) {
            // Also refuses a move that names itself as parent, so the list cannot hold a cycle.
            if (m.parent >= i)
                return "move " + std::to_string(i) + " follows a move listed after it";
            ++children[static_cast<size_t>(m.parent)];
            current[static_cast<size_t>(m.parent)] += m.flag ? 1 : 0;
            parent = m.parent;
        } else {
            // Widened before the negation, since the lowest 32-bit value has no positive
            // counterpart.
            const int64_t point = -(int64_t{m.parent} + 1);
            if (point >= static_cast<int64_t>(line.size()))
                return "move " + std::to_string(i) + " branches beyond the line";
            if (pastLine.empty()) {
                pastLine.resize(line.size(), false);
                branched.resize(line.size(), false);
            }
            // Flags true, true, false at one point pass; true, false, true fail at the third.
            if (m.flag && pastLine[static_cast<size_t>(point)])
                return "move " + std::to_string(i) +
                       " stands before the line's after one that does not";
            if (!m.flag)
                pastLine[static_cast<size_t>(point)] = true;
            parent = -1 - point;
            // The line's own move, once for each point it branches at.
            if (!branched[static_cast<size_t>(point)]) {
                branched[static_cast<size_t>(point)] = true;
                seen.push_back(sibling(parent, line[static_cast<size_t>(point)]));
            }
        }
        seen.push_back(sibling(parent, m.move));
    }
    std::sort(seen.begin(), seen.end());
    // Sorting has brought equal pairs side by side, so comparing neighbours finds them.
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
        return "two siblings play the same move";
    for (int64_t i = 0; i < count; ++i)
        if (children[static_cast<size_t>(i)] > 0 && current[static_cast<size_t>(i)] != 1)
            return "move " + std::to_string(i) + " has not one current continuation";
    int64_t previous = -1;
    for (const auto& [i, text] : list.comments) {
        // `previous` starts at -1, so this one comparison refuses negative, repeated and falling
        // indices.
        if (i <= previous || i >= count || text.empty() || text.size() > MAX_NOTE_TEXT_BYTES)
            return "comment on move " + std::to_string(i);
        previous = i;
    }
    previous = -1;
    for (const auto& [i, marks] : list.marks) {
        if (i <= previous || i >= count || marks.empty() ||
            marks.cells.size() != marks.values.size())
            return "marks on move " + std::to_string(i);
        for (size_t j = 0; j < marks.cells.size(); ++j)
            if (!IsOnBoard(marks.cells[j]) || !IsFlower(marks.values[j]))
                return "marks on move " + std::to_string(i);
        previous = i;
    }
    return {};
}
