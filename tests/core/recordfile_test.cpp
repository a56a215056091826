/*
 * Checks the bytes that WriteRecord and ReadRecord exchange, and how a CClientDoc saves and loads
 * them. The first tests pin the layout: a little-endian count of two bytes, or of six from 65535
 * entries on, then eight bytes for each move. The damaged files separate the outcomes by how far
 * reading got. The last two tests go through a whole document, where position, marks and the
 * modified flag come into play as well.
 */
#include "recordbytes.h"
#include "testboard.h"

#include <fstream>
#include <iterator>

using namespace triqtest;

namespace {

// One move as it lies in the file, x before y. The casts keep the bit pattern of a negative
// number, so -1 becomes four bytes of 0xFF.
Bytes Entry(int32_t x, int32_t y) { return Le32(uint32_t(x)) + Le32(uint32_t(y)); }

const MoveArray THREE_MOVES{{4, 4}, {16, 16}, PASS_CELL};

} // namespace

TEST(RecordFile, ThreeMovesAreTheTwentySixBytesOfTheGoldenFile) {
    const Bytes golden = FileBytes("three-moves.tqp");
    // Two bytes of count and 3 * 8 bytes of entries. The size is asserted first because FileBytes
    // returns an empty string when the file cannot be opened.
    ASSERT_EQ(golden.size(), 26u);
    EXPECT_EQ(Write(THREE_MOVES), golden);
    const auto r = Read(golden);
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r.cut());
    EXPECT_EQ(r.moves, THREE_MOVES);
}

// 65535 cannot use the short form, since FF FF announces that a four-byte count follows. For 70000
// that count is 0x00011170, lowest byte first: 70 11 01 00.
TEST(RecordFile, CountTakesTheLongFormFrom65535Entries) {
    const struct {
        size_t n;
        Bytes head;
    } cases[] = {
        {0, Bytes("\x00\x00", 2)},
        {65534, Bytes("\xFE\xFF", 2)},
        {65535, Bytes("\xFF\xFF\xFF\xFF\x00\x00", 6)},
        {70000, Bytes("\xFF\xFF\x70\x11\x01\x00", 6)},
    };
    for (const auto& c : cases) {
        // The moves may all name one cell, because the reader does not ask whether a point is
        // already taken.
        MoveArray moves(c.n, Cell{3, 4});
        const Bytes bytes = Write(moves);
        EXPECT_EQ(bytes.substr(0, c.head.size()), c.head) << c.n;
        EXPECT_EQ(bytes.size(), c.head.size() + 8 * c.n) << c.n;
        const auto r = Read(bytes);
        EXPECT_TRUE(r.ok()) << c.n;
        EXPECT_EQ(r.moves, moves) << c.n;
    }
}

