/*
 * Drives game controllers through whole games and checks what they report. A Player joins a
 * HeadlessView, which stands in for the window, to a controller and records the modes and phases
 * its signals tell. The tests call the controller as a person's keys would, then pump the event
 * loop until it is idle, since effects, automatic placing and network messages are worked off
 * there. A game keeps a fixed order: start or connect, place the fleet, say ready, shoot until
 * gameMode is None. The random seed is set before the Players are built, so that random choices
 * repeat from run to run.
 */
#include "TestGameController.h"

#include "battle/Ready.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "core/Random.h"
#include "game/GameController.h"
#include "net/ConnectionBackend.h"
#include "net/NetFixture.h"

#include <QTimer>
#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// A view with no window: each effect ends from the event loop, as a window's
// timers end it, and every question is answered Yes.
class HeadlessView : public GameView {
public:
    // One switch for bombs, explosions and sound together; a test sets it before play starts.
    bool effects = true;
    bool server = false;
    bool answer = true; // to every question
    int bombs = 0;
    int shakes = 0;
    int begun = 0;
    // The texts of the game's end in order of arrival; a size of 1 shows that the end was told
    // exactly once.
    QStringList ends;
    // The controller's own state, not owned. Player sets it in its constructor, and it must be set
    // before the view is told of a name or a new game, as those calls write through it.
    GameState* g = nullptr;

    bool bombsOn() const override { return effects; }
    bool explosionsOn() const override { return effects; }
    bool soundOn() const override { return effects; }
    bool emptyCellsOn() const override { return true; }
    void playCue(Cue) override {}
    // Done goes through a zero timer, so it runs only after this call has returned to the event
    // loop. Called directly, it could finish the shot inside shoot(), and computerGame would have
    // no moment at which to see MyShot under way.
    void flyBomb(bool, int, Done done) override {
        ++bombs;
        QTimer::singleShot(0, std::move(done));
    }
    void shake(bool, int, Done done) override {
        ++shakes;
        QTimer::singleShot(0, std::move(done));
    }
    void raiseCell(bool, int) override {}
    void raiseBars(bool) override {}
    void render() override {}
    void showAdverSeaOpen(bool) override {}
    void showAdmiralsEntry(bool) override {}
    void showGameEnd(const QString& text) override { ends << text; }
    bool isServer() const override { return server; }
    void showAdverName(const QString& name) override { g->AdverName = name; }
    void showAdverChat(const QString&) override {}
    void adverFleetPlaced() override {}
    bool ask(const QString&) override { return answer; }
    void inform(const QString&) override {}
    void beginComputerGame() override { resetForNewGame(*g); }
    // Counts the starts, so that the network tests can wait for both sides to reach 1 before
    // placing.
    void beginGame() override {
        ++begun;
        resetForNewGame(*g);
    }
    void stopGame() override {}
};

// One side of a game. Its signal handlers and view.g hold addresses inside the object, so a Player
// must stay where it was built.
struct Player {
    explicit Player(bool server) : controller(view, builtInNetwork()) {
        view.server = server;
        view.g = &controller.state();
        // Settings and signal connections are made before any test starts a game, so the first
        // change is recorded too. The phase held at construction, StartUp, is not in the lists.
        controller.state().Set.PauseInterval = 100;
        QObject::connect(&controller, &GameController::modeChanged,
                         [this](GameMode mode) { modes.push_back(mode); });
        QObject::connect(&controller, &GameController::gamePhaseChanged,
                         [this](GameController::GamePhase phase) { phases.push_back(phase); });
    }
    // Declared before the controller because the controller is built on a reference to it; members
    // are destroyed in reverse order, so the view also outlives the controller.
    HeadlessView view;
    GameController controller;
    std::vector<GameMode> modes;             // as modeChanged told them
    QList<GameController::GamePhase> phases; // as gamePhaseChanged told them
    GameState& g() { return controller.state(); }

