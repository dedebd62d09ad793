// Turning a shot at either sea into a miss, a wound or a kill.
#pragma once

#include "core/GameState.h"

#include <vector>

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

// What the owner of a sea has proven about a shot at it: the result (0 miss,
// 1 wound, 2 kill) and, for a kill, the sunk ship's cells and the ring cells
// it opened. Marked as shotAt marks it, without the fleet: a sunk ship takes the
// first bar of its length not sunk yet, on its cells.
struct ProvenShot {
    int cell = -1;
    Integer result = CellMiss;
    std::vector<int> sunk;
    std::vector<int> ring;
};
void shotProven(GameState& g, Side& side, const ProvenShot& shot, bool showEmpty);

// Show or hide the marks of known-empty cells on both seas; on the adversary sea
// such cells may be shot again while the display is off.
void ShowEmptyCells(GameState& g, bool showEmpty);

// Tick of the wounded-cell blink (both seas in step).
void woundBlinkTick(GameState& g);

// The ring of a ship (its zone without its own cells); returns the count.
int shipRing(int ship, int head, Direction dir, std::array<int, 14>& ring);

} // namespace tarnok
