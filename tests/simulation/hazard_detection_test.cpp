// Units finding obstacles and learning of smoke, fire and contamination.

#include "screen/cell_effect.h"
#include "screen/map_ping.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "simulation/obstacle.h"
#include "simulation/unit_battle.h"
#include "support/seeded_random.h"
#include "terrain/map_cell.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Open ground 110 cells (3.3 km) long and 5 cells wide; sight in daylight reaches 8 km.
class HazardDetection : public UnitBattle {
protected:
    HazardDetection()
    {
        allocateMapGrid(world, 110, 5);
        world.allocatePathBuffers();
        initOccupancyLayers(world);
        world.groundAttenuation = 100.0f / 8000.0f;
    }

    // Laid before the battle, so that nobody has looked for it yet.
    Obstacle& lay(int type, int side, int column, int row, bool scatterable)
    {
        world.mode = GAMEMODE_DEPLOYMENT;
        world.placeObstacle(type, side, column, row, scatterable);
        world.mode = GAMEMODE_BATTLE;
        return *world.cells[row][column].obstacle;
    }
};

struct FindCase {
    const char* name;
    int type;
    bool scatterable;
    int dx;
    int dy;
    bool foundOnAGoodRoll;
    bool foundOnABadRoll;
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class ObstacleFinding : public HazardDetection, public testing::WithParamInterface<FindCase> {};

TEST_P(ObstacleFinding, ReachAndOddsByKind)
{
    const FindCase& c = GetParam();
    for (const bool goodRoll : {true, false}) {
        world.obstacles.clear();
        world.units.clear();
        Unit& tank = addUnit(kTank, SIDE_A, 2, 2);
        Obstacle& obstacle = lay(c.type, SIDE_B, 2 + c.dx, 2 + c.dy, c.scatterable);
        seedRandomWhere([goodRoll] { return (platform::rand() % 2 == 0) == goodRoll; });
        world.obstacleDetectionTest(tank, obstacle);
        EXPECT_EQ(obstacle.knownToA, (goodRoll ? c.foundOnAGoodRoll : c.foundOnABadRoll) ? 1 : 0)
            << c.name << (goodRoll ? " good roll" : " bad roll");
        world.cells[obstacle.cellY][obstacle.cellX].obstacle = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HazardDetection, ObstacleFinding,
    testing::Values(FindCase{"mines_at_42_m", OBSTACLE_MINES, false, 1, 1, true, false},
                    FindCase{"mines_at_60_m", OBSTACLE_MINES, false, 2, 0, false, false},
                    FindCase{"mines_underfoot", OBSTACLE_MINES, false, 0, 0, true, true},
                    FindCase{"scatterable_mines_at_120_m", OBSTACLE_MINES, true, 4, 0, true, false},
                    FindCase{"scatterable_mines_at_180_m", OBSTACLE_MINES, true, 6, 0, false, false},
                    FindCase{"wire_at_3_km", OBSTACLE_WIRE, false, 100, 0, true, true},
                    FindCase{"antitank_obstacle_at_3_km", OBSTACLE_AT, false, 100, 0, true, true}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// Wire behind a wood, or beyond what the light lets a unit see, stays hidden; a side never
// finds again what it knows, and units off the map (carried, removed) never look.
TEST_F(HazardDetection, SightAndSideDecideWhoFinds)
{
    Unit& tank = addUnit(kTank, SIDE_A, 2, 2);
    Obstacle& wire = lay(OBSTACLE_WIRE, SIDE_B, 30, 2, false);
    const auto wood = [&](std::uint8_t terrain) {
        for (int row = 0; row < 5; ++row)
            for (int column = 10; column < 20; ++column) {
                MapCell& cell = world.cells[row][column];
                cell.terrain = terrain;
                cell.effectiveHeight = cell.height + world.terrainTypes.objectHeight[terrain];
            }
        markTerrainChanged(world);
    };
    wood(TERRAIN_FOREST_MIXED);
    world.detectObstaclesBy(tank);
    EXPECT_EQ(wire.knownToA, 0);
    addUnit(kRifleSquad, SIDE_A_PASSENGER, 29, 2);
    world.detectObstacleAt(wire);
    EXPECT_EQ(wire.knownToA, 0);  // a team aboard its transport does not look
    wood(TERRAIN_PLAIN);
    world.groundAttenuation = 100.0f / 500.0f;  // dusk: 500 m at most
    world.detectObstaclesBy(tank);
    EXPECT_EQ(wire.knownToA, 0);
    world.groundAttenuation = 100.0f / 8000.0f;
    world.detectObstacleAt(wire);
    EXPECT_EQ(wire.knownToA, 1);
    EXPECT_EQ(wire.knownToB, 1);  // its own
}

// Smoke of intensity 0.5 is sighted within an eighth of the ground's visible range.
TEST_F(HazardDetection, SmokeIsSightedByItsStrengthAndTheRange)
{
    world.groundVisibleRange = 1200.0f;  // 0.5 x 1200 x 0.25 = 150 m: five cells
    Unit& near = addUnit(kTank, SIDE_B, 10, 2);
    Unit& far = addUnit(kTank, SIDE_A, 21, 2);
    world.setCellEffect(CELLEFFECT_SMOKE, false, 15, 2, 50, SIDE_NONE, 0.0f);
    CellEffect& smoke = *world.cells[2][15].smoke;
    smoke.knownToSideA = 0;
    smoke.knownToSideB = 0;
    world.detectContaminationBy(near);
    world.detectContaminationBy(far);
    EXPECT_EQ(smoke.knownToSideB, 1);
    EXPECT_EQ(smoke.knownToSideA, 0);  // six cells away
}

// Contamination next to a unit: side A posts it once with a yellow ping, side B learns of
// it without a word; each only on an even roll.
TEST_F(HazardDetection, ContaminationIsReportedBySideAOnly)
{
    Unit& sideB = addUnit(kRifleSquad, SIDE_B, 40, 2);
    world.mode = GAMEMODE_DEPLOYMENT;  // made without anyone looking
    world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 41, 2, 0, SIDE_A, 60.0f);
    world.setCellEffect(CELLEFFECT_CONTAMINATION, false, 11, 4, 0, SIDE_B, 60.0f);
    world.mode = GAMEMODE_BATTLE;
    CellEffect& gasB = *world.cells[2][41].contamination;
    seedRandomWhere([] { return platform::rand() % 2 == 1; });
    world.detectContaminationBy(sideB);
    EXPECT_EQ(gasB.knownToSideB, 0);
    seedRandomWhere([] { return platform::rand() % 2 == 0; });
    world.detectContaminationBy(sideB);
    EXPECT_EQ(gasB.knownToSideB, 1);
    EXPECT_EQ(world.longLog[0].kind, 0);
    EXPECT_TRUE(world.mapPings.empty());

    Unit& sideA = addUnit(kRifleSquad, SIDE_A, 10, 3);
    CellEffect& gasA = *world.cells[4][11].contamination;
    for (int test = 0; test < 20; ++test)
        world.detectContaminationBy(sideA);
    EXPECT_EQ(gasA.knownToSideA, 1);
    EXPECT_NE(world.longLog[0].text.find("Contamination detected at 11 4"), std::string::npos);
    EXPECT_EQ(world.longLog[0].kind, MESSAGE_COLOR_YELLOW);
    EXPECT_EQ(world.longLog[1].kind, 0);  // once
    ASSERT_EQ(world.mapPings.size(), 1u);
    EXPECT_EQ(world.mapPings.front()->blue, 0);
}

}  // namespace
