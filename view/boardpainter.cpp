#include "boardpainter.h"

#include "boardgeometry.h"
#include "boardpictures.h"
#include "record/clientdoc.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

const QColor LAST_MOVE_RED(250, 0, 0);
const QColor NUMBER_SHADOW(160, 160, 160);
const QColor NUMBER_EVEN(0, 0, 230);
const QColor NUMBER_ODD(0, 200, 0);

// Where a number's text starts, relative to its cell's centre; its shadow is one pixel right of
// and below it.
constexpr QPoint NUMBER_OFFSET{-13, -7};

// The red square is drawn when some point of play holds a stone and the latest move, the
// entry of m_nCurMove, is itself a point of play (a pass gets none).
bool LastMoveSquare(const CClientDoc& doc, bool anyStone, Cell* cell) {
    const int32_t c = doc.curMove();
    if (!anyStone || c <= 0 || c > doc.moveCount())
        return false;
    *cell = doc.moves()[static_cast<size_t>(c - 1)];
    return IsOnBoard(*cell);
}

// Text drawn with its top-left corner at the point, as the caption and the numbers are placed.
void DrawTextAt(QPainter& painter, QPoint topLeft, const QString& text) {
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()), text);
}

void DrawNumberText(QPainter& painter, QPoint topLeft, int32_t n) {
    const QString text = QString::number(n);
    painter.setPen(NUMBER_SHADOW);
    DrawTextAt(painter, topLeft + QPoint(1, 1), text);
    painter.setPen(n % 2 == 0 ? NUMBER_EVEN : NUMBER_ODD);
    DrawTextAt(painter, topLeft, text);
}

QPoint NumberTopLeft(Cell cell) { return CellCentre(cell.x, cell.y) + NUMBER_OFFSET; }

// Calls number(cell, n) for the latest `count` moves up to m_nCurMove, newest first. A cell is
// numbered once, with its newest number; moves whose stone is gone and passes get none. The walk
// ends once every stone carries its number.
template <typename F> void ForLatestNumbers(const CClientDoc& doc, NumberMode mode, F&& number) {
    const int32_t c = std::min(doc.curMove(), doc.moveCount());
    const int32_t count = std::min(mode.count(), c);
    if (count <= 0)
        return;
    const Board& board = doc.displayBoard();
    int stones = 0;
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            stones += board.at(x, y) != STONE_EMPTY ? 1 : 0;
    std::array<bool, BOARD_GRID * BOARD_GRID> numberedCells{};
    int numbered = 0;
    for (int32_t i = 0; i < count && c - i >= 1 && numbered < stones; ++i) {
        const int32_t n = c - i;
        const Cell cell = doc.moves()[static_cast<size_t>(n - 1)];
        if (!IsOnBoard(cell) || board.at(cell) == STONE_EMPTY)
            continue;
        bool& done = numberedCells[static_cast<size_t>(cell.x * BOARD_GRID + cell.y)];
        if (done)
            continue;
        number(cell, n);
        done = true;
        ++numbered;
    }
}

// ---- Sprites ------------------------------------------------------------------------------
// A small picture kept as one run of pixels per row, from its first visible pixel to its last,
// so that putting it into the board touches little more than those: an opaque run is copied,
// any other blended (premultiplied source over an opaque image, with the raster engine's
// rounding). Blended runs are padded with transparent pixels to whole groups of four, which
// blending leaves exactly as they were. Runs are short (at most 28 pixels for a stone, a few
// dozen for a number), so the loops are written out rather than calls to memcpy.

// Each 8-bit channel of x times a / 255, rounded; x times 255 / 255 is x.
inline quint32 ByteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

inline void CopyPixels(quint32* dst, const quint32* src, int n) {
#ifdef __SSE2__
    if (n >= 4) {
        // Groups of four, the last one overlapping the one before when n is not a multiple.
        for (int i = 0; i + 4 < n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 4),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 4)));
        return;
    }
#endif
    for (int i = 0; i < n; ++i)
        dst[i] = src[i];
}

