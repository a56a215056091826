// Replay laid the plain way, the reference for the document's replay: every move laid one after
// the other from the empty board, with string lists kept by walking them from the head and the
// full capture sweep; no copies of earlier positions, no tables, no local sweeps. It uses none
// of the core's string procedures, so it checks them too. The property test, the checks of the
// fuzz targets, the regression and long-run tests compare the document's position with it; the
// benchmarks time the document's replay beside it.
#pragma once

#include "record/annotations.h"
#include "record/clientdoc.h"
#include "record/recordfile.h"
#include "rules/position.h"

#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace triqcheck {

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

// A position with the latest-move fields, all that the user sees of it.
struct PlayView {
    PositionView position;
    int32_t lastX = 0;
    int32_t lastY = 0;
    std::string colorName;
    friend bool operator==(const PlayView&, const PlayView&) = default;
};

PlayView ViewOf(const CClientDoc& doc);

std::ostream& operator<<(std::ostream& os, const PositionView& v);
std::ostream& operator<<(std::ostream& os, const PlayView& v);

// Empty when the views agree, otherwise the first difference.
std::string CompareViews(const PositionView& got, const PositionView& want);

// Lays move n (entry n - 1 of moves) onto pos; with annotations, also the star marks filed
// under n, followed by a second sweep with the move's string last.
void LayPlainly(Position& pos, const MoveArray& moves, int32_t n,
                const StarAnnotations* annotations);

// The position after the first p moves, each laid with its star marks onto the empty board.
Position PlainPosition(const MoveArray& moves, const StarAnnotations& annotations, int32_t p);

// The same with the latest-move fields, which describe move p; when p is 0 they are those given.
PlayView PlainPlay(const MoveArray& moves, const StarAnnotations& annotations, int32_t p,
                   int32_t lastX, int32_t lastY, std::string_view colorName);

// Forward to the end the plain way: the moves after `from`, each with its star marks, laid onto
// the plain position after `from` moves. Returns the number of stones left on the points of play
// (so that the work cannot be optimised away).
int32_t PlainForwardToEnd(const MoveArray& moves, const StarAnnotations& annotations, int32_t from);

// The commands that change the position in play, done the plain way on a copy of it.
// A stone of value v played on the empty point.
void PlayPlainly(Position& pos, Cell cell, int32_t v);
// A right click with the tool, followed by the regrouping of the rule strings, the latest move's
// string put last (when there is a latest move) and the full sweep.
void RightClickPlainly(Position& pos, RClickTool tool, Cell clicked, const Cell* latest);
// Every star taken off, then the same regrouping and sweep as after a right click.
void ClearStarsPlainly(Position& pos, const Cell* latest);

} // namespace triqcheck
