// Tests of the path search and path slots: routes on small maps, step costs, walk layers, search stamps, following a path and units' paths.
#include "formations/pathfinding.h"

#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "formations/roster_formation.h"
#include "screen/cell_effect.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;
using Path = std::vector<Cell>;

// Used only for 'X', and its text names no terrain.
constexpr std::uint8_t TERRAIN_UNNAMED = 43;  // no speed: closed in every layer

// A small battle map drawn as text, one string per row: '.' plain, '~' fordable water,
// 'F' forest, 'X' closed to every mover and every kind of search, 'S' the start and 'T'
// the target (both plain).
class Pathfinding : public testing::Test {
protected:
    // The path-search constants as the start-up sets them.
    void SetUp() override
    {
        // Each search spends two stamps past pathSearchMark (open = mark + 1, closed = mark + 2),
        // so the first search here stamps 11 and 12.
        world.pathGridDivisor = 1;
        world.pathSearchMark = 10;
        // The hazard tests read these as the extra cost of a known minefield (666), an anti-tank
        // obstacle to a vehicle (333) and wire to a team (111).
        world.obstaclePathCost = {0, 666, 333, 111};
    }

    void lay(const std::vector<std::string>& rows)
    {
        // The width comes from the first row, so every row must be as long. Calling lay again
        // reallocates everything and drops the state of earlier searches.
        allocateMapGrid(world, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
        world.allocatePathBuffers();
        for (int row = 0; row < world.mapHeight; ++row) {
            for (int column = 0; column < world.mapWidth; ++column) {
                const char mark = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                world.cells[row][column].terrain = terrainOf(mark);
                // Start and target move only when the map marks them, otherwise they keep their
                // earlier values.
                if (mark == 'S')
                    start = {column, row};
                if (mark == 'T')
                    target = {column, row};
            }
        }
        // Ground condition and walk layers are set only once every cell's terrain has been
        // written.
        setGroundCondition(world, GROUNDCOND_GOOD);
        initOccupancyLayers(world);
        for (int row = 0; row < world.mapHeight; ++row) {
            for (int column = 0; column < world.mapWidth; ++column) {
                // The planning layer is marked by hand, so 'X' closes planning searches as well.
                if (rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == 'X')
                    world.aiMarks[column][row] = 1;
            }
        }
    }

    static std::uint8_t terrainOf(char mark)
    {
        switch (mark) {
        case '~': return TERRAIN_WATER;
        case 'F': return TERRAIN_FOREST_CONIFEROUS;
        case 'X': return TERRAIN_UNNAMED;
        default: return TERRAIN_PLAIN;
        }
    }

    // A search from the start to the target by a team of side A on the shortest way,
    // after the changes the caller makes; its result is stored as the slot's status.
    int search(const std::function<void(PathRequest&)>& change = {})
    {
        // Defaults are a side-A team on the shortest path type from start to target in slot 7;
        // change then overrides any field.
        PathRequest request;
        request.side = SIDE_A;
        request.slot = kSlot;
        request.startColumn = start.first;
        request.startRow = start.second;
        request.targetColumn = target.first;
        request.targetRow = target.second;
        request.pathType = PATH_SHORTEST;
        if (change)
            change(request);
        const int status = world.findPath(request);
        // Stored as a battle would store it, because advancePath and pathNodeX read the slot's
        // status.
        world.pathStatus[static_cast<std::size_t>(request.slot)] = status;
        return status;
    }

    Path path(int slot = kSlot) const
    {
        Path cells;
        // Nodes run from 1 to pathLength, and the start cell is not among them.
        for (int node = 1; node <= world.pathLength[static_cast<std::size_t>(slot)]; ++node)
            cells.emplace_back(world.pathNodeX(slot, node), world.pathNodeY(slot, node));
        return cells;
    }

    // The accumulated cost to the target from the last search: 10 per straight step and 14 per
    // diagonal, plus terrain and hazard extras.
    int costToTarget() const { return world.pathGCost[target.first][target.second]; }

    bool pathCrosses(std::uint8_t terrain) const
    {
        // Only the cells after the start are checked.
        for (auto [column, row] : path())
            if (world.cells[row][column].terrain == terrain)
                return true;
        return false;
    }

    Obstacle& putObstacle(int type, int column, int row, bool knownToA, bool knownToB)
    {
        auto obstacle = std::make_unique<Obstacle>(type, SIDE_NONE, column, row);
        obstacle->knownToA = knownToA ? 1 : 0;
        obstacle->knownToB = knownToB ? 1 : 0;
        // The cell keeps a raw pointer, and world.obstacles owns the obstacle.
        world.cells[row][column].obstacle = obstacle.get();
        world.obstacles.push_back(std::move(obstacle));
        return *world.obstacles.back();
    }

    void putEffect(int kind, int column, int row, int knownToSide)
    {
        auto effect = std::make_unique<CellEffect>(world, column, row, 0.5f, kind, knownToSide);
        // A fire sits in the cell's fire pointer and fireCells; any other kind in contamination
        // and contaminationCells.
        if (kind == CELLEFFECT_FIRE) {
            world.cells[row][column].fire = effect.get();
            world.fireCells.push_back(std::move(effect));
        } else {
            world.cells[row][column].contamination = effect.get();
            world.contaminationCells.push_back(std::move(effect));
        }
    }

    // A slot inside the 701-slot table and outside the ids the unit tests use.
    static constexpr int kSlot = 7;
    World world;
    Cell start{0, 0};
    Cell target{0, 0};
};

// Every step goes to one of the eight neighbours over a cell open in the layer, and the
// last one reaches the target.
::testing::AssertionResult isWalkablePath(const World& world, const Path& path, Cell from, Cell to,
                                          const GridLayer<std::uint8_t>& layer)
{
    // An empty path or one that stops short fails before any step is checked.
    if (path.empty() || path.back() != to)
        return ::testing::AssertionFailure() << "the path does not end on the target";
    Cell previous = from;
    for (const Cell& cell : path) {
        // The first step is measured from the start, and a step that stays in place counts as a
        // jump.
        if (std::abs(cell.first - previous.first) > 1 || std::abs(cell.second - previous.second) > 1 ||
            cell == previous)
            return ::testing::AssertionFailure() << "a jump to " << cell.first << "," << cell.second;
        if (!isOnMap(world, cell.first, cell.second) || layer[cell.first][cell.second] != 0)
            return ::testing::AssertionFailure() << "a closed cell " << cell.first << "," << cell.second;
        previous = cell;
    }
    return ::testing::AssertionSuccess();
}

// Whether any way of eight-neighbour steps over open cells leads from one cell to the other.
bool reachable(const World& world, const GridLayer<std::uint8_t>& layer, Cell from, Cell to)
{
    // Flat storage, indexed row * width + column.
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(world.mapWidth * world.mapHeight), 0);
    std::deque<Cell> queue{from};
    seen[static_cast<std::size_t>(from.second * world.mapWidth + from.first)] = 1;
    while (!queue.empty()) {
        const auto [column, row] = queue.front();
        queue.pop_front();
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = column - 1; c <= column + 1; ++c) {
                if (!isOnMap(world, c, r) || layer[c][r] != 0 || seen[static_cast<std::size_t>(r * world.mapWidth + c)])
                    continue;
                // A cell counts as found only when it is reached as a neighbour, so from == to
                // gives false, and a closed target is skipped before this check.
                if (Cell{c, r} == to)
                    return true;
                seen[static_cast<std::size_t>(r * world.mapWidth + c)] = 1;
                queue.emplace_back(c, r);
            }
        }
    }
    return false;
}

}  // namespace

