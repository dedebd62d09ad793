// The cost of one whole computer shot: the choice of target, marking the cell
// and resolving it, from a mid-game position at each level.

#include "SimulatedGame.h"
#include "core/Random.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace tarnok;

namespace {

// About thirty shots into a game, with one of my ships wounded so that the
// specialist and the professional work on it.
GameState midGame(Level level) {
    for (std::uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        GameState g = newComputerBattle();
        while (g.Me.Status.ShipsKilled < ShipCount &&
               (g.Me.Status.Shots < 30 || g.Me.Status.ShipsWounded == 0))
            computerShot(g, level);
        if (g.Me.Status.ShipsKilled < ShipCount && g.Me.Status.ShipsWounded > 0) return g;
    }
}

void BM_ComputerShot(benchmark::State& state) {
    const auto level = static_cast<Level>(state.range(0));
    const GameState start = midGame(level);
    SeedRandom(12345);

    // Fresh copies of the position are made in batches outside the timing.
    constexpr size_t Batch = 1024;
    std::vector<GameState> positions(Batch, start);
    size_t next = 0;
    for (auto _ : state) {
        if (next == Batch) {
            state.PauseTiming();
            std::fill(positions.begin(), positions.end(), start);
            next = 0;
            state.ResumeTiming();
        }
        GameState& g = positions[next++];
        computerShot(g, level);
        benchmark::DoNotOptimize(g.Me.Cell.data());
    }
    state.SetLabel(level == Level::Professional ? "professional"
                   : level == Level::Specialist ? "specialist"
                                                : "novice");
}

} // namespace

BENCHMARK(BM_ComputerShot)
    ->Arg(static_cast<int>(Level::Novice))
    ->Arg(static_cast<int>(Level::Specialist))
    ->Arg(static_cast<int>(Level::Professional));

BENCHMARK_MAIN();
