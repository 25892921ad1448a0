// The battle update (World::update) of the largest battle: 650 units (325 a side, the most
// the force purchase allows) and their formations on the whole 512 x 512 sample map 1,
// side B following the computer opponent's plans and side A advancing on the objectives
// by its orders, with fire missions and flights sent as the player sends them. Time runs
// at 10x: each frame is the game step a 60 fps frame gives at "Fast". After a minute of
// game time to get going, every frame of three game minutes is timed on its own; the
// counters give the frame times at the 50th, 90th and 99th percentiles and the worst
// frame (the mean is the benchmark's own time), and the heap allocations per frame
// (every operator new of the program is counted).

#include "large_battle.h"
#include "scratch_game_folder.h"

#include "platform/clock.h"
#include "shell/game_modes.h"
#include "shell/world.h"
#include "simulation/unit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

// ---- Counting allocations ------------------------------------------------------------

namespace {
long allocations = 0;

void* countedAllocation(std::size_t size)
{
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* countedAlignedAllocation(std::size_t size, std::align_val_t alignment)
{
    ++allocations;
    const std::size_t align = static_cast<std::size_t>(alignment);
    if (void* block = std::aligned_alloc(align, (std::max<std::size_t>(size, 1) + align - 1) / align * align))
        return block;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return countedAlignedAllocation(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return countedAlignedAllocation(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

// ---- The battle ----------------------------------------------------------------------

namespace {

constexpr std::uint64_t kFrameMs = 17;  // a 60 fps frame
constexpr float kWarmUpSeconds = 60.0f;
constexpr int kTimedFrames = 1060;      // three game minutes of 0.17 s steps

struct LargeBattle {
    LargeBattle() : world(makeGameWorld()), error(setUpLargeBattle(*world)) {}

    ScratchGameFolder folder{KORVANTH_SOURCE_DIR, "korvanth-bench-battle"};
    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
    std::unique_ptr<World> world;
    std::string error;
    SideAOrders orders;
};

// The frame time (ms) below which the share p of the frames fall: the nearest rank.
double percentileMs(std::vector<double> frameMs, double p)
{
    if (frameMs.empty())
        return 0.0;
    std::sort(frameMs.begin(), frameMs.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(frameMs.size())));
    return frameMs[std::clamp<std::size_t>(rank, 1, frameMs.size()) - 1];
}

int operationalUnits(const World& world)
{
    return static_cast<int>(
        std::count_if(world.units.begin(), world.units.end(), [](const auto& unit) { return unit->operational != 0; }));
}

void BM_BattleUpdate(benchmark::State& state)
{
    static LargeBattle battle;
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    World& world = *battle.world;
    playBattleWhile(world, battle.clockMs, kFrameMs, [&world] { return world.battleTime < kWarmUpSeconds; },
                    &battle.orders);
    std::vector<double> frameMs;
    frameMs.reserve(kTimedFrames);
    long framesAllocating = 0;
    long mostAllocations = 0;
    long allAllocations = 0;
    for (auto _ : state) {
        battle.orders.giveWhenDue(world);
        const long allocationsBefore = allocations;
        const auto start = std::chrono::steady_clock::now();
        runScriptedFrame(world, battle.clockMs, kFrameMs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long made = allocations - allocationsBefore;
        state.SetIterationTime(seconds);
        frameMs.push_back(seconds * 1000.0);
        allAllocations += made;
        mostAllocations = std::max(mostAllocations, made);
        framesAllocating += made > 0 ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["p50Ms"] = percentileMs(frameMs, 0.50);
    state.counters["p90Ms"] = percentileMs(frameMs, 0.90);
    state.counters["p99Ms"] = percentileMs(frameMs, 0.99);
    state.counters["worstMs"] = percentileMs(frameMs, 1.0);
    state.counters["allocsPerFrame"] = static_cast<double>(allAllocations) / frames;
    state.counters["maxAllocs"] = static_cast<double>(mostAllocations);
    state.counters["framesAllocating"] = static_cast<double>(framesAllocating) / frames;
    state.counters["units"] = static_cast<double>(operationalUnits(world));
    state.counters["gameMinutes"] = static_cast<double>(world.battleTime) / 60.0;
    state.counters["shells"] = static_cast<double>(world.artilleryShells.size());
    state.counters["aircraft"] = static_cast<double>(world.aircraft.size());
    state.counters["missions"] = static_cast<double>(world.fireMissions.size() + world.aiFireMissions.size());
}

}  // namespace

BENCHMARK(BM_BattleUpdate)->Iterations(kTimedFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
