// The game as a whole, without a window: it owns the game state, the flow of
// the battle (Turn), the computer opponent and the network game with its peer,
// and the phase the game is in. The flow and the network game talk to it
// (it is their Stage and NetStage); it shows the game through a GameView and
// tells what changed by signals. A test plays whole games with it and a
// headless view.
//
// Input during an effect is decided by the phase: a shot is refused while one
// is under way, and the commands that must not run in the middle of an effect
// (a network message, a menu command, a close request) wait for the phase to
// come back to idle, then run in order.
#pragma once

#include "CommandQueue.h"
#include "GameView.h"
#include "battle/ComputerOpponent.h"
#include "battle/Stage.h"
#include "battle/Turn.h"
#include "core/AutoPlacement.h"
#include "core/GameState.h"
#include "core/ManualPlacement.h"
#include "net/NetworkGame.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace tarnok {

class GameController : public QObject, private Stage, private NetStage {
    Q_OBJECT
public:
    enum class Phase {
        Idle,        // the person may act
        AutoPlacing, // "Авто" places my fleet a ship a step
        MyShot,      // my shot, and the adversary's answer to it: input is refused
        AdverShot,   // the peer's shot at my sea: commands wait, the chat types on
    };

    GameController(GameView& view, NetworkServices network, QObject* parent = nullptr);
    ~GameController() override;

    GameState& state() { return g_; }
    const GameState& state() const { return g_; }
    Turn& turn() { return turn_; }
    NetworkGame& net() { return net_; }
    NetworkOpponent& networkOpponent() { return net_.opponent(); }
    ComputerOpponent& computer() { return computer_; }

    Phase phase() const { return phase_; }
    // Who the person plays against; modeChanged() tells when it changes.
    GameMode gameMode() const { return g_.gameMode; }
    void setGameMode(GameMode mode);
    // Nothing under way (no effect, no open question) and no command waiting.
    bool idle() const { return queue_.idle(); }
    // Something under way: what must not run inside it waits.
    bool busy() const { return queue_.busy(); }
    // Runs `command` now, or after the effect under way, in order.
    void whenIdle(std::function<void()> command) override { queue_.run(std::move(command)); }
    // Holds the waiting commands for the lifetime of the returned object (a
    // modal box of the view's own).
    CommandQueue::Busy holdCommands() { return CommandQueue::Busy(queue_); }

    // A new game's state: reset, nothing blinking.
    void newGame();
    // A game against the computer begins (after the state was reset for it).
    void playComputer();
    // "Игра с компьютером": the game under way ended (when the person agrees),
    // the view's new game, the computer at the level set; false when the
    // person keeps the game.
    bool newComputerGame();
    // The computer's level (a Level): its name follows; false for another number.
    bool setLevel(int level);
    // The level may change now: not in a game under way nor in a network game.
    bool levelMayChange() const;
    // "Игра по сети" may set up a network game: the panel is up already, or the
    // game under way ended (when the person agrees).
    bool mayOpenNetworkGame(bool panelShown);
    // The network game is set up: no connection, the adversary unknown.
    void openNetworkGame();
    // "Авто": my fleet placed at random, a ship a step; false when refused.
    bool autoPlace();
    // "Готово" has ended placement: the adversary gets ready.
    void fleetReady();
    // My shot at adversary cell `cell`; false when it is refused now.
    bool shoot(int cell);
    // "Закончить текущую игру?" answered: false when the person keeps the game.
    bool confirmEndGame();
    // A game under way may end only when the person agrees ("Закончить текущую
    // игру?"): true when no game is under way or the person ended it.
    bool mayEndGame();

