// The tree of variations: playing inside the record branches it and keeps what followed; a move
// that a continuation already starts with goes into it; marks and comments go with their line;
// siblings, delete and reorder, each one undo step; the VARS chunk and its faults; the rows.
#include "record/undohistory.h"

#include "recordbytes.h"
#include "testboard.h"

#include <sstream>

using namespace triqtest;

namespace {

MoveArray Line(std::initializer_list<Cell> cells) { return MoveArray(cells); }

class Variations : public ::testing::Test {
protected:
    Variations() {
        doc.OnNewDocument();
        history = std::make_unique<CUndoHistory>(doc);
    }
    void Play(std::initializer_list<Cell> cells) {
        for (const Cell c : cells)
            ASSERT_TRUE(doc.PlayMoveAt(c.x, c.y));
    }
    // Lines A (4,4 16,16 4,16 16,4) and, branched at move 2, B (4,4 10,10 3,3).
    void TwoLines() {
        Play({{4, 4}, {16, 16}, {4, 16}, {16, 4}});
        doc.GoToMove(1);
        Play({{10, 10}, {3, 3}});
    }
    std::vector<Cell> Next() const {
        std::vector<Cell> cells;
        for (const CClientDoc::NextMove& n : doc.NextMoves())
            cells.push_back(n.move);
        return cells;
    }

    CClientDoc doc;
    std::unique_ptr<CUndoHistory> history;
};

const MoveArray A = Line({{4, 4}, {16, 16}, {4, 16}, {16, 4}});
const MoveArray B = Line({{4, 4}, {10, 10}, {3, 3}});

} // namespace

TEST_F(Variations, PlayingInsideTheRecordBranchesAndKeepsWhatFollowed) {
    TwoLines();
    EXPECT_EQ(doc.moves(), B);
    EXPECT_EQ(doc.curMove(), 3);
    doc.GoToMove(1);
    EXPECT_EQ(Next(), (std::vector<Cell>{{16, 16}, {10, 10}}));
    EXPECT_FALSE(doc.NextMoves()[0].current);
    EXPECT_TRUE(doc.NextMoves()[1].current);
    // Playing the old line's move goes into it: no copy, the whole old line is back.
    const int32_t nodes = doc.tree().size();
    ASSERT_TRUE(doc.PlayMoveAt(16, 16));
    EXPECT_EQ(doc.tree().size(), nodes);
    EXPECT_EQ(doc.moves(), A);
    EXPECT_EQ(doc.curMove(), 2);
    EXPECT_EQ(doc.ShownSiblingIndex(), 0);
    EXPECT_EQ(doc.ShownSiblingCount(), 2);
    EXPECT_CONSISTENT(doc);
}

// Stepping and playing the current line's own next move are no change; switching is one.
TEST_F(Variations, SwitchingIsAChangeAndSteppingIsNot) {
    TwoLines();
    doc.SetModifiedFlag(false);
    doc.GoToMove(1);
    ASSERT_TRUE(doc.PlayMoveAt(10, 10));
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.moves(), B);
    doc.GoToMove(2);
    ASSERT_TRUE(doc.CanPreviousVariation());
    EXPECT_FALSE(doc.CanNextVariation());
    doc.PreviousVariation();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.moves(), A);
    EXPECT_EQ(doc.curMove(), 2);
    // Undo takes the switch back and with it the modified flag.
    history->undo();
    EXPECT_EQ(doc.moves(), B);
    EXPECT_EQ(doc.curMove(), 2);
    EXPECT_FALSE(doc.IsModified());
    history->redo();
    EXPECT_EQ(doc.moves(), A);
    EXPECT_CONSISTENT(doc);
}

