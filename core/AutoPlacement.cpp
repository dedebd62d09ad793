#include "AutoPlacement.h"

#include "Placement.h"
#include "Random.h"

namespace tarnok {

AutoPlacer::AutoPlacer(GameState& /*g*/, Side& side, bool showBars)
    : side_(side), showBars_(showBars) {
    for (int i = 0; i < ShipCount; ++i) {
        ShipBar& bar = side.Bar[static_cast<size_t>(i)];
        bar.Visible = false;
        bar.Head = AtHome;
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
    dir = RandomInt(1, 2) == 1 ? Direction::Lying : Direction::Standing;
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

    bar.Head = side.CurCell;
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
