// Tests of aircraft: damage and shoot-down, sight, flight, target choice, return home and the crash.
#include "firesupport/air_battle.h"

#include "database/aircraft_type.h"
#include "database/database_words.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft_attack.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/particle.h"
#include "shell/geometry.h"
#include "simulation/morale.h"
#include "simulation/projectile.h"
#include "terrain/daylight.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <cmath>

namespace {

class Aircrafts : public AirBattle {};

// Each hit below 1 does (10 - armour) / 10 points: one point against no armour.
TEST_F(Aircrafts, DamagePointsSetTheDamageStateAndBringItDown)
{
    struct Case {
        int maxDamagePoints;
        int hits;
        int state;
        bool down;
    };
    const Case cases[] = {
        {5, 1, AIRCRAFT_DAMAGE_LIGHT, false}, {5, 2, AIRCRAFT_DAMAGE_LIGHT, false},
        {5, 3, AIRCRAFT_DAMAGE_HEAVY, false}, {5, 4, AIRCRAFT_DAMAGE_HEAVY, false},
        {5, 5, AIRCRAFT_DAMAGE_HEAVY, true},  {2, 1, AIRCRAFT_DAMAGE_LIGHT, false},
        {2, 2, AIRCRAFT_DAMAGE_HEAVY, true},
    };
    for (const Case& c : cases) {
        Aircraft& plane = addAircraftOver(kCobra, SIDE_B, 10, 10, 90.0f);  // no smoke trail yet
        plane.armourKE = 0.0f;
        plane.maxDamagePoints = c.maxDamagePoints;
        for (int hit = 0; hit < c.hits; ++hit)
            plane.takeHit(AT_EFFECT_KE, 0.5f, nullptr, world);
        EXPECT_EQ(plane.damageState, c.state) << c.maxDamagePoints << "/" << c.hits;
        EXPECT_EQ(plane.goingDown != 0, c.down) << c.maxDamagePoints << "/" << c.hits;
        EXPECT_EQ(plane.trail2 != 0, c.down);
        EXPECT_EQ(plane.trail != 0, c.state == AIRCRAFT_DAMAGE_HEAVY && !c.down) << "heavy damage smokes";
        EXPECT_FLOAT_EQ(plane.cruiseSpeed, plane.maxSpeed * aircraftDamageFactor(c.state) * 1.6f);
    }
    EXPECT_TRUE(messages().empty()) << "side B's losses are not announced";
}

TEST_F(Aircrafts, ArmourStopsAWeakHitAndOnlyTheHitAircraftGoesDown)
{
    Aircraft& wingman = addAircraftOver(kA10, SIDE_A, 12, 10, 90.0f);
    Aircraft& plane = addAircraftOver(kA10, SIDE_A, 10, 10, 90.0f);
    plane.takeHit(AT_EFFECT_KE, 0.5f, nullptr, world);  // (10 - 20) / 10: nothing
    EXPECT_EQ(plane.damagePoints, 0.0f);
    EXPECT_EQ(plane.damageState, AIRCRAFT_DAMAGE_NONE);

    Unit& gunner = addCombatUnit(kCarrier, SIDE_B, 2, 2);
    Projectile round;
    round.firerUnit = &gunner;
    const int kills = gunner.kills;
    plane.takeHit(AT_EFFECT_KE, -1.0f, &round, world);
    EXPECT_TRUE(plane.goingDown);
    EXPECT_FALSE(wingman.goingDown);
    EXPECT_EQ(gunner.kills, kills + 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{"A-10A Thunderbolt II going down!"}));
    EXPECT_EQ(world.mapPings.size(), 1u);
}

