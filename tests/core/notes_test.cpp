#include "testboard.h"

using namespace triqtest;

namespace {

struct Recorder : CDocObserver {
    std::vector<unsigned> changes;
    void OnDocumentChanged(const CClientDoc&, unsigned c) override { changes.push_back(c); }
};

GameInfo SampleInfo() {
    return {"黑方甲", "白方乙", "2026-12-18", "北京", "三色杯", "黑胜", "第一局"};
}

} // namespace

TEST(Notes, CommentsAndInfoAreKeptPerMoveAndModifyOnce) {
    CClientDoc doc;
    doc.OnNewDocument();
    PlayDiagram(doc, "X O X");
    doc.SetModifiedFlag(false);
    Recorder rec;
    doc.AddObserver(&rec);

    doc.SetComment(0, "整局");
    doc.SetComment(2, "好手");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.comment(0), "整局");
    EXPECT_EQ(doc.comment(2), "好手");
    EXPECT_EQ(doc.comment(1), "");
    // The first change tells of the flag too, in the same notification.
    ASSERT_EQ(rec.changes.size(), 2u);
    EXPECT_EQ(rec.changes[0], unsigned(DOC_NOTES | DOC_STATE));
    EXPECT_EQ(rec.changes[1], unsigned(DOC_NOTES));

    // What changes nothing tells nothing and leaves the flag alone.
    doc.SetModifiedFlag(false);
    // Emptied after the flag is reset, so that a notification from the reset would not be counted.
    rec.changes.clear();
    doc.SetComment(2, "好手");
    doc.SetComment(1, "");
    doc.SetComment(-1, "x");
    doc.SetGameInfo(GameInfo{});
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_FALSE(doc.IsModified());

    doc.SetComment(2, "");
    // An empty text removes the entry; comment(2) alone could not tell that from a stored empty
    // string.
    EXPECT_EQ(doc.comments().count(2), 0u);
    doc.SetGameInfo(SampleInfo());
    EXPECT_EQ(doc.gameInfo(), SampleInfo());
    EXPECT_FALSE(doc.gameInfo().empty());
    EXPECT_TRUE(GameInfo{}.empty());
    EXPECT_TRUE(doc.IsModified());
    // rec is declared after doc and so is destroyed first; it must leave the list while it still
    // exists.
    doc.RemoveObserver(&rec);
}

// A move entered inside the record drops the comments of the moves it replaces, and only those;
// stepping keeps them all.
TEST(Notes, AMoveInsideTheRecordDropsTheCommentsItReplaces) {
    CClientDoc doc;
    doc.OnNewDocument();
    PlayDiagram(doc, "X O X O X");
    for (int32_t n = 0; n <= 5; ++n)
        doc.SetComment(n, "c" + std::to_string(n));
    doc.GoToMove(2);
    doc.ForwardOne();
    doc.BackToStart();
    EXPECT_EQ(doc.comments().size(), 6u);
    doc.GoToMove(2);
    // From position 2 the new stone becomes move 3, so comments 3, 4 and 5 go while 0 to 2 stay.
    doc.PlayMoveAt(10, 10);
    const std::map<int32_t, std::string> kept{{0, "c0"}, {1, "c1"}, {2, "c2"}};
    EXPECT_EQ(doc.comments(), kept);
}

TEST(Notes, NewAndOpenForgetCommentsAndInfo) {
    CClientDoc doc;
    doc.OnNewDocument();
    doc.SetComment(0, "x");
    doc.SetGameInfo(SampleInfo());
    doc.OnNewDocument();
    EXPECT_TRUE(doc.comments().empty());
    EXPECT_TRUE(doc.gameInfo().empty());
    EXPECT_FALSE(doc.IsModified());
}

// The nearest commented move on either side of the position; the game's comment (move 0) is not
// a move.
TEST(Notes, NextAndPreviousCommentedMoves) {
    CClientDoc doc;
    doc.OnNewDocument();
    for (int x = 1; x <= 9; ++x)
        ASSERT_TRUE(doc.PlayMoveAt(x, 1));
    doc.SetComment(0, "整局");
    doc.SetComment(3, "三");
    doc.SetComment(7, "七");
    const struct {
        int32_t at, next, previous;
    } cases[] = {{0, 3, -1}, {2, 3, -1}, {3, 7, -1}, {5, 7, 3}, {7, -1, 3}, {9, -1, 7}};
    for (const auto& c : cases) {
        doc.GoToMove(c.at);
        EXPECT_EQ(doc.NextCommentedMove(), c.next) << c.at;
        EXPECT_EQ(doc.PreviousCommentedMove(), c.previous) << c.at;
    }
}
