// Tests of the scripted clock sources: one inside another gives the outer one back, the last the real clock.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A fixture that scripts the clock for its whole life, and a test that scripts its own
// for a few frames inside it: after the test's, the fixture's readings go on, so that
// what the game seeds from the clock later in the test still repeats.
TEST(ScriptedClock, AScriptedClockInsideAnotherGivesTheOuterOneBack)
{
    ASSERT_FALSE(platform::isClockScripted());
    {
        const platform::ScopedClockSource fixture([] { return std::uint64_t{5000}; });
        EXPECT_TRUE(platform::isClockScripted());
        {
            const platform::ScopedClockSource test([] { return std::uint64_t{70}; });
            EXPECT_EQ(platform::getTimeMs(), 70u);
        }
        EXPECT_EQ(platform::getTimeMs(), 5000u);
    }
    EXPECT_FALSE(platform::isClockScripted());
}

}  // namespace