TEST_F(Aircrafts, TakingFireIsReportedOncePerSortieButAlwaysFlashes)
{
    Aircraft& plane = addAircraftOver(kA10, SIDE_A, 10, 10, 90.0f);
    plane.reportTakingFire(true, world);
    plane.blinkCount = 0;
    plane.reportTakingFire(true, world);
    EXPECT_EQ(plane.blinkCount, 5);
    EXPECT_EQ(messages(), (std::vector<std::string>{"A-10A Thunderbolt II taking fire!"}));
    plane.arrive(world);  // the next sortie
    plane.reportTakingFire(true, world);
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(Aircrafts, SightRangesFollowDamageAndWeather)
{
    Aircraft& plane = addAircraftOver(kA10, SIDE_A, 10, 10, 90.0f);
    plane.weapons[1]->nightVision = 3000.0f;
    world.visibility = VISIBILITY_LOW;
    plane.refreshWeaponValues(world);
    EXPECT_FLOAT_EQ(plane.sightRange, 300.0f);
    EXPECT_FLOAT_EQ(plane.sightFactor, 100.0f / 300.0f);
    EXPECT_FLOAT_EQ(plane.slotSightFactor[0], 100.0f) << "a slot without night sight";

    plane.damageState = AIRCRAFT_DAMAGE_LIGHT;
    plane.refreshWeaponValues(world);
    EXPECT_FLOAT_EQ(plane.sightRange, 150.0f);
    plane.damageState = AIRCRAFT_DAMAGE_HEAVY;
    plane.refreshWeaponValues(world);
    EXPECT_FLOAT_EQ(plane.sightRange, 0.0f);
    EXPECT_FLOAT_EQ(plane.sightFactor, 100.0f);
    EXPECT_FLOAT_EQ(plane.thermalFactor, 0.0f);
}

// An aircraft's rounds leave from its position, though the data names a muzzle flash for
// its guns: no flash sprite is made for an aircraft's weapon, so every muzzle offset, the
// distance flown a round starts with, is 0 and no round is left behind an aircraft
// (farthestMuzzleBehind walks the units alone).
TEST_F(Aircrafts, EveryAircraftTypesRoundsLeaveFromItsPosition)
{
    int weaponsWithAFlash = 0;
    for (std::size_t typeId = 0; typeId < world.aircraftTypes.size(); ++typeId) {
        if (!world.aircraftTypes[typeId])
            continue;
        const Aircraft& plane = addAircraftOver(static_cast<int>(typeId), SIDE_A, 10, 10, 0.0f);
        for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
            if (!plane.weapons[slot])
                continue;
            // The weapon as a unit would carry it: with its flash, if its data names one.
            std::unique_ptr<platform::Sprite> flash;
            WeaponType(world, std::to_string(world.aircraftTypes[typeId]->weaponIds[slot]), &flash);
            weaponsWithAFlash += flash ? 1 : 0;
            EXPECT_EQ(plane.muzzleOffset(static_cast<int>(slot)), 0.0f) << "aircraft type " << typeId << ", slot "
                                                                       << slot;
        }
    }
    EXPECT_GT(weaponsWithAFlash, 0);
}

TEST_F(Aircrafts, TurningFrom350To10GoesThroughNorth)
{
    Aircraft& plane = addAircraftOver(kA10, SIDE_A, 10, 10, 350.0f);
    plane.desiredHeading = 10.0f;
    plane.turnRate = 10.0f;
    plane.update(0.5f, 0.5f, world);
    EXPECT_FLOAT_EQ(plane.heading, 355.0f);
    plane.update(1.0f, 1.0f, world);
    EXPECT_NEAR(plane.heading, 5.0f, 1e-3f);
    plane.update(1.0f, 1.0f, world);
    EXPECT_FLOAT_EQ(plane.heading, 10.0f);
}

// Launched with a delay, a fixed-wing aircraft comes in over the centre of its entry cell
// and flies on from there; its leader announces the sortie.
TEST_F(Aircrafts, AFixedWingAircraftArrivesAfterItsDelay)
{
    Flight& flight = addFlight(kA10PairFlight, SIDE_A);
    Aircraft& plane = *flight.aircraft[0];
    plane.assignMission(0, 7, 10, 7, 0, 0, 0, 0, 0, 0, 90.0f, true, 9.9f, world);
    for (int frame = 0; frame < 24; ++frame)
        plane.update(0.4f, 0.4f, world);
    EXPECT_FALSE(plane.onMission);
    plane.update(0.4f, 0.4f, world);
    ASSERT_TRUE(plane.onMission);
    EXPECT_NEAR(plane.posX, 24.0f + plane.speed * 0.4f, 1e-3f) << "from the cell's centre";
    EXPECT_FLOAT_EQ(plane.posY, 7.0f * 48.0f + 24.0f);
    EXPECT_FALSE(plane.isLeader);
    EXPECT_TRUE(plane.seenBySideA);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Incoming aircraft!"}));
}

