// The block after the entries of a record file. All integers are little-endian.
//
//   "TRIQ"  version (u16, 1)  reserved (u16, 0)  length (u32)  CRC-32 of the chunks (u32)
//   chunks: type (4 bytes)  length (u32)  that many bytes; one after another, `length` in all
//
// Chunk types: "STAR" the star annotations, "NOTE" the comments, "INFO" the game information,
// "VARS" the moves off the current line (variations), with their comments and marks.
// Each known type is written at most once and only when it has something to hold.
#include "recordextras.h"

#include "bytes.h"

#include <algorithm>
#include <array>
#include <istream>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<char, 4> BLOCK_TAG{'T', 'R', 'I', 'Q'};
constexpr uint16_t BLOCK_VERSION = 1;
constexpr size_t HEADER_REST = 12; // version, reserved, length, CRC after the tag
constexpr std::array<char, 4> STAR_TAG{'S', 'T', 'A', 'R'};
constexpr std::array<char, 4> NOTE_TAG{'N', 'O', 'T', 'E'};
constexpr std::array<char, 4> INFO_TAG{'I', 'N', 'F', 'O'};
constexpr std::array<char, 4> VARS_TAG{'V', 'A', 'R', 'S'};
// The block is read in pieces of this size, so memory follows what the file really holds.
constexpr size_t PIECE = 64 * 1024;

// Entry i is what eight shift steps make of the byte i, so Crc32 can take a whole byte per lookup.
// For i = 128, seven plain shifts bring the set bit down to 1 and the eighth step turns it into
// 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

void PutText(std::string& out, const std::string& text) {
    PutLe(out, static_cast<uint32_t>(text.size()));
    out += text;
}

// The length counts the data alone, not the eight bytes of tag and length before it; DecodeChunks
// steps from chunk to chunk by it.
void PutChunk(std::string& out, const std::array<char, 4>& tag, const std::string& data) {
    out.append(tag.data(), tag.size());
    PutLe(out, static_cast<uint32_t>(data.size()));
    out += data;
}

// Reads little-endian fields off bytes, never past their end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : m_rest(bytes) {}
    bool atEnd() const { return m_rest.empty(); }
    size_t left() const { return m_rest.size(); }
    bool U32(uint32_t& v) {
        if (m_rest.size() < 4)
            return false;
        v = Le32(m_rest.data());
        m_rest.remove_prefix(4);
        return true;
    }
    bool I32(int32_t& v) {
        uint32_t u = 0;
        if (!U32(u))
            return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool Take(size_t n, std::string_view& out) {
        if (m_rest.size() < n)
            return false;
        out = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        return true;
    }
    bool Text(std::string& text) {
        uint32_t n = 0;
        std::string_view bytes;
        if (!U32(n) || n > MAX_NOTE_TEXT_BYTES || !Take(n, bytes))
            return false;
        text.assign(bytes);
        return true;
    }

private:
    std::string_view m_rest;
};

// Reads count marked cells (i32 x, i32 y, i32 value each), refusing a cell off the board or a
// value that is no flower. Each cell takes 12 bytes, so a count beyond what is left is refused
// before any room is made for it.
bool ReadMarkCells(Cursor& in, uint32_t count, std::vector<Cell>& cells,
                   std::vector<int32_t>& values) {
    if (count > in.left() / 12)
        return false;
    cells.reserve(count);
    values.reserve(count);
    for (uint32_t j = 0; j < count; ++j) {
        Cell c;
        int32_t v = 0;
        in.I32(c.x);
        in.I32(c.y);
        in.I32(v);
        if (!IsOnBoard(c) || !IsFlower(v))
            return false;
        cells.push_back(c);
        values.push_back(v);
    }
    return true;
}

