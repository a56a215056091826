// The tree of variations: moving through it, switching the current line, deleting and
// reordering continuations, its rows and its lines for printing. Nothing here recurses: every
// walk of the tree keeps its own stack.
#include "clientdoc.h"

#include "undohistory.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr int32_t NONE = VariationTree::NONE;

} // namespace

void CClientDoc::EnsureTree() {
    // The tree built here gives move k of the record node index k, so a handle that TreeRows made
    // before there was a tree still names the same move.
    if (!m_tree.active())
        m_tree.Start(m_moves);
}

// Makes `to` the continuation after move n of the current line and lays the record's tail again
// along the `current` links below it; with NONE the line ends at n. Neither the undo log nor the
// board shown is handled here. With 5 moves and n = 2, moves 3 to 5 leave the record, m_moves
// keeps 2 entries and m_line 3.
void CClientDoc::SwitchLine(int32_t n, int32_t to) {
    VariationTree& t = m_tree;
    const int32_t count = moveCount();
    // The notes of the moves after n go to their nodes.
    for (auto it = m_comments.upper_bound(n); it != m_comments.end() && it->first <= count;) {
        // lineNode still has to answer for the old line, so notes and marks leave before m_line is
        // cut. Notes numbered beyond the old line have no node and stay in the record.
        t.m_comments[t.lineNode(it->first)] = std::move(it->second);
        it = m_comments.erase(it);
    }
    // Their marks too, looked up by move number: the cost follows the moves that switch.
    std::vector<int32_t> keys;
    if (m_annotations.count() > 0)
        for (int32_t k = n + 1; k <= count; ++k)
            if (m_annotations.IndexOf(k) >= 0)
                keys.push_back(k);
    std::vector<StarMarks> leaving;
    // `leaving` is read in step with `keys` below: entry j is filed under the node of move
    // keys[j].
    m_annotations.TakeOut(keys, &leaving);
    for (size_t j = 0; j < keys.size(); ++j)
        t.m_marks[t.lineNode(keys[j])] =
            NodeMarks{std::move(leaving[j].cells), std::move(leaving[j].values)};
    t.m_nodes[static_cast<size_t>(t.lineNode(n))].current = to;
    m_moves.resize(static_cast<size_t>(n));
    // One entry more than m_moves, because m_line[0] is the root.
    t.m_line.resize(static_cast<size_t>(n) + 1);
    // The new line's notes come into the record, its marks after the others, in line order; a
    // note kept for a move number beyond the old line gives way to the new line's.
    std::vector<int32_t> pulledKeys;
    std::vector<StarMarks> pulled;
    for (int32_t i = to; i != NONE; i = t.node(i).current) {
        m_moves.push_back(t.node(i).move);
        t.m_line.push_back(i);
        // The depth is the move number, which turns a note filed by node back into one filed by
        // number.
        const int32_t k = t.node(i).depth;
        if (const auto c = t.m_comments.find(i); c != t.m_comments.end()) {
            m_comments.insert_or_assign(k, std::move(c->second));
            t.m_comments.erase(c);
        }
        if (const auto m = t.m_marks.find(i); m != t.m_marks.end()) {
            pulledKeys.push_back(k);
            pulled.push_back({std::move(m->second.cells), std::move(m->second.values)});
            t.m_marks.erase(m);
        }
    }
    if (!pulled.empty()) {
        // Marks kept under these numbers from beyond the old line come out first, or they would be
        // mixed with those of the new line.
        m_annotations.TakeOut(pulledKeys, nullptr);
        for (size_t j = 0; j < pulled.size(); ++j)
            m_annotations.AddAnnotation(pulledKeys[j], pulled[j]);
    }
    // The position after n moves is the same on both lines, so move n + 1 is the first whose
    // stored positions are stale.
    m_checkpoints.InvalidateFrom(n + 1);
    RecordChangedFrom(static_cast<size_t>(n));
    // The lowest point is kept, since several switches can come before ShowTreePosition reads the
    // value and resets it.
    m_nSwitchedFrom = std::min(m_nSwitchedFrom, n);
}