// A helicopter reaching its battle position flies the overshoot back, stops and turns to
// its target point.
TEST_F(Aircrafts, AHelicopterStopsOnItsBattlePosition)
{
    Aircraft& helicopter = addAircraftOver(kCobra, SIDE_A, 5, 10, 90.0f);
    helicopter.position1X = 8;
    helicopter.position1Y = 10;
    helicopter.target1X = 8;
    helicopter.target1Y = 2;
    helicopter.posX = 100.0f;
    helicopter.posY = 10.0f * 48.0f + 24.0f;
    helicopter.phase = AIRCRAFT_PHASE_INBOUND;
    helicopter.legDistance = 100.0f;
    helicopter.legFlown = 95.0f;
    helicopter.speed = 10.0f;
    helicopter.cruiseSpeed = 10.0f;
    helicopter.accelerationPx = 0.0f;
    helicopter.update(1.0f, 1.0f, world);
    EXPECT_FLOAT_EQ(helicopter.posX, 105.0f) << "10 flown, 5 back";
    EXPECT_EQ(helicopter.phase, AIRCRAFT_PHASE_ON_STATION);
    EXPECT_EQ(helicopter.speed, 0.0f);
    EXPECT_FALSE(helicopter.movingToPosition);
    EXPECT_GE(helicopter.hoverTimer, 20.0f);
    helicopter.update(0.01f, 0.01f, world);
    EXPECT_FLOAT_EQ(helicopter.desiredHeading, bearing(helicopter.posX, helicopter.posY, 8 * 48 + 24, 2 * 48 + 24));
}

TEST_F(Aircrafts, ABrokenOffAttackHeadsForTheNearestEdge)
{
    struct Case {
        int column;
        int row;
        float heading;
    };
    const Case cases[] = {{2, 9, 270.0f}, {17, 9, 90.0f}, {9, 1, 0.0f}, {9, 18, 180.0f}};
    for (const Case& c : cases) {
        Aircraft& plane = addAircraftOver(kA10, SIDE_A, c.column, c.row, 45.0f);
        plane.headForNearestEdge(world);
        EXPECT_FLOAT_EQ(plane.desiredHeading, c.heading) << c.column << "," << c.row;
    }
}

// Around its attack point a fixed-wing aircraft takes targets within the close-support
// radius, and anti-aircraft units within the wider suppression radius.
TEST_F(Aircrafts, AttackRadiusIsWiderAgainstAirDefences)
{
    world.planeCASRadius = 200.0f;
    world.planeSEADRadius = 400.0f;
    Aircraft& plane = addAircraftOver(kA10, SIDE_A, 2, 10, 90.0f);
    plane.position1X = 5;  // the attack point's centre is (264, 504)
    plane.position1Y = 10;
    plane.training = 100.0f;
    plane.attackArc = 180.0f;
    // Two carriers 480 world units (300 m) from it, one of them in an air-defence platoon.
    Unit& carrier = addCombatUnit(kCarrier, SIDE_B, 15, 10);
    Unit& flak = addCombatUnit(kCarrier, SIDE_B, 5, 0);
    for (Unit* unit : {&carrier, &flak}) {
        unit->signatureOpen = 100.0f;
        unit->setIdentifiedBySideA(2);  // its armour is known
    }
    world.formations.push_back(std::make_unique<Formation>(world, 1, SIDE_B, 0));
    world.formations.back()->groupType = GROUPTYPE_AA_MOBILE;
    flak.formation = world.formations.back().get();

    bool flakTaken = false;
    for (int scan = 0; scan < 30 && !flakTaken; ++scan) {
        plane.targetUnit = nullptr;
        scanForTargets(world, plane, false);
        EXPECT_NE(plane.targetUnit, &carrier) << "beyond the close-support radius";
        flakTaken = plane.targetUnit == &flak;
    }
    EXPECT_TRUE(flakTaken);
}

TEST_F(Aircrafts, ADamagedHelicopterHoldsFireAndTurnsForHome)
{
    Aircraft& helicopter = addAircraftOver(kCobra, SIDE_A, 10, 10, 90.0f);
    helicopter.entryX = 0;
    helicopter.entryY = 10;
    helicopter.phase = AIRCRAFT_PHASE_ON_STATION;
    helicopter.armourKE = 0.0f;
    EXPECT_FALSE(holdsFire(helicopter));
    helicopter.takeHit(AT_EFFECT_KE, 0.0f, nullptr, world);
    ASSERT_EQ(helicopter.damageState, AIRCRAFT_DAMAGE_LIGHT);
    EXPECT_TRUE(holdsFire(helicopter));
    scanForTargets(world, helicopter, true);
    EXPECT_TRUE(helicopter.returning);
    EXPECT_EQ(helicopter.phase, AIRCRAFT_PHASE_RETURNING);
    EXPECT_FLOAT_EQ(helicopter.returnHeading, 270.0f);
    helicopter.update(0.1f, 0.1f, world);
    EXPECT_FLOAT_EQ(helicopter.desiredHeading, 270.0f);
}

