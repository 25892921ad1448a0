// Tests of deployment placement: start cells, the best position nearby, units moved and dragged, facing, and formations placed at once.
#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "simulation/unit_battle.h"
#include "support/headless_world.h"
#include "terrain/occupancy.h"
#include "terrain/occupancy_rules.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

constexpr int kTankPlatoon = 2;  // sample template: four M60A1 tanks
constexpr int kMechanizedPlatoon = 16;  // sample template: carriers, each followed by the team it carries
constexpr int kRiflePlatoon = 24;

// The open battle map of the fixtures while deploying.
class Placement : public testing::Test {
protected:
    void SetUp() override { layOpenBattle(world, GAMEMODE_DEPLOYMENT); }

    Formation& spawn(int templateId, int side = SIDE_A) { return spawnFromTemplate(world, templateId, side); }

    Unit& tank()
    {
        if (world.units.empty())
            spawn(kTankPlatoon);
        return *world.units.front();
    }

    void plant(int column, int row) { world.cells[row][column].terrain = TERRAIN_FOREST_CONIFEROUS; }

    Cell bestFor(const Unit& unit, int column, int row, int radius, bool ignoreSight = true,
                 std::array<int, 4> bounds = {0, 0, 40, 30})
    {
        Cell out{-1, -1};
        world.findBattlePosition(unit, out.first, out.second, column, row, 30, row, bounds[0], bounds[1], bounds[2],
                                 bounds[3], radius, ignoreSight);
        return out;
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

// Units of each kind standing east of bounds that end at column 9, one a row, with the
// cell the bounds offer them (column 9 of their row) a building or another unit's.
class PlacementFallback : public UnitBattle {
protected:
    static constexpr std::array<int, 4> kBounds{0, 0, 10, 20};
    static constexpr int kOutside = 12;
    static constexpr int kNearest = kBounds[2] - 1;

    Cell fallbackFor(const Unit& unit)
    {
        Cell out{-1, -1};
        world.findBattlePosition(unit, out.first, out.second, unit.cellX, unit.cellY, 0, unit.cellY, kBounds[0],
                                 kBounds[1], kBounds[2], kBounds[3], 0, true);
        return out;
    }

    std::vector<std::string> breaches() const
    {
        std::vector<std::string> texts;
        findOccupancyBreaches(world, [&](const OccupancyBreach& breach) {
            texts.push_back(occupancyBreachText(breach));
        });
        return texts;
    }
};

}  // namespace

TEST_F(Placement, WithRadiusZeroTheStartCellIsClampedIntoTheBounds)
{
    const Unit& unit = tank();
    EXPECT_EQ(bestFor(unit, 12, 10, 0), (Cell{12, 10}));
    EXPECT_EQ(bestFor(unit, 12, 10, 0, true, {0, 0, 10, 30}), (Cell{9, 10}));
    EXPECT_EQ(bestFor(unit, -4, 35, 0), (Cell{0, 29}));
}

// Where nothing better lies within reach, the start cell clamped into the bounds is kept
// only where the unit may stand on it (a building closes to vehicles and units that cannot
// move, a held cell to all), else the unit keeps its own cell; placed there, no unit
// stands where a save of the battle would be refused.
TEST_F(PlacementFallback, TheClampedCellIsKeptOnlyWhereTheUnitMayStand)
{
    enum Offered { OPEN, BUILDING, HELD };
    struct Case {
        const char* name;
        int unitTypeId;
        Offered offered;
        bool keepsItsCell;
    };
    const Case cases[] = {
        {"a pillbox offered a building", kPillbox, BUILDING, true},
        {"a towed mortar offered a building", kTowedMortar, BUILDING, true},
        {"a tank offered a building", kTank, BUILDING, true},
        {"a rifle squad offered a building", kRifleSquad, BUILDING, false},
        {"a towed mortar offered a held cell", kTowedMortar, HELD, true},
        {"a towed mortar offered open ground", kTowedMortar, OPEN, false},
    };
    const auto rowOf = [](std::size_t index) { return 2 * static_cast<int>(index) + 1; };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].offered == BUILDING)
            world.cells[rowOf(i)][kNearest].terrain = TERRAIN_BUILDING_FIRST;
    }
    initOccupancyLayers(world);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const int row = rowOf(i);
        if (c.offered == HELD)
            addUnit(kTank, SIDE_A, kNearest, row);
        Unit& unit = addUnit(c.unitTypeId, SIDE_A, kOutside, row);
        const Cell chosen = fallbackFor(unit);
        EXPECT_EQ(chosen, (Cell{c.keepsItsCell ? kOutside : kNearest, row}));
        world.placeUnitOnCell(unit, chosen.first, chosen.second);
        EXPECT_EQ(breaches(), std::vector<std::string>{});
    }
}

