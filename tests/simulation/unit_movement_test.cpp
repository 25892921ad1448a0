// Tests of unit movement: speed, turning, turret sweeps, following a path, blocked nodes, obstacles and bogging, timers and the slow tick.
#include "simulation/movement_battle.h"

#include "database/database_words.h"
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "formations/roster_formation.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/sprite_effect.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/world_geometry.h"
#include "simulation/damage.h"
#include "simulation/morale.h"
#include "simulation/obstacle.h"
#include "simulation/unit_movement.h"
#include "simulation/weapon_fire.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <tuple>

namespace {

float centre(int cell) { return static_cast<float>(cell) * kCellSizeF + 24.0f; }

class Movement : public MovementBattle {
protected:
    // A unit of the type whose roster record carries the damage points.
    Unit& placeDamaged(int unitTypeId, float damagePoints, int column, int row)
    {
        RosterUnit roster(world, unitTypeId, SIDE_A, true);
        roster.damagePoints = damagePoints;
        ++world.lastId;
        auto unit = std::make_unique<Unit>(world, world.lastId, roster, SIDE_A, false, false, nullptr);
        unit->placeOnCell(world, column, row);
        unit->snapToCellCentre();
        const std::uint8_t terrain = world.cells[row][column].terrain;
        unit->setTerrainSpeedFactor(world.terrainTypes.effectiveSpeedFactor[terrain][unit->isVehicle ? 1 : 0], world);
        world.units.push_back(std::move(unit));
        return *world.units.back();
    }

    // An obstacle of side B laid before the battle, so that nobody has looked for it yet.
    void layUnseen(int obstacle, int column, int row)
    {
        world.mode = GAMEMODE_DEPLOYMENT;
        world.placeObstacle(obstacle, SIDE_B, column, row, false);
        world.mode = GAMEMODE_BATTLE;
    }

    bool mineBlastShown() const
    {
        return std::any_of(world.spriteEffects.begin(), world.spriteEffects.end(),
                           [](const auto& effect) { return effect->type == SPRITE_EFFECT_MINE_BLAST; });
    }

    // The unit heads east toward a point far off, as if on its way to the next cell.
    static void driveEast(Unit& unit)
    {
        unit.hullHeading = unit.desiredHullHeading = unit.turretHeading = unit.desiredTurretHeading = 90.0f;
        unit.pathCellX = unit.cellX + 1;
        unit.setStepTarget(unit.posX + 1000.0f, unit.posY);
        unit.setMoving(true);
    }

    // The unit, facing east, sent along its row to the column and driven until it has
    // crossed into the next cell, before it gets to its step target there.
    void driveAcrossTheNextBorderEast(Unit& unit, int toColumn)
    {
        unit.hullHeading = unit.desiredHullHeading = 90.0f;
        ASSERT_TRUE(world.requestUnitPath(unit, toColumn, unit.cellY, false));
        framesUntilAcrossTheBorderEast(unit);
    }

    // Frames (at most 400) until the unit heading east stands beyond its cell's east border.
    void framesUntilAcrossTheBorderEast(Unit& unit)
    {
        const float border = static_cast<float>(cellCorner(unit.cellX + 1));
        for (int frame = 0; frame < 400 && unit.posX <= border; ++frame)
            frames(1);
    }

    // Frames until the unit stands still at its destination (at most 2000); the path cells
    // it took on its way.
    std::set<std::pair<int, int>> pathCellsUntilThere(Unit& unit)
    {
        std::set<std::pair<int, int>> taken;
        for (int frame = 0; frame < 2000 && (unit.moving || unit.cellX != unit.destX || unit.cellY != unit.destY);
             ++frame) {
            frames(1);
            taken.insert({unit.pathCellX, unit.pathCellY});
        }
        return taken;
    }

    // Its crew abandons it, as a rout does.
    void abandon(Unit& unit)
    {
        unit.pendingMoraleState = MORALE_ROUTED;
        applyPendingMoraleState(world, unit);
    }

    // A hit that knocks it out.
    void knockOut(Unit& unit)
    {
        Hit kill;
        kill.unit = &unit;
        kill.penetration = 10000.0f;
        kill.face = HIT_FACE_FRONT_HULL;
        kill.direct = true;
        resolveHit(world, kill);
    }

    // A corridor along row 1 with a niche above its fourth cell, (3, 0), and a carrier on its
    // way east from (2, 1) to (3, 1), out over the corner in the niche: cutting it.
    Unit& carrierOverTheCornerOfANiche()
    {
        lay({"XXX.XXXXXXX",
             "...........",
             "XXXXXXXXXXX"});
        Unit& carrier = place(kCarrier, SIDE_A, 2, 1);
        driveAcrossTheNextBorderEast(carrier, 8);
        EXPECT_EQ(std::make_pair(carrier.cellX, carrier.pathCellX), std::make_pair(2, 3));
        carrier.posY = static_cast<float>(cellCorner(1)) - 20.0f;  // over the corner, a cell up
        return carrier;
    }

    static void step(Unit& unit, World& world, int frames, float dt = 0.1f)
    {
        for (int frame = 0; frame < frames; ++frame)
            unit.update(dt, dt, world);
    }

    // Re-seeds the generator with the first seed whose next draws pass the test.
    static void seedWhere(const std::function<bool()>& draws)
    {
        for (std::uint32_t seed = 1; seed < 100000; ++seed) {
            platform::srand(seed);
            if (draws()) {
                platform::srand(seed);
                return;
            }
        }
        FAIL() << "no seed gives those draws";
    }
};

// ---- Speed ------------------------------------------------------------------------------

struct SpeedCase {
    const char* name;
    std::uint8_t terrain;
    float damagePoints;  // the sample tank survives 8 points: above 4 is heavy damage
    int order;
    float share;  // of the forward limit; the reverse limit is used whole
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

class SpeedByTerrainAndDamage : public Movement, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedByTerrainAndDamage, TheUnitSettlesAtItsShareOfTheLimit)
{
    const SpeedCase& c = GetParam();
    world.cells[5][5].terrain = c.terrain;
    Unit& tank = placeDamaged(kTank, c.damagePoints, 5, 5);
    tank.moveOrder = c.order;
    tank.reversing = c.order == ORDER_REVERSE ? 1 : 0;
    tank.speedShare = c.share;
    driveEast(tank);
    tank.moveOrder = c.order;  // driving east with the hull turned toward the target
    if (c.order == ORDER_REVERSE)
        tank.hullHeading = tank.desiredHullHeading = 270.0f;
    step(tank, world, 200);

