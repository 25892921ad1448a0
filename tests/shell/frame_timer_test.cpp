// Tests of the frame timer on scripted clock readings, and of the time compression's levels.
#include "shell/frame_timer.h"

#include "platform/clock.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One scripted frame: the previous and current clock readings in milliseconds, the time scale, and
// the dtReal, dtGame and fps the update is expected to leave.
struct FrameCase {
    const char* what;
    std::uint64_t lastMs;
    std::uint64_t nowMs;
    float timeScale;
    float dtReal;
    float dtGame;
    float fps;
};

TEST(FrameTimer, RealAndGameStepsOverScriptedClockReadings)
{
    // A float keeps only 24 significant bits, so at 2^40 both readings would round to the same
    // value; the expected 0.016 needs the difference taken in integers.
    constexpr std::uint64_t kLongRun = std::uint64_t{1} << 40;  // about 35 years of milliseconds
    // The rows imply the rule: dtGame is dtReal times timeScale, held between 0.001 and 0.4 (10 ×
    // 0.050 = 0.5 becomes 0.4, and 0.25 × 0.001 becomes 0.001), and fps is 1/dtReal, or 0 when
    // dtReal is 0, including when the clock goes back.
    const FrameCase cases[] = {
        {"ordinary frame", 1000, 1020, 1.0f, 0.020f, 0.020f, 50.0f},
        {"no measurable time", 1000, 1000, 1.0f, 0.0f, 0.001f, 0.0f},
        {"two-second stall", 1000, 3000, 1.0f, 2.0f, 0.4f, 0.5f},
        {"clock stepping back", 5000, 4000, 1.0f, 0.0f, 0.001f, 0.0f},
        {"slow time", 1000, 1020, 0.25f, 0.020f, 0.005f, 50.0f},
        {"fast time", 1000, 1020, 10.0f, 0.020f, 0.2f, 50.0f},
        {"fast time cut to the step limit", 1000, 1050, 10.0f, 0.050f, 0.4f, 20.0f},
        {"tiny step raised to the minimum", 1000, 1001, 0.25f, 0.001f, 0.001f, 1000.0f},
        {"exact after a long run", kLongRun, kLongRun + 16, 1.0f, 0.016f, 0.016f, 62.5f},
    };
    for (const FrameCase& c : cases) {
        // A fresh World for each row, so no reading carries over from one case to the next.
        World world;
        world.lastFrameMs = c.lastMs;
        world.timeScale = c.timeScale;
        // The lambda hands this row's reading to the update while the scope lasts.
        platform::ScopedClockSource clock([&] { return c.nowMs; });
        world.updateFrameTime();
        EXPECT_FLOAT_EQ(world.dtReal, c.dtReal) << c.what;
        EXPECT_FLOAT_EQ(world.dtGame, c.dtGame) << c.what;
        EXPECT_FLOAT_EQ(world.fps, c.fps) << c.what;
        EXPECT_EQ(world.nowMs, c.nowMs) << c.what;
        // Even a backwards reading is stored as the new previous frame.
        EXPECT_EQ(world.lastFrameMs, c.nowMs) << c.what;
    }
}

TEST(FrameTimer, EachFrameMeasuresFromThePreviousOne)
{
    World world;
    std::uint64_t now = 500;
    platform::ScopedClockSource clock([&] { return now; });
    // This first result is left unchecked because it measures from the World's initial
    // lastFrameMs.
    world.updateFrameTime();
    now = 530;
    world.updateFrameTime();
    EXPECT_FLOAT_EQ(world.dtReal, 0.030f);
    now = 540;
    world.updateFrameTime();
    EXPECT_FLOAT_EQ(world.dtReal, 0.010f);
}

TEST(TimeCompression, FastLevelsPickTheirFactor)
{
    EXPECT_FLOAT_EQ(fastTimeScale(1), 10.0f);
    EXPECT_FLOAT_EQ(fastTimeScale(2), 7.0f);
    EXPECT_FLOAT_EQ(fastTimeScale(3), 4.0f);
    // Level 0 gets the same factor as level 3.
    EXPECT_FLOAT_EQ(fastTimeScale(0), 4.0f);
}

}  // namespace
