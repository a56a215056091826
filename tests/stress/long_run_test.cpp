// A long run of random commands through the document: a million of them, each checked for what
// it promises by itself, the document's invariants checked every thousand commands, and the
// memory in use compared between the end of a warm-up and the end of the run.
#include "tests/support/checks.h"

#include "record/consistency.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <vector>

#include "memory.h"

using triqcheck::Action;
using triqcheck::Command;

using triqstress::HeapBytes;
using triqstress::ResidentKb;

namespace {

// Random commands in the shape of use: mostly playing at the end of the record, in an area that
// changes with each new record (a crowded corner captures often, the whole board makes long
// records); now and then an excursion back into the record, stepping, starring flowers and
// editing there, which mostly ends with a return to the end and sometimes by playing on from
// there, cutting the record.
class RandomCommands {
public:
    explicit RandomCommands(unsigned seed) : m_rng(seed) {}

    Action Next(const CClientDoc& doc) {
        if (m_excursion > 0)
            return Excursion(doc);
        const int roll = Pick(1000);
        if (roll < 700)
            return {Command::LeftClick, RClickTool::None, X(), Y()};
        if (roll < 800)
            return RightClick(doc);
        if (roll < 830)
            return {Command::Pass};
        if (roll < 845)
            return {Command::PassToEighth};
        if (roll < 850)
            return {Command::ClearStars};
        if (roll < 960) {
            m_excursion = 1 + Pick(30);
            static constexpr Command INTO[] = {Command::BackOne, Command::BackTen,
                                               Command::BackToStart};
            return {INTO[Pick(3)]};
        }
        if (roll < 990)
            return {Command::ForwardToEnd};
        if (roll < 999) {
            m_excursion = 1 + Pick(5); // a reopened record starts at the empty board
            return {Command::SaveAndReopen};
        }
        return {Command::New};
    }

    // A new record: a new area for the clicks.
    void StartRecord() {
        static constexpr int SIZES[] = {5, 7, 10, BOARD_LINES};
        m_size = SIZES[Pick(4)];
        m_corner = Pick(4);
        m_excursion = 0;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

private:
    Action Excursion(const CClientDoc& doc) {
        if (--m_excursion == 0)
            return Pick(10) != 0 ? Action{Command::ForwardToEnd}
                                 : Action{Command::LeftClick, RClickTool::None, X(), Y()};
        const int roll = Pick(100);
        if (roll < 30)
            return {Command::BackOne};
        if (roll < 60)
            return {Command::ForwardOne};
        if (roll < 68)
            return {Command::BackTen};
        if (roll < 76)
            return {Command::ForwardTen};
        return RightClick(doc);
    }

    Action RightClick(const CClientDoc& doc) {
        Action a{Command::RightClick, static_cast<RClickTool>(Pick(6)), X(), Y()};
        // The star tools are mostly aimed at flowers, which are few.
        if (Pick(3) != 0)
            AimAtFlower(doc, a);
        return a;
    }

    // Within the area most of the time, anywhere on or just off the board otherwise, and now
    // and then far away.
    int Coordinate(bool far) {
        const int roll = Pick(100);
        if (roll < 90)
            return far ? BOARD_LINES - Pick(m_size) : 1 + Pick(m_size);
        if (roll < 99)
            return Pick(BOARD_GRID + 3) - 1;
        static constexpr int FAR[] = {INT32_MIN, -1000000, 1000, INT32_MAX};
        return FAR[Pick(4)];
    }
    int X() { return Coordinate(m_corner & 1); }
    int Y() { return Coordinate(m_corner & 2); }

    void AimAtFlower(const CClientDoc& doc, Action& a) {
        m_flowers.clear();
        for (int x = 1; x <= BOARD_LINES; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y)
                if (IsFlower(doc.displayBoard().at(x, y)))
                    m_flowers.push_back({x, y});
        if (m_flowers.empty())
            return;
        const Cell c = m_flowers[static_cast<size_t>(Pick(static_cast<int>(m_flowers.size())))];
        a.x = c.x;
        a.y = c.y;
    }

    std::mt19937 m_rng;
    int m_size = 7;
    int m_corner = 0;
    int m_excursion = 0;
    std::vector<Cell> m_flowers;
};

// Writes the commands since the latest new record, which alone decide the document's state, as
// an input of the commands fuzz target; it belongs in tests/regression/findings/commands/.
std::string SaveReproducer(const triqcheck::ActionWriter& since) {
    const std::string path = testing::TempDir() + "long-run-failure.bin";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(since.bytes().data()),
              static_cast<std::streamsize>(since.bytes().size()));
    return path;
}

} // namespace