    // "Авто", then "Готово".
    bool placeAndReady() {
        // Automatic placing is still running when autoPlace() returns, with the view's effects on
        // or off. The fleet is complete only once the controller is idle, so endPlacement() has to
        // wait for that. False tells that some step was refused or timed out.
        if (!controller.autoPlace()) return false;
        if (controller.effect() != GameController::Effect::AutoPlacing) return false;
        if (!pumpUntil([&] { return controller.idle(); })) return false;
        if (!FleetPlacedMe(g())) return false;
        if (!controller.endPlacement()) return false;
        controller.fleetReady();
        return true;
    }
    // Shots against the computer until the game is over.
    bool playToEnd() {
        // The mode is tested before the count, so a game that ends on shot number CellCount still
        // passes, while one that would need another shot fails. Waiting for idle before the next
        // round matters: shoot() gives -1 while no shot is allowed, and that would count as a
        // failure.
        for (int shots = 0; g().gameMode != GameMode::None; ++shots) {
            if (shots == CellCount || shoot() < 0) return false;
            if (!pumpUntil([&] { return controller.idle(); })) return false;
        }
        return true;
    }
    // "Игра по сети": the game under way ends only when the person agrees.
    void openNetworkSetup() {
        // When mayEndGame() says no, nothing changes and the phase stays as it was; callers check
        // the phase afterwards, since no result is returned.
        if (controller.mayEndGame()) controller.setNetworkSetup(true);
    }
    // My shot at the first cell I may shoot; -1 when none may be shot now.
    int shoot() {
        // Cells are tried in rising order, so the choice depends on the sea alone. The result is
        // also -1 when the controller refuses a cell that mayShoot() had allowed. Cell 0 is a
        // valid result, so callers must compare with zero and not test for truth.
        for (int cell = 0; cell < CellCount; ++cell)
            if (controller.turn().mayShoot(cell)) return controller.shoot(cell) ? cell : -1;
        return -1;
    }
};

} // namespace

void TestGameController::computerGame_data() {
    QTest::addColumn<Level>("level");
    QTest::addColumn<bool>("effects");
    // The two rows change level and effects together, so both values of each are met without
    // running every pair.
    QTest::newRow("novice, effects on") << Level::Novice << true;
    QTest::newRow("professional, effects off") << Level::Professional << false;
}

void TestGameController::computerGame() {
    QFETCH(Level, level);
    QFETCH(bool, effects);
    SeedRandom(17);
    Player p(false);
    p.view.effects = effects;
    GameState& g = p.g();
    // The level is set ahead of the reset and the start, so that the whole game is played at it.
    g.Set.level = level;
    resetForNewGame(g);
    p.controller.playComputer();
    QVERIFY(p.placeAndReady());
    QCOMPARE(g.gameOn, true);
    int shots = 0;
    while (g.gameMode != GameMode::None && shots < CellCount) {
        const int cell = p.shoot();
        QVERIFY(cell >= 0);
        // The guard leaves out a shot that has already ended the game by the time shoot() returns.
        // The second shot aims at a different cell: after a shot at 0 it tries 1, after one at 5
        // it tries 0.
        ++shots;
        // With effects on the shot plays out from the event loop: a second
        // shot meanwhile is refused by the phase.
        if (effects && g.gameMode != GameMode::None) {
            QCOMPARE(p.controller.effect(), GameController::Effect::MyShot);
            QVERIFY(!p.controller.shoot(cell == 0 ? 1 : 0));
        }
        QVERIFY(pumpUntil([&] { return p.controller.idle(); }));
        QCOMPARE(p.controller.effect(), GameController::Effect::Idle);
    }
    // The loop also stops after CellCount shots, so this tells a finished game from one that ran
    // out of shots.
    QCOMPARE(g.gameMode, GameMode::None);
    // The mode was told once as the game began and once as it ended.
    QCOMPARE(p.modes, (std::vector<GameMode>{GameMode::Computer, GameMode::None}));
    QCOMPARE(p.view.ends.size(), 1);
    const bool won = p.view.ends.first() == QStringLiteral("Вы выиграли!");
    QVERIFY(won || p.view.ends.first() == QStringLiteral("Вы проиграли!"));
    // The text shown and the winner kept in the state must agree, whichever side the seed lets
    // win.
    QCOMPARE(g.LiderWinner, won);
    // With effects on at least one bomb has to fly, with effects off none at all. The next check
    // pairs flights with shakes, and holds as 0 == 0 in the row without effects.
    QCOMPARE(effects ? p.view.bombs > 0 : p.view.bombs == 0, true);
    QCOMPARE(p.view.bombs, p.view.shakes);
}

