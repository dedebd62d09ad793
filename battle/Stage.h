// What the game flow asks of whoever shows it: the window in the game, a
// recorder in the tests, nothing at all in the benchmarks.
//
// The long effects (a bomb's flight, a shake, a pause) are steps: the stage
// starts the effect and calls `done` once it is over, and the flow goes on from
// there. A stage that shows nothing calls `done` at once.
#pragma once

#include "core/GameState.h"

#include <QString>

#include <functional>

namespace tarnok {

// The nine sound cues by what they accompany.
enum class Cue : int {
    Ready = 1,       // "Готово" pressed
    ShipDropped = 2, // a dragged ship stands where it was dropped
    ShipTurned = 3,  // a ship turned
    AdverShot = 4,   // the adversary's shot reaches my sea
    Won = 5,         // "Вы выиграли!"
    AutoPlace = 6,   // "Авто" pressed
    Refused = 7,     // a drop or a turn refused
    MyShot = 8,      // my shot reaches the adversary sea
    Lost = 9,        // "Вы проиграли!"
};

// What runs when a step is over.
using Done = std::function<void()>;

class Stage {
public:
    virtual ~Stage() = default;

    // The on/off items, read at each shot.
    virtual bool bombsOn() const = 0;
    virtual bool explosionsOn() const = 0;
    // "Звук": cues, and the computer's pauses between its shots.
    virtual bool soundOn() const = 0;
    virtual bool emptyCellsOn() const = 0;

    // Asks for a cue; whoever plays it decides whether it sounds.
    virtual void playCue(Cue cue) = 0;
    // A bomb flies to cell `cell` of my sea (`mine`, fired by the adversary) or
    // of the adversary's (fired by me).
    virtual void flyBomb(bool mine, int cell, Done done) = 0;
    // The cell `cell` of my sea or of the adversary's shakes.
    virtual void shake(bool mine, int cell, Done done) = 0;
    // Waits `ms` milliseconds.
    virtual void wait(int ms, Done done) = 0;
    // Brings a cell to the front of its sea (over a ship bar lying on it).
    virtual void raiseCell(bool mine, int cell) = 0;
    // Brings a side's ship bars to the front (before its fleet is placed).
    virtual void raiseBars(bool mine) = 0;
    // Shows what the state now holds.
    virtual void render() = 0;
    // Opens or closes the adversary sea to my shots (network game).
    virtual void setAdverSeaOpen(bool open) = 0;
    // Enters the finished game into the Admirals table (LiderWinner, LiderShots set).
    virtual void updateAdmirals(bool meWon) = 0;
    // The rest of a game's end: the message box with `text`, the seas replaced by
    // the Admirals table, the window taking input again.
    virtual void showGameEnd(const QString& text) = 0;
};

// A stage that shows nothing and has every effect off.
class SilentStage : public Stage {
public:
    bool bombsOn() const override { return false; }
    bool explosionsOn() const override { return false; }
    bool soundOn() const override { return false; }
    bool emptyCellsOn() const override { return true; }
    void playCue(Cue) override {}
    void flyBomb(bool, int, Done done) override { done(); }
    void shake(bool, int, Done done) override { done(); }
    void wait(int, Done done) override { done(); }
    void raiseCell(bool, int) override {}
    void raiseBars(bool) override {}
    void render() override {}
    void setAdverSeaOpen(bool) override {}
    void updateAdmirals(bool) override {}
    void showGameEnd(const QString&) override {}
};

} // namespace tarnok