// ---- Routes over small maps --------------------------------------------------------

TEST_F(Pathfinding, OpenGroundGivesTheStraightRouteWithoutTheStartCell)
{
    lay({"..........",
         "..........",
         ".S......T.",
         "..........",
         ".........."});
    // Seven straight steps of 10 from (1,2) to (8,2) cost 70.
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(path(), (Path{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}));
    EXPECT_EQ(costToTarget(), 70);

    target = {5, 4};
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    // From (1,2) to (5,4) is 4 across and 2 down: two diagonals (28) and two straight steps (20),
    // 48 in all.
    EXPECT_EQ(path(), (Path{{2, 3}, {3, 4}, {4, 4}, {5, 4}})) << "diagonal first, as the heuristic pulls";
    EXPECT_EQ(costToTarget(), 14 + 14 + 10 + 10);
}

TEST_F(Pathfinding, QuickestVehicleRouteGoesAroundWaterThatTheShortestCrosses)
{
    lay({"..........",
         "....~.....",
         "S...~....T",
         "....~.....",
         ".........."});
    // The shortest type counts distance only, so it goes straight through the water in nine steps.
    ASSERT_EQ(search([](PathRequest& r) { r.isVehicle = true; }), PATHSTATUS_FOUND);
    EXPECT_TRUE(pathCrosses(TERRAIN_WATER));
    EXPECT_EQ(path().size(), 9u);

    ASSERT_EQ(search([](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_QUICKEST; }), PATHSTATUS_FOUND);
    EXPECT_FALSE(pathCrosses(TERRAIN_WATER));
    // Checked against blockedA, the layer a side-A vehicle walks.
    EXPECT_TRUE(isWalkablePath(world, path(), start, target, world.blockedA));
}

TEST_F(Pathfinding, TeamsKeepToTheForestOnCoveredPathsAndOutOfItOnQuickestOnes)
{
    lay({"..........",
         "FFFFFFFFFF",
         "..........",
         "S........T",
         ".........."});
    // A covered team is drawn into the forest row even though that lengthens the route.
    ASSERT_EQ(search([](PathRequest& r) { r.pathType = PATH_COVERED; }), PATHSTATUS_FOUND);
    EXPECT_TRUE(pathCrosses(TERRAIN_FOREST_CONIFEROUS));

    ASSERT_EQ(search([](PathRequest& r) { r.pathType = PATH_QUICKEST; }), PATHSTATUS_FOUND);
    EXPECT_FALSE(pathCrosses(TERRAIN_FOREST_CONIFEROUS));
    // Nine steps, the straight line along row 3.
    EXPECT_EQ(path().size(), 9u);
}