// Changes the choice without logging it, which lets RestoreTree replay a log through it. Off the
// line one link is enough, as the record holds nothing from there.
void CClientDoc::SetCurrentRaw(int32_t parent, int32_t to) {
    if (m_tree.onLine(parent))
        SwitchLine(m_tree.node(parent).depth, to);
    else
        m_tree.m_nodes[static_cast<size_t>(parent)].current = to;
}

void CClientDoc::DoSetCurrent(int32_t parent, int32_t to) {
    const int32_t from = m_tree.node(parent).current;
    // A choice that already stands adds no entry, so an edit that changed nothing reaches
    // EndTreeEdit with an empty log and makes no undo step.
    if (from == to)
        return;
    m_treeLog.push_back({TreeOp::SetCurrent, parent, from, to});
    SetCurrentRaw(parent, to);
    m_bModified = true;
}

void CClientDoc::DoLink(int32_t child, int32_t prev) {
    m_treeLog.push_back({TreeOp::Link, child, prev, 0});
    m_tree.LinkAfter(child, prev);
    m_bModified = true;
}

void CClientDoc::DoUnlink(int32_t child) {
    // Unlinking comes before logging because it returns the sibling the child followed, which undo
    // needs to put it back in its place.
    const int32_t prev = m_tree.Unlink(child);
    m_treeLog.push_back({TreeOp::Unlink, child, prev, 0});
    m_bModified = true;
}

// Opens an edit: the Do methods append to m_treeLog until EndTreeEdit hands the whole log over as
// one step. Entries left from before would be undone along with it.
void CClientDoc::BeginTreeEdit() {
    EnsureTree();
    m_treeLog.clear();
}

// `before` is the move shown when the edit began, while m_nCurMove is taken as the move shown
// after it. An edit that moves the position therefore calls ShowTreePosition first.
void CClientDoc::EndTreeEdit(int32_t before) {
    std::vector<TreeOp> ops = std::exchange(m_treeLog, {});
    if (ops.empty()) {
        UpdateAllViews(DOC_POSITION);
        return;
    }
    if (CUndoHistory* history = Recorder())
        history->RecordTree(std::move(ops), before, m_nCurMove);
    UpdateAllViews(DOC_ALL);
}

void CClientDoc::ShowTreePosition(int32_t target) {
    target = std::clamp(target, 0, moveCount());
    // The board shown stays valid up to the lowest point switched at.
    if (m_bReplayed && m_nCurMove <= m_nSwitchedFrom && target >= m_nCurMove) {
        ReplayForwardTo(target);
    } else {
        if (target == 0 && m_nCurMove >= 2 && moveCount() > 0)
            SetLatestMove(m_moves[0], 1);
        RebuildPosition(target);
    }
    m_nCurMove = target;
    // INT32_MAX stands for no switch pending: the next min() takes whatever point comes.
    m_nSwitchedFrom = INT32_MAX;
}

// Replays one logged edit, forwards for redo and backwards for undo. The order matters because `a`
// of a link entry names a sibling as it stood at that step. MakeVariationFirst logs an unlink from
// after p and a link as first; undo takes the node out of first place, then puts it back after p.
void CClientDoc::RestoreTree(const std::vector<TreeOp>& ops, bool undo, int32_t position) {
    const auto apply = [this, undo](const TreeOp& op) {
        switch (op.kind) {
        case TreeOp::SetCurrent:
            SetCurrentRaw(op.node, undo ? op.a : op.b);
            break;
        case TreeOp::Link:
            if (undo)
                m_tree.Unlink(op.node);
            else
                m_tree.LinkAfter(op.node, op.a);
            break;
        case TreeOp::Unlink:
            if (undo)
                m_tree.LinkAfter(op.node, op.a);
            else
                m_tree.Unlink(op.node);
            break;
        }
    };
    if (undo)
        std::for_each(ops.rbegin(), ops.rend(), apply);
    else
        std::for_each(ops.begin(), ops.end(), apply);
    m_nSwitchedFrom = 0; // laid again from the nearest copy
    ShowTreePosition(position);
    UpdateAllViews(DOC_ALL);
}

