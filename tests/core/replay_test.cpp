/*
 * Moves a document back and forth through its record and compares what it shows on the way.
 * Positions are rebuilt from the moves alone, so stones removed by hand come back, while star
 * marks are laid again at the position where they were made. ForwardToEnd is the exception and
 * leaves the marks out. The tests build a record, mark it or cut it at an earlier position, and
 * then reach the same position by different ways.
 */
#include "testboard.h"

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

TEST_F(Replay, StarsComeBackWhereTheyWereMadeButNotOnForwardToEnd) {
    PlayFifteen();
    StepTo(12);
    // The mark is filed under position 12, although the flowers are moves 9 and 10, and it stars
    // the whole string, (11, 10) included.
    doc.RightClick(RClickTool::BlackStar, 10, 10);
    ASSERT_EQ(doc.displayBoard().at(11, 10), STONE_FLOWER_BLACKSTAR);
    StepTo(11);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER);
    StepTo(12);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER_BLACKSTAR);
    StepTo(15);
    EXPECT_EQ(doc.displayBoard().at(11, 10), STONE_FLOWER_BLACKSTAR);
    // For capturing, a flower with a black star is a black stone, so the rule board holds no star
    // value.
    EXPECT_EQ(doc.ruleBoard().at(11, 10), STONE_BLACK);
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_EQ(doc.curMove(), 15);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER);
    EXPECT_EQ(doc.ruleBoard().at(10, 10), STONE_FLOWER);
    // A single step back shows position 14 with the marks made up to there, so the star that
    // ForwardToEnd left out returns.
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
    // Moves 10 to 13 are passes, which gives the record positions after the star without touching
    // the board.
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
    doc.BackToStart();
    doc.ForwardToEnd();
    // Without its star this is a plain flower, and it stands although it has no liberty.
    EXPECT_EQ(doc.displayBoard().at(1, 1), STONE_FLOWER);
    EXPECT_CONSISTENT(doc);
}

// After the record is cut and replayed with other moves, an old mark lands only where a flower
// stands; it neither fills an empty point nor covers a black stone.
TEST_F(Replay, OldMarksLandOnlyOnFlowers) {
    PlayFifteen();
    StepTo(12);
    doc.RightClick(RClickTool::BlackStar, 10, 10);
    StepTo(8);
    // These become moves 9 to 12. (11, 10) is now move 11 and black, and nothing is played on (10,
    // 10), so the mark filed under 12 finds no flower on either cell.
    const Cell replay[] = {{3, 3}, {4, 3}, {11, 10}, {5, 5}};
    for (const Cell c : replay)
        ASSERT_TRUE(doc.PlayMoveAt(c.x, c.y));
    ASSERT_EQ(doc.curMove(), 12);
    // The marks are laid on arriving at 12, so the position has to be left and entered again.
    StepTo(11);
    StepTo(12);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_EMPTY);
    EXPECT_EQ(doc.displayBoard().at(11, 10), STONE_BLACK);
    EXPECT_EQ(doc.ruleBoard().at(11, 10), STONE_BLACK);
    EXPECT_CONSISTENT(doc);
    // The annotation itself is kept.
    EXPECT_EQ(doc.annotations().IndexOf(12), 0);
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
