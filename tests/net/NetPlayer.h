// One side of a network game played without a window, for the tests: the
// network game, the battle's flow and a stage for both that keeps what the
// window would show.
#pragma once

#include "battle/Ready.h"
#include "battle/Turn.h"
#include "core/AutoPlacement.h"
#include "core/Placement.h"
#include "net/ConnectionBackend.h"
#include "net/NetworkGame.h"

#include <QTimer>

#include <functional>
#include <vector>

namespace tarnok::test {

// One side: its state, its turn and its network game.
class Player : public SilentStage, public SilentNetStage {
public:
    Player(bool server, const QString& name) : SilentNetStage(g, server) {
        g.Set.CurName = name;
        seaOpen = true;
    }

    GameState g;
    Turn turn{g, *this};
    NetworkGame game{g, *this, builtInNetwork()};
    std::vector<bool> winners;
    std::vector<QString> ends;
    QString chat;
    std::vector<QString> informed; // the boxes shown

    // NetStage
    void showAdverChat(const QString& text) override { chat = text; }
    void inform(const QString& text) override { informed.push_back(text); }
    void receiveShot(int cell, std::function<void()> done) override {
        turn.receiveShot(cell, std::move(done));
    }
    void beginGame() override {
        SilentNetStage::beginGame();
        turn.setOpponent(&game.opponent());
    }
    // While busy (a bomb in flight, a dialog open) what must wait for the
    // window waits here, in order, until idle().
    void whenIdle(std::function<void()> task) override {
        if (busy)
            waiting.push_back(std::move(task));
        else
            task();
    }
    void idle() {
        while (!waiting.empty()) {
            auto task = std::move(waiting.front());
            waiting.erase(waiting.begin());
            task();
        }
        busy = false;
    }
    bool busy = false;
    std::vector<std::function<void()>> waiting;
    // Both stages
    void setAdverSeaOpen(bool open) override { SilentNetStage::setAdverSeaOpen(open); }
    void render() override {
        if (rendered) rendered();
    }
    std::function<void()> rendered; // a test's look at each moment shown
    // A bomb flies this long (none when 0); `landing` looks at the moment it
    // lands, before the shot is resolved, and `landed` right after.
    int flightMs = 0;
    std::function<void(bool mine, int cell)> landing, landed;
    bool bombsOn() const override { return flightMs > 0; }
    void flyBomb(bool mine, int cell, std::function<void()> done) override {
        if (flightMs <= 0) {
            done();
            return;
        }
        QTimer::singleShot(flightMs, Qt::PreciseTimer, &game,
                           [this, mine, cell, done = std::move(done)] {
                               if (landing) landing(mine, cell);
                               done();
                               if (landed) landed(mine, cell);
                           });
    }
    // Stage
    void updateAdmirals(bool meWon) override { winners.push_back(meWon); }
    void showGameEnd(const QString& text) override { ends.push_back(text); }

    void ready() {
        AutoPlaceMe(g);
        endPlacement(g);
        game.opponent().fleetReady(g, *this);
    }
    // My next shot, the first cell not shot yet.
    int shoot() {
        for (int cell = 0; cell < CellCount; ++cell)
            if (turn.mayShoot(cell)) {
                turn.personShot(cell);
                return cell;
            }
        return -1;
    }
    bool over() const { return !ends.empty(); }
};

} // namespace tarnok::test