    const float terrainFactor = world.terrainTypes.effectiveSpeedFactor[c.terrain][1];
    const float damage = tank.damageFactor();
    const float limit = c.order == ORDER_REVERSE ? 4.0f * damage * 1.6f : 13.4f * damage * 1.6f * c.share;
    EXPECT_NEAR(tank.speed, terrainFactor * limit, 1e-3f);
    EXPECT_NEAR(tank.maxSpeedPx, 13.4f * damage * 1.6f, 1e-4f);
    // It drove east, backwards in reverse.
    EXPECT_GT(tank.posX, centre(5) + 100.0f * terrainFactor);
    EXPECT_FLOAT_EQ(tank.hullHeading, c.order == ORDER_REVERSE ? 270.0f : 90.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Movement, SpeedByTerrainAndDamage,
    testing::Values(SpeedCase{"plain", TERRAIN_PLAIN, 0.0f, ORDER_ADVANCE, 0.5f},
                    SpeedCase{"road_fast", TERRAIN_PAVED_ROAD, 0.0f, ORDER_FAST, 1.0f},
                    SpeedCase{"forest", TERRAIN_FOREST_CONIFEROUS, 0.0f, ORDER_ADVANCE, 0.5f},
                    SpeedCase{"light_damage", TERRAIN_PLAIN, 2.0f, ORDER_ADVANCE, 0.5f},
                    SpeedCase{"heavy_damage", TERRAIN_PLAIN, 6.0f, ORDER_ADVANCE, 0.5f},
                    SpeedCase{"reverse", TERRAIN_PLAIN, 0.0f, ORDER_REVERSE, 0.5f},
                    SpeedCase{"scout", TERRAIN_PLAIN, 0.0f, ORDER_SCOUT, 0.25f}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(Movement, SpeedRisesAndFallsByTheAcceleration)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    driveEast(tank);
    const float rate = 1.5f * 1.6f;
    step(tank, world, 1, 0.5f);
    EXPECT_NEAR(tank.speed, rate * 0.5f, 1e-4f);
    EXPECT_NEAR(tank.speedLastFrame, tank.speed, 1e-6f);
    step(tank, world, 40);
    const float cruising = tank.speed;
    // Suppression slows it down at the same rate, less so for a trained crew.
    tank.suppression = 50.0f;
    step(tank, world, 1, 0.5f);
    EXPECT_NEAR(tank.speed, cruising - rate * 0.5f, 1e-4f);
    for (int frame = 0; frame < 40; ++frame) {
        tank.suppression = 50.0f;  // it wears off between frames
        step(tank, world, 1);
    }
    const float s = 0.5f * cruising;
    EXPECT_NEAR(tank.speed, cruising - (s - tank.training / 100.0f * s * 0.5f), 0.05f);
}

TEST_F(Movement, AFormationPaceCapsTheSpeedAndTheFatigueRatio)
{
    Unit& team = place(kRifleSquad, SIDE_A, 5, 5);
    team.formationPaced = 1;
    team.paceLimit = 1.0f;
    driveEast(team);
    step(team, world, 50);
    EXPECT_NEAR(team.speed, 1.0f, 1e-5f);
    EXPECT_NEAR(team.speedRatio, 1.0f / team.attainableSpeed, 1e-5f);
    EXPECT_GT(team.fatigue, 0.0f);
}

// Moving troops tire: twice as fast in the heat, four times more at a run.
TEST_F(Movement, HeatAndRunningTireTheTroops)
{
    auto fatigueAfterMarch = [&](int temperature, int order) {
        world.temperature = temperature;
        Unit& team = place(kRifleSquad, SIDE_A, 5, 5);
        team.training = 50.0f;
        driveEast(team);
        team.moveOrder = order;
        team.speedRatio = 0.5f;
        team.update(1.0f, 1.0f, world);
        return team.fatigue;
    };
    const float temperate = fatigueAfterMarch(2, ORDER_ADVANCE);
    EXPECT_NEAR(temperate, 0.02f * 0.5f * 0.75f, 1e-6f);
    EXPECT_NEAR(fatigueAfterMarch(4, ORDER_ADVANCE), 2.0f * temperate, 1e-6f);
    EXPECT_NEAR(fatigueAfterMarch(4, ORDER_FAST), 8.0f * temperate, 1e-6f);
}

// ---- Turning ----------------------------------------------------------------------------

struct TurnCase {
    const char* name;
    float from;
    float to;
    float dt;
    float expected;
};

class HullTurning : public Movement, public testing::WithParamInterface<TurnCase> {};

// The tank turns 32 degrees a second on open ground, where its cell turn factor is
// 0.5 + half the terrain factor.
TEST_P(HullTurning, TurnsTheShorterWayAndStopsOnTheHeading)
{
    const TurnCase& c = GetParam();
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.cellSpeedFactor = 1.0f;
    tank.turretTraverseRate = 0.0f;  // the turret's own drive stands still
    tank.hullHeading = tank.turretHeading = tank.desiredTurretHeading = c.from;
    tank.facingOrder = c.to;
    tank.update(c.dt, c.dt, world);
    EXPECT_NEAR(tank.hullHeading, c.expected, 1e-3f);
    EXPECT_EQ(tank.turning, tank.hullHeading == c.to ? 0 : 1);
    // An unstabilised turret turns with the hull.
    EXPECT_NEAR(tank.turretHeading, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Movement, HullTurning,
    testing::Values(TurnCase{"through_north_clockwise", 350.0f, 10.0f, 0.125f, 354.0f},
                    TurnCase{"lands_exactly_past_north", 350.0f, 10.0f, 1.0f, 10.0f},
                    TurnCase{"half_turn_goes_through_north", 10.0f, 190.0f, 0.125f, 6.0f},
                    TurnCase{"half_turn_back_goes_through_north", 190.0f, 10.0f, 0.125f, 194.0f},
                    TurnCase{"counter_clockwise", 90.0f, 60.0f, 0.125f, 86.0f},
                    TurnCase{"never_past_the_heading", 90.0f, 93.0f, 0.5f, 93.0f}),
    [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

TEST_F(Movement, AnImmobilisedVehicleCannotTurnButATeamCan)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    Unit& team = place(kRifleSquad, SIDE_A, 7, 5);
    for (Unit* unit : {&tank, &team}) {
        unit->immobilised = 1;
        unit->hullHeading = 0.0f;
        unit->facingOrder = 40.0f;
        unit->update(0.1f, 0.1f, world);
    }
    EXPECT_FLOAT_EQ(tank.hullHeading, 0.0f);
    EXPECT_EQ(tank.turning, 0);
    EXPECT_GT(team.hullHeading, 0.0f);
}

// While its hull turns the unit does not drive on.
TEST_F(Movement, AUnitTurningOnTheSpotSlowsToAHalt)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    driveEast(tank);
    step(tank, world, 30);
    ASSERT_GT(tank.speed, 0.0f);
    tank.setStepTarget(tank.posX, tank.posY - 1000.0f);  // due north now
    tank.update(0.5f, 0.5f, world);
    EXPECT_EQ(tank.turning, 1);
    EXPECT_EQ(tank.attainableSpeed, 0.0f);
    step(tank, world, 30);
    EXPECT_EQ(tank.turning, 0);
    EXPECT_NEAR(tank.hullHeading, bearing(tank.posX, tank.posY, tank.stepTargetX, tank.stepTargetY), 1e-3f);
}

TEST_F(Movement, AnIdleTurretSweepsItsArcAndTurnsAboutAtTheEdges)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.hullHeading = tank.desiredHullHeading = tank.turretHeading = tank.desiredTurretHeading = 90.0f;
    tank.scanTimer = 2.0f;
    step(tank, world, 19);
    EXPECT_EQ(tank.scanState, 0);
    std::set<int> edgesReached;
    for (int frame = 0; frame < 400; ++frame) {
        tank.update(0.1f, 0.1f, world);
        EXPECT_GE(tank.turretHeading, 45.0f - 1e-3f);
        EXPECT_LE(tank.turretHeading, 135.0f + 1e-3f);
        if (std::fabs(tank.turretHeading - 45.0f) < 1.0f)
            edgesReached.insert(45);
        if (std::fabs(tank.turretHeading - 135.0f) < 1.0f)
            edgesReached.insert(135);
    }
    EXPECT_EQ(edgesReached, (std::set<int>{45, 135}));
    // A target stops the sweep; it waits 2 s after the turret has come to rest.
    tank.targetUnit = &tank;
    tank.update(0.1f, 0.1f, world);
    EXPECT_EQ(tank.scanState, 0);
    EXPECT_FLOAT_EQ(tank.scanTimer, 2.0f);
}

// ---- Arriving and following a path -----------------------------------------------------

// Driving back into its own cell (after a halt out in a third cell), a unit comes to rest
// at its step target there without entering the cell again.
TEST_F(Movement, AUnitOnItsPathCellComesToRestWithoutEnteringItAgain)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.terrainSpeedFactor = 0.5f;  // an entry would take the plain's again
    tank.setMoving(true);
    tank.setStepTarget(tank.posX + 15.0f, tank.posY);
    tank.update(0.1f, 0.1f, world);
    EXPECT_EQ(tank.moving, 1);
    tank.setStepTarget(tank.posX + 5.0f, tank.posY);
    tank.update(0.1f, 0.1f, world);
    EXPECT_EQ(tank.arrived, 1);
    EXPECT_EQ(tank.moving, 0);
    EXPECT_FLOAT_EQ(tank.terrainSpeedFactor, 0.5f);
    EXPECT_EQ(std::make_pair(tank.cellX, tank.pathCellX), std::make_pair(5, 5));
}

TEST_F(Movement, APathIsDrivenThroughCellBordersToTheLastCellsCentre)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    ASSERT_TRUE(world.requestUnitPath(tank, 6, 5, false));
    std::vector<std::pair<float, float>> stepTargets;
    std::vector<int> pathCells;
    for (int frame = 0; frame < 2000 && !(tank.cellX == 6 && !tank.moving); ++frame) {
        frames(1);
        if (stepTargets.empty() || stepTargets.back() != std::make_pair(tank.stepTargetX, tank.stepTargetY))
            stepTargets.emplace_back(tank.stepTargetX, tank.stepTargetY);
        if (pathCells.empty() || pathCells.back() != tank.pathCellX)
            pathCells.push_back(tank.pathCellX);
        // The unit holds its cell and the one it drives to, and nothing else.
        std::vector<std::pair<int, int>> held{{tank.cellX, tank.cellY}};
        if (tank.pathCellX != tank.cellX)
            held.emplace_back(tank.pathCellX, tank.pathCellY);
        std::sort(held.begin(), held.end());
        ASSERT_EQ(occupiedByA(), held) << "frame " << frame;
        ASSERT_EQ(world.cells[tank.cellY][tank.cellX].occupant, &tank);
    }
    EXPECT_EQ(pathCells, (std::vector<int>{3, 4, 5, 6}));
    const std::vector<std::pair<float, float>> expected{
        {3 * kCellSizeF + kCellSizeF, centre(5)}, {4 * kCellSizeF + kCellSizeF, centre(5)}, {5 * kCellSizeF + kCellSizeF, centre(5)},
        {centre(6), centre(5)}};
    EXPECT_EQ(stepTargets, expected);
    EXPECT_EQ(tank.cellX, 6);
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_NONE);
    EXPECT_NEAR(tank.posX, centre(6), 10.0f);
    EXPECT_EQ(tank.arrived, 1);
}