// An aircraft that reaches the ground destroys what stands on its cell and leaves fire,
// smoke, debris and craters; in water it only splashes.
TEST_F(Aircrafts, ACrashOnLandAndInWater)
{
    Unit& tank = addCombatUnit(kTank, SIDE_A, 10, 10);
    Aircraft& plane = addAircraftOver(kA10, SIDE_B, 10, 10, 90.0f);
    platform::srand(5);
    crashAircraft(world, plane);
    EXPECT_TRUE(plane.crashed);
    EXPECT_FALSE(plane.inPlay);
    EXPECT_TRUE(plane.goingDown);
    EXPECT_EQ(plane.heightAboveGround, 2);
    EXPECT_FALSE(tank.operational);
    EXPECT_GE(world.craters.size(), 3u);
    EXPECT_NE(world.cells[10][10].smoke, nullptr);
    EXPECT_NE(world.cells[9][9].smoke, nullptr);
    EXPECT_GE(world.particles.size(), 45u);
    EXPECT_EQ(world.occupiedB[10][10], 1);

    world.particles.clear();
    world.craters.clear();
    world.cells[4][4].terrain = TERRAIN_WATER;
    Aircraft& seaplane = addAircraftOver(kA10, SIDE_B, 4, 4, 90.0f);
    crashAircraft(world, seaplane);
    EXPECT_TRUE(world.craters.empty());
    EXPECT_EQ(world.cells[4][4].smoke, nullptr);
    EXPECT_EQ(world.particles.size(), 30u);
    for (const auto& particle : world.particles)
        EXPECT_EQ(particle->type, 4);
}

// An aircraft that comes down on an abandoned hull leaves its cell closed to both sides'
// units, also when the hull's side does not see the aircraft.
TEST_F(Aircrafts, ACrashOnAnAbandonedHullLeavesItsCellClosedToBothSides)
{
    for (const int hullSide : {SIDE_A, SIDE_B}) {
        SCOPED_TRACE(hullSide == SIDE_A ? "side A's hull" : "side B's hull");
        const int column = hullSide == SIDE_A ? 6 : 14;
        Unit& tank = addCombatUnit(kTank, hullSide, column, 10);
        tank.pendingMoraleState = MORALE_ROUTED;
        applyPendingMoraleState(world, tank);
        ASSERT_TRUE(tank.isAbandonedHull());
        Aircraft& plane = addAircraftOver(kA10, hullSide == SIDE_A ? SIDE_B : SIDE_A, column, 10, 90.0f);
        plane.seenBySideA = 0;
        plane.seenBySideB = 0;
        platform::srand(5);
        crashAircraft(world, plane);
        for (const auto* layer : {&world.occupiedA, &world.blockedA, &world.occupiedB, &world.blockedB})
            EXPECT_EQ((*layer)[column][10], 1);
    }
}

// An enemy aircraft that has left the map is no longer drawn, but side A's fading
// knowledge of it still shows its symbol where it was last seen; one of side A's own
// waiting off the map shows nothing.
TEST_F(Aircrafts, AnEnemyThatLeftTheMapFadesWhereItWasLastSeen)
{
    world.loadBattleSprites();
    world.unitIconMode = 1;
    world.viewCol = 0;
    world.viewRow = 0;
    world.viewOffsetX = 0.0f;
    world.viewOffsetY = 0.0f;
    world.zoom = 1.0f;
    const auto litAt = [this](int x, int y) {
        const platform::Pixel pixel = world.gc.readPixel(x, y);
        return pixel.r > 60 || pixel.g > 60 || pixel.b > 60;
    };
    struct Case {
        const char* name;
        int side;
        bool marked;
    };
    for (const Case& c : {Case{"an enemy", SIDE_B, true}, Case{"one of side A's", SIDE_A, false}}) {
        SCOPED_TRACE(c.name);
        Aircraft& plane = addAircraftOver(kA10, c.side, 5, 5, 90.0f);
        plane.resetMission(world);  // gone off the map, waiting with its flight
        plane.lastSeenX = 5 * 48 + 24;
        plane.lastSeenY = 5 * 48 + 24;
        plane.sideAKnowledge = 0.8f;
        world.gc.clear(platform::Colorf::black());
        plane.draw(0, 0, world.gc, 0.0f, 0.0f, 1.0f, platform::Colorf::white(), 1.0f, 1.0f, false, world);
        EXPECT_EQ(litAt(5 * 48 + 24, 5 * 48 + 24), c.marked);
    }
}

}  // namespace
