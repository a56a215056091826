// The block after the entries: star marks, comments, game information and unknown chunks are
// read and written back exactly; a damaged block is ignored as a whole and the moves are kept.
#include "recordbytes.h"
#include "testboard.h"

#include <fstream>
#include <iterator>

using namespace triqtest;

namespace {

Bytes Chunk(const char* tag, const Bytes& data) {
    return Bytes(tag, 4) + Le32(uint32_t(data.size())) + data;
}

// A block around the chunks, with their CRC unless another check is given.
Bytes Block(const Bytes& chunks, uint16_t version = 1) {
    return Bytes("TRIQ") + char(version & 0xFF) + char(version >> 8) + Bytes(2, '\0') +
           Le32(uint32_t(chunks.size())) + Le32(Crc32(chunks.data(), chunks.size())) + chunks;
}

Bytes Text(const Bytes& s) { return Le32(uint32_t(s.size())) + s; }

// Two entries, black (4, 4) and white (16, 16).
const Bytes TWO_MOVES = Bytes("\x02\x00", 2) + Le32(4) + Le32(4) + Le32(16) + Le32(16);
const MoveArray TWO{{4, 4}, {16, 16}};

} // namespace

TEST(ExtraBlock, Crc32IsZlibs) {
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);
    // Continued over two pieces, the same as over the whole.
    EXPECT_EQ(Crc32("6789", 4, Crc32("12345", 5)), 0xCBF43926u);
}

// The file of the format's example, written by hand from its tables: opened, it gives the moves,
// the star on move 9, the comments and the players, keeps the unknown chunk, and is written
// back byte for byte.
TEST(ExtraBlock, TheExampleFileReadsAndIsWrittenBackByteForByte) {
    const Bytes golden = FileBytes("notes.tqp");
    ASSERT_EQ(golden.size(), 212u);
    CClientDoc doc;
    std::istringstream in(golden);
    const RecordReadResult r = doc.ReadRecordFrom(in);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.extrasDamaged);
    EXPECT_EQ(doc.moveCount(), 9);
    EXPECT_EQ(doc.comment(0), "对局");
    EXPECT_EQ(doc.comment(9), "星");
    EXPECT_EQ(doc.gameInfo().black, "甲");
    EXPECT_EQ(doc.gameInfo().white, "乙");
    EXPECT_EQ(doc.gameInfo().date, "");
    ASSERT_EQ(doc.annotations().count(), 1);
    EXPECT_EQ(doc.annotations().IndexOf(9), 0);
    EXPECT_FALSE(doc.IsModified());
    doc.GoToMove(9);
    EXPECT_EQ(doc.displayBoard().at(10, 10), STONE_FLOWER_BLACKSTAR);
    EXPECT_EQ(doc.ruleBoard().at(10, 10), STONE_BLACK);
    EXPECT_EQ(Written(doc), golden);
}

// Without marks, comments or information nothing follows the entries, as before the block.
TEST(ExtraBlock, ARecordWithoutExtrasIsTheMovesAlone) {
    for (const char* name : {"three-moves.tqp", "captures.tqp"}) {
        const Bytes golden = FileBytes(name);
        CClientDoc doc;
        std::istringstream in(golden);
        ASSERT_TRUE(doc.ReadRecordFrom(in).ok());
        doc.ForwardToEnd();
        doc.SetComment(1, "x");
        doc.SetComment(1, "");
        EXPECT_EQ(Written(doc), golden) << name;
    }
}

TEST(ExtraBlock, DocumentRoundTripKeepsEveryExtra) {
    CClientDoc doc;
    doc.OnNewDocument();
    PlayDiagram(doc, "F F X\nO . .");
    doc.RightClick(RClickTool::WhiteStar, 1, 1);
    doc.SetComment(0, "整局的注释\n第二行");
    doc.SetComment(3, "妙手");
    doc.SetComment(40, "beyond the last move");
    doc.SetGameInfo({"a", "b", "c", "d", "e", "f", "g"});
    const RecordExtras before = doc.Extras();
    ASSERT_FALSE(before.empty());
    std::stringstream file;
    ASSERT_TRUE(doc.WriteRecordTo(file));
    const MoveArray moves = doc.moves();

    CClientDoc other;
    const RecordReadResult r = other.ReadRecordFrom(file);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.extrasDamaged);
    EXPECT_EQ(other.moves(), moves);
    EXPECT_TRUE(other.Extras() == before);
    EXPECT_EQ(other.curMove(), 0);
    EXPECT_FALSE(other.IsModified());
}