TEST_F(Movement, AOneNodePathEndsOnTheCellCentre)
{
    Unit& team = place(kRifleSquad, SIDE_A, 2, 5);
    ASSERT_TRUE(world.requestUnitPath(team, 3, 6, false));
    frames(1);
    EXPECT_FLOAT_EQ(team.stepTargetX, centre(3));
    EXPECT_FLOAT_EQ(team.stepTargetY, centre(6));
    driveUntilThere(team);
    EXPECT_EQ(team.cellX, 3);
    EXPECT_EQ(team.cellY, 6);
}

TEST_F(Movement, AReverseMoveDrivesBackwardsAtTheReverseLimit)
{
    Unit& tank = place(kTank, SIDE_A, 8, 5);
    tank.hullHeading = tank.desiredHullHeading = 90.0f;
    tank.reversing = 1;
    ASSERT_TRUE(world.requestUnitPath(tank, 5, 5, false));
    frames(1);
    EXPECT_EQ(tank.moveOrder, ORDER_REVERSE);
    frames(100);
    EXPECT_FLOAT_EQ(tank.hullHeading, 90.0f);
    EXPECT_NEAR(tank.speed, tank.terrainSpeedFactor * tank.maxSpeedReversePx, 1e-4f);
    driveUntilThere(tank);
    EXPECT_EQ(tank.cellX, 5);
}

// ---- Halting ----------------------------------------------------------------------------

// The cells closed in one side's occupied layer, as (column, row).
std::vector<std::pair<int, int>> closedCells(const GridLayer<std::uint8_t>& layer, const World& world)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            if (layer[column][row])
                cells.emplace_back(column, row);
        }
    }
    return cells;
}

struct HaltCase {
    const char* name;
    void (*halt)(World&, Unit&);
};

void PrintTo(const HaltCase& halt, std::ostream* out) { *out << halt.name; }

// Where the halt finds the tank on its way east from (2, r) to the node (3, r): still on
// its own cell turning toward the node; across the border inside the node's cell; or, as
// when cutting a corner, in the third cell (3, r - 1), free or held by a carrier.
enum class HaltPlace { turningOnItsCell, insideTheNextCell, inAThirdCell, inAThirdCellAnotherHolds };

const char* haltPlaceName(HaltPlace where)
{
    switch (where) {
    case HaltPlace::turningOnItsCell: return "TurningOnItsCell";
    case HaltPlace::insideTheNextCell: return "InsideTheNextCell";
    case HaltPlace::inAThirdCell: return "InAThirdCell";
    default: return "InAThirdCellAnotherHolds";
    }
}

void PrintTo(HaltPlace where, std::ostream* out) { *out << haltPlaceName(where); }

class HaltWhereItStands : public Movement,
                          public testing::WithParamInterface<std::tuple<HaltCase, HaltPlace>> {
protected:
    static constexpr int kTrials = 15;  // a mine goes off one time in three

    HaltWhereItStands()
    {
        lay(std::vector<std::string>(3 * kTrials + 3, std::string(16, '.')));
        enemy = &place(kTank, SIDE_B, 14, 1);
    }

    // The tank of one trial on its row, on its way east, where the halt is to find it.
    Unit& tankOnItsWay(int row, HaltPlace where)
    {
        Unit& tank = place(kTank, SIDE_A, 2, row);
        tank.hullHeading = tank.desiredHullHeading = where == HaltPlace::turningOnItsCell ? 0.0f : 90.0f;
        tank.addWaypoint(ORDER_CONTACT, true, 6, row, 0.0f);
        world.runUnitWaypoints(tank);
        if (where == HaltPlace::turningOnItsCell) {
            frames(3);
            EXPECT_EQ(tank.turning, 1);
        } else {
            framesUntilAcrossTheBorderEast(tank);
        }
        if (where == HaltPlace::inAThirdCell || where == HaltPlace::inAThirdCellAnotherHolds)
            tank.posY = static_cast<float>(cellCorner(row)) - 20.0f;  // over the corner, a cell up
        EXPECT_EQ(std::make_pair(tank.cellX, tank.pathCellX), std::make_pair(2, 3));
        return tank;
    }

    // Minefields nobody has looked for yet under the node's cell and the third cell.
    void mineAround(int row)
    {
        layUnseen(OBSTACLE_MINES, 3, row);
        layUnseen(OBSTACLE_MINES, 3, row - 1);
    }

    Unit* enemy = nullptr;
};

// Whatever halts it, the tank comes to rest within the arrival reach of the one cell it
// holds, and a mine its halt sets off hits it as one met on arriving would:
// - short of the border it keeps its own cell and frees the node (taking the node without
//   moving would carry it a cell farther off at every halt);
// - across the border it takes the node's cell at once (an immobilised tank would
//   otherwise never leave the cell behind);
// - in a third cell it takes that cell, or, when a carrier has it, drives back into its
//   own (immobilised, it is set down at its own cell's edge).
TEST_P(HaltWhereItStands, TheUnitRestsInTheOneCellItHolds)
{
    const auto& [halt, where] = GetParam();
    const bool thirdCellHeld = where == HaltPlace::inAThirdCellAnotherHolds;
    const bool entersAMinedCell = where == HaltPlace::insideTheNextCell || where == HaltPlace::inAThirdCell;
    bool mineWentOff = false;
    for (int trial = 0; trial < kTrials && !mineWentOff; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int row = 3 * trial + 3;
        const std::pair<int, int> own{2, row};
        const std::pair<int, int> third{3, row - 1};
        Unit* carrier = thirdCellHeld ? &place(kCarrier, SIDE_A, third.first, third.second) : nullptr;
        mineAround(row);
        Unit& tank = tankOnItsWay(row, where);
        const std::pair<int, int> held = where == HaltPlace::insideTheNextCell ? std::make_pair(3, row)
                                         : where == HaltPlace::inAThirdCell     ? third
                                                                                : own;
        platform::srand(static_cast<std::uint32_t>(trial + 1));
        tank.contactUnit = enemy;
        halt.halt(world, tank);
        mineWentOff = tank.hazardPenetration >= 1.0f;
        EXPECT_EQ(mineWentOff && !entersAMinedCell, false);
        frames(1);
        if (mineWentOff) {
            EXPECT_TRUE(tank.reportedObstacle || !tank.operational) << "the mine's hit";
            EXPECT_EQ(tank.immobilised || !tank.operational, true);
            EXPECT_FLOAT_EQ(tank.hazardPenetration, 0.0f);
        }
        frames(300);
        if (!tank.operational)
            continue;
        EXPECT_EQ(std::make_pair(tank.cellX, tank.cellY), held);
        EXPECT_EQ(std::make_pair(tank.pathCellX, tank.pathCellY), held);
        EXPECT_EQ(world.cells[held.second][held.first].occupant, &tank);
        EXPECT_EQ(tank.moving, 0);
        EXPECT_TRUE(standsWithinReachOfCell(tank, held.first, held.second))
            << "at " << tank.posX << ", " << tank.posY;
        for (const std::pair<int, int>& cell : {own, std::make_pair(3, row), third}) {
            const bool closed = cell == held || (carrier && cell == third);
            EXPECT_EQ(world.occupiedA[cell.first][cell.second], closed ? 1 : 0) << cell.first << ", " << cell.second;
        }
        if (carrier) {
            EXPECT_EQ(world.cells[third.second][third.first].occupant, carrier);
        }
        if (std::string(halt.name) != "retreat") {
            EXPECT_EQ(std::make_pair(tank.destX, tank.destY), held);
        }
    }
    EXPECT_EQ(mineWentOff, entersAMinedCell) << "no mine went off in " << kTrials << " halts";
}

