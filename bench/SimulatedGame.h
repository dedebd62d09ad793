// A battle against the computer without a window, for the benchmarks: my fleet
// placed at random, the computer firing at it with the real rules.
#pragma once

#include "battle/ComputerOpponent.h"
#include "battle/ShotResolution.h"
#include "core/AutoPlacement.h"
#include "core/NewGame.h"

namespace tarnok {

// A fresh battle: my fleet placed by the automatic placement, placing over.
inline GameState newComputerBattle() {
    GameState g;
    resetForNewGame(g);
    autoPlace(g, g.Me, false, {});
    g.GameMode = 1;
    g.FlagGameOn = 1;
    g.FlagPlacing = 0;
    return g;
}

// One shot of the computer: the target, marking the cell, the resolution.
// Returns the cell, or -1 when the choice named a cell that may not be shot.
inline int computerShot(GameState& g, int level) {
    ComputerTarget(g, level, g.Me.CurCell);
    const Integer c = g.Me.CurCell;
    if (c < 0 || c >= CellCount || g.Me.Shot[static_cast<size_t>(c)] != 0) return -1;
    g.Me.Shot[static_cast<size_t>(c)] = -1;
    ShotAtMe(g, c, true);
    return c;
}

} // namespace tarnok
