// The computer's choice of target at its three levels.
#pragma once

#include "Opponent.h"
#include "core/GameState.h"

#include <vector>

namespace tarnok {

// Choose the computer's next cell on my sea; `target` receives it. May set
// Me.CurShip to the first wounded ship (specialist and professional levels).
void ComputerTarget(GameState& g, Level level, Integer& target);

// "Компьютер (Специалист)" and its kin.
QString computerName(Level level);

// The computer as the adversary: its fleet placed at random and hidden when I
// press "Готово"; after my miss it fires until it misses, at the level of
// the level of the settings, waiting PauseInterval before each shot while the sound is on.
class ComputerOpponent : public Opponent {
public:
    QString name(const GameState& g) const override;
    void fleetReady(GameState& g, Stage& stage) override;
    void shotFired(GameState&, int) override {}
    void answerMiss(Turn& turn, Done done) override;
};

} // namespace tarnok
