// The tree of variations at scale: records whose trees are a million nodes, a line a million
// moves deep, a hundred thousand branch points along one line and every continuation of one
// position, each opened from its bytes, saved, stepped and switched; and switching lines at move
// 60,000 of a dense game of 70,000 beside stepping there.
#include "bench/recordgen.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr Cell ALT{10, 10}; // the first move of every variation, never a pass

struct Shape {
    MoveArray line;
    OffLineMoves offLine;
};

// `count` moves off the line after the listed move `parent`, passes after the first: a run.
void Run(OffLineMoves& v, int32_t parent, int32_t count) {
    for (int32_t k = 0; k < count; ++k) {
        const auto index = static_cast<int32_t>(v.moves.size());
        v.moves.push_back({k == 0 ? parent : index - 1, k == 0 ? ALT : PASS_CELL, k > 0});
    }
}

Shape MakeShape(int kind) {
    Shape s;
    switch (kind) {
    case 0: // a million nodes: 1,000 runs of 999 moves beside a line of 1,000
        s.line.assign(1000, PASS_CELL);
        for (int32_t k = 0; k < 1000; ++k)
            Run(s.offLine, -(k + 1), 999);
        break;
    case 1: // a variation a million moves deep beside a line of one move
        s.line.assign(1, PASS_CELL);
        Run(s.offLine, -1, 1000000);
        break;
    case 2: // 100,000 branch points along one line, one alternative at each
        s.line.assign(100000, PASS_CELL);
        for (int32_t k = 0; k < 100000; ++k)
            s.offLine.moves.push_back({-(k + 1), ALT, false});
        break;
    default: { // every point of play as a continuation of the position after 10 moves, each
               // followed by a run of 276 passes: 100,000 nodes from one position
        s.line.assign(20, PASS_CELL);
        for (int x = 1; x <= BOARD_LINES; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y) {
                const auto index = static_cast<int32_t>(s.offLine.moves.size());
                s.offLine.moves.push_back({-11, Cell{x, y}, false});
                for (int32_t k = 0; k < 276; ++k)
                    s.offLine.moves.push_back(
                        {k == 0 ? index : static_cast<int32_t>(s.offLine.moves.size()) - 1,
                         PASS_CELL, true});
            }
        break;
    }
    }
    return s;
}

const char* const NAMES[] = {"million_nodes", "million_deep", "branches_along_a_line",
                             "every_point_at_one_position"};

const std::string& FileOf(int kind) {
    static std::map<int, std::string> files;
    std::string& file = files[kind];
    if (file.empty()) {
        const Shape s = MakeShape(kind);
        RecordExtras extras;
        extras.variations = s.offLine;
        std::ostringstream out;
        WriteRecord(out, s.line, extras);
        file = out.str();
    }
    return file;
}

std::unique_ptr<CClientDoc> Open(int kind) {
    auto doc = std::make_unique<CClientDoc>();
    std::istringstream in(FileOf(kind));
    doc->ReadRecordFrom(in);
    return doc;
}

void BM_TreeOpen(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(NAMES[kind]);
    FileOf(kind);
    for (auto _ : state) {
        auto doc = Open(kind);
        benchmark::DoNotOptimize(doc->tree().size());
        state.counters["nodes"] = doc->tree().size();
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = static_cast<double>(FileOf(kind).size()) / 1e6;
}

void BM_TreeSave(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(NAMES[kind]);
    auto doc = Open(kind);
    for (auto _ : state) {
        std::ostringstream out;
        doc->WriteRecordTo(out);
        benchmark::DoNotOptimize(out.str().size());
    }
}

// The rows of the tree pane and of the batch verb `tree`.
void BM_TreeRows(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(NAMES[kind]);
    auto doc = Open(kind);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc->TreeRows().size());
}

// Into the first variation of the deepest or widest point and back: the whole run comes onto the
// record and goes off it again.
void BM_TreeSwitch(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(NAMES[kind]);
    auto doc = Open(kind);
    const int32_t point = kind == 3 ? 10 : kind == 0 ? 500 : kind == 2 ? 50000 : 0;
    doc->GoToMove(point);
    for (auto _ : state) {
        doc->EnterContinuation(kind == 3 ? 200 : 1);
        doc->BackOne();
        doc->EnterContinuation(0);
        doc->BackOne();
    }
    state.counters["switch_us"] = benchmark::Counter(
        2.0 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Stepping at the end of the variation a million moves deep, once it is the current line.
void BM_TreeStepDeep(benchmark::State& state) {
    auto doc = Open(1);
    doc->EnterContinuation(1);
    doc->ForwardToEnd();
    for (auto _ : state) {
        doc->BackOne();
        doc->ForwardOne();
    }
    state.counters["moves"] = doc->moveCount();
}

// A dense game of 70,000 entries with a second line from move 60,000: switching between the two
// at move 60,001 beside one step back and forward there.
CClientDoc& Dense() {
    static std::unique_ptr<CClientDoc> doc;
    if (!doc) {
        doc = std::make_unique<CClientDoc>();
        GenerateGame(*doc, 70000);
        doc->GoToMove(60000);
        for (int x = 1; x <= BOARD_LINES && doc->moveCount() == 70000; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y)
                if (doc->CanPlayAt(x, y) && !(doc->moves()[60000] == Cell{x, y})) {
                    doc->PlayMoveAt(x, y);
                    break;
                }
    }
    return *doc;
}

void BM_SwitchAt60000Of70000(benchmark::State& state) {
    CClientDoc& doc = Dense();
    doc.GoToMove(60001);
    for (auto _ : state) {
        if (doc.CanPreviousVariation())
            doc.PreviousVariation();
        else
            doc.NextVariation();
    }
    state.counters["moves"] = doc.moveCount();
}

void BM_StepAt60000Of70000(benchmark::State& state) {
    CClientDoc& doc = Dense();
    doc.GoToMove(60001);
    for (auto _ : state) {
        doc.BackOne();
        doc.ForwardOne();
    }
}

// What the switch must not cost: laying the game from the start to move 60,001, no copy at hand.
void BM_ReplayFromStartTo60000(benchmark::State& state) {
    CClientDoc& doc = Dense();
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetCheckpointInterval(64);
        doc.BackToStart();
        state.ResumeTiming();
        doc.GoToMove(60001);
    }
}

} // namespace

BENCHMARK(BM_TreeOpen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeSave)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeRows)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeSwitch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeStepDeep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchAt60000Of70000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepAt60000Of70000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayFromStartTo60000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