// ---- Reading the tree ------------------------------------------------------------------------

int32_t CClientDoc::ContinuationNode(int32_t i) const {
    if (!m_tree.active() || i < 0)
        return NONE;
    int32_t c = m_tree.node(m_tree.lineNode(m_nCurMove)).firstChild;
    // An index past the last sibling runs off the chain: with two continuations, i = 2 gives NONE.
    for (; c != NONE && i > 0; --i)
        c = m_tree.node(c).nextSibling;
    return c;
}

int32_t CClientDoc::ContinuationIndex(Cell cell) const {
    // Without a tree the record's next move is the sole continuation, so the answer is 0 or -1.
    if (!m_tree.active())
        return m_nCurMove < moveCount() && m_moves[static_cast<size_t>(m_nCurMove)] == cell ? 0
                                                                                            : -1;
    int32_t i = 0;
    for (int32_t c = m_tree.node(m_tree.lineNode(m_nCurMove)).firstChild; c != NONE;
         c = m_tree.node(c).nextSibling, ++i)
        if (m_tree.node(c).move == cell)
            return i;
    return -1;
}

std::vector<CClientDoc::NextMove> CClientDoc::NextMoves() const {
    std::vector<NextMove> next;
    if (!m_tree.active()) {
        if (m_nCurMove < moveCount())
            next.push_back({m_moves[static_cast<size_t>(m_nCurMove)], true});
        return next;
    }
    const VariationTree::Node& p = m_tree.node(m_tree.lineNode(m_nCurMove));
    next.reserve(static_cast<size_t>(p.children));
    // Sibling order makes a move's place in the result the index that EnterContinuation takes.
    for (int32_t c = p.firstChild; c != NONE; c = m_tree.node(c).nextSibling)
        next.push_back({m_tree.node(c).move, c == p.current});
    return next;
}

int32_t CClientDoc::ShownSiblingIndex() const {
    // Move 0 is the root, which has no siblings to count.
    if (!m_tree.active() || m_nCurMove == 0)
        return 0;
    int32_t i = 0;
    for (int32_t c = m_tree.lineNode(m_nCurMove); m_tree.node(c).prevSibling != NONE;
         c = m_tree.node(c).prevSibling)
        ++i;
    return i;
}

int32_t CClientDoc::ShownSiblingCount() const {
    if (m_nCurMove == 0)
        return 0;
    if (!m_tree.active())
        return 1;
    // The count belongs to the parent, the node of the move before the one shown.
    return m_tree.node(m_tree.lineNode(m_nCurMove - 1)).children;
}

bool CClientDoc::CanPreviousVariation() const {
    return m_tree.active() && m_nCurMove > 0 &&
           m_tree.node(m_tree.lineNode(m_nCurMove)).prevSibling != NONE;
}

bool CClientDoc::CanNextVariation() const {
    return m_tree.active() && m_nCurMove > 0 &&
           m_tree.node(m_tree.lineNode(m_nCurMove)).nextSibling != NONE;
}

// What gets deleted is the next move of the line, not the one shown, so the line must go on past
// the position.
bool CClientDoc::CanDeleteVariation() const { return m_nCurMove < moveCount(); }

bool CClientDoc::CanMakeVariationFirst() const {
    if (!m_tree.active() || m_nCurMove >= moveCount())
        return false;
    // A move without a previous sibling is first already.
    return m_tree.node(m_tree.lineNode(m_nCurMove + 1)).prevSibling != NONE;
}

int32_t CClientDoc::NextContinuationMoves() const {
    if (m_nCurMove >= moveCount())
        return 0;
    if (!m_tree.active())
        return moveCount() - m_nCurMove;
    // Side branches count too, so this is the number of moves DeleteVariation would take out.
    // Without a tree it is just the rest of the record.
    return m_tree.CountSubtree(m_tree.lineNode(m_nCurMove + 1));
}

// ---- Changing the tree -----------------------------------------------------------------------

