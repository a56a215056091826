#include "boardpictures.h"

#include "res/embeddedpictures.h"
#include "rules/board.h"

// The resource initialiser lives in a static library, so it is pulled in explicitly; it must
// be called from the global namespace.
static bool InitTriqResources() {
    Q_INIT_RESOURCE(triq);
    return true;
}

void EnsureTriqResources() { [[maybe_unused]] static const bool done = InitTriqResources(); }

const BoardPictures& BoardPictures::get() {
    namespace E = EmbeddedPictures;
    // Opaque pictures are RGB32, so that they are copied rather than blended; the others are
    // premultiplied ARGB, what the raster engine blends fastest.
    static const BoardPictures pictures{E::board.image(),           E::blackStone.image(),
                                        E::whiteStone.image(),      E::flowerStone.image(),
                                        E::flowerBlackStar.image(), E::flowerWhiteStar.image()};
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