// dst = src + dst * (255 - alpha of src) / 255, per channel.
inline void BlendPixels(quint32* dst, const quint32* src, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i colorMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(0xff);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i alpha = _mm_srli_epi32(s, 24);
        alpha = _mm_sub_epi16(full, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), alpha);
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, colorMask), alpha);
        rb = _mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half);
        ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
        rb = _mm_srli_epi16(rb, 8);
        ag = _mm_andnot_si128(colorMask, ag);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_add_epi32(s, _mm_or_si128(ag, rb)));
    }
#endif
    for (; i < n; ++i)
        dst[i] = src[i] + ByteMul(dst[i], 255 - qAlpha(src[i]));
}

// One row of a sprite.
struct SpriteRun {
    int16_t x; // relative to the point the sprite is put at
    int16_t y; // relative to the sprite's top row
    int16_t length;
    bool opaque;
    uint32_t first; // of its pixels in the sprite's pixel list
};

// Puts whole runs (none cut by a clip) into rows `stride` bytes apart, the point the sprite is
// put at in row 0 at `origin`, column x.
void PutRuns(const SpriteRun* runs, size_t count, const quint32* pixels, uchar* origin,
             qsizetype stride, int x) {
    for (const SpriteRun* r = runs; r != runs + count; ++r) {
        auto* dst = reinterpret_cast<quint32*>(origin + r->y * stride) + x + r->x;
        if (r->opaque)
            CopyPixels(dst, pixels + r->first, r->length);
        else
            BlendPixels(dst, pixels + r->first, r->length);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same eight pixels at a time, for processors that have AVX2 (chosen at run time).
#define TRIQ_AVX2 1

[[gnu::target("avx2")]] void PutRunsAvx2(const SpriteRun* runs, size_t count, const quint32* pixels,
                                         uchar* origin, qsizetype stride, int x) {
    const __m256i colorMask = _mm256_set1_epi32(0x00ff00ff);
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i full = _mm256_set1_epi16(0xff);
    for (const SpriteRun* r = runs; r != runs + count; ++r) {
        auto* dst = reinterpret_cast<quint32*>(origin + r->y * stride) + x + r->x;
        const quint32* src = pixels + r->first;
        const int n = r->length;
        if (r->opaque) {
            if (n < 8) {
                CopyPixels(dst, src, n);
                continue;
            }
            for (int i = 0; i + 8 < n; i += 8)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 8)));
            continue;
        }
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            // Between and around the strokes of a number many groups are wholly transparent.
            if (_mm256_testz_si256(s, s))
                continue;
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            __m256i alpha = _mm256_srli_epi32(s, 24);
            alpha = _mm256_sub_epi16(full, _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
            __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), alpha);
            __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(d, colorMask), alpha);
            rb = _mm256_add_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), half);
            ag = _mm256_add_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), half);
            rb = _mm256_srli_epi16(rb, 8);
            ag = _mm256_andnot_si256(colorMask, ag);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                _mm256_add_epi32(s, _mm256_or_si256(ag, rb)));
        }
        BlendPixels(dst + i, src + i, n - i);
    }
}
#endif

// The fastest of the two the processor runs.
using PutRunsFunction = void (*)(const SpriteRun*, size_t, const quint32*, uchar*, qsizetype, int);
PutRunsFunction ChoosePutRuns() {
#ifdef TRIQ_AVX2
    if (__builtin_cpu_supports("avx2"))
        return PutRunsAvx2;
#endif
    return PutRuns;
}
const PutRunsFunction PUT_RUNS = ChoosePutRuns();

// Where a paint puts its pixels: view pixel (x, y) of the board is line(y)[x]. Lines are
// `stride` bytes apart; the view's origin lies at (dx, dy) of the image under it.
struct Canvas {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    int dx = 0;
    int dy = 0;

    Canvas() = default;
    Canvas(QImage& image, int offsetX, int offsetY)
        : bits(image.bits()), stride(image.bytesPerLine()), dx(offsetX), dy(offsetY) {}

