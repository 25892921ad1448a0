// Tests of the target measures: the armour an attacker sees, defilade, target priority, slant, hiding teams, weapon range and arcs.
#include "simulation/combat_battle.h"

#include "database/database_words.h"
#include "simulation/target_measures.h"
#include "simulation/view_arc.h"
#include "terrain/terrain_type_table.h"

#include <cmath>
#include <numbers>

namespace {

// Takes degrees, as the cases below are written, and converts to radians for std::cos; cosine(60)
// is 0.5, so the top case expects 2 / 0.5 = 4.
float cosine(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180.0f); }

// Hull 100 / 40 / 20 / 40 mm, turret 200 / 80 / 50 / 80, top 10; weak points a fifth.
void armour(Unit& unit, bool turret)
{
    unit.isVehicle = 1;
    unit.hasTurret = turret ? 1 : 0;
    // Indexed by the face constants themselves, so its order must follow their numbering from the
    // front hull face up to the top.
    const float plates[] = {0.0f, 100.0f, 40.0f, 20.0f, 40.0f, 200.0f, 80.0f, 50.0f, 80.0f, 10.0f, 0.0f};
    // Each face gets its plate, twice it and three times it; the expectations below take CE as
    // exactly twice KE, in line with this 1 : 2 ratio.
    for (int face = HIT_FACE_FRONT_HULL; face <= HIT_FACE_TOP; ++face)
        unit.setArmourFace(face, ARMOR_FACETYPE_SIMPLE, plates[face], 2.0f * plates[face], 3.0f * plates[face]);
    // These matter only when exposedArmour's last argument is false: the closing check then
    // expects 300, 400 and the KE figure again, whatever the faces hold.
    unit.unknownArmourKE = 300.0f;
    unit.unknownArmourCE = 400.0f;
}

TEST(ExposedArmour, TheThinnestWeakPointAnAttackerSees)
{
    // hullRel and turretRel are the attacker's bearing from the hull and from the turret in
    // degrees, slant is 90 when level, and ke is the expected thinnest KE weak point.
    struct Case {
        const char* what;
        bool turret;
        int cover;
        float hullRel, turretRel, slant, ke;
    };
    // Worked through: the side is 40 / 5 = 8 and at 45 degrees reads 8 / 0.707 = 11.31; slant 120
    // is 30 degrees off level, so 20 / 0.866 = 23.09; dug in, only the turret front 200 / 5 = 40
    // shows or, turned away, its rear 50 / 5 = 10; with the hull visible, its 20 beats the
    // turret's 40.
    const Case cases[] = {
        {"dead ahead: the front", false, COVER_NONE, 0.0f, 0.0f, 90.0f, 20.0f},
        {"from behind: the rear", false, COVER_NONE, 180.0f, 180.0f, 90.0f, 4.0f},
        {"front right: the side at 45 degrees", false, COVER_NONE, 45.0f, 45.0f, 90.0f, 8.0f / cosine(45.0f)},
        {"from above: the top at the slant", false, COVER_NONE, 0.0f, 0.0f, 60.0f, 2.0f / cosine(60.0f)},
        {"from below: the elevation widens the angle", false, COVER_NONE, 0.0f, 0.0f, 120.0f, 20.0f / cosine(30.0f)},
        {"a turret over its hull", true, COVER_NONE, 0.0f, 0.0f, 90.0f, 20.0f},
        {"dug in: the turret alone", true, COVER_DUG_IN, 0.0f, 0.0f, 90.0f, 40.0f},
        {"dug in, turret turned away", true, COVER_DUG_IN, 0.0f, 180.0f, 90.0f, 10.0f},
    };
    for (const Case& c : cases) {
        Unit unit;
        armour(unit, c.turret);
        unit.coverState = c.cover;
        // This local array shadows the helper armour() for the rest of the loop body; the helper
        // is called above it, and moving that call below this line would no longer compile.
        const auto armour = unit.exposedArmour(c.hullRel, c.turretRel, c.slant, true);
        EXPECT_NEAR(armour[AT_EFFECT_KE], c.ke, 1e-3f) << c.what;
        // The tolerance doubles with the value, since CE is expected at twice KE.
        EXPECT_NEAR(armour[AT_EFFECT_CE], 2.0f * c.ke, 2e-3f) << c.what;
    }
    Unit unknown;
    armour(unknown, false);
    EXPECT_EQ(unknown.exposedArmour(0.0f, 0.0f, 90.0f, false), (std::array<float, 3>{300.0f, 400.0f, 300.0f}));
}

