// The save fuzzers' seed battle, played by script until it holds every kind of battle object, and the play-on after a resume.
#include "seed_battle.h"

#include "large_battle.h"

#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/flight.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "screen/hud_buttons.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/objective.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace fuzz {

namespace {

constexpr int kSeedMapWidth = 64;
constexpr int kSeedMapHeight = 48;
constexpr int kSeedUnitsPerSide = 60;
constexpr std::uint64_t kFrameMs = 50;        // a 20 fps frame
constexpr float kCommandEvery = 60.0f;        // game seconds between side A's orders
constexpr float kFirstCommandAt = 200.0f;
constexpr float kLongestSeedBattle = 1800.0f; // game seconds: the seed is saved by then at the latest
constexpr int kDrawEvery = 120;  // a drawn frame every 6 game seconds at normal time

constexpr std::uint64_t kSeedClockStartMs = 1000;
std::uint64_t scriptedNow = kSeedClockStartMs;

template <class Container, class Test>
bool any(const Container& objects, Test test)
{
    return std::any_of(objects.begin(), objects.end(), [&](const auto& object) { return test(*object); });
}

struct Contents {
    bool fireMissions;
    bool shellsInFlight;
    bool flightInbound;
    bool aircraftOnMission;
    bool objectiveTaken;

    bool all() const { return fireMissions && shellsInFlight && flightInbound && aircraftOnMission && objectiveTaken; }
};

Contents contentsOf(const World& world)
{
    return {!world.fireMissions.empty() || !world.aiFireMissions.empty(),
            any(world.artilleryShells, [](const ArtilleryShell& shell) { return shell.inFlight; }),
            any(world.flights, [](const Flight& flight) { return flight.state == FLIGHT_STATE_INBOUND; }),
            any(world.aircraft, [](const Aircraft& plane) { return plane.onMission && plane.inPlay; }),
            any(world.objectives, [](const Objective& objective) { return objective.changedHands != 0; })};
}

void reportMissing(const Contents& contents)
{
    std::fprintf(stderr, "seed battle saved without:%s%s%s%s%s\n", contents.fireMissions ? "" : " fire missions",
                 contents.shellsInFlight ? "" : " shells in flight", contents.flightInbound ? "" : " flights",
                 contents.aircraftOnMission ? "" : " aircraft on a mission",
                 contents.objectiveTaken ? "" : " objectives changing hands");
}

// Side A's helicopter flights waiting at their entry point set off, as the move order of
// the fire-support panel sends them.
void orderHelicoptersOn(World& world)
{
    for (const auto& flight : world.flights) {
        if (flight->side == SIDE_A && flight->state == FLIGHT_STATE_INBOUND && flight->isHelicopterFlight() &&
            !flight->anyAircraftMoving() && !flight->anyAircraftOnMission())
            flight->moveToNextPosition(false);
    }
}

void runFrame(World& world, int frame)
{
    scriptedNow += kFrameMs;
    if (frame % kDrawEvery == 0)
        world.runBattleFrame();
    else
        runBattleUpdate(world);
}

void startTime(World& world)
{
    if (world.mode == GAMEMODE_DEPLOYMENT) {
        onStartBattle(world);
        world.applyFrameRequests();
    }
    if (world.timeStopped)
        world.onStopButton();
}

int framesFor(float gameSeconds, float timeScale)
{
    const float step = std::clamp(timeScale * static_cast<float>(kFrameMs) / 1000.0f, kMinGameStep, kMaxGameStep);
    return static_cast<int>(gameSeconds / step);
}

}  // namespace

SeedBattle playSeedBattle()
{
    // From the same reading every time: the program seeds its generator from the clock.
    scriptedNow = kSeedClockStartMs;
    platform::ScopedClockSource clock([] { return scriptedNow; });
    platform::srand(1);
    SeedBattle seed;
    seed.world = makeGameWorld();
    World& world = *seed.world;
    if (const std::string fault = setUpScriptedBattle(world, kSeedMapWidth, kSeedMapHeight, kSeedUnitsPerSide, MISSION_MEETING);
        !fault.empty())
        throw std::runtime_error("the seed battle cannot be made: " + fault);
    slowTheDecision(world);
    // Side A's first orders wait, so that its aircraft come over the battle once the
    // objectives have been fought over.
    float lastCommand = kFirstCommandAt - kCommandEvery;
    for (int frame = 0; world.mode == GAMEMODE_BATTLE && world.battleTime < kLongestSeedBattle; ++frame) {
        if (world.battleTime - lastCommand >= kCommandEvery) {
            commandSideA(world);
            orderHelicoptersOn(world);
            lastCommand = world.battleTime;
        }
        runFrame(world, frame);
        if (contentsOf(world).all())
            break;
    }
    if (!contentsOf(world).all())
        reportMissing(contentsOf(world));
    if (world.mode != GAMEMODE_BATTLE || !world.saveBattle())
        throw std::runtime_error("the seed battle cannot be saved");
    SavedBattleContents saved = readSavedBattle();
    seed.scenario = std::move(saved.scenario);
    seed.map = std::move(saved.map);
    seed.state = std::move(saved.state);
    world.mode = GAMEMODE_MENU;  // leaving it must not save over the files
    world.closeBattle();
    return seed;
}

void playOn(World& world, const PlayOn& length, StallWatchdog& watchdog, const std::function<void()>& afterFrame)
{
    platform::ScopedClockSource clock([] { return scriptedNow; });
    startTime(world);
    const int normalFrames = framesFor(length.normalSeconds, kNormalTimeScale);
    const int fastFrames = framesFor(length.fastSeconds, fastTimeScale(1));
    // A battle left in deployment whose Start is refused (forces still to place) runs its
    // deployment frames.
    for (int frame = 0; frame < normalFrames + fastFrames &&
                        (world.mode == GAMEMODE_BATTLE || world.mode == GAMEMODE_DEPLOYMENT);
         ++frame) {
        if (frame == normalFrames)
            runAtFastTime(world);
        runFrame(world, frame);
        watchdog.beat();
        if (afterFrame)
            afterFrame();
    }
}

}  // namespace fuzz
