// Writes a generated game (bench/recordgen.h) as a record file, for measuring the program with
// a long record open:
//
//   triq_bench_write_record ENTRIES FILE.tqp [SEED | passes | points]
//
// With `passes` or `points`, the record is the long record of passes only or of points of play
// drawn at random (LongRecordMoves), without star marks.
#include "bench/recordgen.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ENTRIES FILE.tqp [SEED]\n", argv[0]);
        return 2;
    }
    const long entries = std::strtol(argv[1], nullptr, 10);
    if (entries < 0 || entries > 10000000) {
        std::fprintf(stderr, "%s: ENTRIES must lie in 0..10000000\n", argv[0]);
        return 2;
    }
    const std::string kind = argc > 3 ? argv[3] : "";
    CClientDoc doc;
    if (kind == "passes" || kind == "points")
        doc.RestoreRecord(LongRecordMoves(static_cast<int32_t>(entries), kind == "points"), 0);
    else
        GenerateGame(doc, static_cast<int32_t>(entries),
                     argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 7);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!out || !doc.WriteRecordTo(out) || !out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    std::printf("%d entries written to %s\n", doc.moveCount(), argv[2]);
    return 0;
}
