/*
 * Builds benchmark records in two ways. One drives a document through its own commands (pass,
 * play, right click), choosing each step from the board as it then stands, so the result depends
 * on the order of the random draws as well as on the seed. The other fills a move list directly,
 * with no document and no check of the points against a board.
 */
#include "recordgen.h"

#include <algorithm>
#include <random>
#include <vector>

void GenerateGame(CClientDoc& doc, int32_t entries, uint32_t seed) {
    doc.OnNewDocument();
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    Cell last{10, 10};
    std::vector<Cell> empty, flowers;
    while (doc.moveCount() < entries) {
        const int roll = pick(100);
        if (roll < 4) {
            doc.OnPass();
            continue;
        }
        // Needs room for eight entries: with `entries` at 400, the last chance is at a move count
        // of 392.
        if (roll < 5 && doc.moveCount() + 8 <= entries) {
            doc.OnPassToEighth();
            continue;
        }
        // A point near the previous move, or anywhere when the neighbourhood is full.
        Cell c{last.x + pick(7) - 3, last.y + pick(7) - 3};
        // The offsets run from -3 to 3, so beside an edge the point can lie off the board (x = 1
        // can give -2); this test comes before any play.
        if (!doc.CanPlayAt(c.x, c.y)) {
            empty.clear();
            for (int x = 1; x <= BOARD_LINES; ++x)
                for (int y = 1; y <= BOARD_LINES; ++y)
                    if (doc.CanPlayAt(x, y))
                        empty.push_back({x, y});
            if (empty.empty()) {
                doc.OnPass();
                continue;
            }
            c = empty[static_cast<size_t>(pick(static_cast<int>(empty.size())))];
        }
        doc.PlayMoveAt(c.x, c.y);
        last = c;
        // Three moves in four end here, without a star.
        if (pick(4) != 0)
            continue;
        flowers.clear();
        for (int x = 1; x <= BOARD_LINES; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y)
                if (IsFlower(doc.displayBoard().at(x, y)))
                    flowers.push_back({x, y});
        if (flowers.empty())
            continue;
        // A mark that changes the string, as a player makes it: a star on a plain flower, the
        // other star on a starred one, now and then the star taken off again.
        const Cell f = flowers[static_cast<size_t>(pick(static_cast<int>(flowers.size())))];
        const int32_t v = doc.displayBoard().at(f.x, f.y);
        RClickTool tool = pick(2) ? RClickTool::BlackStar : RClickTool::WhiteStar;
        if (v == STONE_FLOWER_BLACKSTAR)
            tool = pick(3) ? RClickTool::WhiteStar : RClickTool::Restore;
        else if (v == STONE_FLOWER_WHITESTAR)
            tool = pick(3) ? RClickTool::BlackStar : RClickTool::Restore;
        doc.RightClick(tool, f.x, f.y);
    }
}

MoveArray LongRecordMoves(int32_t entries, bool points) {
    // A negative length gives an empty list.
    MoveArray moves(static_cast<size_t>(std::max(0, entries)), PASS_CELL);
    if (points) {
        std::mt19937 random(20241218);
        std::uniform_int_distribution<int> point(1, BOARD_LINES);
        std::uniform_int_distribution<int> pass(0, 49);
        // Of the draws 0 to 49, only 0 leaves the pass already in place.
        for (Cell& c : moves)
            if (pass(random) != 0)
                c = {point(random), point(random)};
    }
    return moves;
}
