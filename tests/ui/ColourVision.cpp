/*
 * Turns 8-bit QColor channels into linear light and builds each measure from that. The contrast
 * ratio weighs the linear channels into a luminance, the simulation multiplies them by a 3x3
 * matrix and encodes the result again, and the colour difference takes them through XYZ to Lab.
 * Nothing is kept between calls, and alpha enters no calculation.
 */
#include "ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tarnok::test {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

double toLinear(int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}
int toEncoded(double v) {
    // The matrices have negative entries and entries above 1, so a product can leave 0..1.
    // Clamping first keeps pow off negative numbers and the result within the 0..255 that QColor
    // takes.
    v = std::clamp(v, 0.0, 1.0);
    const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(255 * s));
}

// Each row sums to 1 within rounding, so greys stay grey. Any value but the first two gets the
// tritan matrix, so simulate must return early for Normal.
const Matrix& matrixOf(Vision v) {
    static const Matrix protan = {{{0.152286, 1.052583, -0.204868},
                                   {0.114503, 0.786281, 0.099216},
                                   {-0.003882, -0.048116, 1.051998}}};
    static const Matrix deutan = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
    static const Matrix tritan = {{{1.255528, -0.076749, -0.178779},
                                   {-0.078411, 0.930809, 0.147602},
                                   {0.004733, 0.691367, 0.303900}}};
    return v == Vision::Protanopia ? protan : v == Vision::Deuteranopia ? deutan : tritan;
}

struct Lab {
    double L, a, b;
};

Lab toLab(const QColor& c) {
    const double r = toLinear(c.red()), g = toLinear(c.green()), b = toLinear(c.blue());
    // Dividing by the row's own sum, 0.95047, makes white come out as x = y = z = 1, hence L = 100
    // and a = b = 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double radians(double deg) {
    return deg * std::numbers::pi / 180;
}
double degrees(double rad) {
    return rad * 180 / std::numbers::pi;
}

} // namespace

double contrast(const QColor& a, const QColor& b) {
    auto lum = [](const QColor& c) {
        return 0.2126 * toLinear(c.red()) + 0.7152 * toLinear(c.green()) +
               0.0722 * toLinear(c.blue());
    };
    const double la = lum(a), lb = lum(b);
    // The order of the arguments does not matter; black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor simulate(const QColor& c, Vision vision) {
    if (vision == Vision::Normal) return c;
    const std::array<double, 3> in = {toLinear(c.red()), toLinear(c.green()), toLinear(c.blue())};
    const Matrix& m = matrixOf(vision);
    std::array<int, 3> out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = toEncoded(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    return QColor(out[0], out[1], out[2]);
}

double deltaE2000(const QColor& ca, const QColor& cb) {
    const Lab p = toLab(ca), q = toLab(cb);
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    // Low chroma brings this near 0.5 and stretches a by up to half; high chroma brings it near 0.
    // The 25^7 term keeps the division defined for two greys.
    const double gFactor = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + gFactor) * p.a, a2 = (1 + gFactor) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: hues 350 and 20 give -330, then 30.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
    const double lMean = (p.L + q.L) / 2, cpMean = (c1p + c2p) / 2;
    // With zero chroma on one side that hue is 0, so the sum is the other colour's hue. Otherwise
    // the mean lies on the shorter arc: 350 and 20 give (370 - 360) / 2 = 5, not 185.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) +
                     0.24 * std::cos(radians(2 * hMean)) + 0.32 * std::cos(radians(3 * hMean + 6)) -
                     0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    // The last term can be negative, so dC and dH must keep their signs until here.
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

} // namespace tarnok::test
