// Where things stand in the window, in twips: the cells and the ship bars
// inside a side panel, the side panels and the ends of a bomb's flight. The
// game names a sea, a cell and where a ship stands; the view turns them into
// window points here.
#pragma once

#include "core/GameState.h"

#include <array>

namespace tarnok {

using Single = float; // twips

struct TwipRect {
    Single Left = 0;
    Single Top = 0;
    Single Width = 0;
    Single Height = 0;
};

// Cell geometry inside a side panel.
constexpr Single CellSize = 255;
constexpr Single CellPitch = 240;
constexpr Single SeaLeft = 420;
constexpr Single SeaTop = 540;

// Home positions of the ship bars below the sea (both sides use the same).
constexpr std::array<Single, ShipCount> DefaultShipHomeLeft = {1140, 360, 2160, 840,  1380,
                                                               1920, 240, 540,  2460, 2760};
constexpr std::array<Single, ShipCount> DefaultShipHomeTop = {3300, 3300, 3300, 3600, 3600,
                                                              3600, 3600, 3600, 3600, 3600};

constexpr Single cellLeft(int cell) {
    return SeaLeft + CellPitch * static_cast<Single>(columnOf(cell));
}
constexpr Single cellTop(int cell) {
    return SeaTop + CellPitch * static_cast<Single>(rowOf(cell));
}

// Width of a bar lying horizontally for a ship of n cells.
constexpr Single barLength(int cells) {
    return CellPitch * static_cast<Single>(cells) + 15;
}

// A bar's width and height for its ship and direction.
constexpr TwipRect barSize(int ship, Direction dir) {
    const Single length = barLength(ShipSize[static_cast<size_t>(ship)]);
    return dir == Direction::Lying ? TwipRect{0, 0, length, CellSize}
                                   : TwipRect{0, 0, CellSize, length};
}

// A side panel's rectangle in the window, in twips.
constexpr TwipRect sideFrame(bool mine) {
    return TwipRect{mine ? Single{60} : Single{3420}, 120, 3255, 4395};
}

// The start and the end of a bomb's flight: from the shooter's panel corner
// nearest the other sea to the top-left corner of the target cell.
struct FlightEnds {
    Single x0 = 0;
    Single y0 = 0;
    Single x1 = 0;
    Single y1 = 0;
};

// A bomb at cell `cell` of my sea (`mine`, fired by the adversary) or of the adversary's.
constexpr FlightEnds bombFlightEnds(bool mine, int cell) {
    constexpr TwipRect me = sideFrame(true);
    constexpr TwipRect adver = sideFrame(false);
    if (mine)
        return {adver.Left + adver.Width, adver.Top + adver.Height, me.Left + cellLeft(cell),
                me.Top + cellTop(cell)};
    return {me.Left, me.Top + me.Height, adver.Left + cellLeft(cell), adver.Top + cellTop(cell)};
}

// Height of the bomb's arc: the top of the letter row above my sea.
constexpr Single BombArcTop = sideFrame(true).Top + 300;

} // namespace tarnok
