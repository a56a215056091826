/*
 * Tests of the lists that group the connected stones of one value on a board, kept in step with
 * the rule board and the display board of a position. Stones go onto a board first and are then
 * entered in a list, one at a time or by a full rebuild, and the tests compare the resulting
 * lists, often including their order. That order matters because the sweep for dead strings works
 * through the list from the front. Two tests with random boards hold the quicker ways of making a
 * list against a plainer one.
 */
#include "testboard.h"

#include <random>

namespace {

// A position whose rule and display boards hold the given stones; nothing entered in lists.
Position PositionWith(const std::vector<std::pair<Cell, int32_t>>& stones) {
    Position pos;
    pos.Clear();
    for (const auto& [c, v] : stones) {
        pos.m_ruleBoard.set(c, v);
        pos.m_displayBoard.set(c, v);
    }
    return pos;
}

// Enters the cells in the order given, which fixes the order of both lists. The value of a stone
// is not passed along but read from the board, so each cell must already be set on both boards.
void Enter(Position& pos, std::initializer_list<Cell> cells) {
    for (const Cell c : cells) {
        AddStoneToStrings(pos.m_ruleStrings, pos.m_ruleBoard, c.x, c.y);
        AddStoneToStrings(pos.m_displayStrings, pos.m_displayBoard, c.x, c.y);
    }
}

StringList Strings(std::initializer_list<CellList> strings) { return StringList(strings); }

} // namespace

TEST(Strings, StoneBetweenTwoStringsJoinsWestThenAbsorbsEastAndEndsLast) {
    auto pos = PositionWith({{{1, 1}, STONE_BLACK}, {{3, 1}, STONE_BLACK}, {{5, 5}, STONE_WHITE}});
    Enter(pos, {{1, 1}, {3, 1}, {5, 5}});
    // The new stone goes onto the board before it is entered, since only the board tells which
    // neighbours it matches. Here (2, 1) joins the string of (1, 1), then takes in (3, 1), and the
    // grown string moves behind (5, 5).
    pos.m_ruleBoard.set(2, 1, STONE_BLACK);
    AddStoneToStrings(pos.m_ruleStrings, pos.m_ruleBoard, 2, 1);
    EXPECT_EQ(pos.m_ruleStrings, Strings({{{5, 5}}, {{1, 1}, {2, 1}, {3, 1}}}));
}

TEST(Strings, AStoneAlreadyListedIsAppendedAgainOnlyFromTheWest) {
    struct Case {
        const char* name;
        Cell neighbour;
        size_t expectedSize;
    };
    const Case cases[] = {
        {"anchor S looks first", {3, 5}, 2},
        {"anchor N looks first", {3, 3}, 2},
        {"anchor W appends without looking", {2, 4}, 3},
    };
    for (const auto& c : cases) {
        auto pos = PositionWith({{c.neighbour, STONE_BLACK}, {{3, 4}, STONE_BLACK}});
        // A list out of step with its board: the string already holds the new stone.
        pos.m_ruleStrings = Strings({{c.neighbour, {3, 4}}, {{9, 9}}});
        // The only matching neighbour is the anchor. To the south or north of (3, 4) the string
        // stays at two cells; to the west (3, 4) is appended a second time, giving three. In each
        // case the string moves from the front of the list to its end, behind (9, 9).
        AddStoneToStrings(pos.m_ruleStrings, pos.m_ruleBoard, 3, 4);
        ASSERT_EQ(pos.m_ruleStrings.size(), 2u) << c.name;
        EXPECT_EQ(pos.m_ruleStrings.back().size(), c.expectedSize) << c.name;
        EXPECT_EQ(pos.m_ruleStrings.back().front(), c.neighbour) << c.name;
    }
}

// The black stone at (2, 4) is on the board but in no string. Being a match it is still taken as
// anchor, so the new stone gets no string of its own either, and the list stays as it was.
TEST(Strings, AnchorHeldByNoStringEntersNothing) {
    auto pos = PositionWith({{{2, 4}, STONE_BLACK}, {{3, 4}, STONE_BLACK}});
    pos.m_ruleStrings = Strings({{{9, 9}}});
    AddStoneToStrings(pos.m_ruleStrings, pos.m_ruleBoard, 3, 4);
    EXPECT_EQ(pos.m_ruleStrings, Strings({{{9, 9}}}));
}

