// The stones: black, white, flower (with and without a star) and their mask.

#include "art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace art {
namespace {

// In cell pixels at scale 1: the disc is centred on the cell's middle corner, 28 px across (rows
// and columns 1..28).
constexpr double CENTRE = CELL / 2.0;
constexpr double RADIUS = 14.0;

bool inMask(int x, int y) {
    const double dx = x + 0.5 - CENTRE, dy = y + 0.5 - CENTRE;
    return dx * dx + dy * dy <= RADIUS * RADIUS;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator*(double k) const { return {r * k, g * k, b * k}; }
};

Rgb mix(const Rgb& a, const Rgb& b, double t) { return a * (1.0 - t) + b * t; }

Rgb grey(double v) { return {v, v, v}; }

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double gauss(double u, double v, double cu, double cv, double sigma) {
    const double du = u - cu, dv = v - cv;
    return std::exp(-(du * du + dv * dv) / (2.0 * sigma * sigma));
}

// Lambert term of a sphere lit from the upper left, at disc point (u, v).
double diffuse(double u, double v) {
    const double lu = -0.45, lv = -0.55, lz = 0.70;
    const double len = std::sqrt(lu * lu + lv * lv + lz * lz);
    const double nz = std::sqrt(std::max(0.0, 1.0 - u * u - v * v));
    return std::max(0.0, (u * lu + v * lv + nz * lz) / len);
}

using Shader = std::function<Rgb(double u, double v)>;

// Renders a stone of CELL * scale pixels; its colour is the shader averaged over each pixel.
// At scale 1 alpha is exactly the mask; larger, it is the part of the pixel the disc covers, so
// that the edge is smooth. Points that fall outside the disc take the rim's colour.
QImage renderStone(const Shader& shade, int scale) {
    constexpr int SUB = 6;
    const int size = CELL * scale;
    const double centre = CENTRE * scale, radius = RADIUS * scale;
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (scale == 1 && !inMask(x, y))
                continue;
            Rgb sum;
            int inside = 0;
            for (int j = 0; j < SUB; ++j) {
                for (int i = 0; i < SUB; ++i) {
                    double u = (x + (i + 0.5) / SUB - centre) / radius;
                    double v = (y + (j + 0.5) / SUB - centre) / radius;
                    const double r = std::hypot(u, v);
                    inside += r <= 1.0 ? 1 : 0;
                    if (r > 0.999) {
                        u *= 0.999 / r;
                        v *= 0.999 / r;
                    }
                    sum = sum + shade(u, v);
                }
            }
            const int alpha = scale == 1 ? 255 : (255 * inside + SUB * SUB / 2) / (SUB * SUB);
            if (alpha == 0)
                continue;
            const Rgb c = sum * (1.0 / (SUB * SUB));
            auto byte = [](double c) {
                return std::clamp(static_cast<int>(std::lround(c)), 0, 255);
            };
            img.setPixel(x, y, qRgba(byte(c.r), byte(c.g), byte(c.b), alpha));
        }
    }
    return img;
}

Rgb shadeBlack(double u, double v) {
    const double r = std::hypot(u, v);
    double c = 12.0 + 26.0 * diffuse(u, v);
    c += 105.0 * gauss(u, v, -0.36, -0.42, 0.26);
    c += 45.0 * gauss(u, v, -0.40, -0.46, 0.09);
    // A faint glow of the board reflected on the lower-right rim.
    const double rim = smoothstep(0.72, 1.0, r) * std::max(0.0, (u + v) / std::numbers::sqrt2);
    Rgb out = grey(c) + Rgb{30, 24, 14} * rim;
    return out;
}

Rgb shadeWhite(double u, double v) {
    const double r = std::hypot(u, v);
    const double d = diffuse(u, v);
    Rgb c = mix(Rgb{158, 158, 156}, Rgb{246, 246, 243}, std::pow(d, 0.8));
    c = c + grey(20.0) * gauss(u, v, -0.36, -0.42, 0.22);
    c = c * (1.0 - 0.12 * smoothstep(0.80, 1.0, r));
    return c;
}

