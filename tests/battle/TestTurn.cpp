/*
 * Tests the order of steps in a shot, a turn and the end of a game. A recorder stands in for the
 * view and writes each request as a line of text; a fake adversary writes into the same list, so
 * calls to both can be compared as one sequence. The tests build a battle with known fleets, fire
 * through Turn and compare the list, or its tail, with the expected one. Delays and animations
 * finish at once, so a whole turn, with the computer's answer, is over when the call returns.
 */
#include "TestTurn.h"

#include "BattleFixture.h"
#include "battle/ComputerOpponent.h"
#include "battle/Ready.h"
#include "battle/ShotResolution.h"
#include "battle/Stage.h"
#include "battle/Turn.h"
#include "core/Placement.h"
#include "core/Random.h"

#include "ui/Colors.h"

#include <QtTest>

using namespace tarnok;
using namespace tarnok::test;

namespace {

// Writes down every request of the flow, with the state it sees at a render.
class Recorder : public Stage {
public:
    // The game is held by reference, so it must outlive the recorder, and render sees the state as
    // it is at that moment.
    explicit Recorder(GameState& g) : g_(g) {}

    // The tests switch these off to leave out the bomb and shake steps, or to play without sound.
    bool bombs = true;
    bool explosions = true;
    bool sound = true;
    QStringList steps;

    bool bombsOn() const override { return bombs; }
    bool explosionsOn() const override { return explosions; }
    bool soundOn() const override { return sound; }
    bool emptyCellsOn() const override { return true; }
    void playCue(Cue cue) override { steps << QStringLiteral("cue %1").arg(int(cue)); }
    // The flow names the sea and the cell; the view draws the path.
    void flyBomb(bool mine, int cell, Done done) override {
        // The step is written before done is called. Since done runs the rest of the flow inside
        // this call, the other order would list later steps first.
        steps << QStringLiteral("bomb %1%2").arg(side(mine)).arg(cell);
        done();
    }
    void shake(bool mine, int cell, Done done) override {
        steps << QStringLiteral("shake %1%2").arg(side(mine)).arg(cell);
        done();
    }
    void raiseCell(bool mine, int cell) override {
        steps << QStringLiteral("raise %1%2").arg(side(mine)).arg(cell);
    }
    void raiseBars(bool mine) override { steps << QStringLiteral("raise bars %1").arg(side(mine)); }
    void wait(int ms, Done done) override {
        steps << QStringLiteral("pause %1").arg(ms);
        done();
    }
    // Writing the status text along with the step proves that the text was set before the view was
    // asked to draw it.
    void render() override { steps << QStringLiteral("render %1").arg(g_.StatusText[0]); }
    void setAdverSeaOpen(bool open) override {
        steps << (open ? QStringLiteral("sea open") : QStringLiteral("sea closed"));
    }
    void updateAdmirals(bool meWon) override {
        // A win is written as -1 and a defeat as 0, followed by the shot count that the game holds
        // at that moment.
        steps << QStringLiteral("admirals %1 %2").arg(meWon ? -1 : 0).arg(g_.LiderShots);
    }
    void showGameEnd(const QString& text) override {
        steps << QStringLiteral("end %1 mode %2").arg(text).arg(static_cast<int>(g_.gameMode));
    }

private:
    static QString side(bool mine) { return mine ? QStringLiteral("Me") : QStringLiteral("A"); }
    GameState& g_;
};

// An adversary that writes down what the flow asks of it.
class FakeOpponent : public Opponent {
public:
    // The list belongs to the recorder, which must outlive this object. Sharing it shows where a
    // call to the adversary falls between the view's steps.
    explicit FakeOpponent(QStringList& steps) : steps_(steps) {}
    QString name(const GameState&) const override { return QStringLiteral("peer"); }
    void fleetReady(GameState&, Stage&) override { steps_ << QStringLiteral("ready"); }
    void shotFired(GameState& g, int cell) override {
        // Shot and Cell are read at the time of the call. Shot at -1 with Cell still at -1 means
        // the cell is taken but the shot is not yet resolved.
        steps_ << QStringLiteral("fired %1 shot %2 cell %3")
                      .arg(cell)
                      .arg(g.Adver.Shot[static_cast<size_t>(cell)])
                      .arg(g.Adver.Cell[static_cast<size_t>(cell)]);
    }
    void answerMiss(Turn&, Done done) override {
        // It gives the turn back without firing, so a test that uses it sees only the person's
        // half of the exchange.
        steps_ << QStringLiteral("answer");
        done();
    }

private:
    QStringList& steps_;
};

// Both fleets in the same legal layout: ship 0 on cells 0..3, ship 1 on 20..22,
// ship 2 on 24..26, ships 3..5 on 40-41, 43-44, 46-47, ships 6..9 on 60, 62, 64, 66.
void standardFleet(Side& side) {
    placeFleet(side, {{0, Lying},
                      {20, Lying},
                      {24, Lying},
                      {40, Lying},
                      {43, Lying},
                      {46, Lying},
                      {60, Lying},
                      {62, Lying},
                      {64, Lying},
                      {66, Lying}});
}

// The cells of the layout above in ascending order, 4 + 3 + 3 + 2 + 2 + 2 + 4 * 1 = 20 in all. The
// two must be changed together.
constexpr std::array<int, 20> FleetCells = {0,  1,  2,  3,  20, 21, 22, 24, 25, 26,
                                            40, 41, 43, 44, 46, 47, 60, 62, 64, 66};

GameState battle() {
    GameState g = freshGame();
    standardFleet(g.Me);
    standardFleet(g.Adver);
    g.placing = false;
    return g;
}

// Resolves shots directly, as if fired earlier in the game.
void alreadyShot(GameState& g, Side& side, std::initializer_list<int> cells) {
    // Turn is bypassed, so these shots leave no steps and cannot end the game, but they do count
    // in the score. A ship sunk this way gets its ring marked as well.
    for (int c : cells) {
        side.Shot[static_cast<size_t>(c)] = -1;
        shotAt(g, side, c, true);
    }
}

} // namespace

