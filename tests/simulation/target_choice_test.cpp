// Tests of a unit's choice of target: value, distance and rank, what the side sees and can hurt, arcs, aircraft and the computer's mortars.
#include "simulation/combat_battle.h"

#include "database/ammunition_type.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "simulation/target_choice.h"

namespace {

// A side-A tank near the bottom left corner choosing among enemies that side A sees and
// has identified.
class TargetChoice : public CombatBattle {
protected:
    // The shooter sits on cell (2, 17) on side A.
    TargetChoice() : shooter(addCombatUnit(kTank, SIDE_A, 2, 17)) {}

    Unit& enemy(int unitType, int column, int row, int value)
    {
        // Each enemy is added on side B, identified at level 2 and given its point value.
        Unit& unit = addCombatUnit(unitType, SIDE_B, column, row, true);
        unit.identifiedBySideA = 2;
        unit.pointValue = value;
        return unit;
    }

    Unit& shooter;
};

TEST_F(TargetChoice, ValueDistanceAndRankDecide)
{
    struct Case {
        const char* what;
        int currentType, currentCells, currentValue;
        int candidateType, candidateCells, candidateValue;
        bool replaced;
    };
    // A dearer candidate wins at any distance. An equal or cheaper one wins only when closer than
    // half the current distance: 4 cells against 10 wins, 6 does not. A cheaper vehicle replaces a
    // team only within twice its distance: 15 cells against 8 wins, 10 against 4 does not.
    const Case cases[] = {
        {"a dearer candidate at any distance", kCarrier, 5, 100, kCarrier, 15, 200, true},
        {"an equal one closer than half the distance", kCarrier, 10, 100, kCarrier, 4, 100, true},
        {"an equal one farther than half the distance", kCarrier, 10, 100, kCarrier, 6, 100, false},
        {"a cheaper one farther than half the distance", kCarrier, 10, 100, kCarrier, 6, 50, false},
        {"a dearer team not when the vehicle outranks it", kCarrier, 10, 100, kRifleSquad, 6, 500, false},
        {"a dearer team closer than half the distance", kCarrier, 10, 100, kRifleSquad, 4, 500, true},
        {"a cheaper vehicle within twice the distance", kRifleSquad, 8, 100, kCarrier, 15, 50, true},
        {"a cheaper vehicle beyond twice the distance", kRifleSquad, 4, 100, kCarrier, 10, 50, false},
    };
    for (const Case& c : cases) {
        // The current target is out of sight now: it is only the one to beat.
        Unit& current = enemy(c.currentType, 2 + c.currentCells, 17, c.currentValue);
        current.visibleToSideA = 0;
        Unit& candidate = enemy(c.candidateType, 2, 17 - c.candidateCells, c.candidateValue);
        shooter.targetUnit = &current;
        chooseTargets(world, shooter);
        EXPECT_EQ(shooter.targetUnit, c.replaced ? &candidate : &current) << c.what;
        // Both are taken out of play so they do not compete in later cases.
        current.side = SIDE_NONE;
        candidate.side = SIDE_NONE;
    }
}

TEST_F(TargetChoice, ANewTargetRestartsTheAim)
{
    Unit& carrier = enemy(kCarrier, 7, 17, 100);
    shooter.aimTimer.fill(0.0f);
    shooter.targetRangedIn.fill(1);
    chooseTargets(world, shooter);
    ASSERT_EQ(shooter.targetUnit, &carrier);
    // A new target clears the ranged-in flag and restarts the aim timer.
    EXPECT_GE(shooter.aimTimer[0], 5.0f);  // the gun's aim delay and a fraction
    EXPECT_EQ(shooter.targetRangedIn[0], 0);

    shooter.aimTimer.fill(0.0f);
    chooseTargets(world, shooter);  // the same target: the aim goes on
    EXPECT_FLOAT_EQ(shooter.aimTimer[0], 0.0f);
}

TEST_F(TargetChoice, OnlyWhatTheSideSeesAndTheWeaponsCanHurt)
{
    Unit& carrier = enemy(kCarrier, 7, 17, 100);
    carrier.visibleToSideA = 0;
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, nullptr);

    carrier.visibleToSideA = 1;
    carrier.identifiedBySideA = 0;  // judged by the era's armour for an unknown vehicle
    carrier.unknownArmourKE = 1000.0f;
    carrier.unknownArmourCE = 1000.0f;
    chooseTargets(world, shooter);
    // With armour of 1000 no weapon of the shooter can hurt the carrier. At 10 it becomes a
    // target.
    EXPECT_EQ(shooter.targetUnit, nullptr);
    carrier.unknownArmourKE = 10.0f;
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, &carrier);

    shooter.targetUnit = nullptr;
    // A retreating shooter chooses no target.
    shooter.moraleState = MORALE_RETREATING;
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, nullptr);
    shooter.moraleState = MORALE_STEADY;
    shooter.setEngagementRangeHard(100.0f);  // holds fire beyond 100 m
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, nullptr);
}

