// Replay laid the plain way, as a reference for the document's replay: every move laid one after
// the other from the empty board, with string lists kept by walking them from the head and the
// full capture sweep; no copies of earlier positions, no tables, no local sweeps. It uses none
// of the core's string procedures, so it checks them too. The fuzz targets compare the
// document's position with it after every stepping command.
#pragma once

#include "record/annotations.h"
#include "record/clientdoc.h"
#include "record/recordfile.h"
#include "rules/position.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace triqfuzz {

// What decides what is drawn and every later capture: both boards on the points of play, the
// rule strings on the board in list order, the display strings on the board (their order is
// unobservable). The cells of each string are sorted.
struct PositionView {
    using Points = std::vector<std::pair<int, int>>;
    std::vector<int32_t> display;
    std::vector<int32_t> rule;
    std::vector<Points> ruleStrings;
    std::set<Points> displayStrings;
    friend bool operator==(const PositionView&, const PositionView&) = default;
};

PositionView ViewOf(const Position& pos);

// Empty when the views agree, otherwise the first difference.
std::string CompareViews(const PositionView& got, const PositionView& want);

// Lays move n (entry n - 1 of moves) onto pos; with annotations, also the star marks filed
// under n, followed by a second sweep with the move's string last.
void LayPlainly(Position& pos, const MoveArray& moves, int32_t n,
                const StarAnnotations* annotations);

// The position after the first p moves, each laid with its star marks onto the empty board.
Position PlainPosition(const MoveArray& moves, const StarAnnotations& annotations, int32_t p);

// The commands that change the position in play, done the plain way on a copy of it.
// A stone of value v played on the empty point.
void PlayPlainly(Position& pos, Cell cell, int32_t v);
// A right click with the tool, followed by the regrouping of the rule strings, the latest move's
// string put last (when there is a latest move) and the full sweep.
void RightClickPlainly(Position& pos, RClickTool tool, Cell clicked, const Cell* latest);
// Every star taken off, then the same regrouping and sweep as after a right click.
void ClearStarsPlainly(Position& pos, const Cell* latest);

} // namespace triqfuzz
