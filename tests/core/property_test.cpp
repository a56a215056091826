// Replay must not depend on the route: any sequence of steps that ends at position p gives what
// the plain full rebuild of the first p moves gives, whatever happened to the record and its
// star marks on the way (cuts, new marks below and above earlier replays, hand edits, clearing
// the stars, opening another record).
#include "record/undohistory.h"

#include "recordbytes.h"
#include "testboard.h"
#include "tests/support/reference.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>

using namespace triqtest;
using namespace triqcheck;

namespace {

struct RandomGame {
    CClientDoc& doc;
    std::mt19937 rng;
    int captures = 0; // strings captured on the way, to show the games are dense

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Marks are aimed at flowers, which are few.
    Cell FlowerOrAny(int x, int y) {
        std::vector<Cell> flowers;
        for (int fx = 1; fx <= 9; ++fx)
            for (int fy = 1; fy <= 9; ++fy)
                if (const int32_t v = doc.displayBoard().at(fx, fy);
                    v == STONE_FLOWER || v == STONE_FLOWER_BLACKSTAR || v == STONE_FLOWER_WHITESTAR)
                    flowers.push_back({fx, fy});
        if (flowers.empty())
            return {x, y};
        return flowers[static_cast<size_t>(Pick(static_cast<int>(flowers.size())))];
    }

    // Opens a record made of a random part of the current one.
    void OpenOther() {
        MoveArray moves = doc.moves();
        moves.resize(static_cast<size_t>(Pick(static_cast<int>(moves.size()) + 1)));
        std::stringstream file;
        WriteRecord(file, moves);
        doc.ReadRecordFrom(file);
        doc.ForwardTen();
    }

    // One random command; returns true when it was a replay step that moved (a step that does
    // nothing leaves whatever hand edits made of the position).
    bool Step(int i, int actions) {
        const int32_t before = doc.curMove();
        const int32_t capturedBefore = doc.position().m_nCaptureCount;
        const bool stepped = Command(i, actions);
        captures += std::max(0, doc.position().m_nCaptureCount - capturedBefore);
        return stepped && doc.curMove() != before;
    }

    bool Command(int i, int actions) {
        const RClickTool marks[] = {RClickTool::BlackStar, RClickTool::WhiteStar,
                                    RClickTool::Restore};
        const int roll = Pick(100);
        const int x = 1 + Pick(9);
        const int y = 1 + Pick(9);
        if (roll < 55 && doc.CanGoForward() && Pick(20) != 0) {
            // Mostly replay on to the end before playing again, so records grow long and are
            // cut only now and then.
            doc.ForwardOne();
            return true;
        } else if (roll < 55) {
            doc.PlayMoveAt(x, y);
        } else if (roll < 61) {
            doc.OnPass();
        } else if (roll < 63) {
            doc.OnPassToEighth();
        } else if (roll < 73) {
            const Cell c = FlowerOrAny(x, y);
            doc.RightClick(marks[Pick(3)], c.x, c.y);
        } else if (roll < 75) {
            doc.RightClick(Pick(2) ? RClickTool::DeleteString : RClickTool::DeleteStone, x, y);
        } else if (roll < 83) {
            doc.BackOne();
            return true;
        } else if (roll < 88) {
            doc.ForwardOne();
            return true;
        } else if (roll < 90) {
            doc.BackTen();
            return true;
        } else if (roll < 93) {
            doc.ForwardTen();
            return true;
        } else if (roll < 94) {
            if (i < actions * 3 / 4)
                doc.ClearStars();
        } else if (roll < 97) {
            if (Pick(10) == 0)
                doc.BackToStart();
            else
                doc.ForwardToEnd();
        } else if (roll < 98) {
            if (i < actions * 3 / 4 && Pick(3) == 0) {
                OpenOther();
                return true;
            }
        } else {
            doc.ForwardToEnd();
        }
        return false;
    }
};

void ExpectPlain(const CClientDoc& doc) {
    if (doc.curMove() == 0)
        return; // the latest-move fields then depend on the route
    ASSERT_EQ(ViewOf(doc), PlainPlay(doc.moves(), doc.annotations(), doc.curMove(), 0, 0, ""))
        << "at " << doc.curMove() << " of " << doc.moveCount();
}

} // namespace

