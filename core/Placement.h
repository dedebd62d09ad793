// Fleet geometry and the placement rule: where a ship may stand, the placement
// maps rebuilt from the bars' twip positions, and the judgement of a dragged bar.
#pragma once

#include "GameState.h"

#include <array>

namespace tarnok {

// Is the head cell in range for the ship in this direction?
bool headInRange(int ship, int head, Direction dir);

// The cells of a ship with the given head and direction; returns their count.
int shipCells(int ship, int head, Direction dir, std::array<int, 4>& cells);

// The placement rule on a side's map: head in range and every cell free (-1).
bool canStand(const Side& side, int ship, int head, Direction dir);

// Does the zone of a bar cover cell's square (twip test)?
bool zoneCovers(const TwipRect& bar, int cell);

// Rebuild a side's placement map from its bars, leaving out ship `except` (-1: none).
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

// Judge my bar `ship` where it stands: sets Me.CurCell, StatusText[0] and placeAllowed.
void CheckShipPlace(GameState& g, int ship);

// Whether all ten bars of the side lie wholly within its sea.
bool fleetPlaced(const Side& side);
inline bool FleetPlacedMe(const GameState& g) {
    return fleetPlaced(g.Me);
}
inline bool FleetPlacedAdver(const GameState& g) {
    return fleetPlaced(g.Adver);
}

// The first cell (index order) whose Left and Top equal the bar's; -1 if none.
int headCellOf(const TwipRect& bar);

// Exchange a bar's width and height.
void swapBarSides(ShipBar& bar);

} // namespace tarnok