    quint32* line(int y) const { return reinterpret_cast<quint32*>(bits + (y + dy) * stride) + dx; }
};

class Sprite {
public:
    Sprite() = default;
    // `picture` is premultiplied ARGB; `origin` is where its top-left pixel goes relative to the
    // point the sprite is put at.
    Sprite(const QImage& picture, QPoint origin) : Sprite(picture, origin, picture.rect()) {}
    // Only the pixels of `area` of the picture.
    Sprite(const QImage& picture, QPoint origin, QRect area) {
        area = area.intersected(picture.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(picture.constScanLine(y));
            int first = area.left();
            int last = area.right();
            while (first <= last && qAlpha(line[first]) == 0)
                ++first;
            while (last >= first && qAlpha(line[last]) == 0)
                --last;
            if (first > last)
                continue;
            const bool opaque = std::all_of(line + first, line + last + 1,
                                            [](quint32 p) { return qAlpha(p) == 255; });
            int length = last + 1 - first;
            const auto start = static_cast<uint32_t>(m_pixels.size());
            m_pixels.insert(m_pixels.end(), line + first, line + last + 1);
            if (!opaque) {
                length = (length + 3) / 4 * 4;
                m_pixels.resize(start + static_cast<uint32_t>(length), 0);
            }
            const QPoint at = origin + QPoint(first, y);
            m_runs.push_back({static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()),
                              static_cast<int16_t>(length), opaque, start});
            m_rect = m_rect.united(QRect(at, QSize(length, 1)));
        }
    }

    // The pixels the sprite touches, relative to the point it is put at (empty when it shows
    // nothing).
    QRect rect() const { return m_rect; }

    // Puts the sprite onto an opaque 32-bit canvas at `at` (view pixels), clipped to `clip`,
    // which lies wholly on the canvas.
    void PutInto(const Canvas& canvas, QPoint at, const QRect& clip) const {
        if (m_runs.empty())
            return;
        if (clip.contains(m_rect.translated(at))) {
            // Wholly inside, the usual case: no run needs cutting.
            PUT_RUNS(m_runs.data(), m_runs.size(), m_pixels.data(),
                     reinterpret_cast<uchar*>(canvas.line(at.y())), canvas.stride, at.x());
            return;
        }
        for (const Run& run : m_runs) {
            const int y = at.y() + run.y;
            if (y < clip.top() || y > clip.bottom())
                continue;
            int x0 = at.x() + run.x;
            int x1 = x0 + run.length;
            const quint32* src = m_pixels.data() + run.first;
            if (x0 < clip.left()) {
                src += clip.left() - x0;
                x0 = clip.left();
            }
            x1 = std::min(x1, clip.right() + 1);
            if (x0 >= x1)
                continue;
            quint32* dst = canvas.line(y) + x0;
            if (run.opaque)
                CopyPixels(dst, src, x1 - x0);
            else
                BlendPixels(dst, src, x1 - x0);
        }
    }

private:
    using Run = SpriteRun;
    QRect m_rect;
    std::vector<Run> m_runs;
    std::vector<quint32> m_pixels;
};

// The pictures of the numbers as the text path draws them, shadow and all, made on first use.
// Two generations of at most GENERATION numbers each keep what recent paints showed: a paint
// shows at most 361, and stepping through a long record keeps bringing in new ones. A sprite
// stays where it is until the generation swap at the start of a later paint.
class NumberSprites {
public:
    void beginPaint(const QFont& font) {
        if (font != m_font) {
            m_current.clear();
            m_previous.clear();
            m_font = font;
            m_scratch = QImage();
        }
        if (m_current.size() >= GENERATION) {
            m_previous = std::move(m_current);
            m_current.clear();
        }
    }

