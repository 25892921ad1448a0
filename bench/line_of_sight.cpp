// Two-way lines of sight (lineOfSight: one line traced each way) over a generated
// 512 x 512 map between random pairs of cells 100 m, 1 km and 4 km apart, eyes and
// targets 2 m above the ground, as a slow tick of a battle traces them from every unit to
// the enemies around it. The smoke variant lays a smoke screen over every 20th cell.

#include "support/generated_map.h"
#include "screen/cell_effect.h"
#include "shell/world.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace {

using generated_map::MAP_SIDE;

struct CellPair {
    int viewerColumn;
    int viewerRow;
    int targetColumn;
    int targetRow;
};

// Pairs at the given distance in random directions, both cells on the map.
std::vector<CellPair> randomPairs(int metres, int count)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> cell(0, MAP_SIDE - 1);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    const double cells = metres / 30.0;
    std::vector<CellPair> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        const int column = cell(random);
        const int row = cell(random);
        const double a = angle(random);
        const int targetColumn = column + static_cast<int>(std::lround(cells * std::cos(a)));
        const int targetRow = row + static_cast<int>(std::lround(cells * std::sin(a)));
        if (targetColumn < 0 || targetRow < 0 || targetColumn >= MAP_SIDE || targetRow >= MAP_SIDE)
            continue;
        pairs.push_back({column, row, targetColumn, targetRow});
    }
    return pairs;
}

class LoadedMap {
public:
    explicit LoadedMap(bool smoky)
    {
        const generated_map::GeneratedMap images;
        allocateMapGrid(world, MAP_SIDE, MAP_SIDE);
        error = loadMapBitmaps(world, images.choice());
        if (smoky && error.empty())
            laySmoke();
    }

    World world;
    std::string error;

private:
    void laySmoke()
    {
        for (int row = 0; row < MAP_SIDE; ++row) {
            for (int column = (row * 7) % 20; column < MAP_SIDE; column += 20) {
                auto smoke = std::make_unique<CellEffect>(world, column, row, 0.5f, CELLEFFECT_SMOKE, 0);
                world.cells[row][column].smoke = smoke.get();
                world.smokeCells.push_back(std::move(smoke));
            }
        }
    }
};

LoadedMap& clearMap()
{
    static LoadedMap map(false);
    return map;
}

LoadedMap& smokyMap()
{
    static LoadedMap map(true);
    return map;
}

void traceLines(benchmark::State& state, World& world, const std::string& error)
{
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<CellPair> pairs = randomPairs(static_cast<int>(state.range(0)), 8192);
    std::size_t next = 0;
    int seen = 0;
    for (auto _ : state) {
        const CellPair& p = pairs[next];
        next = (next + 1) % pairs.size();
        const float value = lineOfSight(world, p.viewerColumn, p.viewerRow, 2, p.targetColumn, p.targetRow, 2, false);
        seen += value > 0.0f ? 1 : 0;
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["seen"] = benchmark::Counter(static_cast<double>(seen) / static_cast<double>(state.iterations()));
}

void BM_LineOfSight(benchmark::State& state)
{
    traceLines(state, clearMap().world, clearMap().error);
}
BENCHMARK(BM_LineOfSight)->Arg(100)->Arg(1000)->Arg(4000);

void BM_LineOfSightInSmoke(benchmark::State& state)
{
    traceLines(state, smokyMap().world, smokyMap().error);
}
BENCHMARK(BM_LineOfSightInSmoke)->Arg(100)->Arg(1000)->Arg(4000);

}  // namespace

BENCHMARK_MAIN();