// On equal ground the start cell is kept; better cover within reach wins, but not beyond
// the bounds, and not on a cell another unit of the side holds.
TEST_F(Placement, TheBestPositionSeeksCoverNearby)
{
    const Unit& unit = tank();
    EXPECT_EQ(bestFor(unit, 20, 10, 3), (Cell{20, 10}));
    plant(22, 11);
    EXPECT_EQ(bestFor(unit, 20, 10, 3), (Cell{22, 11}));
    EXPECT_EQ(bestFor(unit, 20, 10, 2), (Cell{20, 10}));  // out of reach
    EXPECT_EQ(bestFor(unit, 20, 10, 3, true, {0, 0, 22, 30}), (Cell{20, 10}));
    updateCellOccupancy(world, 22, 11, 1, SIDE_A, false, true);
    EXPECT_EQ(bestFor(unit, 20, 10, 3), (Cell{20, 10}));
}

TEST_F(Placement, ADugInUnitThatSeesItsTargetKeepsItsCell)
{
    Unit& unit = tank();
    world.mode = GAMEMODE_BATTLE;
    plant(unit.cellX + 1, unit.cellY);
    unit.coverState = COVER_DUG_IN;
    EXPECT_EQ(bestFor(unit, unit.cellX, unit.cellY, 3, false), (Cell{unit.cellX, unit.cellY}));
    unit.coverState = COVER_NONE;
    EXPECT_EQ(bestFor(unit, unit.cellX, unit.cellY, 3, false), (Cell{unit.cellX + 1, unit.cellY}));
}

TEST_F(Placement, PlacingAUnitMovesItsOccupancyAndResetsItsPosition)
{
    world.mission = MISSION_DEFEND;  // side A digs in on ground that allows it
    world.defence = 1;
    world.setupDeploymentZones();
    Unit& unit = tank();
    const Cell from{unit.cellX, unit.cellY};
    unit.areaTargetX = 20;
    unit.areaTargetY = 20;
    world.hqLineTimer = 3.0f;
    world.placeUnitOnCell(unit, 4, 20);

    EXPECT_EQ((Cell{unit.cellX, unit.cellY}), (Cell{4, 20}));
    EXPECT_FLOAT_EQ(unit.posX, 4 * 48 + 24);
    EXPECT_EQ((Cell{unit.destX, unit.destY}), (Cell{4, 20}));
    EXPECT_EQ(world.cells[20][4].occupant, &unit);
    EXPECT_EQ(world.cells[from.second][from.first].occupant, nullptr);
    EXPECT_EQ(world.blockedA[4][20], 1);
    EXPECT_EQ(world.blockedA[from.first][from.second], 0);
    EXPECT_EQ(unit.areaTargetX, -2);
    EXPECT_EQ(world.hqLineTimer, 0.0f);
    EXPECT_EQ(unit.coverState, COVER_DUG_IN);
    EXPECT_GT(unit.terrainSpeedFactor, 0.0f);

    world.placeUnitOnCell(unit, 40, 5);  // off the map: it stays
    EXPECT_EQ(unit.cellX, 4);
}

// A unit moved away from a cell that another unit stands on too (as a set-up may leave
// them) lets it go without opening it: the other still holds it.
TEST_F(Placement, AUnitMovedOffASharedCellLeavesItClosedForTheOther)
{
    Unit& first = tank();
    Unit& second = *world.units[1];
    const Cell shared{first.cellX, first.cellY};
    world.placeUnitOnCell(second, shared.first, shared.second);
    world.placeUnitOnCell(first, 4, 20);
    EXPECT_EQ(world.blockedA[shared.first][shared.second], 1);
    world.placeUnitOnCell(second, 5, 20);
    EXPECT_EQ(world.blockedA[shared.first][shared.second], 0);
}

