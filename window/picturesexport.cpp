/*
 * Turns a board position into PNG or SVG bytes in memory and only then hands them to the safe file
 * writer, so a failed drawing leaves the target file alone. ExportViewPicture() asks for a name,
 * checks its suffix and passes the view's state through WriteViewPicture() to WriteBoardPicture(),
 * which picks the format from the suffix. SVG needs the print module loaded before WriteSvg()
 * runs; PNG does not. Copying takes none of these steps and puts the view's own picture on the
 * clipboard.
 */
#include "picturesexport.h"

#include "exportpath.h"
#include "record/clientdoc.h"
#include "view/boardpainter.h"
#include "view/clientview.h"
#include "view/printsupport.h"
#include "view/userdialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QColor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

namespace {

// SVG pictures come from the print module (view/printsupport.h), which links Qt Svg; it is
// loaded before this is called.
bool WriteSvg(QIODevice& device, const CClientDoc& doc, NumberMode mode,
              CoordinateStyle coordinates, const QColor& background, int scale) {
    const QSize size = BoardPictureSize() * scale;
    const std::unique_ptr<QPaintDevice> svg =
        PrintModule()->makeSvg(device, size, QStringLiteral("岚式三色围棋Triq"));
    QPainter painter;
    if (!painter.begin(svg.get()))
        return false;
    // Filled before the painter is scaled, because size already includes the scale: at scale 2 the
    // same rectangle drawn after scaling would be twice too wide and too high.
    painter.fillRect(QRect(QPoint(0, 0), size), background);
    painter.scale(scale, scale);
    DrawBoardPicture(painter, doc, mode, coordinates);
    // Ended while the device still exists; the result tells the caller whether the painting was
    // finished.
    return painter.end();
}

} // namespace

PictureFormat PictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only the part after the last dot counts: "game.tqp.PNG" is a PNG, and a name without a dot
    // is Unknown.
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return PictureFormat::Unknown;
}

namespace {

constexpr int PNG_COMPRESSION = 40;

bool WritePngWith(QImageWriter& writer, const QImage& image) {
    // Has to be set before write(), which does the encoding.
    writer.setCompression(PNG_COMPRESSION);
    return writer.write(image);
}

} // namespace

bool WritePng(const QImage& image, QIODevice& device) {
    QImageWriter writer(&device, "png");
    return WritePngWith(writer, image);
}

bool WritePng(const QImage& image, const QString& path) {
    // Tested first, since the image writer opens the path by itself.
    if (!IsRegularOrAbsent(path))
        return false;
    QImageWriter writer(path, "png");
    return WritePngWith(writer, image);
}

WriteOutcome WriteBoardPicture(const QString& path, const CClientDoc& doc, NumberMode mode,
                               CoordinateStyle coordinates, const QColor& background, int scale) {
    const PictureFormat format = PictureFormatOf(path);
    if (format == PictureFormat::Unknown)
        return {};
    if (!IsRegularOrAbsent(path)) {
        WriteOutcome refused;
        refused.reason = QStringLiteral("目标不是普通文件");
        return refused;
    }
    // The format is tested first, so PrintModule() is not called for a PNG. Once this check has
    // passed, WriteSvg() uses the module without testing it again.
    if (QString error; format == PictureFormat::Svg && !PrintModule(&error)) {
        WriteOutcome refused;
        refused.reason = error;
        return refused;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool drawn =
        format == PictureFormat::Png
            ? WritePng(RenderBoardPicture(doc, mode, background, scale, coordinates), buffer)
            : WriteSvg(buffer, doc, mode, coordinates, background, scale);
    if (!drawn)
        return {};
    // The string is built with the array's length, so zero bytes inside a PNG are kept.
    return WriteFileSafely(path, bytes.toStdString());
}

WriteOutcome WriteViewPicture(const QString& path, const CClientView& view, int scale) {
    return WriteBoardPicture(path, view.GetDocument(), view.numberMode(), view.coordinates(),
                             view.palette().color(QPalette::Window), scale);
}

void ExportViewPicture(const CClientView& view, CUserDialogs& dialogs) {
    const QString path =
        dialogs.pictureFileName(ProposedExportPath(view.GetDocument(), QStringLiteral("png")));
    // An empty name ends the export without a message.
    if (path.isEmpty())
        return;
    // Caught here because WriteBoardPicture() refuses such a name without giving a reason to show.
    if (PictureFormatOf(path) == PictureFormat::Unknown) {
        dialogs.message(QStringLiteral("图片文件名须以 .png 或 .svg 结尾。"));
        return;
    }
    if (const WriteOutcome written = WriteViewPicture(path, view); !written.ok)
        dialogs.detailedMessage(QStringLiteral("导出图片失败。"), written.reason);
}

void CopyViewPicture(const CClientView& view) {
    QGuiApplication::clipboard()->setImage(view.grabPicture());
}
