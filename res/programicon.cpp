/*
 * Supplies the program icon through an engine that holds no pixels: each request for a picture
 * picks one embedded PNG, decodes it and scales it if needed. Painting and plain pixmap requests
 * both go through scaledPixmap, so the choice of picture is made in one place.
 */
#include "programicon.h"

#include "embeddedpictures.h"

#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct IconFile {
    int side;
    const EmbeddedFile* file;
};
// Must stay in ascending order: the search takes the first side that is large enough, and falls
// back on the last.
const std::array<IconFile, 3> ICON_FILES{
    {{32, &EmbeddedFiles::icon32}, {64, &EmbeddedFiles::icon64}, {256, &EmbeddedFiles::icon256}}};

QImage Decoded(const EmbeddedFile& file) {
    QByteArray bytes = file.data();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // PNG only: no image plugin is asked (each would load its library).
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

class CProgramIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }

    // The smallest picture at least as large as asked for (else the largest), scaled to the
    // size when it is not that size.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal) override {
        const int wanted = std::max(size.width(), size.height());
        // Asking for 48 finds 64; asking for 300 finds none and takes 256.
        const auto found =
            std::find_if(ICON_FILES.begin(), ICON_FILES.end(),
                         [wanted](const IconFile& icon) { return icon.side >= wanted; });
        QImage image = Decoded(*(found == ICON_FILES.end() ? ICON_FILES.back() : *found).file);
        // A failed decode stays null and gives a null pixmap.
        if (!image.isNull() && image.size() != size)
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        // A 32 x 32 rect at ratio 2 asks for 64 x 64 device pixels, which keeps the icon sharp.
        QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // The largest square that fits: 48 x 32 gives 32 x 32.
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const IconFile& icon : ICON_FILES)
            sizes.append(QSize(icon.side, icon.side));
        return sizes;
    }

    // The engine has no state, so a new one equals a copy.
    QIconEngine* clone() const override { return new CProgramIconEngine; }
    QString key() const override { return QStringLiteral("triq-program-icon"); }
};

} // namespace

QIcon ProgramIcon() { return QIcon(new CProgramIconEngine); }
