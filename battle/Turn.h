// The game's flow once placement is over: one shot, written once for the
// person, the computer and a shot received over the network; the computer's
// turn; and the end of a game. It reaches the window through a Stage and the
// adversary through an Opponent.
//
// A shot is a sequence of steps (the cell marked, the bomb, the cue, the
// resolution, the shake, the status text); each waits for the stage's effect
// before it to be over, and the caller's `done` runs after the last.
#pragma once

#include "Opponent.h"
#include "Stage.h"
#include "core/GameState.h"

#include <functional>

namespace tarnok {

enum class Shooter { Person, Adversary };

class Turn {
public:
    Turn(GameState& g, Stage& stage) : g_(g), stage_(stage) {}

    GameState& state() { return g_; }
    Stage& stage() { return stage_; }

    // The adversary of the game being played (the caller keeps it alive).
    void setOpponent(Opponent* opponent) { opponent_ = opponent; }
    Opponent* opponent() const { return opponent_; }

    // Whether my shot at adversary cell `cell` is allowed now: a game runs,
    // placement is over, the cell may be shot and the adversary lets me fire.
    bool mayShoot(int cell) const;

    // My shot at `cell` (allowed by mayShoot) with everything that follows it:
    // the adversary's answer to a miss and the test for the end of the game.
    void personShot(int cell, Done done = {});

    // The computer's turn: it fires until it misses or the game is over.
    void ComputerTurn(Level level, Done done = {});
    // One shot of the computer; returns the cell, or -1 when the choice named a
    // cell that may not be shot (the turn then passes, and `done` runs at once).
    int computerShot(Level level, Done done = {});

    // A shot of the adversary at my cell `cell` received over the network
    // (checked by the caller): played out like the computer's, with no pause.
    void receiveShot(int cell, Done done = {});

    // Ends the game when either fleet is sunk; does nothing otherwise.
    void GameOver();

    // One shot from start to verdict: the cell marked, the bomb, the cue, the
    // resolution, the cell brought to the front, the shake and the status text.
    // `beforeResolve` runs after the cue (my shot tells the adversary there).
    // `done` receives the cell's state after the resolution (0 miss, 1 wound, 2 kill).
    using Verdict = std::function<void(Integer)>;
    void playShot(Shooter who, int cell, Done beforeResolve, Verdict done);

private:
    // The computer's choice, or -1 when it named a cell that may not be shot.
    int computerTarget(Level level);
    void resolveAndShow(Shooter who, int cell, Verdict done);
    // The resolved shot shown: the cell, the shake and the status text.
    void showResolved(Shooter who, int cell, Verdict done);
    // The decided game ends: the table, the box.
    void endGame();

    GameState& g_;
    Stage& stage_;
    Opponent* opponent_ = nullptr;
};

} // namespace tarnok
