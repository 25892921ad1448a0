// Tests of a unit's state: the waypoint queue, setters, speed, sight, condition, placement on cells, selection, engine sound and spacing.
#include "simulation/unit_battle.h"

#include "database/database_words.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "shell/game_modes.h"
#include "simulation/obstacle.h"
#include "terrain/daylight.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <vector>

namespace {

// Tests a unit's own state one area at a time: the fixed-size waypoint queue, the clamping
// setters, speed limits, sight ranges, effectiveness and suppression, cover and facing, and how
// stopping changes the move order. The plain tests build a bare Unit, set its fields directly and
// call one method. The UnitPlacement tests add units to a battle World so that cells, terrain,
// obstacles, sprites and sound take part. There they also cover bogging, enemy estimates of a
// unit's place, targets, selection, burning cells, engine sound and formation spacing. queueTypes
// turns the queue into the order types of its occupied slots, in slot order, so a test can compare
// the whole queue at once.
std::vector<int> queueTypes(const Unit& unit)
{
    std::vector<int> types;
    for (const Unit::WaypointSlot& slot : unit.waypoints) {
        // Empty slots hold ORDER_NONE and are skipped, so gaps never appear in the list and the
        // end of the list is the last occupied slot.
        if (slot.type != ORDER_NONE)
            types.push_back(slot.type);
    }
    return types;
}

TEST(WaypointQueue, AFacingOrderReplacesTheOneEndingTheQueue)
{
    Unit unit;
    // On an empty queue there is no slot to replace, so the index is -1.
    EXPECT_EQ(unit.lastWaypointIndex(ORDER_ADVANCE), -1);
    unit.addWaypoint(ORDER_DEFEND, true, 3, 4, 0.0f);
    EXPECT_EQ(queueTypes(unit), (std::vector<int>{ORDER_DEFEND}));  // an empty queue takes it in slot 0
    unit.clearWaypoints();
    unit.addWaypoint(ORDER_ADVANCE, true, 1, 1, 5.0f);
    unit.addWaypoint(ORDER_ROTATE, false, 2, 2, 6.0f);
    EXPECT_EQ(unit.lastWaypointIndex(ORDER_ADVANCE), 1);
    // The queue ends with a rotate. A new defend would overwrite it, so the index reported is 0,
    // the slot before it.
    EXPECT_EQ(unit.lastWaypointIndex(ORDER_DEFEND), 0);  // the rotate it would replace does not count
    // The defend takes slot 1, where the rotate stood, and carries its own position, delay and
    // enabled flag.
    unit.addWaypoint(ORDER_DEFEND, true, 7, 8, 9.0f);
    EXPECT_EQ(queueTypes(unit), (std::vector<int>{ORDER_ADVANCE, ORDER_DEFEND}));
    EXPECT_EQ(unit.waypoints[1].x, 7);
    EXPECT_FLOAT_EQ(unit.waypointDelays[1], 9.0f);
    EXPECT_EQ(unit.waypointEnabled[1], 1);
    unit.addWaypoint(ORDER_FAST, false, 5, 5, 0.0f);
    EXPECT_EQ(queueTypes(unit), (std::vector<int>{ORDER_ADVANCE, ORDER_DEFEND, ORDER_FAST}));
    EXPECT_EQ(unit.waypointEnabled[2], 0);

    // Popping shifts every slot forward by one. The slot freed at the end reads as enabled again,
    // which the check on slot 19 confirms.
    unit.popWaypoint();
    EXPECT_EQ(queueTypes(unit), (std::vector<int>{ORDER_DEFEND, ORDER_FAST}));
    EXPECT_EQ(unit.waypoints[0].y, 8);
    EXPECT_EQ(unit.waypointEnabled[1], 0);
    EXPECT_EQ(unit.waypointEnabled[19], 1);
}

TEST(WaypointQueue, AFullQueueOverwritesItsLastSlot)
{
    Unit unit;
    for (int i = 0; i < UNIT_WAYPOINT_SLOTS; ++i)
        unit.addWaypoint(ORDER_ADVANCE, true, i, i, 0.0f);
    // With all slots filled by advances, the last index is 19, the final slot.
    EXPECT_EQ(unit.lastWaypointIndex(ORDER_ADVANCE), 19);
    // A full queue has nowhere to append, so both adds write slot 19. The scout, added second, is
    // what remains, and slot 18 keeps its advance at x = 18.
    unit.addWaypoint(ORDER_FAST, true, 40, 41, 1.0f);
    unit.addWaypoint(ORDER_SCOUT, true, 50, 51, 2.0f);
    EXPECT_EQ(unit.waypoints[19].type, ORDER_SCOUT);
    EXPECT_EQ(unit.waypoints[19].x, 50);
    EXPECT_EQ(unit.waypoints[18].x, 18);
}

TEST(UnitSetters, EngagementRanges)
{
    struct Case {
        float given, stored;
    };
    // The given and stored pairs show that a small positive range is raised to 5 and -1 becomes 0.
    // Other values, including -2 and 800, are kept as given. The soft range set afterwards leaves
    // the hard one alone, and engagementRange(true) returns the hard one.
    for (const Case c : {Case{3.0f, 5.0f}, Case{-1.0f, 0.0f}, Case{-2.0f, -2.0f}, Case{800.0f, 800.0f}}) {
        Unit unit;
        unit.setEngagementRangeHard(c.given);
        unit.setEngagementRangeSoft(c.given + 1000.0f);
        EXPECT_FLOAT_EQ(unit.engagementRange(true), c.stored) << c.given;
        EXPECT_FLOAT_EQ(unit.engagementRangeHard, c.stored) << c.given;
    }
}

TEST(UnitSetters, CountsAndTimersNeverGoBelowZero)
{
    Unit unit;
    // A negative ammunition count, aim time or burst count is stored as 0. A positive fire time is
    // kept.
    unit.setAmmoCountAt(2, AmmoKind{3}, -4);
    unit.setAimTimer(1, -0.5f);
    unit.setFireTimer(1, 2.5f);
    unit.setBurstRounds(4, -2);
    EXPECT_EQ(unit.ammoCountAt(2, 3), 0);
    EXPECT_FLOAT_EQ(unit.aimTimer[1], 0.0f);
    EXPECT_FLOAT_EQ(unit.fireTimer[1], 2.5f);
    EXPECT_EQ(unit.burstRounds[4], 0);
    // An argument of -1 asks whether any slot is firing: false with no burst, true once slot 5's
    // burst is active. A named slot answers only for itself.
    EXPECT_FALSE(unit.isFiring(-1));
    unit.burstActive[5] = 1;
    EXPECT_TRUE(unit.isFiring(-1));
    EXPECT_TRUE(unit.isFiring(5));
    EXPECT_FALSE(unit.isFiring(0));
}

TEST(UnitSetters, ReplaySamplesPastTheEndAreZero)
{
    Unit unit;
    unit.addReplaySample(3, 4, 1, 1);
    const ReplaySample first = unit.replaySample(0);
    EXPECT_EQ(first.column, 3);
    EXPECT_EQ(first.row, 4);
    EXPECT_EQ(first.seen, 1);
    // With one sample recorded, index 1 is past the end and index -1 is below it. Both give a
    // sample whose fields are all zero rather than failing.
    const ReplaySample past = unit.replaySample(1);
    EXPECT_EQ(past.column, 0);
    EXPECT_EQ(past.operational, 0);
    EXPECT_EQ(unit.replaySample(-1).row, 0);
}

TEST(UnitSpeed, FatigueObstaclesBoggingAndTransfers)
{
    Unit team;
    team.maxSpeedPx = 8.0f;
    team.terrainSpeedFactor = 1.0f;
    team.speedShare = 0.5f;
    // The limit is 8 px × terrain 1.0 × share 0.5 = 4.
    EXPECT_FLOAT_EQ(team.currentSpeedLimit(true), 4.0f);
    team.fatigue = 100.0f;
    EXPECT_FLOAT_EQ(team.currentSpeedLimit(true), 2.0f);  // a worn-out team moves at half its limit
    // The attainable speed keeps the untired limit of 4, although the returned limit is halved to
    // 2.
    EXPECT_FLOAT_EQ(team.attainableSpeed, 4.0f);
    team.fatigue = 0.0f;
    team.obstacleCrossing = OBSTACLE_WIRE;
    team.training = 100.0f;
    // Crossing wire divides the limit by 5 at full training (4 / 5 = 0.8) and by 10 untrained
    // (0.4).
    EXPECT_FLOAT_EQ(team.currentSpeedLimit(true), 4.0f / 5.0f);
    team.training = 0.0f;
    EXPECT_FLOAT_EQ(team.currentSpeedLimit(true), 4.0f / 10.0f);
    team.obstacleCrossing = 0;

    Unit carrier;
    carrier.isVehicle = 1;
    carrier.maxSpeedPx = 20.0f;
    carrier.maxSpeedReversePx = 6.0f;
    carrier.terrainSpeedFactor = 0.5f;
    carrier.speedShare = 1.0f;
    carrier.fatigue = 100.0f;  // vehicles do not tire
    // 20 × 0.5 × 1.0 = 10. The full fatigue set above makes no difference to a vehicle.
    EXPECT_FLOAT_EQ(carrier.currentSpeedLimit(true), 10.0f);
    carrier.bogged = 1;
    // Bogging halves the limit: 10 becomes 5.
    EXPECT_FLOAT_EQ(carrier.currentSpeedLimit(true), 5.0f);
    carrier.bogged = 0;
    carrier.moveOrder = ORDER_REVERSE;
    // A reverse order uses the reverse maximum instead: 6 × 0.5 = 3.
    EXPECT_FLOAT_EQ(carrier.currentSpeedLimit(true), 3.0f);
    carrier.dismounting = 1;
    // Dismounting stops the carrier only when the argument is true. With false it still gets its
    // reverse limit of 3.
    EXPECT_FLOAT_EQ(carrier.currentSpeedLimit(true), 0.0f);
    EXPECT_FLOAT_EQ(carrier.currentSpeedLimit(false), 3.0f);
    // Boarding and turning give 0 whatever the argument.
    carrier.boarding = 1;
    EXPECT_FLOAT_EQ(carrier.currentSpeedLimit(false), 0.0f);
    carrier.boarding = 0;
    carrier.turning = 1;
    EXPECT_FLOAT_EQ(carrier.currentSpeedLimit(false), 0.0f);
}

TEST(UnitSight, RangesFromTheWeaponsByDamageAndVisibility)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.thermalImagingMinRange = 2000.0f;
    Unit unit;
    unit.updateSightRanges(world);
    // A unit with no weapons has no sight range. Its sight factor falls back to 100, and its
    // thermal factor is 0.
    EXPECT_FLOAT_EQ(unit.sightRange, 0.0f);
    EXPECT_FLOAT_EQ(unit.sightFactor, 100.0f);
    EXPECT_FLOAT_EQ(unit.thermalFactor, 0.0f);