// Two controllers play a network game to its end over loopback.
void TestGameController::networkGame() {
    SeedRandom(23);
    Player server(true);
    Player client(false);
    server.view.effects = client.view.effects = true;
    const quint16 port = freePort();
    QVERIFY(server.controller.net().listen(port));
    QVERIFY(client.controller.net().connectToHost(QStringLiteral("127.0.0.1"), port));
    // Listening and connecting only start the link; the greeting between the two sides needs the
    // event loop, which serves both controllers in this one thread.
    QVERIFY(pumpUntil([&] { return server.view.begun == 1 && client.view.begun == 1; }));
    QCOMPARE(server.g().gameMode, GameMode::Network);
    QCOMPARE(client.g().gameMode, GameMode::Network);
    QCOMPARE(server.modes, std::vector<GameMode>{GameMode::Network});
    QCOMPARE(client.modes, std::vector<GameMode>{GameMode::Network});
    QVERIFY(server.placeAndReady());
    QVERIFY(client.placeAndReady());
    int shots = 0;
    // The sides learn of the end at different moments, as the last message has to travel, so both
    // must have left the game.
    const auto over = [&] {
        return server.g().gameMode == GameMode::None && client.g().gameMode == GameMode::None;
    };
    // Each side has a sea of CellCount cells to shoot at, hence twice that number as the limit.
    while (!over() && shots < 2 * CellCount) {
        // Both sides must be idle, as a shot may still be playing on the sea it hit after the
        // shooter has finished. The end of the game is part of the condition because no sea need
        // open after the last shot, and the wait would then time out.
        QVERIFY(pumpUntil([&] {
            return over() ||
                   (server.controller.idle() && client.controller.idle() &&
                    (server.controller.adverSeaOpen() || client.controller.adverSeaOpen()));
        }));
        if (over()) break;
        // If the server's sea view is not open, the wait above has made sure that the client's is.
        Player& shooter = server.controller.adverSeaOpen() ? server : client;
        QVERIFY(shooter.shoot() >= 0);
        ++shots;
        QVERIFY(pumpUntil([&] { return shooter.controller.idle(); }));
    }
    // Fails too when the limit of shots stopped the loop with the game unfinished.
    QVERIFY(pumpUntil(over));
    QCOMPARE(server.view.ends.size(), 1);
    QCOMPARE(client.view.ends.size(), 1);
    // One won, the other lost.
    QVERIFY(server.view.ends.first() != client.view.ends.first());
    const std::vector<GameMode> told{GameMode::Network, GameMode::None};
    QCOMPARE(server.modes, told);
    QCOMPARE(client.modes, told);
    QVERIFY(server.view.bombs > 0 && client.view.bombs > 0);
    // Every shot fired was played on the sea it was fired at, on both sides.
    QCOMPARE(client.g().Me.Status.Shots, server.g().Adver.Status.Shots);
    QCOMPARE(server.g().Me.Status.Shots, client.g().Adver.Status.Shots);
}

using Phase = GameController::GamePhase;

