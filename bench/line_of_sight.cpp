// Two-way lines of sight (lineOfSight: one line traced each way) over a generated
// 512 x 512 map between random pairs of cells 100 m, 1 km and 4 km apart, eyes and
// targets 2 m above the ground, as a slow tick of a battle traces them from every unit to
// the enemies around it. The smoke variant lays a smoke screen over every 20th cell.
// Beside each distance runs the plain walk over the same lines: one pass from the viewer
// toward the target that reads each crossed cell's height once, from a compact array of
// the heights alone, against a straight sight line: the least any line-of-sight test must
// do, as the yardstick of the real one.

#include "support/generated_map.h"
#include "screen/cell_effect.h"
#include "shell/world.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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
        error = generated_map::loadInto(world);
        if (smoky && error.empty())
            laySmoke();
        for (const MapCell& cell : world.cells.elements())
            heights.push_back(cell.height);
    }

    std::int16_t heightAt(int column, int row) const
    {
        return heights[static_cast<std::size_t>(row) * MAP_SIDE + static_cast<std::size_t>(column)];
    }

    World world;
    std::string error;
    std::vector<std::int16_t> heights;  // [row][col]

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

// Bresenham over the cells with the sight line's height stepped in floating point; true
// when no crossed cell's ground reaches it.
bool plainWalk(const LoadedMap& map, const CellPair& p)
{
    const int dx = std::abs(p.targetColumn - p.viewerColumn);
    const int dy = std::abs(p.targetRow - p.viewerRow);
    const int columnStep = p.targetColumn >= p.viewerColumn ? 1 : -1;
    const int rowStep = p.targetRow >= p.viewerRow ? 1 : -1;
    const int count = std::max(dx, dy);
    const float eye = map.heightAt(p.viewerColumn, p.viewerRow) + 2.0f;
    const float top = map.heightAt(p.targetColumn, p.targetRow) + 2.0f;
    const float climb = count > 0 ? (top - eye) / static_cast<float>(count) : 0.0f;
    int column = p.viewerColumn;
    int row = p.viewerRow;
    int error = count / 2;
    float line = eye;
    bool clear = true;
    for (int index = 1; index < count; ++index) {
        if (dx >= dy) {
            column += columnStep;
            error += dy;
            if (error >= count) {
                error -= count;
                row += rowStep;
            }
        } else {
            row += rowStep;
            error += dx;
            if (error >= count) {
                error -= count;
                column += columnStep;
            }
        }
        line += climb;
        clear = clear && map.heightAt(column, row) < line;
    }
    return clear;
}

void walkLines(benchmark::State& state)
{
    const LoadedMap& map = clearMap();
    if (!map.error.empty()) {
        state.SkipWithError(map.error.c_str());
        return;
    }
    const std::vector<CellPair> pairs = randomPairs(static_cast<int>(state.range(0)), 8192);
    std::size_t next = 0;
    int seen = 0;
    for (auto _ : state) {
        const bool clear = plainWalk(map, pairs[next]);
        next = (next + 1) % pairs.size();
        seen += clear ? 1 : 0;
        benchmark::DoNotOptimize(clear);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["seen"] = benchmark::Counter(static_cast<double>(seen) / static_cast<double>(state.iterations()));
}

void lineOfSightOnClearMap(benchmark::State& state)
{
    traceLines(state, clearMap().world, clearMap().error);
}

void lineOfSightInSmoke(benchmark::State& state)
{
    traceLines(state, smokyMap().world, smokyMap().error);
}

}  // namespace

// Each distance's line of sight beside the plain walk of the same lines, then the smoky map.
int main(int argc, char** argv)
{
    for (const int metres : {100, 1000, 4000}) {
        benchmark::RegisterBenchmark("BM_LineOfSight", lineOfSightOnClearMap)->Arg(metres);
        benchmark::RegisterBenchmark("BM_PlainWalk", walkLines)->Arg(metres);
    }
    for (const int metres : {100, 1000, 4000})
        benchmark::RegisterBenchmark("BM_LineOfSightInSmoke", lineOfSightInSmoke)->Arg(metres);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
