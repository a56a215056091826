#include "boardpainter.h"

#include "boardgeometry.h"
#include "record/clientdoc.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

QColor ColourOf(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }
const QColor SQUARE_COLOUR = ColourOf(LAST_MOVE_RED);
const QColor SHADOW_COLOUR = ColourOf(NUMBER_SHADOW);
constexpr qreal HOVER_OPACITY = 0.4;
// Number pictures kept; a paint shows at most 361, and stepping through a long record keeps
// bringing in new ones.
constexpr size_t NUMBERS_KEPT = 2048;

// The red square's cell, when there is one.
std::optional<Cell> LastMoveSquare(const CClientDoc& doc) {
    Cell cell;
    return LastMoveSquareCell(doc, &cell) ? std::optional<Cell>(cell) : std::nullopt;
}

// Text drawn with its top-left corner at the point, as the caption and the numbers are placed.
void DrawTextAt(QPainter& painter, QPoint topLeft, const QString& text) {
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()), text);
}

// A move number on the board: blue when even, green when odd, with a grey shadow.
void DrawNumberText(QPainter& painter, QPointF centre, int32_t n) {
    DrawStoneText(painter, centre, QString::number(n), BoardTextFont(),
                  {ColourOf(NumberColour(n)), SHADOW_COLOUR, QColor()});
}

// The caption at (20, 610) on its white strip; the painter's font is the board's.
void DrawCaption(QPainter& painter, const CClientDoc& doc) {
    const QString caption = QString::fromStdString(MoveCaption(doc));
    const QString widest = QString::fromStdString(CaptionWidthSample(doc.colorName()));
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(
        QRect(CAPTION_ORIGIN, QSize(metrics.horizontalAdvance(widest), metrics.height())),
        Qt::white);
    painter.setPen(Qt::black);
    DrawTextAt(painter, CAPTION_ORIGIN, caption);
}

// Where view pixels fall in device pixels: view pixel (x, y) starts at device pixel
// round(scale * x), round(scale * y) from the board's corner.
struct DeviceGrid {
    qreal scale;

    int at(int viewPixel) const { return static_cast<int>(std::lround(scale * viewPixel)); }
    QPoint at(QPoint p) const { return QPoint(at(p.x()), at(p.y())); }
    QRect at(const QRect& r) const {
        return QRect(at(r.topLeft()),
                     QPoint(at(r.left() + r.width()), at(r.top() + r.height())) - QPoint(1, 1));
    }
};

// The one-pixel outline of a square, as many device pixels wide as a view pixel is.
void FillSquareOutline(QPainter& painter, const QRect& r, qreal scale) {
    const int w = std::max(1, static_cast<int>(std::lround(scale)));
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), SQUARE_COLOUR);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), SQUARE_COLOUR);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), SQUARE_COLOUR);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), SQUARE_COLOUR);
}

// On a raster painter that only scales (alike both ways) and moves, runs draw(origin, scale)
// with the painter set to device pixels: `origin` is the device pixel of view pixel (0, 0),
// `scale` the device pixels a view pixel. False, drawing nothing, on any other painter.
template <typename F> bool InDevicePixels(QPainter& painter, F&& draw) {
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform device = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || device.type() > QTransform::TxScale ||
        device.m11() <= 0 || !qFuzzyCompare(device.m11(), device.m22()))
        return false;
    painter.save();
    // The device transform is the world transform followed by the device's own (its pixel
    // ratio); undoing the latter leaves device pixels.
    const QTransform own = painter.worldTransform().inverted() * device;
    painter.setWorldTransform(own.inverted());
    draw(QPoint(static_cast<int>(std::lround(device.dx())),
                static_cast<int>(std::lround(device.dy()))),
         device.m11());
    painter.restore();
    return true;
}

} // namespace

QFont StoneTextFont(const QFont& base, const QString& text) {
    QFont font = base;
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > STONE_TEXT_LEAST_PIXELS &&
           QFontMetricsF(font).tightBoundingRect(text).width() > STONE_TEXT_WIDTH)
        font.setPixelSize(--pixels);
    return font;
}

