// Going to the end of a long record in the window, as the user does right after opening it: the
// command, the repaint of the board and whatever else the window updates, until no event is left
// to handle. Records of 70,000 and 1,000,000 passes (the longest records a session makes) and of
// 70,000 points of play drawn at random, written as files and opened through the window's own
// Open. Each iteration opens the record again into a new window, so that every go to the end is
// the first one; the window's resident size after it is reported beside the time.
#include "bench/benchstats.h"
#include "bench/floorframe.h"
#include "bench/qtbench.h"
#include "bench/recordgen.h"
#include "commands/commandids.h"
#include "dialogs/scripteddialogs.h"
#include "input/commandset.h"
#include "record/recordfile.h"
#include "window/mainframe.h"
#include "window/recordfiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace {

QString RecordFile(int32_t entries, bool passes) {
    static QTemporaryDir dir;
    const QString path =
        dir.filePath(QStringLiteral("%1-%2.tqp").arg(passes ? "passes" : "points").arg(entries));
    if (!QFile::exists(path)) {
        std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
        WriteRecord(out, LongRecordMoves(entries, !passes));
    }
    return path;
}

long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ')[0].toLong();
    return -1;
}

// Handles events for about 0.4 s, so that pictures made on a thread arrive and are painted.
void Settle() {
    for (int i = 0; i < 200; ++i) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void GoToEndInTheWindow(benchmark::State& state) {
    const auto entries = static_cast<int32_t>(state.range(0));
    const QString path = RecordFile(entries, state.range(1) == 0);
    long resident = 0;
    std::vector<double> times;
    for (auto _ : state) {
        CClientDoc doc;
        CScriptedDialogs dialogs;
        auto frame = std::make_unique<CMainFrame>(doc, dialogs);
        doc.OnNewDocument();
        if (!ShowExposed(*frame) || !frame->files().openFile(path)) {
            state.SkipWithError("no window or no record");
            return;
        }
        QApplication::processEvents();
        const auto t0 = std::chrono::steady_clock::now();
        frame->commands().run(ID_FORWARD_TO_END);
        QApplication::processEvents();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        state.SetIterationTime(times.back());
        if (doc.curMove() != entries)
            state.SkipWithError("the window did not go to the end");
        resident = ResidentKiB();
    }
    state.counters["median_ms"] = Median(times) * 1e3;
    state.counters["resident_KiB"] = static_cast<double>(resident);
}
BENCHMARK(GoToEndInTheWindow)
    ->Args({70000, 0})
    ->Args({1000000, 0})
    ->Args({70000, 1})
    ->ArgNames({"entries", "points"})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Maximising the window to 1920 x 1080 view pixels (a 3840 x 2160 screen at scale 2: run with
// QT_SCALE_FACTOR=2), the first time and, after restoring it, the second time: the resize and
// the window's paint at the new size, the frame the user sees (what follows from events it left,
// a repaint once better pictures are there, is handled untimed), in a new window each
// iteration. Without a hitch the first costs what the second does. Beside it, in the same
// iterations, the same for the main window of the floors (bench/floorframe.h), whose board does
// not grow with the window.
void MaximiseInTheWindow(benchmark::State& state) {
    std::vector<double> first, second, floorFirst, floorSecond;
    auto timed = [](QWidget& frame, QSize size) {
        const auto t0 = std::chrono::steady_clock::now();
        frame.resize(size);
        frame.repaint();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        QApplication::processEvents();
        return ms;
    };
    for (auto _ : state) {
        CClientDoc doc;
        CScriptedDialogs dialogs;
        auto frame = std::make_unique<CMainFrame>(doc, dialogs);
        doc.OnNewDocument();
        ShowExposed(*frame);
        const QSize opening = frame->size();
        // The opening paint's pictures settle first, as they have long before a user maximises.
        Settle();
        first.push_back(timed(*frame, QSize(1920, 1080)));
        Settle();
        timed(*frame, opening);
        Settle();
        second.push_back(timed(*frame, QSize(1920, 1080)));
        frame.reset();
        Settle();
        CFloorFrame floor;
        ShowExposed(floor);
        const QSize floorOpening = floor.size();
        Settle();
        floorFirst.push_back(timed(floor, QSize(1920, 1080)));
        Settle();
        timed(floor, floorOpening);
        Settle();
        floorSecond.push_back(timed(floor, QSize(1920, 1080)));
        state.SetIterationTime(first.back() / 1e3);
    }
    state.counters["first_ms"] = Median(first);
    state.counters["second_ms"] = Median(second);
    state.counters["floor_first_ms"] = Median(floorFirst);
    state.counters["floor_second_ms"] = Median(floorSecond);
    state.counters["ratio"] = qApp->devicePixelRatio();
}
BENCHMARK(MaximiseInTheWindow)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
