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

BoardPictures BoardPictures::forScale(qreal scale) {
    scale = std::clamp(scale, qreal(0.25), qreal(8));
    const BoardPictures& one = get();
    if (scale == 1)
        return one;
    BoardPictures drawn = one;
    if (scale > 1) {
        const int at = scale <= 2 ? 2 : 3;
        constexpr QImage::Format OPAQUE = QImage::Format_RGB32;
        constexpr QImage::Format ALPHA = QImage::Format_ARGB32_Premultiplied;
        drawn = BoardPictures{qreal(at),
                              DrawnAt("board", at, OPAQUE),
                              DrawnAt("black_stone", at, ALPHA),
                              DrawnAt("white_stone", at, ALPHA),
                              DrawnAt("flower_stone", at, ALPHA),
                              DrawnAt("flower_blackstar", at, ALPHA),
                              DrawnAt("flower_whitestar", at, ALPHA)};
    }
    BoardPictures pictures;
    pictures.scale = scale;
    pictures.board = Resampled(drawn.board, BOARD_PIXELS, scale);
    pictures.blackStone = Resampled(drawn.blackStone, CELL_PIXELS, scale);
    pictures.whiteStone = Resampled(drawn.whiteStone, CELL_PIXELS, scale);
    pictures.flowerStone = Resampled(drawn.flowerStone, CELL_PIXELS, scale);
    pictures.flowerBlackStar = Resampled(drawn.flowerBlackStar, CELL_PIXELS, scale);
    pictures.flowerWhiteStar = Resampled(drawn.flowerWhiteStar, CELL_PIXELS, scale);
    return pictures;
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
