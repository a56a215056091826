// board.png: the wooden 19x19 board with its white labelled margin, also drawn at two and three
// times the size for screens of more than one device pixel a view pixel (board@2x.png,
// board@3x.png). Board pixel p covers pixels p*scale .. p*scale + scale - 1 of those.

#include "art.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace art {
namespace {

// Smooth 1-D value noise in [0, 1], seeded so the board never changes.
class Noise1D {
public:
    explicit Noise1D(std::uint32_t seed, int period = 1024) : values_(period) {
        std::mt19937 gen(seed);
        for (double& v : values_)
            v = gen() / 4294967296.0; // mt19937 output is fixed; its distributions are not
    }

    double operator()(double t) const {
        const double f = std::floor(t);
        const int n = static_cast<int>(values_.size());
        const int i = ((static_cast<int>(f) % n) + n) % n;
        const double a = values_[i];
        const double b = values_[(i + 1) % n];
        const double s = t - f;
        const double smooth = s * s * (3.0 - 2.0 * s);
        return a + (b - a) * smooth;
    }

private:
    std::vector<double> values_;
};

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

int toByte(double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

// Weight of the pale band along every third line at distance d from the line's pixel (in
// board pixels).
double bandWeight(double pixel) {
    double w = 0.0;
    for (int k = 1; k <= LINES; k += 3) {
        const double d = std::abs(pixel - k * CELL);
        w = std::max(w, 1.0 - smoothstep(1.5, 4.0, d));
    }
    return w;
}

void paintWood(QImage& img, int scale) {
    const Noise1D wobbleSlow(11), wobbleFast(12);
    const Noise1D fibre(21), ring(22), streak(23), tone(31);
    std::mt19937 fleck(41);

    // The board pixel a pixel's centre lies in, as a fraction: pixel p itself at scale 1.
    auto at = [scale](int p) { return (p + 0.5) / scale - 0.5; };
    std::vector<double> band(static_cast<size_t>(BOARD_SIZE * scale));
    for (size_t i = 0; i < band.size(); ++i)
        band[i] = bandWeight(at(static_cast<int>(i)));

    const double base[3] = {235.0, 190.0, 125.0};
    const double pale[3] = {251.0, 224.0, 172.0};
    // Darker grain saturates the colour a little: blue drops faster than red.
    const double grainGamma[3] = {1.0, 1.25, 1.6};

    for (int py = WOOD_FIRST * scale; py < (WOOD_LAST + 1) * scale; ++py) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(py));
        const double y = at(py);
        for (int px = WOOD_FIRST * scale; px < (WOOD_LAST + 1) * scale; ++px) {
            const double x = at(px);
            // The grain runs top to bottom, gently wavering.
            const double t = x + 4.0 * wobbleSlow(y / 95.0) + 1.2 * wobbleFast(y / 21.0) +
                             0.6 * std::sin(y / 37.0 + x / 53.0);
            const double g = 0.45 * fibre(t / 1.7) + 0.35 * ring(t / 6.5) + 0.20 * streak(t / 23.0);
            const double fine = fleck() / 4294967296.0 - 0.5;
            const double f =
                1.0 + (g - 0.5) * 0.075 + (tone(y / 160.0 + x / 400.0) - 0.5) * 0.03 + fine * 0.012;
            const double w =
                std::max(band[static_cast<size_t>(px)], band[static_cast<size_t>(py)]) * 0.55;
            int c[3];
            for (int ch = 0; ch < 3; ++ch) {
                const double wood = base[ch] * std::pow(f, grainGamma[ch]);
                c[ch] = toByte(wood + (pale[ch] * std::pow(f, 0.5) - wood) * w);
            }
            line[px] = qRgb(c[0], c[1], c[2]);
        }
    }
}

