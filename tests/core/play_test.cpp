/*
 * Drives a document through moves and passes and checks the record, the display and rule boards
 * and the capture count. Positions are set up with PlayDiagram, the deciding stone is played in a
 * stated colour with PlayAs, and the result is compared as a corner diagram. In the diagrams X is
 * black, O white, F a flower, B a black-starred flower and a dot an empty point, with (1, 1) at
 * the top left. Colour follows the move number, so a pass uses up a place in the colour cycle too.
 */
#include "testboard.h"

using namespace triqtest;

namespace {

// The test library builds a new fixture for each test, so no stones or captures carry over from
// one to the next.
struct Play : ::testing::Test {
    CClientDoc doc;
    void SetUp() override { doc.OnNewDocument(); }
};

} // namespace

TEST_F(Play, FirstMoveIsBlackAtTheCentre) {
    ASSERT_TRUE(doc.PlayMoveAt(10, 10));
    EXPECT_EQ(doc.moves(), MoveArray({{10, 10}}));
    EXPECT_EQ(doc.curMove(), 1);
    EXPECT_EQ(doc.colorName(), "黑");
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_BLACK);
    EXPECT_EQ(doc.ruleBoard().at(10, 10), STONE_BLACK);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_CONSISTENT(doc);
}

TEST_F(Play, ColoursRunBlackWhiteThenTwoFlowers) {
    // Move i goes to column i of row 10, so the last line of the diagram reads as the order of
    // play.
    for (int i = 1; i <= 11; ++i)
        ASSERT_TRUE(doc.PlayMoveAt(i, 10));
    EXPECT_CORNER(doc.displayBoard(), ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      ". . . . . . . . . . .\n"
                                      "X O X O X O X O F F X\n");
}

TEST_F(Play, OccupiedPointsAndOffBoardCellsAreRefusedWithoutChange) {
    PlayDiagram(doc, "X F");
    // Put a star on the flower so that a starred flower is refused too.
    doc.RightClick(RClickTool::BlackStar, 2, 1);
    ASSERT_EQ(doc.displayBoard().at(2, 1), STONE_FLOWER_BLACKSTAR);
    const Snapshot before = Snap(doc);
    const MoveArray record = doc.moves();
    // After the two occupied points come cells just outside 1..19. PASS_CELL is refused as well: a
    // pass is entered through OnPass, not by playing at its cell.
    for (const Cell c : {Cell{1, 1}, Cell{2, 1}, Cell{0, 5}, Cell{20, 5}, Cell{5, 0}, PASS_CELL}) {
        EXPECT_FALSE(doc.CanPlayAt(c.x, c.y));
        EXPECT_FALSE(doc.PlayMoveAt(c.x, c.y));
    }
    EXPECT_EQ(Snap(doc), before);
    EXPECT_EQ(doc.moves(), record);
}

TEST_F(Play, CaptureCountsStringsNotStones) {
    PlayDiagram(doc, ". O O X\n"
                     ". X X .\n");
    // Black at (1, 1) takes the last liberty of the two white stones.
    PlayAs(doc, STONE_BLACK, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), "X . . X\n"
                                      ". X X .\n");
    // The stones at (2, 1) and (3, 1) are one string, so the count is 1, not 2.
    EXPECT_EQ(doc.position().m_nCaptureCount, 1);
    EXPECT_EQ(FindString(doc.position().m_displayStrings, Cell{2, 1}),
              doc.position().m_displayStrings.end());
    EXPECT_CONSISTENT(doc);
}

TEST_F(Play, AMoveWithoutLibertiesThatCapturesNothingRemovesItself) {
    PlayDiagram(doc, ". O\n"
                     "O .\n");
    PlayAs(doc, STONE_BLACK, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), ". O\n"
                                      "O .\n");
    // The stone is gone, but the move stays in the record as the current one and has used up its
    // number.
    EXPECT_EQ(doc.moves().back(), (Cell{1, 1}));
    EXPECT_EQ(doc.curMove(), doc.moveCount());
    EXPECT_CONSISTENT(doc);
}

TEST_F(Play, ACapturingMoveKeepsTheLibertiesItTook) {
    // White (2, 1) has one liberty, (1, 1); black there has none until white goes.
    PlayDiagram(doc, ". O X\n"
                     "O X .\n"
                     "X . .\n");
    // The white strings must be taken off before black's own liberties are judged; in the other
    // order black would remove itself.
    PlayAs(doc, STONE_BLACK, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), "X . X\n"
                                      ". X .\n"
                                      "X . .\n");
    // White (2, 1) and (1, 2) do not touch, so they are two strings.
    EXPECT_EQ(doc.position().m_nCaptureCount, 2);
}

TEST_F(Play, AFlowerMoveCapturesBlackAndWhiteAtOnce) {
    PlayDiagram(doc, "X . O F\n"
                     "F . F .\n");
    PlayAs(doc, STONE_FLOWER, 2, 1);
    EXPECT_CORNER(doc.displayBoard(), ". F . F\n"
                                      "F . F .\n");
    // The difference is what this move took: one black and one white string, each with (2, 1) as
    // its last liberty.
    EXPECT_EQ(doc.position().m_nCaptureCount - doc.position().m_nPrevCaptureCount, 2);
    EXPECT_CONSISTENT(doc);
}

