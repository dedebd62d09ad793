#include "Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace tarnok {

namespace {

// One generator for the whole run: successive draws must be independent even
// when many fall within one tick of the clock, so it is seeded once only.
std::mt19937& engine() {
    static std::mt19937 e{5489u};
    return e;
}

} // namespace

Integer RandomInt(Integer lo, Integer hi) {
    // 24 random bits give r in [0, 1) exactly as a single would hold it.
    const std::uint32_t bits = engine()() >> 8;
    const double r = static_cast<double>(bits) * 0x1p-24;
    const int n = static_cast<int>(hi) - static_cast<int>(lo) + 1;
    // In double, n * r stays below n for every n an Integer range can give;
    // in float it could round up to n. The clamp keeps hi a hard bound anyway.
    int v = static_cast<int>(lo) + static_cast<int>(std::floor(static_cast<double>(n) * r));
    if (v > hi) v = hi;
    return static_cast<Integer>(v);
}

void SeedRandom(std::uint32_t seed) {
    engine().seed(seed);
}

void SeedRandomFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks),
                      static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) >> 32)};
    engine().seed(seq);
}

} // namespace tarnok
