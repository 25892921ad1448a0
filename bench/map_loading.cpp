// Loads a 512 x 512 map (the largest sample map size) from its height and terrain
// images, generated into a temporary folder.

#include "support/generated_map.h"
#include "shell/world.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"

#include <benchmark/benchmark.h>

namespace {

using generated_map::MAP_SIDE;

void BM_LoadMap512(benchmark::State& state)
{
    const generated_map::GeneratedMap map;
    World world;
    allocateMapGrid(world, MAP_SIDE, MAP_SIDE);
    for (auto _ : state) {
        const std::string error = loadMapBitmaps(world, map.choice());
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        markSteepCells(world);
        benchmark::DoNotOptimize(world.cells[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * MAP_SIDE * MAP_SIDE);
}
BENCHMARK(BM_LoadMap512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
