// Replay as first written, kept as the reference for the document's faster replay: the position
// after p moves is rebuilt from the empty board, every move laid with its star marks, every pass
// entered into both string lists, and every capture sweep walking the whole rule list.
#pragma once

#include "record/clientdoc.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace literal {

// What the user can see of a position, and what decides every later capture: both boards on the
// points of play, the rule strings on the board in their order, the display strings on the board
// (their order is unobservable), and the latest-move fields. Each string is held as its sorted
// cells: the order of the cells within a string decides nothing.
struct PlayView {
    std::string display, rule;
    std::vector<CellList> ruleStrings;
    std::vector<CellList> displayStrings; // sorted
    int32_t lastX, lastY;
    std::string colorName;
    friend bool operator==(const PlayView&, const PlayView&) = default;
};

PlayView ViewOf(const Position& pos, int32_t lastX, int32_t lastY, std::string_view colorName);
PlayView ViewOf(const CClientDoc& doc);

inline std::ostream& operator<<(std::ostream& os, const PlayView& v) {
    os << "latest " << v.colorName << " " << v.lastX << " " << v.lastY << "\n" << v.display;
    for (const auto* list : {&v.ruleStrings, &v.displayStrings}) {
        os << (list == &v.ruleStrings ? "rule:" : "\ndisplay:");
        for (const CellList& s : *list) {
            os << " [";
            for (const Cell c : s)
                os << c.x << "," << c.y << " ";
            os << "]";
        }
    }
    return os;
}

// The position after p moves of the record with the given annotations, laid literally. The
// latest-move fields start from those given (a rebuild that lays nothing keeps them).
PlayView LiteralPosition(const MoveArray& moves, const StarAnnotations& annotations, int32_t p,
                         int32_t lastX, int32_t lastY, std::string_view colorName);

// The literal forward to the end: the moves after `from` laid onto the literal position after
// `from` moves, without star marks, every sweep over the whole list. Returns the strings
// captured on the way (so that the work cannot be optimised away).
int32_t LiteralForwardToEnd(const MoveArray& moves, const StarAnnotations& annotations,
                            int32_t from);

} // namespace literal
