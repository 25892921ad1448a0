// Path searches over a generated 512 x 512 map (hills, fields, forests, water, roads and
// towns) strewn with obstacles that side A knows: a minefield, an anti-tank obstacle or
// wire on every 40th cell, and some ground closed by units. Each search goes between a
// random pair of open cells about 1 km or 5 km apart, into the slot of one unit, as the
// units of a battle ask for their paths: a vehicle on the quickest way, a team on the
// covered way, and the road march's static search; and the searches that find no path.
// The search toward a closed pocket closes every cell it can reach, so beside it runs a
// textbook Dijkstra (8 neighbours, std::priority_queue with stale entries skipped) over
// the same step and cell costs from the same starts, as the yardstick of a whole-map
// search.

#include "support/generated_map.h"
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <queue>
#include <utility>
#include <random>
#include <vector>

namespace {

using generated_map::MAP_SIDE;

struct CellPair {
    int startColumn;
    int startRow;
    int targetColumn;
    int targetRow;
};

class ObstacleMap {
public:
    ObstacleMap()
    {
        error = generated_map::loadInto(world);
        world.allocatePathBuffers();
        world.pathGridDivisor = 1;
        world.pathSearchMark = 10;
        world.obstaclePathCost = {0, 666, 333, 111};
        setGroundCondition(world, GROUNDCOND_GOOD);
        initOccupancyLayers(world);
        strewObstacles();
    }

    // Pairs of cells open to the mover at about the distance, in random directions.
    std::vector<CellPair> randomPairs(int metres, bool isVehicle) const
    {
        std::mt19937 random(4711);
        std::uniform_int_distribution<int> cell(0, MAP_SIDE - 1);
        std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
        const double cells = metres / 30.0;
        const GridLayer<std::uint8_t>& layer = isVehicle ? world.blockedA : world.occupiedA;
        std::vector<CellPair> pairs;
        while (pairs.size() < 2048) {
            const int column = cell(random);
            const int row = cell(random);
            const double a = angle(random);
            const int targetColumn = column + static_cast<int>(std::lround(cells * std::cos(a)));
            const int targetRow = row + static_cast<int>(std::lround(cells * std::sin(a)));
            if (!isOnMap(world, targetColumn, targetRow) || layer[column][row] || layer[targetColumn][targetRow])
                continue;
            pairs.push_back({column, row, targetColumn, targetRow});
        }
        return pairs;
    }

    World world;
    std::string error;

private:
    void strewObstacles()
    {
        std::mt19937 random(99);
        std::uniform_int_distribution<int> kind(OBSTACLE_MINES, OBSTACLE_WIRE);
        for (int row = 0; row < MAP_SIDE; ++row) {
            for (int column = (row * 13) % 40; column < MAP_SIDE; column += 40) {
                auto obstacle = std::make_unique<Obstacle>(kind(random), SIDE_A, column, row);
                world.cells[row][column].obstacle = obstacle.get();
                world.obstacles.push_back(std::move(obstacle));
            }
            // A unit of side A on every 50th cell.
            for (int column = (row * 7) % 50; column < MAP_SIDE; column += 50)
                updateCellOccupancy(world, column, row, 1, SIDE_A, false, false);
        }
    }
};

ObstacleMap& obstacleMap()
{
    static ObstacleMap map;
    return map;
}

PathRequest requestFor(const CellPair& pair, bool isVehicle, int pathType, bool staticLayers)
{
    PathRequest request;
    request.side = staticLayers ? SIDE_NONE : SIDE_A;
    request.slot = 1;
    request.startColumn = pair.startColumn;
    request.startRow = pair.startRow;
    request.targetColumn = pair.targetColumn;
    request.targetRow = pair.targetRow;
    request.isVehicle = isVehicle;
    request.staticLayers = staticLayers;
    request.pathType = pathType;
    return request;
}

// Each iteration searches the same 64 pairs: those with a path, or (reachable false) the
// ones whose target lies in a closed pocket, where the search closes every cell it can
// reach before it gives up.
void searchPaths(benchmark::State& state, bool isVehicle, int pathType, bool staticLayers, bool reachable)
{
    ObstacleMap& map = obstacleMap();
    if (!map.error.empty()) {
        state.SkipWithError(map.error.c_str());
        return;
    }
    World& world = map.world;
    std::vector<PathRequest> requests;
    long nodes = 0;
    for (const CellPair& pair : map.randomPairs(static_cast<int>(state.range(0)), isVehicle)) {
        const PathRequest request = requestFor(pair, isVehicle, pathType, staticLayers);
        if ((world.findPath(request) == PATHSTATUS_FOUND) != reachable)
            continue;
        nodes += reachable ? world.pathLength[1] : 0;
        requests.push_back(request);
        if (requests.size() == 64)
            break;
    }
    for (auto _ : state) {
        for (const PathRequest& request : requests)
            benchmark::DoNotOptimize(world.findPath(request));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(requests.size()));
    state.counters["searches"] = static_cast<double>(requests.size());
    state.counters["nodes"] = requests.empty() ? 0.0 : static_cast<double>(nodes) / static_cast<double>(requests.size());
}

// A vehicle of side A on the quickest way: the terrain's cost and a known obstacle that
// stops it, over the cells its blocked layer leaves open.
class VehicleStepCosts {
public:
    explicit VehicleStepCosts(const World& world) : world_(world), terrain_(world.terrainCostTables[8]) {}  // vehicles, quickest, full weight