void CClientDoc::PreviousVariation() {
    if (!CanPreviousVariation())
        return;
    const int32_t before = m_nCurMove;
    BeginTreeEdit();
    const int32_t shown = m_tree.lineNode(m_nCurMove);
    // The choice is made at the parent, one move before the position. The sibling has the same
    // depth, so the move number shown stays while the move itself changes.
    DoSetCurrent(m_tree.node(shown).parent, m_tree.node(shown).prevSibling);
    ShowTreePosition(before);
    EndTreeEdit(before);
}

void CClientDoc::NextVariation() {
    if (!CanNextVariation())
        return;
    const int32_t before = m_nCurMove;
    BeginTreeEdit();
    const int32_t shown = m_tree.lineNode(m_nCurMove);
    DoSetCurrent(m_tree.node(shown).parent, m_tree.node(shown).nextSibling);
    ShowTreePosition(before);
    EndTreeEdit(before);
}

void CClientDoc::DeleteVariation() {
    if (!CanDeleteVariation())
        return;
    const int32_t before = m_nCurMove;
    BeginTreeEdit();
    const int32_t point = m_tree.lineNode(m_nCurMove);
    const VariationTree::Node& p = m_tree.node(point);
    const int32_t gone = p.current;
    // Of continuations A, B, C, deleting B or C makes A current, and deleting A makes B current. A
    // sole continuation leaves NONE, and the line ends here. Both values are read before the
    // unlink clears the links of `gone`.
    const int32_t other = p.firstChild != gone ? p.firstChild : m_tree.node(gone).nextSibling;
    // The record leaves the branch before it is unlinked, since Unlink does not touch the parent's
    // `current`. Undo then runs the other way: it links the branch again and makes it current.
    DoSetCurrent(point, other);
    // The subtree stays in the pool with its inner links, notes and marks, so undo has only this
    // one node to link.
    DoUnlink(gone);
    ShowTreePosition(before);
    EndTreeEdit(before);
}

void CClientDoc::MakeVariationFirst() {
    if (!CanMakeVariationFirst())
        return;
    const int32_t before = m_nCurMove;
    BeginTreeEdit();
    const int32_t next = m_tree.lineNode(m_nCurMove + 1);
    // Neither step changes `current`, so the record and the board stay as they are and there is no
    // ShowTreePosition.
    DoUnlink(next);
    DoLink(next, NONE);
    EndTreeEdit(before);
}

void CClientDoc::EnterContinuation(int32_t i) {
    if (!m_tree.active()) {
        if (i == 0)
            ForwardOne();
        return;
    }
    const int32_t c = ContinuationNode(i);
    if (c == NONE)
        return;
    const int32_t point = m_tree.lineNode(m_nCurMove);
    // Going on along the current line changes no link, so no edit is opened.
    if (c == m_tree.node(point).current) {
        ForwardOne();
        return;
    }
    const int32_t before = m_nCurMove;
    BeginTreeEdit();
    DoSetCurrent(point, c);
    ShowTreePosition(before + 1);
    EndTreeEdit(before);
}

// Shows the move `offset` steps into the run that starts at the node, switching the line at as
// many branch points as it takes.
void CClientDoc::GoToTreeNode(TreeNodeRef ref, int32_t offset) {
    offset = std::max(offset, 0);
    if (!m_tree.active()) {
        // Without a tree the handle's index is the move number itself.
        if (ref.index >= 1 && ref.index <= moveCount())
            GoToMove(ref.index + offset);
        return;
    }
    const VariationTree& t = m_tree;
    if (ref.index < 1 || ref.index >= t.size())
        return;
    // Only a node still in the tree: every node up to the root linked in among its siblings.
    for (int32_t i = ref.index; i != 0; i = t.node(i).parent)
        if (t.node(i).prevSibling == NONE && t.node(t.node(i).parent).firstChild != i)
            return;
    int32_t target = ref.index;
    // Stops at a branch point or at the end of the line, so an offset of 5 into a run of 3 moves
    // lands on its last move.
    for (int32_t k = 0; k < offset && t.node(target).children == 1; ++k)
        target = t.node(target).firstChild;
    if (t.onLine(target)) {
        GoToMove(t.node(target).depth);
        return;
    }
    // The branch points where the line through the target leaves the current continuation,
    // deepest first: those off the line are set before the one on it switches the record.
    std::vector<std::pair<int32_t, int32_t>> switches;
    // With A B C current and the target Y on A X Y, where X goes on with another move, the list is
    // (X, Y), (A, X). The first changes one link off the line; the second switches the record,
    // which follows X down to Y. The other way round the record would be laid twice.
    for (int32_t i = target; i != 0; i = t.node(i).parent)
        if (t.node(t.node(i).parent).current != i)
            switches.emplace_back(t.node(i).parent, i);
    const int32_t before = m_nCurMove;
    BeginTreeEdit();
    for (const auto& [parent, child] : switches)
        DoSetCurrent(parent, child);
    ShowTreePosition(m_tree.node(target).depth);
    EndTreeEdit(before);
}