// Each row gives step words that computerPhases() carries out in turn, and the exact list of
// phases the signal must tell, repeats and extras included. StartUp is not listed, as it is there
// before the first signal.
void TestGameController::computerPhases_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("answer"); // to "Закончить текущую игру?"
    QTest::addColumn<QList<Phase>>("told");
    QTest::addColumn<bool>("underWay"); // at the end

    const QStringList game{"computer", "place", "ready", "play"};
    QTest::newRow("a whole game") << game << true
                                  << QList<Phase>{Phase::PlacingComputer, Phase::BattleComputer,
                                                  Phase::Over}
                                  << false;
    // The row ends in placement against the computer, which does not count as a game under way.
    QTest::newRow("F3 after the end, then F2")
        << game + QStringList{"setup", "computer"} << true
        << QList<Phase>{Phase::PlacingComputer, Phase::BattleComputer, Phase::Over,
                        Phase::NetworkSetup, Phase::PlacingComputer}
        << false;
    // The answer is No, yet the set-up opens: had the question been put, the game would have
    // stayed in placement.
    QTest::newRow("F3 while placing asks nothing")
        << QStringList{"computer", "setup"} << false
        << QList<Phase>{Phase::PlacingComputer, Phase::NetworkSetup} << false;
    // Agreeing ends the battle first, so Over is told before NetworkSetup.
    QTest::newRow("F3 in the battle, ended")
        << QStringList{"computer", "place", "ready", "setup"} << true
        << QList<Phase>{Phase::PlacingComputer, Phase::BattleComputer, Phase::Over,
                        Phase::NetworkSetup}
        << false;
    // The same steps answered No: no phase follows the battle, and the game is still under way.
    QTest::newRow("F3 in the battle, kept")
        << QStringList{"computer", "place", "ready", "setup"} << false
        << QList<Phase>{Phase::PlacingComputer, Phase::BattleComputer} << true;
    QTest::newRow("a second game after the first")
        << game + QStringList{"computer", "place", "ready"} << true
        << QList<Phase>{Phase::PlacingComputer, Phase::BattleComputer, Phase::Over,
                        Phase::PlacingComputer, Phase::BattleComputer}
        << true;
}

// The phases a game against the computer goes through, as the signal tells
// them and the accessor reads them.
void TestGameController::computerPhases() {
    QFETCH(QStringList, steps);
    QFETCH(bool, answer);
    QFETCH(QList<Phase>, told);
    QFETCH(bool, underWay);
    SeedRandom(5);
    Player p(false);
    p.view.effects = false;
    p.view.answer = answer;
    QCOMPARE(p.controller.gamePhase(), Phase::StartUp);
    for (const QString& step : steps) {
        if (step == QLatin1String("computer")) {
            resetForNewGame(p.g());
            p.controller.playComputer();
        } else if (step == QLatin1String("place")) {
            QVERIFY(p.controller.autoPlace());
            QVERIFY(pumpUntil([&] { return p.controller.idle(); }));
            // Placing by "Авто" is an effect inside the phase, no phase of its own.
            QCOMPARE(p.controller.gamePhase(), Phase::PlacingComputer);
            QVERIFY(p.controller.placingPhase());
        } else if (step == QLatin1String("ready")) {
            QVERIFY(p.controller.endPlacement());
            p.controller.fleetReady();
            QVERIFY(p.controller.battlePhase());
        } else if (step == QLatin1String("play")) {
            QVERIFY(p.playToEnd());
        } else if (step == QLatin1String("setup")) {
            p.openNetworkSetup();
        }
    }
    QCOMPARE(p.phases, told);
    // The accessor must agree with the last signal, so a row needs at least one phase in its list.
    QCOMPARE(p.controller.gamePhase(), told.last());
    QCOMPARE(p.controller.gameUnderWay(), underWay);
}