// A comment or a mark belongs to the node it was made at: it leaves with its line and comes
// back with it, and the other line never shows it.
TEST_F(Variations, MarksAndCommentsTravelWithTheirLine) {
    // Moves 9 and 10 of every ten are flowers: mark the one of move 9 on line A.
    for (int k = 0; k < 9; ++k)
        ASSERT_TRUE(doc.PlayMoveAt(2 + k, 2));
    doc.RightClick(RClickTool::BlackStar, 10, 2);
    ASSERT_EQ(doc.displayBoard().at(10, 2), STONE_FLOWER_BLACKSTAR);
    doc.SetComment(6, "A 的第六手");
    doc.SetComment(2, "共有");
    const MoveArray a = doc.moves();
    doc.GoToMove(4);
    ASSERT_TRUE(doc.PlayMoveAt(15, 15));
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(doc.PlayMoveAt(2 + k, 17));
    EXPECT_EQ(doc.comment(6), "");
    EXPECT_EQ(doc.comment(2), "共有");
    EXPECT_EQ(doc.annotations().count(), 0);
    EXPECT_EQ(doc.tree().m_marks.size(), 1u);
    EXPECT_EQ(doc.tree().m_comments.size(), 1u);
    // The file keeps both lines with their notes.
    CClientDoc reopened;
    std::istringstream in(Written(doc));
    ASSERT_TRUE(reopened.ReadRecordFrom(in).ok());
    EXPECT_EQ(reopened.OffLine(), doc.OffLine());
    // Back into line A: its comment and mark are on the record again and replay lays the mark.
    doc.GoToMove(5);
    doc.PreviousVariation();
    EXPECT_EQ(doc.moves(), a);
    EXPECT_EQ(doc.comment(6), "A 的第六手");
    EXPECT_EQ(doc.annotations().IndexOf(9), 0);
    EXPECT_TRUE(doc.tree().m_marks.empty());
    doc.GoToMove(9);
    EXPECT_EQ(doc.displayBoard().at(10, 2), STONE_FLOWER_BLACKSTAR);
    EXPECT_CONSISTENT(doc);
}

TEST_F(Variations, DeleteAndReorderAreOneUndoStepEach) {
    TwoLines();
    doc.GoToMove(1);
    Play({{5, 5}}); // a third continuation at move 2
    doc.GoToMove(1);
    EXPECT_EQ(Next(), (std::vector<Cell>{{16, 16}, {10, 10}, {5, 5}}));
    EXPECT_EQ(doc.NextContinuationMoves(), 1);
    ASSERT_TRUE(doc.CanMakeVariationFirst());
    doc.MakeVariationFirst();
    EXPECT_EQ(Next(), (std::vector<Cell>{{5, 5}, {16, 16}, {10, 10}}));
    EXPECT_FALSE(doc.CanMakeVariationFirst());
    EXPECT_EQ(doc.curMove(), 1);
    // Deleting the current continuation: the line goes on with the first of the others.
    doc.DeleteVariation();
    EXPECT_EQ(Next(), (std::vector<Cell>{{16, 16}, {10, 10}}));
    EXPECT_EQ(doc.moves(), A);
    EXPECT_EQ(doc.curMove(), 1);
    doc.EnterContinuation(1);
    EXPECT_EQ(doc.moves(), B);
    EXPECT_EQ(doc.curMove(), 2);
    doc.BackOne();
    EXPECT_EQ(doc.NextContinuationMoves(), 2);
    doc.DeleteVariation();
    doc.DeleteVariation();
    EXPECT_TRUE(Next().empty());
    EXPECT_EQ(doc.moves(), Line({{4, 4}}));
    EXPECT_FALSE(doc.CanDeleteVariation());
    // Four steps back, one at a time, then all again.
    const std::vector<std::vector<Cell>> before = {
        {{16, 16}},
        {{16, 16}, {10, 10}},
        {{16, 16}, {10, 10}},
        {{5, 5}, {16, 16}, {10, 10}},
        {{16, 16}, {10, 10}, {5, 5}},
    };
    for (const auto& next : before) {
        history->undo();
        doc.GoToMove(1);
        EXPECT_EQ(Next(), next);
    }
    while (history->canRedo())
        history->redo();
    doc.GoToMove(1);
    EXPECT_TRUE(Next().empty());
    EXPECT_CONSISTENT(doc);
}

// Undo and redo across the moves played before the record first branched give back the same
// nodes, so that redoing the branch finds its sibling where it was.
TEST_F(Variations, RedoingTheFirstMovesAndTheBranchKeepsTheTreeSound) {
    Play({{4, 4}, {16, 16}, {4, 16}});
    doc.GoToMove(2);
    Play({{10, 10}});
    for (int i = 0; i < 2; ++i)
        history->undo();
    EXPECT_EQ(doc.moves(), Line({{4, 4}, {16, 16}}));
    EXPECT_CONSISTENT(doc);
    for (int i = 0; i < 2; ++i)
        history->redo();
    EXPECT_EQ(doc.moves(), Line({{4, 4}, {16, 16}, {10, 10}}));
    EXPECT_CONSISTENT(doc);
    doc.GoToMove(2);
    EXPECT_EQ(Next(), (std::vector<Cell>{{4, 16}, {10, 10}}));
    while (history->canUndo())
        history->undo();
    EXPECT_TRUE(doc.moves().empty());
    EXPECT_CONSISTENT(doc);
    while (history->canRedo())
        history->redo();
    EXPECT_EQ(doc.moves(), Line({{4, 4}, {16, 16}, {10, 10}}));
    EXPECT_CONSISTENT(doc);
}

