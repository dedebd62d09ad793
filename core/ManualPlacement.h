// Taking up, dropping and turning my ships during the placing phase, on cells:
// the view moves the bar in hand and names the cells it could land on.
#pragma once

#include "GameState.h"
#include "Placement.h"

namespace tarnok {

// A press on ship i, `onBar` when strictly inside its bar; `under` are the
// cells under the bar's corner where it stands. Guards (GameMode, on the bar,
// left button, placing) are checked here; returns true when a drag began and
// the ship was judged on `under` (the caller then starts the blink timer and
// enables "Повернуть").
bool beginDrag(GameState& g, int ship, bool leftButton, bool onBar, const HeadChoices& under);

// Makes ship i the current one without taking it in hand (the keyboard's way
// to another ship): the previous bar is unlit and ship i is judged where it
// stands (`under`), as a pick-up does. False when no ship may be chosen now
// (no game, not placing, a drag on).
bool selectShip(GameState& g, int ship, const HeadChoices& under);

// The pointer moved over ship i: the status hint. True when the ship is in hand
// and follows the pointer (left button only): the caller moves its bar and has
// it judged with judgeShip on the cells now under its corner.
bool dragMove(GameState& g, int ship, bool leftButtonOnly);

enum class DropResult { Ignored, Refused, Accepted };

// Mouse up: completes the drag. An accepted drop stands the ship on the judged
// head cell; a refused one leaves it where it stood before.
DropResult dropShip(GameState& g, bool leftButton);

// "Повернуть": turn the current ship about its head cell. True when turned.
bool turnCurrentShip(GameState& g);

// Tick of the placement blink.
void placementBlinkTick(GameState& g);

// Build the fleet text (30 characters) and ShipCellMe from my ships.
QString buildShipsText(GameState& g);

// Loss of the application focus during a drag: end it as a refused drop (no sound).
// Returns true when a drag was cancelled.
bool cancelDrag(GameState& g);

} // namespace tarnok
