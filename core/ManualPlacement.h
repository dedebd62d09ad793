// Dragging, dropping and turning my ship bars during the placing phase.
#pragma once

#include "GameState.h"

namespace tarnok {

// Mouse down on bar i with the left button at (x, y) twips inside the bar.
// Guards (GameMode, strictly inside, left button, placing) are checked here;
// returns true when a drag began (the caller then starts the blink timer and
// enables "Повернуть").
bool beginDrag(GameState& g, int ship, bool leftButton, Single x, Single y);

// Makes ship i the current one without taking it in hand (the keyboard's way
// to another ship): the previous bar gets its plain colour and ship i is judged
// where it stands, as a pick-up does. False when no ship may be chosen now
// (no game, not placing, a drag on).
bool selectShip(GameState& g, int ship);

// Mouse move over bar i: status hint, and while dragging, the bar follows.
// Returns true when the bar moved.
bool dragMove(GameState& g, int ship, bool leftButtonOnly, Single x, Single y);

enum class DropResult { Ignored, Refused, Accepted };

// Mouse up: completes the drag. Refused drops put the bar back.
DropResult dropShip(GameState& g, bool leftButton);

// "Повернуть": turn the current ship about its head cell. True when turned.
bool turnCurrentShip(GameState& g);

// Tick of the placement blink.
void placementBlinkTick(GameState& g);

// Build the fleet text (30 characters) and ShipCellMe from my bars.
QString buildShipsText(GameState& g);

// Loss of the application focus during a drag: end it as a refused drop (no sound).
// Returns true when a drag was cancelled.
bool cancelDrag(GameState& g);

} // namespace tarnok