TEST(ExposedArmour, DefiladeHidesTheHullFacingTheEnemyOnly)
{
    Unit unit;
    armour(unit, true);
    unit.coverState = COVER_DEFILADE;
    // Heading 0 turns the defilade toward an attacker dead ahead, who then sees the turret front,
    // 200 / 5 = 40; from 180 degrees the hull rear, 20 / 5 = 4, is still exposed.
    unit.defiladeHeading = 0.0f;
    EXPECT_FLOAT_EQ(unit.exposedArmour(0.0f, 0.0f, 90.0f, true)[AT_EFFECT_KE], 40.0f);  // hull hidden
    EXPECT_FLOAT_EQ(unit.exposedArmour(180.0f, 0.0f, 90.0f, true)[AT_EFFECT_KE], 4.0f);  // rear open
}

TEST(TargetPriority, VehiclesFirstThenGunsAndMortarsLast)
{
    Unit vehicle;
    vehicle.isVehicle = 1;
    vehicle.side = SIDE_B;
    Unit otherVehicle;
    otherVehicle.isVehicle = 1;
    otherVehicle.side = SIDE_B;
    Unit gun;
    gun.isGun = 1;
    gun.side = SIDE_B;
    Unit mortar;
    mortar.isMortar = 1;
    mortar.side = SIDE_B;
    Unit rifles;
    rifles.side = SIDE_B;
    Unit knownRifles;
    knownRifles.side = SIDE_B;
    // 2 is the level a unit's own side gets at construction, so side A knows this team while
    // rifles stays unknown.
    knownRifles.identifiedBySideA = 2;

    struct Case {
        const char* what;
        const Unit* a;
        const Unit* b;
        // full selects the complete comparison; with false only the kinds are compared, so
        // identification decides nothing.
        bool full, outranks;
    };
    const Case cases[] = {
        {"vehicle over team", &vehicle, &rifles, false, true},
        {"team under vehicle", &rifles, &vehicle, true, false},
        {"gun over riflemen", &gun, &rifles, false, true},
        {"riflemen over mortar", &rifles, &mortar, false, true},
        {"mortar under riflemen", &mortar, &rifles, true, false},
        {"no current target", &vehicle, nullptr, true, false},
        {"identified team over unknown, full", &knownRifles, &rifles, true, true},
        {"identified team over unknown, kinds only", &knownRifles, &rifles, false, false},
        {"two unknown vehicles", &vehicle, &otherVehicle, true, false},
    };
    // Each case expects strict outranking: equal kinds, as with the two unknown vehicles, and a
    // missing current target both give false.
    for (const Case& c : cases)
        EXPECT_EQ(higherPriorityTarget(c.a, c.b, c.full), c.outranks) << c.what;

    Unit pinned;
    pinned.side = SIDE_B;
    pinned.identifiedBySideA = 2;
    // Kind and identification match knownRifles, so only the suppression differs: the unsuppressed
    // team must win both ways round.
    pinned.suppression = 40.0f;
    EXPECT_TRUE(higherPriorityTarget(&knownRifles, &pinned, true));
    EXPECT_FALSE(higherPriorityTarget(&pinned, &knownRifles, true));
}

class TargetMeasures : public CombatBattle {};

