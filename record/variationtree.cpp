#include "variationtree.h"

void VariationTree::Clear() {
    m_nodes.clear();
    m_line.clear();
    m_comments.clear();
    m_marks.clear();
}

std::string CheckOffLineMoves(const OffLineMoves& moves, const std::vector<Cell>& line) {
    (void)line;
    return moves.empty() ? std::string() : std::string("not read yet");
}
