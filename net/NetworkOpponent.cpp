#include "NetworkOpponent.h"

#include "NetworkGame.h"
#include "battle/Ready.h"
#include "battle/Stage.h"
#include "battle/Turn.h"
#include "core/ManualPlacement.h"
#include "core/Placement.h"
#include "core/Texts.h"

#include <QCoreApplication>

namespace tarnok {

bool NetworkOpponent::isServer() const {
    return game_.isServer();
}

void NetworkOpponent::sendOrTell(GameState& g, const Message& message) {
    if (!game_.send(message)) g.StatusText[1] = noConnectionText();
}

void NetworkOpponent::fleetReady(GameState& g, Stage& stage) {
    g.ShipsText = buildShipsText(g);
    // Without a connection the fleet never goes out, now or later.
    sendOrTell(g, Message{Tag::Shp, g.ShipsText});
    const TurnStatus status = readyStatus(isServer(), FleetPlacedAdver(g));
    g.StatusText[0] = status.text;
    if (status.openSea) game_.openAdverSea(true);
    stage.render();
}

void NetworkOpponent::shotFired(GameState& g, int cell) {
    sendOrTell(g, shotMessage(cell));
}

void NetworkOpponent::answerMiss(Turn&, Done done) {
    game_.openAdverSea(false);
    done();
}

} // namespace tarnok
