// Seeding the game's generator so that its next draws come out as a test needs them.
#pragma once

#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// Re-seeds the generator with the first seed whose next draws pass the test; a failure
// when no seed below 100000 does.
inline void seedRandomWhere(const std::function<bool()>& draws)
{
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        platform::srand(seed);
        if (draws()) {
            platform::srand(seed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives those draws";
}
