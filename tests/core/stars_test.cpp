#include "testboard.h"

using namespace triqtest;

namespace {

struct Stars : ::testing::Test {
    CClientDoc doc;
    void SetUp() override { doc.OnNewDocument(); }
};

} // namespace

TEST_F(Stars, BlackStarMarksTheWholeFlowerStringAndFilesOneAnnotation) {
    PlayDiagram(doc, "F F F");
    const int32_t at = doc.curMove();
    doc.RightClick(RClickTool::BlackStar, 2, 1);
    EXPECT_CORNER(doc.displayBoard(), "B B B");
    EXPECT_EQ(Corner(doc.ruleBoard(), 3, 1), "XXX\n");
    const StarAnnotations& a = doc.annotations();
    ASSERT_EQ(a.count(), 1);
    const int32_t i = a.IndexOf(at);
    ASSERT_EQ(i, 0);
    EXPECT_EQ(a.cellLists()[0], CellList({{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(a.valueLists()[0], ValueList({5, 5, 5}));
    EXPECT_CONSISTENT(doc);
}

TEST_F(Stars, EachMarkAcceptsOnlyItsValues) {
    struct Case {
        const char* name;
        RClickTool first, second;
        const char* after;
        size_t marks; // pairs filed in all
    };
    const Case cases[] = {
        {"white star turns black at once", RClickTool::WhiteStar, RClickTool::BlackStar, "BB", 4},
        {"black star on black star does nothing", RClickTool::BlackStar, RClickTool::BlackStar,
         "BB", 2},
        {"black star turns white", RClickTool::BlackStar, RClickTool::WhiteStar, "WW", 4},
        {"restore a plain flower does nothing", RClickTool::Restore, RClickTool::None, "FF", 0},
        {"restore a starred flower", RClickTool::WhiteStar, RClickTool::Restore, "FF", 4},
    };
    for (const auto& c : cases) {
        CClientDoc d;
        d.OnNewDocument();
        PlayDiagram(d, ". F F");
        d.RightClick(c.first, 2, 1);
        d.RightClick(c.second, 3, 1);
        EXPECT_EQ(Corner(d.displayBoard(), 3, 1), std::string(".") + c.after + "\n") << c.name;
        const size_t filed = d.annotations().count() ? d.annotations().cellLists()[0].size() : 0;
        EXPECT_EQ(filed, c.marks) << c.name;
        EXPECT_LE(d.annotations().count(), 1) << c.name;
        EXPECT_CONSISTENT(d);
    }
    // Stars never land on black or white stones.
    PlayDiagram(doc, "X O");
    doc.RightClick(RClickTool::BlackStar, 1, 1);
    doc.RightClick(RClickTool::WhiteStar, 2, 1);
    EXPECT_CORNER(doc.displayBoard(), "X O");
    EXPECT_EQ(doc.annotations().count(), 0);
}

TEST_F(Stars, MarksAtOnePositionShareAnAnnotationAndTheNextMoveStartsAnother) {
    PlayDiagram(doc, "F . F");
    doc.RightClick(RClickTool::BlackStar, 1, 1);
    doc.RightClick(RClickTool::WhiteStar, 3, 1);
    doc.RightClick(RClickTool::Restore, 1, 1);
    ASSERT_EQ(doc.annotations().count(), 1);
    EXPECT_EQ(doc.annotations().cellLists()[0], CellList({{1, 1}, {3, 1}, {1, 1}}));
    EXPECT_EQ(doc.annotations().valueLists()[0], ValueList({5, 6, 2}));
    doc.PlayMoveAt(10, 10);
    doc.RightClick(RClickTool::BlackStar, 3, 1);
    EXPECT_EQ(doc.annotations().count(), 2);
    EXPECT_EQ(doc.annotations().IndexOf(doc.curMove()), 1);
}

TEST_F(Stars, AStarThatLeavesNoLibertyIsCapturedByTheSameClick) {
    // With a white star the flower is a white string without liberty; a black star would
    // join the black stones, which have liberties.
    PlayDiagram(doc, "F X\n"
                     "X .\n");
    doc.RightClick(RClickTool::BlackStar, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), "B X\n"
                                      "X .\n");
    doc.RightClick(RClickTool::WhiteStar, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), ". X\n"
                                      "X .\n");
    EXPECT_CONSISTENT(doc);
}

// Hand deletions are not part of the record: they change neither the moves nor the modified
// flag. Star marks are, and modify it.
TEST_F(Stars, HandEditsChangeNeitherRecordNorModifiedFlag) {
    PlayDiagram(doc, "X X . F\n"
                     "F O . .\n");
    doc.SetModifiedFlag(false);
    const MoveArray record = doc.moves();
    doc.RightClick(RClickTool::DeleteString, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), ". . . F\n"
                                      "F O . .\n");
    EXPECT_EQ(Corner(doc.ruleBoard(), 4, 2), "...F\nFO..\n");
    doc.RightClick(RClickTool::DeleteStone, 2, 2);
    doc.RightClick(RClickTool::None, 1, 2);
    EXPECT_FALSE(doc.IsModified());
    doc.RightClick(RClickTool::BlackStar, 4, 1);
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
    doc.ClearStars();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_CORNER(doc.displayBoard(), ". . . F\n"
                                      "F . . .\n");
    EXPECT_EQ(doc.moves(), record);
    EXPECT_CONSISTENT(doc);
    // Replay knows nothing of the edits: one step back and forward brings the stones back.
    doc.BackOne();
    doc.ForwardOne();
    EXPECT_CORNER(doc.displayBoard(), "X X . F\n"
                                      "F O . .\n");
}

// The emptied cell leaves its display string, so a later star on what is left of the string
// does not put a stone back there.
TEST_F(Stars, DeletingOneStoneSplitsItsString) {
    PlayDiagram(doc, "F F F");
    doc.RightClick(RClickTool::DeleteStone, 2, 1);
    EXPECT_CONSISTENT(doc);
    doc.RightClick(RClickTool::BlackStar, 1, 1);
    EXPECT_CORNER(doc.displayBoard(), "B . F");
    doc.RightClick(RClickTool::DeleteString, 3, 1);
    EXPECT_CORNER(doc.displayBoard(), "B . .");
}

TEST_F(Stars, OffBoardEmptyOrToollessClicksEditNothing) {
    PlayDiagram(doc, "X F");
    const Snapshot before = Snap(doc);
    doc.RightClick(RClickTool::DeleteString, 0, 1);
    doc.RightClick(RClickTool::DeleteString, 3, 1);
    doc.RightClick(RClickTool::DeleteString, 20, 20);
    doc.RightClick(RClickTool::None, 1, 1);
    EXPECT_EQ(Snap(doc).display, before.display);
    EXPECT_EQ(Snap(doc).rule, before.rule);
}

TEST_F(Stars, ClearStarsTakesEveryStarOffForDrawingAndCapturing) {
    PlayDiagram(doc, "F F . F");
    doc.RightClick(RClickTool::BlackStar, 1, 1);
    doc.PlayMoveAt(10, 10);
    doc.RightClick(RClickTool::WhiteStar, 4, 1);
    ASSERT_EQ(doc.annotations().count(), 2);
    doc.ClearStars();
    EXPECT_CORNER(doc.displayBoard(), "F F . F");
    EXPECT_EQ(Corner(doc.ruleBoard(), 4, 1), "FF.F\n");
    EXPECT_EQ(doc.annotations().count(), 0);
    EXPECT_TRUE(doc.annotations().map().empty());
    EXPECT_CONSISTENT(doc);
}

// A black stone that lived only through the liberties of the black-starred flower beside it is
// captured as soon as the star goes.
TEST_F(Stars, ClearStarsCapturesWhatLivedOnlyThroughAStar) {
    PlayAs(doc, STONE_BLACK, 1, 1);
    PlayAs(doc, STONE_FLOWER, 2, 1);
    doc.RightClick(RClickTool::BlackStar, 2, 1);
    PlayAs(doc, STONE_WHITE, 1, 2);
    ASSERT_EQ(Corner(doc.displayBoard(), 2, 2), "XB\nO.\n");
    doc.ClearStars();
    EXPECT_CORNER(doc.displayBoard(), ". F\n"
                                      "O .\n");
    EXPECT_CONSISTENT(doc);
}
