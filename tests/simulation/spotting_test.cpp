// Tests of units spotting each other: signature and observation, identification, the roll, hiding teams, sight ranges, wrecks and contact.
#include "simulation/combat_battle.h"

#include "shell/geometry.h"
#include "simulation/target_choice.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

namespace {

class UnitSpotting : public CombatBattle {
protected:
    // The ground attenuation at which the viewer sees the target with the visibility.
    void seeWith(const Unit& viewer, const Unit& target, float visibility)
    {
        // The line of sight value between the two cells at their sight heights. The attenuation is
        // chosen so that this value, less the attenuation times the distance in metres, equals the
        // wanted visibility.
        const float line = lineOfSight(world, viewer.cellX, viewer.cellY, viewer.sightHeight, target.cellX,
                                       target.cellY, target.sightHeight, false);
        // World units times 0.625 give metres: one 48-unit cell is 30 m.
        const float metres = distance(viewer.posX, viewer.posY, target.posX, target.posY) * 0.625f;
        world.groundAttenuation = (line - visibility) / metres;
    }
};

TEST_F(UnitSpotting, SignatureAndObservationFromMovementCoverAndCrew)
{
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 5, 5);
    // At full effectiveness, standing still and with a muzzle signature of 1, both signatures are
    // 0.75 times the exposure, and the observation factor is 1.
    team.effectiveness = 100.0f;
    team.muzzleSignature = 1.0f;
    refreshSpottingInputs(world, team);
    EXPECT_FLOAT_EQ(team.signatureOpen, 0.75f * team.exposureOpen);
    EXPECT_FLOAT_EQ(team.signatureCover, 0.75f * team.exposureCover);
    EXPECT_FLOAT_EQ(team.observationFactor, 1.0f);

    team.moving = 1;
    team.speedShare = 1.0f;
    team.effectiveness = 50.0f;
    refreshSpottingInputs(world, team);
    EXPECT_FLOAT_EQ(team.signatureOpen, 1.5f * 1.5f * team.exposureOpen);   // (2 - 0.5) x (0.75 + 0.75)
    EXPECT_FLOAT_EQ(team.observationFactor, 0.5f * (1.0f - 0.75f * 0.5f));  // moving, half effective

    team.moving = 0;
    world.cells[5][5].terrain = TERRAIN_TALL_GRASS;
    refreshSpottingInputs(world, team);
    EXPECT_FLOAT_EQ(team.signatureOpen, 0.0f);  // hiding

    Unit& tank = addCombatUnit(kTank, SIDE_A, 8, 8);
    tank.effectiveness = 100.0f;
    world.thermalImagingMinRange = 400.0f;  // its gun sight reaches 500 m
    refreshSpottingInputs(world, tank);
    // Thermal imaging within the sight's reach raises the observation factor to 1.5.
    EXPECT_FLOAT_EQ(tank.observationFactor, 1.5f);
    world.thermalImagingMinRange = 1000.0f;
    tank.buttonedUp = 1;
    tank.damageState = DAMAGE_LIGHT;
    tank.coverState = COVER_DUG_IN;
    refreshSpottingInputs(world, tank);
    EXPECT_FLOAT_EQ(tank.observationFactor, 0.8f * 0.4f * 0.75f);  // dug in, VISIB_FAIR, lightly damaged
    tank.moraleState = MORALE_RETREATING;
    refreshSpottingInputs(world, tank);
    // Retreating multiplies the observation factor by a further 0.05.
    EXPECT_FLOAT_EQ(tank.observationFactor, 0.8f * 0.05f * 0.4f * 0.75f);
}

TEST_F(UnitSpotting, IdentificationByHowWellTheEnemySees)
{
    struct Case {
        const char* what;
        int unitType;
        float visibility;
        int level;
    };
    // Vehicles are identified from visibility 50 and taken as tracked from 40, and at 20 they stay
    // a level-0 contact. Teams need 75, and at 60 they stay at 0.
    const Case cases[] = {
        {"a vehicle seen at 50 is identified", kTank, 50.5f, 2},
        {"a vehicle seen at 40 is told as tracked", kTank, 40.0f, 1},
        {"a vehicle seen at 20 stays a contact", kTank, 20.0f, 0},
        {"a team needs 75", kRifleSquad, 80.0f, 2},
        {"a team seen at 60 stays unknown", kRifleSquad, 60.0f, 0},
    };
    for (const Case& c : cases) {
        Unit& unit = addCombatUnit(c.unitType, SIDE_A, 5, 5);
        Unit& enemy = addCombatUnit(kTank, SIDE_B, 5, 15);
        unit.revealTimer = 5.0f;  // it has just fired: seen whatever the roll
        seeWith(enemy, unit, c.visibility);
        chooseTargets(world, unit);
        EXPECT_EQ(unit.visibleToSideB, 1) << c.what;
        EXPECT_EQ(unit.identifiedBySideB, c.level) << c.what;
        EXPECT_EQ(enemy.contactUnit, &unit) << c.what;
        // Both units are taken out of play, so the next case's pair sees and is seen only by each
        // other.
        unit.side = SIDE_NONE;
        enemy.side = SIDE_NONE;
    }
}