INSTANTIATE_TEST_SUITE_P(
    Movement, HaltWhereItStands,
    testing::Combine(
        testing::Values(HaltCase{"stop", [](World& w, Unit& u) { u.stop(w); }},
                        HaltCase{"contact", [](World& w, Unit& u) { w.runUnitWaypoints(u); }},
                        HaltCase{"immobilised", [](World& w, Unit& u) { ASSERT_TRUE(w.immobiliseUnit(u)); }},
                        HaltCase{"retreat",
                                 [](World& w, Unit& u) {
                                     u.pendingMoraleState = MORALE_RETREATING;
                                     applyPendingMoraleState(w, u);
                                     ASSERT_EQ(u.moraleState, MORALE_RETREATING);
                                 }}),
        testing::Values(HaltPlace::turningOnItsCell, HaltPlace::insideTheNextCell, HaltPlace::inAThirdCell,
                        HaltPlace::inAThirdCellAnotherHolds)),
    [](const testing::TestParamInfo<std::tuple<HaltCase, HaltPlace>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + haltPlaceName(std::get<1>(info.param));
    });

// A tank abandoned or knocked out just across the border lies in the node's cell: the
// abandoned hull closes that cell alone, to both sides, and others drive round it; a
// knocked-out one closes nothing.
TEST_F(Movement, AVehicleLeavingPlayInsideItsNextCellLiesThere)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    driveAcrossTheNextBorderEast(tank, 6);
    ASSERT_EQ(std::make_pair(tank.cellX, tank.pathCellX), std::make_pair(2, 3));
    abandon(tank);
    ASSERT_EQ(tank.side, SIDE_NONE);
    EXPECT_EQ(std::make_pair(tank.cellX, tank.cellY), std::make_pair(3, 5));
    EXPECT_EQ(closedCells(world.blockedA, world), (std::vector<std::pair<int, int>>{{3, 5}}));
    EXPECT_EQ(closedCells(world.blockedB, world), (std::vector<std::pair<int, int>>{{3, 5}}));

    // Ordered through the wreck's cell, a tank of either side goes round it.
    for (const int side : {SIDE_A, SIDE_B}) {
        Unit& other = place(kTank, side, 0, 5);
        ASSERT_TRUE(world.requestUnitPath(other, 6, 5, false));
        const std::set<std::pair<int, int>> entered = pathCellsUntilThere(other);
        EXPECT_EQ(std::make_pair(other.cellX, other.cellY), std::make_pair(6, 5)) << "side " << side;
        EXPECT_EQ(entered.count({3, 5}), 0u) << "side " << side;
        // Out of the next one's way.
        updateCellOccupancy(world, 6, 5, 0, side, false, true);
        world.cells[5][6].occupant = nullptr;
        world.units.pop_back();
    }

    Unit& victim = place(kCarrier, SIDE_A, 2, 8);
    driveAcrossTheNextBorderEast(victim, 6);
    ASSERT_EQ(std::make_pair(victim.cellX, victim.pathCellX), std::make_pair(2, 3));
    knockOut(victim);
    ASSERT_EQ(victim.side, SIDE_NONE);
    EXPECT_EQ(std::make_pair(victim.cellX, victim.cellY), std::make_pair(3, 8));
    EXPECT_EQ(world.blockedA[2][8], 0);
    EXPECT_EQ(world.blockedA[3][8], 0);
}

// A vehicle abandoned or knocked out while it cuts a corner out of a corridor, its next
// cell reserved and itself over the corner in a free third cell, lies in the third cell:
// the cell it drove to opens again with the one it left, so an enemy sent along the
// corridor gets past, whether or not it ever saw the vehicle.
TEST_F(Movement, AVehicleLeavingPlayInAThirdCellOpensTheCellItDroveTo)
{
    struct Case {
        const char* name;
        bool abandoned;
    };
    for (const Case& leaving : {Case{"abandoned", true}, Case{"knocked out", false}}) {
        SCOPED_TRACE(leaving.name);
        Unit& carrier = carrierOverTheCornerOfANiche();
        ASSERT_EQ(world.occupiedA[3][1], 1);
        if (leaving.abandoned)
            abandon(carrier);
        else
            knockOut(carrier);
        ASSERT_EQ(carrier.side, SIDE_NONE);
        EXPECT_EQ(std::make_pair(carrier.cellX, carrier.cellY), std::make_pair(3, 0));
        for (const std::pair<int, int>& cell : {std::make_pair(2, 1), std::make_pair(3, 1), std::make_pair(3, 0)}) {
            const int closed = leaving.abandoned && cell == std::make_pair(3, 0) ? 1 : 0;
            EXPECT_EQ(world.occupiedA[cell.first][cell.second], closed) << cell.first << ", " << cell.second;
            EXPECT_EQ(world.occupiedB[cell.first][cell.second], closed) << cell.first << ", " << cell.second;
        }

        Unit& enemy = place(kTank, SIDE_B, 0, 1);
        enemy.hullHeading = enemy.desiredHullHeading = 90.0f;
        ASSERT_TRUE(world.requestUnitPath(enemy, 10, 1, false));
        driveUntilThere(enemy, 3000);
        EXPECT_EQ(std::make_pair(enemy.cellX, enemy.cellY), std::make_pair(10, 1));
        world.units.clear();
    }
}

// A carrier abandoned over a corner in a free third cell sets its team down at once: the
// team lands beside it, never in the third cell, where the hull stays in the way of both
// sides for good. (The team's draws pick the carrier's own cell first one time in four.)
TEST_F(Movement, ATeamSetDownFromACarrierAbandonedOverACornerKeepsOffTheHull)
{
    constexpr std::uint32_t kTrials = 24;
    int landed = 0;
    for (std::uint32_t trial = 1; trial <= kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Unit& carrier = carrierOverTheCornerOfANiche();
        Unit& team = place(kRifleSquad, SIDE_A, 1, 1);
        world.embarkPassenger(carrier, team);
        platform::srand(trial);
        abandon(carrier);
        ASSERT_EQ(std::make_pair(carrier.cellX, carrier.cellY), std::make_pair(3, 0));
        EXPECT_EQ(world.occupiedA[3][0], 1);
        EXPECT_EQ(world.occupiedB[3][0], 1);
        if (team.side == SIDE_A) {  // else no open cell in its draws: still aboard
            ++landed;
            EXPECT_NE(std::make_pair(team.cellX, team.cellY), std::make_pair(3, 0));
            EXPECT_EQ(world.occupiedA[team.cellX][team.cellY], 1);
        }
        world.units.clear();
    }
    EXPECT_GT(landed, 0);
}