TEST_F(TargetMeasures, SlantRisesWithTheTargetAboveTheFirer)
{
    // cells is indexed row first, so the heights below are set at column 2, rows 2 and 12.
    Unit& low = addCombatUnit(kTank, SIDE_A, 2, 2);
    Unit& high = addCombatUnit(kTank, SIDE_B, 2, 12);  // 300 m north
    world.cells[2][2].height = 100;
    world.cells[12][2].height = 400;
    // A rise of 300 over the 300 m between them is 45 degrees, read as 135 looking up and 45
    // looking down; level ground gives 90, and no firer gives 0.
    EXPECT_NEAR(slantAngle(world, &low, nullptr, &high, nullptr), 135.0f, 1e-3f);
    EXPECT_NEAR(slantAngle(world, &high, nullptr, &low, nullptr), 45.0f, 1e-3f);
    world.cells[12][2].height = 100;
    EXPECT_NEAR(slantAngle(world, &low, nullptr, &high, nullptr), 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(slantAngle(world, nullptr, nullptr, &high, nullptr), 0.0f);
}

TEST_F(TargetMeasures, TeamsHideStillOnConcealingGroundUntilTheyFire)
{
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 5, 5);
    Unit& tank = addCombatUnit(kTank, SIDE_A, 6, 6);
    world.cells[5][5].terrain = TERRAIN_TALL_GRASS;
    world.cells[6][6].terrain = TERRAIN_TALL_GRASS;
    // Both stand on tall grass, yet only the infantry team hides.
    EXPECT_TRUE(isHiding(world, team, false));
    EXPECT_FALSE(isHiding(world, tank, false));
    team.muzzleSignature = 2.0f;  // it has fired
    EXPECT_FALSE(isHiding(world, team, false));
    // The second argument lets a unit that has fired still count as hiding.
    EXPECT_TRUE(isHiding(world, team, true));
    // 1.0 is the no-firing value the later checks need, so that moving and terrain are tested on
    // their own.
    team.muzzleSignature = 1.0f;
    team.moving = 1;
    EXPECT_FALSE(isHiding(world, team, false));
    team.moving = 0;
    world.cells[5][5].terrain = TERRAIN_PLAIN;
    EXPECT_FALSE(isHiding(world, team, false));
    // Dug in, it hides even on plain ground.
    team.coverState = COVER_DUG_IN;
    EXPECT_TRUE(isHiding(world, team, false));
}

TEST_F(TargetMeasures, WeaponRangeAtAccuracyRangeOnRequest)
{
    const Unit& tank = addCombatUnit(kTank, SIDE_A, 5, 5);
    // A third argument of 0 or any other range gives the full 2500 m; only ENGAGEMENT_RANGE_WEAPON
    // asks for the shorter 1100 m accuracy range.
    EXPECT_FLOAT_EQ(tank.weaponRange(0, 0, 0.0f), 2500.0f);
    EXPECT_FLOAT_EQ(tank.weaponRange(0, 0, ENGAGEMENT_RANGE_WEAPON), 1100.0f);
    EXPECT_FLOAT_EQ(tank.weaponRange(0, 0, 800.0f), 2500.0f);
    EXPECT_FLOAT_EQ(tank.weaponRange(0, 4, 0.0f), 0.0f);  // no such ammunition
    EXPECT_FLOAT_EQ(tank.ammoAPDamage(0, 0), 180.0f);
    EXPECT_EQ(tank.ammoAPEffect(0, 1), AT_EFFECT_CE);
    EXPECT_TRUE(tank.ammoVsVehicle(0, 0));
    EXPECT_FALSE(tank.ammoVsInfantry(0, 0));
}

TEST_F(TargetMeasures, ItsOwnTargetIsAlwaysInAUnitsArc)
{
    Unit& tank = addUnit(kTank, SIDE_A, 5, 5);  // watches 45 degrees about its turret
    tank.turretHeading = 0.0f;
    // With a zero scan arc only the view about heading 0 counts, and the tank four rows away lies
    // outside it.
    tank.scanArc = 0.0f;
    Unit& behind = addUnit(kTank, SIDE_B, 5, 9);
    EXPECT_FALSE(isInViewArc(&behind, nullptr, tank, behind.posX, behind.posY));
    // Once it is the current target it is in the arc whatever the headings.
    tank.targetUnit = &behind;
    EXPECT_TRUE(isInViewArc(&behind, nullptr, tank, behind.posX, behind.posY));
}

}  // namespace
