// The thumbnail of a record of 10 million entries (80 MB), as `triq --thumbnail` makes it: the
// record read and laid to its end without checkpoints, the board painted and scaled, the PNG
// written. The time is measured without the thumbnailer's time limit, so that it shows how far
// from the limit the work is; the peak resident size is reported beside it.
//
// The record is generated here: points of play drawn at random (a seeded generator), one pass
// in fifty, so that the board is full and captures happen all the time.
#include "app/thumbnail.h"
#include "record/clientdoc.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace {

constexpr int32_t ENTRIES = 10'000'000;

const QString& RecordFile() {
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("ten-million.tqp"));
        std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
        auto put = [&out](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.put(static_cast<char>(v >> (8 * i) & 0xFF));
        };
        put(0xFFFF, 2);
        put(ENTRIES, 4);
        std::mt19937 random(20241218);
        std::uniform_int_distribution<int> point(1, 19);
        std::uniform_int_distribution<int> pass(0, 49);
        for (int32_t i = 0; i < ENTRIES; ++i) {
            const bool passes = pass(random) == 0;
            put(passes ? PASS_CELL.x : point(random), 4);
            put(passes ? PASS_CELL.y : point(random), 4);
        }
        return path;
    }();
    return file;
}

long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ')[0].toLong();
    return -1;
}

void ThumbnailTenMillion(benchmark::State& state) {
    const QString& record = RecordFile();
    const QString out = QDir(QFileInfo(record).absolutePath()).filePath(QStringLiteral("t.png"));
    QString messages;
    QTextStream err(&messages);
    for (auto _ : state) {
        const int status = WriteRecordThumbnail(record, out, 128, err, std::chrono::hours(1));
        if (status != 0) {
            err.flush();
            state.SkipWithError(messages.toUtf8().constData());
            break;
        }
    }
    state.counters["peak_KiB"] = static_cast<double>(PeakKiB());
}
BENCHMARK(ThumbnailTenMillion)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordFile(); // not part of the measurement
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
