// Replay and editing at any record length, beside the plain replay (tests/support/reference.h:
// a full rebuild from move 1 for every step, every sweep over the whole list) and beside the rule
// floor (the same entries laid with the rule primitives alone). Records of 400, 5,000 and 70,000
// entries; positions near the start (100), the middle and the end.
#include "bench/benchstats.h"
#include "bench/recordgen.h"
#include "tests/support/reference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

const int32_t SIZES[] = {400, 5000, 70000};

// One generated game per size, kept for all benchmarks.
CClientDoc& Game(int32_t entries) {
    static std::map<int32_t, std::unique_ptr<CClientDoc>> games;
    auto& doc = games[entries];
    if (!doc) {
        doc = std::make_unique<CClientDoc>();
        GenerateGame(*doc, entries);
    }
    return *doc;
}

// The positions measured: near the start, the middle, the end.
int32_t At(int which, int32_t entries) {
    switch (which) {
    case 0:
        return 100;
    case 1:
        return entries / 2;
    default:
        return entries;
    }
}

void StepTo(CClientDoc& doc, int32_t p) {
    while (doc.curMove() > p)
        doc.BackTen();
    while (doc.curMove() < p)
        doc.ForwardOne();
}

template <typename F> double Seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A step command timed alone; `undo` brings the position back untimed.
void StepBench(benchmark::State& state, void (CClientDoc::*step)(), void (CClientDoc::*undo)(),
               int32_t from) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    StepTo(doc, from);
    (doc.*step)(); // warm: checkpoints as a session has them
    (doc.*undo)();
    StepTo(doc, from);
    for (auto _ : state) {
        state.SetIterationTime(Seconds([&] { (doc.*step)(); }));
        (doc.*undo)();
        StepTo(doc, from);
    }
    state.counters["checkpoint_KiB"] = static_cast<double>(doc.checkpoints().bytes()) / 1024;
}

void BackOne(benchmark::State& s) {
    const auto n = static_cast<int32_t>(s.range(0));
    StepBench(s, &CClientDoc::BackOne, &CClientDoc::ForwardOne, At(int(s.range(1)), n));
}
void ForwardOne(benchmark::State& s) {
    const auto n = static_cast<int32_t>(s.range(0));
    StepBench(s, &CClientDoc::ForwardOne, &CClientDoc::BackOne, At(int(s.range(1)), n) - 1);
}
void BackTen(benchmark::State& s) {
    const auto n = static_cast<int32_t>(s.range(0));
    StepBench(s, &CClientDoc::BackTen, &CClientDoc::ForwardTen, At(int(s.range(1)), n));
}
void ForwardTen(benchmark::State& s) {
    const auto n = static_cast<int32_t>(s.range(0));
    StepBench(s, &CClientDoc::ForwardTen, &CClientDoc::BackTen, At(int(s.range(1)), n) - 10);
}
void BackToStart(benchmark::State& s) {
    const auto n = static_cast<int32_t>(s.range(0));
    StepBench(s, &CClientDoc::BackToStart, &CClientDoc::ForwardToEnd, At(int(s.range(1)), n));
}

// Plain steps: a rebuild of the whole position from move 1, once per single step.
void PlainSteps(benchmark::State& state, int32_t target, int steps) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i)
            benchmark::DoNotOptimize(
                triqcheck::PlainPosition(doc.moves(), doc.annotations(), target));
    }
}
void PlainBackOne(benchmark::State& s) {
    PlainSteps(s, At(int(s.range(1)), int32_t(s.range(0))) - 1, 1);
}
void PlainForwardOne(benchmark::State& s) {
    PlainSteps(s, At(int(s.range(1)), int32_t(s.range(0))), 1);
}
void PlainTenSteps(benchmark::State& s) {
    PlainSteps(s, At(int(s.range(1)), int32_t(s.range(0))) - 5, 10);
}

void ForwardToEndFromStart(benchmark::State& state) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        doc.BackToStart();
        state.SetIterationTime(Seconds([&] { doc.ForwardToEnd(); }));
    }
}
void PlainForwardToEndFromStart(benchmark::State& state) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(triqcheck::PlainForwardToEnd(doc.moves(), doc.annotations(), 0));
}

// ---- Beside the rule floor ---------------------------------------------------------------

// The rule floor: the first `count` entries laid onto the empty board with the rule primitive
// that replay lays a move with (LayEntry), without star marks, with no copies of positions, no
// latest-move fields and no view. Returns the strings captured.
int32_t LayAtTheFloor(const MoveArray& moves, int32_t count) {
    Position p;
    p.Clear();
    for (int32_t n = 1; n <= count; ++n)
        LayEntry(p, moves[static_cast<size_t>(n - 1)], GetMoveColor(n).value);
    return p.m_nCaptureCount;
}

// The generated game of each size as a record file, in a folder of its own that goes at exit.
struct RecordFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("triq-bench-" + std::to_string(static_cast<long>(getpid())));
    RecordFolder() { std::filesystem::create_directories(path); }
    ~RecordFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