    // Slot 1: a 1000 m image intensifier; slot 3: a 3000 m thermal sight.
    unit.weapons[1] = std::make_unique<WeaponType>(*world.weaponTypes[43]);
    unit.weapons[3] = std::make_unique<WeaponType>(*world.weaponTypes[46]);
    unit.weaponCount = {0, 1, 0, 1, 0, 0};
    struct Case {
        int damage, visibility;
        float range, thermal;
    };
    // From the 3000 m thermal sight, light damage halves the range to 1500 and quarters the
    // thermal factor (150 / 4 = 37.5). Heavy damage leaves nothing. High, medium and low
    // visibility give 0.7, 0.4 and 0.1 of 3000, while the thermal factor stays 150.
    const Case cases[] = {
        {DAMAGE_NONE, VISIBILITY_MAX, 3000.0f, 150.0f},
        {DAMAGE_LIGHT, VISIBILITY_MAX, 1500.0f, 37.5f},  // damaged: the thermal sight counts as a plain one
        {DAMAGE_HEAVY, VISIBILITY_MAX, 0.0f, 0.0f},
        {DAMAGE_NONE, VISIBILITY_HIGH, 2100.0f, 150.0f},
        {DAMAGE_NONE, VISIBILITY_MEDIUM, 1200.0f, 150.0f},
        {DAMAGE_NONE, VISIBILITY_LOW, 300.0f, 150.0f},
    };
    for (const Case& c : cases) {
        unit.damageState = c.damage;
        world.visibility = c.visibility;
        unit.updateSightRanges(world);
        EXPECT_FLOAT_EQ(unit.sightRange, c.range) << c.damage << " " << c.visibility;
        EXPECT_FLOAT_EQ(unit.thermalFactor, c.thermal) << c.damage << " " << c.visibility;
        // The sight factor is 100 divided by the range, e.g. 100 / 3000. A range of 0 gives 100
        // instead of a division by zero.
        EXPECT_FLOAT_EQ(unit.sightFactor, c.range != 0.0f ? 100.0f / c.range : 100.0f);
    }
    world.visibility = VISIBILITY_MAX;
    unit.damageState = DAMAGE_NONE;
    unit.weaponCount[3] = 0;  // lost: its sight goes with it
    unit.updateSightRanges(world);
    EXPECT_FLOAT_EQ(unit.sightRange, 1000.0f);
    EXPECT_FLOAT_EQ(unit.slotSightRange[1], 1000.0f);
    // The lost slot's factor returns to the 100 a slot without a sight holds.
    EXPECT_FLOAT_EQ(unit.slotSightFactor[3], 100.0f);
}

