// The recovery writer following a run of changes: passes and moves one after another on a
// record that grows, with the writer on, until everything is on the disk. The cost per change
// stays the same however long the record is (the journal takes what changed, a full copy is
// written only once the journal is as large as the record), so 100,000 changes cost ten times
// 10,000. Beside it, the same run without the writer.
#include "files/recoverywriter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

void Changes(CClientDoc& doc, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        // A move now and then, so the record is more than passes.
        if (i % 10 == 0 && doc.CanPlayAt(int(1 + i / 10 % 19), int(1 + i / 190 % 19)))
            doc.PlayMoveAt(int(1 + i / 10 % 19), int(1 + i / 190 % 19));
        else
            doc.OnPass();
    }
}

void WithRecoveryWriter(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        CClientDoc doc;
        doc.OnNewDocument();
        CRecoveryWriter writer(doc, dir.path());
        if (!writer.isActive()) {
            state.SkipWithError("no recovery folder");
            return;
        }
        Changes(doc, state.range(0));
        writer.flush();
        benchmark::DoNotOptimize(doc.moveCount());
        state.PauseTiming();
        doc.OnNewDocument(); // the file goes, untimed
        writer.flush();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void WithoutRecoveryWriter(benchmark::State& state) {
    for (auto _ : state) {
        CClientDoc doc;
        doc.OnNewDocument();
        Changes(doc, state.range(0));
        benchmark::DoNotOptimize(doc.moveCount());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(WithRecoveryWriter)
    ->ArgName("changes")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(WithoutRecoveryWriter)
    ->ArgName("changes")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
