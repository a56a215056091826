#include "boardpictures.h"

#include "rules/board.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <future>
#include <mutex>

// The resource initialiser lives in a static library, so it is pulled in explicitly; it must
// be called from the global namespace.
static bool InitTriqResources() {
    Q_INIT_RESOURCE(triq);
    return true;
}

void EnsureTriqResources() { [[maybe_unused]] static const bool done = InitTriqResources(); }

namespace {

QImage Load(const char* name) {
    QImage image(QStringLiteral(":/") + QLatin1String(name));
    Q_ASSERT_X(!image.isNull(), "BoardPictures", name);
    // An opaque picture stays opaque, so that it is copied rather than blended; premultiplied
    // ARGB is what the raster engine blends fastest.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

BoardPictures LoadAll() {
    BoardPictures p;
    p.board = Load("board.png");
    p.blackStone = Load("black_stone.png");
    p.whiteStone = Load("white_stone.png");
    p.flowerStone = Load("flower_stone.png");
    p.flowerBlackStar = Load("flower_blackstar.png");
    p.flowerWhiteStar = Load("flower_whitestar.png");
    return p;
}

std::shared_future<BoardPictures>& Decoding() {
    static std::shared_future<BoardPictures> decoding;
    return decoding;
}

// Image decoding needs the application object: it must not go before the decoding is done.
void WaitForDecoding() { Decoding().wait(); }

} // namespace

void BoardPictures::preload() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Registered here, so that the resources are there before any other thread looks.
        EnsureTriqResources();
        Decoding() = std::async(std::launch::async, LoadAll).share();
        if (QCoreApplication::instance())
            qAddPostRoutine(WaitForDecoding);
    });
}

const BoardPictures& BoardPictures::get() {
    preload();
    static const BoardPictures& pictures = Decoding().get();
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