// An annotation with two cells takes 4 + 4 + 2 * 12 = 32 bytes. Index i must mean the same
// annotation in keyOf, the cell lists and the value lists, and a value list must be as long as its
// cell list.
std::string EncodeStars(const StarAnnotations& a) {
    // The annotations go in the order of their indices, each under its move number, so that
    // filing them again in that order gives the same store.
    const std::vector<int32_t> keyOf = a.KeysInOrder();
    std::string out;
    PutLe(out, static_cast<uint32_t>(a.count()));
    for (size_t i = 0; i < keyOf.size(); ++i) {
        const CellList& cells = a.cellLists()[i];
        const ValueList& values = a.valueLists()[i];
        PutLe(out, static_cast<uint32_t>(keyOf[i]));
        PutLe(out, static_cast<uint32_t>(cells.size()));
        for (size_t j = 0; j < cells.size(); ++j) {
            PutLe(out, static_cast<uint32_t>(cells[j].x));
            PutLe(out, static_cast<uint32_t>(cells[j].y));
            PutLe(out, static_cast<uint32_t>(values[j]));
        }
    }
    return out;
}

bool DecodeStars(std::string_view bytes, StarAnnotations& out) {
    Cursor in(bytes);
    uint32_t count = 0;
    if (!in.U32(count))
        return false;
    const uint64_t allowed = 2 * uint64_t{bytes.size()} + STAR_MEMORY_ALLOWANCE;
    uint64_t memory = 0;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t key = 0;
        uint32_t cells = 0;
        if (!in.I32(key) || key < 0 || out.IndexOf(key) >= 0 || !in.U32(cells))
            return false;
        memory += STAR_ANNOTATION_MEMORY + 12 * uint64_t{cells};
        if (memory > allowed)
            return false;
        StarMarks marks;
        if (!ReadMarkCells(in, cells, marks.cells, marks.values))
            return false;
        out.AddAnnotation(key, marks);
    }
    return in.atEnd();
}

// The map yields its keys in ascending order, which DecodeComments insists on. It also refuses
// negative move numbers and empty texts, which CClientDoc::SetComment does not store.
std::string EncodeComments(const std::map<int32_t, std::string>& comments) {
    std::string out;
    PutLe(out, static_cast<uint32_t>(comments.size()));
    for (const auto& [move, text] : comments) {
        PutLe(out, static_cast<uint32_t>(move));
        PutText(out, text);
    }
    return out;
}

bool DecodeComments(std::string_view bytes, std::map<int32_t, std::string>& out) {
    Cursor in(bytes);
    uint32_t count = 0;
    if (!in.U32(count))
        return false;
    // Starting at -1 lets move 0 through as the first key and refuses negative numbers with the
    // same comparison.
    int32_t previous = -1;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t move = 0;
        std::string text;
        // Move numbers rise strictly, so none comes twice.
        if (!in.I32(move) || move <= previous || !in.Text(text) || text.empty())
            return false;
        previous = move;
        out.emplace_hint(out.end(), move, std::move(text));
    }
    return in.atEnd();
}

// The fields of the game information in the order the chunk holds them.
constexpr std::string GameInfo::*INFO_FIELDS[] = {
    &GameInfo::black, &GameInfo::white,  &GameInfo::date, &GameInfo::place,
    &GameInfo::event, &GameInfo::result, &GameInfo::note,
};

// A text is known only by its place in INFO_FIELDS, so empty ones are written too. Reordering that
// table would swap fields in existing files, and adding to it would make DecodeInfo refuse chunks
// written before.
std::string EncodeInfo(const GameInfo& info) {
    std::string out;
    for (const auto field : INFO_FIELDS)
        PutText(out, info.*field);
    return out;
}

bool DecodeInfo(std::string_view bytes, GameInfo& out) {
    Cursor in(bytes);
    for (const auto field : INFO_FIELDS)
        if (!in.Text(out.*field))
            return false;
    return in.atEnd();
}