TEST(UnitCondition, EffectivenessFallsWithSuppressionAndFatigue)
{
    Unit unit;
    unit.training = 80.0f;
    unit.updateEffectiveness();
    // With no suppression or fatigue, effectiveness equals training, 80.
    EXPECT_FLOAT_EQ(unit.effectiveness, 80.0f);
    unit.suppression = 50.0f;
    unit.fatigue = 100.0f;
    unit.updateEffectiveness();
    // Suppression 50 and full fatigue bring effectiveness down from 80 to 12.5.
    EXPECT_FLOAT_EQ(unit.effectiveness, 50.0f * 0.25f);
}

TEST(UnitCondition, SuppressionButtonsUpAVehicle)
{
    Unit tank;
    tank.isVehicle = 1;
    tank.suppressionMax = 50.0f;
    tank.morale = 50.0f;
    tank.viewArc = 45.0f;
    // The 80 of suppression is capped at the vehicle's maximum of 50. Buttoning up halves both the
    // view and scan arcs, 45 to 22.5, and sets the timer to 315.
    tank.addSuppression(80.0f);
    EXPECT_FLOAT_EQ(tank.suppression, 50.0f);
    EXPECT_EQ(tank.buttonedUp, 1);
    EXPECT_FLOAT_EQ(tank.viewArc, 22.5f);
    EXPECT_FLOAT_EQ(tank.scanArc, 22.5f);
    EXPECT_FLOAT_EQ(tank.unbuttonTimer, 315.0f);

    Unit pillbox;
    pillbox.isVehicle = 1;
    pillbox.isFortification = 1;
    // Fortifications never button up, even though they count as vehicles here.
    pillbox.addSuppression(10.0f);
    EXPECT_EQ(pillbox.buttonedUp, 0);
}

