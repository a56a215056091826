// The game tree of the document. The record (CClientDoc::moves(), its comments and star marks)
// is always the current line: from the start, at every branch point the continuation chosen
// last. The tree keeps every move of every line in one flat pool of nodes linked by indices;
// nothing in it recurses. A record that never branched has no tree at all: the pool stays empty
// and the record alone is the game, at no cost for each of its moves.
//
// The comments and star marks of the moves on the current line live in the record (by move
// number); those of the moves off it live here, by node, and change places with the record's
// when the current line switches.
#pragma once

#include "rules/board.h"
#include "rules/handedit.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// An opaque handle of a node of the tree (the documents hands them out in its tree rows); valid
// until the tree changes.
struct TreeNodeRef {
    int32_t index = -1;
    friend bool operator==(const TreeNodeRef&, const TreeNodeRef&) = default;
};

// The star marks filed under one move off the current line, in the order they were made.
struct NodeMarks {
    std::vector<Cell> cells;
    std::vector<int32_t> values;
    bool empty() const { return cells.empty(); }
    friend bool operator==(const NodeMarks&, const NodeMarks&) = default;
};

// One move off the current line as the record file and the text form hold it. The moves are
// listed so that every move comes after the one it follows, siblings in their order.
struct OffLineMove {
    // >= 0: the index of the move it follows in the list; < 0: -(n + 1), the move is an
    // alternative to move n + 1 of the current line (it follows the position after n moves).
    int32_t parent = 0;
    Cell move;
    // Following a listed move: this is that move's current continuation (exactly one of its
    // continuations is). Following the current line: this stands before the current line's
    // own move among the siblings (those that do come first).
    bool flag = false;
    std::string comment; // empty when none
    NodeMarks marks;
    friend bool operator==(const OffLineMove&, const OffLineMove&) = default;
};
using OffLineMoves = std::vector<OffLineMove>;

// Empty when the moves off the line fit the current line `line` (every parent listed before,
// every branch point on the line, one current continuation wherever there are some, the
// "before" flags first at every point, no two siblings with the same move, every move a record
// cell and every mark a flower value on a point of play); otherwise what is wrong.
std::string CheckOffLineMoves(const OffLineMoves& moves, const std::vector<Cell>& line);

class VariationTree {
public:
    static constexpr int32_t NONE = -1;
    struct Node {
        Cell move;                 // the root's is (0, 0)
        int32_t parent = NONE;     // NONE for the root
        int32_t firstChild = NONE; // continuations in sibling order
        int32_t lastChild = NONE;
        int32_t nextSibling = NONE;
        int32_t prevSibling = NONE;
        int32_t current = NONE; // the continuation chosen last; NONE when it has none
        int32_t depth = 0;      // moves from the start: the move number
    };

    // True once the record branched: the pool holds the whole tree, the root at index 0.
    bool active() const { return !m_nodes.empty(); }
    void Clear();

    std::vector<Node> m_nodes;
    // The node of each move of the current line: m_line[k] is move k's, m_line[0] the root.
    std::vector<int32_t> m_line;
    // Comments and marks of the nodes off the current line.
    std::unordered_map<int32_t, std::string> m_comments;
    std::unordered_map<int32_t, NodeMarks> m_marks;
};
