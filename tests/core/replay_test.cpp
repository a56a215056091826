#include "testboard.h"
#include "tests/support/reference.h"

#include <sstream>

using namespace triqtest;

namespace {

struct Replay : ::testing::Test {
    CClientDoc doc;
    void SetUp() override { doc.OnNewDocument(); }

    // Fifteen moves; moves 9 and 10 are flowers side by side at (10, 10) and (11, 10).
    void PlayFifteen() {
        // Apart from the two flowers no stones touch, so nothing is captured on the way and a star
        // on either flower covers exactly these two.
        const Cell cells[] = {{1, 1},   {19, 19}, {1, 3},   {19, 17}, {1, 5},
                              {19, 15}, {1, 7},   {19, 13}, {10, 10}, {11, 10},
                              {1, 9},   {19, 11}, {1, 11},  {19, 9},  {1, 13}};
        // A failed ASSERT leaves only this function; the test that called it goes on.
        for (const Cell c : cells)
            ASSERT_TRUE(doc.PlayMoveAt(c.x, c.y));
    }
    // Uses single steps only, so that its result can be set against GoToMove. p has to lie within
    // the record, because the loops end only when that position is reached.
    void StepTo(int32_t p) {
        while (doc.curMove() > p)
            doc.BackOne();
        while (doc.curMove() < p)
            doc.ForwardOne();
    }
};

} // namespace

TEST_F(Replay, EnablingFollowsThePosition) {
    EXPECT_FALSE(doc.CanGoBack());
    EXPECT_FALSE(doc.CanGoForward());
    PlayFifteen();
    EXPECT_TRUE(doc.CanGoBack());
    EXPECT_FALSE(doc.CanGoForward());
    doc.BackToStart();
    EXPECT_FALSE(doc.CanGoBack());
    EXPECT_TRUE(doc.CanGoForward());
}

// The board is empty again, but the color and the last move still tell of the move taken back: (4,
// 4) gives 4 - 10 = -6 and 10 - 4 = 6.
TEST_F(Replay, BackOneFromTheFirstMoveKeepsTheLatestMoveFields) {
    doc.PlayMoveAt(4, 4);
    doc.BackOne();
    EXPECT_EQ(doc.curMove(), 0);
    EXPECT_EQ(doc.displayBoard(), CClientDoc().displayBoard());
    EXPECT_TRUE(doc.position().m_displayStrings.empty());
    EXPECT_TRUE(doc.position().m_ruleStrings.empty());
    EXPECT_EQ(doc.colorName(), "黑");
    EXPECT_EQ(doc.lastMoveX(), -6);
    EXPECT_EQ(doc.lastMoveY(), 6);
}

TEST_F(Replay, TenStepsStopAtTheEnds) {
    for (int i = 1; i <= 7; ++i)
        doc.PlayMoveAt(i, 1);
    StepTo(4);
    doc.BackTen();
    EXPECT_EQ(doc.curMove(), 0);
    StepTo(5);
    // Ten steps from 5 would pass the end, so the document stops at 7. The last move is then (7,
    // 1), and 7 - 10 = -3.
    doc.ForwardTen();
    EXPECT_EQ(doc.curMove(), 7);
    EXPECT_EQ(doc.lastMoveX(), -3);
}

TEST_F(Replay, StarsComeBackWhereTheyWereMade) {
    PlayFifteen();
    StepTo(12);
    doc.RightClick(RClickTool::BlackStar, 10, 10);
    ASSERT_EQ(doc.displayBoard().at(11, 10), STONE_FLOWER_BLACKSTAR);
    StepTo(11);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER);
    StepTo(12);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER_BLACKSTAR);
    StepTo(15);
    EXPECT_EQ(doc.displayBoard().at(11, 10), STONE_FLOWER_BLACKSTAR);
    EXPECT_EQ(doc.ruleBoard().at(11, 10), STONE_BLACK);
    // Forward to the end lays them too: the end is the end that stepping there shows.
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_EQ(doc.curMove(), 15);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER_BLACKSTAR);
    EXPECT_EQ(doc.ruleBoard().at(10, 10), STONE_BLACK);
    doc.BackOne();
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER_BLACKSTAR);
    EXPECT_CONSISTENT(doc);
}

// A white star on a flower without liberty captures it at once; replay lays the star again
// when it reaches that move and its second sweep captures the flower again.
TEST_F(Replay, AReplayedStarIsSweptAgain) {
    PlayAs(doc, STONE_BLACK, 2, 1);
    PlayAs(doc, STONE_BLACK, 1, 2);
    PlayAs(doc, STONE_FLOWER, 1, 1); // move 9
    for (int i = 0; i < 4; ++i)
        doc.OnPass();
    StepTo(9);
    doc.RightClick(RClickTool::WhiteStar, 1, 1);
    ASSERT_EQ(doc.displayBoard().at(1, 1), STONE_EMPTY);
    StepTo(8);
    EXPECT_EQ(doc.displayBoard().at(1, 1), STONE_EMPTY); // not yet played
    StepTo(9);
    EXPECT_EQ(doc.displayBoard().at(1, 1), STONE_EMPTY);
    StepTo(13);
    EXPECT_EQ(doc.displayBoard().at(1, 1), STONE_EMPTY);
    EXPECT_EQ(doc.displayBoard().at(2, 1), STONE_BLACK);
    // The flower the star captured stays captured at the end.
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_EQ(doc.displayBoard().at(1, 1), STONE_EMPTY);
    EXPECT_CONSISTENT(doc);
}