// A halt over a corner never takes a third cell that either side's layer closes while no
// unit holds it (an aircraft wreck of either side's, seen by the other or not): the tank
// drives back into its own cell, and the wreck's cell stays closed.
TEST_F(Movement, AHaltOverACornerLeavesAWrecksCellClosed)
{
    for (const int wreckSide : {SIDE_A, SIDE_B}) {
        SCOPED_TRACE("a wreck of side " + std::to_string(wreckSide));
        const int row = wreckSide == SIDE_A ? 2 : 6;
        Unit& tank = place(kTank, SIDE_A, 2, row);
        updateCellOccupancy(world, 3, row - 1, 1, wreckSide, false, true);
        driveAcrossTheNextBorderEast(tank, 6);
        ASSERT_EQ(std::make_pair(tank.cellX, tank.pathCellX), std::make_pair(2, 3));
        tank.posY = static_cast<float>(cellCorner(row)) - 20.0f;  // over the corner, a cell up
        tank.stop(world);
        frames(100);
        EXPECT_EQ(std::make_pair(tank.cellX, tank.cellY), std::make_pair(2, row));
        EXPECT_TRUE(standsWithinReachOfCell(tank, 2, row));
        EXPECT_EQ((wreckSide == SIDE_A ? world.occupiedA : world.occupiedB)[3][row - 1], 1);
    }
}

// A bogged tank just across into a mined cell: its halt on being stopped for good enters
// the cell there and then, and a mine that goes off under it then hits it at the next
// frame's end, as any halt's does; it is never shown going off for nothing.
TEST_F(Movement, AMineSetOffByTheHaltOfABoggedTankHitsIt)
{
    constexpr int kTanks = 30;
    lay(std::vector<std::string>(2 * kTanks + 1, std::string(10, '.')));
    int wentOff = 0;
    int hits = 0;
    for (int trial = 0; trial < kTanks; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int row = 2 * trial + 1;
        layUnseen(OBSTACLE_MINES, 3, row);
        Unit& tank = place(kTank, SIDE_A, 2, row);
        driveAcrossTheNextBorderEast(tank, 8);
        ASSERT_TRUE(hasCrossedIntoPathCell(tank));
        platform::srand(static_cast<std::uint32_t>(trial + 1));
        tank.hazardPenetration = -1.0f;  // bogged down for good
        world.spriteEffects.clear();
        finishUnitFrame(world, tank);
        EXPECT_EQ(tank.immobilised, 1);
        ASSERT_EQ(tank.cellX, 3);
        const bool blast = mineBlastShown();
        if (!blast)
            continue;  // the halt's entry set nothing off
        ++wentOff;
        EXPECT_GE(tank.hazardPenetration, 1.0f);
        frames(1);
        hits += tank.reportedObstacle || !tank.operational ? 1 : 0;
        EXPECT_FLOAT_EQ(tank.hazardPenetration, 0.0f);
    }
    EXPECT_GT(wentOff, 0);
    EXPECT_EQ(hits, wentOff);
}

// A tank on a contact move whose step (a long frame's) carries it into a mined cell and
// already past the border of its next node, and that is halted on contact in the same
// frame: the halt enters the node there and then, and the mine that went off on the
// arrival still hits it at the frame's end.
TEST_F(Movement, AMineSetOffOnAnArrivalHitsThoughAContactHaltFollowsInTheFrame)
{
    constexpr int kTanks = 40;
    constexpr float kDt = 0.1f;
    lay(std::vector<std::string>(2 * kTanks + 1, std::string(12, '.')));
    Unit& enemy = place(kTank, SIDE_B, 11, 0);
    enemy.operational = 0;  // only the contact it is for the tanks
    int wentOff = 0;
    int hits = 0;
    for (int trial = 0; trial < kTanks; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int row = 2 * trial + 1;
        layUnseen(OBSTACLE_MINES, 3, row);
        Unit& tank = place(kTank, SIDE_A, 2, row);
        tank.hullHeading = tank.desiredHullHeading = 90.0f;
        ASSERT_TRUE(world.requestUnitPath(tank, 8, row, false));
        tank.moveOrder = ORDER_CONTACT;
        for (int frame = 0; frame < 400 && tank.pathCellX != 3; ++frame)
            frames(1);
        ASSERT_EQ(tank.cellX, 2);
        ASSERT_EQ(tank.pathCellX, 3);
        // Its step target lies on the mined cell's far border; the step ends 5 wu beyond.
        const float border = static_cast<float>(cellCorner(4));
        ASSERT_FLOAT_EQ(tank.stepTargetX, border);
        tank.posX = border + 5.0f;
        tank.posY = tank.stepTargetY;
        tank.hullHeading = tank.desiredHullHeading = 90.0f;
        tank.speed = 0.0f;

        platform::srand(static_cast<std::uint32_t>(trial + 1));
        world.spriteEffects.clear();
        tank.update(kDt, kDt, world);
        ASSERT_EQ(tank.cellX, 3);
        world.followUnitPath(tank);
        ASSERT_EQ(tank.pathCellX, 4);
        ASSERT_TRUE(hasCrossedIntoPathCell(tank));
        tank.contactUnit = &enemy;
        world.runUnitWaypoints(tank);
        ASSERT_EQ(tank.cellX, 4);  // the halt took the node it stands in
        const bool blast = mineBlastShown();
        finishUnitFrame(world, tank);
        EXPECT_FLOAT_EQ(tank.hazardPenetration, 0.0f);
        if (!blast)
            continue;
        ++wentOff;
        hits += tank.reportedObstacle || !tank.operational ? 1 : 0;
    }
    EXPECT_GT(wentOff, 0);
    EXPECT_EQ(hits, wentOff);
}

// ---- Blocked and unsafe nodes ----------------------------------------------------------

TEST_F(Movement, AFriendOnTheNextNodeIsDrivenAround)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    Unit& friendly = place(kCarrier, SIDE_A, 4, 5);
    ASSERT_TRUE(world.requestUnitPath(tank, 6, 5, false));
    // Only now does the carrier drive onto the path.
    tank.pathCellX = 2;
    updateCellOccupancy(world, 3, 5, 0, SIDE_A, false, true);
    friendly.placeOnCell(world, 3, 5);
    friendly.snapToCellCentre();
    updateCellOccupancy(world, 4, 5, 0, SIDE_A, false, true);
    updateCellOccupancy(world, 3, 5, 1, SIDE_A, false, true);

    frames(1);
    EXPECT_EQ(tank.moving, 0);
    EXPECT_FLOAT_EQ(tank.stepTargetX, tank.posX);
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_FOUND);  // a new path round it
    driveUntilThere(tank);
    EXPECT_EQ(tank.cellX, 6);
    EXPECT_EQ(tank.cellY, 5);
    EXPECT_EQ(world.cells[5][3].occupant, &friendly);
    EXPECT_EQ(occupiedByA(), (std::vector<std::pair<int, int>>{{3, 5}, {6, 5}}));
}

TEST_F(Movement, EnemiesThatBumpIntoEachOtherAreRevealed)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    ASSERT_TRUE(world.requestUnitPath(tank, 6, 5, false));
    Unit& enemy = place(kCarrier, SIDE_B, 3, 6);
    // The enemy, unseen by side A, drives onto the node.
    updateCellOccupancy(world, 3, 6, 0, SIDE_B, false, true);
    enemy.placeOnCell(world, 3, 5);
    enemy.snapToCellCentre();
    updateCellOccupancy(world, 3, 5, 1, SIDE_B, false, true);
    ASSERT_EQ(world.occupiedA[3][5], 0);
    tank.hullHeading = tank.desiredHullHeading = 0.0f;

    frames(1);
    EXPECT_EQ(enemy.visibleToSideA, 1);
    EXPECT_FLOAT_EQ(enemy.spottedTimerA, 1.0f);
    EXPECT_EQ(tank.visibleToSideB, 1);
    EXPECT_FLOAT_EQ(tank.revealTimer, 10.0f);
    EXPECT_FLOAT_EQ(enemy.revealTimer, 9.9f);  // its own step came after
    EXPECT_EQ(world.occupiedA[3][5], 1);  // side A knows the cell is taken now
    EXPECT_EQ(world.occupiedB[2][5], 1);
    EXPECT_FLOAT_EQ(tank.desiredHullHeading, 90.0f);
    EXPECT_FLOAT_EQ(tank.desiredTurretHeading, 90.0f);
    EXPECT_EQ(tank.pathCellX, 2);
}

