/*
 * Checks the record reader and the document against answers worked out separately. Bytes taken as
 * a record go through Expect, which parses them with its own arithmetic, and the outcome is
 * compared with ReadRecord, with a write and second read, and with a document that opens the same
 * bytes. Bytes taken as commands are decoded into actions one at a time; Apply snapshots the
 * document, runs the command and compares the result with the same command done plainly or with a
 * plain replay. A check returns an empty string when all holds, else a description of the first
 * fault. ActionWriter encodes what Decode reads, so both lean on the order of the OPS, TOOLS and
 * FAR tables.
 */
#include "tests/support/checks.h"

#include "record/consistency.h"
#include "tests/support/reference.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <istream>
#include <optional>
#include <sstream>
#include <streambuf>

namespace triqcheck {

namespace {

// An input stream over bytes that stay where they are.
class ByteBuf : public std::streambuf {
public:
    // Only the get area is set, straight over the caller's bytes, so they must outlive the stream.
    // The const_cast is needed because setg takes char*; nothing here writes through it. With no
    // underflow override, running off the end is plain end of file.
    explicit ByteBuf(Bytes bytes) {
        char* p = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
        setg(p, p, p + bytes.size());
    }
};

// The caller must have four bytes at p. Each byte is widened before its shift, as a byte of 0x80
// or more shifted by 24 would not fit an int. The bytes 01 02 00 00 give 513.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string CellText(Cell c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// What the reader must make of the block after the entries.
enum class BlockExpect {
    None,    // no block: nothing read, nothing reported
    Damaged, // a block that must be refused
    Sound,   // tag, version, length and CRC hold; its chunks decide
};

// What the reader must make of the bytes, worked out independently of it.
struct Expected {
    // Stays true for empty input, which counts as an empty record and not as a refusal.
    bool ok = true;
    // The count as the bytes state it, which may be far more than the entries present. Its 64 bits
    // keep the byte arithmetic on a 32-bit count from wrapping.
    uint64_t claimed = 0;
    // Bytes taken by the count: 2, or 6 for the long form. It stays 0 when the input is too short
    // to hold a count, which BlockStart takes as "no block".
    size_t header = 0;
    // The leading run of whole, valid entries; the first bad or cut-off one ends it.
    MoveArray moves;
    BlockExpect block = BlockExpect::None;
};

// The CRC-32 of zlib, bit by bit.
uint32_t BitwiseCrc32(const uint8_t* p, size_t n) {
    // The register starts as all ones and is inverted at the end, as zlib does it, so leading zero
    // bytes also change the result.
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // The term 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Offsets within the block header: tag at 0, version at 4, payload length at 8, CRC of the payload
// at 12. The payload starts at 16.
constexpr size_t BLOCK_HEADER = 16;
// The tag of the variations chunk, the one chunk a sound block may lose on its own.
constexpr std::array<uint8_t, 4> VARS_TAG = {'V', 'A', 'R', 'S'};

// Where the block starts: after every entry the count states; none when they are not all there.
std::optional<size_t> BlockStart(Bytes b, uint64_t claimed, size_t header) {
    // Dividing the bytes that are there avoids multiplying a count that may be huge. With 20 bytes
    // and a header of 2, 18 / 8 is 2: a count of 2 puts the block at 18, a count of 3 gives none.
    // The subtraction cannot wrap, as a nonzero header is set only once its bytes are known to
    // exist.
    if (header == 0 || claimed > (b.size() - header) / 8)
        return std::nullopt;
    return header + 8 * static_cast<size_t>(claimed);
}

BlockExpect ExpectBlock(Bytes b, size_t start) {
    // BlockStart returns no offset beyond the end, so this cannot wrap; it is 0 when the entries
    // end the input.
    const size_t rest = b.size() - start;
    // Without the full tag the trailing bytes are no block at all and must go unreported. Once the
    // tag is there, anything wrong after it counts as damage instead.
    if (rest < 4 || !std::equal(b.begin() + start, b.begin() + start + 4, "TRIQ"))
        return BlockExpect::None;
    // The size test comes first because the version, length and CRC are read without further
    // checks. Bytes 6 and 7 are not looked at.
    if (rest < BLOCK_HEADER || (b[start + 4] | b[start + 5] << 8) != 1)
        return BlockExpect::Damaged;
    // The length is held against the bytes present before the CRC runs over them; the other order
    // would read past the input. Bytes left over after the payload do not make the block damaged.
    const uint32_t length = Le32(&b[start + 8]);
    if (length > rest - BLOCK_HEADER ||
        BitwiseCrc32(&b[start + BLOCK_HEADER], length) != Le32(&b[start + 12]))
        return BlockExpect::Damaged;
    return BlockExpect::Sound;
}

// Works in the order of the format: count, entries, then block. The early returns leave the block
// expectation at None, so it means something only for a record that is accepted.
Expected Expect(Bytes b) {
    Expected e;
    if (b.empty())
        return e;
    if (b.size() < 2) {
        e.ok = false;
        return e;
    }
    e.claimed = uint32_t(b[0]) | uint32_t(b[1]) << 8;
    e.header = 2;
    // 0xFFFF in the short count is an escape: the real count follows in four bytes. FF FF 00 00 01
    // 00 states 65536 entries with a header of 6.
    if (e.claimed == 0xFFFF) {
        if (b.size() < 6) {
            e.ok = false;
            return e;
        }
        e.claimed = Le32(&b[2]);
        e.header = 6;
    }
    // The second condition asks for all eight bytes of entry i, so the loop is bounded by the
    // input even when the count runs into billions.
    for (uint64_t i = 0; i < e.claimed && e.header + 8 * (i + 1) <= b.size(); ++i) {
        const uint8_t* p = &b[e.header + 8 * i];
        const Cell c{static_cast<int32_t>(Le32(p)), static_cast<int32_t>(Le32(p + 4))};
        if (!IsRecordCell(c))
            break;
        e.moves.push_back(c);
    }
    // A count of zero is a valid empty record, but a count above zero whose first entry is missing
    // or invalid makes the file no record. One good entry is enough to accept it.
    e.ok = e.claimed == 0 || !e.moves.empty();
    if (!e.ok)
        return e;
    // The block is sought after the entries the count states, not after those kept. With three
    // entries claimed and the second invalid, one move is kept and the block is still expected
    // behind the third.
    if (const auto start = BlockStart(b, e.claimed, e.header))
        e.block = ExpectBlock(b, *start);
    return e;
}

// The outcome of the write goes to *ok, which must not be null; the text is returned either way,
// so callers look at the flag before using it.
std::string Written(const MoveArray& moves, const RecordExtras& extras, bool* ok) {
    std::ostringstream out;
    *ok = WriteRecord(out, moves, extras);
    return out.str();
}

std::string CompareMoves(const MoveArray& got, const MoveArray& want, const char* what) {
    // Sizes are compared first because std::mismatch below is given no end for the second range
    // and would run past a shorter one.
    if (got.size() != want.size())
        return std::string(what) + ": " + std::to_string(got.size()) + " entries, expected " +
               std::to_string(want.size());
    const auto diff = std::mismatch(got.begin(), got.end(), want.begin());
    if (diff.first != got.end())
        return std::string(what) + ": entry " + std::to_string(diff.first - got.begin()) + " is " +
               CellText(*diff.first) + ", expected " + CellText(*diff.second);
    return {};
}

// Looks at the points of play only, from 1 to BOARD_LINES; whatever the board holds outside them
// is not judged.
bool NoStoneOnTheBoard(const Board& board) {
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (board.at(x, y) != STONE_EMPTY)
                return false;
    return true;
}

bool HasStar(const Board& board) {
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (const int32_t v = board.at(x, y);
                v == STONE_FLOWER_BLACKSTAR || v == STONE_FLOWER_WHITESTAR)
                return true;
    return false;
}

std::string Consistent(const CClientDoc& doc, const char* when) {
    if (auto fault = CheckConsistency(doc); !fault.empty())
        return std::string(when) + ": " + fault;
    return {};
}

// The replay of an opened record is kept short enough for fuzzing speed; longer records are
// read and checked but not replayed.
constexpr size_t REPLAY_LIMIT = 512;

// Fuzz inputs make records of tens of moves, so the documents keep a copy of the replayed
// position every few moves rather than every 64, and replay crosses many copies; with few of
// them kept, their spacing doubles as the record grows.
constexpr int32_t CHECKPOINT_INTERVAL = 5;
constexpr int32_t CHECKPOINT_LIMIT = 4;

// The variations listed in the document's own order: every move before its continuations
// (depth first), the branch points of the line from the start, siblings in their order. A file
// may list the same tree in another order (parents before children is all it must keep).
OffLineMoves InTreeOrder(const OffLineMoves& v) {
    // A parent of 0 or more is the index of an earlier variation move; a negative one names a
    // branch point on the line. Take parents -3, -1 and 0 for moves 0, 1 and 2: the roots sort to
    // 1, 0 because -1 is the earlier point, the order becomes 1, 0, 2, and move 2 gets parent 1,
    // the new number of move 0.
    const size_t n = v.moves.size();
    std::vector<std::vector<int32_t>> children(n);
    std::vector<int32_t> roots;
    for (size_t i = 0; i < n; ++i) {
        const int32_t parent = v.moves[i].parent;
        // Only a parent listed before its child makes a link, so links run forward and the walk
        // below cannot go round in a circle.
        if (parent >= 0 && static_cast<size_t>(parent) < i)
            children[parent].push_back(static_cast<int32_t>(i));
        else
            roots.push_back(static_cast<int32_t>(i));
    }
    // Earlier branch points first (-(n + 1) for the point after n moves), siblings as listed.
    std::stable_sort(roots.begin(), roots.end(),
                     [&](int32_t a, int32_t b) { return v.moves[a].parent > v.moves[b].parent; });
    // `order` maps new numbers to old ones, `renumbered` old to new.
    std::vector<int32_t> order, renumbered(n, -1);
    // The stack is taken from its back, so roots go in reversed to come out in order. The children
    // are pushed reversed below for the same reason.
    std::vector<int32_t> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const int32_t i = stack.back();
        stack.pop_back();
        renumbered[i] = static_cast<int32_t>(order.size());
        order.push_back(i);
        stack.insert(stack.end(), children[i].rbegin(), children[i].rend());
    }
    OffLineMoves out;
    for (const int32_t i : order) {
        // A copy, so the input keeps its numbering. A linked parent already has its new number, as
        // the walk reaches it before its children; a negative parent names a point on the line and
        // stays as it is.
        OffLineMoves::Move m = v.moves[i];
        if (m.parent >= 0)
            m.parent = renumbered[m.parent];
        out.moves.push_back(m);
    }
    for (const auto& [i, text] : v.comments)
        out.comments.emplace_back(renumbered[i], text);
    for (const auto& [i, marks] : v.marks)
        out.marks.emplace_back(renumbered[i], marks);
    // Renumbering can upset the order of these lists, and equality compares them item by item, so
    // both are sorted by their new move numbers.
    std::sort(out.comments.begin(), out.comments.end());
    std::sort(out.marks.begin(), out.marks.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// Only the variations are reordered; the other extras must match as they stand.
RecordExtras InTreeOrder(RecordExtras extras) {
    extras.variations = InTreeOrder(extras.variations);
    return extras;
}

// Holds the document to two sources: status and moves come from Expect, while the extras are those
// ReadRecord returned for the same bytes. CheckRecordBytes must therefore have judged the reader
// first.
std::string CheckDocumentReads(Bytes bytes, const Expected& e, const RecordExtras& extras) {
    CClientDoc doc;
    doc.SetCheckpointInterval(CHECKPOINT_INTERVAL, CHECKPOINT_LIMIT);
    doc.OnNewDocument();
    // The stone also makes the refused case count: after a failed read the document must hold no
    // moves, so one left from before shows up as a fault.
    doc.PlayMoveAt(10, 10); // something to be replaced
    ByteBuf buf(bytes);
    std::istream in(&buf);
    const RecordReadResult r = doc.ReadRecordFrom(in);
    if (r.ok() != e.ok)
        return "the document's read disagrees with the reader on the status";
    if (auto fault = CompareMoves(doc.moves(), e.ok ? e.moves : MoveArray{}, "opened record");
        !fault.empty())
        return fault;
    if (doc.curMove() != 0 || doc.IsModified() || !NoStoneOnTheBoard(doc.displayBoard()))
        return "an opened record does not start unmodified at the empty board";
    // Both sides are put into tree order, as the file may list its variations differently from the
    // document. After a refusal the extras must be empty.
    if (!(InTreeOrder(doc.Extras()) == (e.ok ? InTreeOrder(extras) : RecordExtras{})))
        return "the opened record does not hold the extras the reader read";
    if (auto fault = Consistent(doc, "after opening"); !fault.empty())
        return fault;
    if (doc.moves().size() > REPLAY_LIMIT)
        return {};
    doc.ForwardToEnd();
    if (doc.curMove() != doc.moveCount())
        return "forward to the end stopped at " + std::to_string(doc.curMove());
    if (auto fault = Consistent(doc, "after forward to the end"); !fault.empty())
        return fault;
    // Taking one move back from the end and then jumping to the start and ahead by ten reaches
    // positions both from behind and from ahead, where the kept copies come into play. On an empty
    // record these steps stay at 0.
    doc.BackOne();
    if (auto fault = Consistent(doc, "after back one from the end"); !fault.empty())
        return fault;
    doc.BackToStart();
    doc.ForwardTen();
    return Consistent(doc, "after forward ten from the start");
}

// ---- Commands -----------------------------------------------------------------------------

enum class Op : uint8_t {
    // One packed byte follows, read by DecodeCorner.
    LeftCorner,
    // Two bytes follow, x and then y, each read by DecodeCoordinate.
    LeftAnywhere,
    // A tool byte follows, whose top bit says whether a corner byte or two coordinate bytes come
    // after it.
    Right,
    Plain, // a command without coordinates
};

// `op` says how the bytes after the first are read, `command` what is then done to the document.
struct OpEntry {
    Op op;
    Command command;
};

// The low five bits of an action's first byte choose from this table; clicks near the corners
// come most often, as it takes many stones to surround anything.
constexpr std::array<OpEntry, 32> OPS = {{
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftCorner, Command::LeftClick},
    {Op::LeftAnywhere, Command::LeftClick},
    {Op::LeftAnywhere, Command::LeftClick},
    {Op::Right, Command::RightClick},
    {Op::Right, Command::RightClick},
    {Op::Right, Command::RightClick},
    {Op::Right, Command::RightClick},
    {Op::Right, Command::RightClick},
    {Op::Right, Command::RightClick},
    {Op::Plain, Command::Pass},
    {Op::Plain, Command::Pass},
    {Op::Plain, Command::PassToEighth},
    {Op::Plain, Command::ClearStars},
    {Op::Plain, Command::BackOne},
    {Op::Plain, Command::BackOne},
    {Op::Plain, Command::ForwardOne},
    {Op::Plain, Command::ForwardOne},
    {Op::Plain, Command::BackTen},
    {Op::Plain, Command::ForwardTen},
    {Op::Plain, Command::BackToStart},
    {Op::Plain, Command::ForwardToEnd},
    {Op::Plain, Command::SaveAndReopen},
    {Op::Plain, Command::New},
}};

// Must stay in the order of the RClickTool values: ActionWriter writes the tool's number and
// Decode uses it as an index here, so another order would turn one tool into another.
constexpr RClickTool TOOLS[] = {RClickTool::None,        RClickTool::DeleteString,
                                RClickTool::DeleteStone, RClickTool::BlackStar,
                                RClickTool::WhiteStar,   RClickTool::Restore};

// Coordinate bytes from 0xE0 on stand for these; the others for -1..22.
constexpr std::array<int, 32> FAR = {
    INT_MIN, INT_MIN + 1, -1000000, -65536, -32768, -256,    -100,        -23,
    -22,     -21,         -20,      -19,    -2,     0,       1,           19,
    20,      21,          22,       23,     24,     40,      100,         255,
    256,     484,         1000,     32767,  65535,  1 << 30, INT_MAX - 1, INT_MAX,
};

// Hands out the input a byte at a time. At the end Next returns false and leaves v alone, which is
// how a run of actions stops.
class ByteReader {
public:
    explicit ByteReader(Bytes b) : m_bytes(b) {}
    bool Next(uint8_t& v) {
        if (m_pos >= m_bytes.size())
            return false;
        v = m_bytes[m_pos++];
        return true;
    }

private:
    Bytes m_bytes;
    size_t m_pos = 0;
};

// Below 0xE0 the values repeat every 24: byte 0 gives -1, 23 gives 22 and 24 gives -1 again. From
// 0xE0 to 0xFF the index is 0 to 31, which is why FAR has exactly 32 entries.
int DecodeCoordinate(uint8_t c) { return c < 0xE0 ? c % 24 - 1 : FAR[c - 0xE0]; }

// The corner byte: bits 0-2 and 3-5 count lines in from the edge, bit 6 takes the right-hand
// corners and bit 7 the lower ones.
Cell DecodeCorner(uint8_t p) {
    // Each count is 0 to 7, so the eight lines nearest an edge can be reached and the result stays
    // within the board. 0x49 has both counts 1 and bit 6 set, giving x = BOARD_LINES - 1 and y =
    // 2.
    const int dx = p & 7;
    const int dy = p >> 3 & 7;
    return {p & 0x40 ? BOARD_LINES - dx : 1 + dx, p & 0x80 ? BOARD_LINES - dy : 1 + dy};
}

// Returns false when the bytes run out halfway. The action may then be partly filled in, and
// Decode's caller must drop it.
bool DecodePoint(ByteReader& in, bool anywhere, Action& a) {
    uint8_t b1 = 0;
    uint8_t b2 = 0;
    if (!anywhere) {
        if (!in.Next(b1))
            return false;
        const Cell c = DecodeCorner(b1);
        a.x = c.x;
        a.y = c.y;
        return true;
    }
    if (!in.Next(b1) || !in.Next(b2))
        return false;
    a.x = DecodeCoordinate(b1);
    a.y = DecodeCoordinate(b2);
    return true;
}

bool Decode(ByteReader& in, Action& a) {
    uint8_t b = 0;
    if (!in.Next(b))
        return false;
    // The top three bits are ignored, so any first byte names a valid action.
    const OpEntry e = OPS[b & 31];
    // Built afresh so that no tool or coordinate of the previous action carries over into this
    // one.
    a = Action{e.command};
    switch (e.op) {
    case Op::LeftCorner:
        return DecodePoint(in, false, a);
    case Op::LeftAnywhere:
        return DecodePoint(in, true, a);
    case Op::Right: {
        uint8_t t = 0;
        if (!in.Next(t))
            return false;
        // The remainder makes any tool byte valid. 0x83 gives index 3, the black star, and its set
        // top bit asks for two coordinate bytes.
        a.tool = TOOLS[(t & 0x7F) % 6];
        return DecodePoint(in, (t & 0x80) != 0, a);
    }
    case Op::Plain:
        return true;
    }
    return false;
}

// Compares the document with itself across a save. Moves and extras are copied first because
// reading replaces them, and on success the document is left at move 0, where the next action of a
// run starts.
std::string CheckSaveAndReopen(CClientDoc& doc) {
    const MoveArray before = doc.moves();
    const RecordExtras extras = doc.Extras();
    std::stringstream saved;
    if (!doc.WriteRecordTo(saved))
        return "writing into a string stream failed";
    const std::string bytes = saved.str();
    // 65535 entries already need the long form, since 0xFFFF in the short count is the escape.
    const size_t header = before.size() < 0xFFFF ? 2 : 6;
    // The block follows the entries exactly when there is something to keep in it.
    const size_t entries = header + 8 * before.size();
    if (bytes.size() < entries || (bytes.size() == entries) != extras.empty())
        return "the saved record is " + std::to_string(bytes.size()) + " bytes for " +
               std::to_string(before.size()) + " entries";
    std::istringstream in(bytes);
    const RecordReadResult r = doc.ReadRecordFrom(in);
    if (!r.ok() || r.claimed != before.size() || r.kept != before.size() || r.extrasDamaged)
        return "a saved record does not read back whole: claimed " + std::to_string(r.claimed) +
               ", kept " + std::to_string(r.kept) + " of " + std::to_string(before.size());
    if (auto fault = CompareMoves(doc.moves(), before, "reopened record"); !fault.empty())
        return fault;
    // Compared without InTreeOrder, unlike an arbitrary file: the document wrote these variations
    // itself, so their order must survive as well.
    if (!(doc.Extras() == extras))
        return "the reopened record lost or changed its star marks, comments or information";
    if (doc.curMove() != 0 || doc.IsModified() || !NoStoneOnTheBoard(doc.displayBoard()))
        return "a reopened record does not start unmodified at the empty board";
    return {};
}

struct Latest {
    int32_t x = 0;
    int32_t y = 0;
    std::string colorName;
    friend bool operator==(const Latest&, const Latest&) = default;
};

Latest LatestOf(const CClientDoc& doc) {
    return {doc.lastMoveX(), doc.lastMoveY(), std::string(doc.colorName())};
}

// n counts from 1 and must lie within the moves. Coordinates are taken from point (10, 10) with y
// growing upwards, so cell (1, 1) becomes (-9, 9). The colour follows from the move number alone.
Latest LatestOfMove(const MoveArray& moves, int32_t n) {
    const Cell c = moves[static_cast<size_t>(n - 1)];
    return {c.x - 10, 10 - c.y, std::string(GetMoveColor(n).name)};
}

} // namespace

// ---- The record reader ------------------------------------------------------------------------

std::string CheckRecordBytes(Bytes bytes) {
    // The order matters: status, counts and moves are settled before the extras, and the kept
    // record is written back and opened in a document only once the reader's result has been
    // accepted.
    const Expected e = Expect(bytes);
    ByteBuf buf(bytes);
    std::istream in(&buf);
    const RecordReadResult r = ReadRecord(in);

    if (r.ok() != e.ok)
        return e.ok ? "a readable record was refused" : "a file that is no record was accepted";
    // For a refused file nothing further applies, so the check ends here either way.
    if (!e.ok)
        return r.moves.empty() && r.kept == 0 ? std::string{}
                                              : "a refused file left entries behind";
    if (r.claimed != e.claimed)
        return "claimed " + std::to_string(r.claimed) + ", the count says " +
               std::to_string(e.claimed);
    if (r.kept != r.moves.size())
        return "kept " + std::to_string(r.kept) + " beside " + std::to_string(r.moves.size()) +
               " entries";
    if (r.kept > r.claimed)
        return "kept more entries than claimed";
    for (const Cell c : r.moves)
        if (!IsRecordCell(c))
            return "kept the entry " + CellText(c);
    if (auto fault = CompareMoves(r.moves, e.moves, "kept entries"); !fault.empty())
        return fault;
    // Twice the entries that the bytes can hold, for the growth of the array, and a little.
    if (r.moves.capacity() > bytes.size() / 4 + 16)
        return "the record holds room for " + std::to_string(r.moves.capacity()) +
               " entries after reading " + std::to_string(bytes.size()) + " bytes";

    switch (e.block) {
    case BlockExpect::None:
        if (r.extrasDamaged || !r.extras.empty())
            return "extras read where no block is";
        break;
    case BlockExpect::Damaged:
        if (!r.extrasDamaged || !r.extras.empty())
            return "a damaged block was not refused";
        break;
    case BlockExpect::Sound:
        // A block that passes its check may still hold a variations chunk that does not fit
        // the moves: that chunk alone is refused, and the rest of the block is kept.
        if (r.extrasDamaged && !r.extras.variations.empty())
            return "a refused variations chunk left variations behind";
        // If the tag of the variations chunk occurs nowhere in the input, no such chunk can have
        // been refused by itself, so reported damage must have cost all the extras. The search
        // covers the whole input; the same four bytes elsewhere merely make this check more
        // lenient.
        if (r.extrasDamaged && !r.extras.empty() &&
            std::search(bytes.begin(), bytes.end(), VARS_TAG.begin(), VARS_TAG.end()) ==
                bytes.end())
            return "a refused block left extras behind";
        break;
    }

    bool wrote = false;
    const std::string again = Written(r.moves, r.extras, &wrote);
    if (!wrote)
        return "writing the kept record failed";
    {
        // The second read must claim what the first one kept: the writer states the entries it
        // has, not the count of the original file. `again` outlives the stream over it.
        ByteBuf back(Bytes(reinterpret_cast<const uint8_t*>(again.data()), again.size()));
        std::istream in2(&back);
        const RecordReadResult r2 = ReadRecord(in2);
        if (!r2.ok() || r2.claimed != r.kept || r2.kept != r.kept)
            return "the kept record written back does not read whole";
        if (auto fault = CompareMoves(r2.moves, r.moves, "the record read back"); !fault.empty())
            return fault;
        if (r2.extrasDamaged || !(r2.extras == r.extras))
            return "the extras written back do not read back the same";
    }
    // A canonical record without a block, or with a block read whole and ending the file, is
    // written back byte for byte when the block was in the writer's own order.
    const size_t entriesEnd = e.header + 8 * static_cast<size_t>(r.kept);
    // Canonical means that nothing was dropped, the count has its shortest form, and the input
    // ends at the entries or at a block equal to the writer's own. Two entries without a block are
    // 2 + 16 = 18 bytes. Empty input is left out because it has no count to match the one written.
    const std::string block = EncodeExtraBlock(r.extras);
    const bool canonical = !bytes.empty() && r.kept == r.claimed &&
                           (e.header == 2) == (r.claimed < 0xFFFF) &&
                           (bytes.size() == entriesEnd ||
                            (!r.extras.empty() && bytes.size() == entriesEnd + block.size() &&
                             std::equal(block.begin(), block.end(),
                                        reinterpret_cast<const char*>(bytes.data()) + entriesEnd)));
    if (canonical) {
        const size_t length = bytes.size();
        if (again.size() != length ||
            !std::equal(again.begin(), again.end(), reinterpret_cast<const char*>(bytes.data())))
            return "a canonical record is not written back byte for byte";
    }
    return CheckDocumentReads(bytes, e, r.extras);
}

// Returns a copy whose block CRC fits its payload, so that altered payload bytes reach the chunk
// reading and are not turned away at the CRC. Input that is refused or has no full block header
// comes back unchanged.
std::vector<uint8_t> WithBlockCheckMended(Bytes bytes) {
    std::vector<uint8_t> out(bytes.begin(), bytes.end());
    const Expected e = Expect(bytes);
    const auto start = e.ok ? BlockStart(bytes, e.claimed, e.header) : std::nullopt;
    if (!start || bytes.size() - *start < BLOCK_HEADER ||
        !std::equal(bytes.begin() + *start, bytes.begin() + *start + 4, "TRIQ"))
        return out;
    const size_t present = bytes.size() - *start - BLOCK_HEADER;
    // The stated length is capped at the bytes present, so the CRC does not read past the end. A
    // length that is too great is left in place, and such a block is still refused.
    const size_t length = std::min<size_t>(Le32(&bytes[*start + 8]), present);
    const uint32_t crc = BitwiseCrc32(&bytes[*start + BLOCK_HEADER], length);
    // Stored with the low byte first, as Le32 reads it: 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        out[*start + 12 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return out;
}

// ---- Commands on the document -------------------------------------------------------------

std::string Describe(const Action& a) {
    // Indexed by the value of Command, and the tool names by RClickTool, so both arrays must
    // follow the order of their enums.
    static constexpr const char* NAMES[] = {
        "left click",     "right click",     "pass",     "pass to eighth", "clear stars",
        "back one",       "forward one",     "back ten", "forward ten",    "back to start",
        "forward to end", "save and reopen", "new",
    };
    static constexpr const char* TOOL_NAMES[] = {"none",       "delete string", "delete stone",
                                                 "black star", "white star",    "restore"};
    std::string text = NAMES[static_cast<int>(a.command)];
    if (a.command == Command::RightClick)
        text += std::string(" (") + TOOL_NAMES[static_cast<int>(a.tool)] + ")";
    if (a.command == Command::LeftClick || a.command == Command::RightClick)
        text += " at " + CellText({a.x, a.y});
    return text;
}

namespace {

// True when a continuation of the position shown starts with `cell`.
bool Continues(const CClientDoc& doc, Cell cell) {
    // Has to be asked before the move is made; afterwards NextMoves speaks of the new position.
    for (const CClientDoc::NextMove& next : doc.NextMoves())
        if (next.move == cell)
            return true;
    return false;
}

// After `cell` was played at position c of the record `moves`: the record keeps its first c
// moves and goes on with `cell` (and, when it entered a continuation, with that continuation's
// line); the record is modified unless the move was the current line's next one.
std::string Played(const CClientDoc& doc, const MoveArray& moves, int32_t c, Cell cell,
                   bool entered, bool modified) {
    // Take the line A, B, C at c = 1. Playing B leaves the line whole and the flag as it was;
    // playing a new move D makes the line A, D and sets the flag.
    MoveArray expected(moves.begin(), moves.begin() + c);
    expected.push_back(cell);
    // Capped at the moves the document has, so a move that was not recorded shows as a size
    // mismatch and not as a read past the end.
    const auto shown = static_cast<size_t>(std::min<int32_t>(doc.moveCount(), c + 1));
    if (auto fault = CompareMoves(
            MoveArray(doc.moves().begin(), doc.moves().begin() + static_cast<ptrdiff_t>(shown)),
            expected, "record after a move");
        !fault.empty())
        return fault;
    if (!entered && doc.moveCount() != c + 1)
        return "a new move kept moves after it on the line";
    const bool sameLine =
        c < static_cast<int32_t>(moves.size()) && moves[static_cast<size_t>(c)] == cell;
    if (doc.curMove() != c + 1 || doc.IsModified() != (modified || !sameLine))
        return "a move left the position or the modified flag behind";
    return {};
}

} // namespace

// Runs one command and judges it against a snapshot, so the values below must be taken before the
// switch touches the document. With compareWithPlain false the comparisons of whole positions are
// skipped, while moves, flags, counts and latest-move fields are still checked.
std::string Apply(CClientDoc& doc, const Action& a, bool compareWithPlain) {
    const int32_t c = doc.curMove();
    const int32_t n = doc.moveCount();
    const bool modified = doc.IsModified();
    const int32_t annotations = doc.annotations().count();
    const MoveArray moves = doc.moves();
    // The moves stay; the flag is set when `modifies` (star marks are saved), else unchanged.
    auto sameMoves = [&](bool modifies) -> std::string {
        if (auto fault = CompareMoves(doc.moves(), moves, "record"); !fault.empty())
            return fault;
        if (doc.IsModified() != (modified || modifies))
            return "the modified flag changed";
        return {};
    };
    auto unchangedRecord = [&]() { return sameMoves(false); };
    auto landedAt = [&](int32_t expected) -> std::string {
        if (auto fault = unchangedRecord(); !fault.empty())
            return fault;
        if (doc.curMove() != expected)
            return "at position " + std::to_string(doc.curMove()) + ", expected " +
                   std::to_string(expected);
        if (doc.annotations().count() != annotations)
            return "stepping changed the annotations";
        return {};
    };

    // Relies on the stepping commands standing together in Command, from BackOne to ForwardToEnd.
    const bool step = a.command >= Command::BackOne && a.command <= Command::ForwardToEnd;
    const bool compare = compareWithPlain;
    const PositionView viewBefore = compare && step ? ViewOf(doc.position()) : PositionView{};
    const Latest latestBefore = LatestOf(doc);
    // The position before a command of play, for doing the command the plain way.
    Position plain = compare && !step ? doc.position() : Position{};
    // Points into the local copy `moves`, not into the document, so it stays valid whatever the
    // command does. It is null at the start, where there is no latest move.
    const Cell* latestCell = c >= 1 ? &moves[static_cast<size_t>(c - 1)] : nullptr;
    auto matchesPlain = [&](const char* what) -> std::string {
        if (!compare)
            return {};
        if (auto fault = CompareViews(ViewOf(doc.position()), ViewOf(plain)); !fault.empty())
            return std::string(what) + ": " + fault;
        return {};
    };
    // Lays the document's own moves and annotations from scratch. It shows that the position fits
    // the record, not that the record is right, so callers check the moves first.
    auto matchesReplay = [&](int32_t p, const char* what) -> std::string {
        if (!compare)
            return {};
        const Position laid = PlainPosition(doc.moves(), doc.annotations(), p);
        if (auto fault = CompareViews(ViewOf(doc.position()), ViewOf(laid)); !fault.empty())
            return std::string(what) + ": " + fault;
        return {};
    };
    // A step to position p shows the plainly laid position after p moves; a step that cannot
    // move changes nothing. The latest-move fields describe move p, and keep their values when
    // no move is laid.
    auto stepped = [&](int32_t p, const Latest& latestAtStart) -> std::string {
        if (auto fault = landedAt(p); !fault.empty())
            return fault;
        // The step had nowhere to go, as with forward one when c is already n; the view from
        // before the command is then the reference.
        if (p == c) {
            if (compare)
                if (auto fault = CompareViews(ViewOf(doc.position()), viewBefore); !fault.empty())
                    return "a step that could not move changed the position: " + fault;
            if (!(LatestOf(doc) == latestBefore))
                return "a step that could not move changed the latest-move fields";
            return {};
        }
        if (compare) {
            const Position laid = PlainPosition(doc.moves(), doc.annotations(), p);
            if (auto fault = CompareViews(ViewOf(doc.position()), ViewOf(laid)); !fault.empty())
                return "position " + std::to_string(p) + ": " + fault;
        }
        // At position 0 there is no move to describe, so the caller says what the fields should
        // still hold.
        const Latest want = p > 0 ? LatestOfMove(doc.moves(), p) : latestAtStart;
        if (!(LatestOf(doc) == want))
            return "the latest-move fields do not describe move " + std::to_string(p);
        return {};
    };

    switch (a.command) {
    case Command::LeftClick: {
        // The expected answer comes from the display board alone; CanPlayAt and PlayMoveAt must
        // both agree with it.
        const bool free = IsOnBoard(a.x, a.y) && doc.displayBoard().at(a.x, a.y) == STONE_EMPTY;
        if (doc.CanPlayAt(a.x, a.y) != free)
            return "CanPlayAt disagrees with the display board";
        const Board board = doc.displayBoard();
        const bool entered = Continues(doc, {a.x, a.y});
        const bool played = doc.PlayMoveAt(a.x, a.y);
        if (played != free)
            return played ? "played on an occupied or off-board point" : "a free point refused";
        if (!played) {
            if (auto fault = unchangedRecord(); !fault.empty())
                return fault;
            if (doc.curMove() != c || !(doc.displayBoard() == board))
                return "a refused click changed the position";
            return {};
        }
        // A move that a continuation already starts with goes into it, as a step would;
        // another branches the record, keeping what followed.
        if (auto fault = Played(doc, moves, c, {a.x, a.y}, entered, modified); !fault.empty())
            return fault;
        if (!(LatestOf(doc) == LatestOfMove(doc.moves(), c + 1)))
            return "the latest-move fields do not describe the move";
        // Entering a continuation also brings in the annotations stored along it, which a plain
        // move on the old position would not show, so the whole position is laid again.
        if (entered)
            return matchesReplay(c + 1, "the move");
        // The colour comes from the number of the new move, c + 1, as in the document's own
        // numbering.
        PlayPlainly(plain, {a.x, a.y}, GetMoveColor(c + 1).value);
        return matchesPlain("the move");
    }
    case Command::RightClick: {
        const bool onStone = IsOnBoard(a.x, a.y) && doc.displayBoard().at(a.x, a.y) != STONE_EMPTY;
        const int32_t before = onStone ? doc.displayBoard().at(a.x, a.y) : STONE_EMPTY;
        // Copied whole and not just counted, so that a change to the marks that leaves their
        // number the same still calls for the modified flag.
        const std::vector<CellList> marksBefore = doc.annotations().cellLists();
        doc.RightClick(a.tool, a.x, a.y);
        if (auto fault = sameMoves(doc.annotations().cellLists() != marksBefore); !fault.empty())
            return fault;
        if (!(LatestOf(doc) == latestBefore))
            return "a right click changed the latest-move fields";
        RightClickPlainly(plain, a.tool, {a.x, a.y}, latestCell);
        if (auto fault = matchesPlain("the right click"); !fault.empty())
            return fault;
        if (doc.curMove() != c)
            return "a right click moved the replay position";
        const int32_t after = IsOnBoard(a.x, a.y) ? doc.displayBoard().at(a.x, a.y) : 0;
        const bool starTool = a.tool == RClickTool::BlackStar || a.tool == RClickTool::WhiteStar ||
                              a.tool == RClickTool::Restore;
        // Tools that set no mark also end up with RESTORE_FLOWER here; that has no effect, because
        // `mark` counts only together with starTool.
        const FlowerMark& mark = a.tool == RClickTool::BlackStar   ? BLACK_STAR
                                 : a.tool == RClickTool::WhiteStar ? WHITE_STAR
                                                                   : RESTORE_FLOWER;
        // A mark is expected only where the stone before the click was one of the two values the
        // tool accepts, hence the need for `before`.
        const bool marks =
            onStone && starTool && (before == mark.accepted1 || before == mark.accepted2);
        // At most one annotation may be added, and only by a click that marks. No growth is
        // accepted even then.
        const int32_t grown = doc.annotations().count() - annotations;
        if (grown != 0 && !(marks && grown == 1))
            return "the annotations grew by " + std::to_string(grown);
        if (onStone && (a.tool == RClickTool::DeleteString || a.tool == RClickTool::DeleteStone) &&
            after != STONE_EMPTY)
            return "the deleted stone is still there, " + std::to_string(after);
        // A starred string may be captured at once; a restored flower never is.
        if (marks && after != mark.display && !(after == STONE_EMPTY && mark.rule != STONE_FLOWER))
            return "the marked stone shows " + std::to_string(after);
        return {};
    }
    case Command::Pass: {
        const bool entered = Continues(doc, PASS_CELL);
        doc.OnPass();
        if (auto fault = Played(doc, moves, c, PASS_CELL, entered, modified); !fault.empty())
            return "a pass was not recorded as the latest entry: " + fault;
        if (!(LatestOf(doc) == LatestOfMove(doc.moves(), c + 1)))
            return "the latest-move fields do not describe the pass";
        // Nothing on the points of play changes, unless a step into a continuation laid it again.
        return entered ? matchesReplay(c + 1, "the pass") : matchesPlain("the pass");
    }
    case Command::PassToEighth: {
        const bool entered = Continues(doc, PASS_TO_EIGHTH_CELL);
        doc.OnPassToEighth();
        // Passes fill the current ten up to its eighth move. At c = 23, r is 3 and end is 28, so
        // five passes are made; at c = 28, r is 8 and nothing may change.
        const int32_t r = c % 10;
        if (r > 7)
            return landedAt(c);
        const int32_t end = c + 8 - r;
        // Moves may follow `end` only if the first pass went into a continuation. The flag must be
        // set exactly when the line came out different or it was set before.
        if (doc.curMove() != end || doc.moveCount() < end || (!entered && doc.moveCount() != end) ||
            doc.IsModified() != (modified || doc.moves() != moves))
            return "passes to the eighth ended at " + std::to_string(doc.curMove());
        if (auto fault = CompareMoves(MoveArray(doc.moves().begin(), doc.moves().begin() + c),
                                      MoveArray(moves.begin(), moves.begin() + c), "record");
            !fault.empty())
            return fault;
        for (int32_t i = c; i < end; ++i)
            if (!(doc.moves()[static_cast<size_t>(i)] == PASS_TO_EIGHTH_CELL))
                return "entry " + std::to_string(i) + " is not a pass to the eighth";
        if (!(LatestOf(doc) == LatestOfMove(doc.moves(), end)))
            return "the latest-move fields do not describe the last pass";
        // Passes lay no stones, so `plain` needs no change to stand for the expected position.
        return entered ? matchesReplay(end, "the passes") : matchesPlain("the passes");
    }
    case Command::ClearStars:
        doc.ClearStars();
        // Clearing counts as a change only if there was an annotation to remove.
        if (auto fault = sameMoves(annotations > 0); !fault.empty())
            return fault;
        if (doc.curMove() != c || doc.annotations().count() != 0 || HasStar(doc.displayBoard()))
            return "stars remain after clearing them";
        if (!(LatestOf(doc) == latestBefore))
            return "clearing the stars changed the latest-move fields";
        ClearStarsPlainly(plain, latestCell);
        return matchesPlain("clearing the stars");
    case Command::BackOne:
        doc.BackOne();
        return stepped(std::max(0, c - 1), latestBefore);
    case Command::ForwardOne:
        doc.ForwardOne();
        return stepped(std::min(n, c + 1), latestBefore);
    case Command::BackTen:
        doc.BackTen();
        // Ten single steps: reaching the start from move 2 or later, the last step laid move 1.
        return stepped(std::max(0, c - 10), c >= 2 ? LatestOfMove(moves, 1) : latestBefore);
    case Command::ForwardTen:
        doc.ForwardTen();
        return stepped(std::min(n, c + 10), latestBefore);
    case Command::BackToStart: {
        doc.BackToStart();
        // Compared with a position put through Clear(), not with one merely constructed, as
        // Clear() defines the start.
        Position empty;
        empty.Clear();
        if (!NoStoneOnTheBoard(doc.displayBoard()) || !NoStoneOnTheBoard(doc.ruleBoard()))
            return "stones remain at the start";
        if (compare)
            if (auto fault = CompareViews(ViewOf(doc.position()), ViewOf(empty)); !fault.empty())
                return "back to the start: " + fault;
        // A jump to the start lays no move, so the fields keep their values, unlike BackTen, which
        // passes through move 1 on its way.
        if (!(LatestOf(doc) == latestBefore))
            return "back to the start changed the latest-move fields";
        return landedAt(0);
    }
    case Command::ForwardToEnd:
        doc.ForwardToEnd();
        return stepped(n, latestBefore);
    case Command::SaveAndReopen:
        return CheckSaveAndReopen(doc);
    case Command::New:
        if (!doc.OnNewDocument())
            return "a new record was refused";
        // The capacity is checked as well as the count: a new record has to give its memory back,
        // not just empty the array.
        if (doc.moveCount() != 0 || doc.moves().capacity() != 0 || doc.curMove() != 0 ||
            doc.IsModified() || doc.annotations().count() != 0 || doc.title() != "Triq" ||
            !doc.pathName().empty() || !NoStoneOnTheBoard(doc.displayBoard()))
            return "a new record is not empty, unmodified and untitled";
        return {};
    }
    return "an unknown command";
}

// Starts from a fixed new document, so the same bytes give the same run. A last action cut short
// is dropped and does not count as a fault.
std::string RunCommandBytes(Bytes bytes) {
    CClientDoc doc;
    doc.SetCheckpointInterval(CHECKPOINT_INTERVAL, CHECKPOINT_LIMIT);
    doc.OnNewDocument();
    ByteReader in(bytes);
    Action a;
    for (int i = 0; Decode(in, a); ++i) {
        // The general consistency check runs only after Apply is satisfied, so the more specific
        // message wins.
        std::string fault = Apply(doc, a);
        if (fault.empty())
            fault = CheckConsistency(doc);
        if (!fault.empty())
            return "action " + std::to_string(i) + " (" + Describe(a) + "): " + fault;
    }
    return {};
}

// ---- Writing inputs ---------------------------------------------------------------------------

namespace {

// Takes the first match, so repeated entries of OPS encode as the lowest index: 0 for a corner
// click, 10 for a click anywhere, 12 for a right click, 18 for a pass. A pair missing from the
// table aborts, as no byte could stand for it.
uint8_t OpByte(Op op, Command command) {
    for (size_t i = 0; i < OPS.size(); ++i)
        if (OPS[i].op == op && OPS[i].command == command)
            return static_cast<uint8_t>(i);
    std::abort();
}

bool InCorner(int v) { return v >= 1 && v <= BOARD_LINES && (v <= 8 || v >= 12); }

} // namespace

// The reverse of DecodeCorner, valid only for values that InCorner accepts; others would spill
// into neighbouring bits. x = 3 gives 2 and y = BOARD_LINES - 1 gives 0x88, together 0x8A.
void ActionWriter::Point(int x, int y) {
    uint8_t p = 0;
    p |= static_cast<uint8_t>(x <= 8 ? x - 1 : (BOARD_LINES - x) | 0x40);
    p |= static_cast<uint8_t>(y <= 8 ? (y - 1) << 3 : (BOARD_LINES - y) << 3 | 0x80);
    m_bytes.push_back(p);
}

// -1 to 22 become bytes 0 to 23, the first of the repeats DecodeCoordinate knows. Other values
// must be in FAR: 40 is its entry 21 and becomes 0xF5. A value in neither place cannot be written
// and aborts.
void ActionWriter::Coordinate(int v) {
    if (v >= -1 && v <= 22) {
        m_bytes.push_back(static_cast<uint8_t>(v + 1));
        return;
    }
    const auto it = std::find(FAR.begin(), FAR.end(), v);
    if (it == FAR.end())
        std::abort();
    m_bytes.push_back(static_cast<uint8_t>(0xE0 + (it - FAR.begin())));
}

// Uses the short form when both coordinates allow it; either way Decode gives back the same click.
ActionWriter& ActionWriter::Left(int x, int y) {
    if (!InCorner(x) || !InCorner(y))
        return LeftAnywhere(x, y);
    m_bytes.push_back(OpByte(Op::LeftCorner, Command::LeftClick));
    Point(x, y);
    return *this;
}

ActionWriter& ActionWriter::LeftAnywhere(int x, int y) {
    m_bytes.push_back(OpByte(Op::LeftAnywhere, Command::LeftClick));
    Coordinate(x);
    Coordinate(y);
    return *this;
}

ActionWriter& ActionWriter::Right(RClickTool tool, int x, int y) {
    if (!InCorner(x) || !InCorner(y))
        return RightAnywhere(tool, x, y);
    m_bytes.push_back(OpByte(Op::Right, Command::RightClick));
    // The tool's number leaves bit 7 clear, which tells Decode that a single corner byte follows.
    m_bytes.push_back(static_cast<uint8_t>(tool));
    Point(x, y);
    return *this;
}

ActionWriter& ActionWriter::RightAnywhere(RClickTool tool, int x, int y) {
    m_bytes.push_back(OpByte(Op::Right, Command::RightClick));
    // Bit 7 announces two coordinate bytes; without it Decode would take x for a corner byte and y
    // for the start of the next action.
    m_bytes.push_back(static_cast<uint8_t>(static_cast<int>(tool) | 0x80));
    Coordinate(x);
    Coordinate(y);
    return *this;
}

ActionWriter& ActionWriter::Do(Command command) {
    // Clicks need coordinates, which this form has no place for.
    if (command == Command::LeftClick || command == Command::RightClick)
        std::abort();
    m_bytes.push_back(OpByte(Op::Plain, command));
    return *this;
}

// Picks the shortest form for an action, so a decoded sequence may come out in different bytes
// that still decode to the same actions.
ActionWriter& ActionWriter::Add(const Action& a) {
    switch (a.command) {
    case Command::LeftClick:
        return Left(a.x, a.y);
    case Command::RightClick:
        return Right(a.tool, a.x, a.y);
    default:
        return Do(a.command);
    }
}

} // namespace triqcheck
