// Tests of the game's random generator: the classic runtime sequence, seeding and range.
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(Random, MatchesTheClassicRuntimeSequence)
{
    // srand(1) must reproduce this exact list of ten values.
    platform::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(platform::rand(), value);
}

TEST(Random, SameSeedSameSequenceAndWithinRange)
{
    // Seed 0 yields 38 first. Every value stays within 0 to RANDOM_MAX, and reseeding restarts the
    // same sequence.
    platform::srand(0);
    const int first = platform::rand();
    EXPECT_EQ(first, 38);
    for (int i = 0; i < 10000; ++i) {
        const int v = platform::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, platform::RANDOM_MAX);
    }
    platform::srand(0);
    EXPECT_EQ(platform::rand(), first);
}
