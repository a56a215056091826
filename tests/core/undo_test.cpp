// Undo and redo of every change: played moves, passes, a pass to the eighth, star marks, hand
// deletions, clearing the stars, comments and the game information are steps; undo puts back
// the exact record, with the moves a move inside the record had cut, and the position from
// before; the modified flag follows the saved step; a new record forgets it all.
#include "record/undohistory.h"

#include "testboard.h"

#include <functional>
#include <random>

namespace {

struct Snapshot {
    MoveArray moves;
    int32_t cur;
    std::string display, rule;
    RecordExtras extras;
    bool modified;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CClientDoc& doc) {
    return {
        doc.moves(),  doc.curMove(),   BoardRows(doc.displayBoard()), BoardRows(doc.ruleBoard()),
        doc.Extras(), doc.IsModified()};
}

Cell SpacedCell(int k) { return Cell{2 + 3 * (k % 6), 2 + 3 * (k / 6)}; }

char DisplayAt(const CClientDoc& doc, Cell c) { return StoneChar(doc.displayBoard().at(c)); }

using Op = std::function<void(CClientDoc&)>;

Op Play(int x, int y) {
    return [x, y](CClientDoc& d) { d.PlayMoveAt(x, y); };
}
Op Click(RClickTool tool, Cell c) {
    return [tool, c](CClientDoc& d) { d.RightClick(tool, c.x, c.y); };
}
Op Back(int n) {
    return [n](CClientDoc& d) {
        for (int i = 0; i < n; ++i)
            d.BackOne();
    };
}
Op Comment(int32_t move, std::string text) {
    return [move, text](CClientDoc& d) { d.SetComment(move, text); };
}
Op Spaced(int count, int first = 0) {
    return [count, first](CClientDoc& d) {
        for (int k = first; k < first + count; ++k)
            d.PlayMoveAt(SpacedCell(k).x, SpacedCell(k).y);
    };
}

// Black takes the white stone at (2, 1) with move 5, so the record has a stone that goes.
const Op CAPTURE = [](CClientDoc& d) {
    for (Cell c : {Cell{1, 1}, Cell{2, 1}, Cell{2, 2}, Cell{10, 10}, Cell{3, 1}})
        d.PlayMoveAt(c.x, c.y);
};

// A new record with its history.
struct Edited {
    CClientDoc doc;
    CUndoHistory history{doc};
    Edited() { doc.OnNewDocument(); }
};

struct Sequence {
    const char* name;
    std::vector<Op> setup;   // not undone
    std::vector<Op> changes; // each one step
};

} // namespace

class Undo : public testing::Test, protected Edited {};

// Every change is one step, and undo takes back exactly the latest: each undo gives the
// snapshot taken before its change, each redo the one after it, and past the first change
// nothing is left to undo.
TEST(UndoSequences, EachChangeUndoesToTheSnapshotBeforeIt) {
    const Cell flower = SpacedCell(8);
    const Sequence sequences[] = {
        {"moves and a capture", {}, {Play(1, 1), Play(2, 1), Play(2, 2), Play(10, 10), Play(3, 1)}},
        // Back to move 3, then white plays where black took: moves 4 to 12 are cut.
        {"a move inside the record cuts the rest",
         {CAPTURE, Spaced(7, 6), Back(9)},
         {Play(3, 1), Play(19, 19)}},
        {"passes, and a pass to the eighth is one step",
         {},
         {Play(4, 4), [](CClientDoc& d) { d.OnPass(); },
          [](CClientDoc& d) { d.OnPassToEighth(); }}},
        {"star marks, a hand deletion, notes and clearing the stars",
         {Spaced(10)},
         {Click(RClickTool::BlackStar, flower), Click(RClickTool::DeleteStone, SpacedCell(0)),
          Comment(10, "好棋"),
          [](CClientDoc& d) {
              d.SetGameInfo({"甲", "乙", "", "", "", "", ""});
          },
          Click(RClickTool::WhiteStar, SpacedCell(9)), [](CClientDoc& d) { d.ClearStars(); },
          Comment(0, "整局")}},
        {"a string deleted by hand, then restored flowers",
         {Spaced(10), Click(RClickTool::WhiteStar, SpacedCell(8))},
         {Click(RClickTool::DeleteString, SpacedCell(1)),
          Click(RClickTool::Restore, SpacedCell(8))}},
        // The comments on the moves a move inside the record replaces go with it and come back.
        {"comments go with the moves they belong to",
         {Spaced(6),
          [](CClientDoc& d) {
              for (int32_t n = 0; n <= 6; ++n)
                  d.SetComment(n, "第" + std::to_string(n) + "手");
          },
          Back(4)},
         {Play(19, 19), Comment(3, "新")}},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.name);
        Edited e;
        CClientDoc& doc = e.doc;
        CUndoHistory& history = e.history;
        for (const Op& op : s.setup)
            op(doc);
        history.Forget(); // the setup is not undone
        std::vector<Snapshot> states{Take(doc)};
        for (const Op& op : s.changes) {
            op(doc);
            ASSERT_FALSE(Take(doc) == states.back());
            states.push_back(Take(doc));
        }
        for (size_t i = states.size() - 1; i > 0; --i) {
            ASSERT_TRUE(history.canUndo()) << i;
            history.undo();
            EXPECT_TRUE(Take(doc) == states[i - 1]) << i;
        }
        EXPECT_FALSE(history.canUndo());
        for (size_t i = 1; i < states.size(); ++i) {
            ASSERT_TRUE(history.canRedo()) << i;
            history.redo();
            EXPECT_TRUE(Take(doc) == states[i]) << i;
        }
        EXPECT_FALSE(history.canRedo());
        EXPECT_EQ(CheckConsistency(doc), "");
    }
}

