// What a record file holds beside its moves: the star annotations, the comments, the game
// information and any chunks of types this program does not know, kept to be written back.
// They travel in an optional block after the entries, which readers of the bare format never
// reach (docs/record-format.md gives the layout).
#pragma once

#include "record/annotations.h"
#include "record/gameinfo.h"
#include "record/variationtree.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// Limits that keep what a record takes in memory in proportion to its file. A block beyond
// them is refused as damaged (the moves are kept); the document cuts a comment or a field of
// the game information entered by hand to the limit, so that what it saves reads back.
// The whole block, its header and chunks.
inline constexpr uint32_t MAX_EXTRA_BLOCK_BYTES = 256u << 20;
// A comment, or one field of the game information, in UTF-8 bytes.
inline constexpr size_t MAX_NOTE_TEXT_BYTES = 1u << 20;
// The star annotations may take in memory, counting STAR_ANNOTATION_MEMORY for each and 12
// bytes a cell, at most twice the bytes of their chunk and STAR_MEMORY_ALLOWANCE: marks of a
// few cells cost about what they take in the file, marks without cells far more (some 70 000
// of those are taken).
inline constexpr uint64_t STAR_ANNOTATION_MEMORY = 256;
inline constexpr uint64_t STAR_MEMORY_ALLOWANCE = 16u << 20;

// The text cut to at most `limit` bytes, at the start of a UTF-8 character.
std::string CutText(std::string text, size_t limit = MAX_NOTE_TEXT_BYTES);

// A chunk of the block as it was read: its four-byte type and its bytes.
struct RecordChunk {
    std::array<char, 4> tag{};
    std::string data;
    friend bool operator==(const RecordChunk&, const RecordChunk&) = default;
};

struct RecordExtras {
    StarAnnotations annotations;
    std::map<int32_t, std::string> comments; // move number -> UTF-8 text; 0 is the whole game
    GameInfo info;
    std::vector<RecordChunk> unknownChunks; // in the order they were read
    OffLineMoves variations;                // the moves off the current line

    bool empty() const {
        return annotations.count() == 0 && comments.empty() && info.empty() &&
               unknownChunks.empty() && variations.empty();
    }
    friend bool operator==(const RecordExtras&, const RecordExtras&) = default;
};

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320), continued from crc.
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

// The block for the extras; empty when there is nothing in them.
std::string EncodeExtraBlock(const RecordExtras& extras);

enum class ExtraBlockStatus {
    None,    // nothing follows, or bytes that do not start with the block's tag
    Read,    // a sound block, now in the extras
    Damaged, // a block that fails its check, is cut short or is of an unknown version
    // A sound block whose chunk of variations does not decode: read without the variations.
    ReadWithoutVariations,
};

// Reads the block that may follow the entries. Only a sound block changes the extras. No length
// in the block is trusted: what is read is bounded by what the stream holds and by the limits
// above.
ExtraBlockStatus ReadExtraBlock(std::istream& in, RecordExtras& extras);