    // Has every number of the list at hand; those not kept are drawn now, all with one painter.
    template <typename List> void prepare(const List& numbers) {
        m_missing.clear();
        for (const auto& [cell, n] : numbers) {
            if (m_current.count(n))
                continue;
            if (auto old = m_previous.find(n); old != m_previous.end())
                m_current.insert(m_previous.extract(old));
            else
                m_missing.push_back(n);
        }
        if (m_missing.empty())
            return;
        // Room for the ink of a number and its shadow, whatever the font: its digits at the
        // widest digit's advance, and a margin all round.
        const QFontMetrics metrics(m_font);
        const int margin = metrics.height() / 2 + 2;
        const QPoint origin(margin, margin);
        if (m_scratch.isNull()) {
            m_digitWidth = 0;
            for (char digit = '0'; digit <= '9'; ++digit)
                m_digitWidth =
                    std::max(m_digitWidth, metrics.horizontalAdvance(QLatin1Char(digit)));
            m_scratch = QImage(11 * m_digitWidth + 2 * margin, metrics.height() + 2 * margin,
                               QImage::Format_ARGB32_Premultiplied);
        }
        QPainter painter(&m_scratch);
        painter.setFont(m_font);
        for (int32_t n : m_missing) {
            const auto digits = static_cast<int>(QByteArray::number(n).size());
            const QRect area(0, 0, digits * m_digitWidth + 2 * margin, m_scratch.height());
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(area, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            DrawNumberText(painter, origin, n);
            m_current.emplace(n, Sprite(m_scratch, -origin, area));
        }
    }

    // A number prepare() had at hand; it stays where it is until the next beginPaint().
    const Sprite& get(int32_t n) const { return m_current.at(n); }

private:
    static constexpr size_t GENERATION = 512;

    QFont m_font;
    QImage m_scratch; // where the numbers are drawn
    int m_digitWidth = 0;
    std::vector<int32_t> m_missing;
    std::unordered_map<int32_t, Sprite> m_current;
    std::unordered_map<int32_t, Sprite> m_previous;
};

// The board goes onto the canvas in horizontal bands, one per row of points (30 pixel rows; the
// margins above row 1 and below row 19 are bands of 15), each small enough to stay in the cache
// while its numbers go in after it.
constexpr int BAND_COUNT = BOARD_LINES + 2;
constexpr int BandTop(int k) { return k == 0 ? 0 : CELL_PIXELS * k - CELL_PIXELS / 2; }
constexpr int BandBottom(int k) {
    return k == BAND_COUNT - 1 ? BOARD_PIXELS : CELL_PIXELS * k + CELL_PIXELS / 2;
}
constexpr int BandOf(int pixelRow) { return (pixelRow + CELL_PIXELS / 2) / CELL_PIXELS; }

struct PlacedNumber {
    const Sprite* sprite;
    QPoint at;
};

// The board picture with stones on it, and the stone each point shows there (nullptr for
// none).
struct StoneLayer {
    QImage image;
    std::array<const Sprite*, BOARD_LINES * BOARD_LINES> shown{};
};

// What a paint draws with: the stone sprites, the boards with their stones as recent paints
// left them, the number sprites, and the lists one paint fills (kept so that a paint allocates
// nothing).
struct PaintCache {
    std::array<Sprite, 8> stones;           // by display value + 1 (values -1 .. 6)
    std::array<const Sprite*, 8> stoneOf{}; // the same, nullptr for values that are no stone
    NumberSprites numbers;
    // Two, so that two records painted in turn (two windows, a window and an export) each keep
    // theirs. A paint takes the one closest to its board and lays again only the points whose
    // stone differs.
    std::array<StoneLayer, 2> layers;
    // Where a paint that cannot go straight into its image is put together (made on first use).
    QImage frame;
    std::vector<PlacedNumber> placed;
    std::array<std::vector<uint16_t>, BAND_COUNT> bandNumbers; // indices into placed
    std::vector<std::pair<Cell, int32_t>> latest;              // the numbers of the mode
    std::vector<std::pair<Cell, int32_t>> outside;             // numbers that leave the board