// Playing other moves from an earlier position branches the record: a mark made in the old line
// goes with it and never lands on the new line's stones; going back into the old line brings it.
TEST_F(Replay, MarksStayWithTheLineTheyWereMadeIn) {
    PlayFifteen();
    StepTo(12);
    doc.RightClick(RClickTool::BlackStar, 10, 10);
    const Board marked = doc.displayBoard();
    StepTo(8);
    const Cell replay[] = {{3, 3}, {4, 3}, {11, 10}, {5, 5}};
    for (const Cell c : replay)
        ASSERT_TRUE(doc.PlayMoveAt(c.x, c.y));
    ASSERT_EQ(doc.curMove(), 12);
    ASSERT_EQ(doc.moveCount(), 12);
    StepTo(11);
    StepTo(12);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_EMPTY);
    EXPECT_EQ(doc.displayBoard().at(11, 10), STONE_BLACK);
    EXPECT_EQ(doc.annotations().IndexOf(12), -1);
    EXPECT_CONSISTENT(doc);
    // Back into the first line: its fifteen moves and its mark are all there.
    StepTo(9);
    ASSERT_TRUE(doc.CanPreviousVariation());
    doc.PreviousVariation();
    EXPECT_EQ(doc.moveCount(), 15);
    EXPECT_EQ(doc.annotations().IndexOf(12), 0);
    StepTo(12);
    EXPECT_EQ(doc.displayBoard(), marked);
    EXPECT_CONSISTENT(doc);
}

TEST_F(Replay, PassesReplayWithoutTouchingTheBoard) {
    doc.PlayMoveAt(5, 5);
    doc.OnPass();
    // Two moves are made so far, so this adds six passes and the next stone is move 9.
    doc.OnPassToEighth();
    doc.PlayMoveAt(6, 6);
    const std::string rows = BoardRows(doc.displayBoard());
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_EQ(BoardRows(doc.displayBoard()), rows);
    doc.BackOne();
    // The last move is now a pass, reported like a stone at (21, 21): 21 - 10 = 11 and 10 - 21 =
    // -11.
    EXPECT_EQ(doc.lastMoveX(), 11);
    EXPECT_EQ(doc.lastMoveY(), -11);
    EXPECT_EQ(doc.colorName(), "白");
    EXPECT_CONSISTENT(doc);
}

// Replay does not know of a stone removed by hand; a later move on that point finds the old
// stone there again when the position is rebuilt, and takes its place.
TEST_F(Replay, AMoveWhereAStoneWasRemovedByHandReplacesItOnReplay) {
    PlayDiagram(doc, "F F\n"
                     ". X\n");
    doc.RightClick(RClickTool::DeleteStone, 1, 1);
    PlayAs(doc, STONE_WHITE, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), "O F\n"
                                      ". X\n");
    doc.BackOne();
    doc.ForwardOne();
    EXPECT_CORNER(doc.displayBoard(), "O F\n"
                                      ". X\n");
    EXPECT_CONSISTENT(doc);
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_CORNER(doc.displayBoard(), "O F\n"
                                      ". X\n");
    EXPECT_CONSISTENT(doc);
}

TEST_F(Replay, GoToMoveShowsWhatSingleStepsShow) {
    PlayFifteen();
    StepTo(12);
    doc.RightClick(RClickTool::BlackStar, 10, 10);
    // The targets lie before, at and after position 12, where the star was made, and at both ends
    // of the record.
    for (const int32_t target : {0, 3, 9, 12, 15, 7, 15, 0}) {
        StepTo(15);
        StepTo(target);
        const Snapshot viaSteps = Snap(doc);
        doc.GoToMove(15);
        doc.GoToMove(target);
        // At 0 only the display is compared, since single steps back to the start keep the color
        // and coordinates of the first move.
        if (target > 0)
            EXPECT_EQ(Snap(doc), viaSteps) << target;
        else
            EXPECT_EQ(Snap(doc).display, viaSteps.display);
    }
    // Targets outside the record are held to its ends.
    doc.GoToMove(99);
    EXPECT_EQ(doc.curMove(), 15);
    doc.GoToMove(-4);
    EXPECT_EQ(doc.curMove(), 0);
}