TEST(Strings, StarredFlowerJoinsItsSideOnTheRuleBoardOnly) {
    // A flower with a black star at (2, 2) beside a black stone at (1, 2), a plain flower at
    // (3, 2) beside it.
    auto pos = PositionWith({{{1, 2}, STONE_BLACK}, {{3, 2}, STONE_FLOWER}});
    Enter(pos, {{1, 2}, {3, 2}});
    pos.m_ruleBoard.set(2, 2, STONE_BLACK);
    pos.m_displayBoard.set(2, 2, STONE_FLOWER_BLACKSTAR);
    // On the rule board the star counts as black, so (2, 2) joins (1, 2) and that string moves
    // behind the flower. On the display board its value equals neither neighbour's, so it forms a
    // string of its own.
    Enter(pos, {{2, 2}});
    EXPECT_EQ(pos.m_ruleStrings, Strings({{{3, 2}}, {{1, 2}, {2, 2}}}));
    EXPECT_EQ(pos.m_displayStrings, Strings({{{1, 2}}, {{3, 2}}, {{2, 2}}}));
}

// The cells counted need not be connected: (5, 5) and (6, 6) have four neighbours each, but (6, 5)
// and (5, 6) belong to both, which leaves 8 - 2 = 6.
TEST(Strings, LibertiesAreDistinctEmptyNeighbours) {
    const Board empty = [] {
        Board b;
        ResetBoard(b);
        return b;
    }();
    struct Case {
        const char* name;
        std::vector<std::pair<Cell, int32_t>> stones;
        CellList string;
        int liberties;
    };
    const Case cases[] = {
        {"lone stone", {{{5, 5}, STONE_BLACK}}, {{5, 5}}, 4},
        {"corner: the frame is no liberty", {{{1, 1}, STONE_BLACK}}, {{1, 1}}, 2},
        {"two stones share an empty neighbour once",
         {{{5, 5}, STONE_BLACK}, {{6, 6}, STONE_BLACK}},
         {{5, 5}, {6, 6}},
         6},
        {"flowers take liberties",
         {{{1, 1}, STONE_BLACK}, {{2, 1}, STONE_FLOWER}, {{1, 2}, STONE_FLOWER}},
         {{1, 1}},
         0},
    };
    for (const auto& c : cases) {
        Board b = empty;
        for (const auto& [cell, v] : c.stones)
            b.set(cell, v);
        EXPECT_EQ(CountLiberties(b, c.string), c.liberties) << c.name;
    }
}

// The scan takes x = 1 from top to bottom, then x = 2, and so on, whatever order the stones were
// set in: (3, 3) comes before (3, 4) here. What the list held before, the stale (9, 9), is
// dropped, and the board keeps its stones.
TEST(Strings, RebuildEntersColumnByColumn) {
    auto pos = PositionWith({{{3, 4}, STONE_BLACK},
                             {{3, 3}, STONE_BLACK},
                             {{1, 7}, STONE_WHITE},
                             {{2, 7}, STONE_FLOWER}});
    pos.m_ruleStrings = Strings({{{9, 9}}});
    RebuildStrings(pos.m_ruleStrings, pos.m_ruleBoard, pos.m_scratchBoard);
    EXPECT_EQ(pos.m_ruleStrings, Strings({{{1, 7}}, {{2, 7}}, {{3, 3}, {3, 4}}}));
    EXPECT_EQ(pos.m_ruleBoard.at(3, 3), STONE_BLACK);
}

