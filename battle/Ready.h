// "Готово": the end of placement and who fires first.
#pragma once

#include "core/GameState.h"

#include <QString>

namespace tarnok {

// Placement is over for the rest of the game; the current ship's bar stops
// blinking in its plain colour.
void endPlacement(GameState& g);

// What the status line says in a network game and whether my sea of shots opens.
struct TurnStatus {
    QString text;
    bool openSea = false;
    bool operator==(const TurnStatus&) const = default;
};

// After my "Готово": the server fires first once the adversary's fleet is here.
TurnStatus readyStatus(bool isServer, bool adverFleetKnown);
// After the adversary's fleet arrived.
TurnStatus fleetArrivedStatus(bool isServer, bool adverFleetKnown);

} // namespace tarnok
