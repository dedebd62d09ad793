// The status-line hints and the hover highlight over the two seas.
#pragma once

#include "core/GameState.h"

namespace tarnok {

// Mouse over adversary cell i (the window enabled or not, "Пустые клетки" on or off).
void adverSeaHover(GameState& g, int cell, bool windowEnabled, bool showEmpty);
// Mouse over a border label of the adversary sea: the highlight goes.
void adverBorderHover(GameState& g);
// Mouse over my cell i.
void meSeaHover(GameState& g, int cell);

} // namespace tarnok