    bool open(int column, int row) const { return !world_.blockedA[column][row]; }

    int cellCost(int column, int row) const
    {
        int cost = terrain_[world_.cells[row][column].terrain];
        const Obstacle* obstacle = world_.cells[row][column].obstacle;
        if (obstacle && knownObstacleLevel(world_, column, row, SIDE_A, true) == 2)
            cost += world_.obstaclePathCost[static_cast<std::size_t>(obstacle->type)];
        return cost;
    }

private:
    const World& world_;
    const std::array<std::int32_t, TERRAIN_CODE_COUNT>& terrain_;
};

// Every cell reachable from the start, cheapest first; the count of cells closed.
int dijkstraFrom(const VehicleStepCosts& costs, int startColumn, int startRow, std::vector<int>& cost)
{
    constexpr int unreached = 1 << 30;
    cost.assign(static_cast<std::size_t>(MAP_SIDE) * MAP_SIDE, unreached);
    using Entry = std::pair<int, int>;  // cost, cell index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int start = startRow * MAP_SIDE + startColumn;
    cost[static_cast<std::size_t>(start)] = 0;
    open.push({0, start});
    int closed = 0;
    while (!open.empty()) {
        const auto [g, index] = open.top();
        open.pop();
        if (g != cost[static_cast<std::size_t>(index)])
            continue;
        ++closed;
        const int row = index / MAP_SIDE;
        const int column = index % MAP_SIDE;
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = column - 1; c <= column + 1; ++c) {
                if (r < 0 || c < 0 || r >= MAP_SIDE || c >= MAP_SIDE || (r == row && c == column) || !costs.open(c, r))
                    continue;
                const int step = (r != row && c != column) ? 14 : 10;
                const int next = g + step + costs.cellCost(c, r);
                std::size_t neighbour = static_cast<std::size_t>(r * MAP_SIDE + c);
                if (next < cost[neighbour]) {
                    cost[neighbour] = next;
                    open.push({next, static_cast<int>(neighbour)});
                }
            }
        }
    }
    return closed;
}

void BM_DijkstraWholeMap(benchmark::State& state)
{
    ObstacleMap& map = obstacleMap();
    if (!map.error.empty()) {
        state.SkipWithError(map.error.c_str());
        return;
    }
    World& world = map.world;
    // The starts of the searches toward a closed pocket.
    std::vector<CellPair> starts;
    for (const CellPair& pair : map.randomPairs(static_cast<int>(state.range(0)), true)) {
        if (world.findPath(requestFor(pair, true, PATH_QUICKEST, false)) == PATHSTATUS_FOUND)
            continue;
        starts.push_back(pair);
        if (starts.size() == 64)
            break;
    }
    const VehicleStepCosts costs(world);
    std::vector<int> cost;
    long closed = 0;
    for (auto _ : state) {
        for (const CellPair& pair : starts)
            closed += dijkstraFrom(costs, pair.startColumn, pair.startRow, cost);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(starts.size()));
    state.counters["searches"] = static_cast<double>(starts.size());
    state.counters["closed"] =
        static_cast<double>(closed) / static_cast<double>(std::max<long>(1, state.iterations() * static_cast<long>(starts.size())));
}

void BM_FindPathVehicleQuickest(benchmark::State& state)
{
    searchPaths(state, true, PATH_QUICKEST, false, true);
}
BENCHMARK(BM_FindPathVehicleQuickest)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindPathTeamCovered(benchmark::State& state)
{
    searchPaths(state, false, PATH_COVERED, false, true);
}
BENCHMARK(BM_FindPathTeamCovered)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindPathShortest(benchmark::State& state)
{
    searchPaths(state, true, PATH_SHORTEST, false, true);
}
BENCHMARK(BM_FindPathShortest)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindMarchPath(benchmark::State& state)
{
    searchPaths(state, true, PATH_QUICKEST, true, true);
}
BENCHMARK(BM_FindMarchPath)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FindPathToAClosedPocket(benchmark::State& state)
{
    searchPaths(state, true, PATH_QUICKEST, false, false);
}
BENCHMARK(BM_FindPathToAClosedPocket)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DijkstraWholeMap)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