// Every way a block can be broken: it is ignored as a whole, with the flag for the message, and
// the moves stay.
TEST(ExtraBlock, ADamagedBlockIsIgnoredAndTheMovesKept) {
    const Bytes note = Chunk("NOTE", Le32(1) + Le32(0) + Text("x"));
    Bytes badCrc = Block(note);
    badCrc[12] ^= 1;
    const Bytes sound = Block(note);
    const struct {
        const char* what;
        Bytes block;
    } cases[] = {
        {"check fails", badCrc},
        {"unknown version", Block(note, 2)},
        {"header cut short", sound.substr(0, 10)},
        {"chunks cut short", sound.substr(0, sound.size() - 1)},
        {"length far beyond the file",
         Bytes("TRIQ\x01\x00\x00\x00", 8) + Le32(0xFFFFFFFF) + Le32(0)},
        {"chunk runs past the block", Block(Bytes("NOTE") + Le32(100) + Le32(0))},
        {"known chunk twice", Block(note + note)},
        {"comment on move -1", Block(Chunk("NOTE", Le32(1) + Le32(0xFFFFFFFF) + Text("x")))},
        {"comments not rising",
         Block(Chunk("NOTE", Le32(2) + Le32(3) + Text("x") + Le32(3) + Text("y")))},
        {"empty comment", Block(Chunk("NOTE", Le32(1) + Le32(0) + Text("")))},
        {"comment count beyond the chunk", Block(Chunk("NOTE", Le32(2) + Le32(0) + Text("x")))},
        {"data left in a chunk", Block(Chunk("NOTE", Le32(1) + Le32(0) + Text("x") + "z"))},
        {"star cell off the board",
         Block(Chunk("STAR", Le32(1) + Le32(9) + Le32(1) + Le32(20) + Le32(1) + Le32(5)))},
        {"star value not a mark",
         Block(Chunk("STAR", Le32(1) + Le32(9) + Le32(1) + Le32(1) + Le32(1) + Le32(1)))},
        {"star cell count beyond the chunk",
         Block(Chunk("STAR", Le32(1) + Le32(9) + Le32(0x40000000)))},
        {"two annotations on one move",
         Block(Chunk("STAR", Le32(2) + Le32(9) + Le32(0) + Le32(9) + Le32(0)))},
        {"info with six fields",
         Block(Chunk("INFO", Text("a") + Text("b") + Text("") + Text("") + Text("") + Text("")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RecordReadResult r = Read(TWO_MOVES + c.block);
        EXPECT_TRUE(r.ok());
        EXPECT_TRUE(r.extrasDamaged);
        EXPECT_EQ(r.moves, TWO);
        EXPECT_TRUE(r.extras.empty());
    }
}

TEST(ExtraBlock, OtherBytesAfterTheEntriesAreStillIgnored) {
    for (const Bytes& tail : {Bytes("x"), Bytes("TRI"), Bytes("JUNK and more"), Bytes(4, '\0')}) {
        const RecordReadResult r = Read(TWO_MOVES + tail);
        EXPECT_FALSE(r.extrasDamaged) << tail;
        EXPECT_TRUE(r.extras.empty()) << tail;
        EXPECT_EQ(r.moves, TWO);
    }
}

// The block sits after all the entries the count states, also when the record is cut at an
// entry that cannot be played; a file that ends inside the entries has none.
TEST(ExtraBlock, TheBlockIsFoundAfterAnUnsoundEntry) {
    const Bytes info = Block(Chunk("INFO", Text("甲") + Text("") + Text("") + Text("") + Text("") +
                                               Text("") + Text("")));
    const Bytes three =
        Bytes("\x03\x00", 2) + Le32(4) + Le32(4) + Le32(0) + Le32(0) + Le32(5) + Le32(5);
    const RecordReadResult r = Read(three + info);
    EXPECT_TRUE(r.cut());
    EXPECT_EQ(r.kept, 1u);
    EXPECT_EQ(r.extras.info.black, "甲");

    const RecordReadResult shortFile = Read(Bytes("\x05\x00", 2) + Le32(4) + Le32(4) + info);
    EXPECT_TRUE(shortFile.cut());
    EXPECT_TRUE(shortFile.extras.empty());
}

// Chunks of unknown types are kept in their order and follow the known ones when written.
TEST(ExtraBlock, UnknownChunksAreWrittenBackAfterTheKnownOnes) {
    const Bytes unknown = Chunk("ZZZ1", "one") + Chunk("AAA2", "");
    const Bytes note = Chunk("NOTE", Le32(1) + Le32(0) + Text("x"));
    CClientDoc doc;
    std::istringstream in(TWO_MOVES + Block(unknown + note));
    ASSERT_FALSE(doc.ReadRecordFrom(in).extrasDamaged);
    ASSERT_EQ(doc.Extras().unknownChunks.size(), 2u);
    EXPECT_EQ(Written(doc), TWO_MOVES + Block(note + unknown));
    // Unknown chunks alone still make a block.
    doc.SetComment(0, "");
    EXPECT_EQ(Written(doc), TWO_MOVES + Block(unknown));
}
