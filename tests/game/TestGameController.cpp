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
    bool effects = true;
    bool server = false;
    int bombs = 0;
    int shakes = 0;
    int begun = 0;
    QStringList ends;
    GameState* g = nullptr;

    bool bombsOn() const override { return effects; }
    bool explosionsOn() const override { return effects; }
    bool soundOn() const override { return effects; }
    bool emptyCellsOn() const override { return true; }
    void playCue(Cue) override {}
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
    bool ask(const QString&) override { return true; }
    void inform(const QString&) override {}
    void beginComputerGame() override { resetForNewGame(*g); }
    void beginGame() override {
        ++begun;
        resetForNewGame(*g);
    }
    void stopGame() override {}
};

struct Player {
    explicit Player(bool server) : controller(view, builtInNetwork()) {
        view.server = server;
        view.g = &controller.state();
        controller.state().Set.PauseInterval = 100;
        QObject::connect(&controller, &GameController::modeChanged,
                         [this](GameMode mode) { modes.push_back(mode); });
    }
    HeadlessView view;
    GameController controller;
    std::vector<GameMode> modes; // as modeChanged told them
    GameState& g() { return controller.state(); }

    // "Авто", then "Готово".
    bool placeAndReady() {
        if (!controller.autoPlace()) return false;
        if (controller.phase() != GameController::Phase::AutoPlacing) return false;
        if (!pumpUntil([&] { return controller.idle(); })) return false;
        if (!FleetPlacedMe(g())) return false;
        endPlacement(g());
        controller.fleetReady();
        return true;
    }
    // My shot at the first cell I may shoot; -1 when none may be shot now.
    int shoot() {
        for (int cell = 0; cell < CellCount; ++cell)
            if (controller.turn().mayShoot(cell)) return controller.shoot(cell) ? cell : -1;
        return -1;
    }
};

} // namespace

void TestGameController::computerGame_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("effects");
    QTest::newRow("novice, effects on") << int(LevelNovice) << true;
    QTest::newRow("professional, effects off") << int(LevelProfessional) << false;
}

void TestGameController::computerGame() {
    QFETCH(int, level);
    QFETCH(bool, effects);
    SeedRandom(17);
    Player p(false);
    p.view.effects = effects;
    GameState& g = p.g();
    g.Set.FlagLevel = static_cast<Integer>(level);
    resetForNewGame(g);
    p.controller.playComputer();
    QVERIFY(p.placeAndReady());
    QCOMPARE(g.gameOn, true);
    int shots = 0;
    while (g.gameMode != GameMode::None && shots < CellCount) {
        const int cell = p.shoot();
        QVERIFY(cell >= 0);
        ++shots;
        // With effects on the shot plays out from the event loop: a second
        // shot meanwhile is refused by the phase.
        if (effects && g.gameMode != GameMode::None) {
            QCOMPARE(p.controller.phase(), GameController::Phase::MyShot);
            QVERIFY(!p.controller.shoot(cell == 0 ? 1 : 0));
        }
        QVERIFY(pumpUntil([&] { return p.controller.idle(); }));
        QCOMPARE(p.controller.phase(), GameController::Phase::Idle);
    }
    QCOMPARE(g.gameMode, GameMode::None);
    // The mode was told once as the game began and once as it ended.
    QCOMPARE(p.modes, (std::vector<GameMode>{GameMode::Computer, GameMode::None}));
    QCOMPARE(p.view.ends.size(), 1);
    const bool won = p.view.ends.first() == QStringLiteral("Вы выиграли!");
    QVERIFY(won || p.view.ends.first() == QStringLiteral("Вы проиграли!"));
    QCOMPARE(g.LiderWinner, won);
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
    QVERIFY(pumpUntil([&] { return server.view.begun == 1 && client.view.begun == 1; }));
    QCOMPARE(server.g().gameMode, GameMode::Network);
    QCOMPARE(client.g().gameMode, GameMode::Network);
    QCOMPARE(server.modes, std::vector<GameMode>{GameMode::Network});
    QCOMPARE(client.modes, std::vector<GameMode>{GameMode::Network});
    QVERIFY(server.placeAndReady());
    QVERIFY(client.placeAndReady());
    int shots = 0;
    const auto over = [&] {
        return server.g().gameMode == GameMode::None && client.g().gameMode == GameMode::None;
    };
    while (!over() && shots < 2 * CellCount) {
        QVERIFY(pumpUntil([&] {
            return over() ||
                   (server.controller.idle() && client.controller.idle() &&
                    (server.controller.adverSeaOpen() || client.controller.adverSeaOpen()));
        }));
        if (over()) break;
        Player& shooter = server.controller.adverSeaOpen() ? server : client;
        QVERIFY(shooter.shoot() >= 0);
        ++shots;
        QVERIFY(pumpUntil([&] { return shooter.controller.idle(); }));
    }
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