    PaintCache() {
        const BoardPictures& pictures = BoardPictures::get();
        for (int32_t v = -1; v <= 6; ++v) {
            if (const QImage* stone = pictures.stoneFor(v)) {
                const auto i = static_cast<size_t>(v + 1);
                stones[i] = Sprite(*stone, QPoint(0, 0));
                stoneOf[i] = &stones[i];
            }
        }
        placed.reserve(BOARD_LINES * BOARD_LINES);
    }

    static PaintCache& get() {
        static PaintCache cache;
        return cache;
    }

    const Sprite* stoneFor(int32_t value) const {
        return value < -1 || value > 6 ? nullptr : stoneOf[static_cast<size_t>(value + 1)];
    }

    // The layer closest to the board, brought to its stones.
    const QImage& layStones(const Board& board) {
        std::array<const Sprite*, BOARD_LINES * BOARD_LINES> wanted;
        for (int x = 1; x <= BOARD_LINES; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y)
                wanted[static_cast<size_t>((x - 1) * BOARD_LINES + (y - 1))] =
                    stoneFor(board.at(x, y));
        // An unused layer is the bare board; between two as close, the unused one is taken, so
        // that the other stays as it is.
        auto distance = [&wanted](const StoneLayer& layer) {
            int n = 0;
            for (size_t i = 0; i < wanted.size(); ++i)
                n += wanted[i] != layer.shown[i] ? 1 : 0;
            return 2 * n + (layer.image.isNull() ? 0 : 1);
        };
        StoneLayer& layer =
            *std::min_element(layers.begin(), layers.end(), [&](const auto& a, const auto& b) {
                return distance(a) < distance(b);
            });
        // The closer one goes first, so that the other is the one given up next.
        if (&layer != &layers[0])
            std::swap(layer, layers[0]);
        StoneLayer& closest = layers[0];

        const QImage& picture = BoardPictures::get().board;
        // A new layer shares the picture's pixels until a stone is laid into it.
        if (closest.image.isNull())
            closest.image = picture.convertToFormat(QImage::Format_RGB32);
        Canvas canvas;
        for (int x = 1; x <= BOARD_LINES; ++x) {
            for (int y = 1; y <= BOARD_LINES; ++y) {
                const size_t i = static_cast<size_t>((x - 1) * BOARD_LINES + (y - 1));
                if (wanted[i] == closest.shown[i])
                    continue;
                if (!canvas.bits)
                    canvas = Canvas(closest.image, 0, 0); // its own pixels from here on
                // The point's square of the picture, then its stone, transparent outside its
                // disc.
                const QRect square = CellSquare(x, y);
                for (int row = square.top(); row <= square.bottom(); ++row)
                    std::memcpy(canvas.line(row) + square.left(),
                                reinterpret_cast<const quint32*>(picture.constScanLine(row)) +
                                    square.left(),
                                CELL_PIXELS * sizeof(quint32));
                if (wanted[i])
                    wanted[i]->PutInto(canvas, square.topLeft(), square);
                closest.shown[i] = wanted[i];
            }
        }
        return closest.image;
    }

