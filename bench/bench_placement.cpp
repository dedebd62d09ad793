// Speed of the placement rule: judging a dragged bar (run on every mouse move
// of a drag) and placing a whole fleet at random.
#include "core/AutoPlacement.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "core/Random.h"
#include "ui/ShipDrag.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarnok;

// Nine ships on the sea, ship 0 picked up and held over the middle of it.
GameState dragOverNineShips() {
    GameState g;
    g.Me.ShipDir.fill(Direction::Lying);
    resetForNewGame(g);
    g.gameMode = GameMode::Computer;
    SeedRandom(1);
    AutoPlaceMe(g);
    g.Me.CurShip = 0;
    return g;
}

void BM_CheckShipPlace(benchmark::State& state) {
    GameState g = dragOverNineShips();
    Single dx = 0;
    for (auto _ : state) {
        // Small moves, as mouse events come, so each call judges a new position:
        // the cells under the bar's corner, then the judgement on them.
        dx = dx > 400 ? 0 : dx + 7;
        const TwipRect bar{cellLeft(33) + dx, cellTop(44) + 20, 0, 0};
        judgeShip(g, 0, cellsUnderCorner(bar));
        benchmark::DoNotOptimize(g.Me.CurCell);
    }
}
BENCHMARK(BM_CheckShipPlace);

void BM_AutoPlaceFleet(benchmark::State& state) {
    GameState g;
    g.Me.ShipDir.fill(Direction::Lying);
    resetForNewGame(g);
    SeedRandom(2);
    for (auto _ : state) {
        AutoPlaceMe(g);
        benchmark::DoNotOptimize(g.Me.Place.data());
    }
}
BENCHMARK(BM_AutoPlaceFleet);

} // namespace

BENCHMARK_MAIN();
