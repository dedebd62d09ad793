// The computer's choice of target at its three levels.
#pragma once

#include "core/GameState.h"

#include <vector>

namespace tarnok {

enum Level : int { LevelProfessional = 0, LevelSpecialist = 1, LevelNovice = 2 };

// Choose the computer's next cell on my sea; `target` receives it. May set
// Me.CurShip to the first wounded ship (specialist and professional levels).
void ComputerTarget(GameState& g, int level, Integer& target);

} // namespace tarnok