// The reader keeps the entries up to the first one it cannot replay or the file ends inside,
// and says how many the file claimed.
TEST(RecordFile, DamagedFilesAreCutAtTheirLastSoundEntry) {
    const Bytes three = Bytes("\x03\x00", 2) + Entry(4, 4) + Entry(16, 16);
    // An incomplete count gives BadFormat. A complete count above 0 without a usable first entry
    // gives NotARecord, but still reports the claim. One usable entry is enough for Ok, and so is
    // an empty file or a count of 0.
    const struct {
        const char* name;
        Bytes bytes;
        RecordReadResult::Status status;
        size_t kept;
        uint64_t claimed;
    } cases[] = {
        {"empty file", "", RecordReadResult::Status::Ok, 0, 0},
        {"one byte", "\x03", RecordReadResult::Status::BadFormat, 0, 0},
        {"escape without count", Bytes("\xFF\xFF\x01\x00\x00", 5),
         RecordReadResult::Status::BadFormat, 0, 0},
        {"ends inside the entries", three, RecordReadResult::Status::Ok, 2, 3},
        {"ends inside an entry", three + Bytes("\x15\x00\x00", 3), RecordReadResult::Status::Ok, 2,
         3},
        {"zero entry", Bytes("\x03\x00", 2) + Entry(4, 4) + Entry(0, 0) + Entry(5, 5),
         RecordReadResult::Status::Ok, 1, 3},
        {"outside the board", Bytes("\x02\x00", 2) + Entry(4, 4) + Entry(20, 5),
         RecordReadResult::Status::Ok, 1, 2},
        {"negative", Bytes("\x02\x00", 2) + Entry(-1, 5) + Entry(4, 4),
         RecordReadResult::Status::NotARecord, 0, 2},
        {"frame cell that is no pass", Bytes("\x01\x00", 2) + Entry(21, 19),
         RecordReadResult::Status::NotARecord, 0, 1},
        {"count without entries", Bytes("\x14\x00", 2), RecordReadResult::Status::NotARecord, 0,
         20},
        {"count then half an entry", Bytes("\x01\x00\x04\x00", 4),
         RecordReadResult::Status::NotARecord, 0, 1},
        {"count of 0", Bytes("\x00\x00", 2) + "tail", RecordReadResult::Status::Ok, 0, 0},
        {"four billion claimed", Bytes("\xFF\xFF\x00\x00\x00\xF0", 6) + Entry(21, 21),
         RecordReadResult::Status::Ok, 1, 0xF0000000u},
        {"bytes after the entries", Bytes("\x01\x00", 2) + Entry(21, 20) + "tail",
         RecordReadResult::Status::Ok, 1, 1},
    };
    for (const auto& c : cases) {
        const auto r = Read(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.moves.size(), c.kept) << c.name;
        EXPECT_EQ(r.kept, c.kept) << c.name;
        EXPECT_EQ(r.claimed, c.claimed) << c.name;
        EXPECT_EQ(r.cut(), r.ok() && c.kept < c.claimed) << c.name;
        // The claim must not decide how much memory is reserved: the file that claims 0xF0000000
        // entries holds a single one.
        EXPECT_LE(r.moves.capacity(), 4096u) << c.name;
    }
}

TEST(RecordFile, SavingWritesTheWholeRecordWhateverThePosition) {
    CClientDoc doc;
    doc.OnNewDocument();
    for (int i = 1; i <= 40; ++i)
        doc.PlayMoveAt((i - 1) % 19 + 1, (i - 1) / 19 + 1);
    // Going back to move 5 leaves moves 6 to 40 in the record, so the file still takes 2 + 8 * 40
    // = 322 bytes.
    while (doc.curMove() > 5)
        doc.BackOne();
    doc.RightClick(RClickTool::BlackStar, 9, 1);
    std::stringstream file;
    ASSERT_TRUE(doc.WriteRecordTo(file));
    EXPECT_EQ(file.str().size(), 2u + 8 * 40);

    CClientDoc other;
    other.OnNewDocument();
    // A move already in the document shows that reading replaces the record instead of adding to
    // it.
    other.PlayMoveAt(1, 1);
    const auto r = other.ReadRecordFrom(file);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(other.moves(), doc.moves());
    EXPECT_EQ(other.curMove(), 0);
    EXPECT_FALSE(other.IsModified());
    EXPECT_EQ(other.annotations().count(), 0);
    // Both documents reach the end through ForwardToEnd, so the two boards come from the same kind
    // of replay.
    other.ForwardToEnd();
    doc.BackToStart();
    doc.ForwardToEnd();
    EXPECT_EQ(other.displayBoard(), doc.displayBoard());
}

TEST(RecordFile, AFileEndingInsideItsCountLeavesAnEmptyRecord) {
    CClientDoc doc;
    doc.OnNewDocument();
    doc.PlayMoveAt(1, 1);
    // One byte is half of the short count. The failed read must also take away the move played
    // before.
    std::istringstream in(Bytes("\x05", 1));
    const auto r = doc.ReadRecordFrom(in);
    EXPECT_EQ(r.status, RecordReadResult::Status::BadFormat);
    EXPECT_EQ(doc.moveCount(), 0);
    EXPECT_EQ(doc.curMove(), 0);
    EXPECT_CONSISTENT(doc);
}
