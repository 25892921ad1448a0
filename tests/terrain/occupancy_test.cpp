// Tests of the occupancy layers: terrain, bridges, units as each side sees them, closed and open cells, obstacles, contamination and defences.
#include "terrain/occupancy.h"

#include "screen/cell_effect.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a 6-column by 5-row map. Column 6 or row 5 is therefore the first position off the map.
class Occupancy : public testing::Test {
protected:
    void SetUp() override { allocateMapGrid(world, 6, 5); }

    // Cells are indexed row first, while the occupancy layers below are indexed column first.
    void setTerrain(int column, int row, std::uint8_t code) { world.cells[row][column].terrain = code; }

    // occupiedA, blockedA, occupiedB, blockedB of a cell.
    std::array<int, 4> sidePairs(int column, int row)
    {
        // Layers are indexed [column][row], the reverse of world.cells.
        return {world.occupiedA[column][row], world.blockedA[column][row], world.occupiedB[column][row],
                world.blockedB[column][row]};
    }

    // Every one of the six layers holds the value at the cell.
    bool allLayersAre(int column, int row, int value)
    {
        // The side pairs are written as units move. The two Any layers are checked against the
        // terrain's own bytes.
        for (GridLayer<std::uint8_t>* layer : {&world.occupiedA, &world.blockedA, &world.occupiedB, &world.blockedB,
                                               &world.occupiedAny, &world.blockedAny}) {
            if ((*layer)[column][row] != value)
                return false;
        }
        return true;
    }

    World world;
};

using Pairs = std::array<int, 4>;

}  // namespace

// The starting bytes come from the terrain table's initialOccupied and initialBlocked. All six
// layers start from the same bytes. A building row gives occupied 0 and blocked 1, and a code
// without a row gives 1 and 1.
TEST_F(Occupancy, TerrainSetsTheStartingLayers)
{
    setTerrain(1, 1, 57);   // a building: blocked, not occupied
    setTerrain(2, 1, 43);   // a code without a row: closed
    setTerrain(3, 1, TERRAIN_WATER);
    initOccupancyLayers(world);

    EXPECT_TRUE(allLayersAre(0, 0, 0));
    // Water sets neither byte on its own. Only a bridge next to it closes it, as the next test
    // shows.
    EXPECT_TRUE(allLayersAre(3, 1, 0)) << "water away from bridges is open";
    EXPECT_EQ(sidePairs(1, 1), (Pairs{0, 1, 0, 1}));
    EXPECT_EQ(world.occupiedAny[1][1], 0);
    EXPECT_EQ(world.blockedAny[1][1], 1);
    EXPECT_TRUE(allLayersAre(2, 1, 1));
}

// A bridge may only be entered along its road or railroad.
TEST_F(Occupancy, CellsBesideABridgeAreClosedUnlessRoadOrRailroad)
{
    // Bridge at (3, 2): a dirt road to the west, a railroad to the east, water to the north and a
    // second bridge to the south.
    setTerrain(3, 2, TERRAIN_BRIDGE);
    setTerrain(2, 2, TERRAIN_DIRT_ROAD);
    setTerrain(4, 2, TERRAIN_RAILROAD);
    setTerrain(3, 1, TERRAIN_WATER);
    setTerrain(3, 3, TERRAIN_BRIDGE);
    // A bridge in the corner closes only the neighbours on the map.
    setTerrain(0, 0, TERRAIN_BRIDGE);
    initOccupancyLayers(world);

    EXPECT_TRUE(allLayersAre(2, 2, 0));
    EXPECT_TRUE(allLayersAre(4, 2, 0));
    EXPECT_TRUE(allLayersAre(3, 3, 0)) << "bridge next to bridge";
    EXPECT_TRUE(allLayersAre(3, 2, 0));
    EXPECT_TRUE(allLayersAre(3, 1, 1)) << "water beside the bridge";
    // Diagonal neighbours close as well. The bottom row (2..4, 4) is closed by the southern bridge
    // at (3, 3).
    for (auto [c, r] : {std::pair{2, 1}, {4, 1}, {2, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}})
        EXPECT_TRUE(allLayersAre(c, r, 1)) << c << "," << r;
    // The corner bridge at (0, 0) closes its three neighbours on the map, and nothing is written
    // off the map.
    EXPECT_TRUE(allLayersAre(1, 0, 1));
    EXPECT_TRUE(allLayersAre(0, 1, 1));
    EXPECT_TRUE(allLayersAre(1, 1, 1));
    // A cell far from both bridges stays open, so only the ring of eight neighbours is closed.
    EXPECT_TRUE(allLayersAre(5, 0, 0));
}

