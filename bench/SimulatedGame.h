// A battle against the computer without a window, for the benchmarks: my fleet
// placed at random, the computer firing at it with the real rules.
#pragma once

#include "battle/ComputerOpponent.h"
#include "battle/Stage.h"
#include "battle/Turn.h"
#include "core/AutoPlacement.h"
#include "core/NewGame.h"

namespace tarnok {

// A fresh battle: my fleet placed by the automatic placement, placing over.
inline GameState newComputerBattle() {
    GameState g;
    resetForNewGame(g);
    autoPlace(g, g.Me, false);
    g.gameMode = GameMode::Computer;
    g.gameOn = true;
    g.placing = false;
    return g;
}

// One shot of the computer, as the game plays it, on a stage with every effect off.
// Returns the cell, or -1 when the choice named a cell that may not be shot.
inline int computerShot(GameState& g, Level level) {
    SilentStage stage;
    Turn turn(g, stage);
    return turn.computerShot(level);
}

} // namespace tarnok
