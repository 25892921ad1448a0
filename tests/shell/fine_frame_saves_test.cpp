// A generated battle in contact played at Slow, normal and Fast time on frames of a few milliseconds up: every frame's state read back as a save reads its files back, and every frame where something begins saved and resumed.
#include "frame_check.h"
#include "generated_battle.h"

#include "platform/clock.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/projectile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// "Slow on 16 ms frames" where a test names its pace.
void PrintTo(const FramePace& pace, std::ostream* out) { *out << describePace(pace); }

namespace {

// An advance on a small map: side A's fire meets the defence within a game minute.
constexpr GeneratorChoices kSmallAdvance{MISSION_ADVANCE, EDGE_SOUTH, 64, 64, 0, 0, 0, 0};
constexpr float kApproachSeconds = 60.0f;

// The battle, in a World of its own, played at Fast for a game minute and on until it is
// in contact.
struct BattleInContact {
    BattleInContact()
    {
        world.enterFrontEnd();
        fault = setUpGeneratedBattle(world, kSmallAdvance);
        if (fault.empty() && !playGeneratedBattleIntoContact(world, kApproachSeconds))
            fault = "the battle is not in contact";
    }

    SampleBattle sample;
    World& world = sample.world;
    std::string fault;
};

// "Slow16ms": the pace in the test's name.
std::string paceName(const testing::TestParamInfo<FramePace>& info)
{
    return std::string(timeRateName(info.param.rate)) + std::to_string(info.param.frameMs) + "ms";
}

// A round that left its firer behind its position and has not yet flown past it.
bool roundShortOfItsFirer(const World& world)
{
    return std::any_of(world.projectiles.begin(), world.projectiles.end(),
                       [](const auto& round) { return round->distanceFlown < 0.0f; });
}

class RoundJustFired : public testing::TestWithParam<FramePace> {};

// On frames this short a round fired from a muzzle behind its firer holds a distance
// flown below 0 when the frame ends: the game's save of that frame is taken, resumes, and
// the resumed battle saves the same files.
TEST_P(RoundJustFired, IsSavedResumedAndSavedAgainByteForByte)
{
    BattleInContact battle;
    ASSERT_EQ(battle.fault, "");
    World& world = battle.world;
    const FramePace pace = GetParam();
    constexpr float kLongestWait = 20.0f;  // game seconds
    const float end = world.battleTime + kLongestWait;
    std::uint64_t now = world.lastFrameMs;
    const platform::ScopedClockSource clock([&now] { return now; });
    runAtTimeRate(world, pace.rate);
    playBattleWhile(world, now, pace.frameMs,
                    [&world, end] { return world.battleTime < end && !roundShortOfItsFirer(world); });
    ASSERT_TRUE(roundShortOfItsFirer(world)) << "no round was seen short of its firer";
    world.onStopButton();  // as a resumed battle opens, so that the two saves compare
    ASSERT_EQ(whySaveWouldBeRefused(world, savedBattleContents(world)), "");
    ASSERT_TRUE(world.saveBattle());
    const SavedBattleContents saved = readSavedBattle();

    std::unique_ptr<World> resumed = makeGameWorld();
    resumed->enterFrontEnd();
    EXPECT_EQ(resumeAndSaveAgain(*resumed, saved), "");
    EXPECT_TRUE(roundShortOfItsFirer(*resumed));
}

INSTANTIATE_TEST_SUITE_P(FineFrames, RoundJustFired,
                         testing::Values(FramePace{16, TimeRate::Slow}, FramePace{7, TimeRate::Normal}), paceName);

// Each time rate on frames of about 7, 16, 33 and 100 ms.
std::vector<FramePace> everyPace()
{
    std::vector<FramePace> paces;
    for (const TimeRate rate : {TimeRate::Slow, TimeRate::Normal, TimeRate::Fast}) {
        for (const std::uint64_t frameMs : {7u, 16u, 33u, 100u})
            paces.push_back({frameMs, rate});
    }
    return paces;
}

class FineFrameSweep : public testing::TestWithParam<FramePace> {};

// A few game seconds at the pace: no frame's state is one the load refuses, and every
// frame where something began (rounds fired above all) is saved, taken and resumed into a
// World of its own that saves the same files.
TEST_P(FineFrameSweep, EveryFrameReadsBackAndEveryBeginningIsSavedAndResumed)
{
    BattleInContact battle;
    ASSERT_EQ(battle.fault, "");
    const FramePace pace = GetParam();
    constexpr float kPlaySeconds = 3.0f;
    FrameCheck check(battle.world, pace.rate, true, true);
    playGeneratedBattle(battle.world, kPlaySeconds, pace, [&check] { check.afterFrame(); });
    ASSERT_EQ(battle.world.mode, GAMEMODE_BATTLE);

    const FrameCheckCounts& counts = check.counts();
    EXPECT_GT(counts.frames, 0);
    EXPECT_GT(counts.roundFiredSaves, 0) << "no round was fired in " << kPlaySeconds << " game seconds";
    EXPECT_EQ(counts.framesRefused, 0);
    EXPECT_EQ(counts.savesRefused, 0);
    EXPECT_EQ(counts.resumesFailed, 0);
    for (const auto& [rule, seen] : counts.refusals)
        ADD_FAILURE() << seen.first << " x " << seen.second;
}

INSTANTIATE_TEST_SUITE_P(Paces, FineFrameSweep,
                         testing::ValuesIn(everyPace()),
                         paceName);

}  // namespace
