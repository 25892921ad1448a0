// The game's one random generator, with the runtime generator's seeding and draws.
#pragma once

#include <cstdint>

namespace platform {

// The game's one random generator: the classic runtime linear congruential generator.
// state = state * 214013 + 2531011 (32-bit wrap); result = (state >> 16) & 0x7FFF.
// The game never calls the C library's rand.
constexpr int RANDOM_MAX = 0x7FFF;

void srand(std::uint32_t seed);
int rand();

}  // namespace platform