TEST_F(Movement, AKnownMinefieldOnTheNextNodeIsAvoidedAtOnce)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    ASSERT_TRUE(world.requestUnitPath(tank, 6, 5, false));
    tank.pathRetryTimer = 0.0f;  // found a while ago: the field is learnt of since
    world.placeObstacle(OBSTACLE_MINES, SIDE_B, 3, 5, false);
    world.cells[5][3].obstacle->knownToA = 1;
    frames(1);
    EXPECT_EQ(tank.moving, 1);
    EXPECT_EQ(tank.pathCellX, 3);
    EXPECT_NE(tank.pathCellY, 5);
    // An engineer breaches it instead.
    Unit& engineer = place(kTank, SIDE_A, 2, 8);
    engineer.ignoresObstacles = 1;
    world.placeObstacle(OBSTACLE_MINES, SIDE_B, 3, 8, false);
    world.cells[8][3].obstacle->knownToA = 1;
    ASSERT_TRUE(world.requestUnitPath(engineer, 6, 8, false));
    frames(1);
    EXPECT_EQ(engineer.pathCellX, 3);
    EXPECT_EQ(engineer.pathCellY, 8);
}

// The way round a minefield just learnt of leads through the cells beside it, where enemy
// carriers stand unseen: the tank never enters or reserves one of their cells, both sides
// see each other once it bumps into them, and it finds its way round them too.
TEST_F(Movement, ADetourNeverEntersACellAnUnseenEnemyHolds)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    Unit& north = place(kCarrier, SIDE_B, 3, 4);
    Unit& south = place(kCarrier, SIDE_B, 3, 6);
    ASSERT_EQ(world.blockedA[3][4] + world.blockedA[3][6], 0);
    ASSERT_TRUE(world.requestUnitPath(tank, 6, 5, false));
    tank.pathRetryTimer = 0.0f;  // found a while ago: the field is learnt of since
    world.placeObstacle(OBSTACLE_MINES, SIDE_B, 3, 5, false);
    world.cells[5][3].obstacle->knownToA = 1;
    frames(1);
    EXPECT_EQ(std::make_pair(tank.pathCellX, tank.pathCellY), std::make_pair(2, 5));
    EXPECT_EQ(north.visibleToSideA + south.visibleToSideA, 1);  // the one the detour ran into
    const std::set<std::pair<int, int>> reserved = pathCellsUntilThere(tank);
    EXPECT_EQ(std::make_pair(tank.cellX, tank.cellY), std::make_pair(6, 5));
    for (const std::pair<int, int>& held : {std::make_pair(3, 4), std::make_pair(3, 6), std::make_pair(3, 5)})
        EXPECT_EQ(reserved.count(held), 0u) << held.first << ", " << held.second;
    EXPECT_EQ(world.cells[4][3].occupant, &north);
    EXPECT_EQ(world.cells[6][3].occupant, &south);
    EXPECT_EQ(world.blockedB[3][4], 1);
    EXPECT_EQ(world.blockedB[3][6], 1);
}

// A belt of known minefields two cells deep lies across the only way: the search prices
// the fields as a cost, so its way crosses them, and the tank drives through (or a mine
// stops it) after a few searches, never searching again frame after frame.
TEST_F(Movement, ABeltOfKnownMinesOnTheOnlyWayIsCrossed)
{
    lay({"XXXXXXXXXXXX",
         "............",
         "XXXXXXXXXXXX"});
    Unit& tank = place(kTank, SIDE_A, 1, 1);
    for (const int column : {5, 6}) {
        world.placeObstacle(OBSTACLE_MINES, SIDE_B, column, 1, false);
        world.cells[1][column].obstacle->knownToA = 1;
    }
    tank.hullHeading = tank.desiredHullHeading = 90.0f;
    ASSERT_TRUE(world.requestUnitPath(tank, 10, 1, false));
    const int marksBefore = world.pathSearchMark;
    for (int frame = 0; frame < 3000 && tank.operational && !tank.immobilised &&
                        (tank.moving || tank.cellX != 10);
         ++frame)
        frames(1);
    const int searches = (world.pathSearchMark - marksBefore) / 2;
    EXPECT_LE(searches, 4);
    if (tank.operational && !tank.immobilised) {
        EXPECT_EQ(std::make_pair(tank.cellX, tank.cellY), std::make_pair(10, 1));
    } else {
        EXPECT_TRUE(tank.cellX == 5 || tank.cellX == 6) << "stopped by a mine at column " << tank.cellX;
    }
}

// A path found just now meets a node another unit has taken since: the tank waits out the
// search pause, trying the node each frame with its path kept, and only then searches its
// way round.
TEST_F(Movement, AFreshPathBlockedAtItsFirstNodeWaitsOutTheSearchPause)
{
    Unit& tank = place(kTank, SIDE_A, 2, 5);
    tank.hullHeading = tank.desiredHullHeading = 90.0f;
    ASSERT_TRUE(world.requestUnitPath(tank, 8, 5, false));
    EXPECT_FLOAT_EQ(tank.pathRetryTimer, kSearchPause);
    place(kCarrier, SIDE_A, 3, 5);
    const float dt = 0.05f;
    std::vector<int> searchFrames;
    for (int frame = 0; frame < 2000 && (tank.moving || tank.cellX != 8); ++frame) {
        const int marks = world.pathSearchMark;
        frames(1, dt);
        if (world.pathSearchMark != marks)
            searchFrames.push_back(frame);
        if (searchFrames.empty()) {
            EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_FOUND);
            EXPECT_EQ(std::make_pair(tank.pathCellX, tank.pathCellY), std::make_pair(2, 5));
        }
    }
    ASSERT_EQ(searchFrames.size(), 1u);
    EXPECT_NEAR(searchFrames[0], kSearchPause / dt, 1.0f);  // the frame its countdown ends
    EXPECT_EQ(std::make_pair(tank.cellX, tank.cellY), std::make_pair(8, 5));
}

// A unit leaving a cell opens it only when no other unit stands on it or drives to it.
TEST_F(Movement, ACellLeftBehindStaysClosedWhileAnotherUnitHoldsIt)
{
    enum class Other { none, standsOnIt, drivesToIt };
    for (const Other other : {Other::none, Other::standsOnIt, Other::drivesToIt}) {
        const int row = 2 + 4 * static_cast<int>(other);
        Unit& tank = place(kTank, SIDE_A, 5, row);
        Unit& carrier = place(kCarrier, SIDE_A, 5, row + 2);
        if (other == Other::standsOnIt) {
            carrier.cellY = carrier.pathCellY = row;
        } else if (other == Other::drivesToIt) {
            carrier.pathCellY = row;
        }
        tank.hullHeading = tank.desiredHullHeading = 90.0f;
        ASSERT_TRUE(world.requestUnitPath(tank, 8, row, false));
        for (int frame = 0; frame < 400 && tank.cellX == 5; ++frame)
            frames(1);
        ASSERT_EQ(tank.cellX, 6);
        EXPECT_EQ(world.occupiedA[5][row], other == Other::none ? 0 : 1) << static_cast<int>(other);
        carrier.cellY = carrier.pathCellY = row + 2;
    }
}

// ---- Entering a cell: obstacles and bogging --------------------------------------------

TEST_F(Movement, EnteringACellMovesTheGridEntryAndTheTerrainSpeed)
{
    world.cells[5][6].terrain = TERRAIN_FOREST_CONIFEROUS;
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    driveEast(tank);
    tank.pathCellX = 6;
    updateCellOccupancy(world, 6, 5, 1, SIDE_A, false, true);
    tank.setStepTarget(tank.posX + 5.0f, tank.posY);
    tank.speed = 10.0f;
    tank.update(0.1f, 0.1f, world);
    EXPECT_EQ(tank.cellX, 6);
    EXPECT_EQ(world.cells[5][6].occupant, &tank);
    EXPECT_EQ(world.cells[5][5].occupant, nullptr);
    EXPECT_EQ(occupiedByA(), (std::vector<std::pair<int, int>>{{6, 5}}));
    EXPECT_FLOAT_EQ(tank.terrainSpeedFactor, world.terrainTypes.effectiveSpeedFactor[TERRAIN_FOREST_CONIFEROUS][1]);
    EXPECT_EQ(tank.arrived, 1);
    EXPECT_EQ(tank.moving, 0);
    EXPECT_FLOAT_EQ(tank.speed, 0.0f);
    EXPECT_NEAR(tank.speedLastFrame, 10.0f - 1.5f * 1.6f * 0.1f, 1e-4f);  // kept for the next node
}