void DrawStoneText(QPainter& painter, QPointF centre, const QString& text, const QFont& base,
                   const StoneTextInk& ink) {
    const QFont font = StoneTextFont(base, text);
    const QRectF box = QFontMetricsF(font).tightBoundingRect(text);
    const QPointF baseline = centre - box.center();
    painter.save();
    painter.setFont(font);
    if (ink.rim.isValid()) {
        QPainterPath outline;
        outline.addText(baseline, font, text);
        painter.strokePath(outline, QPen(ink.rim, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    if (ink.shadow.isValid()) {
        painter.setPen(ink.shadow);
        painter.drawText(baseline + QPointF(NUMBER_SHADOW_OFFSET, NUMBER_SHADOW_OFFSET), text);
    }
    painter.setPen(ink.ink);
    painter.drawText(baseline, text);
    painter.restore();
}

QFont BoardTextFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(QFontInfo(font).pixelSize());
    return font;
}

QSize BoardPictureSize() {
    const QFontMetrics metrics(BoardTextFont());
    return QSize(VIEW_WIDTH, std::max(VIEW_MIN_HEIGHT, CAPTION_ORIGIN.y() + metrics.height() + 4));
}

void DrawBoard(QPainter& painter, const CClientDoc& doc, CoordinateStyle coordinates) {
    const std::optional<Cell> square = LastMoveSquare(doc);
    const Board& board = doc.displayBoard();
    // In device pixels where it can: the pictures drawn for the painter's scale, one to one.
    if (InDevicePixels(painter, [&](QPoint origin, qreal scale) {
            const BoardPictures pictures = BoardPictures::forScale(scale);
            const DeviceGrid grid{scale};
            painter.drawImage(origin, pictures.board);
            for (int x = 1; x <= BOARD_LINES; ++x)
                for (int y = 1; y <= BOARD_LINES; ++y)
                    if (const QImage* stone = pictures.stoneFor(board.at(x, y)))
                        painter.drawImage(origin + grid.at(CellSquare(x, y).topLeft()), *stone);
            if (square)
                FillSquareOutline(
                    painter, grid.at(CellSquare(square->x, square->y)).translated(origin), scale);
        })) {
        DrawEdgeLabels(painter, coordinates);
        return;
    }
    // Elsewhere (on paper, in SVG) the pictures drawn for at most three device pixels a view
    // pixel, scaled to their places, and the square as a line one view pixel wide.
    const qreal scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    const BoardPictures pictures = BoardPictures::forScale(std::clamp(std::ceil(scale), 1.0, 3.0));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, BOARD_PIXELS, BOARD_PIXELS), pictures.board);
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (const QImage* stone = pictures.stoneFor(board.at(x, y)))
                painter.drawImage(CellSquare(x, y), *stone);
    if (square) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(SQUARE_COLOUR, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(CellSquare(square->x, square->y).adjusted(0, 0, -1, -1));
    }
    painter.restore();
    DrawEdgeLabels(painter, coordinates);
}

void DrawMoveNumbers(QPainter& painter, const CClientDoc& doc, NumberMode mode) {
    if (doc.curMove() <= 0)
        return;
    painter.save();
    painter.setFont(BoardTextFont());
    DrawCaption(painter, doc);
    for (const NumberedMove& number : LatestNumbers(doc, mode.count()))
        DrawNumberText(painter, CellCentre(number.cell.x, number.cell.y), number.n);
    painter.restore();
}

void DrawBoardPicture(QPainter& painter, const CClientDoc& doc, NumberMode mode,
                      CoordinateStyle coordinates) {
    DrawBoard(painter, doc, coordinates);
    DrawMoveNumbers(painter, doc, mode);
}

// ---- The kept pictures -------------------------------------------------------------------------

CBoardPainter::CBoardPainter() { m_latest.reserve(BOARD_LINES * BOARD_LINES); }

// Waits for pictures being made, so that they never outlive the painter's context.
CBoardPainter::~CBoardPainter() {
    if (m_making.valid())
        m_making.wait();
}

void CBoardPainter::setCoordinates(CoordinateStyle coordinates) {
    if (coordinates == m_coordinates)
        return;
    m_coordinates = coordinates;
    m_scale = 0; // the board picture is made again with these labels
}

void CBoardPainter::readInBackground(QObject* context, std::function<void()> ready) {
    m_context = context;
    m_ready = std::move(ready);
}

// The pictures for their scale, and a layer that is the bare board until stones are laid into it.
void CBoardPainter::adopt(BoardPictures pictures, bool exact) {
    m_scale = pictures.scale;
    m_pictures = std::move(pictures);
    if (m_coordinates != CoordinateStyle::CentreRelative) {
        QPainter labels(&m_pictures.board);
        labels.scale(m_scale, m_scale);
        DrawEdgeLabels(labels, m_coordinates);
    }
    m_exact = exact;
    m_layer = m_pictures.board; // shares the picture's pixels until a stone is laid
    m_shown.fill(nullptr);
    m_numbers.clear();
}

