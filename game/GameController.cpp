/*
 * Joins the game state, the turn flow, the opponents and the view into one running game. The phase
 * is derived from the mode, the placing flag and two flags of the controller, so listeners learn
 * of a change only when tellPhase() compares it with the phase last told. A long effect holds the
 * command queue, and its last step or callback returns the effect to Idle before it releases the
 * queue. A game runs from playComputer() or beginGame() through placement, endPlacement() and
 * fleetReady() to the shots of both sides.
 */
#include "GameController.h"

#include "battle/Ready.h"
#include "battle/ShotResolution.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "core/Texts.h"
#include "net/Protocol.h"
#include "settings/Admirals.h"

#include <QCoreApplication>
#include <QTimer>

namespace tarnok {

// The network game gets references to g_ and to this object while it is being built; g_ is
// declared ahead of it and so already exists. Both blinks keep 500 ms until setBlinkInterval() is
// called.
GameController::GameController(GameView& view, NetworkServices network, QObject* parent)
    : QObject(parent), view_(view), net_(g_, *this, std::move(network)) {
    placementBlink_.setObjectName(QStringLiteral("TimerShipBlink"));
    placementBlink_.setInterval(500);
    connect(&placementBlink_, &QTimer::timeout, this, &GameController::placementBlinkStep);
    woundBlink_.setObjectName(QStringLiteral("TimerShipBlink1"));
    woundBlink_.setInterval(500);
    connect(&woundBlink_, &QTimer::timeout, this, &GameController::woundBlinkStep);
}

GameController::~GameController() = default;

// The new effect is stored before the signal goes out, so a slot that calls effect() reads the
// value it was told.
void GameController::setEffect(Effect effect) {
    if (effect_ == effect) return;
    effect_ = effect;
    emit effectChanged(effect);
}

// Without a mode only begun_ tells the two quiet phases apart. It is never cleared, so StartUp
// cannot return once a game has begun.
GameController::GamePhase GameController::playPhase() const {
    switch (g_.gameMode) {
    case GameMode::Computer:
        return g_.placing ? GamePhase::PlacingComputer : GamePhase::BattleComputer;
    case GameMode::Network:
        return g_.placing ? GamePhase::PlacingNetwork : GamePhase::BattleNetwork;
    case GameMode::None:
        break;
    }
    return begun_ ? GamePhase::Over : GamePhase::StartUp;
}

GameController::GamePhase GameController::gamePhase() const {
    return networkSetup_ ? GamePhase::NetworkSetup : playPhase();
}

// Placing against the computer does not count, so that game is dropped without a question. Asking
// playPhase() keeps a battle beneath the network panel in the count.
bool GameController::gameUnderWay() const {
    switch (playPhase()) {
    case GamePhase::BattleComputer:
    case GamePhase::PlacingNetwork:
    case GamePhase::BattleNetwork:
        return true;
    default:
        return false;
    }
}

bool GameController::placingPhase() const {
    const GamePhase phase = playPhase();
    return phase == GamePhase::PlacingComputer || phase == GamePhase::PlacingNetwork;
}

bool GameController::battlePhase() const {
    const GamePhase phase = playPhase();
    return phase == GamePhase::BattleComputer || phase == GamePhase::BattleNetwork;
}

void GameController::setNetworkSetup(bool shown) {
    networkSetup_ = shown;
    tellPhase();
}

void GameController::tellPhase() {
    const GamePhase phase = gamePhase();
    if (toldPhase_ == phase) return;
    // Stored before the signal, so a slot that leads back here finds nothing new to tell.
    toldPhase_ = phase;
    emit gamePhaseChanged(phase);
}

void GameController::setGameMode(GameMode mode) {
    g_.gameMode = mode;
    if (mode != GameMode::None) begun_ = true;
    tellMode();
    tellPhase();
}

void GameController::tellMode() {
    if (toldMode_ == g_.gameMode) return;
    toldMode_ = g_.gameMode;
    emit modeChanged(toldMode_);
}

void GameController::newGame() {
    resetForNewGame(g_);
    stopBlinks();
}

// A blink that is running starts its period afresh with the new interval.
void GameController::setBlinkInterval(int ms) {
    placementBlink_.setInterval(ms);
    woundBlink_.setInterval(ms);
}

void GameController::stopBlinks() {
    placementBlink_.stop();
    woundBlink_.stop();
}

void GameController::placementBlinkStep() {
    placementBlinkTick(g_);
    view_.render();
}

void GameController::woundBlinkStep() {
    woundBlinkTick(g_);
    view_.render();
    emit woundsBlinked();
}

void GameController::playComputer() {
    // Cleared before the mode is set; otherwise setGameMode() would still see NetworkSetup and the
    // placing phase would go untold.
    networkSetup_ = false;
    setGameMode(GameMode::Computer);
    g_.gameOn = false;
    turn_.setOpponent(&computer_);
}

bool GameController::newComputerGame() {
    // Asked first, so a refusal leaves the status text, the level and the view as they were.
    if (!mayEndGame()) return false;
    g_.StatusText[1].clear();
    setLevel(g_.Set.level);
    view_.beginComputerGame();
    playComputer();
    return true;
}

void GameController::setLevel(Level level) {
    g_.AdverName = computerName(level);
    g_.Set.level = level;
}

bool GameController::levelMayChange() const {
    return !(g_.gameOn || g_.gameMode == GameMode::Network);
}

bool GameController::mayOpenNetworkGame(bool panelShown) {
    // With the panel up the question is skipped, since || stops at the first true side.
    return panelShown || mayEndGame();
}

void GameController::openNetworkGame() {
    net_.close();
    g_.StatusText[0] = QCoreApplication::translate("Tarnok", "Настройка игры по сети");
    g_.StatusText[1] = noConnectionText();
    g_.AdverName = QCoreApplication::translate("Tarnok", "Соперник (сеть)");
}

bool GameController::autoPlace() {
    placementBlink_.stop();
    if (effect_ != Effect::Idle) return false;
    view_.playCue(Cue::AutoPlace);
    view_.raiseBars(true);
    // What arrives meanwhile waits for the fleet to stand.
    queue_.hold();
    // The placer outlives this call because each step returns to the event loop; autoPlaceStep()
    // destroys it after the last ship.
    setEffect(Effect::AutoPlacing);
    placer_ = std::make_unique<AutoPlacer>(g_, g_.Me, true);
    view_.render();
    QTimer::singleShot(0, this, &GameController::autoPlaceStep);
    return true;
}

// A ship a step, each from the event loop, so that the view shows the fleet
// coming to stand.
void GameController::autoPlaceStep() {
    const bool more = placer_->placeNext();
    view_.render();
    if (more) {
        QTimer::singleShot(0, this, &GameController::autoPlaceStep);
        return;
    }
    placer_.reset();
    setEffect(Effect::Idle);
    // Told while the queue is still held, so listeners deal with the finished fleet before any
    // waiting command can run. The release comes last because it may at once run the hook of a
    // close request.
    emit autoPlaced();
    queue_.release();
}

void GameController::fleetReady() {
    Opponent* opponent = turn_.opponent();
    if (!opponent) return;
    // Held until after tellPhase(), so commands that arrive while the opponent gets ready run once
    // the new phase is known.
    CommandQueue::Busy busy(queue_);
    opponent->fleetReady(g_, *this);
    tellPhase();
}

bool GameController::shoot(int cell) {
    if (queue_.busy() || g_.gameMode == GameMode::None || !adverSeaOpen_ || !turn_.mayShoot(cell))
        return false;
    // No input until the shot, and any answer to it, is over; what arrives
    // meanwhile waits for it.
    queue_.hold();
    setEffect(Effect::MyShot);
    // The hold above must come before this call: release() lowers the count unconditionally, so
    // each hold needs exactly one release, here in the callback that ends the shot.
    turn_.personShot(cell, [this] {
        setEffect(Effect::Idle);
        queue_.release();
    });
    return true;
}

void GameController::receiveShot(int cell, std::function<void()> done) {
    queue_.hold();
    setEffect(Effect::AdverShot);
    turn_.receiveShot(cell, [this, done = std::move(done)] {
        // Runs with the queue still held and the effect still AdverShot, so the caller finishes
        // its part of the shot ahead of the waiting commands.
        done();
        setEffect(Effect::Idle);
        queue_.release();
    });
}

bool GameController::confirmEndGame() {
    // Commands that came in during the question are posted to the event loop when it closes, not
    // run inside ask().
    if (!ask(QCoreApplication::translate("Tarnok", "Закончить текущую игру?"))) return false;
    net_.close();
    setGameMode(GameMode::None);
    g_.gameOn = false;
    stopBlinks();
    return true;
}

bool GameController::mayEndGame() {
    // A game not under way is not ended here: true then means only that nothing stands in the way,
    // and the mode stays as it is.
    return !gameUnderWay() || confirmEndGame();
}

GameController::Pick GameController::pickShip(int ship, bool leftButton, bool onBar,
                                              const HeadChoices& under) {
    // No drag may start while the fleet is being placed automatically, nor a
    // second one while one is on.
    if (queue_.busy() || g_.dragging) return Pick::Refused;
    if (!beginDrag(g_, ship, leftButton, onBar, under)) return Pick::Missed;
    placementBlink_.start(); // the ship taken up blinks
    return Pick::Taken;
}

GameController::Move GameController::dragShip(int ship, bool leftButton) {
    // Only the ship being dragged follows the pointer.
    if (g_.dragging && ship != g_.Me.CurShip) return Move::Other;
    // Reached with the ship in hand or with no drag on. With ship 3 in hand, a move over ship 5
    // has already returned Other.
    return dragMove(g_, ship, leftButton) ? Move::Follow : Move::Hover;
}

void GameController::judgeShip(const HeadChoices& under) {
    // The namespace is spelled out because the member of the same name hides the free function.
    if (g_.dragging) tarnok::judgeShip(g_, g_.Me.CurShip, under);
}

DropResult GameController::dropShip(bool leftButton) {
    return tarnok::dropShip(g_, leftButton);
}

bool GameController::cancelDrag() {
    return tarnok::cancelDrag(g_);
}

bool GameController::selectShip(int ship, const HeadChoices& under) {
    // A ship in hand stays the current one until it is dropped.
    if (g_.dragging || queue_.busy() || !tarnok::selectShip(g_, ship, under)) return false;
    placementBlink_.start();
    return true;
}

bool GameController::turnShip() {
    return turnCurrentShip(g_);
}

bool GameController::placementCommandAllowed() const {
    return !g_.dragging;
}

bool GameController::fleetPlaced() const {
    return FleetPlacedMe(g_);
}

bool GameController::endPlacement() {
    // The button's state is no proof: the fleet must stand and no drag be on.
    if (!g_.placing || !FleetPlacedMe(g_)) return false;
    tarnok::endPlacement(g_);
    // Told only after placement has ended, since the phase is worked out from the placing flag.
    tellPhase();
    view_.playCue(Cue::Ready);
    // The battle's blink: the wounded ships, no longer the current one.
    placementBlink_.stop();
    woundBlink_.start();
    return true;
}

void GameController::nameEdited() {
    if (g_.gameMode != GameMode::Network) return;
    net_.opponent().sendOrTell(g_, nameMessage(g_.Set.CurName));
    view_.render();
}

void GameController::winnerNamed() {
    // The winner's name goes to the peer, whose table renames its row too; a
    // game against the computer has no peer, and its connection field stays.
    if (turn_.opponent() == &net_.opponent())
        net_.opponent().sendOrTell(g_, nameMessage(g_.Set.CurName));
}

void GameController::chatTyped(const QString& text) {
    net_.opponent().sendOrTell(g_, chatMessage(text));
}

bool GameController::requestClose() {
    if (!queue_.busy()) return true;
    // Two requests during one effect give a single closeReady(), as the later hook replaces the
    // earlier. The signal follows the commands already waiting.
    queue_.afterDrain([this] { emit closeReady(); });
    return false;
}

void GameController::setAdverSeaOpen(bool open) {
    adverSeaOpen_ = open;
    view_.showAdverSeaOpen(open);
}

void GameController::wait(int ms, Done done) {
    // A coarse timer may be off by 5 per cent, 50 ms in a wait of 1000, hence the precise one.
    // With this object as context, a pending step is dropped if the controller is destroyed.
    QTimer::singleShot(ms, Qt::PreciseTimer, this, std::move(done));
}

void GameController::flyBomb(bool mine, int cell, Done done) {
    view_.flyBomb(mine, cell, std::move(done));
}

void GameController::shake(bool mine, int cell, Done done) {
    view_.shake(mine, cell, std::move(done));
}

void GameController::updateAdmirals(bool meWon) {
    insertAdmiral(g_, meWon);
    view_.showAdmiralsEntry(meWon);
}

bool GameController::ask(const QString& question) {
    // Whatever arrives while the question is open waits for the answer.
    CommandQueue::Busy busy(queue_);
    return view_.ask(question);
}

void GameController::inform(const QString& text) {
    CommandQueue::Busy busy(queue_);
    view_.inform(text);
}

void GameController::abandonGame() {
    setGameMode(GameMode::None);
    g_.gameOn = false;
    stopBlinks();
}

void GameController::beginGame() {
    // The view's panels and a new placement, the state reset for it.
    view_.beginGame();
    // No side may shoot until both fleets stand and the server is told to begin.
    setAdverSeaOpen(false);
    // Cleared before the mode is set, so that the phase told next is the network game's and not
    // the set-up's.
    networkSetup_ = false;
    setGameMode(GameMode::Network);
    g_.gameOn = true;
    turn_.setOpponent(&net_.opponent());
    view_.render();
}

void GameController::stopGame() {
    stopBlinks();
    view_.stopGame();
    setGameMode(GameMode::None);
    g_.gameOn = false;
    // No tellPhase() is needed after this: with the mode already None, the placing flag no longer
    // affects the phase.
    if (g_.placing) tarnok::endPlacement(g_);
    setAdverSeaOpen(false);
}

} // namespace tarnok