    // Places the numbers of the mode, newest first, and files each under the bands it touches.
    void placeNumbers(const CClientDoc& doc, NumberMode mode, const QFont& font) {
        placed.clear();
        outside.clear();
        for (auto& list : bandNumbers)
            list.clear();
        if (doc.curMove() <= 0 || mode.isNone())
            return;
        numbers.beginPaint(font);
        latest.clear();
        ForLatestNumbers(doc, mode, [this](Cell cell, int32_t n) { latest.emplace_back(cell, n); });
        numbers.prepare(latest);
        const QRect board(0, 0, BOARD_PIXELS, BOARD_PIXELS);
        for (const auto& [cell, n] : latest) {
            const Sprite& sprite = numbers.get(n);
            const QPoint at = NumberTopLeft(cell);
            const QRect r = sprite.rect().translated(at);
            if (r.isEmpty())
                continue;
            if (!board.contains(r))
                outside.emplace_back(cell, n);
            const int first = std::max(0, BandOf(std::max(r.top(), 0)));
            const int last =
                std::min(BAND_COUNT - 1, BandOf(std::min(r.bottom(), BOARD_PIXELS - 1)));
            for (int k = first; k <= last; ++k)
                bandNumbers[static_cast<size_t>(k)].push_back(static_cast<uint16_t>(placed.size()));
            placed.push_back({&sprite, at});
        }
    }
};

// Puts the board onto the canvas band by band: the layer, the red square (when `square` is
// set), then the numbers placed on the band, clipped to it. A number reaching into the next band
// goes into that one after its stones, so the numbers lie over every stone and the square.
void ComposeBoard(const PaintCache& cache, const QImage& layer, const Canvas& canvas,
                  const Cell* square) {
    for (int k = 0; k < BAND_COUNT; ++k) {
        const int top = BandTop(k);
        const int bottom = BandBottom(k);
        for (int y = top; y < bottom; ++y)
            std::memcpy(canvas.line(y), layer.constScanLine(y), BOARD_PIXELS * sizeof(quint32));

        if (square && square->y == k) {
            // A 1-pixel outline on the outermost ring of the cell's 30 x 30 square.
            const QRect r = CellSquare(square->x, square->y);
            const quint32 red = LAST_MOVE_RED.rgb();
            for (int y = r.top(); y <= r.bottom(); ++y) {
                quint32* line = canvas.line(y);
                if (y == r.top() || y == r.bottom()) {
                    std::fill(line + r.left(), line + r.right() + 1, red);
                } else {
                    line[r.left()] = red;
                    line[r.right()] = red;
                }
            }
        }

        const QRect clip(0, top, BOARD_PIXELS, bottom - top);
        for (uint16_t i : cache.bandNumbers[static_cast<size_t>(k)]) {
            const PlacedNumber& p = cache.placed[i];
            p.sprite->PutInto(canvas, p.at, clip);
        }
    }
}

bool AnyStone(const Board& board) {
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (board.at(x, y) != STONE_EMPTY)
                return true;
    return false;
}

void DrawLastMoveSquare(QPainter& painter, const CClientDoc& doc) {
    Cell last;
    if (!LastMoveSquare(doc, AnyStone(doc.displayBoard()), &last))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One view pixel wide, so that it scales with the board on paper.
    painter.setPen(QPen(LAST_MOVE_RED, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(CellSquare(last.x, last.y).adjusted(0, 0, -1, -1));
    painter.restore();
}

// The caption at (20, 610) on its white strip; the painter's font is the board's.
void DrawCaption(QPainter& painter, const CClientDoc& doc) {
    const int32_t c = doc.curMove();
    // The caption: colour name, move number, a full stop, then the column and row offsets from
    // the centre. It sits on a white strip as wide as the widest caption, so a shorter caption
    // never leaves the end of a longer one behind.
    const QString name =
        QString::fromUtf8(doc.colorName().data(), static_cast<qsizetype>(doc.colorName().size()));
    const QString caption =
        name + QString::asprintf("%d.%d%d", c, doc.lastMoveX(), doc.lastMoveY());
    const QString widest = name + QString::asprintf("%d.%d%d", 361, -11, -11);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(
        QRect(CAPTION_ORIGIN, QSize(metrics.horizontalAdvance(widest), metrics.height())),
        Qt::white);
    painter.setPen(Qt::black);
    DrawTextAt(painter, CAPTION_ORIGIN, caption);
}

// True when the painter puts view pixels one to one on device pixels of a raster image: then
// the board is put together from the pictures kept between paints.
bool PaintsPixelForPixel(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy());
}

// The image under the painter, when the board can go straight into it: the painter puts view
// pixels one to one on an opaque 32-bit image it alone holds, copies pixels as they are, and
// may paint all of the board (nothing of it is clipped away). The window's paint event paints
// into the window's image this way whenever the whole board is to be painted.
bool BoardCanvas(QPainter& painter, Canvas* canvas) {
    if (!PaintsPixelForPixel(painter) || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached())
        return false;
    const QTransform t = painter.deviceTransform();
    const QRect board(0, 0, BOARD_PIXELS, BOARD_PIXELS);
    const QRect onImage = board.translated(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    if (!image->rect().contains(onImage))
        return false;
    if (const QRegion system = engine->systemClip();
        !system.isEmpty() && !(QRegion(onImage) - system).isEmpty())
        return false;
    if (painter.hasClipping() && !(QRegion(board) - painter.clipRegion()).isEmpty())
        return false;
    *canvas = Canvas(*image, onImage.x(), onImage.y());
    return true;
}

// The board, the stones and (with `square`) the red square, and the numbers placed, onto the
// painter: straight into its image when it can, else put together first and drawn as a picture.
void DrawComposedBoard(QPainter& painter, PaintCache& cache, const CClientDoc& doc,
                       bool withSquare) {
    Cell last;
    const bool square = withSquare && LastMoveSquare(doc, AnyStone(doc.displayBoard()), &last);
    const QImage& layer = cache.layStones(doc.displayBoard());
    if (Canvas canvas; BoardCanvas(painter, &canvas)) {
        ComposeBoard(cache, layer, canvas, square ? &last : nullptr);
        return;
    }
    if (cache.frame.isNull())
        cache.frame = QImage(BOARD_PIXELS, BOARD_PIXELS, QImage::Format_RGB32);
    ComposeBoard(cache, layer, Canvas(cache.frame, 0, 0), square ? &last : nullptr);
    painter.drawImage(QPoint(0, 0), cache.frame);
}

} // namespace

QFont BoardTextFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(QFontInfo(font).pixelSize());
    return font;
}

QSize BoardPictureSize() {
    const QFontMetrics metrics(BoardTextFont());
    return QSize(VIEW_WIDTH, std::max(VIEW_MIN_HEIGHT, CAPTION_ORIGIN.y() + metrics.height() + 4));
}

void DrawBoard(QPainter& painter, const CClientDoc& doc) {
    PaintCache& cache = PaintCache::get();
    cache.placeNumbers(doc, NumberMode::None, QFont());
    const bool exact = PaintsPixelForPixel(painter);
    DrawComposedBoard(painter, cache, doc, exact);
    // Scaled (on paper), the square is drawn as a line one view pixel wide.
    if (!exact)
        DrawLastMoveSquare(painter, doc);
}

void DrawMoveNumbers(QPainter& painter, const CClientDoc& doc, NumberMode mode) {
    if (doc.curMove() <= 0)
        return;
    painter.save();
    painter.setFont(BoardTextFont());
    DrawCaption(painter, doc);
    ForLatestNumbers(doc, mode, [&painter](Cell cell, int32_t n) {
        DrawNumberText(painter, NumberTopLeft(cell), n);
    });
    painter.restore();
}

void DrawBoardPicture(QPainter& painter, const CClientDoc& doc, NumberMode mode) {
    if (!PaintsPixelForPixel(painter)) {
        DrawBoard(painter, doc);
        DrawMoveNumbers(painter, doc, mode);
        return;
    }
    // The numbers go into the board with the stones; only what a number has outside the board
    // is drawn as text.
    PaintCache& cache = PaintCache::get();
    const QFont font = BoardTextFont();
    cache.placeNumbers(doc, mode, font);
    DrawComposedBoard(painter, cache, doc, true);
    if (doc.curMove() <= 0)
        return;
    painter.save();
    painter.setFont(font);
    DrawCaption(painter, doc);
    const QRegion board(0, 0, BOARD_PIXELS, BOARD_PIXELS);
    for (const auto& [cell, n] : cache.outside) {
        const QPoint at = NumberTopLeft(cell);
        painter.save();
        painter.setClipRegion(QRegion(cache.numbers.get(n).rect().translated(at)) - board,
                              Qt::IntersectClip);
        DrawNumberText(painter, at, n);
        painter.restore();
    }
    painter.restore();
}

QImage RenderBoardPicture(const CClientDoc& doc, NumberMode mode, const QColor& background) {
    QImage image(BoardPictureSize(), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    DrawBoardPicture(painter, doc, mode);
    return image;
}