// Starts making the pictures for the scale in the background.
void CBoardPainter::make(qreal scale) {
    const int wanted = BoardPictures::drawnScaleFor(scale);
    // The drawn set is shared with the job (the images' pixels are only read).
    m_making =
        std::async(std::launch::async, [scale, wanted, drawn = m_drawn[static_cast<size_t>(wanted)],
                                        context = m_context, ready = m_ready] {
            Made made;
            made.drawnScale = wanted;
            made.drawn = drawn ? *drawn : BoardPictures::drawnAt(wanted);
            made.scale = scale;
            made.pictures = made.drawn.resampled(scale);
            QMetaObject::invokeMethod(context, ready, Qt::QueuedConnection);
            return made;
        });
}

bool CBoardPainter::useScale(qreal scale) {
    using namespace std::chrono_literals;
    if (m_making.valid() && m_making.wait_for(0s) == std::future_status::ready) {
        Made made = m_making.get();
        if (auto& drawn = m_drawn[static_cast<size_t>(made.drawnScale)]; !drawn)
            drawn = std::move(made.drawn);
        if (made.scale == scale)
            adopt(std::move(made.pictures), true);
    }
    if (!m_drawn[1])
        m_drawn[1] = BoardPictures::get();
    const int wanted = BoardPictures::drawnScaleFor(scale);
    if (scale == m_scale) {
        if (!m_exact && m_context && !m_making.valid())
            make(scale);
        return true;
    }
    if (!m_context) {
        auto& drawn = m_drawn[static_cast<size_t>(wanted)];
        if (!drawn)
            drawn = BoardPictures::drawnAt(wanted);
        adopt(drawn->resampled(scale), true);
        return true;
    }
    if (const auto& drawn = m_drawn[static_cast<size_t>(wanted)]; drawn && drawn->scale == scale) {
        adopt(*drawn, true); // nothing to resample
        return true;
    }
    if (m_scale > 0) {
        // The last scale's pictures stand in until these are made.
        if (!m_making.valid())
            make(scale);
        return false;
    }
    // Nothing to stand in yet: the pictures drawn for the scale, else the largest smaller ones
    // read, else the larger, resampled now.
    const BoardPictures* from = nullptr;
    for (int k = wanted; k >= 1 && !from; --k)
        if (m_drawn[static_cast<size_t>(k)])
            from = &*m_drawn[static_cast<size_t>(k)];
    for (int k = wanted + 1; k <= 3 && !from; ++k)
        if (m_drawn[static_cast<size_t>(k)])
            from = &*m_drawn[static_cast<size_t>(k)];
    const bool exact = static_cast<int>(from->scale) == wanted;
    adopt(from->resampled(scale), exact);
    if (!exact && !m_making.valid())
        make(scale);
    return true;
}

// Brings the layer to the board's stones: each point whose stone differs gets its square of the
// board picture back, then its stone.
void CBoardPainter::layStones(const Board& board) {
    const DeviceGrid grid{m_scale};
    std::optional<QPainter> painter;
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const QImage* stone = m_pictures.stoneFor(board.at(x, y));
            const QImage*& shown = m_shown[static_cast<size_t>((x - 1) * BOARD_LINES + (y - 1))];
            if (stone == shown)
                continue;
            if (!painter)
                painter.emplace(&m_layer);
            const QRect square = grid.at(CellSquare(x, y));
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->drawImage(square.topLeft(), m_pictures.board, square);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (stone)
                painter->drawImage(square.topLeft(), *stone);
            shown = stone;
        }
    }
}

// The moves whose numbers the mode shows on the position, with the kept number pictures dropped
// when the board's font has changed since they were drawn.
const std::vector<NumberedMove>& CBoardPainter::numbersShown(const CClientDoc& doc,
                                                             NumberMode mode) {
    m_latest.clear();
    if (doc.curMove() <= 0 || mode.isNone())
        return m_latest;
    if (const QFont font = BoardTextFont(); font != m_font) {
        m_font = font;
        m_numbers.clear();
    }
    LatestNumbers(doc, mode.count(), m_latest);
    return m_latest;
}

