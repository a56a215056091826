// What a record file holds beside its moves: the star annotations, the comments, the game
// information and any chunks of types this program does not know, kept to be written back.
// They travel in an optional block after the entries, which readers of the bare format never
// reach (docs/record-format.md gives the layout).
#pragma once

#include "record/annotations.h"
#include "record/gameinfo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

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

    bool empty() const {
        return annotations.count() == 0 && comments.empty() && info.empty() &&
               unknownChunks.empty();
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
};

// Reads the block that may follow the entries. Only a sound block changes the extras. No length
// in the block is trusted: what is read is bounded by what the stream holds.
ExtraBlockStatus ReadExtraBlock(std::istream& in, RecordExtras& extras);
