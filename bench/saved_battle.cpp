// The save of the largest battle and its resume into a new World.
// 650 units (325 a side) and their formations on the whole 512 x 512 sample map 1, a
// minute into the battle. Each save writes the three files under their temporary names,
// reads them back as "Resume Battle" reads them (into a World of their own, which builds
// its databases from the running World's documents, as the start-up read them from
// data/xml, not from data/xml again) and puts them into place. Each resume reads that
// save into a World fresh from the start-up, in the front end, and opens its battle
// screen, as "Resume Battle" does; making that World and letting it go are not timed.
// Each takes a fixed number of runs, repeated, whatever the machine's speed; the mean and
// the median of the repetitions are reported.

#include "large_battle.h"
#include "scratch_game_folder.h"

#include "platform/clock.h"
#include "shell/world.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr std::uint64_t kFrameMs = 17;  // a 60 fps frame
constexpr float kWarmUpSeconds = 60.0f;
// A save takes a fifth of a second or so, a resume about a second and a half: each
// benchmark stays within some twenty seconds.
constexpr int kSavesPerRepetition = 10;
constexpr int kResumesPerRepetition = 3;
constexpr int kRepetitions = 5;

// The battle played for its first minute and saved once, so that a resume has its files
// whichever benchmark runs first.
struct LargeBattle {
    LargeBattle() : world(makeGameWorld()), error(setUpLargeBattle(*world))
    {
        if (!error.empty())
            return;
        playBattleWhile(*world, clockMs, kFrameMs, [this] { return world->battleTime < kWarmUpSeconds; });
        if (!world->saveBattle())
            error = "the first save failed";
    }

    ScratchGameFolder folder{KORVANTH_SOURCE_DIR, "korvanth-bench-save"};
    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
    std::unique_ptr<World> world;
    std::string error;
};

LargeBattle& largeBattle()
{
    static LargeBattle battle;
    return battle;
}

void BM_SaveLargestBattle(benchmark::State& state)
{
    LargeBattle& battle = largeBattle();
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    for (auto _ : state) {
        if (!battle.world->saveBattle()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

void BM_ResumeLargestBattle(benchmark::State& state)
{
    const LargeBattle& battle = largeBattle();
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<World> resumed = makeGameWorld();
        resumed->enterFrontEnd();
        resumed->resumeBattle = 1;
        state.ResumeTiming();
        if (!resumed->setUpBattle()) {
            state.SkipWithError(resumed->menuNotice.empty() ? "the resume failed" : resumed->menuNotice.c_str());
            break;
        }
        // Let go without leaving the battle, which would save it again.
        state.PauseTiming();
        resumed.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_SaveLargestBattle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kSavesPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ResumeLargestBattle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kResumesPerRepetition)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
