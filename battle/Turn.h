// The game's flow once placement is over: one shot, written once for the
// person, the computer and a shot received over the network; the computer's
// turn; and the end of a game. It reaches the window through a Stage and the
// adversary through an Opponent.
#pragma once

#include "Opponent.h"
#include "Stage.h"
#include "core/GameState.h"

namespace tarnok {

// A side panel's rectangle in the window, in twips.
constexpr TwipRect sideFrame(bool mine) {
    return TwipRect{mine ? Single{60} : Single{3420}, 120, 3255, 4395};
}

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
    // placement is over and the cell may be shot.
    bool mayShoot(int cell) const;

    // My shot at `cell` (allowed by mayShoot) with everything that follows it:
    // the adversary's answer to a miss and the test for the end of the game.
    void personShot(int cell);

    // The computer's turn: it fires until it misses or the game is over.
    void ComputerTurn(int level);
    // One shot of the computer; returns the cell, or -1 when the choice named a
    // cell that may not be shot (the turn then passes).
    int computerShot(int level);

    // A shot of the adversary at my cell `cell` received over the network
    // (checked by the caller): played out like the computer's, with no pause.
    void receiveShot(int cell);

    // Ends the game when either fleet is sunk; does nothing otherwise.
    void GameOver();

    // One shot from start to verdict: the cell marked, the bomb, the cue, the
    // resolution, the cell brought to the front, the shake and the status text.
    // `beforeResolve` runs after the cue (my shot tells the adversary there).
    // Returns the cell's state after the resolution (0 miss, 1 wound, 2 kill).
    template <typename BeforeResolve>
    Integer playShot(Shooter who, int cell, BeforeResolve&& beforeResolve);
    Integer playShot(Shooter who, int cell) {
        return playShot(who, cell, [] {});
    }

private:
    void flyAndCue(Shooter who, int cell);
    void resolveAndShow(Shooter who, int cell);

    GameState& g_;
    Stage& stage_;
    Opponent* opponent_ = nullptr;
};

template <typename BeforeResolve>
Integer Turn::playShot(Shooter who, int cell, BeforeResolve&& beforeResolve) {
    flyAndCue(who, cell);
    beforeResolve();
    resolveAndShow(who, cell);
    const Side& target = who == Shooter::Person ? g_.Adver : g_.Me;
    return target.Cell[static_cast<size_t>(cell)];
}

} // namespace tarnok