// Units whose new cell would leave the zone stay; the others move.
TEST_F(Placement, DraggingStopsAtTheZoneBoundary)
{
    Formation& formation = spawn(kTankPlatoon);
    std::vector<Unit*> tanks;
    for (int i = 0; i < 3; ++i) {
        Unit& unit = *formation.members[static_cast<std::size_t>(i)];
        world.placeUnitOnCell(unit, 6 + i, 12);
        unit.selected = 1;
        tanks.push_back(&unit);
    }
    world.moveSelectedInDeployment(2, 1);
    EXPECT_EQ((Cell{tanks[0]->cellX, tanks[0]->cellY}), (Cell{8, 13}));
    EXPECT_EQ((Cell{tanks[1]->cellX, tanks[1]->cellY}), (Cell{9, 13}));
    EXPECT_EQ((Cell{tanks[2]->cellX, tanks[2]->cellY}), (Cell{8, 12}));  // column 10 is outside
    EXPECT_EQ(tanks[0]->followsFormation, 0);  // placed by hand, it leaves the formation's moves
}

TEST_F(Placement, ADraggedFormationFormsUpAtItsNewPlace)
{
    Formation& formation = spawn(kRiflePlatoon);
    formation.update(0.1f, world);
    formation.select(world);
    const Cell leader{formation.cellX, formation.cellY};
    world.moveSelectedInDeployment(-3, 4);
    EXPECT_EQ((Cell{formation.destX, formation.destY}), (Cell{leader.first - 3, leader.second + 4}));
    EXPECT_EQ((Cell{formation.cellX, formation.cellY}), (Cell{leader.first - 3, leader.second + 4}));

    world.moveSelectedInDeployment(20, 0);  // outside zone A: it stays
    EXPECT_EQ(formation.destX, leader.first - 3);
}

TEST_F(Placement, BothSidesFaceEachOtherAcrossTheMap)
{
    spawn(kTankPlatoon, SIDE_A);
    spawn(kTankPlatoon, SIDE_B);
    const std::pair<float, float> facings[] = {{90.0f, 270.0f}, {180.0f, 0.0f}, {0.0f, 180.0f}, {270.0f, 90.0f}};
    for (int edge = 1; edge <= 4; ++edge) {
        world.playerStartEdge = edge;
        world.setInitialFacing();
        const auto [facingA, facingB] = facings[edge - 1];
        const Unit& unitA = *world.units.front();
        const Unit& unitB = *world.units.back();
        EXPECT_EQ(unitA.hullHeading, facingA) << edge;
        EXPECT_EQ(unitA.turretHeading, facingA) << edge;
        EXPECT_EQ(unitA.desiredTurretHeading, facingA) << edge;
        EXPECT_EQ(unitB.hullHeading, facingB) << edge;
        EXPECT_EQ(unitB.scanTimer, 2.0f) << edge;
        EXPECT_EQ(world.formations.front()->heading, facingA) << edge;
        EXPECT_EQ(world.formations.back()->heading, facingB) << edge;
    }
}

// A team carried when the sides are turned faces the enemy with the side that owns it.
TEST_F(Placement, ACarriedTeamFacesTheWayOfItsOwnSide)
{
    Formation& platoonA = spawn(kMechanizedPlatoon, SIDE_A);
    Formation& platoonB = spawn(kMechanizedPlatoon, SIDE_B);
    platoonA.assignTransports(false, world);
    platoonB.assignTransports(false, world);
    const Unit& teamA = *platoonA.members[1];
    const Unit& teamB = *platoonB.members[1];
    ASSERT_EQ(teamA.side, SIDE_A_PASSENGER);
    ASSERT_EQ(teamB.side, SIDE_B_PASSENGER);
    world.playerStartEdge = EDGE_WEST;
    world.setInitialFacing();
    EXPECT_EQ(teamA.hullHeading, 90.0f);
    EXPECT_EQ(teamB.hullHeading, 270.0f);
}

// While deploying a formation is placed at once, its line across its heading and its
// members facing that way.
TEST_F(Placement, DeployingPlacesTheMembersOnALineAtOnce)
{
    Formation& formation = spawn(kTankPlatoon);
    formation.heading = 0.0f;
    formation.deployAt(5, 15, -1, -1, false, world);
    std::vector<Cell> cells;
    for (int i = 0; i < 4; ++i) {
        const Unit& unit = *formation.members[static_cast<std::size_t>(i)];
        cells.emplace_back(unit.cellX, unit.cellY);
        EXPECT_EQ(unit.hullHeading, 0.0f) << i;
    }
    EXPECT_EQ(cells, (std::vector<Cell>{{5, 15}, {1, 15}, {9, 15}, {0, 15}}));  // the last clamped into zone A
    EXPECT_EQ((Cell{formation.cellX, formation.cellY}), (Cell{5, 15}));
}