void TestTurn::personHitKeepsTheTurn() {
    GameState g = battle();
    Recorder stage(g);
    QStringList& steps = stage.steps;
    FakeOpponent peer(steps);
    Turn turn(g, stage);
    turn.setOpponent(&peer);
    // Cell 21 is the middle of ship 1, so the shot wounds without sinking. It may be shot at
    // before the call and no longer after it.
    QVERIFY(turn.mayShoot(21));
    turn.personShot(21);
    const QStringList want = {
        QStringLiteral("raise A21"),
        QStringLiteral("bomb A21"),
        QStringLiteral("cue 8"),
        QStringLiteral("fired 21 shot -1 cell -1"), // told before it is resolved here
        QStringLiteral("render Готов к игре"),
        QStringLiteral("shake A21"),
        QStringLiteral("render Вы стреляете"),
    };
    // No answer step follows the hit: the adversary is told of the shot, but the turn stays with
    // the person.
    QCOMPARE(steps, want);
    QCOMPARE(g.Adver.Cell[21], Integer{CellWounded});
    QCOMPARE(g.Adver.CurCell, Integer{21});
    QVERIFY(!turn.mayShoot(21));
}

void TestTurn::personMissHandsOverAfterTheStatus() {
    GameState g = battle();
    Recorder stage(g);
    FakeOpponent peer(stage.steps);
    Turn turn(g, stage);
    turn.setOpponent(&peer);
    turn.personShot(99);
    // Only the last two steps matter here. The new status has to be drawn before the adversary is
    // asked, or a computer that fires at once would do so under the old text.
    QCOMPARE(stage.steps.mid(stage.steps.size() - 2),
             QStringList({QStringLiteral("render Стреляет соперник"), QStringLiteral("answer")}));
    QCOMPARE(g.Adver.Cell[99], Integer{CellMiss});
}

void TestTurn::computerShotInItsOrder() {
    GameState g = battle();
    // Every cell but 55 is taken, so the computer's choice is certain.
    for (int c = 0; c < CellCount; ++c)
        if (c != 55) g.Me.Shot[static_cast<size_t>(c)] = -1;
    Recorder stage(g);
    Turn turn(g, stage);
    SeedRandom(3);
    QCOMPARE(turn.computerShot(Level::Novice), 55);
    // The raise comes after the resolution here, whereas a shot by the person raises the cell
    // first. Cell 55 is open water, so the last status hands the turn to the person.
    const QStringList want = {
        QStringLiteral("bomb Me55"),           QStringLiteral("cue 4"),
        QStringLiteral("raise Me55"), // after the resolution
        QStringLiteral("render Готов к игре"), QStringLiteral("shake Me55"),
        QStringLiteral("render Вы стреляете"),
    };
    QCOMPARE(stage.steps, want);
    QCOMPARE(g.Me.Cell[55], Integer{CellMiss});
    QCOMPARE(g.Me.Status.Shots, Integer{1});
}

void TestTurn::computerTurnPausesOnlyWithSound_data() {
    QTest::addColumn<bool>("sound");
    QTest::newRow("sound on") << true;
    QTest::newRow("sound off") << false;
}