TEST_F(UnitSpotting, TheRollIsHeldBetween1And95Percent)
{
    Unit& unit = addCombatUnit(kTank, SIDE_A, 5, 5);
    // Fixes the enemy's observation factor at 1, so the signature alone sets the chance.
    addCombatUnit(kTank, SIDE_B, 5, 10).observationFactor = 1.0f;
    struct Case {
        float signature;
        int draw;
        bool seen;
    };
    // The chance is held between 1 % and 95 %. A tiny signature is seen only on draw 0, and a huge
    // one on draws up to 94.
    for (const Case c : {Case{0.0001f, 0, true}, Case{0.0001f, 1, false}, Case{1000.0f, 94, true},
                         Case{1000.0f, 95, false}}) {
        unit.visibleToSideB = 0;
        unit.signatureOpen = c.signature;
        seedWithFirstDraw(100, c.draw);
        chooseTargets(world, unit);
        EXPECT_EQ(unit.visibleToSideB, c.seen ? 1 : 0) << c.signature << " " << c.draw;
    }
}

TEST_F(UnitSpotting, AHidingTeamIsOnlyKeptInSightOrRevealed)
{
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 5, 5);
    addCombatUnit(kTank, SIDE_B, 5, 10);
    world.cells[5][5].terrain = TERRAIN_TALL_GRASS;
    refreshSpottingInputs(world, team);
    // Fifty rolls must never newly spot a team hiding in tall grass.
    for (int tick = 0; tick < 50; ++tick)
        chooseTargets(world, team);
    EXPECT_EQ(team.visibleToSideB, 0);

    // A team already seen stays seen while hiding, and the enemy's occupancy marks its cell.
    team.visibleToSideB = 1;  // seen before it went to ground: still watched
    chooseTargets(world, team);
    EXPECT_EQ(team.visibleToSideB, 1);
    EXPECT_EQ(world.occupiedB[5][5], 1);  // the enemy knows the cell is taken
}

TEST_F(UnitSpotting, NoSightBeyondBothSightRangesAnd4000Metres)
{
    // A map one row of 140 cells long. At 30 m a cell, column 133 is 3990 m away and column 134 is
    // 4020 m away.
    allocateMapGrid(world, 140, 3);
    initOccupancyLayers(world);
    world.groundAttenuation = 0.001f;
    Unit& unit = addCombatUnit(kTank, SIDE_A, 0, 1);
    Unit& near = addCombatUnit(kTank, SIDE_B, 133, 1);  // 3990 m
    unit.revealTimer = 5.0f;
    chooseTargets(world, unit);
    EXPECT_EQ(unit.visibleToSideB, 1);
    EXPECT_EQ(near.contactUnit, &unit);

    near.side = SIDE_NONE;
    Unit& far = addCombatUnit(kTank, SIDE_B, 134, 1);  // 4020 m
    chooseTargets(world, unit);
    EXPECT_EQ(unit.visibleToSideB, 0);
    EXPECT_EQ(far.contactUnit, nullptr);
    // A sight range of 5000 lets the far tank see past 4000 m.
    far.sightRange = 5000.0f;  // its night sight reaches further
    chooseTargets(world, unit);
    EXPECT_EQ(unit.visibleToSideB, 1);
}

TEST_F(UnitSpotting, AWreckInSightIsMadeOutByBothSides)
{
    Unit& unit = addCombatUnit(kTank, SIDE_A, 5, 5);
    Unit& wreck = addCombatUnit(kCarrier, SIDE_B, 5, 10);
    // A wreck out of play is seen by both sides and fully identified by side A, yet it is never
    // taken as a target.
    wreck.operational = 0;
    wreck.side = SIDE_NONE;
    chooseTargets(world, unit);
    EXPECT_EQ(wreck.visibleToSideA, 1);
    EXPECT_EQ(wreck.visibleToSideB, 1);
    EXPECT_EQ(wreck.identifiedBySideA, 2);
    EXPECT_EQ(unit.targetUnit, nullptr);
}

TEST_F(UnitSpotting, ATransportThatMakesContactUnloadsItsTeam)
{
    Unit& unit = addCombatUnit(kTank, SIDE_B, 5, 5);
    Unit& carrier = addCombatUnit(kCarrier, SIDE_A, 5, 10);
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 6, 10);
    world.embarkPassenger(carrier, team);
    // Contact with a loaded carrier set to dismount on contact must start the 300 timer and set it
    // dismounting.
    carrier.dismountOnContact = 1;
    carrier.unloadTimer = 0.0f;
    chooseTargets(world, unit);
    EXPECT_EQ(carrier.contactUnit, &unit);
    EXPECT_FLOAT_EQ(carrier.unloadTimer, 300.0f);
    EXPECT_EQ(carrier.dismounting, 1);
}

}  // namespace