// The number with its shadow as the text path draws them, at the kept scale and font: drawn the
// first time it is asked for.
const CBoardPainter::NumberPicture& CBoardPainter::numberPicture(int32_t n) {
    if (auto kept = m_numbers.find(n); kept != m_numbers.end())
        return kept->second;
    if (m_numbers.size() >= NUMBERS_KEPT)
        m_numbers.clear();
    // Room for the number and its shadow around the stone's centre, in view pixels: the whole
    // square of a cell holds it.
    const QRectF room = QRectF(-CELL_PIXELS / 2.0, -CELL_PIXELS / 2.0, CELL_PIXELS, CELL_PIXELS)
                            .adjusted(-2, -2, 2, 2);
    const int left = static_cast<int>(std::floor(room.left() * m_scale));
    const int top = static_cast<int>(std::floor(room.top() * m_scale));
    const int right = static_cast<int>(std::ceil(room.right() * m_scale));
    const int bottom = static_cast<int>(std::ceil(room.bottom() * m_scale));
    NumberPicture picture{QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied),
                          QPoint(left, top)};
    picture.image.fill(Qt::transparent);
    {
        QPainter painter(&picture.image);
        painter.translate(-left, -top);
        painter.scale(m_scale, m_scale);
        DrawNumberText(painter, QPointF(0, 0), n);
    }
    // Only the rows and columns with ink: fewer pixels to blend in every paint.
    int inkLeft = picture.image.width(), inkRight = -1, inkTop = -1, inkBottom = -1;
    for (int y = 0; y < picture.image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.image.constScanLine(y));
        int first = 0, last = picture.image.width() - 1;
        while (first <= last && qAlpha(line[first]) == 0)
            ++first;
        while (last >= first && qAlpha(line[last]) == 0)
            --last;
        if (first > last)
            continue;
        inkLeft = std::min(inkLeft, first);
        inkRight = std::max(inkRight, last);
        inkTop = inkTop < 0 ? y : inkTop;
        inkBottom = y;
    }
    QRect inked(QPoint(inkLeft, inkTop), QPoint(inkRight, inkBottom));
    if (inked.isEmpty())
        inked = QRect(0, 0, 1, 1);
    picture.image = picture.image.copy(inked);
    picture.offset += inked.topLeft();
    return m_numbers.emplace(n, std::move(picture)).first->second;
}

// The board as the kept pictures of another scale show it, stretched to this one: the layer and
// the numbers as they are, the red square drawn for the scale.
void CBoardPainter::paintStandIn(QPainter& painter, const CClientDoc& doc, NumberMode mode,
                                 QPoint origin, qreal scale) {
    m_provisional = true;
    layStones(doc.displayBoard());
    const qreal stretch = scale / m_scale;
    const DeviceGrid kept{m_scale};
    const QPointF at(origin);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(at, QSizeF(m_layer.size()) * stretch), m_layer);
    if (const std::optional<Cell> square = LastMoveSquare(doc))
        FillSquareOutline(painter,
                          DeviceGrid{scale}.at(CellSquare(square->x, square->y)).translated(origin),
                          scale);
    for (const auto& [cell, n] : numbersShown(doc, mode)) {
        const NumberPicture& number = numberPicture(n);
        const QPointF place =
            QPointF(kept.at(CellCentre(cell.x, cell.y)) + number.offset) * stretch;
        painter.drawImage(QRectF(at + place, QSizeF(number.image.size()) * stretch), number.image);
    }
}

void CBoardPainter::paint(QPainter& painter, const CClientDoc& doc, NumberMode mode,
                          const std::optional<HoverStone>& hover) {
    const bool kept = InDevicePixels(painter, [&](QPoint origin, qreal scale) {
        if (!useScale(scale)) {
            paintStandIn(painter, doc, mode, origin, scale);
            return;
        }
        m_provisional = !m_exact;
        layStones(doc.displayBoard());
        const DeviceGrid grid{scale};
        painter.drawImage(origin, m_layer);
        if (hover && IsOnBoard(hover->cell) && doc.displayBoard().at(hover->cell) == STONE_EMPTY) {
            if (const QImage* stone = m_pictures.stoneFor(hover->value)) {
                painter.setOpacity(HOVER_OPACITY);
                painter.drawImage(
                    origin + grid.at(CellSquare(hover->cell.x, hover->cell.y).topLeft()), *stone);
                painter.setOpacity(1);
            }
        }
        if (const std::optional<Cell> square = LastMoveSquare(doc))
            FillSquareOutline(painter, grid.at(CellSquare(square->x, square->y)).translated(origin),
                              scale);
        for (const auto& [cell, n] : numbersShown(doc, mode)) {
            const NumberPicture& number = numberPicture(n);
            painter.drawImage(origin + grid.at(CellCentre(cell.x, cell.y)) + number.offset,
                              number.image);
        }
    });
    if (!kept) {
        DrawBoardPicture(painter, doc, mode, m_coordinates);
        return;
    }
    DrawMoveNumbers(painter, doc, NumberMode::None); // the caption alone
}

QImage RenderBoardPicture(const CClientDoc& doc, NumberMode mode, const QColor& background,
                          int scale, CoordinateStyle coordinates) {
    QImage image(BoardPictureSize() * scale, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.scale(scale, scale);
    CBoardPainter painterOfItsOwn;
    painterOfItsOwn.setCoordinates(coordinates);
    painterOfItsOwn.paint(painter, doc, mode);
    return image;
}
