// What the game controller asks of whoever shows the game: the window in the
// game, a headless view in the tests. The view draws and asks; it decides
// nothing about the game.
#pragma once

#include "battle/Stage.h"

#include <QString>

namespace tarnok {

class GameView {
public:
    virtual ~GameView() = default;

    // The on/off items, read at each shot.
    virtual bool bombsOn() const = 0;
    virtual bool explosionsOn() const = 0;
    virtual bool soundOn() const = 0;
    virtual bool emptyCellsOn() const = 0;
    virtual void playCue(Cue cue) = 0;

    // The effects of a shot, each calling `done` once it is over.
    virtual void flyBomb(bool mine, int cell, Done done) = 0;
    virtual void shake(bool mine, int cell, Done done) = 0;
    virtual void raiseCell(bool mine, int cell) = 0;
    virtual void raiseBars(bool mine) = 0;
    // Shows what the state now holds.
    virtual void render() = 0;
    // The adversary sea shown open or closed to my shots.
    virtual void showAdverSeaOpen(bool open) = 0;
    // The Admirals table shows the row just entered (LiderNewRow).
    virtual void showAdmiralsEntry(bool meWon) = 0;
    // The end of a game: its message box, the seas replaced by the Admirals table.
    virtual void showGameEnd(const QString& text) = 0;

    // The network game.
    virtual bool isServer() const = 0;
    virtual void showAdverName(const QString& name) = 0;
    virtual void showAdverChat(const QString& text) = 0;
    virtual void adverFleetPlaced() = 0;
    // Modal question and message box.
    virtual bool ask(const QString& question) = 0;
    virtual void inform(const QString& text) = 0;
    // The view's part of a new game against the computer (its panels and a new
    // placement, the state reset).
    virtual void beginComputerGame() = 0;
    // The view's part of a new network game (the panels and a new placement,
    // the state reset) and of one that can never be played.
    virtual void beginGame() = 0;
    virtual void stopGame() = 0;
};

} // namespace tarnok