// The moves off the current line, one entry each until the chunk ends (no count is stored):
//   parent (i32: an earlier entry's index, or -(n + 1) for the point after n moves of the line)
//   x, y (i32)  flags (u8: 1 the flag of OffLineMoves::Move, 2 a comment follows, 4 marks follow)
//   [comment: u32 length, UTF-8]  [marks: u32 count, count x (i32 x, i32 y, i32 value)]
// Whether the entries fit the line is checked once the line is known (CheckOffLineMoves).
constexpr uint8_t VARS_FLAG = 1, VARS_COMMENT = 2, VARS_MARKS = 4;

std::string EncodeVariations(const OffLineMoves& v) {
    std::string out;
    size_t comment = 0, marks = 0;
    for (size_t i = 0; i < v.moves.size(); ++i) {
        const OffLineMoves::Move& m = v.moves[i];
        const bool hasComment =
            comment < v.comments.size() && v.comments[comment].first == static_cast<int32_t>(i);
        const bool hasMarks =
            marks < v.marks.size() && v.marks[marks].first == static_cast<int32_t>(i);
        PutLe(out, static_cast<uint32_t>(m.parent));
        PutLe(out, static_cast<uint32_t>(m.move.x));
        PutLe(out, static_cast<uint32_t>(m.move.y));
        out.push_back(static_cast<char>((m.flag ? VARS_FLAG : 0) | (hasComment ? VARS_COMMENT : 0) |
                                        (hasMarks ? VARS_MARKS : 0)));
        if (hasComment)
            PutText(out, v.comments[comment++].second);
        if (hasMarks) {
            const NodeMarks& n = v.marks[marks++].second;
            PutLe(out, static_cast<uint32_t>(n.cells.size()));
            for (size_t j = 0; j < n.cells.size(); ++j) {
                PutLe(out, static_cast<uint32_t>(n.cells[j].x));
                PutLe(out, static_cast<uint32_t>(n.cells[j].y));
                PutLe(out, static_cast<uint32_t>(n.values[j]));
            }
        }
    }
    return out;
}

bool DecodeVariations(std::string_view bytes, OffLineMoves& out) {
    Cursor in(bytes);
    // Room for as many entries as the bytes can hold, 13 at least each, and no more.
    out.moves.reserve(bytes.size() / 13);
    while (!in.atEnd()) {
        OffLineMoves::Move m;
        std::string_view flagByte;
        if (!in.I32(m.parent) || !in.I32(m.move.x) || !in.I32(m.move.y) || !in.Take(1, flagByte))
            return false;
        const auto flags = static_cast<uint8_t>(flagByte[0]);
        if ((flags & ~(VARS_FLAG | VARS_COMMENT | VARS_MARKS)) != 0 || !IsRecordCell(m.move) ||
            m.parent >= static_cast<int64_t>(out.moves.size()))
            return false;
        m.flag = (flags & VARS_FLAG) != 0;
        const auto index = static_cast<int32_t>(out.moves.size());
        out.moves.push_back(m);
        if (flags & VARS_COMMENT) {
            std::string text;
            if (!in.Text(text) || text.empty())
                return false;
            out.comments.emplace_back(index, std::move(text));
        }
        if (flags & VARS_MARKS) {
            uint32_t cells = 0;
            NodeMarks marks;
            if (!in.U32(cells) || cells == 0 ||
                !ReadMarkCells(in, cells, marks.cells, marks.values))
                return false;
            out.marks.emplace_back(index, std::move(marks));
        }
    }
    return true;
}

bool DecodeChunks(std::string_view bytes, RecordExtras& out, bool& variationsDamaged) {
    Cursor in(bytes);
    bool seenStars = false, seenComments = false, seenInfo = false, seenVariations = false;
    const auto once = [](bool& seen) { return !std::exchange(seen, true); };
    while (!in.atEnd()) {
        std::string_view tagBytes, data;
        uint32_t length = 0;
        if (!in.Take(4, tagBytes) || !in.U32(length) || !in.Take(length, data))
            return false;
        std::array<char, 4> tag{};
        std::copy(tagBytes.begin(), tagBytes.end(), tag.begin());
        bool sound = true;
        if (tag == STAR_TAG)
            sound = once(seenStars) && DecodeStars(data, out.annotations);
        else if (tag == NOTE_TAG)
            sound = once(seenComments) && DecodeComments(data, out.comments);
        else if (tag == INFO_TAG)
            sound = once(seenInfo) && DecodeInfo(data, out.info);
        else if (tag == VARS_TAG) {
            // A damaged chunk of variations costs only the variations.
            if (!once(seenVariations) || !DecodeVariations(data, out.variations)) {
                out.variations = {};
                variationsDamaged = true;
            }
        } else
            out.unknownChunks.push_back({tag, std::string(data)});
        if (!sound)
            return false;
    }
    return true;
}

} // namespace

