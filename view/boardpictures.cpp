#include "boardpictures.h"

#include "boardgeometry.h"
#include "res/embeddedpictures.h"
#include "rules/board.h"

#include <QString>

#include <algorithm>
#include <cmath>

// The resource initialiser lives in a static library, so it is pulled in explicitly; it must
// be called from the global namespace.
static bool InitTriqResources() {
    Q_INIT_RESOURCE(triq);
    return true;
}

void EnsureTriqResources() { [[maybe_unused]] static const bool done = InitTriqResources(); }

namespace {

// A picture of res/ drawn at 2 or 3 times its size, in the format the embedded one has.
QImage DrawnAt(const char* name, int scale, QImage::Format format) {
    EnsureTriqResources();
    QImage image(QStringLiteral(":/%1@%2x.png").arg(QLatin1String(name)).arg(scale));
    // The reader takes the ratio from the name; these are drawn in device pixels.
    image.setDevicePixelRatio(1);
    return image.convertToFormat(format);
}

QImage Resampled(const QImage& picture, int viewPixels, qreal scale) {
    const int size = std::max(1, static_cast<int>(std::lround(viewPixels * scale)));
    return picture.width() == size
               ? picture
               : picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

const BoardPictures& BoardPictures::get() {
    namespace E = EmbeddedPictures;
    // Opaque pictures are RGB32, so that they are copied rather than blended; the others are
    // premultiplied ARGB, what the raster engine blends fastest.
    static const BoardPictures pictures{1,
                                        E::board.image(),
                                        E::blackStone.image(),
                                        E::whiteStone.image(),
                                        E::flowerStone.image(),
                                        E::flowerBlackStar.image(),
                                        E::flowerWhiteStar.image()};
    return pictures;
}

int BoardPictures::drawnScaleFor(qreal scale) { return scale <= 1 ? 1 : scale <= 2 ? 2 : 3; }

BoardPictures BoardPictures::drawnAt(int scale) {
    if (scale <= 1)
        return get();
    constexpr QImage::Format OPAQUE = QImage::Format_RGB32;
    constexpr QImage::Format ALPHA = QImage::Format_ARGB32_Premultiplied;
    return BoardPictures{qreal(scale),
                         DrawnAt(BOARD_PICTURE, scale, OPAQUE),
                         DrawnAt(StonePictureName(STONE_BLACK), scale, ALPHA),
                         DrawnAt(StonePictureName(STONE_WHITE), scale, ALPHA),
                         DrawnAt(StonePictureName(STONE_FLOWER), scale, ALPHA),
                         DrawnAt(StonePictureName(STONE_FLOWER_BLACKSTAR), scale, ALPHA),
                         DrawnAt(StonePictureName(STONE_FLOWER_WHITESTAR), scale, ALPHA)};
}

BoardPictures BoardPictures::resampled(qreal scale) const {
    scale = std::clamp(scale, qreal(0.25), qreal(8));
    if (scale == this->scale)
        return *this;
    BoardPictures pictures;
    pictures.scale = scale;
    pictures.board = Resampled(board, BOARD_PIXELS, scale);
    pictures.blackStone = Resampled(blackStone, CELL_PIXELS, scale);
    pictures.whiteStone = Resampled(whiteStone, CELL_PIXELS, scale);
    pictures.flowerStone = Resampled(flowerStone, CELL_PIXELS, scale);
    pictures.flowerBlackStar = Resampled(flowerBlackStar, CELL_PIXELS, scale);
    pictures.flowerWhiteStar = Resampled(flowerWhiteStar, CELL_PIXELS, scale);
    return pictures;
}

BoardPictures BoardPictures::forScale(qreal scale) {
    scale = std::clamp(scale, qreal(0.25), qreal(8));
    return drawnAt(drawnScaleFor(scale)).resampled(scale);
}

const QImage* BoardPictures::stoneFor(int32_t value) const {
    switch (value) {
    case STONE_BLACK:
        return &blackStone;
    case STONE_WHITE:
        return &whiteStone;
    case STONE_FLOWER:
        return &flowerStone;
    case STONE_FLOWER_BLACKSTAR:
        return &flowerBlackStar;
    case STONE_FLOWER_WHITESTAR:
        return &flowerWhiteStar;
    default:
        return nullptr;
    }
}
