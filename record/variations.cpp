// The tree of variations: moving through it, switching the current line, deleting and
// reordering continuations, and its rows.
#include "clientdoc.h"

#include "undohistory.h"

#include <algorithm>
#include <string>

std::vector<CClientDoc::NextMove> CClientDoc::NextMoves() const {
    if (m_nCurMove >= moveCount())
        return {};
    return {{m_moves[static_cast<size_t>(m_nCurMove)], true}};
}

int32_t CClientDoc::ShownSiblingIndex() const { return 0; }
int32_t CClientDoc::ShownSiblingCount() const { return m_nCurMove > 0 ? 1 : 0; }
bool CClientDoc::CanPreviousVariation() const { return false; }
void CClientDoc::PreviousVariation() {}
bool CClientDoc::CanNextVariation() const { return false; }
void CClientDoc::NextVariation() {}
bool CClientDoc::CanDeleteVariation() const { return false; }
void CClientDoc::DeleteVariation() {}
int32_t CClientDoc::NextContinuationMoves() const { return moveCount() - m_nCurMove; }
bool CClientDoc::CanMakeVariationFirst() const { return false; }
void CClientDoc::MakeVariationFirst() {}

void CClientDoc::EnterContinuation(int32_t i) {
    if (i == 0)
        ForwardOne();
}

std::vector<CClientDoc::TreeRow> CClientDoc::TreeRows() const {
    if (m_moves.empty())
        return {};
    return {{0, 1, moveCount(), -1, true, TreeNodeRef{1}}};
}

Cell CClientDoc::TreeNodeMove(TreeNodeRef node, int32_t offset) const {
    const int64_t i = int64_t{node.index} - 1 + offset;
    return i >= 0 && i < moveCount() ? m_moves[static_cast<size_t>(i)] : Cell{};
}

void CClientDoc::GoToTreeNode(TreeNodeRef node, int32_t offset) { GoToMove(node.index + offset); }

std::string CClientDoc::TreeText() const { return {}; }

std::vector<CClientDoc::VariationFigure> CClientDoc::VariationFigures() const { return {}; }