std::vector<CClientDoc::TreeRow> CClientDoc::TreeRows() const {
    std::vector<TreeRow> rows;
    if (!m_tree.active()) {
        if (!m_moves.empty())
            rows.push_back({0, 1, moveCount(), -1, true, TreeNodeRef{1}});
        return rows;
    }
    const VariationTree& t = m_tree;
    struct Pending {
        int32_t node, parentRow, depth;
    };
    std::vector<Pending> stack;
    const auto pushChildren = [&](int32_t node, int32_t row, int32_t depth) {
        // Pushed last to first, so that the stack gives the siblings back in order and a branch is
        // finished before the next begins.
        for (int32_t c = t.node(node).lastChild; c != NONE; c = t.node(c).prevSibling)
            stack.push_back({c, row, depth});
    };
    pushChildren(0, -1, 0);
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        int32_t end = p.node, count = 1;
        // Moves with a single continuation are gathered into one row; a branch point or the end of
        // the line closes it.
        while (t.node(end).children == 1) {
            end = t.node(end).firstChild;
            ++count;
        }
        const auto row = static_cast<int32_t>(rows.size());
        // Two moves followed by two alternatives for move 3 give a row of depth 0 with moves 1-2
        // and parent -1, then two rows of depth 1 that start at move 3 and have parent row 0.
        rows.push_back(
            {p.depth, t.node(p.node).depth, count, p.parentRow, t.onLine(p.node), {p.node}});
        pushChildren(end, row, p.depth + 1);
    }
    return rows;
}

Cell CClientDoc::TreeNodeMove(TreeNodeRef ref, int32_t offset) const {
    if (!m_tree.active()) {
        // Computed in 64 bits so that a large offset cannot overflow. Move 1 is at m_moves[0].
        const int64_t i = int64_t{ref.index} - 1 + offset;
        return ref.index >= 1 && i >= 0 && i < moveCount() ? m_moves[static_cast<size_t>(i)]
                                                           : Cell{};
    }
    const VariationTree& t = m_tree;
    if (ref.index < 1 || ref.index >= t.size())
        return {};
    int32_t i = ref.index;
    // On the line the record answers at once, without a walk of `offset` steps.
    if (t.onLine(i) && offset >= 0 && int64_t{t.node(i).depth} + offset <= moveCount())
        return m_moves[static_cast<size_t>(t.node(i).depth + offset - 1)];
    for (int32_t k = 0; k < offset && t.node(i).children >= 1; ++k)
        i = t.node(i).current;
    return t.node(i).move;
}

std::string CClientDoc::TreeText() const {
    std::string text;
    for (const TreeRow& row : TreeRows()) {
        const Cell c = TreeNodeMove(row.node);
        text += std::to_string(row.depth) + ' ' + std::to_string(row.firstMove);
        // A current row of moves 1 to 2 that begins at (7, 7) prints as "0 1-2 7,7 *"; a row of
        // one move leaves out the range.
        if (row.count > 1)
            text += '-' + std::to_string(row.firstMove + row.count - 1);
        text += ' ' + std::to_string(c.x) + ',' + std::to_string(c.y);
        text += row.currentLine ? " *\n" : "\n";
    }
    return text + "end\n";
}

