// Deciding whether a game is won or lost.
#pragma once

#include "core/GameState.h"

namespace tarnok {

enum class Outcome { None, Won, Lost };

// Won: the adversary's ten ships are sunk and mine are not; Lost: the reverse.
// None while no game runs or both fleets are afloat.
Outcome gameOutcome(const GameState& g);

} // namespace tarnok
