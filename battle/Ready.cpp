#include "Ready.h"

namespace tarnok {

namespace {
const QString NotPlacedYet = QStringLiteral("Соперник еще не расставил корабли");
} // namespace

void endPlacement(GameState& g) {
    g.FlagPlacing = 0;
    g.Me.Bar[static_cast<size_t>(g.Me.CurShip)].Color = g.shipColor(g.Me);
}

TurnStatus readyStatus(bool isServer, bool adverFleetKnown) {
    if (!adverFleetKnown) return {NotPlacedYet, false};
    if (isServer) return {QStringLiteral("Вы стреляете"), true};
    return {QStringLiteral("Соперник стреляет"), false};
}

TurnStatus fleetArrivedStatus(bool isServer, bool adverFleetKnown) {
    if (!adverFleetKnown) return {NotPlacedYet, false};
    if (isServer) return {QStringLiteral("Соперник расставил корабли. Вы стреляете"), true};
    return {QStringLiteral("Соперник расставил корабли. Он стреляет"), false};
}

} // namespace tarnok
