// A person at another machine as the adversary: my fleet and my shots go out
// over the network game's connection; after my miss the adversary sea closes
// until the peer's miss comes back as a message.
#pragma once

#include "battle/Opponent.h"
#include "net/Protocol.h"

namespace tarnok {

class NetworkGame;

class NetworkOpponent : public Opponent {
public:
    explicit NetworkOpponent(NetworkGame& game) : game_(game) {}

    QString name(const GameState& g) const override { return g.AdverName; }
    void fleetReady(GameState& g, Stage& stage) override;
    void shotFired(GameState& g, int cell) override;
    void answerMiss(Turn& turn, Done done) override;
    // Fair play (FairPlayGame.h): the shot goes at the click, the partner's
    // answer marks it, the end waits for the check of its fleet.
    void shotStarted(GameState& g, int cell) override;
    bool provesShots() const override;
    bool mayFire() const override;
    void resolveShot(GameState& g, int cell, bool showEmpty,
                     std::function<void(bool)> done) override;
    bool checksAtEnd() const override;
    void checkAtEnd(GameState& g, Stage& stage, Done proceed) override;

    // Sends when connected (or keeps it for a line being restored); otherwise
    // the connection field says it is missing.
    void sendOrTell(GameState& g, const Message& message);

    bool isServer() const;

private:
    NetworkGame& game_;
};

} // namespace tarnok
