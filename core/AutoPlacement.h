// Random placement of a whole fleet under the placement rule.
#pragma once

#include "GameState.h"

#include <functional>

namespace tarnok {

// Called before each attempt so the window can process pending events.
using EventPump = std::function<void()>;

// Place every ship of `side` at random; bars are shown when `showBars`.
void autoPlace(GameState& g, Side& side, bool showBars, const EventPump& pump);
inline void AutoPlaceMe(GameState& g, const EventPump& pump = {}) {
    autoPlace(g, g.Me, true, pump);
}
inline void AutoPlaceAdver(GameState& g, const EventPump& pump = {}) {
    autoPlace(g, g.Adver, false, pump);
}

} // namespace tarnok
