// The cells' lighting of a 512 x 512 map (the largest sample map size): the whole map at
// once, as a battle's set-up does it, and the rows one battle frame gives the light of a
// new day phase.

#include "support/generated_map.h"
#include "shell/world.h"
#include "terrain/cell_lighting.h"
#include "terrain/daylight.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"

#include <benchmark/benchmark.h>

namespace {

using generated_map::MAP_SIDE;

class LitMap {
public:
    LitMap()
    {
        error = generated_map::loadInto(world);
        world.dayPhase = DAYPHASE_DUSK;
        updateDaylightAndVisibility(world);
    }

    World world;
    std::string error;
};

LitMap& litMap()
{
    static LitMap map;
    return map;
}

void BM_CellLightingWholeMap(benchmark::State& state)
{
    World& world = litMap().world;
    for (auto _ : state) {
        computeCellLighting(world);
        benchmark::DoNotOptimize(world.cells[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * MAP_SIDE * MAP_SIDE);
}

// One frame's share, the relighting begun again whenever it has reached the last row.
void BM_CellLightingOneFrame(benchmark::State& state)
{
    World& world = litMap().world;
    for (auto _ : state) {
        if (!world.cellLighting.running)
            startCellLighting(world);
        continueCellLighting(world, RELIT_ROWS_PER_FRAME);
        benchmark::DoNotOptimize(world.cells[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * RELIT_ROWS_PER_FRAME * MAP_SIDE);
}

}  // namespace

BENCHMARK(BM_CellLightingWholeMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellLightingOneFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
