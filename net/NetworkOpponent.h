// A person at another machine as the adversary: my fleet and my shots go out
// over the connection; after my miss the adversary sea closes until the peer's
// miss comes back as a message.
#pragma once

#include "Link.h"
#include "battle/Opponent.h"

#include <functional>

namespace tarnok {

class NetworkOpponent : public Opponent {
public:
    // `link` gives the connection (null while there is none); `isServer` tells
    // this side's role as the network panel shows it.
    NetworkOpponent(std::function<Link*()> link, std::function<bool()> isServer)
        : link_(std::move(link)), isServer_(std::move(isServer)) {}

    QString name(const GameState& g) const override { return g.AdverName; }
    void fleetReady(GameState& g, Stage& stage) override;
    void shotFired(GameState& g, int cell) override;
    void answerMiss(Turn& turn) override;

    // Sends when connected; otherwise the connection field says it is missing.
    void sendOrTell(GameState& g, const Message& message);

    bool isServer() const { return isServer_(); }

private:
    std::function<Link*()> link_;
    std::function<bool()> isServer_;
};

} // namespace tarnok
