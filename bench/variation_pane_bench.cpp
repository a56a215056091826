// The 变化 pane with a large tree, in the window: a line of 50,000 passes with another move
// beside every one of them (100,000 moves in all, 100,000 rows), the worst shape for the pane,
// whose rows are all runs of one move. Timed, each until no event is left to handle: showing the
// pane (the rows read and the first paint), a step forward, a switch of the line (Up) and a
// move played at the end of the line, all with the pane shown, and the switch and the move with
// the pane hidden.
#include "bench/benchstats.h"
#include "bench/qtbench.h"
#include "commands/commandids.h"
#include "dialogs/scripteddialogs.h"
#include "input/commandset.h"
#include "window/mainframe.h"
#include "window/variationpane.h"
#include "window/variationtreemodel.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int32_t LINE = 50000;

// The line of passes, then from its end back to its start a point played beside each pass;
// then back into the first pass, so that the current line is the first pass and the point
// beside the second.
void PlayBranchedLine(CClientDoc& doc) {
    for (int32_t k = 0; k < LINE; ++k)
        doc.OnPass();
    for (int32_t k = LINE - 1; k >= 0; --k) {
        doc.GoToMove(k);
        doc.PlayMoveAt(1 + k % 19, 1 + (k / 19) % 19);
    }
    doc.BackToStart();
    const std::vector<CClientDoc::NextMove> next = doc.NextMoves();
    for (size_t i = 0; i < next.size(); ++i)
        if (!IsOnBoard(next[i].move))
            doc.EnterContinuation(static_cast<int32_t>(i));
}

double Timed(const std::function<void()>& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void VariationPaneWithALargeTree(benchmark::State& state) {
    CClientDoc doc;
    CScriptedDialogs dialogs;
    auto frame = std::make_unique<CMainFrame>(doc, dialogs);
    doc.OnNewDocument();
    PlayBranchedLine(doc);
    ShowExposed(*frame);
    QApplication::processEvents();
    CCommandSet& commands = frame->commands();
    std::vector<double> show, step, change, play, hidden, hiddenSwitch;
    for (auto _ : state) {
        // The same move with the pane hidden: what the rest of the window and the document cost.
        commands.run(ID_FORWARD_TO_END);
        QApplication::processEvents();
        hidden.push_back(Timed([&] { doc.OnPass(); }));
        frame->history().undo();
        doc.GoToMove(2);
        QApplication::processEvents();
        hiddenSwitch.push_back(Timed([&] { commands.run(ID_PREV_VARIATION); }));
        frame->history().undo();
        doc.GoToMove(1);
        QApplication::processEvents();
        show.push_back(Timed([&] { commands.run(ID_VARIATION_PANE); }));
        step.push_back(Timed([&] { commands.run(ID_FORWARD_ONE); }));
        CCommandSet::RunResult switched = CCommandSet::RunResult::Unknown;
        change.push_back(Timed([&] { switched = commands.run(ID_PREV_VARIATION); }));
        commands.run(ID_FORWARD_TO_END);
        QApplication::processEvents();
        play.push_back(Timed([&] { doc.OnPass(); }));
        state.SetIterationTime(show.back() / 1e3);
        if (switched != CCommandSet::RunResult::Ran ||
            frame->variationPane().model()->rowTotal() < 2 * LINE)
            state.SkipWithError("the line did not switch, or the pane does not hold the tree");
        // Back to where the iteration started, the pane hidden again.
        frame->history().undo();
        frame->history().undo();
        commands.run(ID_VARIATION_PANE);
        QApplication::processEvents();
    }
    state.counters["rows"] = frame->variationPane().model()->rowTotal();
    state.counters["show_ms"] = Median(show);
    state.counters["step_ms"] = Median(step);
    state.counters["switch_ms"] = Median(change);
    state.counters["play_ms"] = Median(play);
    state.counters["play_hidden_ms"] = Median(hidden);
    state.counters["switch_hidden_ms"] = Median(hiddenSwitch);
}
BENCHMARK(VariationPaneWithALargeTree)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// What the pane's reading costs by itself: the document's rows of the same tree, and the model
// made from them without a view.
void RowsOfALargeTree(benchmark::State& state) {
    CClientDoc doc;
    doc.OnNewDocument();
    PlayBranchedLine(doc);
    CVariationTreeModel model;
    const bool withModel = state.range(0) != 0;
    for (auto _ : state) {
        if (withModel) {
            benchmark::DoNotOptimize(model.setRows(doc));
        } else {
            benchmark::DoNotOptimize(doc.TreeRows());
        }
    }
    state.counters["rows"] = static_cast<double>(doc.TreeRows().size());
}
BENCHMARK(RowsOfALargeTree)->Arg(0)->Arg(1)->ArgName("model")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
