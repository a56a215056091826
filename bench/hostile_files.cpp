// Writes the records that cost the most memory for their size, for bench/hostile_memory.sh:
//
//   triq_bench_hostile_files DIR
//
// comment-1mb.tqp (a comment at the limit), comment-64mb.tqp (beyond it), stars-70k.tqp (about
// the most empty star marks a block may hold), stars-8m.tqp (8 M of them, 64 MB: beyond), hole.tqp
// (a 10-byte record before a hole of 20 GB) and state/triq/left.recovery (stars-8m.tqp left by a
// copy that died).
#include "record/recordextras.h"
#include "record/recoveryformat.h"
#include "tests/support/hostilefiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    constexpr uint64_t MB = 1 << 20;
    std::filesystem::create_directories(dir + "/state/triq");
    const std::string recovery = EncodeRecovery("", "left", 1, RecordWithEmptyStars(8 * MB));
    std::ofstream left(dir + "/state/triq/left.recovery", std::ios::binary | std::ios::trunc);
    left.write(recovery.data(), static_cast<std::streamsize>(recovery.size()));
    const bool ok = WriteRecordWithComment(dir + "/comment-1mb.tqp", MAX_NOTE_TEXT_BYTES) &&
                    WriteRecordWithComment(dir + "/comment-64mb.tqp", 64 * MB) &&
                    WriteRecordWithEmptyStars(dir + "/stars-70k.tqp", 70000) &&
                    WriteRecordWithEmptyStars(dir + "/stars-8m.tqp", 8 * MB) &&
                    WriteSparseRecord(dir + "/hole.tqp", uint64_t{20} << 30) && left.flush();
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], dir.c_str());
        return 1;
    }
    return 0;
}
