#include "BombPath.h"

#include <cmath>

namespace tarnok {

std::vector<BombPoint> bombPath(Single x0, Single y0, Single x1, Single y1, Single ym, int steps) {
    std::vector<BombPoint> path;
    if (!(x0 != x1) || steps < 1) {
        path.push_back({x1, y1});
        return path;
    }

    // The parabola y = A x^2 + B x + E through the start, the middle and the end.
    const Single xm = (x0 + x1) / 2;
    const Single a = ((y0 - ym) - (x0 - xm) * (y1 - ym) / (x1 - xm)) /
                     ((x0 * x0 - xm * xm) - (x1 * x1 - xm * xm) * (x0 - xm) / (x1 - xm));
    const Single b = ((y1 - ym) - (x1 * x1 - xm * xm) * a) / (x1 - xm);
    const Single e = ym - xm * xm * a - xm * b;
    Single step = (x1 - x0) / static_cast<Single>(steps);

    path.reserve(static_cast<size_t>(steps) + 2);
    // Rounding can only add a step or so; the bound keeps odd input from looping for ever.
    const long long limit = 2LL * steps + 2;
    Single x = x0;
    for (long long n = 0; x != x1 && n < limit; ++n) {
        x = x + step;
        const Single y = a * (x * x) + b * x + e;
        path.push_back({x, y});
        if (std::fabs(step) >= std::fabs(x1 - x)) {
            x = x1;
            step = 0;
        }
    }
    path.push_back({x1, y1});
    return path;
}

} // namespace tarnok