// The computer answers my miss: with sound on it waits before each of its shots.
void TestTurn::computerTurnPausesOnlyWithSound() {
    QFETCH(bool, sound);
    GameState g = battle();
    g.Set.level = Level::Professional;
    g.Set.PauseInterval = 300;
    alreadyShot(g, g.Me, {0}); // a wounded ship the professional finishes off
    Recorder stage(g);
    // Without bombs, nothing is written between the pause and the sound of the shot, so the step
    // just before cue 4 tells whether the computer waited.
    stage.bombs = stage.explosions = false;
    stage.sound = sound;
    ComputerOpponent computer;
    Turn turn(g, stage);
    turn.setOpponent(&computer);
    SeedRandom(11);
    turn.personShot(99);
    QStringList shots; // what comes before each shot of the computer
    QString before = QStringLiteral("none");
    // Each cue 4 is one shot by the computer, and the step before it is collected. With sound off
    // that step is the drawing of the status left by the shot before.
    for (const QString& s : stage.steps) {
        if (s == QStringLiteral("cue 4")) shots << before;
        before = s;
    }
    QVERIFY(shots.size() >= 4); // three hits that sink ship 0, and on until a miss
    for (const QString& s : shots)
        QCOMPARE(s,
                 sound ? QStringLiteral("pause 300") : QStringLiteral("render Стреляет соперник"));
    // Counting the pauses over the whole list shows that there is one for each computer shot and
    // none for the person's own.
    QCOMPARE(stage.steps.count(QStringLiteral("pause 300")), sound ? shots.size() : 0);
    QCOMPARE(g.StatusText[0], QStringLiteral("Вы стреляете"));
    // The earlier shot at cell 0 was a hit, so this one miss is the shot that ended the computer's
    // turn.
    QCOMPARE(g.Me.Status.Misses, Integer{1});
}

void TestTurn::receivedShot_data() {
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("status");
    // Cell 99 is open water, so the turn passes to me and the sea opens as the very last step.
    // Cell 0 belongs to ship 0, so the adversary goes on and the last step is a plain render.
    QTest::newRow("miss opens my sea") << 99 << "sea open"
                                       << "Вы стреляете";
    QTest::newRow("hit keeps it closed") << 0 << "render Стреляет соперник"
                                         << "Стреляет соперник";
}

void TestTurn::receivedShot() {
    QFETCH(int, cell);
    QFETCH(QString, last);
    QFETCH(QString, status);
    GameState g = battle();
    g.gameMode = GameMode::Network;
    Recorder stage(g);
    Turn turn(g, stage);
    turn.receiveShot(cell);
    QCOMPARE(stage.steps.first(), QStringLiteral("bomb Me%1").arg(cell));
    QCOMPARE(stage.steps.last(), last);
    QVERIFY(!stage.steps.contains(QStringLiteral("pause 500")));
    QCOMPARE(g.StatusText[0], status);
    QCOMPARE(g.Me.CurCell, Integer(cell));
    QCOMPARE(g.Me.Shot[static_cast<size_t>(cell)], Integer{-1});
}

// A win records the result, then shows the status, then sounds.
void TestTurn::winningShotEndsTheGame() {
    GameState g = battle();
    // These are 19 of the 20 fleet cells, all but 66, so the next hit is the last one and the
    // twentieth shot.
    alreadyShot(g, g.Adver,
                {0, 1, 2, 3, 20, 21, 22, 24, 25, 26, 40, 41, 43, 44, 46, 47, 60, 62, 64});
    // Three shots at my own sea as well, to show that the 20 recorded at the end counts the shots
    // at the beaten fleet and not all shots in the game.
    alreadyShot(g, g.Me, {0, 1, 2});
    Recorder stage(g);
    stage.bombs = stage.explosions = false;
    ComputerOpponent computer;
    Turn turn(g, stage);
    turn.setOpponent(&computer);
    turn.personShot(66);
    const QStringList tail = stage.steps.mid(stage.steps.indexOf(QStringLiteral("admirals -1 20")));
    const QStringList want = {QStringLiteral("admirals -1 20"),
                              QStringLiteral("render Вы выиграли!"), QStringLiteral("cue 5"),
                              QStringLiteral("end Вы выиграли! mode 0")};
    QCOMPARE(tail, want);
    QCOMPARE(g.gameOn, false);
    QVERIFY(!stage.steps.contains(QStringLiteral("cue 4"))); // the computer does not fire
}