// Switching at move 60 of 70 keeps the copies of positions below the branch point: the switch
// lays at most a spacing of moves, as a step there does.
TEST_F(Variations, SwitchingKeepsTheCopiesBelowTheBranchPoint) {
    doc.SetCheckpointInterval(8);
    for (int k = 0; k < 70; ++k)
        doc.OnPass();
    doc.GoToMove(60);
    ASSERT_TRUE(doc.PlayMoveAt(10, 10));
    doc.GoToMove(61);
    ASSERT_EQ(doc.checkpoints().Nearest(60), 60);
    const size_t copies = doc.checkpoints().count();
    doc.PreviousVariation();
    EXPECT_EQ(doc.moveCount(), 70);
    EXPECT_EQ(doc.checkpoints().Nearest(60), 60);
    EXPECT_GE(doc.checkpoints().count(), copies - 2);
    EXPECT_CONSISTENT(doc);
}

// Rows: runs of single moves, each continuation of a branch point one level deeper; going to a
// node of a variation inside a variation switches the line at both points.
TEST_F(Variations, TreeRowsAndGoingToANestedVariation) {
    TwoLines();      // A, and B at move 2
    doc.GoToMove(2); // B's 10,10
    Play({{9, 9}});  // C: B's line with 9,9 at move 3
    doc.GoToMove(1);
    doc.EnterContinuation(0); // back to A
    ASSERT_EQ(doc.moves(), A);
    EXPECT_EQ(doc.TreeText(), "0 1 4,4 *\n"
                              "1 2-4 16,16 *\n"
                              "1 2 10,10\n"
                              "2 3 3,3\n"
                              "2 3 9,9\n"
                              "end\n");
    const std::vector<CClientDoc::TreeRow> rows = doc.TreeRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].parent, 2);
    EXPECT_EQ(doc.TreeNodeMove(rows[1].node, 2), (Cell{16, 4}));
    doc.GoToTreeNode(rows[4].node, 0);
    EXPECT_EQ(doc.moves(), Line({{4, 4}, {10, 10}, {9, 9}}));
    EXPECT_EQ(doc.curMove(), 3);
    EXPECT_EQ(doc.TreeText(), "0 1 4,4 *\n"
                              "1 2-4 16,16\n"
                              "1 2 10,10 *\n"
                              "2 3 3,3\n"
                              "2 3 9,9 *\n"
                              "end\n");
    // One step takes back both switches.
    history->undo();
    EXPECT_EQ(doc.moves(), A);
    // The printed variations: every continuation off the line, whole from the start.
    const std::vector<CClientDoc::VariationFigure> figures = doc.VariationFigures();
    // B's line goes on as it was left, with 9,9; 3,3 is a variation of it.
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].branchMove, 1);
    EXPECT_EQ(figures[0].line, Line({{4, 4}, {10, 10}, {9, 9}}));
    EXPECT_EQ(figures[1].branchMove, 2);
    EXPECT_EQ(figures[1].line, B);
    EXPECT_CONSISTENT(doc);
}

// ---- The file -------------------------------------------------------------------------------

namespace {

Bytes Entry(int32_t parent, Cell c, uint8_t flags, const Bytes& rest = {}) {
    return Le32(uint32_t(parent)) + Le32(uint32_t(c.x)) + Le32(uint32_t(c.y)) + char(flags) + rest;
}

Bytes Block(const Bytes& chunks) {
    return Bytes("TRIQ\x01\x00\x00\x00", 8) + Le32(uint32_t(chunks.size())) +
           Le32(Crc32(chunks.data(), chunks.size())) + chunks;
}

Bytes VarsChunk(const Bytes& entries) {
    return Bytes("VARS") + Le32(uint32_t(entries.size())) + entries;
}

// The line 4,4 16,16 4,16; at move 1 the variation 10,10, which stands first; at move 2 the
// variation 16,4 (commented 变) then 10,10.
const Bytes LINE =
    Bytes("\x03\x00", 2) + Le32(4) + Le32(4) + Le32(16) + Le32(16) + Le32(4) + Le32(16);
const Bytes ENTRIES =
    Entry(-1, {10, 10}, 1) + Entry(-2, {16, 4}, 2, Le32(3) + "变") + Entry(1, {10, 10}, 1);

} // namespace

