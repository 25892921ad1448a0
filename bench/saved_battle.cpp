// The save of the largest battle: its three files written, read back and put into place.
// 650 units (325 a side) and their formations on the whole 512 x 512 sample map 1, a
// minute into the battle. Each save writes the three files under their temporary names,
// reads them back as "Resume Battle" reads them (into a World of their own, which loads
// the databases as the start-up does) and puts them into place.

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

struct LargeBattle {
    LargeBattle() : world(makeGameWorld()), error(setUpLargeBattle(*world)) {}

    ScratchGameFolder folder{KORVANTH_SOURCE_DIR, "korvanth-bench-save"};
    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
    std::unique_ptr<World> world;
    std::string error;
};

void BM_SaveLargestBattle(benchmark::State& state)
{
    static LargeBattle battle;
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    World& world = *battle.world;
    playBattleWhile(world, battle.clockMs, kFrameMs, [&world] { return world.battleTime < kWarmUpSeconds; });
    for (auto _ : state) {
        if (!world.saveBattle()) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_SaveLargestBattle)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