TEST(LongRun, AMillionRandomCommandsKeepTheDocumentSoundWithoutGrowingMemory) {
    constexpr int COMMANDS = 1'000'000;
    constexpr int WARM_UP = 100'000;
    constexpr int CHECK_EVERY = 1000;
    // A record this long is started afresh, so what the run holds stays bounded: a growth of the
    // process's memory is then a leak, not a longer game.
    constexpr int32_t LONGEST_RECORD = 500;
    // A leak of a byte per command shows in the heap; the resident size also counts what the
    // allocator keeps in reserve.
    constexpr size_t HEAP_SLACK = 1 << 20;
    [[maybe_unused]] constexpr long RESIDENT_SLACK_KB = 8 * 1024;

    RandomCommands random(20261218);
    CClientDoc doc;
    doc.OnNewDocument();
    triqcheck::ActionWriter sinceNew;
    long warmResident = 0;
    size_t warmHeap = 0;
    int news = 0;
    int captures = 0;
    for (int i = 1; i <= COMMANDS; ++i) {
        Action a = random.Next(doc);
        if (doc.moveCount() >= LONGEST_RECORD)
            a = Action{Command::New};
        if (a.command == Command::New) {
            ++news;
            random.StartRecord();
            sinceNew.Clear();
        } else {
            sinceNew.Add(a);
        }
        const int32_t capturedBefore = doc.position().m_nCaptureCount;
        const std::string fault = triqcheck::Apply(doc, a, false);
        ASSERT_EQ(fault, "") << "command " << i << ": " << triqcheck::Describe(a)
                             << "; the commands since the latest new record are in "
                             << SaveReproducer(sinceNew);
        if (doc.position().m_nCaptureCount > capturedBefore)
            ++captures;
        if (i % CHECK_EVERY == 0) {
            ASSERT_EQ(CheckConsistency(doc), "")
                << "after command " << i << "; the commands since the latest new record are in "
                << SaveReproducer(sinceNew);
            // Now and then a step is also compared with the record laid from the empty board.
            const Action step{doc.CanGoBack() ? Command::BackOne : Command::ForwardOne};
            sinceNew.Add(step);
            ASSERT_EQ(triqcheck::Apply(doc, step, true), "")
                << "after command " << i << "; the commands since the latest new record are in "
                << SaveReproducer(sinceNew);
        }
        if (i == WARM_UP) {
            warmHeap = HeapBytes();
            warmResident = ResidentKb();
        }
    }
    ASSERT_EQ(CheckConsistency(doc), "");
    const size_t endHeap = HeapBytes();
    const long endResident = ResidentKb();
    RecordProperty("heap_bytes_after_warm_up", std::to_string(warmHeap));
    RecordProperty("heap_bytes_at_end", std::to_string(endHeap));
    RecordProperty("resident_kb_after_warm_up", std::to_string(warmResident));
    RecordProperty("resident_kb_at_end", std::to_string(endResident));
    EXPECT_LE(endHeap, warmHeap + HEAP_SLACK)
        << "the heap grew from " << warmHeap << " to " << endHeap << " bytes";
#ifndef TRIQ_ADDRESS_SANITIZER
    EXPECT_LE(endResident, warmResident + RESIDENT_SLACK_KB)
        << "resident memory grew from " << warmResident << " KiB to " << endResident << " KiB";
#endif
    // The run must have gone through what it is meant to exercise.
    EXPECT_GT(news, 100);
    EXPECT_GT(captures, 1000);
}
