// Resetting a game and the colour rules that new games and the Options menu share.
#pragma once

#include "GameState.h"

namespace tarnok {

// The state part of a new game: name label text is the caller's; this resets
// the status prompt, Admirals markers, placing flag, both seas, both fleets
// (bars horizontal, at home, in their side's colour, visible), current cells
// and both statistics records. Random colours, timers and panels are the caller's.
void resetForNewGame(GameState& g);

// Draw a colour index 0..5 different from `other` (random colour of a new game).
Integer drawColorDifferentFrom(Integer other);

// The state part of choosing a ship colour k (0..5) for a side: ValColor, and
// its bars and hit cells (state > 0) shown in it, unlit by any blink.
void setColorMe(GameState& g, Integer k);
void setColorAdver(GameState& g, Integer k);

// The status prompt of the placing phase.
QString placingPrompt();

} // namespace tarnok
