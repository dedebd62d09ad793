// The adversary behind one interface: the computer, or a person over the network.
#pragma once

#include "Stage.h"
#include "core/GameState.h"

namespace tarnok {

class Turn;

class Opponent {
public:
    virtual ~Opponent() = default;

    // The name over the adversary sea.
    virtual QString name(const GameState& g) const = 0;
    // My "Готово" has ended placement: the adversary gets ready for the battle
    // and the status line tells who fires first.
    virtual void fleetReady(GameState& g, Stage& stage) = 0;
    // My shot at `cell` has flown and is about to be resolved here.
    virtual void shotFired(GameState& g, int cell) = 0;
    // My shot missed: the adversary's answer, played out before I may fire
    // again; `done` runs once it is over.
    virtual void answerMiss(Turn& turn, Done done) = 0;
};

} // namespace tarnok
