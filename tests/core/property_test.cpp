// Replay must not depend on the route: any sequence of single steps that ends at position p
// gives what back-to-start followed by p single steps forward gives.
#include "testboard.h"

#include <random>

using namespace triqtest;

namespace {

// A dense game in the corner with passes, captures, stars at many positions, hand edits and
// records cut by playing after stepping back.
void PlayRandomGame(CClientDoc& doc, std::mt19937& rng, int actions) {
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const RClickTool marks[] = {RClickTool::BlackStar, RClickTool::WhiteStar,
                                RClickTool::Restore};
    for (int i = 0; i < actions; ++i) {
        const int roll = pick(100);
        const int x = 1 + pick(7);
        const int y = 1 + pick(7);
        if (roll < 62) {
            doc.PlayMoveAt(x, y);
        } else if (roll < 70) {
            doc.OnPass();
        } else if (roll < 73) {
            doc.OnPassToEighth();
        } else if (roll < 86) {
            // Aim the marks at flowers, which are few.
            std::vector<Cell> flowers;
            for (int fx = 1; fx <= 7; ++fx)
                for (int fy = 1; fy <= 7; ++fy)
                    if (const int32_t v = doc.displayBoard().at(fx, fy);
                        v == STONE_FLOWER || v == STONE_FLOWER_BLACKSTAR ||
                        v == STONE_FLOWER_WHITESTAR)
                        flowers.push_back({fx, fy});
            const Cell c = flowers.empty() ? Cell{x, y}
                                           : flowers[static_cast<size_t>(pick(
                                                 static_cast<int>(flowers.size())))];
            doc.RightClick(marks[pick(3)], c.x, c.y);
        } else if (roll < 89) {
            doc.RightClick(pick(2) ? RClickTool::DeleteString : RClickTool::DeleteStone, x, y);
        } else if (roll < 97) {
            for (int k = pick(12); k > 0; --k)
                doc.BackOne();
        } else if (roll < 98 && i < actions / 2) {
            doc.ClearStars();
        } else {
            doc.ForwardToEnd();
        }
        ASSERT_EQ(CheckConsistency(doc), "") << "after action " << i;
    }
}

} // namespace

TEST(ReplayProperty, EveryRouteToAPositionGivesTheSamePosition) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        CClientDoc doc;
        doc.OnNewDocument();
        PlayRandomGame(doc, rng, 160);
        ASSERT_GT(doc.position().m_nCaptureCount, 0);
        ASSERT_GT(doc.annotations().count(), 0);

        std::vector<Snapshot> reference;
        doc.BackToStart();
        reference.push_back(Snap(doc));
        while (doc.CanGoForward()) {
            doc.ForwardOne();
            reference.push_back(Snap(doc));
            ASSERT_EQ(CheckConsistency(doc), "") << "at " << doc.curMove();
        }
        // Back to the start keeps the latest-move fields; compare from there on boards only.
        auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        for (int step = 0; step < 400; ++step) {
            if (pick(2) == 0)
                doc.BackOne();
            else
                doc.ForwardOne();
            const Snapshot now = Snap(doc);
            const Snapshot& expected = reference[static_cast<size_t>(doc.curMove())];
            if (doc.curMove() == 0) {
                ASSERT_EQ(now.display, expected.display);
                ASSERT_EQ(now.ruleStrings, expected.ruleStrings);
            } else {
                ASSERT_EQ(now, expected) << "at " << doc.curMove();
            }
        }
    }
}
