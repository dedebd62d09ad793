// What the game flow asks of whoever shows it: the window in the game, a
// recorder in the tests, nothing at all in the benchmarks.
#pragma once

#include "core/GameState.h"

#include <QString>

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
    // The bomb's flight in `color` between two window points (twips).
    virtual void AnimateBomb(Long color, Single x0, Single y0, Single x1, Single y1) = 0;
    // The shake of the current cell of my sea or of the adversary's.
    virtual void Explode(bool mine) = 0;
    // Brings a cell to the front of its sea (over a ship bar lying on it).
    virtual void raiseCell(bool mine, int cell) = 0;
    // Brings a side's ship bars to the front (before its fleet is placed).
    virtual void raiseBars(bool mine) = 0;
    // Waits `ms` milliseconds, keeping the window alive.
    virtual void Pause(int ms) = 0;
    // Lets the window process what is pending once (between placement attempts).
    virtual void pump() = 0;
    // Shows what the state now holds.
    virtual void render() = 0;
    // Opens or closes the adversary sea to my shots (network game).
    virtual void setAdverSeaOpen(bool open) = 0;
    // Enters the finished game into the Admirals table (LiderWinner, LiderShots set).
    virtual void UpdateAdmirals(Integer winner) = 0;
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
    void AnimateBomb(Long, Single, Single, Single, Single) override {}
    void Explode(bool) override {}
    void raiseCell(bool, int) override {}
    void raiseBars(bool) override {}
    void Pause(int) override {}
    void pump() override {}
    void render() override {}
    void setAdverSeaOpen(bool) override {}
    void UpdateAdmirals(Integer) override {}
    void showGameEnd(const QString&) override {}
};

} // namespace tarnok
