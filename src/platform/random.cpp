// The game's linear congruential random generator: its state, seeding and draws.
#include "platform/random.h"

namespace platform {

namespace {
std::uint32_t state = 1;  // as the runtime generator before any srand
}

void srand(std::uint32_t seed) { state = seed; }

int rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace platform
