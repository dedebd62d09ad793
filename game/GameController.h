// The game as a whole, without a window: it owns the game state, the flow of
// the battle (Turn), the computer opponent and the network game with its peer,
// and the phase the game is in. The flow and the network game talk to it
// (it is their Stage and NetStage); it shows the game through a GameView and
// tells what changed by signals. A test plays whole games with it and a
// headless view.
//
// The game is in one GamePhase at a time (start-up, placing or battle against
// the computer or over the network, the network set-up, over); gamePhase()
// says which, and gamePhaseChanged() tells each change. Within a phase an
// Effect may be under way: input during it is decided by the effect. A shot is
// refused while one is under way, and the commands that must not run in the
// middle of an effect (a network message, a menu command, a close request)
// wait for the effect to end, then run in order.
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
    // The phase of the whole game.
    enum class GamePhase {
        StartUp,         // the window loads; no game has begun
        PlacingComputer, // my fleet is placed for a game against the computer
        BattleComputer,  // the battle against the computer
        NetworkSetup,    // the network panel instead of the seas; the game beneath stays
        PlacingNetwork,  // the fleets are placed for a game over the network
        BattleNetwork,   // the battle over the network
        Over,            // the game ended or was given up: the seas are inert
    };
    Q_ENUM(GamePhase)

    // What plays out inside the phase.
    enum class Effect {
        Idle,        // the person may act
        AutoPlacing, // "Авто" places my fleet a ship a step
        MyShot,      // my shot, and the adversary's answer to it: input is refused
        AdverShot,   // the peer's shot at my sea: commands wait, the chat types on
    };
    Q_ENUM(Effect)

    GameController(GameView& view, NetworkServices network, QObject* parent = nullptr);
    ~GameController() override;

    GameState& state() { return g_; }
    const GameState& state() const { return g_; }
    Turn& turn() { return turn_; }
    NetworkGame& net() { return net_; }
    NetworkOpponent& networkOpponent() { return net_.opponent(); }
    ComputerOpponent& computer() { return computer_; }

    GamePhase gamePhase() const;
    // A game whose end needs the person's word ("Закончить текущую игру?"): a
    // battle, or a network game from its connection on; the network set-up
    // counts the game beneath it.
    bool gameUnderWay() const;
    // The person places the fleet, or the battle is on (against the computer or
    // over the network); the network set-up counts the game beneath it.
    bool placingPhase() const;
    bool battlePhase() const;
    // "Игра по сети" has shown the network panel in place of the seas; the
    // set-up lasts until a game begins.
    void setNetworkSetup(bool shown);

    Effect effect() const { return effect_; }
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
    // The computer's level: its name follows.
    void setLevel(Level level);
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

    // Placement by the person, on cells: the view moves the bar in hand and
    // names the cells under its corner. A press on ship `ship` (`onBar` when
    // strictly inside its bar; `under` where it stands) takes it up: Refused
    // when no drag may start now (the fleet placed by "Авто", a drag already
    // on), Missed when the press began none.
    enum class Pick { Refused, Missed, Taken };
    Pick pickShip(int ship, bool leftButton, bool onBar, const HeadChoices& under);
    // The pointer moved over the ship: Other when the move is not the drag's,
    // Follow when the ship in hand follows it (the view moves the bar, then
    // has it judged), Hover for the hint alone.
    enum class Move { Other, Hover, Follow };
    Move dragShip(int ship, bool leftButton);
    // The ship in hand judged on the cells now under its bar's corner.
    void judgeShip(const HeadChoices& under);
    DropResult dropShip(bool leftButton);
    // A drag whose release will never come ends as a refused drop; false when none was on.
    bool cancelDrag();
    // Ship `ship` chosen by keys as the current one; false when it may not be now.
    bool selectShip(int ship, const HeadChoices& under);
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
    void gamePhaseChanged(GameController::GamePhase phase);
    void effectChanged(GameController::Effect effect);
    void modeChanged(GameMode mode);
    // A fleet placed by "Авто" stands.
    void autoPlaced();
    // A close request that waited for an effect may be carried out now.
    void closeReady();
    // The wounded ships blinked (the view redraws what covers them).
    void woundsBlinked();

private:
    void setEffect(Effect effect);
    // The phase beneath the network set-up, from the mode and the flags.
    GamePhase playPhase() const;
    // Tells gamePhaseChanged() when the phase is not the one last told.
    void tellPhase();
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
        tellPhase();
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
    Effect effect_ = Effect::Idle;
    GamePhase toldPhase_ = GamePhase::StartUp;
    bool begun_ = false;        // a game has begun since start-up
    bool networkSetup_ = false; // the network panel is shown
    bool adverSeaOpen_ = true;
    std::unique_ptr<AutoPlacer> placer_;
    QTimer placementBlink_{this};
    QTimer woundBlink_{this};
};

} // namespace tarnok