// The golden file of the format's example, made by hand from its tables.
TEST(VariationFile, TheExampleFileReadsAndIsWrittenBackByteForByte) {
    const Bytes golden = FileBytes("variations.tqp");
    ASSERT_EQ(golden, LINE + Block(VarsChunk(ENTRIES)));
    ASSERT_EQ(golden.size(), 96u);
    CClientDoc doc;
    std::istringstream in(golden);
    const RecordReadResult r = doc.ReadRecordFrom(in);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.extrasDamaged);
    EXPECT_EQ(doc.moves(), Line({{4, 4}, {16, 16}, {4, 16}}));
    EXPECT_EQ(doc.TreeText(), "0 1 10,10\n"
                              "0 1 4,4 *\n"
                              "1 2-3 16,16 *\n"
                              "1 2-3 16,4\n"
                              "end\n");
    EXPECT_EQ(Written(doc), golden);
    doc.GoToMove(2);
    doc.NextVariation();
    EXPECT_EQ(doc.moves(), Line({{4, 4}, {16, 4}, {10, 10}}));
    EXPECT_EQ(doc.comment(2), "变");
    // The text form says the same and comes back to the same bytes.
    CClientDoc opened, fromText;
    std::istringstream again(golden);
    ASSERT_TRUE(opened.ReadRecordFrom(again).ok());
    const std::string text = opened.TextRecord();
    EXPECT_NE(text.find("变化 2 第2手 白 六六 16,4 # 变\n变化 3 接2 黑 OO 10,10 当前\n"),
              std::string::npos)
        << text;
    std::istringstream asText(text);
    ASSERT_TRUE(fromText.ReadRecordFrom(asText).ok());
    EXPECT_EQ(Written(fromText), golden);
}

// A damaged chunk of variations is ignored with the block's message; the line and its notes
// stay.
TEST(VariationFile, ADamagedChunkCostsOnlyTheVariations) {
    const Bytes note = Bytes("NOTE") + Le32(13) + Le32(1) + Le32(3) + Le32(1) + "x";
    const struct {
        const char* what;
        Bytes entries;
    } cases[] = {
        {"an entry cut short", ENTRIES.substr(0, ENTRIES.size() - 3)},
        {"a parent listed later", Entry(0, {16, 4}, 0)},
        {"a branch point beyond the line", Entry(-4, {16, 4}, 0)},
        {"the line's own move again", Entry(-2, {16, 16}, 0)},
        {"two siblings alike", Entry(-2, {16, 4}, 0) + Entry(-2, {16, 4}, 0)},
        {"a continuation without a current one", Entry(-2, {16, 4}, 0) + Entry(0, {5, 5}, 0)},
        {"two current continuations",
         Entry(-2, {16, 4}, 0) + Entry(0, {5, 5}, 1) + Entry(0, {6, 6}, 1)},
        {"before the line after one that is not", Entry(-1, {5, 5}, 0) + Entry(-1, {6, 6}, 1)},
        {"a cell off the record", Entry(-1, {0, 7}, 0)},
        {"an unknown flag", Entry(-1, {5, 5}, 8)},
        {"a comment beyond the chunk", Entry(-1, {5, 5}, 2, Le32(1000) + "x")},
        {"marks beyond the chunk", Entry(-1, {5, 5}, 4, Le32(0x7FFFFFFF))},
        {"a mark that is no flower", Entry(-1, {5, 5}, 4, Le32(1) + Le32(3) + Le32(3) + Le32(1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CClientDoc doc;
        std::istringstream in(LINE + Block(note + VarsChunk(c.entries)));
        const RecordReadResult r = doc.ReadRecordFrom(in);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.extrasDamaged);
        EXPECT_EQ(doc.moveCount(), 3);
        EXPECT_EQ(doc.comment(3), "x");
        EXPECT_FALSE(doc.tree().active());
        EXPECT_EQ(doc.TreeText(), "0 1-3 4,4 *\nend\n");
    }
}

// Playing on from the end of a record that never branched builds no tree: no cost for each move.
TEST(VariationFile, ARecordWithoutVariationsHasNoTree) {
    CClientDoc doc;
    doc.OnNewDocument();
    for (int k = 0; k < 30; ++k)
        doc.OnPass();
    doc.GoToMove(10);
    doc.ForwardToEnd();
    doc.OnPass();
    EXPECT_FALSE(doc.tree().active());
    EXPECT_EQ(doc.TreeRows().size(), 1u);
    EXPECT_EQ(doc.NextContinuationMoves(), 0);
    doc.GoToMove(29);
    EXPECT_EQ(doc.NextContinuationMoves(), 2);
    EXPECT_EQ(Written(doc), Write(doc.moves()));
}