TEST_F(Replay, RestoreRecordPutsBackACutRecordAndItsPosition) {
    PlayFifteen();
    // This has to be a copy, since the move played at position 6 cuts the document's own record.
    const MoveArray full = doc.moves();
    StepTo(6);
    const Snapshot atSix = Snap(doc);
    ASSERT_TRUE(doc.PlayMoveAt(5, 5)); // cuts moves 7..15
    ASSERT_EQ(doc.moveCount(), 7);
    doc.RestoreRecord(full, 6);
    EXPECT_EQ(doc.moves(), full);
    EXPECT_EQ(Snap(doc), atSix);
    doc.ForwardToEnd();
    EXPECT_EQ(doc.curMove(), 15);
    EXPECT_CONSISTENT(doc);
}

// A document that takes no copies replays the same positions, and keeps nothing on the way.
TEST_F(Replay, WithoutCheckpointsReplayIsTheSameAndKeepsNoCopies) {
    PlayFifteen();
    std::stringstream file;
    ASSERT_TRUE(doc.WriteRecordTo(file));
    CClientDoc bare;
    // Switched off before the record is read, so that the count of 0 at the end covers the
    // document's whole replay.
    bare.DisableCheckpoints();
    ASSERT_TRUE(bare.ReadRecordFrom(file).ok());
    doc.BackToStart();
    // The order asks for both directions: forward to 15, back to 3, on to 12 and back to 9.
    for (const int32_t target : {15, 3, 12, 9}) {
        doc.GoToMove(target);
        bare.GoToMove(target);
        EXPECT_EQ(Snap(bare).display, Snap(doc).display) << target;
        EXPECT_EQ(Snap(bare).rule, Snap(doc).rule) << target;
    }
    bare.BackToStart();
    bare.ForwardToEnd();
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_EQ(Snap(bare), Snap(doc));
    EXPECT_EQ(bare.checkpoints().count(), 0u);
    EXPECT_GT(doc.checkpoints().count(), 0u);
}

// Every way to a move of a record with star marks, reopened from its file, shows one position:
// the plain replay of its moves with their marks. A black star at move 12, a white one at 19 and
// the black one restored at 25, so that routes cross marks in both directions.
TEST_F(Replay, EveryRouteToAMoveShowsOnePosition) {
    PlayFifteen();
    StepTo(12);
    doc.RightClick(RClickTool::BlackStar, 10, 10);
    StepTo(15);
    const Cell more[] = {{3, 3},   {2, 1},   {1, 2},   {5, 5},   {2, 2},   {9, 9},
                         {12, 12}, {12, 11}, {7, 7},   {8, 8},   {13, 13}, {14, 14},
                         {15, 15}, {16, 16}, {17, 17}, {18, 18}, {2, 4}};
    for (const Cell c : more)
        ASSERT_TRUE(doc.PlayMoveAt(c.x, c.y));
    StepTo(19);
    doc.RightClick(RClickTool::WhiteStar, 5, 5);
    StepTo(25);
    doc.RightClick(RClickTool::Restore, 10, 10);
    ASSERT_EQ(doc.annotations().count(), 3);
    std::stringstream file;
    ASSERT_TRUE(doc.WriteRecordTo(file));
    CClientDoc opened;
    ASSERT_TRUE(opened.ReadRecordFrom(file).ok());
    opened.SetCheckpointInterval(4);
    const int32_t n = opened.moveCount();
    ASSERT_EQ(n, 32);

    auto expectPlain = [&](const char* route, int32_t p) {
        ASSERT_EQ(opened.curMove(), p) << route;
        const Position plain = triqcheck::PlainPosition(opened.moves(), opened.annotations(), p);
        EXPECT_EQ(
            triqcheck::CompareViews(triqcheck::ViewOf(opened.position()), triqcheck::ViewOf(plain)),
            "")
            << route << " to " << p;
    };
    for (int32_t p = 0; p <= n; ++p) {
        opened.BackToStart();
        for (int32_t i = 0; i < p; ++i)
            opened.ForwardOne();
        expectPlain("forward one", p);
        opened.GoToMove(n);
        for (int32_t i = n; i > p; --i)
            opened.BackOne();
        expectPlain("back one", p);
        opened.GoToMove(p % 10);
        while (opened.curMove() + 10 <= p)
            opened.ForwardTen();
        for (int32_t i = opened.curMove(); i < p; ++i)
            opened.ForwardOne();
        expectPlain("forward ten", p);
        opened.GoToMove(n - (n - p) % 10);
        while (opened.curMove() > p)
            opened.BackTen();
        expectPlain("back ten", p);
        for (const int32_t from : {0, n, (p * 7) % (n + 1)}) {
            opened.GoToMove(from);
            opened.GoToMove(p);
            expectPlain("go to move", p);
        }
        // Forward to the end from here, after a hand deletion too, ends where stepping ends.
        opened.GoToMove(p);
        if (p < n)
            opened.RightClick(RClickTool::DeleteString, 1, 1);
        opened.ForwardToEnd();
        expectPlain("forward to the end", n);
    }
    EXPECT_CONSISTENT(opened);
}
