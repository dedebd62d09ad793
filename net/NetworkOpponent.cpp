/*
 * Carries one side's fleet and shots to the peer through the network game and reports the battle's
 * turns back to it. A shot has two paths, chosen by provesShots(): proven, it is sent from
 * shotStarted and settled by resolveShot; otherwise it is sent from shotFired. Outgoing messages
 * pass through sendOrTell, which turns a failed send into a status text.
 */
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
    // Without a connection the fleet never goes out, now or later. Played fair,
    // only the commitment to it does.
    if (game_.playsFair())
        sendOrTell(g, game_.commitFleet());
    else
        sendOrTell(g, Message{Tag::Shp, g.ShipsText});
    // Worked out even if the send failed, so the turn text in field 0 stands beside the connection
    // text in field 1.
    const TurnStatus status = readyStatus(isServer(), game_.partnerFleetReady());
    g.StatusText[0] = status.text;
    if (status.openSea) game_.openAdverSea(true);
    stage.render();
}

// Tests the same condition as shotFired in the opposite sense, so a shot is sent once provided the
// answer does not change between the two calls.
void NetworkOpponent::shotStarted(GameState& g, int cell) {
    if (!provesShots()) return;
    game_.fairPlay().shotSent(cell);
    sendOrTell(g, shotMessage(cell));
}

void NetworkOpponent::shotFired(GameState& g, int cell) {
    // Played fair, the shot went at the click.
    if (!provesShots()) sendOrTell(g, shotMessage(cell));
}

bool NetworkOpponent::mayFire() const {
    return !game_.fairPlay().shotPending();
}

// Until the partner's commitment has come, shots go the plain way even in a fair game.
bool NetworkOpponent::provesShots() const {
    return game_.playsFair() && game_.fairPlay().partnerCommitted();
}

void NetworkOpponent::resolveShot(GameState&, int cell, bool showEmpty,
                                  std::function<void(bool)> done) {
    game_.resolveMyShot(cell, showEmpty, std::move(done));
}

bool NetworkOpponent::checksAtEnd() const {
    return provesShots();
}

void NetworkOpponent::checkAtEnd(GameState&, Stage&, Done proceed) {
    game_.checkAtEnd(std::move(proceed));
}

// The turn is not held for the peer: the sea closes first, then done() runs at once.
void NetworkOpponent::answerMiss(Turn&, Done done) {
    game_.openAdverSea(false);
    done();
}

} // namespace tarnok