// Pinwheel with the parts' edges swirling clockwise towards the centre.
// Angles are clockwise on screen (v down), zero pointing right.
constexpr double SWIRL = 1.9; // extra turn at the centre, radians
constexpr double WHITE_FROM = -60.0 * std::numbers::pi / 180.0;
constexpr double GREY_FROM = 40.0 * std::numbers::pi / 180.0;
constexpr double BLACK_FROM = 150.0 * std::numbers::pi / 180.0;

double twist(double r) {
    const double s = 1.0 - r;
    return SWIRL * s * s * (1.0 + 0.6 * r);
}

double wrapAngle(double a) {
    const double tau = 2.0 * std::numbers::pi;
    a = std::fmod(a - WHITE_FROM, tau);
    if (a < 0)
        a += tau;
    return a + WHITE_FROM;
}

Rgb partColour(FlowerPart part) {
    switch (part) {
    case FlowerPart::Black:
        return grey(28.0);
    case FlowerPart::Grey:
        return grey(132.0);
    case FlowerPart::White:
        return grey(247.0);
    }
    return {};
}

Rgb shadeFlower(double u, double v) {
    const double r = std::hypot(u, v);
    Rgb c = partColour(flowerPartAt(u, v));
    c = c * (0.84 + 0.22 * diffuse(u, v));
    c = c + grey(28.0) * gauss(u, v, -0.38, -0.44, 0.22);
    // Dark rim holding the three parts together.
    return mix(c, grey(38.0), smoothstep(0.86, 0.93, r));
}

Shader withStar(Shader base, Rgb fill, Rgb outline) {
    return [base = std::move(base), fill, outline](double u, double v) {
        const double r = std::hypot(u, v) * RADIUS; // in pixels at scale 1
        if (r <= 6.0)
            return fill;
        if (r <= 7.0)
            return outline;
        return base(u, v);
    };
}

} // namespace

FlowerPart flowerPartAt(double u, double v) {
    const double r = std::hypot(u, v);
    const double a = wrapAngle(std::atan2(v, u) - twist(r));
    if (a < GREY_FROM)
        return FlowerPart::White;
    if (a < BLACK_FROM)
        return FlowerPart::Grey;
    return FlowerPart::Black;
}

QPainterPath flowerPartPath(FlowerPart part, QPointF centre, double radius) {
    const double tau = 2.0 * std::numbers::pi;
    double from = WHITE_FROM, to = GREY_FROM;
    if (part == FlowerPart::Grey) {
        from = GREY_FROM;
        to = BLACK_FROM;
    } else if (part == FlowerPart::Black) {
        from = BLACK_FROM;
        to = WHITE_FROM + tau;
    }
    auto at = [&](double r, double a) {
        return centre + QPointF(std::cos(a), std::sin(a)) * (r * radius);
    };
    constexpr int STEPS = 48;
    QPainterPath path(centre);
    for (int i = 1; i <= STEPS; ++i) { // out along the leading edge
        const double r = double(i) / STEPS;
        path.lineTo(at(r, from + twist(r)));
    }
    for (int i = 1; i <= STEPS; ++i) // round the rim
        path.lineTo(at(1.0, from + (to - from) * i / STEPS));
    for (int i = STEPS - 1; i >= 0; --i) { // back along the trailing edge
        const double r = double(i) / STEPS;
        path.lineTo(at(r, to + twist(r)));
    }
    path.closeSubpath();
    return path;
}

QImage stoneMask() {
    QImage img(CELL, CELL, QImage::Format_RGB32);
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x)
            img.setPixel(x, y, inMask(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage blackStone(int scale) { return renderStone(shadeBlack, scale); }
QImage whiteStone(int scale) { return renderStone(shadeWhite, scale); }
QImage flowerStone(int scale) { return renderStone(shadeFlower, scale); }

QImage flowerBlackStar(int scale) {
    return renderStone(withStar(shadeFlower, grey(0.0), grey(225.0)), scale);
}

QImage flowerWhiteStar(int scale) {
    return renderStone(withStar(shadeFlower, grey(255.0), grey(20.0)), scale);
}

} // namespace art