TEST_F(TargetChoice, AmmunitionTooSlowForTheTargetsTopSpeedIsNeverChosen)
{
    Unit& carrier = enemy(kCarrier, 7, 17, 100);
    // Only slot 0 is kept, so its ammunition alone decides the choice.
    for (int slot = 1; slot < UNIT_WEAPON_SLOTS; ++slot)
        shooter.weapons[static_cast<std::size_t>(slot)].reset();
    for (auto& ammunition : shooter.ammoTypes[0]) {
        if (ammunition)
            ammunition->maxTargetSpeed = carrier.effectiveMaxSpeed() - 1.0f;
    }
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, nullptr);  // although the carrier stands still
    // Heavy damage lowers the effective top speed below the ammunition's limit.
    carrier.damageState = DAMAGE_HEAVY;     // now it cannot go as fast
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, &carrier);
}

TEST_F(TargetChoice, AWheeledVehicleEngagesOnlyWithinItsWeaponsHullArc)
{
    Unit& carrier = enemy(kCarrier, 7, 17, 100);  // due east
    for (int slot = 1; slot < UNIT_WEAPON_SLOTS; ++slot)
        shooter.weapons[static_cast<std::size_t>(slot)].reset();
    shooter.isWheeled = 1;
    shooter.hullHeading = 0.0f;
    // The carrier is due east, at heading 90. With the hull at 0 it is 90 degrees off, beyond 30.
    // With the hull at 80 it is 10 degrees off, within the arc.
    shooter.weapons[0]->maxHullAngle = 30.0f;
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, nullptr);
    shooter.hullHeading = 80.0f;
    chooseTargets(world, shooter);
    EXPECT_EQ(shooter.targetUnit, &carrier);
}

TEST_F(TargetChoice, AnAircraftInSightIsEngagedByAirDefenceWeapons)
{
    Unit& carrier = addCombatUnit(kCarrier, SIDE_A, 10, 10);  // its 12.7 mm takes aim at aircraft
    world.spawnAircraft(0, SIDE_B, nullptr);
    Aircraft& plane = *world.aircraft.back();
    plane.onMission = true;
    plane.seenBySideA = true;
    plane.cellX = 10;
    plane.cellY = 2;
    // The plane is placed at the centre of cell (10, 2), eight cells north of the carrier.
    plane.posX = 10 * 48 + 24;
    plane.posY = 2 * 48 + 24;
    plane.heightAboveGround = 60;
    plane.pointValue = 300;
    chooseTargets(world, carrier);
    EXPECT_EQ(carrier.targetAircraft, &plane);
    EXPECT_EQ(carrier.targetUnit, nullptr);

    carrier.targetAircraft = nullptr;
    // A plane going down is no longer engaged.
    plane.goingDown = true;
    chooseTargets(world, carrier);
    EXPECT_EQ(carrier.targetAircraft, nullptr);
}

TEST_F(TargetChoice, AComputerMortarWithNothingToEngageShellsTheNearestVisibleEnemy)
{
    world.computerOpponent = 1;
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_B, 10, 1);
    Unit& near = addCombatUnit(kRifleSquad, SIDE_A, 10, 12);
    Unit& nearer = addCombatUnit(kRifleSquad, SIDE_A, 12, 10);
    // The nearer unit is about 9.2 cells away, sqrt(2 * 2 + 9 * 9), against 11 cells for the near
    // one. tooClose is 3 cells away, 90 m, under the 200 m minimum.
    Unit& tooClose = addCombatUnit(kRifleSquad, SIDE_A, 10, 4);  // within the 200 m minimum
    for (Unit* target : {&near, &nearer, &tooClose})
        target->visibleToSideB = 1;
    chooseTargets(world, mortar);
    // The area target is the nearer unit's cell, shelled with 2 to 4 rounds of the first
    // ammunition.
    EXPECT_EQ(mortar.areaTargetX, 12);
    EXPECT_EQ(mortar.areaTargetY, 10);
    EXPECT_GE(mortar.areaRounds, 2);
    EXPECT_LE(mortar.areaRounds, 4);
    EXPECT_EQ(mortar.areaAmmoIndex, 0);
}

}  // namespace
