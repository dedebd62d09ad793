// Speed of the placement rule: judging a dragged bar (run on every mouse move
// of a drag) and placing a whole fleet at random.
#include "core/AutoPlacement.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/Placement.h"
#include "core/Random.h"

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
    g.Me.Bar[0].Rect.Left = cellLeft(44) + 20;
    g.Me.Bar[0].Rect.Top = cellTop(44) + 20;
    return g;
}

void BM_CheckShipPlace(benchmark::State& state) {
    GameState g = dragOverNineShips();
    Single dx = 0;
    for (auto _ : state) {
        // Small moves, as mouse events come, so each call judges a new position.
        dx = dx > 400 ? 0 : dx + 7;
        g.Me.Bar[0].Rect.Left = cellLeft(33) + dx;
        CheckShipPlace(g, 0);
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