std::vector<CClientDoc::VariationFigure> CClientDoc::VariationFigures() const {
    std::vector<VariationFigure> figures;
    if (!m_tree.active())
        return figures;
    const VariationTree& t = m_tree;
    // The starts of the variations still to print, the next one last.
    std::vector<int32_t> stack;
    // The chain is pushed from its deep end, so the variations of its earliest branch point are
    // printed first, siblings in order.
    const auto pushStarts = [&](const std::vector<int32_t>& chain) {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (int32_t c = t.node(*it).lastChild; c != NONE; c = t.node(c).prevSibling)
                if (c != t.node(*it).current)
                    stack.push_back(c);
    };
    pushStarts(t.m_line);
    while (!stack.empty()) {
        const int32_t start = stack.back();
        stack.pop_back();
        VariationFigure figure{t.node(start).depth - 1, {}};
        // The moves leading to the start are gathered from the bottom up and then reversed. A
        // start at move 4 gives a figure whose first 3 moves are those before it.
        for (int32_t i = t.node(start).parent; i != 0; i = t.node(i).parent)
            figure.line.push_back(t.node(i).move);
        std::reverse(figure.line.begin(), figure.line.end());
        std::vector<int32_t> chain;
        for (int32_t i = start; i != NONE; i = t.node(i).current) {
            figure.line.push_back(t.node(i).move);
            chain.push_back(i);
        }
        figures.push_back(std::move(figure));
        // Variations of this variation go on top of the stack and are printed before those still
        // waiting.
        pushStarts(chain);
    }
    return figures;
}

// ---- The file's form ------------------------------------------------------------------------

OffLineMoves CClientDoc::OffLine() const {
    OffLineMoves out;
    if (!m_tree.active())
        return out;
    const VariationTree& t = m_tree;
    std::vector<int32_t> entryOf(static_cast<size_t>(t.size()), -1);
    std::vector<int32_t> stack;
    const auto emit = [&](int32_t top, int32_t point, bool before) {
        stack.push_back(top);
        while (!stack.empty()) {
            const int32_t i = stack.back();
            stack.pop_back();
            const auto index = static_cast<int32_t>(out.moves.size());
            // A move's index is noted before its continuations are pushed, so each of them finds
            // its parent's index when its turn comes.
            entryOf[static_cast<size_t>(i)] = index;
            const int32_t parent = t.node(i).parent;
            if (i == top)
                out.moves.push_back({-(point + 1), t.node(i).move, before});
            else
                out.moves.push_back({entryOf[static_cast<size_t>(parent)], t.node(i).move,
                                     t.node(parent).current == i});
            // The index grows with the walk, so notes and marks come out in the rising order that
            // CheckOffLineMoves asks for.
            if (const auto c = t.m_comments.find(i); c != t.m_comments.end())
                out.comments.emplace_back(index, c->second);
            if (const auto m = t.m_marks.find(i); m != t.m_marks.end())
                out.marks.emplace_back(index, m->second);
            for (int32_t c = t.node(i).lastChild; c != NONE; c = t.node(c).prevSibling)
                stack.push_back(c);
        }
    };
    for (int32_t k = 0; k < moveCount(); ++k) {
        const VariationTree::Node& p = t.node(t.lineNode(k));
        if (p.children < 2)
            continue;
        bool before = true;
        for (int32_t c = p.firstChild; c != NONE; c = t.node(c).nextSibling) {
            // The line's own move is not listed; it only ends the run of siblings flagged as
            // standing before it.
            if (c == p.current)
                before = false;
            else
                emit(c, k, before);
        }
    }
    return out;
}