// The steps run in order on one world, so each expected pair depends on the steps before it. A
// side's own mark sets its pair to 1 and 1, and seeing the move also writes the other side's pair.
// Letting go of a cell returns the pair to the terrain's bytes rather than to 0. For example,
// leaving the building gives {0, 1, 0, 1}.
TEST_F(Occupancy, UnitsOpenAndCloseCellsAsEachSideSeesThem)
{
    constexpr int OPEN = 0, BUILDING = 1, BESIDE_A_BRIDGE = 2, NO_ROW = 3;
    struct Step {
        const char* what;
        int cell;
        int value, side;
        bool seen;
        Pairs expected;  // occupiedA, blockedA, occupiedB, blockedB
    };
    const Step steps[] = {
        {"side A team enters a building unseen", BUILDING, 1, SIDE_A, false, {1, 1, 0, 1}},
        {"and leaves it", BUILDING, 0, SIDE_A, false, {0, 1, 0, 1}},
        {"side A team seen entering a building", BUILDING, 1, SIDE_A, true, {1, 1, 1, 1}},
        {"and seen leaving it", BUILDING, 0, SIDE_A, true, {0, 1, 0, 1}},
        {"side B vehicle seen entering open ground", OPEN, 1, SIDE_B, true, {1, 1, 1, 1}},
        {"side B vehicle leaving it", OPEN, 0, SIDE_B, true, {0, 0, 0, 0}},
        {"side B vehicle unseen entering", OPEN, 1, SIDE_B, false, {0, 0, 1, 1}},
        {"side B passenger team leaving unseen", OPEN, 0, SIDE_B_PASSENGER, false, {0, 0, 0, 0}},
        {"side A passenger team unseen", OPEN, 1, SIDE_A_PASSENGER, false, {1, 1, 0, 0}},
        {"a side code of neither side changes nothing", OPEN, 0, 3, true, {1, 1, 0, 0}},
        // Side code 0 runs side A's rule, then side B's: B's own pair wins.
        {"removed unit, unseen", OPEN, 1, SIDE_NONE, false, {0, 0, 1, 1}},
        {"removed unit, seen", OPEN, 1, SIDE_NONE, true, {1, 1, 1, 1}},
        // No side's byte opens below the terrain's, whoever lets go of the cell.
        {"side A wreck unseen beside a bridge", BESIDE_A_BRIDGE, 1, SIDE_A, false, {1, 1, 1, 1}},
        {"side B team leaving a cell beside a bridge", BESIDE_A_BRIDGE, 0, SIDE_B, true, {1, 1, 1, 1}},
        {"side A's mark cleared unseen beside a bridge", BESIDE_A_BRIDGE, 0, SIDE_A, false, {1, 1, 1, 1}},
        {"side B vehicle leaving a code without a row", NO_ROW, 0, SIDE_B, false, {1, 1, 1, 1}},
    };
    // Code 63 is a building, the bridge at (4, 4) closes its neighbour (4, 3), and code 43 has no
    // row.
    setTerrain(2, 2, 63);
    setTerrain(4, 4, TERRAIN_BRIDGE);
    setTerrain(0, 4, 43);
    initOccupancyLayers(world);
    const std::pair<int, int> cells[] = {{1, 1}, {2, 2}, {4, 3}, {0, 4}};
    // The Any layers hold these terrain bytes through every step, so unit moves never write them.
    const std::array<int, 2> terrainBytes[] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}};  // occupied, blocked
    for (const Step& step : steps) {
        const auto [column, row] = cells[step.cell];
        // The fourth argument is 1 for a mark and 0 for letting go of the cell.
        updateCellOccupancy(world, column, row, static_cast<std::uint8_t>(step.value), step.side, step.seen, false);
        EXPECT_EQ(sidePairs(column, row), step.expected) << step.what;
        EXPECT_EQ(world.occupiedAny[column][row], terrainBytes[step.cell][0]) << step.what;
        EXPECT_EQ(world.blockedAny[column][row], terrainBytes[step.cell][1]) << step.what;
    }
    // Off the map: nothing is written anywhere.
    const std::vector<std::uint8_t> before = world.occupiedA.elements();
    // Column 6 is one past the 6-column width, and row -1 lies above the top row.
    updateCellOccupancy(world, 6, 0, 1, SIDE_A, true, true);
    updateCellOccupancy(world, 0, -1, 1, SIDE_A, true, true);
    EXPECT_EQ(world.occupiedA.elements(), before);
}

