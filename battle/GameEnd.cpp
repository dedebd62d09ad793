#include "GameEnd.h"

namespace tarnok {

Outcome gameOutcome(const GameState& g) {
    if (g.gameMode == GameMode::None) return Outcome::None;
    const Integer mine = g.Me.Status.ShipsKilled;
    const Integer theirs = g.Adver.Status.ShipsKilled;
    if (theirs == 10 && mine < 10) return Outcome::Won;
    if (mine == 10 && theirs < 10) return Outcome::Lost;
    return Outcome::None;
}

} // namespace tarnok