std::string RecordFile(int32_t entries) {
    static const RecordFolder folder;
    const auto path = folder.path / ("r" + std::to_string(entries) + ".tqp");
    if (!std::filesystem::exists(path)) {
        std::ofstream out(path, std::ios::binary);
        Game(entries).WriteRecordTo(out);
    }
    return path.string();
}

// Opens a record file the way the window, the export and the thumbnail do.
bool Open(CClientDoc& doc, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in.is_open() && doc.ReadRecordFrom(in).ok();
}

template <typename F> double Micros(F&& f) { return Seconds(std::forward<F>(f)) * 1e6; }

enum Kind { WITH_MARKS, OPENED_FILE };
enum Replay { FORWARD_TO_END, GO_TO_END, THUMBNAIL_RECORD };

// The rule floor and one replay of the whole record, in turn in every iteration, so that both see
// the same load; the medians of each and their ratio as counters. The generated game has star
// marks, and so has the same game opened from its file (the marks are kept in the file's block
// after the entries). Each replay starts from the start of a
// document without copies of positions, as one just opened: forward to the end, go to the last
// move (which lays the marks), and what a thumbnail does before it paints (open the file, forward
// to the end).
void ReplayBesideFloor(benchmark::State& state) {
    const auto entries = static_cast<int32_t>(state.range(0));
    const auto kind = static_cast<Kind>(state.range(1));
    const auto replay = static_cast<Replay>(state.range(2));
    if (kind == WITH_MARKS && replay == THUMBNAIL_RECORD) {
        state.SkipWithError("a thumbnail reads a record file");
        return;
    }
    const std::string path = RecordFile(entries);
    CClientDoc marked;
    GenerateGame(marked, entries);
    CClientDoc opened;
    Open(opened, path);
    CClientDoc& doc = kind == WITH_MARKS ? marked : opened;
    std::vector<double> floor, times;
    for (auto _ : state) {
        floor.push_back(
            Micros([&] { benchmark::DoNotOptimize(LayAtTheFloor(doc.moves(), entries)); }));
        doc.BackToStart();
        doc.SetCheckpointInterval(doc.checkpoints().interval()); // drops every copy
        switch (replay) {
        case FORWARD_TO_END:
            times.push_back(Micros([&] { doc.ForwardToEnd(); }));
            break;
        case GO_TO_END:
            times.push_back(Micros([&] { doc.GoToMove(entries); }));
            break;
        case THUMBNAIL_RECORD:
            times.push_back(Micros([&] {
                CClientDoc fresh;
                Open(fresh, path);
                fresh.ForwardToEnd();
                benchmark::DoNotOptimize(fresh.displayBoard().cells());
            }));
            break;
        }
        if (replay != THUMBNAIL_RECORD && doc.curMove() != entries)
            state.SkipWithError("the replay did not reach the end");
    }
    const double f = Median(floor);
    const double t = Median(times);
    state.counters["floor_us"] = f;
    state.counters["replay_us"] = t;
    state.counters["per_floor"] = f > 0 ? t / f : 0;
}

void FloorCases(benchmark::internal::Benchmark* b) {
    for (const int32_t n : SIZES) {
        for (const int kind : {WITH_MARKS, OPENED_FILE})
            for (const int replay : {FORWARD_TO_END, GO_TO_END})
                b->Args({n, kind, replay});
        b->Args({n, OPENED_FILE, THUMBNAIL_RECORD});
    }
    b->ArgNames({"entries", "file", "replay"});
    b->Unit(benchmark::kMicrosecond);
}

// A step back right after forward to the end, and the step after it, on an opened record.
void BackOneAfterForwardToEnd(benchmark::State& state) {
    const auto entries = static_cast<int32_t>(state.range(0));
    CClientDoc doc;
    Open(doc, RecordFile(entries));
    std::vector<double> first, second;
    for (auto _ : state) {
        doc.BackToStart();
        doc.SetCheckpointInterval(doc.checkpoints().interval());
        doc.ForwardToEnd();
        first.push_back(Micros([&] { doc.BackOne(); }));
        second.push_back(Micros([&] { doc.BackOne(); }));
    }
    state.counters["first_us"] = Median(first);
    state.counters["second_us"] = Median(second);
}

// ---- Long records -------------------------------------------------------------------------

enum LongKind { PASSES, RANDOM_POINTS };

std::string LongRecordBytes(int32_t entries, LongKind kind) {
    std::ostringstream out;
    WriteRecord(out, LongRecordMoves(entries, kind == RANDOM_POINTS));
    return out.str();
}

