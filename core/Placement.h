// Fleet geometry and the placement rule, on cells: where a ship may stand, the
// placement maps rebuilt from where the ships stand, and the judgement of a
// ship in hand on the cells it could be dropped on.
#pragma once

#include "GameState.h"

#include <array>

namespace tarnok {

// The head cells a ship in hand could land on, in index order; the view finds
// them under the bar's corner. At most four (a corner where squares meet).
struct HeadChoices {
    std::array<int, 4> cells{};
    int count = 0;
    void add(int cell) {
        if (count < static_cast<int>(cells.size())) cells[static_cast<size_t>(count++)] = cell;
    }
};

// Is the head cell in range for the ship in this direction?
bool headInRange(int ship, int head, Direction dir);

// The cells of a ship with the given head and direction; returns their count.
int shipCells(int ship, int head, Direction dir, std::array<int, 4>& cells);

// The placement rule on a side's map: head in range and every cell free (-1).
bool canStand(const Side& side, int ship, int head, Direction dir);

// Whether ship `ship` of the side may stand at (head, dir) among the others as
// they stand now (its own place left out).
bool mayStand(const Side& side, int ship, int head, Direction dir);

// Rebuild a side's placement map from where its ships stand, leaving out ship
// `except` (-1: none): every ship on the sea shuts its cells and the ring
// around them.
void markPlace(Side& side, int except = -1);
inline void MarkPlaceMe(GameState& g) {
    markPlace(g.Me);
}
inline void MarkPlaceAdver(GameState& g) {
    markPlace(g.Adver);
}
inline void MarkPlaceOthers(GameState& g) {
    markPlace(g.Me, g.Me.CurShip);
}

// Judge my ship `ship` for a drop on one of `heads`: the last on which it may
// stand wins. Sets Me.CurCell (-1 for none), StatusText[0] and placeAllowed.
void judgeShip(GameState& g, int ship, const HeadChoices& heads);

// Whether all ten ships of the side stand on its sea; mine, with none in hand.
bool fleetPlaced(const Side& side);
inline bool FleetPlacedMe(const GameState& g) {
    return fleetPlaced(g.Me) && !g.dragging;
}
inline bool FleetPlacedAdver(const GameState& g) {
    return fleetPlaced(g.Adver);
}

} // namespace tarnok
