// Battles in contact played at Slow, normal and Fast time on frames of a few milliseconds up: every frame's state read back as a save reads its files back, and every frame where something begins (a round fired, a shell's strike, an aircraft's arrival, a dismount) saved and resumed.
#include "frame_check.h"
#include "fuzz_inputs.h"
#include "generated_battle.h"
#include "seed_battle.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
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
    constexpr float kLongestWait = 20.0f;  // game seconds
    const float end = world.battleTime + kLongestWait;
    playGeneratedBattleWhile(world, GetParam(),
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

// A moment the battle counts down to, and how far off the soonest one is (game seconds),
// none while nothing counts down to one.
struct Moment {
    const char* name;
    std::optional<float> (*soonest)(const World& world);
    int FrameBeginnings::*counted;
};

template <class Objects, class Within>
std::optional<float> soonestOf(const Objects& objects, Within within)
{
    std::optional<float> soonest;
    for (const auto& object : objects) {
        const std::optional<float> in = object ? within(*object) : std::nullopt;
        if (in && (!soonest || *in < *soonest))
            soonest = in;
    }
    return soonest;
}

std::optional<float> soonestStrike(const World& world)
{
    return soonestOf(world.artilleryShells, [](const ArtilleryShell& shell) -> std::optional<float> {
        if (shell.inFlight)
            return shell.flightTime + shell.impactDelay;
        if (shell.impactPending)
            return shell.impactDelay;
        return std::nullopt;
    });
}

std::optional<float> soonestArrival(const World& world)
{
    return soonestOf(world.aircraft, [](const Aircraft& plane) -> std::optional<float> {
        const bool counting = plane.arrivalDelay > 0.0f && (!plane.isHelicopter || plane.movingToPosition);
        return counting && !plane.onMission ? std::optional<float>(plane.arrivalDelay) : std::nullopt;
    });
}

std::optional<float> soonestDismount(const World& world)
{
    return soonestOf(world.units, [](const Unit& carrier) -> std::optional<float> {
        if (!carrier.dismounting || !carrier.carriedPassenger)
            return std::nullopt;
        return std::max(carrier.transferTime - carrier.transferClock, 0.0f);
    });
}

const Moment kMoments[] = {
    {"ShellStrike", soonestStrike, &FrameBeginnings::shellsLanded},
    {"AircraftArrival", soonestArrival, &FrameBeginnings::aircraftArrived},
    {"Dismount", soonestDismount, &FrameBeginnings::unitsDismounted},
};

// The save fuzzers' seed battle (fire missions, shells in the air, flights inbound,
// aircraft on a mission, an objective taken) resumed into a World of its own.
struct SeedBattleResumed {
    SeedBattleResumed()
    {
        fuzz::enterWorkingFolder(KORVANTH_SOURCE_DIR);
        const fuzz::SeedBattle seed = fuzz::playSeedBattle();
        writeFileBytes(savedScenarioPath(), seed.scenario);
        writeFileBytes(savedMapPath(), seed.map);
        writeFileBytes(savedStatePath(), seed.state);
        world = makeGameWorld();
        world->enterFrontEnd();
        world->resumeBattle = 1;
        if (world->setUpBattle())
            world->applyFrameRequests();
    }
    ~SeedBattleResumed()
    {
        world.reset();
        fuzz::leaveWorkingFolder();
    }

    std::unique_ptr<World> world;
};

struct MomentAtPace {
    Moment moment;
    FramePace pace;
};

void PrintTo(const MomentAtPace& c, std::ostream* out) { *out << c.moment.name << " at " << describePace(c.pace); }

class MomentOnFineFrames : public testing::TestWithParam<MomentAtPace> {};

// Played at Fast on 50 ms frames until the moment is a game second off, then at the pace
// through it: every frame reads back and the frame it comes in is saved and resumed. A
// moment may come a little later than its countdown says (a dismount waits for a free
// cell beside its carrier), so the pace holds until it came, for a few game seconds.
TEST_P(MomentOnFineFrames, ItsFrameIsSavedAndResumedAndEveryFrameAroundItReadsBack)
{
    const auto [moment, pace] = GetParam();
    SeedBattleResumed battle;
    ASSERT_TRUE(battle.world && battle.world->mode == GAMEMODE_BATTLE);
    World& world = *battle.world;
    constexpr float kLead = 1.0f;  // game seconds
    constexpr float kLongestSlip = 4.0f;
    constexpr float kLongestWait = 600.0f;
    const float waitEnd = world.battleTime + kLongestWait;
    playGeneratedBattleWhile(world, FramePace{}, [&] {
        const std::optional<float> in = moment.soonest(world);
        return world.battleTime < waitEnd && !(in && *in <= kLead);
    });
    ASSERT_TRUE(moment.soonest(world)) << "no " << moment.name << " within " << kLongestWait << " game seconds";

    FrameCheck check(world, pace.rate, true, true);
    const float end = world.battleTime + kLead + kLongestSlip;
    playGeneratedBattleWhile(
        world, pace, [&] { return world.battleTime < end && check.counts().began.*moment.counted == 0; },
        [&check] { check.afterFrame(); });
    const FrameCheckCounts& counts = check.counts();
    EXPECT_GT(counts.began.*moment.counted, 0) << moment.name << " did not come";
    EXPECT_GT(counts.saves, 0);
    EXPECT_EQ(counts.framesRefused, 0);
    EXPECT_EQ(counts.savesRefused, 0);
    EXPECT_EQ(counts.resumesFailed, 0);
    for (const auto& [rule, seen] : counts.refusals)
        ADD_FAILURE() << seen.first << " x " << seen.second;
}

std::vector<MomentAtPace> everyMomentAtFinePaces()
{
    std::vector<MomentAtPace> cases;
    for (const Moment& moment : kMoments) {
        for (const FramePace pace : {FramePace{16, TimeRate::Slow}, FramePace{7, TimeRate::Normal}})
            cases.push_back({moment, pace});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SeedBattle, MomentOnFineFrames, testing::ValuesIn(everyMomentAtFinePaces()),
                         [](const testing::TestParamInfo<MomentAtPace>& info) {
                             return std::string(info.param.moment.name) + "At" +
                                    timeRateName(info.param.pace.rate) +
                                    std::to_string(info.param.pace.frameMs) + "ms";
                         });

}  // namespace