    // Placement by the person. A press on ship `ship` takes it up: Refused when
    // no drag may start now (the fleet placed by "Авто", a drag already on),
    // Missed when the press began none.
    enum class Pick { Refused, Missed, Taken };
    Pick pickShip(int ship, bool leftButton, Single x, Single y);
    // The pointer moved the ship; false when the move is not the drag's.
    bool dragShip(int ship, bool leftButton, Single x, Single y);
    DropResult dropShip(bool leftButton);
    // A drag whose release will never come ends as a refused drop; false when none was on.
    bool cancelDrag();
    // Ship `ship` chosen by keys as the current one; false when it may not be now.
    bool selectShip(int ship);
    // "Повернуть"; false when the current ship may not turn.
    bool turnShip();
    // A placement command may run: no drag is on (its release would land the
    // dragged ship on a fleet that changed under it).
    bool placementCommandAllowed() const;
    bool fleetPlaced() const;
    // "Готово": placement ends, when the fleet stands; false when it does not.
    bool endPlacement();

    // The network game: my name after an edit, the winner's name entered in the
    // Admirals table, my chat text, each to the peer when there is one.
    void nameEdited();
    void winnerNamed();
    void chatTyped(const QString& text);

    // A close request: true when the window may close now; otherwise it waits
    // for the effect under way and closeReady() follows.
    bool requestClose();

    // The blinks, of the current ship while placing and of the wounded ships
    // in battle, each `ms` milliseconds.
    void setBlinkInterval(int ms);

    // Whether my shots may land on the adversary sea.
    bool adverSeaOpen() const override { return adverSeaOpen_; }
    void setAdverSeaOpen(bool open) override;

    // The Stage's effect: waits `ms` milliseconds.
    void wait(int ms, Done done) override;

    // NetStage: a question and a box hold the waiting commands while open.
    bool ask(const QString& question) override;
    void inform(const QString& text) override;

signals:
    void phaseChanged(GameController::Phase phase);
    void modeChanged(GameMode mode);
    // A fleet placed by "Авто" stands.
    void autoPlaced();
    // A close request that waited for an effect may be carried out now.
    void closeReady();
    // The wounded ships blinked (the view redraws what covers them).
    void woundsBlinked();

private:
    void setPhase(Phase phase);
    // Tells modeChanged() when the state's mode is not the one last told (the
    // battle's end sets it in the state).
    void tellMode();
    void autoPlaceStep();
    void stopBlinks();
    void placementBlinkStep();
    void woundBlinkStep();

    // Stage
    bool bombsOn() const override { return view_.bombsOn(); }
    bool explosionsOn() const override { return view_.explosionsOn(); }
    bool soundOn() const override { return view_.soundOn(); }
    bool emptyCellsOn() const override { return view_.emptyCellsOn(); }
    void playCue(Cue cue) override { view_.playCue(cue); }
    void flyBomb(bool mine, int cell, Done done) override;
    void shake(bool mine, int cell, Done done) override;
    void raiseCell(bool mine, int cell) override { view_.raiseCell(mine, cell); }
    void raiseBars(bool mine) override { view_.raiseBars(mine); }
    void render() override { view_.render(); }
    void updateAdmirals(bool meWon) override;
    void showGameEnd(const QString& text) override {
        tellMode();
        view_.showGameEnd(text);
    }

    // NetStage
    bool isServer() const override { return view_.isServer(); }
    void showAdverName(const QString& name) override { view_.showAdverName(name); }
    void showAdverChat(const QString& text) override { view_.showAdverChat(text); }
    void adverFleetPlaced() override { view_.adverFleetPlaced(); }
    void receiveShot(int cell, std::function<void()> done) override;
    void abandonGame() override;
    void beginGame() override;
    void stopGame() override;

    GameView& view_;
    GameState g_;
    GameMode toldMode_ = GameMode::None;
    Turn turn_{g_, *this};
    ComputerOpponent computer_;
    CommandQueue queue_;
    // Goes before the queue it waits in.
    NetworkGame net_;
    Phase phase_ = Phase::Idle;
    bool adverSeaOpen_ = true;
    std::unique_ptr<AutoPlacer> placer_;
    QTimer placementBlink_{this};
    QTimer woundBlink_{this};
};

} // namespace tarnok
