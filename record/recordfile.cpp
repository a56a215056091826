#include "recordfile.h"

#include "bytes.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>

namespace {

constexpr uint32_t LONG_FORM = 0xFFFF;
// Entries are read in blocks of this many, so memory follows what the file really holds.
constexpr size_t BLOCK_ENTRIES = 4096;
constexpr size_t MAX_ENTRIES = 0x7FFFFFFF;

// Reads up to n bytes; returns how many arrived.
size_t ReadSome(std::istream& in, unsigned char* p, size_t n) {
    in.read(reinterpret_cast<char*>(p), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount());
}

} // namespace

namespace {

// Reads the stated entries; returns false when the file ends inside them. After an entry that
// cannot be kept the rest are passed over, so that what follows them can still be found.
bool ReadEntries(std::istream& in, RecordReadResult& result) {
    std::vector<unsigned char> block(BLOCK_ENTRIES * 8);
    uint64_t remaining = result.claimed;
    bool keeping = true;
    while (remaining > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, BLOCK_ENTRIES));
        const size_t bytes = ReadSome(in, block.data(), want * 8);
        const size_t whole = bytes / 8;
        for (size_t i = 0; i < whole && keeping; ++i) {
            const Cell c{static_cast<int32_t>(Le32(&block[i * 8])),
                         static_cast<int32_t>(Le32(&block[i * 8 + 4]))};
            // A move number is a signed 32-bit value: nothing beyond that can be replayed.
            keeping = IsRecordCell(c) && result.moves.size() < MAX_ENTRIES;
            if (keeping)
                result.moves.push_back(c);
        }
        if (whole < want)
            return false;
        remaining -= want;
    }
    return true;
}

} // namespace

RecordReadResult ReadRecord(std::istream& in) {
    RecordReadResult result;
    std::array<unsigned char, 4> field{};
    const size_t got = ReadSome(in, field.data(), 2);
    if (got == 0)
        return result; // an empty file is an empty record
    if (got < 2) {
        result.status = RecordReadResult::Status::BadFormat;
        return result;
    }
    uint64_t n = Le16(field.data());
    if (n == LONG_FORM) {
        if (ReadSome(in, field.data(), 4) < 4) {
            result.status = RecordReadResult::Status::BadFormat;
            return result;
        }
        n = Le32(field.data());
    }
    result.claimed = n;
    const bool whole = ReadEntries(in, result);
    result.kept = result.moves.size();
    if (result.claimed > 0 && result.kept == 0) {
        result.status = RecordReadResult::Status::NotARecord;
        return result;
    }
    if (whole) {
        const ExtraBlockStatus block = ReadExtraBlock(in, result.extras);
        // Variations that do not fit the moves read are dropped, the rest is kept.
        if (!result.extras.variations.empty() &&
            !CheckOffLineMoves(result.extras.variations, result.moves).empty()) {
            result.extras.variations = {};
            result.extrasDamaged = true;
        }
        if (block == ExtraBlockStatus::Damaged || block == ExtraBlockStatus::ReadWithoutVariations)
            result.extrasDamaged = true;
    }
    return result;
}

bool WriteRecord(std::ostream& out, const MoveArray& moves, const RecordExtras& extras) {
    const uint64_t n = moves.size();
    std::vector<char> bytes;
    bytes.reserve(6 + 8 * moves.size());
    if (n < LONG_FORM) {
        PutLe(bytes, static_cast<uint32_t>(n), 2);
    } else {
        PutLe(bytes, LONG_FORM, 2);
        PutLe(bytes, static_cast<uint32_t>(n), 4);
    }
    for (const Cell c : moves) {
        PutLe(bytes, static_cast<uint32_t>(c.x), 4);
        PutLe(bytes, static_cast<uint32_t>(c.y), 4);
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string block = EncodeExtraBlock(extras);
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.flush();
    return static_cast<bool>(out);
}