TEST(ReplayProperty, EveryRouteToAPositionGivesThePlainRebuild) {
    int totalCaptures = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        CClientDoc doc;
        // Few spaced copies, so that the spacing doubles many times as the record grows.
        doc.SetCheckpointInterval(1 + seed % 9, 2 + static_cast<int32_t>(seed % 5));
        doc.OnNewDocument();
        RandomGame game{doc, std::mt19937(seed)};
        const int actions = 1200;
        for (int i = 0; i < actions; ++i) {
            const bool stepped = game.Step(i, actions);
            ASSERT_EQ(CheckConsistency(doc), "") << "after action " << i;
            if (stepped)
                ExpectPlain(doc);
        }
        totalCaptures += game.captures;
        ASSERT_GT(doc.annotations().count() + static_cast<int32_t>(doc.tree().m_marks.size()), 0);

        // Every position of the final record, reached by single steps from the start and by
        // random walks.
        doc.BackToStart();
        while (doc.CanGoForward()) {
            doc.ForwardOne();
            ExpectPlain(doc);
        }
        for (int step = 0; step < 300; ++step) {
            if (game.Pick(2) == 0)
                doc.BackOne();
            else
                doc.ForwardOne();
            ExpectPlain(doc);
        }
    }
    EXPECT_GT(totalCaptures, 200) << "the games should be dense";
}

// A long record keeps few spaced copies: their spacing doubles as replay passes the limit, and
// whatever was dropped, stepping far back and forth from the end still gives the plain rebuild.
TEST(ReplayProperty, ALongRecordKeepsFewCopiesAndStillReplaysPlainly) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> point(1, BOARD_LINES), pass(0, 19);
    MoveArray moves(3000);
    for (Cell& c : moves)
        c = pass(rng) == 0 ? PASS_CELL : Cell{point(rng), point(rng)};
    CClientDoc doc;
    constexpr int32_t limit = 6;
    doc.SetCheckpointInterval(4, limit);
    doc.OnNewDocument();
    doc.RestoreRecord(moves, 0);
    doc.ForwardToEnd();
    ExpectPlain(doc);
    EXPECT_GE(doc.checkpoints().spacing() * limit, 3000 / 2);
    EXPECT_LE(doc.checkpoints().count(), size_t{limit} + 128);
    for (const int32_t target : {2990, 1500, 1501, 1499, 7, 2999, 1200})
        for (const bool single : {false, true}) {
            if (single)
                doc.BackOne();
            else
                doc.GoToMove(target);
            ExpectPlain(doc);
        }
    for (int i = 0; i < 30; ++i) {
        doc.BackTen();
        ExpectPlain(doc);
    }
    EXPECT_LE(doc.checkpoints().count(), size_t{limit} + 128);
}

namespace {

// The same position in both documents: what can be seen and what decides later captures
// (points of play, rule strings in their order, latest-move fields). At position 0 the
// latest-move fields tell of what came before, so only the boards are compared there.
void ExpectSamePosition(const CClientDoc& got, const CClientDoc& want) {
    ASSERT_EQ(got.curMove(), want.curMove());
    if (want.curMove() == 0)
        ASSERT_EQ(BoardRows(got.displayBoard()), BoardRows(want.displayBoard()));
    else
        ASSERT_EQ(ViewOf(got), ViewOf(want));
}

} // namespace