void paintGrid(QImage& img, int scale) {
    const QRgb black = qRgb(0, 0, 0);
    const int first = CELL, last = LINES * CELL;
    // Board pixels x0..x1, y0..y1.
    auto fill = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0 * scale; y < (y1 + 1) * scale; ++y)
            for (int x = x0 * scale; x < (x1 + 1) * scale; ++x)
                img.setPixel(x, y, black);
    };
    for (int k = 2; k < LINES; ++k) {
        const int p = k * CELL;
        fill(p, first, p, last);
        fill(first, p, last, p);
    }
    // The outer lines are two pixels thick, the second pixel outside the grid.
    fill(first - 1, first - 1, last + 1, first);
    fill(first - 1, last, last + 1, last + 1);
    fill(first - 1, first - 1, first, last + 1);
    fill(last, first - 1, last + 1, last + 1);

    QPainter p(&img);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i : {4, 10, 16})
        for (int j : {4, 10, 16})
            p.drawEllipse(QRectF(i * CELL - 3.0, j * CELL - 3.0, 7.0, 7.0));
}

// Draws text so that its ink is centred on (cx, cy), snapped to whole pixels.
void drawCentredLabel(QPainter& p, const QString& text, const QFont& font, const QColor& colour,
                      double cx, double cy, int scale) {
    QImage glyph(40 * scale, 40 * scale, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter g(&glyph);
        g.setFont(font);
        g.setPen(colour);
        g.drawText(QPointF(10 * scale, 28 * scale), text);
    }
    int x0 = glyph.width(), y0 = glyph.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (qAlpha(glyph.pixel(x, y)) > 24) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return;
    const double inkCx = (x0 + x1 + 1) / 2.0, inkCy = (y0 + y1 + 1) / 2.0;
    p.drawImage(QPoint(static_cast<int>(std::lround(cx - inkCx)),
                       static_cast<int>(std::lround(cy - inkCy))),
                glyph);
}

void paintLabels(QImage& img, int scale) {
    static const char16_t* const columns[LINES] = {u"I",  u"H",  u"G",  u"F",  u"E",  u"D",  u"C",
                                                   u"B",  u"A",  u"O",  u"一", u"二", u"三", u"四",
                                                   u"五", u"六", u"七", u"八", u"九"};
    static const char16_t* const rows[LINES] = {u"九", u"八", u"七", u"六", u"五", u"四", u"三",
                                                u"二", u"一", u"O",  u"A",  u"B",  u"C",  u"D",
                                                u"E",  u"F",  u"G",  u"H",  u"I"};

    QFont plain(QStringLiteral("WenQuanYi Micro Hei"));
    plain.setPixelSize(11 * scale);
    plain.setHintingPreference(QFont::PreferFullHinting);
    QFont bold = plain;
    bold.setWeight(QFont::Bold);
    const QColor strong(0, 0, 0), faint(108, 108, 108);

    // Centres of the margins: rows/columns 0..13 before the wood, 585..599 after it.
    const double nearMargin = WOOD_FIRST / 2.0 * scale;
    const double farMargin = (WOOD_LAST + 1 + BOARD_SIZE) / 2.0 * scale;

    QPainter p(&img);
    for (int i = 0; i < LINES; ++i) {
        const bool major = i % 3 == 0;
        const QFont& font = major ? bold : plain;
        const QColor& colour = major ? strong : faint;
        const double line = ((i + 1) * CELL + 0.5) * scale;
        const QString column = QString::fromUtf16(columns[i]);
        const QString row = QString::fromUtf16(rows[i]);
        drawCentredLabel(p, column, font, colour, line, nearMargin, scale);
        drawCentredLabel(p, column, font, colour, line, farMargin, scale);
        drawCentredLabel(p, row, font, colour, nearMargin, line, scale);
        drawCentredLabel(p, row, font, colour, farMargin, line, scale);
    }
}

} // namespace

QImage board(int scale) {
    QImage img(BOARD_SIZE * scale, BOARD_SIZE * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    paintWood(img, scale);
    paintGrid(img, scale);
    paintLabels(img, scale);
    return img;
}

} // namespace art