void CClientDoc::AdoptOffLine(const OffLineMoves& offLine) {
    m_tree.Clear();
    // A list that does not fit leaves the tree cleared, and the record alone is the game. The
    // indexing below relies on the checks having passed.
    if (offLine.empty() || !CheckOffLineMoves(offLine, m_moves).empty())
        return;
    VariationTree& t = m_tree;
    t.Start(m_moves, offLine.moves.size());
    std::vector<int32_t> nodeOf;
    nodeOf.reserve(offLine.moves.size());
    for (const OffLineMoves::Move& m : offLine.moves) {
        if (m.parent >= 0) {
            const int32_t parent = nodeOf[static_cast<size_t>(m.parent)];
            const int32_t i = t.NewNode(parent, m.move);
            t.LinkAfter(i, t.node(parent).lastChild);
            if (m.flag)
                t.m_nodes[static_cast<size_t>(parent)].current = i;
            nodeOf.push_back(i);
        } else {
            // Undoes the coding of OffLine: -3 becomes point 2.
            const int32_t point = -(m.parent + 1);
            const int32_t parent = t.lineNode(point);
            const int32_t i = t.NewNode(parent, m.move);
            // A flagged move goes right before the line's own move L, behind the flagged ones
            // already there. With A and B flagged and C not, the order becomes A, B, L, C.
            t.LinkAfter(i, m.flag ? t.node(t.lineNode(point + 1)).prevSibling
                                  : t.node(parent).lastChild);
            nodeOf.push_back(i);
        }
    }
    for (const auto& [index, text] : offLine.comments)
        t.m_comments[nodeOf[static_cast<size_t>(index)]] = text;
    for (const auto& [index, marks] : offLine.marks)
        t.m_marks[nodeOf[static_cast<size_t>(index)]] = marks;
}

// Keeps the first `same` moves of the line and goes on with those of `moves` from there, taking
// nodes already in the tree where it can.
void CClientDoc::ReplaceLineTail(size_t same, const MoveArray& moves) {
    VariationTree& t = m_tree;
    const auto n = static_cast<int32_t>(same);
    const int32_t point = t.lineNode(n);
    const int32_t old = t.node(point).current;
    const int32_t count = moveCount();
    // A plain run has no branch, note or mark after the point, so taking it out of the tree loses
    // nothing but its moves.
    bool plain = old != NONE;
    for (int32_t k = n + 1; k <= count && plain; ++k)
        plain = t.node(t.lineNode(k)).children <= 1;
    if (plain) {
        const auto c = m_comments.upper_bound(n);
        plain = c == m_comments.end() || c->first > count;
        for (const auto& [key, index] : m_annotations.map())
            plain = plain && (key <= n || key > count);
    }
    // Sets the point's `current` to NONE before the unlink, which would leave it on the node taken
    // out. It also puts the tail off the line, so the loop below can set links directly.
    SwitchLine(n, NONE);
    if (plain)
        t.m_detached.emplace_back(old, t.Unlink(old));
    int32_t at = point;
    int32_t first = NONE;
    for (size_t k = same; k < moves.size(); ++k) {
        int32_t c = t.ChildWith(at, moves[k]);
        if (c == NONE && !t.m_detached.empty()) {
            // The run taken off last, when these are its moves again, goes back where it was.
            const auto [node, prev] = t.m_detached.back();
            // The sibling it followed may itself have been taken out since; linking behind it
            // would then hang the run outside its parent's chain.
            const bool prevLinked =
                prev == NONE || t.node(prev).prevSibling != NONE || t.node(at).firstChild == prev;
            if (t.node(node).parent == at && t.node(node).move == moves[k] &&
                (prev == NONE || t.node(prev).parent == at) && prevLinked) {
                t.m_detached.pop_back();
                t.LinkAfter(node, prev);
                c = node;
            }
        }
        if (c == NONE) {
            c = t.NewNode(at, moves[k]);
            t.LinkAfter(c, t.node(at).lastChild);
        }
        // The point's own choice waits for SwitchLine, which sets it and brings the new tail into
        // the record in one go.
        if (at == point)
            first = c;
        else
            t.m_nodes[static_cast<size_t>(at)].current = c;
        at = c;
    }
    // A line that cannot end here without dropping what it holds goes on as it was.
    if (first == NONE && !plain)
        first = old;
    if (first != NONE)
        SwitchLine(n, first);
}