// A record that came back by undo replays as it did; a pass to the eighth that passes nothing
// is no step.
TEST_F(Undo, RestoredRecordsReplayAndEmptyChangesAreNoSteps) {
    CAPTURE(doc);
    Spaced(7, 6)(doc);
    Back(9)(doc);
    doc.PlayMoveAt(3, 1);
    history.undo();
    EXPECT_EQ(doc.moveCount(), 12);
    doc.ForwardToEnd();
    EXPECT_EQ(DisplayAt(doc, {2, 1}), '.');
    EXPECT_EQ(DisplayAt(doc, {3, 1}), 'X');

    doc.OnPassToEighth();                          // move 12 -> passes to 18
    doc.OnPassToEighth();                          // 18 ends in 8: passes nothing
    doc.RightClick(RClickTool::BlackStar, 10, 10); // not a flower: changes nothing
    history.undo();
    EXPECT_EQ(doc.moveCount(), 12);
}

// A hand deletion is undone while its position is on the board; laying the board again
// (stepping, undoing a move) forgets it and its step, which undo then passes over.
TEST_F(Undo, SteppingForgetsHandDeletions) {
    Spaced(3)(doc);
    doc.SetModifiedFlag(false);
    const Snapshot before = Take(doc);
    Click(RClickTool::DeleteStone, SpacedCell(1))(doc);
    EXPECT_EQ(DisplayAt(doc, SpacedCell(1)), '.');
    EXPECT_FALSE(doc.IsModified());
    history.undo();
    EXPECT_TRUE(Take(doc) == before);
    EXPECT_FALSE(doc.IsModified());
    history.redo();
    EXPECT_EQ(DisplayAt(doc, SpacedCell(1)), '.');

    doc.BackOne();
    doc.ForwardOne();
    EXPECT_EQ(DisplayAt(doc, SpacedCell(1)), 'O'); // replay brings it back
    Click(RClickTool::DeleteStone, SpacedCell(0))(doc);
    doc.BackOne();
    // Both deletions are gone: the undo takes back the third move.
    EXPECT_EQ(doc.curMove(), 2);
    history.undo();
    EXPECT_EQ(doc.moveCount(), 2);
    EXPECT_TRUE(history.canRedo());
    history.redo();
    EXPECT_EQ(doc.moveCount(), 3);
    EXPECT_FALSE(history.canRedo());

    // Only deletions, all gone: nothing to undo.
    history.Forget();
    doc.GoToMove(1);
    Click(RClickTool::DeleteStone, SpacedCell(0))(doc);
    EXPECT_TRUE(history.canUndo());
    doc.BackToStart();
    EXPECT_FALSE(history.canUndo());
}

// Undoing and redoing a move lays the board again: a hand deletion after it is forgotten, and
// redo passes from the star to the comment.
TEST_F(Undo, RedoPassesOverDeletionsThatAreGone) {
    Spaced(10)(doc);
    const Cell flower = SpacedCell(8);
    Click(RClickTool::BlackStar, flower)(doc);
    Click(RClickTool::DeleteStone, SpacedCell(0))(doc);
    Comment(10, "好棋")(doc);
    for (int i = 0; i < 4; ++i)
        history.undo();
    EXPECT_EQ(doc.moveCount(), 9);
    history.redo();
    history.redo();
    EXPECT_EQ(DisplayAt(doc, flower), 'B');
    history.redo();
    EXPECT_EQ(doc.comment(10), "好棋");
    EXPECT_EQ(DisplayAt(doc, SpacedCell(0)), 'X');
}

// A star mark undone or redone after stepping away shows the position it was made at, as
// replay gives it; a move played after it is undone first.
TEST_F(Undo, StarMarksAfterStepping) {
    Spaced(10)(doc);
    const Cell flower = SpacedCell(8);
    Click(RClickTool::BlackStar, flower)(doc);
    doc.BackToStart();
    history.undo();
    EXPECT_EQ(doc.curMove(), 10);
    EXPECT_EQ(DisplayAt(doc, flower), 'F');
    EXPECT_EQ(doc.annotations().count(), 0);
    doc.BackOne();
    history.redo();
    EXPECT_EQ(doc.curMove(), 10);
    EXPECT_EQ(DisplayAt(doc, flower), 'B');

    doc.PlayMoveAt(19, 19); // move 11
    doc.BackToStart();
    history.undo();
    EXPECT_EQ(doc.moveCount(), 10);
    EXPECT_EQ(doc.curMove(), 10);
    EXPECT_EQ(DisplayAt(doc, flower), 'B');
    history.undo();
    EXPECT_EQ(DisplayAt(doc, flower), 'F');
    EXPECT_EQ(doc.moveCount(), 10);
}

