// How strong is the computer at each level? Plays many games of the computer
// against fleets placed by the automatic placement, with the real target choice
// and shot resolution and no window, and prints the shots it needed to sink the
// whole fleet.
//
//   ai_strength [--games N] [--seed S]

#include "SimulatedGame.h"
#include "core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace tarnok;

namespace {

// A game cannot last longer than the sea has cells; the bound keeps a fault from hanging.
constexpr int MaxShots = CellCount;

int playGame(Level level) {
    GameState g = newComputerBattle();
    while (g.Me.Status.ShipsKilled < ShipCount && g.Me.Status.Shots < MaxShots) {
        if (computerShot(g, level) < 0) {
            std::fprintf(stderr, "level %d chose cell %d, which may not be shot\n", int(level),
                         g.Me.CurCell);
            std::exit(2);
        }
    }
    return g.Me.Status.Shots;
}

// Nearest-rank percentile of sorted values.
int percentile(const std::vector<int>& sorted, double p) {
    const auto n = static_cast<double>(sorted.size());
    auto rank = static_cast<size_t>(std::ceil(p / 100.0 * n));
    rank = std::clamp<size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

bool parseCount(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--games N] [--seed S]\n", program);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    long games = 10000;
    long seed = 1;
    for (int i = 1; i < argc; ++i) {
        long* target = nullptr;
        if (std::strcmp(argv[i], "--games") == 0)
            target = &games;
        else if (std::strcmp(argv[i], "--seed") == 0)
            target = &seed;
        if (!target || i + 1 >= argc || !parseCount(argv[i + 1], *target)) return usage(argv[0]);
        ++i;
    }
    if (games < 1 || seed < 0) return usage(argv[0]);

    const struct {
        Level level;
        const char* name;
    } levels[] = {{Level::Novice, "novice"},
                  {Level::Specialist, "specialist"},
                  {Level::Professional, "professional"}};

    for (const auto& level : levels) {
        SeedRandom(static_cast<std::uint32_t>(seed));
        std::vector<int> shots;
        shots.reserve(static_cast<size_t>(games));
        for (long n = 0; n < games; ++n)
            shots.push_back(playGame(level.level));

        double sum = 0;
        for (int s : shots)
            sum += s;
        const double mean = sum / static_cast<double>(games);
        double squares = 0;
        for (int s : shots)
            squares += (s - mean) * (s - mean);
        const double sd = games > 1 ? std::sqrt(squares / static_cast<double>(games - 1)) : 0.0;

        std::sort(shots.begin(), shots.end());
        std::printf("level=%s games=%ld mean=%.2f sd=%.2f p05=%d p50=%d p95=%d min=%d max=%d\n",
                    level.name, games, mean, sd, percentile(shots, 5), percentile(shots, 50),
                    percentile(shots, 95), shots.front(), shots.back());
    }
    return 0;
}
