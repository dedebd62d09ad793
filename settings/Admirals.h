// The Admirals table: the ten best results.
#pragma once

#include "core/GameState.h"

namespace tarnok {

// Ten rows "Адмирал" with 100 shots.
void defaultAdmirals(GameState& g);

// Offer the finished game's result (LiderShots) to the table: the winner's name is
// CurName when I won, else AdverName. Sets LiderNewRow (11: did not enter).
void insertAdmiral(GameState& g, bool meWon);

} // namespace tarnok
