#include "thumbnail.h"

#include "record/clientdoc.h"
#include "recordopen.h"
#include "view/boardgeometry.h"
#include "view/boardpainter.h"

#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>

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

int WriteRecordThumbnail(const QString& record, const QString& output, int size, QTextStream& err) {
    CClientDoc doc;
    const RecordOpenResult opened = OpenRecordFile(doc, record);
    if (!opened.errorLine(record).isEmpty())
        err << opened.errorLine(record) << '\n';
    if (!opened.ok())
        return 1;
    doc.ForwardToEnd();

    // The file manager reads the file once it exists: it appears complete or not at all.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || !RenderThumbnail(doc, size).save(&file, "PNG") ||
        !file.commit()) {
        err << "triq: 无法写入缩略图：" << QDir::toNativeSeparators(output) << '\n';
        return 1;
    }
    return 0;
}