struct BogCase {
    const char* name;
    int unitTypeId;
    std::uint8_t terrain;
    bool bogs;
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const BogCase& c, std::ostream* out) { *out << c.name; }

class Bogging : public Movement, public testing::WithParamInterface<BogCase> {};

// With no off-road mobility at all every roll bogs the vehicle down.
TEST_P(Bogging, OnlyVehiclesOffTheRoadsBogDown)
{
    const BogCase& c = GetParam();
    world.cells[5][6].terrain = c.terrain;
    Unit& unit = place(c.unitTypeId, SIDE_A, 5, 5);
    unit.offroadMobility = 0.0f;
    driveEast(unit);
    unit.setStepTarget(unit.posX + 5.0f, unit.posY);
    unit.update(0.1f, 0.1f, world);
    ASSERT_EQ(unit.cellX, 6);
    EXPECT_FLOAT_EQ(unit.hazardPenetration, c.bogs ? -1.0f : 0.0f);
    EXPECT_EQ(unit.bogged, c.bogs ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Movement, Bogging,
                         testing::Values(BogCase{"tank_in_a_bog", kTank, TERRAIN_BOG, true},
                                         BogCase{"truck_on_plain", kTruck, TERRAIN_PLAIN, true},
                                         BogCase{"tank_on_a_road", kTank, TERRAIN_PAVED_ROAD, false},
                                         BogCase{"team_in_a_bog", kRifleSquad, TERRAIN_BOG, false}),
                         [](const testing::TestParamInfo<BogCase>& info) { return std::string(info.param.name); });

TEST_F(Movement, AMinefieldSlowsAVehicleAtOnceAndMayGoOff)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    world.placeObstacle(OBSTACLE_MINES, SIDE_B, 6, 5, false);
    driveEast(tank);
    tank.setStepTarget(tank.posX + 5.0f, tank.posY);
    tank.speed = 10.0f;
    seedWhere([] {
        platform::rand();  // the rough-going roll of the new cell
        return platform::rand() % 3 == 0;
    });
    tank.update(0.1f, 0.1f, world);
    ASSERT_EQ(tank.cellX, 6);
    const float limit = world.terrainTypes.effectiveSpeedFactor[TERRAIN_PLAIN][1] / 10.0f * tank.maxSpeedPx * 0.5f;
    EXPECT_NEAR(tank.terrainSpeedFactor, world.terrainTypes.effectiveSpeedFactor[TERRAIN_PLAIN][1] / 10.0f, 1e-6f);
    EXPECT_LE(tank.speedLastFrame, limit + 1e-4f);
    EXPECT_GE(tank.hazardPenetration, 1.0f);
    EXPECT_LE(tank.hazardPenetration, 100.0f);
    EXPECT_GE(tank.hazardSoftDamage, 1.0f);
    EXPECT_LE(tank.hazardSoftDamage, 10.0f);
    EXPECT_EQ(world.cells[5][6].obstacle->knownToA, 1);
    EXPECT_EQ(world.particles.size(), 10u);
    EXPECT_EQ(world.spriteEffects.size(), 1u);
    EXPECT_EQ(world.sounds.size(), 1u);
}

struct ObstacleCase {
    const char* name;
    int obstacle;
    int unitTypeId;
    int odds;  // the roll that sets it off: rand() % odds == 0
    float penetration;
    float softDamage;
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const ObstacleCase& c, std::ostream* out) { *out << c.name; }

