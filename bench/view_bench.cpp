// One paint of the board view into an offscreen image, as the view's paintEvent paints (through
// the view's CBoardPainter, which keeps its pictures between paints): the empty board, and the
// full board (a stone on each of the 361 points, each numbered). Also a dense generated game with
// all numbers shown, and the same paints without the numbers, to tell the cost of the stones
// from that of the numbers. Each at device pixel ratio 1 and 2 (the argument): the image is that
// many device pixels a view pixel, as a window's backing store on such a screen.
#include "bench/benchstats.h"
#include "bench/recordgen.h"
#include "res/embeddedpictures.h"
#include "tests/support/fullboard.h"
#include "view/boardgeometry.h"
#include "view/boardpainter.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPalette>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

using triqcheck::FillWithFlowers;

bool IsFull(const CClientDoc& doc) {
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (doc.displayBoard().at(x, y) == STONE_EMPTY)
                return false;
    return true;
}

const CClientDoc& EmptyDoc() {
    static CClientDoc doc;
    static const bool made = doc.OnNewDocument();
    (void)made;
    return doc;
}

const CClientDoc& FullDoc() {
    static CClientDoc doc;
    static const bool made = [] {
        FillWithFlowers(doc);
        if (!IsFull(doc)) {
            std::fprintf(stderr, "the flower board is not full\n");
            std::abort();
        }
        return true;
    }();
    (void)made;
    return doc;
}

const CClientDoc& DenseDoc() {
    static CClientDoc doc;
    static const bool made = [] {
        GenerateGame(doc, 5000);
        return true;
    }();
    (void)made;
    return doc;
}

