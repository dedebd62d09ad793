/*
 * Compares the two counts of sunk ships: while a game mode is set, exactly one fleet wholly sunk
 * decides the game.
 */
#include "GameEnd.h"

namespace tarnok {

Outcome gameOutcome(const GameState& g) {
    if (g.gameMode == GameMode::None) return Outcome::None;
    const Integer mine = g.Me.Status.ShipsKilled;
    const Integer theirs = g.Adver.Status.ShipsKilled;
    if (theirs == ShipCount && mine < ShipCount) return Outcome::Won;
    if (mine == ShipCount && theirs < ShipCount) return Outcome::Lost;
    return Outcome::None;
}

} // namespace tarnok