TEST(UnitCondition, CoverAndFacing)
{
    World world;
    world.mode = GAMEMODE_BATTLE;
    Unit tank;
    tank.isVehicle = 1;
    tank.turnRate = 30.0f;
    tank.hullHeading = 120.0f;
    // With no facing order, the defilade heading is the hull's heading, 120. Once a facing order
    // exists (200), it is used instead.
    tank.setCoverState(COVER_DEFILADE);
    EXPECT_FLOAT_EQ(tank.defiladeHeading, 120.0f);
    tank.facingOrder = 200.0f;
    tank.setCoverState(COVER_DEFILADE);
    EXPECT_FLOAT_EQ(tank.defiladeHeading, 200.0f);

    tank.areaTargetX = 5;
    // A facing order cancels area fire (area X becomes -2), leaves cover, clears the defilade
    // heading to -1 and marks the unit as arrived.
    tank.setFacingOrder(world, 90.0f);
    EXPECT_FLOAT_EQ(tank.facingOrder, 90.0f);
    EXPECT_EQ(tank.areaTargetX, -2);
    EXPECT_EQ(tank.coverState, COVER_NONE);
    EXPECT_FLOAT_EQ(tank.defiladeHeading, -1.0f);
    EXPECT_EQ(tank.arrived, 1);

    tank.immobilised = 1;  // an immobilised vehicle cannot turn to an order
    tank.setFacingOrder(world, 45.0f);
    EXPECT_FLOAT_EQ(tank.facingOrder, -1.0f);
}