class ObstacleRolls : public Movement, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleRolls, AnObstacleActsOnlyOnItsRollAndIsKnownOnlyThen)
{
    const ObstacleCase& c = GetParam();
    for (const bool setOff : {true, false}) {
        Unit& unit = place(c.unitTypeId, SIDE_A, 5, 5 + (setOff ? 0 : 2));
        layUnseen(c.obstacle, unit.cellX, unit.cellY);
        const int odds = c.odds;
        seedWhere([odds, setOff] { return (platform::rand() % odds == 0) == setOff; });
        world.unitVsObstacle(unit);
        EXPECT_FLOAT_EQ(unit.hazardPenetration, setOff ? c.penetration : 0.0f) << setOff;
        EXPECT_FLOAT_EQ(unit.hazardSoftDamage, setOff ? c.softDamage : 0.0f) << setOff;
        EXPECT_EQ(world.cells[unit.cellY][unit.cellX].obstacle->knownToA, setOff ? 1 : 0) << setOff;
        EXPECT_EQ(unit.obstacleCrossing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Movement, ObstacleRolls,
    testing::Values(ObstacleCase{"antitank_stops_a_vehicle", OBSTACLE_AT, kTank, 6, -1.0f, 0.0f},
                    ObstacleCase{"antitank_only_found_by_a_team", OBSTACLE_AT, kRifleSquad, 6, 0.0f, 0.0f},
                    ObstacleCase{"wire_hurts_a_team", OBSTACLE_WIRE, kRifleSquad, 9, 0.0f, 1.0f},
                    ObstacleCase{"wire_only_found_by_a_vehicle", OBSTACLE_WIRE, kTank, 9, 0.0f, 0.0f}),
    [](const testing::TestParamInfo<ObstacleCase>& info) { return std::string(info.param.name); });

// A trained breaching crew sets a mine off only with chance 1/n, n = 10 x (1 + 9 x
// training / 100 whole); otherwise the field only becomes known. Leaving the cell clears
// the field.
TEST_F(Movement, AnEngineerBreachesAMinefieldAndClearsIt)
{
    Unit& engineer = place(kTank, SIDE_A, 5, 5);
    engineer.ignoresObstacles = 1;
    engineer.training = 50.0f;  // n = 50
    world.placeObstacle(OBSTACLE_MINES, SIDE_B, 5, 5, false);
    seedWhere([] { return platform::rand() % 50 != 0; });
    world.unitVsObstacle(engineer);
    EXPECT_EQ(engineer.obstacleCrossing, OBSTACLE_MINES);
    EXPECT_FLOAT_EQ(engineer.hazardPenetration, 0.0f);
    EXPECT_EQ(world.cells[5][5].obstacle->knownToA, 1);
    EXPECT_TRUE(world.particles.empty());

    // It pushes through at speed / (10 - training / 20), its turret to the rear.
    engineer.setTerrainSpeedFactor(1.0f, world);
    driveEast(engineer);
    step(engineer, world, 100);
    EXPECT_NEAR(engineer.speed, engineer.maxSpeedPx * 0.5f / (10.0f - 50.0f * 0.05f), 1e-4f);
    EXPECT_FLOAT_EQ(engineer.desiredTurretHeading, 270.0f);

    engineer.pathCellX = 6;
    engineer.setStepTarget(engineer.posX, engineer.posY);
    engineer.update(0.1f, 0.1f, world);
    EXPECT_EQ(engineer.cellX, 6);
    EXPECT_EQ(engineer.obstacleCrossing, 0);
    EXPECT_EQ(world.cells[5][5].obstacle, nullptr);
    EXPECT_TRUE(world.obstacles.empty());
}

// The computer shells the gap a player's engineer leaves in an obstacle it knew of, when a
// reference point of its own covers the cell.
TEST_F(Movement, TheComputerShellsABreachItKnewOf)
{
    world.computerOpponent = 1;
    world.mission = MISSION_ADVANCE;
    world.freeTubesB = 6;
    world.artilleryAmmoB[ARTY_AMMO_HE] = 100;
    world.artilleryTRPRadius = 100.0f;
    world.trpsB.push_back(TargetReferencePoint{0, 7, 5, TRP_KIND_FIRE, 0});
    Unit& engineer = place(kTank, SIDE_A, 5, 5);
    engineer.ignoresObstacles = 1;
    world.placeObstacle(OBSTACLE_WIRE, SIDE_B, 5, 5, false);
    engineer.obstacleCrossing = OBSTACLE_WIRE;
    driveEast(engineer);
    engineer.setStepTarget(engineer.posX + 5.0f, engineer.posY);
    seedWhere([] { return platform::rand() % 2 == 0; });
    engineer.update(0.1f, 0.1f, world);
    ASSERT_EQ(engineer.cellX, 6);
    ASSERT_EQ(world.aiFireMissions.size(), 1u);
    EXPECT_EQ(world.aiFireMissions.front()->tubes, 4);
    EXPECT_EQ(world.freeTubesB, 2);
}

// The first computer unit to enter the player's zone sends the computer's helicopters in;
// its scouts give nothing away.
TEST_F(Movement, AComputerUnitInThePlayersZoneCallsTheHelicopters)
{
    world.computerOpponent = 1;
    world.zoneA = {0, 0, 7, 20};
    auto enterCellSix = [&](Unit& unit) {
        driveEast(unit);
        unit.setStepTarget(unit.posX + 5.0f, unit.posY);
        unit.update(0.1f, 0.1f, world);
        ASSERT_EQ(unit.cellX, 6);
    };
    Unit& scout = place(kCarrier, SIDE_B, 5, 3);
    Formation recon(world, 0, SIDE_B, 0);
    recon.groupType = GROUPTYPE_RECON_MECH;
    scout.formation = &recon;
    enterCellSix(scout);
    EXPECT_EQ(world.aiHelicoptersScheduled, 0);
    Unit& tank = place(kTank, SIDE_B, 5, 7);
    enterCellSix(tank);
    EXPECT_EQ(world.aiHelicoptersScheduled, 1);
}

// ---- Timers -----------------------------------------------------------------------------

TEST_F(Movement, OutOfSightTheEnemyForgetsAUnitThatMoved)
{
    Unit& enemy = place(kTank, SIDE_B, 5, 5);
    enemy.identifiedBySideA = 2;
    enemy.spottedTimerA = 0.01f;
    enemy.lastSeenByAX = 5;
    enemy.lastSeenByAY = 5;
    enemy.update(0.5f, 0.5f, world);
    EXPECT_NEAR(enemy.spottedTimerA, 0.01f - 0.5f * 0.0167f, 1e-6f);
    enemy.update(1.0f, 1.0f, world);
    EXPECT_FLOAT_EQ(enemy.spottedTimerA, 0.0f);
    EXPECT_EQ(enemy.identifiedBySideA, 2);  // still where it was seen
    enemy.pathCellX = 6;
    enemy.update(0.1f, 0.1f, world);
    EXPECT_EQ(enemy.identifiedBySideA, 0);
    // Seen again, its timer is full.
    enemy.visibleToSideA = 1;
    enemy.update(0.1f, 0.1f, world);
    EXPECT_FLOAT_EQ(enemy.spottedTimerA, 1.0f);
    EXPECT_EQ(enemy.lastSeenByAX, 6);
}

TEST_F(Movement, WeaponTimersStandWhileAWireGuidedRoundIsGuided)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.fireTimer[0] = 3.0f;
    tank.guidingMissile = 1;
    tank.update(1.0f, 1.0f, world);
    EXPECT_FLOAT_EQ(tank.fireTimer[0], 3.0f);
    tank.guidingFireAndForget = 1;
    tank.update(1.0f, 1.0f, world);
    EXPECT_FLOAT_EQ(tank.fireTimer[0], 2.0f);
    // Under fire and damaged, weapons reload more slowly; any motion undoes the setting up.
    tank.suppression = 40.0f;
    tank.damageState = DAMAGE_LIGHT;
    tank.speed = 1.0f;
    tank.emplaceTimer[0] = 0.0f;
    const float suppressed = tank.suppression;
    tank.update(1.0f, 1.0f, world);
    EXPECT_NEAR(tank.fireTimer[0], 2.0f - (1.0f - suppressed / 100.0f * 0.75f) * 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(tank.emplaceTimer[0], tank.weapons[0]->emplaceDelay);
}

TEST_F(Movement, WaypointDelaysRunDownToTheFirstEmptySlot)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.addWaypoint(ORDER_ADVANCE, true, 8, 5, 3.0f);
    tank.addWaypoint(ORDER_ADVANCE, true, 9, 5, 0.5f);
    tank.waypointDelays[5] = 7.0f;  // beyond the end of the queue
    tank.update(1.0f, 1.0f, world);
    EXPECT_FLOAT_EQ(tank.waypointDelays[0], 2.0f);
    EXPECT_FLOAT_EQ(tank.waypointDelays[1], 0.0f);
    EXPECT_FLOAT_EQ(tank.waypointDelays[5], 7.0f);
}

TEST_F(Movement, AfterAReportTheIconBlinksInTheAlertColour)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.blinkCount = 2;
    const platform::Colorf alert = world.colourTable[12];
    const platform::Colorf own = sideColour(world, true);
    std::vector<bool> alertShown;
    for (int frame = 0; frame < 9; ++frame) {
        tank.update(0.0f, 0.1f, world);
        alertShown.push_back(tank.iconSprite->getColor() == alert);
    }
    EXPECT_EQ(alertShown, (std::vector<bool>{true, false, false, false, true, false, false, false, false}));
    EXPECT_EQ(tank.blinkCount, 0);
    EXPECT_EQ(tank.iconSprite->getColor(), own);
}

TEST_F(Movement, ATossedTurretFliesFallsAndLands)
{
    Unit& tank = place(kTank, SIDE_A, 5, 5);
    tank.operational = 0;
    tank.turretFlying = 1;
    tank.visibleToSideA = 1;
    tank.tossHeight = 0.5f;
    tank.tossSpeed = 10.0f;
    tank.spinRate = 90.0f;
    tank.tossAngle = 90.0f;
    tank.turretHeading = 0.0f;
    tank.update(0.1f, 0.1f, world);
    EXPECT_NEAR(tank.turretHeading, 9.0f, 1e-4f);
    EXPECT_NEAR(tank.tossOffsetX, 0.6f, 1e-5f);
    EXPECT_NEAR(tank.tossHeight, 1.5f, 1e-5f);
    EXPECT_NEAR(tank.tossSpeed, 8.0f, 1e-5f);
    EXPECT_EQ(world.particles.size(), 1u);
    step(tank, world, 20);
    EXPECT_EQ(tank.turretFlying, 0);
    EXPECT_FLOAT_EQ(tank.tossHeight, 0.0f);
    EXPECT_EQ(world.spriteEffects.size(), 1u);
}

TEST_F(Movement, ASmokeGeneratorLaysSmokeEveryTenSeconds)
{
    Unit& carrier = place(kCarrier, SIDE_A, 5, 5);
    carrier.hasSmokeGenerator = carrier.smokeGeneratorOn = 1;
    carrier.smokeInterval = 0.5f;
    carrier.update(1.0f, 1.0f, world);
    ASSERT_NE(world.cells[5][5].smoke, nullptr);
    EXPECT_FLOAT_EQ(carrier.smokeInterval, 10.0f);
    // Only side A sees the carrier: only side A knows the smoke is its own.
    EXPECT_EQ(world.cells[5][5].smoke->knownToSideA, 1);
    EXPECT_EQ(world.cells[5][5].smoke->knownToSideB, 0);
}

// ---- Slow ticks -------------------------------------------------------------------------

// A unit's own waypoints are worked at the end of its slow tick.
TEST_F(Movement, TheSlowTickWorksTheUnitsWaypoints)
{
    Unit& tank = place(kTank, SIDE_A, 2, 2);
    tank.addWaypoint(ORDER_ADVANCE, true, 6, 2, 0.0f);
    world.slowTickId = tank.id;
    world.dtGame = world.dtReal = 0.1f;
    world.updateUnits(0);
    EXPECT_TRUE(tank.hasWaypoint());
    world.updateUnits(1);
    EXPECT_FALSE(tank.hasWaypoint());
    EXPECT_EQ(world.pathStatusOf(tank.id), PATHSTATUS_FOUND);
    EXPECT_EQ(tank.destX, 6);
}

}  // namespace