void TestGameController::networkPhases_data() {
    QTest::addColumn<QStringList>("serverBefore"); // the server's steps before its set-up
    QTest::addColumn<QList<Phase>>("serverTold");

    // The part common to both rows, from the set-up to the end of the network game.
    const QList<Phase> network{Phase::NetworkSetup, Phase::PlacingNetwork, Phase::BattleNetwork,
                               Phase::Over};
    QTest::newRow("from start-up") << QStringList{} << network;
    // Over comes twice: once for the battle given up, once for the network game. The plus binds
    // tighter than the stream operator, so the joined list goes in as one value.
    QTest::newRow("after a computer battle given up")
        << QStringList{"computer", "place", "ready"}
        << QList<Phase>{Phase::PlacingComputer, Phase::BattleComputer, Phase::Over} + network;
}

// Two controllers from "Игра по сети" to the end of their game.
void TestGameController::networkPhases() {
    QFETCH(QStringList, serverBefore);
    QFETCH(QList<Phase>, serverTold);
    SeedRandom(29);
    Player server(true);
    Player client(false);
    server.view.effects = client.view.effects = false;
    for (const QString& step : serverBefore) {
        if (step == QLatin1String("computer")) {
            resetForNewGame(server.g());
            server.controller.playComputer();
        } else if (step == QLatin1String("place")) {
            QVERIFY(server.controller.autoPlace());
            QVERIFY(pumpUntil([&] { return server.controller.idle(); }));
        } else if (step == QLatin1String("ready")) {
            QVERIFY(server.controller.endPlacement());
            server.controller.fleetReady();
        }
    }
    // In the second row the server is in a battle here. The view's default answer, Yes, lets it
    // end; with No the server would stay in the battle and the next check would fail.
    server.openNetworkSetup();
    client.openNetworkSetup();
    QCOMPARE(server.controller.gamePhase(), Phase::NetworkSetup);
    QCOMPARE(server.controller.gameUnderWay(), false);
    const quint16 port = freePort();
    QVERIFY(server.controller.net().listen(port));
    QVERIFY(client.controller.net().connectToHost(QStringLiteral("127.0.0.1"), port));
    QVERIFY(pumpUntil([&] { return server.view.begun == 1 && client.view.begun == 1; }));
    for (Player* p : {&server, &client}) {
        QCOMPARE(p->controller.gamePhase(), Phase::PlacingNetwork);
        // From the connection on, ending the game asks.
        QVERIFY(p->controller.gameUnderWay());
    }
    QVERIFY(server.placeAndReady());
    QVERIFY(client.placeAndReady());
    const auto over = [&] {
        return server.g().gameMode == GameMode::None && client.g().gameMode == GameMode::None;
    };
    // The count is checked inside the loop, so too long a game fails at once instead of leaving
    // the loop unfinished.
    for (int shots = 0; !over(); ++shots) {
        QVERIFY(shots < 2 * CellCount);
        // A side whose game is over waits for the other's end to arrive.
        const auto mayShoot = [](Player& p) {
            return p.g().gameMode != GameMode::None && p.controller.adverSeaOpen();
        };
        QVERIFY(pumpUntil([&] {
            return over() || (server.controller.idle() && client.controller.idle() &&
                              (mayShoot(server) || mayShoot(client)));
        }));
        if (over()) break;
        Player& shooter = mayShoot(server) ? server : client;
        QCOMPARE(shooter.controller.gamePhase(), Phase::BattleNetwork);
        QVERIFY(shooter.shoot() >= 0);
        QVERIFY(pumpUntil([&] { return shooter.controller.idle(); }));
    }
    // The lists are compared whole, so a phase told twice, left out or out of order fails, even if
    // the last one is right.
    QCOMPARE(server.phases, serverTold);
    QCOMPARE(client.phases, (QList<Phase>{Phase::NetworkSetup, Phase::PlacingNetwork,
                                          Phase::BattleNetwork, Phase::Over}));
    QCOMPARE(server.controller.gameUnderWay(), false);
}
