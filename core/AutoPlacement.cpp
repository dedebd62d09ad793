#include "AutoPlacement.h"

#include "Placement.h"
#include "Random.h"

namespace tarnok {

namespace {

// A lying bar is 240 * n + 15 by 255. Setting the size outright instead of
// swapping back gives the same bar and also mends one never sized before.
void layFlat(ShipBar& bar, int ship) {
    bar.Rect.Width = barLength(ShipSize[static_cast<size_t>(ship)]);
    bar.Rect.Height = CellSize;
}

} // namespace

AutoPlacer::AutoPlacer(GameState& g, Side& side, bool showBars) : side_(side), showBars_(showBars) {
    for (int i = 0; i < ShipCount; ++i) {
        ShipBar& bar = side.Bar[static_cast<size_t>(i)];
        bar.Visible = false;
        bar.Rect.Left = g.ShipHomeLeft[static_cast<size_t>(i)];
        bar.Rect.Top = g.ShipHomeTop[static_cast<size_t>(i)];
        bar.Light = PlaceLight::Off;
    }
    side.Place.fill(-1);
}

bool AutoPlacer::placeNext() {
    if (finished()) return false;
    const int i = next_++;
    Side& side = side_;
    ShipBar& bar = side.Bar[static_cast<size_t>(i)];
    Direction& dir = side.ShipDir[static_cast<size_t>(i)];
    layFlat(bar, i);
    dir = RandomInt(1, 2) == 1 ? Direction::Lying : Direction::Standing;
    if (dir == Direction::Standing) swapBarSides(bar);
    side.CurShip = static_cast<Integer>(i);

    // Unbounded on purpose, and safe: the next ship always has a legal head
    // in its drawn direction, whatever the ships before it. Take sample
    // heads in rows 0, 3, 6, 9 at columns 0, 3, 6, 9 (one-cell ship), 0, 4,
    // 8 (two cells) or 0, 7 (three cells). The zone of any earlier ship
    // shuts out at most two samples, a one-cell ship's at most one, so at
    // most 15 of 16, 10 of 12 and 4 of 8 are lost; standing is the same
    // turned over. Each draw then succeeds with odds of at least 1 in 100.
    do {
        side.CurCell = RandomInt(0, 99);
    } while (!canStand(side, i, side.CurCell, dir));

    bar.Rect.Left = cellLeft(side.CurCell);
    bar.Rect.Top = cellTop(side.CurCell);
    markPlace(side);
    if (showBars_) bar.Visible = true;
    if (finished()) side.CurCell = -1;
    return !finished();
}

void autoPlace(GameState& g, Side& side, bool showBars) {
    AutoPlacer placer(g, side, showBars);
    while (placer.placeNext()) {
    }
}

} // namespace tarnok