TEST(UnitMovement, StoppingEndsAReverseMove)
{
    Unit team;
    team.moving = 1;
    team.speed = 3.0f;
    team.hullHeading = 30.0f;
    team.moveOrder = ORDER_REVERSE;
    team.speedShare = 1.0f;
    // Stopping a reverse move zeroes speed, holds the current heading of 30 as the desired one,
    // returns the order to advance and sets the speed share from 1.0 to 0.5.
    team.setMoving(false);
    EXPECT_EQ(team.moving, 0);
    EXPECT_FLOAT_EQ(team.speed, 0.0f);
    EXPECT_FLOAT_EQ(team.desiredHullHeading, 30.0f);
    EXPECT_EQ(team.moveOrder, ORDER_ADVANCE);
    EXPECT_FLOAT_EQ(team.speedShare, 0.5f);

    Unit tank;
    tank.isVehicle = 1;
    tank.moveOrder = ORDER_FAST;
    tank.reversing = 1;
    tank.speed = 4.0f;
    // Setting a step target while reversing forces a reverse order and restarts from speed 0, yet
    // keeps the target.
    tank.setStepTarget(100.0f, 200.0f);  // a reversing unit drives with a reverse order
    EXPECT_EQ(tank.moveOrder, ORDER_REVERSE);
    EXPECT_FLOAT_EQ(tank.speed, 0.0f);
    EXPECT_FLOAT_EQ(tank.stepTargetX, 100.0f);
    tank.reversing = 0;
    tank.setMoving(false);
    EXPECT_EQ(tank.moveOrder, ORDER_ADVANCE);
}

using UnitPlacement = UnitBattle;

TEST_F(UnitPlacement, ABuildingCellRaisesTheUnitsEyes)
{
    const std::uint8_t building = TERRAIN_BUILDING_FIRST;
    // Cells are indexed [row][column]: placeOnCell(5, 6) lands in cells[6][5].
    world.cells[6][5].terrain = building;
    Unit& team = addUnit(kRifleSquad, SIDE_A, 4, 6);
    team.placeOnCell(world, 5, 6);
    // The old cell [6][4] is released when the unit moves.
    EXPECT_EQ(world.cells[6][4].occupant, nullptr);
    EXPECT_EQ(world.cells[6][5].occupant, &team);
    EXPECT_EQ(team.inBuilding, 1);
    // In a building the eye height is the building's object height, and the unit is listed once
    // among the units in cover.
    EXPECT_EQ(team.sightHeight, world.terrainTypes.objectHeight[building]);
    EXPECT_EQ(std::count(world.coverUnits.begin(), world.coverUnits.end(), &team), 1);
    EXPECT_EQ(team.pathCellX, 5);
    team.placeOnCell(world, 6, 6);
    EXPECT_EQ(team.inBuilding, 0);
    // Back on plain ground the eye height returns to 2.
    EXPECT_EQ(team.sightHeight, 2);
    team.snapToCellCentre();
    // Cells are 48 units wide, so the centre of column 6 is 6 × 48 + 24 = 312. Both the current
    // and the previous position are set.
    EXPECT_FLOAT_EQ(team.posX, 6 * 48 + 24);
    EXPECT_FLOAT_EQ(team.prevPosY, 6 * 48 + 24);
}

