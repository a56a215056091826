// The game tree of the document. The record (CClientDoc::moves(), its comments and star marks)
// is always the current line: from the start, at every branch point the continuation chosen
// last. The tree keeps every move of every line in one flat pool of nodes linked by indices;
// nothing that walks it recurses. A record that never branched has no tree at all: the pool
// stays empty and the record alone is the game, at no cost for each of its moves. Once it
// branches, the root is node 0 and the first line's moves are nodes 1, 2, ... in order.
//
// The comments and star marks of the moves on the current line live in the record (by move
// number); those of the moves off it live here, by node, and change places with the record's
// when the current line switches.
#pragma once

#include "rules/board.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// An opaque handle of a node of the tree, as the document hands them out in its tree rows;
// valid until the tree changes.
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

// The moves off the current line as the record file and the text form hold them: listed so
// that every move comes after the move it follows, siblings in their order.
struct OffLineMoves {
    struct Move {
        // >= 0: the index of the move it follows in the list; < 0: -(n + 1), the move is an
        // alternative to move n + 1 of the current line (it follows the position after n moves).
        int32_t parent = 0;
        Cell move;
        // Following a listed move: this is that move's current continuation (exactly one of
        // its continuations is). Following the current line: this stands before the current
        // line's own move among the siblings (those that do come first).
        bool flag = false;
        friend bool operator==(const Move&, const Move&) = default;
    };
    std::vector<Move> moves;
    // By index of the move, rising; no text is empty, no marks are.
    std::vector<std::pair<int32_t, std::string>> comments;
    std::vector<std::pair<int32_t, NodeMarks>> marks;

    bool empty() const { return moves.empty(); }
    friend bool operator==(const OffLineMoves&, const OffLineMoves&) = default;
};

// Empty when the moves off the line fit the current line `line`: every parent listed before
// its continuations, every branch point on the line, one current continuation wherever there
// are some, the "before" flags first at every point of the line, no two siblings with the same
// move, every move a record cell, the comments and marks on listed moves in rising order, every
// mark a flower value on a point of play. Otherwise what is wrong, for tests.
std::string CheckOffLineMoves(const OffLineMoves& moves, const std::vector<Cell>& line);

// One change of the tree's links, as undo and redo replay it.
struct TreeOp {
    enum Kind : uint8_t {
        SetCurrent, // node's current continuation goes from `a` to `b`
        Link,       // node goes in among its parent's continuations after sibling `a` (-1: first)
        Unlink,     // node comes out from after sibling `a`
    };
    Kind kind;
    int32_t node;
    int32_t a;
    int32_t b;
};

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
        int32_t children = 0;
    };

    // True once the record branched: the pool holds the whole tree, the root at index 0.
    bool active() const { return !m_nodes.empty(); }
    void Clear();
    // The tree of a record that did not branch: the root and one node for each move.
    // `more`: room for as many more nodes.
    void Start(const std::vector<Cell>& line, size_t more = 0);
    const Node& node(int32_t i) const { return m_nodes[static_cast<size_t>(i)]; }
    int32_t size() const { return static_cast<int32_t>(m_nodes.size()); }
    // The node of move k of the current line (0: the root).
    int32_t lineNode(int32_t k) const { return m_line[static_cast<size_t>(k)]; }
    bool onLine(int32_t i) const {
        const int32_t d = node(i).depth;
        return static_cast<size_t>(d) < m_line.size() && m_line[static_cast<size_t>(d)] == i;
    }
    // A new node after `parent`, linked nowhere yet.
    int32_t NewNode(int32_t parent, Cell move);
    // The continuation of `parent` that plays `move`, or NONE.
    int32_t ChildWith(int32_t parent, Cell move) const;
    // Links `child` in after `prev` (NONE: first); takes it out, returning the sibling it
    // followed.
    void LinkAfter(int32_t child, int32_t prev);
    int32_t Unlink(int32_t child);
    // The nodes of the subtree at `top`, itself included.
    int32_t CountSubtree(int32_t top) const;

    std::vector<Node> m_nodes;
    // The node of each move of the current line: m_line[k] is move k's, m_line[0] the root.
    std::vector<int32_t> m_line;
    // The plain runs that a shorter record put in place took off the line (undo of moves played
    // at its end), latest last: the node and the sibling it followed. The same moves put back
    // (their redo) take the same nodes again, so that the steps after them find what they knew.
    std::vector<std::pair<int32_t, int32_t>> m_detached;
    // Comments and marks of the nodes off the current line.
    std::unordered_map<int32_t, std::string> m_comments;
    std::unordered_map<int32_t, NodeMarks> m_marks;
};