// What the window does with a long record: open it, go to the end (the first time, without
// copies of positions), then step back one and ten. Each iteration opens the record into a new
// document. Reports the medians of each part and the bytes the copies of positions take then.
void LongRecord(benchmark::State& state) {
    const auto entries = static_cast<int32_t>(state.range(0));
    const std::string bytes = LongRecordBytes(entries, static_cast<LongKind>(state.range(1)));
    std::vector<double> open, end, back, backTen;
    double kept = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<CClientDoc>();
        std::istringstream in(bytes);
        open.push_back(Micros([&] { doc->ReadRecordFrom(in); }));
        end.push_back(Micros([&] { doc->ForwardToEnd(); }));
        back.push_back(Micros([&] { doc->BackOne(); }));
        backTen.push_back(Micros([&] { doc->BackTen(); }));
        if (doc->curMove() != entries - 11)
            state.SkipWithError("the steps did not reach their positions");
        kept = static_cast<double>(doc->checkpoints().bytes());
        state.SetIterationTime((open.back() + end.back()) / 1e6);
    }
    state.counters["open_ms"] = Median(open) / 1e3;
    state.counters["end_ms"] = Median(end) / 1e3;
    state.counters["back_us"] = Median(back);
    state.counters["back_ten_us"] = Median(backTen);
    state.counters["checkpoint_KiB"] = kept / 1024;
    state.counters["B_per_entry"] = kept / entries;
}

// Playing a move: at the end it appends; elsewhere it cuts the record. The game is generated
// afresh (untimed) for every cutting play.
Cell EmptyPoint(const CClientDoc& doc) {
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (doc.CanPlayAt(x, y))
                return {x, y};
    return {0, 0};
}
void PlayMove(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const int32_t at = At(int(state.range(1)), n);
    CClientDoc doc;
    for (auto _ : state) {
        if (doc.moveCount() != n || at != n) {
            GenerateGame(doc, n);
            StepTo(doc, at);
        }
        const Cell c = EmptyPoint(doc);
        state.SetIterationTime(Seconds([&] { doc.PlayMoveAt(c.x, c.y); }));
        if (at == n)
            doc.BackOne(); // the next play at the end replaces this one
        else
            doc.OnNewDocument();
    }
}

// A right click with the black-star tool on a flower string, then the white star back.
void StarClick(benchmark::State& state) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    StepTo(doc, At(int(state.range(1)), int32_t(state.range(0))));
    Cell flower{0, 0};
    for (int x = 1; x <= BOARD_LINES && flower.x == 0; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (const int32_t v = doc.displayBoard().at(x, y);
                v == STONE_FLOWER || v == STONE_FLOWER_WHITESTAR) {
                flower = {x, y};
                break;
            }
    bool black = true;
    for (auto _ : state) {
        doc.RightClick(black ? RClickTool::BlackStar : RClickTool::WhiteStar, flower.x, flower.y);
        black = !black;
    }
    doc.BackOne(); // leave a replayed position for the next benchmark
    doc.ForwardOne();
}

void OpenRecord(benchmark::State& state) {
    std::stringstream file;
    Game(static_cast<int32_t>(state.range(0))).WriteRecordTo(file);
    const std::string bytes = file.str();
    CClientDoc doc;
    for (auto _ : state) {
        std::istringstream in(bytes);
        benchmark::DoNotOptimize(doc.ReadRecordFrom(in));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void SaveRecord(benchmark::State& state) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        std::ostringstream out;
        doc.WriteRecordTo(out);
        benchmark::DoNotOptimize(out.str().size());
    }
}

void Positions(benchmark::internal::Benchmark* b) {
    for (const int32_t n : SIZES)
        for (int where = 0; where < 3; ++where)
            b->Args({n, where});
    b->ArgNames({"entries", "at"});
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (const int32_t n : SIZES)
        b->Args({n});
    b->ArgNames({"entries"});
}

// The plain replay at 70,000 entries take seconds: one run each.
void PlainPositions(benchmark::internal::Benchmark* b) {
    Positions(b);
    b->Iterations(1);
}

} // namespace

BENCHMARK(BackOne)->Apply(Positions)->UseManualTime();
BENCHMARK(PlainBackOne)->Apply(PlainPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(ForwardOne)->Apply(Positions)->UseManualTime();
BENCHMARK(PlainForwardOne)->Apply(PlainPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(BackTen)->Apply(Positions)->UseManualTime();
BENCHMARK(ForwardTen)->Apply(Positions)->UseManualTime();
BENCHMARK(PlainTenSteps)->Apply(PlainPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(BackToStart)
    ->Apply(Positions)
    ->UseManualTime()
    ->Iterations(20); // its undo is a forward to the end
BENCHMARK(ForwardToEndFromStart)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainForwardToEndFromStart)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplayBesideFloor)->Apply(FloorCases);
BENCHMARK(BackOneAfterForwardToEnd)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongRecord)
    ->ArgsProduct({{70000, 1000000}, {PASSES}})
    ->ArgNames({"entries", "kind"})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LongRecord)
    ->ArgsProduct({{70000, 1000000}, {RANDOM_POINTS}})
    ->ArgNames({"entries", "kind"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlayMove)->Apply(Positions)->UseManualTime()->Iterations(20);
BENCHMARK(StarClick)->Apply(Positions);
BENCHMARK(OpenRecord)->Apply(Sizes);
BENCHMARK(SaveRecord)->Apply(Sizes);

BENCHMARK_MAIN();