// Two strings that take each other's last liberty: the sweep removes whichever comes first in
// the list, and the other then has a liberty again and stays.
TEST(Strings, SweepOrderDecidesWhichOfTwoDeadStringsSurvives) {
    struct Case {
        const char* name;
        Cell first, second;
        Cell survivor;
    };
    const Case cases[] = {
        {"black first", {1, 1}, {2, 1}, {2, 1}},
        {"white first", {2, 1}, {1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        // X O F        (flowers are never removed and close the corner)
        // F F
        auto pos = PositionWith({{{1, 1}, STONE_BLACK},
                                 {{2, 1}, STONE_WHITE},
                                 {{3, 1}, STONE_FLOWER},
                                 {{1, 2}, STONE_FLOWER},
                                 {{2, 2}, STONE_FLOWER}});
        // The flowers are entered first and the two dead stones last, in the order under test.
        // Neither stone touches another of its colour, so no join changes their order.
        Enter(pos, {{3, 1}, {1, 2}, {2, 2}, c.first, c.second});
        RemoveDeadStrings(pos);
        EXPECT_EQ(pos.m_nCaptureCount, 1) << c.name;
        EXPECT_EQ(pos.m_ruleBoard.at(c.first), STONE_EMPTY) << c.name;
        EXPECT_EQ(pos.m_displayBoard.at(c.first), STONE_EMPTY) << c.name;
        EXPECT_NE(pos.m_ruleBoard.at(c.survivor), STONE_EMPTY) << c.name;
        EXPECT_EQ(FindString(pos.m_displayStrings, c.first), pos.m_displayStrings.end());
        EXPECT_NE(FindString(pos.m_displayStrings, c.survivor), pos.m_displayStrings.end());
    }
}

// The rebuild uses a table of which string holds each cell; it must list the strings exactly as
// entering the stones one by one does.
TEST(Strings, RebuildListsTheStringsAsEnteringOneByOne) {
    // A fixed seed gives the same boards on every run, so a failing trial number can be
    // reproduced.
    std::mt19937 rng(5);
    const int32_t values[] = {STONE_EMPTY,           STONE_EMPTY,  STONE_BLACK,
                              STONE_WHITE,           STONE_FLOWER, STONE_FLOWER_BLACKSTAR,
                              STONE_FLOWER_WHITESTAR};
    for (int trial = 0; trial < 200; ++trial) {
        Position pos;
        pos.Clear();
        for (int x = 1; x <= BOARD_LINES; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y)
                pos.m_displayBoard.set(x, y, values[rng() % 7]);
        // This board fills up along with the list. Were all stones on it from the start, a stone
        // could pick as anchor a neighbour that no string holds yet, and would then not be
        // entered.
        Board oneByOne;
        ResetBoard(oneByOne);
        StringList expected;
        for (int x = 1; x <= BOARD_LINES; ++x) {
            for (int y = 1; y <= BOARD_LINES; ++y) {
                oneByOne.set(x, y, pos.m_displayBoard.at(x, y));
                if (oneByOne.at(x, y) != STONE_EMPTY)
                    AddStoneToStrings(expected, oneByOne, x, y);
            }
        }
        RebuildStrings(pos.m_displayStrings, pos.m_displayBoard, pos.m_scratchBoard);
        ASSERT_EQ(pos.m_displayStrings, expected) << trial;
        ASSERT_EQ(pos.m_displayBoard, oneByOne);
    }
}

// After some stones change value, regrouping around them and sorting gives the strings and the
// order of a full rebuild.
TEST(Strings, RegroupAndSortGiveTheRebuiltList) {
    std::mt19937 rng(11);
    const int32_t values[] = {STONE_EMPTY, STONE_BLACK, STONE_WHITE, STONE_FLOWER};
    // Puts the cells within each string in column order but leaves the strings where they are in
    // the list. The comparison below therefore ignores the order of cells in a string, yet still
    // fails if the strings themselves are out of order.
    const auto sorted = [](StringList list) {
        for (CellList& s : list)
            std::sort(s.begin(), s.end(),
                      [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return list;
    };
    for (int trial = 0; trial < 300; ++trial) {
        Position pos;
        pos.Clear();
        for (int x = 1; x <= BOARD_LINES; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y)
                pos.m_ruleBoard.set(x, y, values[rng() % 4]);
        RebuildStrings(pos.m_ruleStrings, pos.m_ruleBoard, pos.m_scratchBoard);
        // Shuffle the order as play would, then change a few stones.
        for (int i = 0; i < 20; ++i)
            MoveStringToTail(pos.m_ruleStrings,
                             std::next(pos.m_ruleStrings.begin(),
                                       static_cast<long>(rng() % pos.m_ruleStrings.size())));
        std::vector<Cell> changed;
        // The bound is drawn again before each pass, so there is at least one pass and at most
        // eight, and short runs are the more frequent.
        for (int i = 0; i < 1 + static_cast<int>(rng() % 8); ++i) {
            const Cell c{1 + static_cast<int>(rng() % 19), 1 + static_cast<int>(rng() % 19)};
            // Empty points are passed over, and the new value comes from indexes 1 to 3, so stones
            // change value but none appears or vanishes. The list of changes may be empty, name a
            // cell twice, or hold a stone that drew its old value again.
            if (pos.m_ruleBoard.at(c) == STONE_EMPTY)
                continue;
            pos.m_ruleBoard.set(c, values[1 + rng() % 3]);
            changed.push_back(c);
        }
        RegroupStrings(pos.m_ruleStrings, pos.m_ruleBoard, changed);
        SortStringsAsRebuilt(pos.m_ruleStrings);
        StringList rebuilt;
        Board copy = pos.m_ruleBoard;
        RebuildStrings(rebuilt, copy, pos.m_scratchBoard);
        ASSERT_EQ(sorted(pos.m_ruleStrings), sorted(rebuilt)) << trial;
    }
}
