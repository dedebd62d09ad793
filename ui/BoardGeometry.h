// Where things stand in the window, in twips: the side panels and the ends of
// a bomb's flight. The game's flow names a sea and a cell; the view turns them
// into window points here.
#pragma once

#include "core/GameState.h"

namespace tarnok {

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