// A saved record opened again is the same game: after the same steps from the start, by any
// route, the reopened record shows what the record showed before it was saved, star marks
// included; comments and information come back as they were.
TEST(ReplayProperty, AReopenedRecordStepsThroughTheSamePositions) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        CClientDoc doc;
        doc.OnNewDocument();
        RandomGame game{doc, std::mt19937(seed + 100)};
        const int actions = 600;
        for (int i = 0; i < actions; ++i) {
            game.Step(i, actions);
            if (game.Pick(25) == 0)
                doc.SetComment(doc.curMove(), "第" + std::to_string(i) + "步的注释");
        }
        for (int k = 0; k < 5; ++k)
            doc.SetComment(game.Pick(doc.moveCount() + 1), "评" + std::to_string(k));
        doc.SetGameInfo({"黑" + std::to_string(seed), "白", "", "北京", "", "黑胜", ""});
        ASSERT_GT(doc.annotations().count() + static_cast<int32_t>(doc.tree().m_marks.size()), 0);
        ASSERT_FALSE(doc.comments().empty());

        std::stringstream file;
        ASSERT_TRUE(doc.WriteRecordTo(file));
        CClientDoc reopened;
        reopened.OnNewDocument();
        const RecordReadResult r = reopened.ReadRecordFrom(file);
        ASSERT_TRUE(r.ok());
        ASSERT_FALSE(r.extrasDamaged);
        EXPECT_EQ(reopened.moves(), doc.moves());
        EXPECT_TRUE(reopened.Extras() == doc.Extras());

        // The same random route through both, from the start.
        doc.BackToStart();
        for (int step = 0; step < 400; ++step) {
            switch (game.Pick(7)) {
            case 0:
            case 1:
                doc.BackOne();
                reopened.BackOne();
                break;
            case 2:
            case 3:
                doc.ForwardOne();
                reopened.ForwardOne();
                break;
            case 4:
                doc.BackTen();
                reopened.BackTen();
                break;
            case 5:
                doc.ForwardTen();
                reopened.ForwardTen();
                break;
            default: {
                const int32_t p = game.Pick(doc.moveCount() + 1);
                doc.GoToMove(p);
                reopened.GoToMove(p);
                break;
            }
            }
            SCOPED_TRACE(step);
            ExpectSamePosition(reopened, doc);
        }
        // Every position by single steps from the start.
        doc.BackToStart();
        reopened.BackToStart();
        while (doc.CanGoForward()) {
            doc.ForwardOne();
            reopened.ForwardOne();
            ExpectSamePosition(reopened, doc);
        }
    }
}

// ---- The tree of variations -------------------------------------------------------------------

namespace {

// What the record file keeps of the whole tree, the current line's marks taken by move number
// (switching lines there and back may file them in another order, which changes nothing
// shown).
std::string TreeOf(const CClientDoc& doc) {
    RecordExtras extras = doc.Extras();
    StarAnnotations byMove;
    std::vector<int32_t> keys = extras.annotations.KeysInOrder();
    std::sort(keys.begin(), keys.end());
    for (const int32_t key : keys) {
        const auto i = static_cast<size_t>(extras.annotations.IndexOf(key));
        byMove.AddAnnotation(
            key, {extras.annotations.cellLists()[i], extras.annotations.valueLists()[i]});
    }
    extras.annotations = byMove;
    return doc.TreeText() + WriteTextRecord({doc.moves(), extras});
}

// Every node of the tree, gone to in a copy read from the document's file: the position shown
// is the plain rebuild of the line through it.
void ExpectEveryNodePlain(const std::string& file) {
    CClientDoc copy;
    std::istringstream in(file);
    ASSERT_TRUE(copy.ReadRecordFrom(in).ok());
    for (const CClientDoc::TreeRow& row : copy.TreeRows())
        for (int32_t offset = 0; offset < row.count; ++offset) {
            copy.GoToTreeNode(row.node, offset);
            ASSERT_EQ(copy.curMove(), row.firstMove + offset);
            ASSERT_EQ(CheckConsistency(copy), "");
            ExpectPlain(copy);
        }
}

} // namespace

