/*
 * Closes placement and picks, from two flags, the status text and whether my sea of shots opens.
 * Until the adversary's fleet is known, the server gets the same closed answer as the other side.
 */
#include "Ready.h"

#include "core/Texts.h"

#include <QCoreApplication>

namespace tarnok {

namespace {
QString notPlacedYetText() {
    return QCoreApplication::translate("Tarnok", "Соперник еще не расставил корабли");
}
} // namespace

void endPlacement(GameState& g) {
    g.placing = false;
    // CurShip is used as an index unchecked, so it must name a ship here.
    g.Me.Bar[static_cast<size_t>(g.Me.CurShip)].Light = PlaceLight::Off;
}

TurnStatus readyStatus(bool isServer, bool adverFleetKnown) {
    if (!adverFleetKnown) return {notPlacedYetText(), false};
    if (isServer) return {youShootText(), true};
    return {QCoreApplication::translate("Tarnok", "Соперник стреляет"), false};
}

TurnStatus fleetArrivedStatus(bool isServer, bool adverFleetKnown) {
    if (!adverFleetKnown) return {notPlacedYetText(), false};
    if (isServer)
        return {QCoreApplication::translate("Tarnok", "Соперник расставил корабли. Вы стреляете"),
                true};
    return {QCoreApplication::translate("Tarnok", "Соперник расставил корабли. Он стреляет"),
            false};
}

} // namespace tarnok