TEST_F(UnitPlacement, BoggingOffRoadsAndObstaclesOnTheCell)
{
    Unit& tank = addUnit(kTank, SIDE_A, 2, 2);
    tank.offroadMobility = 0.0f;  // bogs at the first roll
    tank.setTerrainSpeedFactor(1.0f, world);
    // A bogged vehicle's cell factor is 0.5 with a terrain factor of 1.0.
    EXPECT_EQ(tank.bogged, 1);
    EXPECT_FLOAT_EQ(tank.cellSpeedFactor, 0.5f);
    // A paved road ends the bogging and restores the full factor of 1.0.
    world.cells[2][2].terrain = TERRAIN_PAVED_ROAD;
    tank.setTerrainSpeedFactor(1.0f, world);
    EXPECT_EQ(tank.bogged, 0);
    EXPECT_FLOAT_EQ(tank.cellSpeedFactor, 1.0f);
    world.mode = GAMEMODE_DEPLOYMENT;  // nothing bogs before the battle
    world.cells[2][2].terrain = TERRAIN_PLAIN;
    tank.setTerrainSpeedFactor(1.0f, world);
    EXPECT_EQ(tank.bogged, 0);

    struct Case {
        int obstacle;
        bool vehicle;
        float factor;
    };
    // Mines cut everyone to 0.08. Anti-tank obstacles slow only vehicles, and wire slows only
    // non-vehicles; the others keep the given 0.8.
    const Case cases[] = {{OBSTACLE_MINES, true, 0.08f},  {OBSTACLE_AT, true, 0.08f},  {OBSTACLE_WIRE, true, 0.8f},
                          {OBSTACLE_MINES, false, 0.08f}, {OBSTACLE_AT, false, 0.8f}, {OBSTACLE_WIRE, false, 0.08f}};
    for (const Case& c : cases) {
        world.placeObstacle(c.obstacle, SIDE_B, 2, 2, false);
        tank.isVehicle = c.vehicle ? 1 : 0;
        tank.setTerrainSpeedFactor(0.8f, world);
        EXPECT_FLOAT_EQ(tank.terrainSpeedFactor, c.factor) << c.obstacle << c.vehicle;
        // The cell factor blends halfway toward 1, e.g. 0.08 × 0.5 + 0.5 = 0.54.
        EXPECT_FLOAT_EQ(tank.cellSpeedFactor, c.factor * 0.5f + 0.5f);
    }
    tank.ignoresObstacles = 1;
    tank.setTerrainSpeedFactor(0.8f, world);
    // A unit that ignores obstacles keeps the given factor even on the obstacle's cell.
    EXPECT_FLOAT_EQ(tank.terrainSpeedFactor, 0.8f);
}

TEST_F(UnitPlacement, TeamPicturesFollowMenMovementAndIdentification)
{
    Unit& team = addUnit(kMachineGunTeam, SIDE_B, 3, 3);
    team.setIdentifiedBySideA(2);
    EXPECT_EQ(team.bodySprite, team.troopStillSprites[3].get());
    // With no men left, the one-man pictures at index 1 are used.
    team.men = 0;  // a team wiped out shows one man
    team.updateSpriteState();
    EXPECT_EQ(team.bodySprite, team.troopStillSprites[1].get());
    team.setMoving(true);
    EXPECT_EQ(team.bodySprite, team.troopMovingSprites[1].get());
    team.hullHeading = 70.0f;
    team.setIdentifiedBySideA(0);
    // Unidentified, the team shows the contact picture, turned to the hull's 70 degrees.
    EXPECT_EQ(team.bodySprite, team.contactMovingSprite.get());
    EXPECT_FLOAT_EQ(team.bodySprite->getAngle(), 70.0f);
}