// Random play, steps, switches, deletes, reorders, marks, comments, undo and redo, saved and
// reopened in both forms now and then: the reopened record has the same tree and current line,
// undo and redo come back to the same tree, and every node shows its line's plain rebuild.
TEST(TreeProperty, EveryChangeOfTheTreeKeepsItSoundAndSaved) {
    const unsigned seeds =
        std::getenv("TRIQ_TREE_SEEDS") ? unsigned(std::atoi(std::getenv("TRIQ_TREE_SEEDS"))) : 12;
    size_t rows = 0;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        CClientDoc d;
        d.SetCheckpointInterval(1 + seed % 5, 2 + static_cast<int32_t>(seed % 3));
        d.OnNewDocument();
        auto history = std::make_unique<CUndoHistory>(d);
        RandomGame game{d, std::mt19937(seed)};
        for (int i = 0; i < 700; ++i) {
            SCOPED_TRACE(i);
            const int roll = game.Pick(100);
            const int x = 1 + game.Pick(9), y = 1 + game.Pick(9);
            // A step or a switch that moved shows a replayed position; one that could not
            // move leaves whatever hand edits and marks made of it.
            bool plain = false;
            const int32_t cur = d.curMove();
            const MoveArray line = d.moves();
            if (roll < 30) {
                d.PlayMoveAt(x, y);
            } else if (roll < 33) {
                d.OnPass();
            } else if (roll < 43) {
                d.GoToMove(game.Pick(d.moveCount() + 1));
                plain = true;
            } else if (roll < 48) {
                if (game.Pick(2))
                    d.PreviousVariation();
                else
                    d.NextVariation();
                plain = true;
            } else if (roll < 53) {
                d.EnterContinuation(game.Pick(3));
                plain = true;
            } else if (roll < 57) {
                const std::vector<CClientDoc::TreeRow> rows = d.TreeRows();
                if (!rows.empty()) {
                    const auto& row = rows[static_cast<size_t>(game.Pick(int(rows.size())))];
                    d.GoToTreeNode(row.node, game.Pick(row.count));
                }
                plain = true;
            } else if (roll < 60) {
                d.DeleteVariation();
            } else if (roll < 63) {
                d.MakeVariationFirst();
            } else if (roll < 71) {
                const Cell c = game.FlowerOrAny(x, y);
                d.RightClick(RClickTool::BlackStar, c.x, c.y);
            } else if (roll < 76) {
                d.SetComment(game.Pick(d.moveCount() + 1), "c" + std::to_string(i));
            } else if (roll < 88) {
                // Undo, redo and undo again: redo gives back the tree undo took away (the
                // position shown is the one after the change, wherever it was stepped to).
                const std::string before = TreeOf(d);
                if (history->canUndo()) {
                    history->undo();
                    ASSERT_EQ(CheckConsistency(d), "");
                    history->redo();
                    ASSERT_EQ(TreeOf(d), before);
                    history->undo();
                }
                // Now and then far back, across the moves played before the first branch.
                for (int k = game.Pick(3) == 0 ? game.Pick(12) : 0; k > 0; --k)
                    history->undo();
            } else if (roll < 93) {
                for (int k = 1 + (game.Pick(3) == 0 ? game.Pick(12) : 0); k > 0; --k)
                    history->redo();
            } else if (roll < 97) {
                // Saved and reopened as a .tqp file and as text: the same tree and line, and
                // the same bytes again.
                const std::string file = Written(d);
                for (const bool text : {false, true}) {
                    auto reopened = std::make_unique<CClientDoc>();
                    std::istringstream in(text ? d.TextRecord() : file);
                    const RecordReadResult r = reopened->ReadRecordFrom(in);
                    ASSERT_TRUE(r.ok()) << r.textError;
                    ASSERT_FALSE(r.extrasDamaged);
                    ASSERT_EQ(TreeOf(*reopened), TreeOf(d));
                    ASSERT_EQ(Written(*reopened), file);
                    ASSERT_EQ(CheckConsistency(*reopened), "");
                }
                if (game.Pick(4) == 0)
                    ExpectEveryNodePlain(file);
                if (game.Pick(3) == 0) {
                    // Go on with the record as opened, at the position it was at.
                    const int32_t at = d.curMove();
                    std::istringstream in(file);
                    ASSERT_TRUE(d.ReadRecordFrom(in).ok());
                    d.GoToMove(at);
                }
            } else {
                d.BackOne();
                plain = true;
            }
            ASSERT_EQ(CheckConsistency(d), "");
            if (plain && (d.curMove() != cur || d.moves() != line))
                ExpectPlain(d);
        }
        rows += d.TreeRows().size();
        ExpectEveryNodePlain(Written(d));
    }
    EXPECT_GT(rows, 5u * seeds); // the trees do branch
}
