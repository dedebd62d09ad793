// The bomb's flight along the parabola through the start, the end and a middle point.
#pragma once

#include <vector>

namespace tarnok {

using Single = float; // twips, the window's measure

struct BombPoint {
    Single X = 0;
    Single Y = 0;
};

// The positions the bomb's top-left corner takes from (x0, y0) to (x1, y1) with
// `steps` horizontal steps and the middle height ym, in 32-bit floating point; the
// last element is exactly (x1, y1). Requires x0 != x1 and steps >= 1.
std::vector<BombPoint> bombPath(Single x0, Single y0, Single x1, Single y1, Single ym, int steps);

} // namespace tarnok
