// Replay and editing at any record length, beside the literal procedures (a full rebuild from
// move 1 for every step, every pass entered into the string lists, every sweep over the whole
// list). Records of 400, 5,000 and 70,000 entries; positions near the start (100), the middle and
// the end.
#include "bench/recordgen.h"
#include "tests/reference/literal.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>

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

// Literal steps: a rebuild of the whole position from move 1, once per single step.
void LiteralSteps(benchmark::State& state, int32_t target, int steps) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < steps; ++i)
            benchmark::DoNotOptimize(
                literal::LiteralPosition(doc.moves(), doc.annotations(), target, 0, 0, ""));
    }
}
void LiteralBackOne(benchmark::State& s) {
    LiteralSteps(s, At(int(s.range(1)), int32_t(s.range(0))) - 1, 1);
}
void LiteralForwardOne(benchmark::State& s) {
    LiteralSteps(s, At(int(s.range(1)), int32_t(s.range(0))), 1);
}
void LiteralTenSteps(benchmark::State& s) {
    LiteralSteps(s, At(int(s.range(1)), int32_t(s.range(0))) - 5, 10);
}

void ForwardToEndFromStart(benchmark::State& state) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        doc.BackToStart();
        state.SetIterationTime(Seconds([&] { doc.ForwardToEnd(); }));
    }
}
void LiteralForwardToEndFromStart(benchmark::State& state) {
    CClientDoc& doc = Game(static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(literal::LiteralForwardToEnd(doc.moves(), doc.annotations(), 0));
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

// The literal procedures at 70,000 entries take seconds: one run each.
void LiteralPositions(benchmark::internal::Benchmark* b) {
    Positions(b);
    b->Iterations(1);
}

} // namespace

BENCHMARK(BackOne)->Apply(Positions)->UseManualTime();
BENCHMARK(LiteralBackOne)->Apply(LiteralPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(ForwardOne)->Apply(Positions)->UseManualTime();
BENCHMARK(LiteralForwardOne)->Apply(LiteralPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(BackTen)->Apply(Positions)->UseManualTime();
BENCHMARK(ForwardTen)->Apply(Positions)->UseManualTime();
BENCHMARK(LiteralTenSteps)->Apply(LiteralPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(BackToStart)
    ->Apply(Positions)
    ->UseManualTime()
    ->Iterations(20); // its undo is a forward to the end
BENCHMARK(ForwardToEndFromStart)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LiteralForwardToEndFromStart)->Apply(Sizes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayMove)->Apply(Positions)->UseManualTime()->Iterations(20);
BENCHMARK(StarClick)->Apply(Positions);
BENCHMARK(OpenRecord)->Apply(Sizes);
BENCHMARK(SaveRecord)->Apply(Sizes);

BENCHMARK_MAIN();