TEST_F(UnitPlacement, TheEnemyLearnsAnInexactPlace)
{
    Unit& enemy = addUnit(kTank, SIDE_B, 10, 10);
    enemy.flashLocated = 1;
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        platform::srand(seed);
        randomCellNear(world, enemy, 100.0f);  // within 160 world units: up to 4 cells
        EXPECT_LE(std::abs(enemy.lastSeenByAX - 10), 4);
        EXPECT_LE(std::abs(enemy.lastSeenByAY - 10), 4);
        // The estimated position is the centre of the chosen cell: cell × 48 + 24.
        EXPECT_FLOAT_EQ(enemy.lastSeenByAPosX, enemy.lastSeenByAX * 48 + 24);
    }
    // The estimate clears the flash flag and restarts side A's spotted timer at 1. Side B's
    // estimate of this unit stays at -1.
    EXPECT_EQ(enemy.flashLocated, 0);
    EXPECT_FLOAT_EQ(enemy.spottedTimerA, 1.0f);
    EXPECT_EQ(enemy.lastSeenByBX, -1);

    Unit& own = addUnit(kTank, SIDE_A, 0, 19);
    // Even with a radius far past the map's edge, the chosen cell for a side A unit at the corner
    // stays on the map. Side B's timer is the one set.
    randomCellNear(world, own, 5000.0f);
    EXPECT_TRUE(isOnMap(world, own.lastSeenByBX, own.lastSeenByBY));
    EXPECT_FLOAT_EQ(own.spottedTimerB, 1.0f);
}

TEST_F(UnitPlacement, WhatTheUnitTargetsAndIsWorth)
{
    Unit& tank = addUnit(kTank, SIDE_A, 0, 0);
    Unit& enemy = addUnit(kTank, SIDE_B, 0, 5);
    EXPECT_FALSE(tank.isEngaging());
    // With no target, the id and value are both 0.
    EXPECT_EQ(tank.targetId(), 0);
    EXPECT_EQ(tank.targetValue(), 0);
    tank.targetUnit = &enemy;
    EXPECT_EQ(tank.targetId(), enemy.id);
    // Five rows apart: 5 × 48 units × 0.625 = 150.
    EXPECT_FLOAT_EQ(tank.targetDistance(), 5 * 48 * 0.625f);
    EXPECT_EQ(tank.targetValue(), enemy.apparentValue);  // side A has not identified it
    enemy.identifiedBySideA = 2;
    // Once side A has identified the enemy, the target's true point value replaces its apparent
    // one.
    EXPECT_EQ(tank.targetValue(), enemy.pointValue);

    EXPECT_FALSE(tank.isSeenByEnemy());
    tank.visibleToSideB = 1;
    EXPECT_TRUE(tank.isSeenByEnemy());
    tank.side = SIDE_A_PASSENGER;
    // A passenger is never counted as seen by the enemy, even with the visible flag set.
    EXPECT_FALSE(tank.isSeenByEnemy());
    tank.side = SIDE_A;

    // The gun fires at vehicles from a hull that must face them.
    EXPECT_FALSE(tank.mainWeaponNeedsHullAim());  // the gun turret needs no emplacing
    tank.weapons[0]->emplaceDelay = 3.0f;
    // An emplacing delay makes the main weapon need hull aim.
    EXPECT_TRUE(tank.mainWeaponNeedsHullAim());
    for (int kind = 0; kind < 3; ++kind)
        tank.setAmmoCountAt(0, AmmoKind{kind}, 0);
    // With no ammunition of any of its three kinds, the weapon no longer needs hull aim.
    EXPECT_FALSE(tank.mainWeaponNeedsHullAim());
}

TEST_F(UnitPlacement, SelectionChangesAreAnnounced)
{
    Unit& tank = addUnit(kTank, SIDE_A, 0, 0);
    world.selectionChanged = 0;
    tank.setSelected(world);
    EXPECT_EQ(tank.selected, 1);
    EXPECT_EQ(world.selectionChanged, 1);
    world.selectionChanged = 0;
    // Selecting an already selected unit announces nothing. Clearing the selection announces the
    // change.
    tank.setSelected(world);
    EXPECT_EQ(world.selectionChanged, 0);
    tank.clearSelected(world);
    EXPECT_EQ(world.selectionChanged, 1);
}

