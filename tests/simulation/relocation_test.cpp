// Tests of idle vehicles driving away from an impact, a burning cell and a new destination nearby, suppression on a cell and the screen shake.
#include "simulation/unit_battle.h"

#include "platform/random.h"
#include "shell/world_geometry.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <cmath>

namespace {


// Impacts are placed by metres east of a unit. The cell column is the world x divided by 48, the
// width of a cell in world units.
class Relocation : public UnitBattle {
protected:
    // A shell lands the given metres east of the unit.
    void impactEastOf(const Unit& unit, float metres)
    {
        const float x = unit.posX + metres * kWorldUnitsPerMetre;
        world.relocateUnitsAwayFrom(x, unit.posY, static_cast<int>(x / 48.0f), unit.cellY, false);
    }
};

TEST_F(Relocation, IdleVehiclesDriveAwayFromAnImpact)
{
    struct Case {
        float metres;
        bool dugIn, moves;
    };
    // A dug-in tank drives off at 25 m but not at 35 m. One in the open drives off at 35 m and at
    // 55 m.
    const Case cases[] = {{25.0f, true, true}, {35.0f, true, false}, {55.0f, false, true}, {35.0f, false, true}};
    for (const Case& c : cases) {
        // Each tank gets its own row, two rows below the one before, so every case starts from a
        // fresh, idle tank.
        Unit& tank = addUnit(kTank, SIDE_A, 8, 2 + 2 * static_cast<int>(world.units.size()));
        tank.coverState = c.dugIn ? COVER_DUG_IN : COVER_NONE;
        impactEastOf(tank, c.metres);
        EXPECT_EQ(tank.hasWaypoint(), c.moves) << c.metres << " " << c.dugIn;
        if (c.moves) {
            // The escape is a fast order to a column west of the tank, because the impact is to
            // its east.
            EXPECT_EQ(tank.waypoints[0].type, ORDER_FAST);
            EXPECT_LT(tank.waypoints[0].x, tank.cellX);  // away from the impact, to the west
        }
    }
}

TEST_F(Relocation, OnlyIdleMobileVehiclesMove)
{
    Unit& queued = addUnit(kTank, SIDE_A, 8, 2);
    queued.addWaypoint(ORDER_ADVANCE, true, 8, 3, 0.0f);
    Unit& moving = addUnit(kTank, SIDE_A, 8, 5);
    moving.moving = 1;
    Unit& immobilised = addUnit(kTank, SIDE_A, 8, 8);
    immobilised.immobilised = 1;
    Unit& onTheWay = addUnit(kTank, SIDE_A, 8, 11);
    onTheWay.destX = 12;
    Unit& team = addUnit(kRifleSquad, SIDE_A, 8, 14);
    Unit& wreck = addUnit(kTank, SIDE_A, 8, 17);
    wreck.operational = 0;
    // Six units that must stay put: one with a queued waypoint, one moving, an immobilised one,
    // one with a destination elsewhere, an infantry team and a wreck. The ADVANCE waypoint index
    // must be the same after the impact.
    for (Unit* unit : {&queued, &moving, &immobilised, &onTheWay, &team, &wreck}) {
        const int queuedBefore = unit->lastWaypointIndex(ORDER_ADVANCE);
        impactEastOf(*unit, 20.0f);
        EXPECT_EQ(unit->lastWaypointIndex(ORDER_ADVANCE), queuedBefore) << unit->id;
    }
    Unit& far = addUnit(kTank, SIDE_A, 2, 2);
    impactEastOf(far, 65.0f);  // inside the square of cells searched, beyond 60 m
    EXPECT_FALSE(far.hasWaypoint());
}

TEST_F(Relocation, EveryVehicleOfOneImpactDrivesTheSameDistanceStraightAway)
{
    Unit& west = addUnit(kTank, SIDE_A, 9, 10);
    Unit& east = addUnit(kTank, SIDE_A, 11, 10);
    west.hullHeading = 0.0f;
    platform::srand(11);
    // Seed 11 gives a reach of 90 to 179 m. Resetting the seed makes the relocation draw the same
    // number.
    const float reach = static_cast<float>(platform::rand() % 90 + 90) * kWorldUnitsPerMetre;
    platform::srand(11);
    // The impact is at the centre of cell (10, 10), between the two tanks. Both must move by the
    // same reach, so one draw serves the whole impact.
    world.relocateUnitsAwayFrom(10 * 48 + 24, 10 * 48 + 24, 10, 10, false);
    EXPECT_EQ(west.waypoints[0].x, static_cast<int>((west.posX - reach) / 48.0f));
    EXPECT_EQ(east.waypoints[0].x, static_cast<int>((east.posX + reach) / 48.0f));
    EXPECT_EQ(west.waypoints[0].y, 10);
    EXPECT_EQ(east.waypoints[0].y, 10);
    // Then it turns back to its heading: a rotate order towards a point 300 units ahead.
    EXPECT_EQ(west.waypoints[1].type, ORDER_ROTATE);
    EXPECT_EQ(west.waypoints[1].x, west.waypoints[0].x);
    // The west tank faces heading 0, so the rotate point is 300 units north of it, in the column
    // of its new cell.
    EXPECT_EQ(west.waypoints[1].y, static_cast<int>((west.posY - 300.0f) / 48.0f));
    EXPECT_EQ(west.formationPaced, 0);
}

TEST_F(Relocation, AVehicleLeavesItsBurningCell)
{
    Unit& tank = addUnit(kTank, SIDE_A, 10, 10);
    Unit& neighbour = addUnit(kTank, SIDE_A, 11, 10);
    platform::srand(5);
    // With seed 5, the reach is drawn as 60 to 89 m and then a heading of 0 to 359 degrees. The
    // escape follows that heading, not a line away from the impact position.
    const float reach = static_cast<float>(platform::rand() % 30 + 60) * kWorldUnitsPerMetre;
    const float heading = static_cast<float>(platform::rand() % 360) * 3.14159265f / 180.0f;
    platform::srand(5);
    world.relocateUnitsAwayFrom(0.0f, 0.0f, 10, 10, true);
    EXPECT_EQ(tank.waypoints[0].type, ORDER_ADVANCE);
    // Clamped to columns and rows 0 to 19, the edges of this battle's map.
    const auto cellOf = [](float position) { return std::clamp(static_cast<int>(position / 48.0f), 0, 19); };
    EXPECT_EQ(tank.waypoints[0].x, cellOf(tank.posX + std::sin(heading) * reach));
    EXPECT_EQ(tank.waypoints[0].y, cellOf(tank.posY - std::cos(heading) * reach));
    // Only units on the burning cell move, so the tank in the next cell keeps no waypoint.
    EXPECT_FALSE(neighbour.hasWaypoint());
}

TEST_F(Relocation, ANewDestinationNearby)
{
    Unit& team = addUnit(kRifleSquad, SIDE_B, 10, 10);
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column)
            world.occupiedB[column][row] = 1;
    }
    // Every cell is taken for side B, so no step is found and the destination stays on (10, 10).
    world.randomRelocation(team);
    EXPECT_EQ(team.destX, 10);  // nothing free: it stays
    EXPECT_EQ(team.destY, 10);

    world.occupiedB[9][10] = 0;
    world.occupiedB[11][10] = 0;
    world.occupiedB[10][9] = 0;
    world.occupiedB[10][11] = 0;
    platform::srand(3);
    bool moved = false;
    // With only the four neighbours free, seed 3 gets up to twenty tries to move, and the chosen
    // cell must be one of the free ones.
    for (int attempt = 0; attempt < 20 && !moved; ++attempt) {
        world.randomRelocation(team);
        moved = team.destX != 10 || team.destY != 10;
    }
    ASSERT_TRUE(moved);
    EXPECT_EQ(world.occupiedB[team.destX][team.destY], 0);

    // A unit out of play takes the first step whatever lies there.
    team.side = SIDE_NONE;
    team.destX = 0;
    team.destY = 0;
    platform::srand(1);
    world.randomRelocation(team);
    EXPECT_LE(team.destX + team.destY, 2);
}

TEST_F(Relocation, SuppressionOnACellAndScreenShake)
{
    Unit& tank = addUnit(kTank, SIDE_A, 4, 4);
    world.addSuppressionAt(4, 4, 70.0f);
    // 70 is capped at 50 for a vehicle, and the tank buttons up.
    EXPECT_FLOAT_EQ(tank.suppression, 50.0f);  // a vehicle's cap
    EXPECT_EQ(tank.buttonedUp, 1);
    // A neighbouring cell and a cell off the map add nothing to this tank, and the off-map call
    // must not fail.
    world.addSuppressionAt(5, 4, 10.0f);
    world.addSuppressionAt(-1, 40, 10.0f);
    EXPECT_FLOAT_EQ(tank.suppression, 50.0f);

    world.screenShake = 95.0f;
    world.addScreenShake(20.0f);
    // The shake is capped at 100: 95 + 20 gives 100, while 10 + 20 gives 30.
    EXPECT_FLOAT_EQ(world.screenShake, 100.0f);
    world.screenShake = 10.0f;
    world.addScreenShake(20.0f);
    EXPECT_FLOAT_EQ(world.screenShake, 30.0f);
}

}  // namespace