// An image like the window's backing store at the benchmark's device pixel ratio.
QImage Target(const benchmark::State& state) {
    const int ratio = static_cast<int>(state.range(0));
    QImage target(BoardPictureSize() * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    return target;
}

// What CClientView::paintEvent does, into an image like the window's backing store. Not
// inlined, so that callgrind can count it alone (--toggle-collect='*PaintView*').
[[gnu::noinline]] void PaintView(QImage& target, CBoardPainter& cache, const QBrush& background,
                                 const CClientDoc& doc, NumberMode mode) {
    QPainter painter(&target);
    painter.fillRect(QRect(QPoint(0, 0), BoardPictureSize()), background);
    cache.paint(painter, doc, mode);
}

void Paint(benchmark::State& state, const CClientDoc& doc, NumberMode mode) {
    QImage target = Target(state);
    CBoardPainter cache;
    const QBrush background = QApplication::palette().window();
    PaintView(target, cache, background, doc, mode); // the pictures of a first paint
    for (auto _ : state) {
        PaintView(target, cache, background, doc, mode);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The empty board and the full board with all numbers painted in turn, each paint timed alone,
// so that both see the same load on the machine: the medians and their ratio.
// Each record with a painter of its own, as two windows have.
void PaintFullBesideEmpty(benchmark::State& state) {
    QImage target = Target(state);
    CBoardPainter emptyCache, fullCache;
    const QBrush background = QApplication::palette().window();
    const CClientDoc& empty = EmptyDoc();
    const CClientDoc& full = FullDoc();
    PaintView(target, emptyCache, background, empty, NumberMode::All);
    PaintView(target, fullCache, background, full, NumberMode::All);
    std::vector<double> emptyTimes, fullTimes;
    auto timed = [&](const CClientDoc& doc) {
        const auto t0 = std::chrono::steady_clock::now();
        PaintView(target, &doc == &empty ? emptyCache : fullCache, background, doc,
                  NumberMode::All);
        benchmark::DoNotOptimize(target.constBits());
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
            .count();
    };
    for (auto _ : state) {
        emptyTimes.push_back(timed(empty));
        fullTimes.push_back(timed(full));
    }
    const double e = Median(emptyTimes);
    const double f = Median(fullTimes);
    state.counters["empty_us"] = e;
    state.counters["full_us"] = f;
    state.counters["full_per_empty"] = e > 0 ? f / e : 0;
}

// The first paint after the window was maximised on a screen of two device pixels a view pixel
// (3840 x 2160 at scale 2: the board then grows 1.53 times, to 3.06 device pixels a view pixel),
// with a painter that reads and makes its pictures in the background, as the window's does;
// beside it the same paint in the same-widgets window (bench/floorboard.h: the embedded board
// picture drawn at the screen's ratio, which does not grow with the window). Each iteration
// starts a new painter, paints at the opening scale until its pictures are there, then times
// the first paint at the new scale (`first_us`) and, once its pictures are made, the next one
// (`then_us`).
void PaintFirstAtANewScale(benchmark::State& state) {
    constexpr qreal screen = 2;
    constexpr qreal grown = 1.53;
    const QBrush background = QApplication::palette().window();
    QObject context;
    std::vector<double> first, then, floor;
    auto micros = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
            .count();
    };
    auto paintAt = [&](CBoardPainter& cache, QImage& target, qreal zoom) {
        QPainter painter(&target);
        painter.fillRect(QRect(QPoint(0, 0), target.deviceIndependentSize().toSize()), background);
        painter.scale(zoom, zoom);
        cache.paint(painter, DenseDoc(), NumberMode::All);
    };
    auto settle = [&](CBoardPainter& cache, QImage& target, qreal zoom) {
        for (int i = 0; i < 5000 && cache.picturesPending(); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            paintAt(cache, target, zoom);
        }
    };
    QImage opening(BoardPictureSize() * screen, QImage::Format_RGB32);
    opening.setDevicePixelRatio(screen);
    QImage maximised((QSizeF(BoardPictureSize()) * screen * grown).toSize(), QImage::Format_RGB32);
    maximised.setDevicePixelRatio(screen);
    for (auto _ : state) {
        CBoardPainter cache;
        cache.readInBackground(&context, [] {});
        paintAt(cache, opening, 1);
        settle(cache, opening, 1);
        first.push_back(micros([&] { paintAt(cache, maximised, grown); }));
        settle(cache, maximised, grown);
        then.push_back(micros([&] { paintAt(cache, maximised, grown); }));
        floor.push_back(micros([&] {
            QPainter painter(&maximised);
            painter.fillRect(QRect(QPoint(0, 0), maximised.deviceIndependentSize().toSize()),
                             background);
            painter.drawImage(QPoint(0, 0), EmbeddedPictures::board.image());
        }));
        benchmark::DoNotOptimize(maximised.constBits());
    }
    state.counters["first_us"] = Median(first);
    state.counters["then_us"] = Median(then);
    state.counters["floor_us"] = Median(floor);
    state.counters["first_per_floor"] = Median(floor) > 0 ? Median(first) / Median(floor) : 0;
}
BENCHMARK(PaintFirstAtANewScale)->Unit(benchmark::kMillisecond)->Iterations(15);

// TRIQ_BENCH_ITERATIONS=N runs each benchmark exactly N times, for instruction counts.
void Apply(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->ArgName("ratio")->Arg(1)->Arg(2);
    if (const int n = qEnvironmentVariableIntValue("TRIQ_BENCH_ITERATIONS"); n > 0)
        b->Iterations(n);
}

// Full boards whose numbers all differ, painted in turn: more numbers than the painter keeps
// pictures of, so that most numbers of each paint are drawn for the first time.
void PaintFullBoardNewNumbers(benchmark::State& state) {
    static std::vector<std::unique_ptr<CClientDoc>> docs;
    if (docs.empty()) {
        for (int i = 0; i < 6; ++i) {
            docs.push_back(std::make_unique<CClientDoc>());
            FillWithFlowers(*docs.back(), 1810 * (i + 1));
        }
    }
    QImage target = Target(state);
    CBoardPainter cache;
    const QBrush background = QApplication::palette().window();
    size_t next = 0;
    for (auto _ : state) {
        PaintView(target, cache, background, *docs[next], NumberMode::All);
        next = (next + 1) % docs.size();
    }
}

// The dense game stepped back and forward in turn, a paint after each step, as the window
// paints while the user steps: the paint alone is timed.
void PaintAfterEachStep(benchmark::State& state) {
    static CClientDoc doc;
    if (doc.moveCount() == 0)
        GenerateGame(doc, 5000);
    doc.GoToMove(2500);
    QImage target = Target(state);
    CBoardPainter cache;
    const QBrush background = QApplication::palette().window();
    PaintView(target, cache, background, doc, NumberMode::All);
    bool back = true;
    for (auto _ : state) {
        if (back)
            doc.BackOne();
        else
            doc.ForwardOne();
        back = !back;
        const auto t0 = std::chrono::steady_clock::now();
        PaintView(target, cache, background, doc, NumberMode::All);
        benchmark::DoNotOptimize(target.constBits());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

// The faint stone moved from one empty point of the dense game to another, all numbers shown:
// the paint the view makes for it, clipped to the two points' squares (its update region),
// beside the whole view painted, in turn: the medians and their ratio.
void PaintHoverMove(benchmark::State& state) {
    const CClientDoc& doc = DenseDoc();
    QImage target = Target(state);
    CBoardPainter cache;
    const QBrush background = QApplication::palette().window();
    std::vector<Cell> empty;
    for (int x = 1; x <= BOARD_LINES && empty.size() < 2; ++x)
        for (int y = 1; y <= BOARD_LINES && empty.size() < 2; ++y)
            if (doc.displayBoard().at(x, y) == STONE_EMPTY)
                empty.push_back(Cell{x, y});
    if (empty.size() < 2) {
        state.SkipWithError("no two empty points");
        return;
    }
    const int32_t next = GetMoveColor(int64_t{doc.curMove()} + 1).value;
    const QRegion moved = QRegion(CellSquare(empty[0].x, empty[0].y).adjusted(-1, -1, 1, 1)) +
                          CellSquare(empty[1].x, empty[1].y).adjusted(-1, -1, 1, 1);
    size_t at = 0;
    auto timed = [&](const QRegion* clip) {
        const auto t0 = std::chrono::steady_clock::now();
        QPainter painter(&target);
        if (clip)
            painter.setClipRegion(*clip);
        painter.fillRect(QRect(QPoint(0, 0), BoardPictureSize()), background);
        cache.paint(painter, doc, NumberMode::All, HoverStone{empty[at], next});
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
        at = 1 - at;
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
            .count();
    };
    timed(nullptr);
    std::vector<double> part, whole;
    for (auto _ : state) {
        part.push_back(timed(&moved));
        whole.push_back(timed(nullptr));
    }
    state.counters["two_points_us"] = Median(part);
    state.counters["whole_us"] = Median(whole);
    state.counters["whole_per_two_points"] = Median(part) > 0 ? Median(whole) / Median(part) : 0;
}

void PaintEmptyBoard(benchmark::State& s) { Paint(s, EmptyDoc(), NumberMode::All); }
void PaintFullBoardAllNumbers(benchmark::State& s) { Paint(s, FullDoc(), NumberMode::All); }
void PaintFullBoardNoNumbers(benchmark::State& s) { Paint(s, FullDoc(), NumberMode::None); }
void PaintDenseGameAllNumbers(benchmark::State& s) { Paint(s, DenseDoc(), NumberMode::All); }
void PaintDenseGameNoNumbers(benchmark::State& s) { Paint(s, DenseDoc(), NumberMode::None); }

} // namespace

BENCHMARK(PaintEmptyBoard)->Apply(Apply);
BENCHMARK(PaintFullBoardAllNumbers)->Apply(Apply);
BENCHMARK(PaintFullBoardNoNumbers)->Apply(Apply);
BENCHMARK(PaintDenseGameAllNumbers)->Apply(Apply);
BENCHMARK(PaintDenseGameNoNumbers)->Apply(Apply);
BENCHMARK(PaintFullBoardNewNumbers)->Apply(Apply);
BENCHMARK(PaintAfterEachStep)->Apply(Apply)->UseManualTime();
BENCHMARK(PaintFullBesideEmpty)->Apply(Apply);
BENCHMARK(PaintHoverMove)->Apply(Apply);

// PNG writing at each zlib level (-1: Qt's default) through QImageWriter::setCompression, as the
// picture export and the thumbnail write: the dense game's board with all numbers as exported,
// and the same board scaled down to a 256-pixel thumbnail. The time of one picture and its size.
void WritePng(benchmark::State& state) {
    static const QImage exported = [] {
        QImage target(BoardPictureSize(), QImage::Format_RGB32);
        CBoardPainter cache;
        PaintView(target, cache, QApplication::palette().window(), DenseDoc(), NumberMode::All);
        return target;
    }();
    static const QImage thumbnail =
        exported.copy(0, 0, BOARD_PIXELS, BOARD_PIXELS)
            .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage& image = state.range(0) == 0 ? exported : thumbnail;
    const int level = static_cast<int>(state.range(1));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (level >= 0)
            writer.setCompression(level);
        if (!writer.write(image))
            state.SkipWithError("the picture was not written");
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void PngLevels(benchmark::internal::Benchmark* b) {
    for (int picture = 0; picture < 2; ++picture)
        for (int level = -1; level <= 100; level += level < 0 ? 1 : 10)
            b->Args({picture, level});
    b->ArgNames({"thumbnail", "level"});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(WritePng)->Apply(PngLevels);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