// A defeat sounds first; the ships still afloat are shown.
void TestTurn::losingShotSoundsFirst() {
    GameState g = battle();
    for (int c : FleetCells)
        if (c != 66) alreadyShot(g, g.Me, {c});
    alreadyShot(g, g.Adver, {0, 1, 2, 3}); // ship 0 sunk
    // The bars are hidden by hand so that the defeat itself has to make them visible again.
    for (auto& bar : g.Adver.Bar)
        bar.Visible = false;
    Recorder stage(g);
    stage.bombs = stage.explosions = false;
    Turn turn(g, stage);
    turn.receiveShot(66);
    const int at = static_cast<int>(stage.steps.indexOf(QStringLiteral("cue 9")));
    // indexOf gives -1 when the step is missing, so this also proves that the sound was played,
    // and that it was not the first step.
    QVERIFY(at > 0);
    const QStringList want = {QStringLiteral("cue 9"), QStringLiteral("admirals 0 20"),
                              QStringLiteral("render Вы проиграли!"),
                              QStringLiteral("end Вы проиграли! mode 0")};
    QCOMPARE(stage.steps.mid(at), want);
    // Ship 0 was sunk, so its bar stays hidden; the other nine were afloat and are revealed.
    QVERIFY(!g.Adver.Bar[0].Visible);
    for (size_t s = 1; s < ShipCount; ++s)
        QVERIFY(g.Adver.Bar[s].Visible);
}

void TestTurn::effectsOff() {
    GameState g = battle();
    Recorder stage(g);
    stage.bombs = stage.explosions = false;
    Turn turn(g, stage);
    // Cell 0 is a hit, as in the first test. Only the bomb and shake steps drop out; the raise,
    // the sound and both renders keep their order. No adversary is set, so nobody is told of the
    // shot.
    turn.personShot(0);
    const QStringList want = {QStringLiteral("raise A0"), QStringLiteral("cue 8"),
                              QStringLiteral("render Готов к игре"),
                              QStringLiteral("render Вы стреляете")};
    QCOMPARE(stage.steps, want);
}

void TestTurn::computerFleetRaisedBeforePlacement() {
    GameState g = battle();
    g.gameOn = false;
    // battle() has already placed this fleet. Without taking it off the sea, the check below that
    // it is placed would pass even if fleetReady did nothing.
    for (int s = 0; s < ShipCount; ++s)
        putHome(g.Adver, s);
    Recorder stage(g);
    ComputerOpponent computer;
    SeedRandom(5);
    computer.fleetReady(g, stage);
    QCOMPARE(stage.steps.first(), QStringLiteral("raise bars A"));
    QCOMPARE(FleetPlacedAdver(g), true); // placed whole, with nothing to show meanwhile
    QCOMPARE(g.gameOn, true);
    QCOMPARE(g.StatusText[0], QStringLiteral("Вы стреляете"));
    for (const ShipBar& bar : g.Adver.Bar)
        QVERIFY(!bar.Visible);
}

void TestTurn::readyStatusByRole_data() {
    // arrival picks the function under test: false for the person reporting ready, true for the
    // other fleet coming in. The sea opens only where server and known are both true, since the
    // server fires first.
    QTest::addColumn<bool>("arrival");
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("open");
    const QString notYet = QStringLiteral("Соперник еще не расставил корабли");
    QTest::newRow("Готово, server, fleet here") << false << true << true << "Вы стреляете" << true;
    QTest::newRow("Готово, client, fleet here")
        << false << false << true << "Соперник стреляет" << false;
    QTest::newRow("Готово, server, no fleet") << false << true << false << notYet << false;
    QTest::newRow("Готово, client, no fleet") << false << false << false << notYet << false;
    QTest::newRow("fleet arrives, server ready")
        << true << true << true << "Соперник расставил корабли. Вы стреляете" << true;
    QTest::newRow("fleet arrives, client ready")
        << true << false << true << "Соперник расставил корабли. Он стреляет" << false;
    QTest::newRow("fleet arrives, not placed") << true << true << false << notYet << false;
}

void TestTurn::readyStatusByRole() {
    QFETCH(bool, arrival);
    QFETCH(bool, server);
    QFETCH(bool, known);
    QFETCH(QString, text);
    QFETCH(bool, open);
    const TurnStatus got = arrival ? fleetArrivedStatus(server, known) : readyStatus(server, known);
    QCOMPARE(got.text, text);
    QCOMPARE(got.openSea, open);
}

void TestTurn::endPlacement() {
    GameState g = battle();
    g.placing = true;
    g.Me.CurShip = 4;
    g.Me.Bar[4].Light = PlaceLight::Allowed; // left in the blink's verdict colour
    // The qualified name is needed because the test method has the same name and would hide the
    // function.
    tarnok::endPlacement(g);
    QCOMPARE(g.placing, false);
    QCOMPARE(barColor(g.Me, 4), shipColor(g.Me));
}