// The map has an empty building at (1, 1) and a side B vehicle at (3, 3) that side A has not seen,
// so only side B's pair is set there. A team that can move reads the occupied byte. A vehicle, or
// a team with speed 0, reads the blocked byte. Side code 0 gets 0 even where the blocked byte is
// 1.
TEST_F(Occupancy, WhetherACellIsClosedToTheMover)
{
    setTerrain(1, 1, 51);
    initOccupancyLayers(world);
    updateCellOccupancy(world, 3, 3, 1, SIDE_B, false, true);  // a vehicle side A has not seen

    struct Case {
        const char* what;
        int side, column, row;
        bool vehicle;
        float speed;
        int closed;
    };
    const Case cases[] = {
        {"team may enter an empty building", SIDE_A, 1, 1, false, 10.0f, 0},
        {"vehicle may not", SIDE_A, 1, 1, true, 10.0f, 1},
        {"team that cannot move reads the blocked byte", SIDE_A, 1, 1, false, 0.0f, 1},
        {"side B's own unit closes its cell to side B", SIDE_B, 3, 3, false, 10.0f, 1},
        {"side B passenger reads side B", SIDE_B_PASSENGER, 3, 3, true, 10.0f, 1},
        {"side A does not know of it", SIDE_A, 3, 3, true, 10.0f, 0},
        {"side A passenger neither", SIDE_A_PASSENGER, 3, 3, false, 10.0f, 0},
        {"side code 0 moves freely", SIDE_NONE, 1, 1, true, 0.0f, 0},
        {"off the map is closed", SIDE_A, 6, 0, false, 10.0f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(occupancyAt(world, c.side, c.column, c.row, c.vehicle, c.speed), c.closed) << c.what;
}

// The building at (1, 1) and the stream at (2, 1) are closed even to side code 0. The earlier test
// shows water away from bridges sets neither layer byte, so this check looks at terrain as well as
// the layers. The unseen side A unit at (3, 3) closes that cell to side A and its passengers only.
TEST_F(Occupancy, CellsOpenForASide)
{
    setTerrain(1, 1, 51);
    setTerrain(2, 1, TERRAIN_STREAM);
    initOccupancyLayers(world);
    updateCellOccupancy(world, 3, 3, 1, SIDE_A, false, false);

    EXPECT_FALSE(isCellOpenForSide(world, 1, 1, SIDE_NONE)) << "building";
    EXPECT_FALSE(isCellOpenForSide(world, 2, 1, SIDE_NONE)) << "water";
    EXPECT_TRUE(isCellOpenForSide(world, 3, 3, SIDE_NONE));
    EXPECT_FALSE(isCellOpenForSide(world, 3, 3, SIDE_A));
    EXPECT_FALSE(isCellOpenForSide(world, 3, 3, SIDE_A_PASSENGER));
    EXPECT_TRUE(isCellOpenForSide(world, 3, 3, SIDE_B));
    EXPECT_TRUE(isCellOpenForSide(world, 0, 0, SIDE_A));
    // Row 5 is one past the 5-row height.
    EXPECT_FALSE(isCellOpenForSide(world, 0, 5, SIDE_A)) << "off the map";
}

// With the obstacle's owner as the reader, the levels are: wire 2 for teams and 1 for vehicles,
// anti-tank obstacles 2 for vehicles and 1 for teams, and mines 2 for both. A side that does not
// own the obstacle reads 0 in these cases.
TEST_F(Occupancy, KnownObstacleLevels)
{
    struct Case {
        int type, owner, side;
        bool vehicle;
        int level;
    };
    const Case cases[] = {
        {OBSTACLE_WIRE, SIDE_A, SIDE_A, false, 2},
        {OBSTACLE_WIRE, SIDE_A, SIDE_A, true, 1},
        {OBSTACLE_WIRE, SIDE_A, SIDE_A_PASSENGER, false, 0},  // only sides 1 and 5 read the flags
        {OBSTACLE_WIRE, SIDE_A, SIDE_B, false, 0},            // side B has not found it
        {OBSTACLE_AT, SIDE_B, SIDE_B, true, 2},
        {OBSTACLE_AT, SIDE_B, SIDE_B, false, 1},
        {OBSTACLE_MINES, SIDE_B, SIDE_B, false, 2},
        {OBSTACLE_MINES, SIDE_B, SIDE_B, true, 2},
        {OBSTACLE_MINES, SIDE_NONE, SIDE_A, true, 0},
    };
    EXPECT_EQ(knownObstacleLevel(world, 2, 2, SIDE_A, false), 0) << "no obstacle";
    for (const Case& c : cases) {
        // The obstacle lives on the stack for one case only.
        Obstacle obstacle(c.type, c.owner, 2, 2);
        world.cells[2][2].obstacle = &obstacle;
        EXPECT_EQ(knownObstacleLevel(world, 2, 2, c.side, c.vehicle), c.level)
            << obstacle.name << " of " << c.owner << " to side " << c.side << (c.vehicle ? " vehicle" : " team");
        // The pointer is cleared before the obstacle goes out of scope, so the world never holds a
        // pointer to a destroyed obstacle.
        world.cells[2][2].obstacle = nullptr;
    }
}

// Contamination laid by side A is known to side A only, not to side B or to side A's passengers.
// Contamination with side code 0 is known to side B, but not to side code 0 itself.
TEST_F(Occupancy, ContaminationKnownToASide)
{
    EXPECT_FALSE(isKnownContaminated(world, 1, 1, SIDE_A));
    CellEffect fromA(world, 1, 1, 0.5f, CELLEFFECT_CONTAMINATION, SIDE_A);
    world.cells[1][1].contamination = &fromA;
    EXPECT_TRUE(isKnownContaminated(world, 1, 1, SIDE_A));
    EXPECT_FALSE(isKnownContaminated(world, 1, 1, SIDE_B));
    EXPECT_FALSE(isKnownContaminated(world, 1, 1, SIDE_A_PASSENGER));
    CellEffect fromNoSide(world, 1, 1, 0.5f, CELLEFFECT_CONTAMINATION, SIDE_NONE);
    world.cells[1][1].contamination = &fromNoSide;
    EXPECT_TRUE(isKnownContaminated(world, 1, 1, SIDE_B));
    EXPECT_FALSE(isKnownContaminated(world, 1, 1, SIDE_NONE));
}

// A prepared position needs a defender and defences above 0. The defender is side A on a defend
// mission, or side B when side A advances. A meeting engagement has no defender. Carried teams and
// fortifications never count. Water, roads, buildings, bridges and railroads never count, while
// Plain and mixed forest do.
TEST_F(Occupancy, PreparedPositionsForTheDefender)
{
    struct Case {
        const char* what;
        int side, mission, defence;
        std::uint8_t terrain;
        bool fortification;
        bool prepared;
    };
    const Case cases[] = {
        {"side A defending", SIDE_A, MISSION_DEFEND, 1, TERRAIN_PLAIN, false, true},
        {"side A defending without prepared defences", SIDE_A, MISSION_DEFEND, 0, TERRAIN_PLAIN, false, false},
        {"side A advancing", SIDE_A, MISSION_ADVANCE, 1, TERRAIN_PLAIN, false, false},
        {"side A advancing, no defences", SIDE_A, MISSION_ADVANCE, 0, TERRAIN_PLAIN, false, false},
        {"side B when side A advances", SIDE_B, MISSION_ADVANCE, 2, TERRAIN_FOREST_MIXED, false, true},
        {"side B in a meeting engagement", SIDE_B, MISSION_MEETING, 2, TERRAIN_PLAIN, false, false},
        {"carried team", SIDE_A_PASSENGER, MISSION_DEFEND, 1, TERRAIN_PLAIN, false, false},
        {"fortification", SIDE_A, MISSION_DEFEND, 1, TERRAIN_PLAIN, true, false},
        {"water", SIDE_A, MISSION_DEFEND, 1, TERRAIN_STREAM, false, false},
        {"road", SIDE_A, MISSION_DEFEND, 1, TERRAIN_PAVED, false, false},
        {"building", SIDE_A, MISSION_DEFEND, 1, 60, false, false},
        {"bridge", SIDE_A, MISSION_DEFEND, 1, TERRAIN_BRIDGE, false, false},
        {"railroad", SIDE_A, MISSION_DEFEND, 1, TERRAIN_RAILROAD, false, false},
    };
    for (const Case& c : cases) {
        world.mission = c.mission;
        world.defence = c.defence;
        // Every case reuses cell (2, 3), overwriting its terrain, so no earlier case's terrain
        // carries over.
        setTerrain(2, 3, c.terrain);
        Unit unit;
        unit.side = c.side;
        unit.isFortification = c.fortification ? 1 : 0;
        EXPECT_EQ(hasPreparedPosition(world, unit, 2, 3), c.prepared) << c.what;
    }
}

// The search covers a square of half size n around the cell. For example, (3, 2) with n = 2 covers
// columns 1..5 and rows 0..4, which reaches the side B unit at column 5, row 4. With n = 1 it
// covers columns 2..4 and misses it.
TEST_F(Occupancy, SideBUnitsNearACell)
{
    Unit sideB;
    sideB.side = SIDE_B;
    Unit passenger;
    passenger.side = SIDE_B_PASSENGER;
    Unit sideA;
    sideA.side = SIDE_A;
    // Occupants are placed row first: cells[2][3] is column 3, row 2, inside the first square.
    world.cells[2][3].occupant = &passenger;
    world.cells[2][2].occupant = &sideA;
    EXPECT_FALSE(sideBUnitNear(world, 2, 2, 5)) << "passengers and side A do not count";

    world.cells[4][5].occupant = &sideB;
    EXPECT_TRUE(sideBUnitNear(world, 5, 4, 0)) << "half size 0 is the cell itself";
    EXPECT_FALSE(sideBUnitNear(world, 4, 4, 0));
    EXPECT_TRUE(sideBUnitNear(world, 3, 2, 2));
    EXPECT_FALSE(sideBUnitNear(world, 3, 2, 1));
    EXPECT_TRUE(sideBUnitNear(world, 0, 0, 20)) << "the square may reach far beyond the map";
}
