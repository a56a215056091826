// Building positions from diagrams and reading them back, for the core tests.
//
// Diagrams give the top-left corner of the board, one row per line, with the characters of
// BoardRows ('.', 'X', 'O', 'F', 'B', 'W'); spaces are ignored.
#pragma once

#include "record/clientdoc.h"
#include "record/consistency.h"
#include "rules/diagram.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace triqtest {

inline std::vector<std::string> DiagramRows(const std::string& diagram) {
    std::vector<std::string> rows;
    std::istringstream in(diagram);
    for (std::string line; std::getline(in, line);) {
        std::string row;
        for (char ch : line)
            if (ch != ' ' && ch != '\t')
                row += ch;
        if (!row.empty())
            rows.push_back(row);
    }
    return rows;
}

inline int32_t ValueOf(char ch) {
    switch (ch) {
    case 'X':
        return STONE_BLACK;
    case 'O':
        return STONE_WHITE;
    case 'F':
        return STONE_FLOWER;
    case 'B':
        return STONE_FLOWER_BLACKSTAR;
    case 'W':
        return STONE_FLOWER_WHITESTAR;
    default:
        return STONE_EMPTY;
    }
}

// The corner of the board as a diagram of the given size.
inline std::string Corner(const Board& board, int columns, int rows) {
    std::string text;
    for (int y = 1; y <= rows; ++y) {
        for (int x = 1; x <= columns; ++x)
            text += StoneChar(board.at(x, y));
        text += '\n';
    }
    return text;
}

// The diagram normalised to what Corner() gives for a region of its size.
inline std::string Normal(const std::string& diagram) {
    std::string text;
    for (const auto& row : DiagramRows(diagram))
        text += row + '\n';
    return text;
}

inline int Columns(const std::string& diagram) {
    const auto rows = DiagramRows(diagram);
    return rows.empty() ? 0 : static_cast<int>(rows.front().size());
}

inline int Rows(const std::string& diagram) {
    return static_cast<int>(DiagramRows(diagram).size());
}

// Compares the display board's corner with a diagram.
#define EXPECT_CORNER(board, diagram)                                                              \
    EXPECT_EQ(                                                                                     \
        ::triqtest::Corner((board), ::triqtest::Columns(diagram), ::triqtest::Rows(diagram)),      \
        ::triqtest::Normal(diagram))

// Plays a stone of the given colour at (x, y), passing first until that colour is to move.
inline void PlayAs(CClientDoc& doc, int32_t value, int x, int y) {
    while (GetMoveColor(doc.curMove() + 1).value != value)
        doc.OnPass();
    ASSERT_TRUE(doc.PlayMoveAt(x, y)) << "(" << x << ", " << y << ")";
}

// Plays the stones of a diagram (X, O, F), row by row, each with passes before it as needed.
inline void PlayDiagram(CClientDoc& doc, const std::string& diagram) {
    const auto rows = DiagramRows(diagram);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (const int32_t v = ValueOf(rows[y][x]); v != STONE_EMPTY)
                PlayAs(doc, v, static_cast<int>(x) + 1, static_cast<int>(y) + 1);
}

// Everything that replay decides: the boards, both string lists in their order, the replay
// position and the latest-move fields.
struct Snapshot {
    Board display, rule;
    StringList displayStrings, ruleStrings;
    int32_t curMove;
    int32_t lastX, lastY;
    std::string colorName;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

inline Snapshot Snap(const CClientDoc& doc) {
    const Position& p = doc.position();
    return {p.m_displayBoard, p.m_ruleBoard,   p.m_displayStrings, p.m_ruleStrings,
            doc.curMove(),    doc.lastMoveX(), doc.lastMoveY(),    std::string(doc.colorName())};
}

inline std::ostream& operator<<(std::ostream& os, const Snapshot& s) {
    os << "move " << s.curMove << " latest " << s.colorName << " " << s.lastX << " " << s.lastY
       << "\n"
       << BoardRows(s.display) << "strings " << s.displayStrings.size() << "/"
       << s.ruleStrings.size();
    return os;
}

#define EXPECT_CONSISTENT(doc) EXPECT_EQ(CheckConsistency(doc), "")

} // namespace triqtest
