// The adversary behind one interface: the computer, or a person over the network.
#pragma once

#include "Stage.h"
#include "core/GameState.h"

#include <functional>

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
    // My shot at `cell` leaves, at the click; an adversary that proves its
    // answers is asked now, so that the bomb's flight covers the way there and back.
    virtual void shotStarted(GameState&, int) {}
    // Whether I may fire now: not while my last shot still waits for the
    // adversary's answer, which must not be taken for the next one's.
    virtual bool mayFire() const { return true; }
    // Whether the adversary proves each of my shots itself: resolveShot then
    // marks it, the local fleet is not asked.
    virtual bool provesShots() const { return false; }
    // Marks my shot at `cell` on the adversary sea once its answer has come and
    // proved sound; `done(true)` then, `done(false)` when it could not be (the
    // network game ends, after the shot is over).
    virtual void resolveShot(GameState&, int, bool, std::function<void(bool)> done) { done(false); }
    // Whether the adversary's fleet is checked before a decided game ends here.
    virtual bool checksAtEnd() const { return false; }
    // The game is decided: `proceed` ends it here once the check is sound.
    virtual void checkAtEnd(GameState&, Stage&, Done proceed) { proceed(); }
    // My shot missed: the adversary's answer, played out before I may fire
    // again; `done` runs once it is over.
    virtual void answerMiss(Turn& turn, Done done) = 0;
};

} // namespace tarnok
