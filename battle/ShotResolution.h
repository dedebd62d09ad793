// Turning a shot at either sea into a miss, a wound or a kill.
#pragma once

#include "core/GameState.h"

namespace tarnok {

// Resolve a shot at `cell` (0..99) of `side`. The caller has set side.Shot[cell] = -1.
// `showEmpty` is the check mark of "Пустые клетки". The outcome is side.Cell[cell]:
// 0 miss, 1 wound, 2 kill.
void shotAt(GameState& g, Side& side, int cell, bool showEmpty);
inline void ShotAtMe(GameState& g, int cell, bool showEmpty) {
    shotAt(g, g.Me, cell, showEmpty);
}
inline void ShotAtAdver(GameState& g, int cell, bool showEmpty) {
    shotAt(g, g.Adver, cell, showEmpty);
}

// Show or hide the marks of known-empty cells on both seas; on the adversary sea
// such cells may be shot again while the display is off.
void ShowEmptyCells(GameState& g, bool showEmpty);

// Tick of the wounded-cell blink (both seas in step).
void woundBlinkTick(GameState& g);

// The ring of a ship (its zone without its own cells); returns the count.
int shipRing(int ship, int head, Direction dir, std::array<int, 14>& ring);

} // namespace tarnok