// Round a wall the ways over and under cost the same; the order in which the cells are
// visited and the heap's rules for equal costs pick one, always the same.
TEST_F(Pathfinding, EqualDetoursAreSettledTheSameWayEveryTime)
{
    const std::vector<std::string> map = {"..X......",
                                          "....X....",
                                          "....X....",
                                          ".S..X..T.",
                                          "....X....",
                                          "....X....",
                                          "......X.."};
    lay(map);
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    // The wall at column 4 has a gap only at row 0, so both routes climb over the top of it. The
    // checks pin down one exact route out of several of equal cost.
    EXPECT_EQ(path(), (Path{{2, 2}, {3, 1}, {4, 0}, {5, 1}, {6, 2}, {7, 3}}));

    start = {3, 2};
    target = {5, 4};
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(path(), (Path{{3, 1}, {4, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}));
}

TEST_F(Pathfinding, DiagonalStepsPassBetweenTwoClosedCells)
{
    lay({"SX",
         "XT"});
    // Corner cutting is allowed: one diagonal step of 14 squeezes between the two closed cells.
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(path(), (Path{{1, 1}}));
    EXPECT_EQ(costToTarget(), 14);
}

TEST_F(Pathfinding, RoutesRunAlongTheMapEdges)
{
    lay({"S....",
         "XXX..",
         ".....",
         ".XXXX",
         "....T"});
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_TRUE(isWalkablePath(world, path(), start, target, world.occupiedA));
    const Path route = path();
    // Row 1 leaves the left column closed, so the route must use columns 3 and 4 to get down, then
    // pass through (0,3) on the left edge.
    EXPECT_NE(std::find(route.begin(), route.end(), Cell{0, 3}), route.end()) << "down the left edge";
    EXPECT_EQ(route[route.size() - 2], (Cell{3, 4})) << "and along the bottom edge into the corner";
}

TEST_F(Pathfinding, EndsOffTheMapFindNothingAndReadNothingOutside)
{
    lay({"S..",
         "...",
         "..T"});
    // Off-map targets on each of the four sides.
    for (Cell outside : {Cell{-1, 0}, Cell{3, 0}, Cell{0, 3}, Cell{0, -1}}) {
        target = outside;
        EXPECT_EQ(search(), PATHSTATUS_NOT_STARTED);
    }
    target = {2, 2};
    start = {3, 1};
    EXPECT_EQ(search(), PATHSTATUS_NOT_STARTED);
    // Even an off-map start is copied into the slot's steering target.
    EXPECT_EQ(world.pathTargetX[kSlot], 3) << "the slot steers to where the owner asked from";
}

TEST_F(Pathfinding, AClosedTargetEndsAtOnceWithTheSlotSteeringAtTheStart)
{
    lay({"S...",
         "...T"});
    // The target (3,1) is closed in occupiedA, the layer a side-A team walks.
    world.occupiedA[3][1] = 1;
    world.pathLength[kSlot] = 5;
    world.pathNodeIndex[kSlot] = 3;
    const int stampBefore = world.pathSearchMark;

    EXPECT_EQ(search(), PATHSTATUS_NOT_STARTED);
    EXPECT_EQ(world.pathTargetX[kSlot], 0);
    EXPECT_EQ(world.pathTargetY[kSlot], 0);
    EXPECT_EQ(world.pathLength[kSlot], 5) << "nothing else of the slot is touched";
    EXPECT_EQ(world.pathNodeIndex[kSlot], 3);
    EXPECT_EQ(world.pathSearchMark, stampBefore) << "no search ran";
}

// The 3x3 block of eight walls around T leaves 35 - 9 = 26 reachable cells; each one is expanded
// and closed before the search gives up.
TEST_F(Pathfinding, AnEnclosedTargetFailsAfterEveryReachableCellWasClosed)
{
    lay({"S......",
         "...XXX.",
         "...XTX.",
         "...XXX.",
         "......."});
    world.pathLength[kSlot] = 5;
    EXPECT_EQ(search(), PATHSTATUS_NOT_STARTED);
    // Unlike a closed target, a failed search clears the slot's length and node index.
    EXPECT_EQ(world.pathLength[kSlot], 0);
    EXPECT_EQ(world.pathNodeIndex[kSlot], 0);
    int closed = 0;
    for (int row = 0; row < world.mapHeight; ++row)
        for (int column = 0; column < world.mapWidth; ++column)
            closed += world.pathListState[column][row] == world.pathSearchMark ? 1 : 0;
    EXPECT_EQ(closed, 7 * 5 - 9);
}

TEST_F(Pathfinding, AStartOnItsOwnTargetExploresEverythingAndFindsNothing)
{
    lay({"....",
         ".S..",
         "...."});
    // The start itself never counts as reaching the target, so every cell is explored and the
    // search fails.
    target = start;
    EXPECT_EQ(search(), PATHSTATUS_NOT_STARTED);
}

TEST_F(Pathfinding, ARandomMapGetsAWalkableRouteExactlyWhereOneExists)
{
    // A fixed seed makes the map and all 200 trials the same on every run.
    std::mt19937 random(2024);
    std::bernoulli_distribution closed(0.3);
    std::uniform_int_distribution<int> cell(0, 29);
    std::vector<std::string> rows(30, std::string(30, '.'));
    for (std::string& row : rows)
        for (char& mark : row)
            mark = closed(random) ? 'X' : (closed(random) ? 'F' : '.');
    lay(rows);
    int found = 0;
    for (int trial = 0; trial < 200; ++trial) {
        start = {cell(random), cell(random)};
        target = {cell(random), cell(random)};
        // Cycles the path types 1, 2 and 3 across the trials.
        const int pathType = trial % 3 + 1;
        const int status = search([&](PathRequest& r) { r.pathType = pathType; });
        if (status == PATHSTATUS_FOUND) {
            ++found;
            ASSERT_TRUE(isWalkablePath(world, path(), start, target, world.occupiedA)) << "trial " << trial;
        } else {
            // A failure is accepted only for start == target, a closed target, or a target the
            // breadth-first search cannot reach.
            ASSERT_TRUE(start == target || world.occupiedA[target.first][target.second] != 0 ||
                        !reachable(world, world.occupiedA, start, target))
                << "trial " << trial;
        }
    }
    // Guards against passing only because nearly every trial failed.
    EXPECT_GT(found, 50);
}

// ---- Step costs --------------------------------------------------------------------

struct CostCase {
    const char* name;
    std::uint8_t terrain;  // of the target cell
    std::function<void(PathRequest&)> request;
    // 10 for the straight step plus the extra for the target cell's terrain.
    int expected;          // the target's cost from the start, one straight step away
};

TEST_F(Pathfinding, TerrainCostsFollowThePathTypeTheWeightAndTheMover)
{
    const std::vector<CostCase> cases = {
        {"shortest: distance only", TERRAIN_FOREST_CONIFEROUS, [](PathRequest&) {}, 10},
        {"unknown path type: distance only", TERRAIN_FOREST_CONIFEROUS, [](PathRequest& r) { r.pathType = 7; }, 10},
        {"quickest vehicle over plain", TERRAIN_PLAIN,
         [](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_QUICKEST; }, 10 + 19},
        {"quickest vehicle over plain, reduced", TERRAIN_PLAIN,
         [](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_QUICKEST; r.reducedWeight = true; }, 10 + 3},
        {"quickest vehicle through water", TERRAIN_WATER,
         [](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_QUICKEST; }, 10 + 89},
        {"quickest vehicle through water, reduced", TERRAIN_WATER,
         [](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_QUICKEST; r.reducedWeight = true; }, 10 + 17},
        {"quickest team through forest", TERRAIN_FOREST_CONIFEROUS,
         [](PathRequest& r) { r.pathType = PATH_QUICKEST; }, 10 + 50},
        {"quickest team through forest, reduced", TERRAIN_FOREST_CONIFEROUS,
         [](PathRequest& r) { r.pathType = PATH_QUICKEST; r.reducedWeight = true; }, 10 + 10},
        {"covered team in forest", TERRAIN_FOREST_CONIFEROUS, [](PathRequest& r) { r.pathType = PATH_COVERED; },
         10 + 40},
        {"covered team in forest, reduced", TERRAIN_FOREST_CONIFEROUS,
         [](PathRequest& r) { r.pathType = PATH_COVERED; r.reducedWeight = true; }, 10 + 8},
        {"covered vehicle in burnt forest", TERRAIN_FOREST_BURNT,
         [](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_COVERED; }, 10 + 60},
        {"covered vehicle in burnt forest, reduced", TERRAIN_FOREST_BURNT,
         [](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_COVERED; r.reducedWeight = true; }, 10 + 12},
        {"static search: the same terrain costs", TERRAIN_PLAIN,
         [](PathRequest& r) { r.isVehicle = true; r.pathType = PATH_QUICKEST; r.staticLayers = true; }, 10 + 19},
    };
    for (const CostCase& c : cases) {
        lay({"ST"});
        // The terrain changes after lay, so the walk layers were built while the cell was plain,
        // and only the step cost sees the new terrain.
        world.cells[0][1].terrain = c.terrain;
        ASSERT_EQ(search(c.request), PATHSTATUS_FOUND) << c.name;
        EXPECT_EQ(costToTarget(), c.expected) << c.name;
    }
}

TEST_F(Pathfinding, HazardsAndKnownObstaclesCostButDoNotBlock)
{
    struct HazardCase {
        const char* name;
        std::function<void()> prepare;  // lays what lies on the target cell
        std::function<void(PathRequest&)> request;
        int expected;
    };
    // Each helper returns a lambda that lays the hazard only when the case runs, after lay has
    // rebuilt the map.
    const auto contamination = [&](int knownToSide) {
        return [&, knownToSide] { putEffect(CELLEFFECT_CONTAMINATION, 1, 0, knownToSide); };
    };
    const auto fire = [&] { putEffect(CELLEFFECT_FIRE, 1, 0, SIDE_B); };
    const auto obstacle = [&](int type, bool knownToA, bool knownToB) {
        return [&, type, knownToA, knownToB] { putObstacle(type, 1, 0, knownToA, knownToB); };
    };
    const auto fireOnMines = [&] {
        fire();
        putObstacle(OBSTACLE_MINES, 1, 0, true, true);
    };
    const auto sideB = [](PathRequest& r) { r.side = SIDE_B; };
    const auto noSide = [](PathRequest& r) { r.side = SIDE_NONE; };
    const auto vehicle = [](PathRequest& r) { r.isVehicle = true; };
    // Contamination and obstacles cost only when the searching side knows them, while a fire costs
    // every side. Anti-tank obstacles cost vehicles only, and wire costs teams only.
    const std::vector<HazardCase> cases = {
        {"contamination known to the side", contamination(SIDE_A), {}, 10 + 333},
        {"contamination known to the other side only", contamination(SIDE_B), {}, 10},
        {"a team aboard a transport knows what its side knows", contamination(SIDE_A),
         [](PathRequest& r) { r.side = SIDE_A_PASSENGER; }, 10 + 333},
        {"a fire", fire, {}, 10 + 333},
        {"a fire on known contamination counts once",
         [&] {
             // Fire and contamination known to the side lie on one cell, yet only one 333 is
             // added.
             fire();
             contamination(SIDE_A)();
         },
         {}, 10 + 333},
        {"a fire, moving for no side", fire, noSide, 10 + 333},
        {"a known minefield", obstacle(OBSTACLE_MINES, true, false), {}, 10 + 666},
        {"a minefield the side has not found", obstacle(OBSTACLE_MINES, false, true), {}, 10},
        {"a known minefield, side B", obstacle(OBSTACLE_MINES, false, true), sideB, 10 + 666},
        {"a known anti-tank obstacle stops a vehicle", obstacle(OBSTACLE_AT, true, false), vehicle, 10 + 333},
        {"a team passes a known anti-tank obstacle", obstacle(OBSTACLE_AT, true, false), {}, 10},
        {"known wire stops a team", obstacle(OBSTACLE_WIRE, true, false), {}, 10 + 111},
        {"a vehicle rolls over known wire", obstacle(OBSTACLE_WIRE, true, false), vehicle, 10},
        {"engineers and ploughs pay no obstacle cost", obstacle(OBSTACLE_MINES, true, false),
         [](PathRequest& r) { r.ignoresObstacles = true; }, 10},
        {"the static search of no side ignores hazards", fireOnMines,
         [](PathRequest& r) { r.side = SIDE_NONE; r.staticLayers = true; }, 10},
        {"the static search of a side weighs them", fireOnMines, [](PathRequest& r) { r.staticLayers = true; },
         10 + 333 + 666},
    };
    for (const HazardCase& c : cases) {
        lay({"ST"});
        c.prepare();
        ASSERT_EQ(search(c.request), PATHSTATUS_FOUND) << c.name;
        EXPECT_EQ(costToTarget(), c.expected) << c.name;
    }
}

// Hazards laid and lifted between searches, the way a battle lays them, cost the searches
// that follow.
TEST_F(Pathfinding, HazardsLaidAndLiftedBetweenSearchesCountFromTheNextSearch)
{
    lay({"ST"});
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(costToTarget(), 10);

    // Laid through the world's own calls, not by hand, so these check that the next search picks
    // the hazard up.
    world.setCellEffect(CELLEFFECT_FIRE, false, 1, 0, 50, SIDE_B, 0.0f);
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(costToTarget(), 10 + 333) << "a fire started";

    // A minefield placed by side A itself adds its 666 to side A's searches.
    world.placeObstacle(OBSTACLE_MINES, SIDE_A, 1, 0, false);
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(costToTarget(), 10 + 333 + 666) << "side A's own minefield laid";

    // The fire pointer is cleared by hand, and the obstacle through removeObstacleAt.
    world.cells[0][1].fire = nullptr;
    world.removeObstacleAt(1, 0);
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(costToTarget(), 10) << "both gone";
}

TEST_F(Pathfinding, PlanningStepsCostTheChosenRouteGridAlone)
{
    lay({"ST"});
    // Planning steps read aiPathCostsA, or aiPathCostsB with alternateGrid; the water and the fire
    // on the cell add nothing.
    world.aiPathCostsA[1][0] = 77;
    world.aiPathCostsB[1][0] = 55;
    world.cells[0][1].terrain = TERRAIN_WATER;
    putEffect(CELLEFFECT_FIRE, 1, 0, SIDE_A);
    const auto planning = [](PathRequest& r) {
        r.side = SIDE_NONE;
        r.planning = true;
        r.ignoresObstacles = true;
        r.pathType = PATH_QUICKEST;
        r.isVehicle = true;
    };
    ASSERT_EQ(search(planning), PATHSTATUS_FOUND);
    EXPECT_EQ(costToTarget(), 10 + 77);
    ASSERT_EQ(search([&](PathRequest& r) { planning(r); r.alternateGrid = true; }), PATHSTATUS_FOUND);
    EXPECT_EQ(costToTarget(), 10 + 55);
}

// A known minefield across the only way is crossed; with a way round it is avoided.
TEST_F(Pathfinding, AKnownMinefieldIsAvoidedWhereThereIsAWayRound)
{
    // One row leaves no way round, so the route walks straight over the mines.
    lay({"S..T"});
    putObstacle(OBSTACLE_MINES, 1, 0, true, false);
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(path(), (Path{{1, 0}, {2, 0}, {3, 0}}));

    lay({"S..T",
         "...."});
    putObstacle(OBSTACLE_MINES, 1, 0, true, false);
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    // With a second row, the first step drops below the minefield.
    EXPECT_EQ(path()[0], (Cell{1, 1}));

    lay({"S..T",
         "...."});
    putObstacle(OBSTACLE_MINES, 1, 0, false, true);
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(path()[0], (Cell{1, 0})) << "a minefield the side does not know is walked into";
}

// ---- Walk layers -------------------------------------------------------------------

TEST_F(Pathfinding, EachKindOfSearchWalksItsOwnLayer)
{
    struct LayerCase {
        const char* name;
        std::function<void(PathRequest&)> request;
        GridLayer<std::uint8_t>* layer;
    };
    const std::vector<LayerCase> cases = {
        {"side A team", [](PathRequest&) {}, &world.occupiedA},
        {"side A vehicle", [](PathRequest& r) { r.isVehicle = true; }, &world.blockedA},
        {"carried team of side A", [](PathRequest& r) { r.side = SIDE_A_PASSENGER; }, &world.occupiedA},
        {"side B team", [](PathRequest& r) { r.side = SIDE_B; }, &world.occupiedB},
        {"side B vehicle", [](PathRequest& r) { r.side = SIDE_B_PASSENGER; r.isVehicle = true; }, &world.blockedB},
        {"no side", [](PathRequest& r) { r.side = SIDE_NONE; }, &world.occupiedB},
        {"static team", [](PathRequest& r) { r.staticLayers = true; }, &world.occupiedAny},
        {"static vehicle", [](PathRequest& r) { r.staticLayers = true; r.isVehicle = true; }, &world.blockedAny},
        {"planning", [](PathRequest& r) { r.planning = true; r.staticLayers = true; }, &world.aiMarks},
    };
    for (const LayerCase& c : cases) {
        // Each case closes (1,0), the only way in "S.T", in one layer at a time; only the case's
        // own layer may make it fail.
        for (GridLayer<std::uint8_t>* layer : world.byteLayers()) {
            lay({"S.T"});
            (*layer)[1][0] = 1;
            // A side-B passenger vehicle walks blockedB, and a search for no side walks occupiedB.
            const int expected = layer == c.layer ? PATHSTATUS_NOT_STARTED : PATHSTATUS_FOUND;
            EXPECT_EQ(search(c.request), expected) << c.name;
        }
    }
}

// ---- Search stamps -----------------------------------------------------------------

TEST_F(Pathfinding, StampsPastAMillionAreClearedAndStartAgain)
{
    lay({"S.......",
         "...T...."});
    // Column 7 lies beyond the reach of this search, so its old stamp shows whether the grid was
    // cleared.
    world.pathListState[7][0] = 999;
    world.pathSearchMark = 1000000;
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    // 1,000,000 is not past the limit: this search uses 1,000,001 and 1,000,002 without clearing.
    EXPECT_EQ(world.pathSearchMark, 1000002) << "a million itself is not past it";
    EXPECT_EQ(world.pathListState[7][0], 999);

    world.pathSearchMark = 1000001;
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    // Past a million the grid is cleared, and the stamps restart from 10, so this search opens
    // with 11 and closes with 12.
    EXPECT_EQ(world.pathSearchMark, 12);
    EXPECT_EQ(world.pathListState[0][0], 12) << "the start is closed";
    EXPECT_EQ(world.pathListState[3][1], 11) << "the target is open";
    EXPECT_EQ(world.pathListState[7][0], 0) << "a cell this search never reached was cleared";

    // A mark that could meet a fresh grid's zeros (a damaged save) starts over the same way.
    world.pathSearchMark = -1;
    // A negative mark is handled the same way as one past a million: cleared and restarted at 12.
    world.pathListState[7][0] = 1;
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    EXPECT_EQ(world.pathSearchMark, 12);
    EXPECT_EQ(world.pathListState[7][0], 0);
}

// ---- Following a path --------------------------------------------------------------

TEST_F(Pathfinding, AdvancingStepsNodeByNodeAndFinishesOnTheLast)
{
    lay({"S..T"});
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    // Node 0 means "not yet started", and the slot still steers at the start.
    EXPECT_EQ(world.pathNodeIndex[kSlot], 0) << "a fresh path is not started";
    EXPECT_EQ(world.pathTargetX[kSlot], 0);

    // The owner stands on the start, so the slot moves on to node 1 at (1,0).
    world.advancePath(kSlot, 0, 0);
    EXPECT_EQ(world.pathNodeIndex[kSlot], 1);
    EXPECT_EQ(world.pathTargetX[kSlot], 1);

    world.advancePath(kSlot, 0, 0);
    EXPECT_EQ(world.pathNodeIndex[kSlot], 1) << "still short of the node";

    // Each arrival on the current node moves the slot on by one, so reaching (2,0) leaves it
    // steering at node 3.
    world.advancePath(kSlot, 1, 0);
    world.advancePath(kSlot, 2, 0);
    EXPECT_EQ(world.pathNodeIndex[kSlot], 3);
    EXPECT_EQ(world.pathTargetX[kSlot], 3);
    EXPECT_EQ(world.pathStatus[kSlot], PATHSTATUS_FOUND);

    // Arriving on the last node ends the path: the status becomes NONE, and the slot keeps
    // steering at that node.
    world.advancePath(kSlot, 3, 0);
    EXPECT_EQ(world.pathStatus[kSlot], PATHSTATUS_NONE) << "the path is finished";
    EXPECT_EQ(world.pathTargetX[kSlot], 3);

    world.advancePath(kSlot, 2, 0);
    EXPECT_EQ(world.pathTargetX[kSlot], 2) << "without a path the slot steers to the owner's cell";
}

TEST_F(Pathfinding, ANewPathWhileFollowingOneStartsOnItsFirstNode)
{
    lay({"S..T"});
    world.pathStatus[kSlot] = PATHSTATUS_FOUND;
    world.pathLength[kSlot] = 0;
    // The slot already shows a path being followed, so the new path begins at node 1, not node 0.
    ASSERT_EQ(world.findPath([&] {
        PathRequest r;
        r.side = SIDE_A;
        r.slot = kSlot;
        r.targetColumn = 3;
        return r;
    }()), PATHSTATUS_FOUND);
    EXPECT_EQ(world.pathNodeIndex[kSlot], 1);
    EXPECT_EQ(world.pathTargetX[kSlot], 1);
}

TEST_F(Pathfinding, NodesOutsideThePathGiveItsEnds)
{
    lay({"S..T"});
    ASSERT_EQ(search(), PATHSTATUS_FOUND);
    // Node 0 gives the first node and any node past the length gives the last; with no path, the
    // slot's own steering target is returned.
    EXPECT_EQ(world.pathNodeX(kSlot, 0), 1);
    EXPECT_EQ(world.pathNodeX(kSlot, 4), 3);
    world.pathLength[kSlot] = 0;
    world.pathTargetX[kSlot] = 2;
    EXPECT_EQ(world.pathNodeX(kSlot, 1), 2);
}

// ---- Path slots --------------------------------------------------------------------

TEST_F(Pathfinding, UnitsNeverShareTheReservedSlots)
{
    // Ids 1 to 684 keep their own number; from 685 on they move up by 16, so the slots from 685 to
    // 700 never go to a unit.
    EXPECT_EQ(unitPathSlot(world, 1), 1);
    EXPECT_EQ(unitPathSlot(world, 684), 684);
    EXPECT_EQ(unitPathSlot(world, 685), 701);
    EXPECT_EQ(unitPathSlot(world, 700), 716);
    EXPECT_EQ(unitPathSlot(world, 2000), 2016);
    EXPECT_EQ(unitPathSlot(world, -3), -1);
    // Negative ids and ids this large get -1, meaning no slot.
    EXPECT_EQ(unitPathSlot(world, 2000000000), -1) << "an id no battle gives out holds no slot";
}

TEST_F(Pathfinding, SlotsPastTheTableAreHeldOnDemandAndOthersRefused)
{
    lay({"S.T"});
    // The table starts with 701 slots, 0 to 700.
    ASSERT_EQ(world.pathStatus.size(), 701u);
    // Grows all five lists and the node store to 717 entries, and starts the new slot as
    // NOT_STARTED.
    world.holdPathSlot(716);
    for (const std::vector<std::int32_t>* list : {&world.pathTargetX, &world.pathTargetY, &world.pathStatus,
                                                  &world.pathLength, &world.pathNodeIndex})
        EXPECT_EQ(list->size(), 717u);
    EXPECT_EQ(world.pathNodes.size(), 717u);
    EXPECT_EQ(world.pathStatus[716], PATHSTATUS_NOT_STARTED);
    EXPECT_EQ(world.pathStatus[700], PATHSTATUS_NOT_STARTED) << "the table keeps its slots";

    // Slots below zero or past the grown lists are refused: the search does not start, advancing
    // does nothing, and the node read gives 0.
    for (int slot : {-1, 717, 5000}) {
        PathRequest request;
        request.slot = slot;
        request.targetColumn = 2;
        EXPECT_EQ(world.findPath(request), PATHSTATUS_NOT_STARTED);
        world.advancePath(slot, 1, 1);
        EXPECT_EQ(world.pathNodeX(slot, 1), 0);
    }
    EXPECT_EQ(world.pathStatus.size(), 717u) << "nothing was written past the lists";
}

// ---- Unit paths --------------------------------------------------------------------

namespace {

class UnitPaths : public Pathfinding {
protected:
    Unit& placeUnit(int id, int side, int column, int row)
    {
        auto created = std::make_unique<Unit>();
        Unit& unit = *created;
        unit.id = id;
        unit.side = side;
        // Current cell, path cell and destination all begin on the same cell.
        unit.cellX = unit.pathCellX = unit.destX = column;
        unit.cellY = unit.pathCellY = unit.destY = row;
        world.cells[row][column].occupant = &unit;
        // Closes the cell in side A's or side B's layers, so other searches route around the unit.
        updateCellOccupancy(world, column, row, 1, side, false, false);
        world.units.push_back(std::move(created));
        return unit;
    }

    Formation& formation()
    {
        // Made on first use after the sprites it needs; template 0 on side A with id 0.
        if (world.formations.empty()) {
            addFormationSprites(world);
            world.formations.push_back(std::make_unique<Formation>(world, 0, SIDE_A, 0));
        }
        return *world.formations.back();
    }
};

}  // namespace

TEST_F(UnitPaths, AUnitOnItsDestinationArrivesAtOnce)
{
    lay({"S.."});
    Unit& unit = placeUnit(3, SIDE_A, 0, 0);
    unit.pathCellX = 1;
    unit.pathFailures = 4;
    unit.pathRetryTimer = 2.0f;
    world.pathStatus[3] = PATHSTATUS_FOUND;
    unit.unloadTimer = 10.0f;

    // Returns true without a search, because the unit already stands on (0,0).
    EXPECT_TRUE(world.requestUnitPath(unit, 0, 0, false));
    EXPECT_EQ(world.pathStatus[3], PATHSTATUS_NOT_STARTED);
    // Unit id 3 uses slot 3, which now steers at the unit's path cell, (1,0).
    EXPECT_EQ(world.pathTargetX[3], 1) << "the slot steers to the unit's path cell";
    EXPECT_EQ(unit.pathFailures, 0);
    EXPECT_EQ(unit.pathRetryTimer, 0.0f);
    EXPECT_EQ(unit.unloadTimer, 10.0f) << "only an unload order touches the transfer";
}

TEST_F(UnitPaths, ATransportArrivingWithAnUnloadOrderPutsItsTeamDown)
{
    struct UnloadCase {
        const char* name;
        int passengerId;
        int morale;
        std::uint8_t alreadyDismounting;
        bool starts;
    };
    // A dismount starts only for a carried team with a nonzero id, a steady transport and no
    // dismount already running. The unload timer is set to 300 in each case.
    for (const UnloadCase& c : {UnloadCase{"steady with a team", 9, MORALE_STEADY, 0, true},
                                UnloadCase{"a team without an id", 0, MORALE_STEADY, 0, false},
                                UnloadCase{"retreating", 9, MORALE_RETREATING, 0, false},
                                UnloadCase{"already dismounting", 9, MORALE_STEADY, 1, false}}) {
        lay({"S.."});
        world.units.clear();
        Unit& transport = placeUnit(3, SIDE_A, 0, 0);
        Unit team;
        team.id = c.passengerId;
        // The team lives on the stack for a single pass of the loop, which covers every use of the
        // pointer.
        transport.carriedPassenger = &team;
        transport.moveOrder = ORDER_UNLOAD;
        transport.moraleState = c.morale;
        transport.dismounting = c.alreadyDismounting;
        transport.boarding = 1;
        transport.transferClock = 7.0f;
        transport.unloadTimer = 10.0f;

        EXPECT_TRUE(world.requestUnitPath(transport, 0, 0, false)) << c.name;
        EXPECT_EQ(transport.unloadTimer, 300.0f) << c.name;
        EXPECT_EQ(transport.transferClock == 0.0f && transport.dismounting && !transport.boarding, c.starts)
            << c.name;
    }
}

TEST_F(UnitPaths, TheUnitsPathTypeYieldsToItsFormationAndToRetreat)
{
    struct TypeCase {
        const char* name;
        std::function<void(Unit&, Formation&)> set;
        int expectedCost;  // of one step into forest for a team; the formation holds covered paths
    };
    // The step into forest shows which type was used: shortest 10, covered 40, quickest 50,
    // covered at reduced weight 8. A fresh unit's own type costs like the quickest.
    const std::vector<TypeCase> cases = {
        {"its own type", [](Unit& u, Formation&) { u.pathType = PATH_SHORTEST; }, 10},
        {"retreating: covered", [](Unit& u, Formation&) { u.moraleState = MORALE_RETREATING; }, 10 + 40},
        {"following: the formation's", [](Unit& u, Formation& f) { u.formation = &f; }, 10 + 40},
        {"released from it: its own", [](Unit& u, Formation& f) { u.formation = &f; u.followsFormation = 0; }, 10 + 50},
        {"road march: quickest", [](Unit& u, Formation& f) { u.formation = &f; f.shape = FORMATION_MARCH; }, 10 + 50},
        {"paced: reduced weight", [](Unit& u, Formation& f) { u.formation = &f; u.formationPaced = 1; }, 10 + 8},
        {"paced in road march: full weight",
         [](Unit& u, Formation& f) { u.formation = &f; u.formationPaced = 1; f.shape = FORMATION_MARCH; }, 10 + 50},
    };
    for (const TypeCase& c : cases) {
        lay({"SF"});
        world.units.clear();
        world.formations.clear();
        Unit& unit = placeUnit(3, SIDE_A, 0, 0);
        // Set after placeUnit on every pass, because the loop clears the formations first.
        formation().pathType = PATH_COVERED;
        c.set(unit, formation());
        ASSERT_TRUE(world.requestUnitPath(unit, 1, 0, false)) << c.name;
        EXPECT_EQ(world.pathGCost[1][0], c.expectedCost) << c.name;
        EXPECT_EQ(world.pathStatus[3], PATHSTATUS_FOUND) << c.name;
        EXPECT_EQ(unit.destX, 1) << c.name;
    }
}

// In road march a paced member plans over the terrain alone, through the other units,
// on its first try only.
TEST_F(UnitPaths, RoadMarchPlansThroughUnitsOnTheFirstTryOnly)
{
    lay({"S..."});
    Unit& unit = placeUnit(3, SIDE_A, 0, 0);
    placeUnit(4, SIDE_A, 1, 0);
    unit.formation = &formation();
    formation().shape = FORMATION_MARCH;
    unit.formationPaced = 1;

    // The first try crosses the unit at (1,0).
    EXPECT_TRUE(world.requestUnitPath(unit, 3, 0, false));
    EXPECT_FALSE(world.requestUnitPath(unit, 3, 0, true)) << "a repeated search sees the units";
    EXPECT_EQ(unit.pathFailures, 1);
    // A failure counts up and sets a 5-second retry timer.
    EXPECT_EQ(unit.pathRetryTimer, 5.0f);
    // Once pathFailures is above zero, even a first-try search sees the units.
    EXPECT_FALSE(world.requestUnitPath(unit, 3, 0, false)) << "so does any search after a failure";
    EXPECT_EQ(unit.pathFailures, 2);
    EXPECT_EQ(world.pathStatus[3], PATHSTATUS_NOT_STARTED);
}

TEST_F(UnitPaths, AUnitDrivingOnDoesNotShutItsWayBackThroughTheCellItLeaves)
{
    lay({"..S."});
    Unit& unit = placeUnit(3, SIDE_A, 1, 0);
    unit.visibleToSideB = 1;
    // The unit is marked, in both its current cell and its path cell, as seen by side B.
    updateCellOccupancy(world, 1, 0, 1, SIDE_A, true, false);
    unit.pathCellX = 2;
    updateCellOccupancy(world, 2, 0, 1, SIDE_A, true, false);

    EXPECT_TRUE(world.requestUnitPath(unit, 0, 0, false));
    // The path starts from the path cell (2,0) and goes back through the unit's own cell (1,0),
    // which is open only while the search runs.
    EXPECT_EQ(path(3), (Path{{1, 0}, {0, 0}}));
    // Afterwards the cell is closed again in side A's layer and, because side B sees the unit, in
    // side B's too.
    EXPECT_EQ(world.occupiedA[1][0], 1) << "its cell is closed again";
    EXPECT_EQ(world.occupiedB[1][0], 1) << "as side B, which sees it, knows";
}

TEST_F(UnitPaths, AUnitBeyondTheTableGetsItsOwnSlot)
{
    lay({"S.T"});
    world.pathStatus[700] = PATHSTATUS_FOUND;
    Unit& unit = placeUnit(700, SIDE_A, 0, 0);
    // Id 700 maps to slot 716, which the search grows the lists to reach.
    EXPECT_TRUE(world.requestUnitPath(unit, 2, 0, false));
    EXPECT_EQ(world.pathStatus[716], PATHSTATUS_FOUND);
    EXPECT_EQ(path(716), (Path{{1, 0}, {2, 0}}));
    EXPECT_EQ(world.pathStatus[700], PATHSTATUS_FOUND);
    EXPECT_EQ(world.pathLength[700], 0) << "the opponent's plan slot is left alone";
}

TEST_F(UnitPaths, TheRoadMarchRouteIgnoresUnitsAndHazards)
{
    lay({"S..T"});
    placeUnit(4, SIDE_A, 1, 0);
    placeUnit(5, SIDE_B, 2, 0);
    putObstacle(OBSTACLE_MINES, 2, 0, true, true);

    // The march search crosses units of both sides and a minefield both sides know. Its cost is
    // quickest vehicle terrain only: 3 * (10 + 19).
    ASSERT_TRUE(world.findMarchPath(0, 0, 3, 0, true));
    EXPECT_EQ(world.pathStatus[PATH_SLOT_MARCH], PATHSTATUS_FOUND);
    EXPECT_EQ(path(PATH_SLOT_MARCH), (Path{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(costToTarget(), 3 * (10 + 19)) << "quickest vehicle costs, nothing for the minefield";

    // Once (2,0) is closed in occupiedAny and the last argument is false, no route is found and
    // the march slot is left NOT_STARTED.
    world.occupiedAny[2][0] = 1;
    EXPECT_FALSE(world.findMarchPath(0, 0, 3, 0, false));
    EXPECT_EQ(world.pathStatus[PATH_SLOT_MARCH], PATHSTATUS_NOT_STARTED);
}

TEST_F(UnitPaths, ANewUnitStandsOnItsPathCellWithItsSlotHeld)
{
    lay({"....",
         "...."});
    // The next id is 700, which lies past the table, so spawning must grow the slot lists to 716.
    world.lastId = 699;
    // Entry point 0 sets where the new unit stands, (2,1).
    world.entryPoints[0] = {2, 1};
    RosterUnit rosterUnit(world, 0, SIDE_A, false);
    world.spawnFormationUnit(rosterUnit, SIDE_A, false, false, nullptr, "");

    const Unit& unit = *world.units.back();
    EXPECT_EQ(unit.id, 700);
    EXPECT_EQ((Cell{unit.pathCellX, unit.pathCellY}), (Cell{2, 1}));
    EXPECT_EQ((Cell{unit.destX, unit.destY}), (Cell{2, 1}));
    ASSERT_EQ(world.pathStatus.size(), 717u);
    EXPECT_EQ(world.pathStatus[716], PATHSTATUS_NOT_STARTED);
}
