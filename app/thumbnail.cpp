#include "thumbnail.h"

#include "files/recordopen.h"
#include "files/recordwrite.h"
#include "record/clientdoc.h"
#include "view/boardgeometry.h"
#include "view/boardpainter.h"
#include "window/picturesexport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

#include <future>
#include <memory>
#include <thread>

namespace {

// The record and its final position, made on a thread of its own so that the time they take
// can be bounded.
struct FinalPosition {
    CClientDoc doc;
    RecordOpenResult opened;
};

} // namespace

QImage RenderThumbnail(const CClientDoc& doc, int size) {
    // Drawn at the board's own size, then scaled down smoothly: a scaled painter would sample
    // the board picture instead of averaging it.
    QImage board(BOARD_PIXELS, BOARD_PIXELS, QImage::Format_RGB32);
    board.fill(Qt::white);
    {
        QPainter painter(&board);
        DrawBoard(painter, doc);
    }
    if (size == BOARD_PIXELS)
        return board;
    return board.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int WriteRecordThumbnail(const QString& record, const QString& output, int size, QTextStream& err,
                         std::chrono::milliseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    auto gaveUp = [&] {
        err << QCoreApplication::translate("Thumbnail", "triq: 缩略图未能在 %1 毫秒内完成：%2")
                   .arg(budget.count())
                   .arg(QDir::toNativeSeparators(record))
            << '\n';
        return 1;
    };

    // A thread that runs out of time is left to itself; it holds all it uses.
    auto work = std::make_shared<FinalPosition>();
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread([work, record, done = std::move(done)]() mutable {
        // Laid once, to its end: no copies of the positions on the way are needed.
        work->doc.DisableCheckpoints();
        work->opened = OpenRecordFile(work->doc, record);
        if (work->opened.ok())
            work->doc.ForwardToEnd();
        done.set_value();
    }).detach();
    if (finished.wait_until(deadline) != std::future_status::ready)
        return gaveUp();

    if (!ReportOpened(work->opened, record, err))
        return 1;
    const QString failed = QCoreApplication::translate("Thumbnail", "无法写入缩略图");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!IsRegularOrAbsent(output) || !WritePng(RenderThumbnail(work->doc, size), buffer)) {
        err << WriteFailureLine(failed, output, {}) << '\n';
        return 1;
    }
    if (std::chrono::steady_clock::now() > deadline)
        return gaveUp();
    // The file manager reads the file once it exists: it appears complete or not at all.
    if (const WriteOutcome written = WriteFileSafely(output, png.toStdString()); !written.ok) {
        err << WriteFailureLine(failed, output, written) << '\n';
        return 1;
    }
    return 0;
}