std::string CutText(std::string text, size_t limit) {
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // Back over continuation bytes (10xxxxxx) to the start of the character cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// The inversion on entry undoes the one on exit, so Crc32(b, m, Crc32(a, n)) equals the CRC of a
// followed by b. With a size of 0 the result is crc itself.
uint32_t Crc32(const void* data, size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    const auto* p = static_cast<const unsigned char*>(data);
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string EncodeExtraBlock(const RecordExtras& extras) {
    if (extras.empty())
        return {};
    std::string chunks;
    if (extras.annotations.count() > 0)
        PutChunk(chunks, STAR_TAG, EncodeStars(extras.annotations));
    if (!extras.comments.empty())
        PutChunk(chunks, NOTE_TAG, EncodeComments(extras.comments));
    if (!extras.info.empty())
        PutChunk(chunks, INFO_TAG, EncodeInfo(extras.info));
    if (!extras.variations.empty())
        PutChunk(chunks, VARS_TAG, EncodeVariations(extras.variations));
    for (const RecordChunk& chunk : extras.unknownChunks)
        PutChunk(chunks, chunk.tag, chunk.data);

    std::string block(BLOCK_TAG.data(), BLOCK_TAG.size());
    block.push_back(static_cast<char>(BLOCK_VERSION & 0xFF));
    block.push_back(static_cast<char>(BLOCK_VERSION >> 8));
    block.append(2, '\0');
    PutLe(block, static_cast<uint32_t>(chunks.size()));
    PutLe(block, Crc32(chunks.data(), chunks.size()));
    return block + chunks;
}

ExtraBlockStatus ReadExtraBlock(std::istream& in, RecordExtras& extras) {
    std::array<char, 4> tag{};
    in.read(tag.data(), tag.size());
    if (in.gcount() < 4 || tag != BLOCK_TAG)
        return ExtraBlockStatus::None;
    std::array<char, HEADER_REST> header{};
    in.read(header.data(), header.size());
    if (static_cast<size_t>(in.gcount()) < header.size())
        return ExtraBlockStatus::Damaged;
    const uint32_t version = Le16(&header[0]);
    if (version != BLOCK_VERSION)
        return ExtraBlockStatus::Damaged;
    const uint32_t length = Le32(&header[4]);
    const uint32_t crc = Le32(&header[8]);
    if (length > MAX_EXTRA_BLOCK_BYTES - BLOCK_TAG.size() - HEADER_REST)
        return ExtraBlockStatus::Damaged;

    std::string chunks;
    while (chunks.size() < length) {
        const size_t have = chunks.size();
        const size_t want = std::min<size_t>(length - have, PIECE);
        chunks.resize(have + want);
        in.read(chunks.data() + have, static_cast<std::streamsize>(want));
        if (static_cast<size_t>(in.gcount()) < want)
            return ExtraBlockStatus::Damaged;
    }
    if (Crc32(chunks.data(), chunks.size()) != crc)
        return ExtraBlockStatus::Damaged;
    RecordExtras read;
    bool variationsDamaged = false;
    if (!DecodeChunks(chunks, read, variationsDamaged))
        return ExtraBlockStatus::Damaged;
    extras = std::move(read);
    return variationsDamaged ? ExtraBlockStatus::ReadWithoutVariations : ExtraBlockStatus::Read;
}