TEST_F(Play, PlayingInsideTheRecordCutsTheLaterMoves) {
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(doc.PlayMoveAt(i, 1));
    // Stepping back does not set the flag again, so the check at the end sees the effect of the
    // new move.
    doc.SetModifiedFlag(false);
    for (int i = 0; i < 7; ++i)
        doc.BackOne();
    ASSERT_EQ(doc.curMove(), 3);
    // Ten moves less seven steps leaves position 3; the new stone is move 4, hence white, and the
    // old moves 4 to 10 are dropped.
    ASSERT_TRUE(doc.PlayMoveAt(5, 5));
    EXPECT_EQ(doc.moves(), MoveArray({{1, 1}, {2, 1}, {3, 1}, {5, 5}}));
    EXPECT_EQ(doc.curMove(), 4);
    EXPECT_EQ(doc.colorName(), "白");
    EXPECT_TRUE(doc.IsModified());
}

// A rule string of black stones and black-starred flowers spans two display strings; the
// capture must drop both from the display list, or a later star on a new flower there would
// mark the old string's emptied cells and bring stones back from nowhere.
TEST_F(Play, CapturedStarredStringLeavesNoEmptiedDisplayString) {
    PlayDiagram(doc, ". X F F .\n"
                     ". O O O .\n");
    // One click marks the whole flower string, so (4, 1) gets the star as well.
    doc.RightClick(RClickTool::BlackStar, 3, 1);
    ASSERT_EQ(Corner(doc.displayBoard(), 5, 1), ".XBB.\n");
    // The string's two liberties are (1, 1) and (5, 1); this fills the first without capturing.
    PlayAs(doc, STONE_WHITE, 1, 1);
    PlayAs(doc, STONE_WHITE, 5, 1); // the black stone and the starred flowers go together
    EXPECT_CORNER(doc.displayBoard(), "O . . . O\n"
                                      ". O O O .\n");
    EXPECT_CONSISTENT(doc);
    // Only this point may take the star below; (2, 1) and (4, 1) must stay empty.
    PlayAs(doc, STONE_FLOWER, 3, 1);
    doc.RightClick(RClickTool::BlackStar, 3, 1);
    EXPECT_CORNER(doc.displayBoard(), "O . B . O\n"
                                      ". O O O .\n");
    EXPECT_CONSISTENT(doc);
}

TEST_F(Play, PassTakesAMoveNumberAndItsFrameCell) {
    doc.OnPass();
    EXPECT_EQ(doc.moves(), MoveArray({PASS_CELL}));
    EXPECT_EQ(doc.colorName(), "黑");
    // The frame cell is reported like any other point, as x - 10 and 10 - y, so 11 and -10 stand
    // for (21, 20).
    EXPECT_EQ(doc.lastMoveX(), 11);
    EXPECT_EQ(doc.lastMoveY(), -10);
    EXPECT_EQ(doc.displayBoard().at(PASS_CELL), STONE_BLACK);
    // The display board shows the pass in its colour, while the rule board keeps the frame there.
    EXPECT_EQ(doc.ruleBoard().at(PASS_CELL), STONE_BORDER);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_CONSISTENT(doc);
}

TEST_F(Play, PassAtEightMakesAFlowerPass) {
    for (int i = 1; i <= 8; ++i)
        doc.PlayMoveAt(i, 1);
    doc.OnPass();
    EXPECT_EQ(doc.displayBoard().at(PASS_CELL), STONE_FLOWER);
    EXPECT_EQ(doc.colorName(), "华");
    // The pass was move 9 and took the first flower, so this stone is move 10, the second one.
    doc.PlayMoveAt(5, 5);
    EXPECT_EQ(doc.colorName(), "花");
    EXPECT_EQ(doc.displayBoard().at(5, 5), STONE_FLOWER);
}

TEST_F(Play, PassToEighthPassesUntilTheNextMoveIsAFlower) {
    struct Case {
        int start;
        int passes;
    };
    // From 3, five passes reach 8 and move 9 is next; from 10, eight reach 18. From 8, 9, 18 and
    // 19 the next move is a flower already, so none is made.
    const Case cases[] = {{0, 8},  {3, 5},  {7, 1},  {8, 0}, {9, 0},
                          {10, 8}, {18, 0}, {19, 0}, {20, 8}};
    for (const auto& c : cases) {
        CClientDoc d;
        d.OnNewDocument();
        for (int i = 0; i < c.start; ++i)
            d.OnPass();
        d.OnPassToEighth();
        EXPECT_EQ(d.moveCount(), c.start + c.passes) << c.start;
        // The set-up passes lie on PASS_CELL, so the cell tells the added passes from them.
        for (int i = c.start; i < d.moveCount(); ++i)
            EXPECT_EQ(d.moves()[static_cast<size_t>(i)], PASS_TO_EIGHTH_CELL) << c.start;
        // With no pass added, the latest move is still one of the set-up, and these checks would
        // not apply.
        if (c.passes > 0) {
            EXPECT_EQ(d.lastMoveY(), -11) << c.start;
            EXPECT_EQ(d.colorName(), "白") << c.start;
            EXPECT_EQ(d.displayBoard().at(PASS_TO_EIGHTH_CELL), STONE_WHITE) << c.start;
            EXPECT_EQ(GetMoveColor(d.curMove() + 1).name, "华") << c.start;
        }
    }
}

TEST_F(Play, PassInsideTheRecordCutsIt) {
    for (int i = 1; i <= 12; ++i)
        doc.PlayMoveAt(i, 1);
    for (int i = 0; i < 7; ++i)
        doc.BackOne();
    // Twelve moves less seven steps leaves position 5, so the pass becomes move 6 and the old
    // moves 6 to 12 go.
    doc.OnPass();
    EXPECT_EQ(doc.moveCount(), 6);
    EXPECT_EQ(doc.moves().back(), PASS_CELL);
}
