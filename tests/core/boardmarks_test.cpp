#include "record/boardmarks.h"
#include "testboard.h"

using namespace triqtest;

namespace {

using Numbers = std::vector<std::pair<Cell, int32_t>>;

Numbers Shown(const CClientDoc& doc, int32_t count) {
    Numbers out;
    for (const NumberedMove& m : LatestNumbers(doc, count))
        out.emplace_back(m.cell, m.n);
    return out;
}

} // namespace

TEST(BoardMarks, CaptionAndSquareFollowTheLatestMoveOnTheBoard) {
    CClientDoc doc;
    doc.OnNewDocument();
    Cell square;
    EXPECT_EQ(MoveCaption(doc), "");
    EXPECT_FALSE(LastMoveSquareCell(doc, &square));

    doc.PlayMoveAt(4, 4);
    EXPECT_EQ(MoveCaption(doc), "黑1.-66");
    ASSERT_TRUE(LastMoveSquareCell(doc, &square));
    EXPECT_EQ(square, (Cell{4, 4}));

    doc.PlayMoveAt(13, 7);
    doc.OnPass(); // a pass gets no square; the caption names its frame cell
    EXPECT_EQ(MoveCaption(doc), "黑3.11-10");
    EXPECT_FALSE(LastMoveSquareCell(doc, &square));

    doc.BackOne(); // the square marks the move shown, not the record's last
    EXPECT_EQ(MoveCaption(doc), "白2.33");
    ASSERT_TRUE(LastMoveSquareCell(doc, &square));
    EXPECT_EQ(square, (Cell{13, 7}));
}

TEST(BoardMarks, NumbersSkipPassesAndShowACellsNewestMove) {
    CClientDoc doc;
    doc.OnNewDocument();
    // Black 1 at (1, 1) is captured by white 4; after a pass, white 6 is played on its point.
    for (const Cell c : {Cell{1, 1}, Cell{2, 1}, Cell{10, 10}, Cell{1, 2}})
        doc.PlayMoveAt(c.x, c.y);
    ASSERT_EQ(doc.displayBoard().at(1, 1), STONE_EMPTY);
    doc.OnPass();
    doc.PlayMoveAt(1, 1);
    EXPECT_EQ(Shown(doc, doc.curMove()),
              (Numbers{{{1, 1}, 6}, {{1, 2}, 4}, {{10, 10}, 3}, {{2, 1}, 2}}));
    EXPECT_EQ(Shown(doc, 2), (Numbers{{{1, 1}, 6}}));
    EXPECT_EQ(Shown(doc, 0), Numbers{});
    // Stepped back, only moves up to the one shown are numbered; 1 is on the board again.
    doc.GoToMove(3);
    EXPECT_EQ(Shown(doc, 10), (Numbers{{{10, 10}, 3}, {{2, 1}, 2}, {{1, 1}, 1}}));
}
