// Cost of fair play between two Tarnoks: committing a fleet, answering a shot,
// checking an answer and checking the reveal, and the bytes each payload
// takes on the line (printed before the timings).
#include "core/AutoPlacement.h"
#include "core/NewGame.h"
#include "core/Random.h"
#include "net/FairPlay.h"
#include "net/FairPlayCheck.h"
#include "net/FairPlayCodec.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <set>

namespace {

using namespace tarnok;
using namespace tarnok::fairplay;

const Binding Partner{QByteArray(32, 'a'), Role::Client};

Fleet autoFleet(quint32 seed) {
    GameState g;
    g.Me.ShipDir.fill(Direction::Lying);
    resetForNewGame(g);
    SeedRandom(seed);
    AutoPlaceMe(g);
    return fleetOf(g.Me);
}

// The first cell of the four-cell ship, and the answers that sink it.
std::vector<int> fourCellShip(const Fleet& f) {
    std::vector<int> cells;
    for (int n = 0; n < 4; ++n)
        cells.push_back(f.head[0] + n * (f.dir[0] == Direction::Lying ? 1 : 10));
    return cells;
}

int waterCell(const FleetOwner& owner) {
    const Reveal r = owner.reveal();
    for (int i = 0; i < CellCount; ++i)
        if (!r.ship[static_cast<size_t>(i)]) return i;
    return 0;
}

void printSizes() {
    const Fleet fleet = autoFleet(3);
    FleetOwner owner(Partner, fleet);
    const QString miss = encodeAnswer(*owner.answer(waterCell(owner)));
    QString kill;
    for (int c : fourCellShip(fleet))
        kill = encodeAnswer(*owner.answer(c));
    std::printf("bytes: commitment %lld, miss answer %lld, kill of the four-cell ship %lld "
                "(at most %d), reveal %lld\n",
                static_cast<long long>(encodeCommitment(owner.commitment()).size()),
                static_cast<long long>(miss.size()), static_cast<long long>(kill.size()),
                MaxAnswerTextLength, static_cast<long long>(encodeReveal(owner.reveal()).size()));

    // The answers of whole games, the cells shot in a random order until the
    // fleet is sunk, known-empty cells left alone.
    long long total = 0;
    constexpr int Games = 100;
    for (quint32 seed = 1; seed <= Games; ++seed) {
        FleetOwner o(Partner, autoFleet(seed));
        ShotVerifier v(Partner, o.commitment());
        std::vector<int> order(CellCount);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), QRandomGenerator(seed));
        int kills = 0;
        std::set<int> empty;
        for (int c : order) {
            if (empty.contains(c)) continue;
            const auto a = o.answer(c);
            if (!a) continue;
            const QString text = encodeAnswer(*a);
            total += text.size();
            const ShotCheck check = v.verify(c, text);
            empty.insert(check.marks.knownEmpty.begin(), check.marks.knownEmpty.end());
            if (a->result == Result::Kill && ++kills == ShipCount) break;
        }
    }
    std::printf("bytes: the answers to one side's shots in a whole game, %lld on average\n",
                total / Games);
}

void BM_Commit(benchmark::State& state) {
    const Fleet fleet = autoFleet(1);
    for (auto _ : state) {
        FleetOwner owner(Partner, fleet);
        benchmark::DoNotOptimize(encodeCommitment(owner.commitment()));
    }
}
BENCHMARK(BM_Commit);

void BM_AnswerMiss(benchmark::State& state) {
    FleetOwner owner(Partner, autoFleet(1));
    const int cell = waterCell(owner);
    for (auto _ : state) {
        state.PauseTiming();
        FleetOwner fresh = owner;
        state.ResumeTiming();
        benchmark::DoNotOptimize(encodeAnswer(*fresh.answer(cell)));
    }
}
BENCHMARK(BM_AnswerMiss);

// The owner's side and the shooter's of the shot that sinks the four-cell
// ship, the payload in between; the three hits before it are set up untimed.
void BM_KillAnswerAndVerify(benchmark::State& state) {
    const Fleet fleet = autoFleet(1);
    const FleetOwner start(Partner, fleet);
    const std::vector<int> ship = fourCellShip(fleet);
    const bool verify = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        FleetOwner owner = start;
        ShotVerifier verifier(Partner, owner.commitment());
        for (size_t k = 0; k < 3; ++k)
            verifier.verify(ship[k], encodeAnswer(*owner.answer(ship[k])));
        QString payload;
        if (verify) payload = encodeAnswer(*owner.answer(ship[3]));
        state.ResumeTiming();
        if (verify)
            benchmark::DoNotOptimize(verifier.verify(ship[3], payload));
        else
            benchmark::DoNotOptimize(encodeAnswer(*owner.answer(ship[3])));
    }
}
BENCHMARK(BM_KillAnswerAndVerify)->ArgName("verify")->Arg(0)->Arg(1);

void BM_VerifyMiss(benchmark::State& state) {
    FleetOwner owner(Partner, autoFleet(1));
    const int cell = waterCell(owner);
    const QString payload = encodeAnswer(*owner.answer(cell));
    const ShotVerifier start(Partner, owner.commitment());
    for (auto _ : state) {
        state.PauseTiming();
        ShotVerifier verifier = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(verifier.verify(cell, payload));
    }
}
BENCHMARK(BM_VerifyMiss);

// The reveal after a whole game: every cell shot, then the fleet checked.
void BM_RevealCheck(benchmark::State& state) {
    FleetOwner owner(Partner, autoFleet(2));
    ShotVerifier verifier(Partner, owner.commitment());
    for (int c = 0; c < CellCount; ++c)
        if (const auto a = owner.answer(c)) verifier.verify(c, encodeAnswer(*a));
    const QString reveal = encodeReveal(owner.reveal());
    for (auto _ : state)
        benchmark::DoNotOptimize(verifier.checkReveal(reveal));
}
BENCHMARK(BM_RevealCheck);

} // namespace

int main(int argc, char** argv) {
    printSizes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