// Edits of one comment that follow each other are one step; one that ends where it started is
// none.
TEST_F(Undo, EditsOfOneCommentAreOneStep) {
    Spaced(3)(doc);
    for (const char* text : {"a", "ab", "abc"})
        doc.SetComment(3, text);
    history.undo();
    EXPECT_EQ(doc.comment(3), "");
    EXPECT_EQ(doc.moveCount(), 3);
    history.redo();
    EXPECT_EQ(doc.comment(3), "abc");

    doc.SetComment(2, "x");
    doc.SetComment(2, "");
    history.undo(); // not the comment on move 2, which came to nothing
    EXPECT_EQ(doc.comment(3), "");
}

// The modified flag follows the saved step; the flag set from outside holds whatever is
// undone; a new record or a record put in place from outside forgets the history.
TEST_F(Undo, ModifiedFollowsTheSavedStep) {
    doc.PlayMoveAt(4, 4);
    history.undo();
    EXPECT_FALSE(doc.IsModified());
    history.redo();
    EXPECT_TRUE(doc.IsModified());
    doc.PlayMoveAt(5, 5);
    doc.SetModifiedFlag(false); // saved
    doc.PlayMoveAt(6, 6);
    history.undo();
    EXPECT_FALSE(doc.IsModified());
    history.undo();
    EXPECT_TRUE(doc.IsModified());
    history.redo();
    EXPECT_FALSE(doc.IsModified());
    // A new move where a step was undone replaces the saved step.
    history.undo();
    doc.PlayMoveAt(7, 7);
    history.undo();
    EXPECT_TRUE(doc.IsModified());

    doc.OnNewDocument();
    EXPECT_FALSE(history.canUndo());
    doc.SetModifiedFlag(true); // as a recovered record is
    doc.PlayMoveAt(4, 4);
    history.undo();
    EXPECT_TRUE(doc.IsModified());

    doc.PlayMoveAt(4, 4);
    doc.RestoreRecord({{1, 1}, {2, 2}}, 2);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

// Random changes, steps, saves, undos and redos: the document stays sound; an undo followed by
// a redo and an undo gives what the first undo gave; and whenever the record counts as
// unmodified, it is the record last saved.
TEST(UndoSequences, RandomChangesUndoAndRedo) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Edited e;
        CClientDoc& doc = e.doc;
        CUndoHistory& history = e.history;
        std::mt19937 rng(seed);
        const auto pick = [&rng](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(rng);
        };
        std::pair<MoveArray, RecordExtras> saved{doc.moves(), doc.Extras()};
        const RClickTool tools[] = {RClickTool::BlackStar, RClickTool::WhiteStar,
                                    RClickTool::Restore, RClickTool::DeleteStone,
                                    RClickTool::DeleteString};
        for (int i = 0; i < 600; ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", action " << i);
            const int x = 1 + pick(7), y = 1 + pick(7);
            switch (pick(16)) {
            case 0:
            case 1:
            case 2:
                doc.PlayMoveAt(x, y);
                break;
            case 3:
                doc.OnPass();
                break;
            case 4:
                doc.OnPassToEighth();
                break;
            case 5:
            case 6:
                doc.RightClick(tools[pick(5)], x, y);
                break;
            case 7:
                if (pick(4) == 0)
                    doc.ClearStars();
                break;
            case 8:
                doc.SetComment(pick(doc.moveCount() + 1), pick(3) ? std::to_string(i) : "");
                break;
            case 9:
                doc.SetGameInfo({"", "", "", "", "", std::to_string(pick(3)), ""});
                break;
            case 10:
                doc.GoToMove(pick(doc.moveCount() + 1));
                break;
            case 11:
                pick(2) ? doc.BackOne() : doc.ForwardOne();
                break;
            case 12:
                doc.SetModifiedFlag(false); // as a save does
                saved = {doc.moves(), doc.Extras()};
                break;
            case 13:
                history.redo();
                break;
            default: {
                if (!history.canUndo())
                    break;
                history.undo();
                const Snapshot once = Take(doc);
                history.redo();
                history.undo();
                ASSERT_TRUE(Take(doc) == once);
            }
            }
            ASSERT_EQ(CheckConsistency(doc), "");
            if (!doc.IsModified()) {
                ASSERT_TRUE(doc.moves() == saved.first && doc.Extras() == saved.second);
            }
        }
    }
}
