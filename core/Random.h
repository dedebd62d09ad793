// The one random-number routine of the game. The generator is seeded once at
// start-up; successive calls are independent. Tests seed it to replay a game.
#pragma once

#include "GameState.h"

#include <cstdint>

namespace tarnok {

// A whole number from lo to hi inclusive (lo <= hi).
Integer RandomInt(Integer lo, Integer hi);

// Restart the generator from a fixed seed (tests, benchmarks).
void SeedRandom(std::uint32_t seed);

// Seed from the clock; called once at start-up.
void SeedRandomFromClock();

} // namespace tarnok