TEST_F(UnitPlacement, AVehicleOnABurningCellIsToDriveOff)
{
    Unit& tank = addUnit(kTank, SIDE_A, 4, 4);
    tank.checkBurningCell(world);
    EXPECT_EQ(tank.relocatePending, 0);
    world.setCellEffect(CELLEFFECT_FIRE, false, 4, 4, 50, SIDE_A, 0.0f);
    tank.moving = 1;
    tank.checkBurningCell(world);
    // A moving vehicle on the fire is left to drive on. Only a stopped one is marked to relocate.
    EXPECT_EQ(tank.relocatePending, 0);
    tank.moving = 0;
    tank.checkBurningCell(world);
    EXPECT_EQ(tank.relocatePending, 1);
}

TEST_F(UnitPlacement, EngineSoundRisesWhileSeenAndFadesOutUnseen)
{
    Unit& tank = addUnit(kTank, SIDE_A, 4, 4);
    tank.speed = 5.0f;
    tank.playEngineSound(0.1f, world);
    ASSERT_TRUE(tank.engineChannel);
    float volume = 0.0f;
    tank.engineChannel.getVolume(&volume);
    // A new channel starts at the first step, 0.1, and each call while seen adds its step: 0.1 +
    // 0.25 = 0.35.
    EXPECT_FLOAT_EQ(volume, 0.1f);
    tank.playEngineSound(0.25f, world);
    tank.engineChannel.getVolume(&volume);
    EXPECT_FLOAT_EQ(volume, 0.35f);

    tank.visibleToSideA = 0;
    tank.playEngineSound(0.2f, world);
    tank.engineChannel.getVolume(&volume);
    // Unseen, each call subtracts its step: 0.35 − 0.2 = 0.15.
    EXPECT_NEAR(volume, 0.15f, 1e-6f);
    tank.playEngineSound(0.5f, world);  // down to nothing
    tank.playEngineSound(0.1f, world);  // then stopped
    EXPECT_FALSE(tank.engineChannel);

    tank.fireSoundPending[0] = 1;
    // A pending shot from an unseen unit is dropped, and no fire channel is opened for it.
    tank.playEngineSound(0.1f, world);  // an unseen unit's shot is not heard, and not kept
    EXPECT_EQ(tank.fireSoundPending[0], 0);
    EXPECT_FALSE(tank.fireChannels[0]);
    tank.visibleToSideA = 1;
    tank.fireSoundPending[0] = 1;
    tank.playEngineSound(0.1f, world);
    EXPECT_TRUE(tank.fireChannels[0]);
}

TEST_F(UnitPlacement, SpacingRadiusOfAFormationMember)
{
    Unit& tank = addUnit(kTank, SIDE_A, 4, 4);
    // Without a formation the radius is 3. In a formation it is 2 by default, 3 when wide and 1
    // when narrow.
    EXPECT_EQ(tank.formationSpacingRadius(), 3);
    Formation platoon(world, 1, SIDE_A, 0);
    tank.formation = &platoon;
    EXPECT_EQ(tank.formationSpacingRadius(), 2);
    platoon.spacing = SPACING_WIDE;
    EXPECT_EQ(tank.formationSpacingRadius(), 3);
    platoon.spacing = SPACING_NARROW;
    EXPECT_EQ(tank.formationSpacingRadius(), 1);
    EXPECT_FALSE(tank.isReconUnit());
    platoon.groupType = GROUPTYPE_RECON_MECH;
    EXPECT_TRUE(tank.isReconUnit());
    tank.followsFormation = 0;
    // A unit that does not follow its formation is spaced as if it had none, so the radius is 3
    // again.
    EXPECT_EQ(tank.formationSpacingRadius(), 3);
}

}  // namespace
