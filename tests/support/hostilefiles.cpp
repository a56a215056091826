/*
 * Streams records to their destination piece by piece, so that the size of a file on the disk is
 * not also needed in memory. The binary writers start from the same single move. Those with a
 * block hand a small generator to WriteWithChunk, which runs it twice: once for the CRC that
 * stands ahead of the data, once for the data itself. A generator must therefore give the same
 * bytes for the same offset both times.
 */
#include "hostilefiles.h"

#include "record/bytes.h"
#include "record/recordextras.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

// One move, black at (4, 4).
std::string OneMove() {
    std::string bytes;
    PutLe(bytes, 1, 2);
    PutLe(bytes, 4);
    PutLe(bytes, 4);
    return bytes;
}

// The record, then a block of one chunk of `length` bytes whose contents `part` gives piece by
// piece (called with a buffer to fill and the offset reached; returns the bytes filled).
template <typename Part>
bool WriteWithChunk(std::ostream& out, const char (&tag)[5], uint64_t length, Part part) {
    // The CRC covers the chunk's header and its bytes: one pass to compute it, one to write.
    std::string head(tag, 4);
    // Sizes are stored in 32 bits and cast without a check, so length plus the 8 bytes of this
    // header must stay below 4 GiB.
    PutLe(head, static_cast<uint32_t>(length));
    std::vector<char> piece(1 << 20);
    uint32_t crc = Crc32(head.data(), head.size());
    // part must return at least 1 while done is short of length, or this loop never ends.
    for (uint64_t done = 0; done < length;) {
        const size_t n = part(piece, done);
        crc = Crc32(piece.data(), n, crc);
        done += n;
    }
    std::string block = OneMove() + "TRIQ";
    PutLe(block, 1, 2);
    PutLe(block, 0, 2);
    PutLe(block, static_cast<uint32_t>(head.size() + length));
    PutLe(block, crc);
    block += head;
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    for (uint64_t done = 0; done < length;) {
        const size_t n = part(piece, done);
        out.write(piece.data(), static_cast<std::streamsize>(n));
        done += n;
    }
    return static_cast<bool>(out.flush());
}

// `count`, then each annotation's move number and no cells.
size_t StarPart(std::vector<char>& piece, uint64_t done, uint64_t count) {
    size_t n = 0;
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            piece[n++] = static_cast<char>(v >> (8 * i));
    };
    if (done == 0)
        put(static_cast<uint32_t>(count));
    // Entries are never split, which keeps this division exact. The first piece of 1,048,576 bytes
    // takes the count and 131,071 entries, 1,048,572 bytes in all; the next call gets (1,048,572 -
    // 4) / 8 = 131,071 as its first move number.
    uint64_t next = done == 0 ? 0 : (done - 4) / 8;
    while (next < count && n + 8 <= piece.size()) {
        put(static_cast<uint32_t>(next++));
        put(0);
    }
    return n;
}

} // namespace

bool WriteRecordWithComment(const std::string& path, uint64_t bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // One comment: on move 0, its length, its text.
    std::string head;
    PutLe(head, 1);
    PutLe(head, 0);
    PutLe(head, static_cast<uint32_t>(bytes));
    const uint64_t total = head.size() + bytes;
    return WriteWithChunk(out, "NOTE", total, [&](std::vector<char>& piece, uint64_t done) {
        const auto n = static_cast<size_t>(std::min<uint64_t>(total - done, piece.size()));
        // done + i is the offset within the chunk: its first 12 bytes come from head, the rest is
        // filler.
        for (size_t i = 0; i < n; ++i)
            piece[i] = done + i < head.size() ? head[done + i] : 'x';
        return n;
    });
}

bool WriteRecordWithEmptyStars(const std::string& path, uint64_t count) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return WriteWithChunk(
        out, "STAR", 4 + 8 * count,
        [count](std::vector<char>& piece, uint64_t done) { return StarPart(piece, done, count); });
}

std::string RecordWithEmptyStars(uint64_t count) {
    std::ostringstream out;
    WriteWithChunk(out, "STAR", 4 + 8 * count, [count](std::vector<char>& piece, uint64_t done) {
        return StarPart(piece, done, count);
    });
    return out.str();
}

bool WriteSparseRecord(const std::string& path, uint64_t size) {
    {
        // The stream closes at the end of this scope, before truncate sets the length through the
        // path; the range it adds reads as zeros.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = OneMove();
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush())
            return false;
    }
    return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

bool WriteTextRecordWithComments(const std::string& path, int moves, uint64_t bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "Triq 文本棋谱\n\n";
    // One copy of the comment serves every move, so memory grows with bytes but not with moves.
    const std::string comment(bytes, 'x');
    for (int i = 1; i <= moves; ++i)
        out << i
            << (i % 10 >= 9 || i % 10 == 0 ? " 花"
                : i % 2                    ? " 黑"
                                           : " 白")
            << " 虚着 # " << comment << '\n';
    return static_cast<bool>(out.flush());
}
