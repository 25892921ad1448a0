// Tests of hits on units: face and angle, deflections, damage by armour and penetration, losses, passengers, casualties, immobilisation and blasts.
#include "simulation/combat_battle.h"

#include "database/database_words.h"
#include "firesupport/artillery_shell.h"
#include "platform/random.h"
#include "screen/sound_event.h"
#include "simulation/damage.h"
#include "simulation/projectile.h"
#include "simulation/smoke_dischargers.h"

#include <functional>

namespace {

// The first seed whose first draws satisfy the test; the generator is left seeded with it.
std::uint32_t seedWhere(int count, const std::function<bool(const std::vector<int>&)>& test)
{
    // Seeds are tried from 1 upward without limit; because drawsAfterSeed reseeds each candidate,
    // the seed returned is also the one left in the generator.
    for (std::uint32_t seed = 1;; ++seed) {
        if (test(drawsAfterSeed(seed, count)))
            return seed;
    }
}

// Adds up every entry of weaponCount, so a test can see weapons leave with the men.
int weaponsHeld(const Unit& unit)
{
    int total = 0;
    for (const int count : unit.weaponCount)
        total += count;
    return total;
}

class Damage : public CombatBattle {
protected:
    // A vehicle of plain 20 mm plate on every face (weak points 4 mm), of 10 damage points.
    Unit& plainVehicle(int side, int column, int row)
    {
        // Every face from the front hull through the slit gets 20 mm kinetic and 40 and 60 for the
        // other effects, so its weak points are 4, 8 and 12 mm.
        Unit& unit = addCombatUnit(kCarrier, side, column, row);
        for (int face = HIT_FACE_FRONT_HULL; face <= HIT_FACE_SLIT; ++face)
            unit.setArmourFace(face, ARMOR_FACETYPE_SIMPLE, 20.0f, 40.0f, 60.0f);
        unit.maxDamagePoints = 10;
        // Morale, its ceiling and its start are all 80, so each loss can be read against one
        // number.
        unit.morale = 80.0f;
        unit.moraleCeiling = 80.0f;
        unit.moraleInitial = 80.0f;
        return unit;
    }

    void hit(Unit& unit, float penetration, float soft, int face = HIT_FACE_FRONT_HULL, bool direct = false,
             const Projectile* source = nullptr, float angle = 0.0f, int effect = AT_EFFECT_KE)
    {
        // Each hit made here has vulnerability 100 and the direct kind; the direct flag is a
        // separate argument.
        Hit h;
        h.penetration = penetration;
        h.softDamage = soft;
        h.face = face;
        h.effect = effect;
        h.angle = angle;
        h.vulnerability = 100.0f;
        h.direct = direct;
        h.unit = &unit;
        h.source = source;
        h.kind = HIT_KIND_DIRECT;
        resolveHit(world, h);
    }
};

TEST_F(Damage, TheFaceAndAngleAnAttackStrikes)
{
    Unit& tank = plainVehicle(SIDE_A, 5, 5);
    tank.hasTurret = 0;
    // Level fire never hits the top; vertical fire always does.
    seedWhere(3, [](const std::vector<int>&) { return true; });
    HitGeometry g = hitGeometry(COVER_NONE, tank, 0.0f, 0.0f, 90.0f, false, false, 45.0f);
    EXPECT_EQ(g.face, HIT_FACE_FRONT_HULL);  // dead ahead: the front, square on
    EXPECT_FLOAT_EQ(g.angle, 0.0f);
    g = hitGeometry(COVER_NONE, tank, 0.0f, 0.0f, 0.0f, false, false, 45.0f);
    EXPECT_EQ(g.face, HIT_FACE_TOP);

    // From 45 degrees the front when the draw is 46..89, else the right side.
    seedWhere(1, [](const std::vector<int>& d) { return d[0] % 89 + 1 == 46; });
    EXPECT_EQ(hitGeometry(COVER_NONE, tank, 45.0f, 45.0f, 90.0f, false, false, 45.0f).face, HIT_FACE_FRONT_HULL);
    seedWhere(1, [](const std::vector<int>& d) { return d[0] % 89 + 1 == 45; });
    g = hitGeometry(COVER_NONE, tank, 45.0f, 45.0f, 90.0f, false, false, 45.0f);
    EXPECT_EQ(g.face, HIT_FACE_RIGHT_HULL);
    EXPECT_FLOAT_EQ(g.angle, 45.0f);

    // Fire from below widens the angle to the line's elevation.
    seedWhere(1, [](const std::vector<int>& d) { return d[0] % 89 + 1 > 10; });
    g = hitGeometry(COVER_NONE, tank, 10.0f, 10.0f, 120.0f, false, false, 45.0f);
    EXPECT_FLOAT_EQ(g.angle, 30.0f);

    // A turret in defilade takes every hit that is not on the top.
    tank.hasTurret = 1;
    tank.turretHitChance = 0.0f;
    // Even with a turret hit chance of 0, defilade sends the hit to a turret face, front or right.
    g = hitGeometry(COVER_DEFILADE, tank, 180.0f, 10.0f, 90.0f, true, false, 45.0f);
    EXPECT_TRUE(g.face == HIT_FACE_FRONT_TURRET || g.face == HIT_FACE_RIGHT_TURRET) << g.face;
}

TEST_F(Damage, ComplexArmourCanTurnAHitIntoADeflection)
{
    Unit& tank = plainVehicle(SIDE_A, 5, 5);
    tank.faceType[HIT_FACE_FRONT_HULL] = ARMOR_FACETYPE_COMPLEX;
    // The front at 40 degrees, then the largest twist: 40 + 60 is past 89.
    seedWhere(3, [](const std::vector<int>& d) { return d[0] % 89 + 1 > 40 && d[1] % 91 == 90; });
    // d[1] % 91 lies in 0..90, so 90 is the largest twist; the angle is then held at 89 and the
    // hit marked deflected.
    const HitGeometry g = hitGeometry(COVER_NONE, tank, 40.0f, 40.0f, 90.0f, false, false, 45.0f);
    EXPECT_EQ(g.face, HIT_FACE_FRONT_HULL);
    EXPECT_FLOAT_EQ(g.angle, 89.0f);
    EXPECT_TRUE(g.deflected);
    const float before = tank.damagePoints;
    Hit h;
    h.penetration = 500.0f;
    h.face = g.face;
    h.angle = g.angle;
    h.deflected = true;
    h.unit = &tank;
    resolveHit(world, h);
    EXPECT_FLOAT_EQ(tank.damagePoints, before);  // a glancing round does no damage
}

TEST_F(Damage, DamageOfAHitByArmourFaceAndPenetration)
{
    struct Case {
        const char* what;
        float penetration;
        int face;
        float angle;
        int effect;
        bool direct;
        float points;
    };
    const Case cases[] = {
        {"15 against 20 mm", 15.0f, HIT_FACE_FRONT_HULL, 0.0f, AT_EFFECT_KE, false, 0.0f},
        {"15 against 5 mm", 15.0f, HIT_FACE_REAR_HULL, 0.0f, AT_EFFECT_KE, false, 2.0f},
        {"45 against 20 mm", 45.0f, HIT_FACE_FRONT_HULL, 0.0f, AT_EFFECT_KE, false, 3.0f},
        {"45 against 20 mm at 60 degrees (40 mm)", 45.0f, HIT_FACE_FRONT_HULL, 60.0f, AT_EFFECT_KE, false, 1.0f},
        {"45 against 40 mm of chemical armour", 45.0f, HIT_FACE_FRONT_HULL, 0.0f, AT_EFFECT_CE, false, 1.0f},
        {"45 on a face without armour", 45.0f, HIT_FACE_LEFT_HULL, 0.0f, AT_EFFECT_KE, false, 5.0f},
        {"a direct 3, whatever the armour", 3.0f, HIT_FACE_FRONT_HULL, 0.0f, AT_EFFECT_KE, true, 3.0f},
    };
    for (const Case& c : cases) {
        // Each case hits a fresh vehicle with 5 mm on the rear hull and nothing on the left.
        Unit& unit = plainVehicle(SIDE_B, 10, 10);
        unit.setArmourFace(HIT_FACE_REAR_HULL, ARMOR_FACETYPE_SIMPLE, 5.0f, 5.0f, 5.0f);
        unit.setArmourFace(HIT_FACE_LEFT_HULL, ARMOR_FACETYPE_SIMPLE, 0.0f, 0.0f, 0.0f);
        // The divisor is half the whole penetration plus one: 15 gives 8, 45 gives 23 and 3 gives
        // 2.
        const int whole = static_cast<int>(c.penetration);
        seedWithFirstDraw(whole / 2 + 1, 0);  // the random reduction takes nothing
        hit(unit, c.penetration, 0.0f, c.face, c.direct, nullptr, c.angle, c.effect);
        // The chemical case reads the second value, 40 mm; the 60-degree case reads the 20 mm
        // front doubled by the angle.
        EXPECT_FLOAT_EQ(unit.damagePoints, c.points) << c.what;
    }
}

TEST_F(Damage, DamageStatesMoraleAndDestruction)
{
    Unit& unit = plainVehicle(SIDE_B, 10, 10);
    unit.immobilised = 1;  // no further morale lost to an immobilisation
    // A direct 5 of 10 points is light damage and costs 15 of morale and of its ceiling.
    hit(unit, 5.0f, 0.0f, HIT_FACE_FRONT_HULL, true);
    EXPECT_EQ(unit.damageState, DAMAGE_LIGHT);  // 5 is half of 10: not yet heavy
    EXPECT_FLOAT_EQ(unit.morale, 80.0f - 15.000001f);
    EXPECT_FLOAT_EQ(unit.moraleCeiling, 80.0f - 15.000001f);
    // One more point makes 6 of 10, heavy, and costs another 15.
    hit(unit, 1.0f, 0.0f, HIT_FACE_FRONT_HULL, true);
    EXPECT_EQ(unit.damageState, DAMAGE_HEAVY);
    EXPECT_FLOAT_EQ(unit.morale, 80.0f - 2.0f * 15.000001f);
    EXPECT_TRUE(unit.operational);
    // Reaching all 10 points destroys the vehicle and clears its side.
    hit(unit, 4.0f, 0.0f, HIT_FACE_FRONT_HULL, true);
    EXPECT_FALSE(unit.operational);
    EXPECT_EQ(unit.side, SIDE_NONE);

    Unit& other = plainVehicle(SIDE_B, 12, 12);
    other.immobilised = 1;
    // Seven points at once make heavy damage and cost 30 in one hit, as much as the two hits
    // above.
    hit(other, 7.0f, 0.0f, HIT_FACE_FRONT_HULL, true);
    EXPECT_EQ(other.damageState, DAMAGE_HEAVY);
    EXPECT_FLOAT_EQ(other.morale, 80.0f - 30.000002f);
}

TEST_F(Damage, ALossIsReportedCountedAndPaidForOnce)
{
    Unit& tank = addCombatUnit(kTank, SIDE_A, 2, 2);
    tank.setCallsign("A/1");
    Unit& carrier = plainVehicle(SIDE_B, 10, 10);
    // Side A sees and has identified the carrier, so its loss is reported to that side.
    carrier.visibleToSideA = 1;
    carrier.identifiedBySideA = 1;
    carrier.pointValue = 100;
    Unit& witness = addCombatUnit(kRifleSquad, SIDE_B, 10, 12);
    const float witnessMorale = witness.morale;
    // Side B's pool loses the carrier's share of the value: 100 of 1000, times 50, is 5.
    world.totalValueB = 1000;
    world.victoryStartB = 50.0f;
    world.victoryPoolB = 50.0f;
    const Projectile round(world, *tank.ammoRecord(0, 0), &tank, nullptr, &carrier, nullptr, 50.0f, false, 0.0f, 0, 1);

    hit(carrier, 200.0f, 0.0f, HIT_FACE_FRONT_HULL, true, &round);
    // The second hit on the wreck adds nothing: one kill, 45 left in the pool, one line and one
    // ping.
    hit(carrier, 200.0f, 0.0f, HIT_FACE_FRONT_HULL, true, &round);
    EXPECT_FALSE(carrier.operational);
    EXPECT_EQ(carrier.side, SIDE_NONE);
    EXPECT_EQ(world.cells[10][10].occupant, nullptr);
    EXPECT_EQ(tank.kills, 1);
    EXPECT_FLOAT_EQ(world.victoryPoolB, 45.0f);
    // The witness, two cells or 60 m away, loses 5 of morale.
    EXPECT_FLOAT_EQ(witness.morale, witnessMorale - 5.0f);
    // The report names the firer's callsign, the vehicle, and the weapon and round of the
    // projectile.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Enemy tracked vehicle destroyed by A/1: M48A3 Patton (90mm M318 AP-T)"}));
    EXPECT_EQ(world.mapPings.size(), 1u);

    tank.setCallsign("");
    Unit& own = plainVehicle(SIDE_A, 14, 14);
    own.setCallsign("B/3");
    // A side-A loss is reported as our own, by its callsign.
    hit(own, 100.0f, 0.0f, HIT_FACE_FRONT_HULL, true);
    EXPECT_EQ(messages().back(), "We lost B/3: M113 APC");

    Unit& unseen = plainVehicle(SIDE_B, 16, 16);
    hit(unseen, 100.0f, 0.0f, HIT_FACE_FRONT_HULL, true);
    EXPECT_EQ(messages().size(), 2u);  // side A did not see that one go
}

TEST_F(Damage, ATransportsLossFallsOnItsPassengers)
{
    Unit& carrier = plainVehicle(SIDE_A, 10, 10);
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 11, 10);
    world.embarkPassenger(carrier, team);
    Hit h;
    h.penetration = -1.0f;  // destroyed outright, as by a crashing aircraft
    h.softDamage = -1.0f;
    h.unit = &carrier;
    h.vulnerability = 100.0f;
    resolveHit(world, h);
    EXPECT_FALSE(carrier.operational);
    EXPECT_EQ(carrier.carriedPassenger, nullptr);
    EXPECT_EQ(team.side, SIDE_A);  // unhurt by a value of 0, it got out
    // The passengers come out suppressed.
    EXPECT_GT(team.suppression, 0.0f);
}

TEST_F(Damage, CasualtiesOfATeam)
{
    struct Case {
        float soft;
        int lost;
    };
    // Soft damage 1.5 costs one man, 3.5 two and 0.9 none, while -1 takes all ten and puts the
    // team out of action.
    for (const Case c : {Case{1.5f, 1}, Case{3.5f, 2}, Case{0.9f, 0}, Case{-1.0f, 10}}) {
        Unit& team = addCombatUnit(kRifleSquad, SIDE_B, 5, 5);
        const int held = weaponsHeld(team);
        hit(team, 0.0f, c.soft, HIT_FACE_TOP, true);
        EXPECT_EQ(team.men, 10 - c.lost) << c.soft;
        // Weapons are checked only for partial losses.
        if (c.lost > 0 && c.lost < 10) {
            EXPECT_EQ(weaponsHeld(team), held - c.lost) << c.soft;  // a weapon goes with each man
        }
        EXPECT_EQ(team.operational, c.lost < 10 ? 1 : 0) << c.soft;
    }

    Unit& four = addCombatUnit(kRifleSquad, SIDE_B, 8, 8);
    four.men = 4;
    four.menStart = 4;
    four.morale = 60.0f;
    four.moraleCeiling = 70.0f;
    four.moraleInitial = 100.0f;
    // Losing one of four men lowers morale 60 and ceiling 70 by the same 12.5, and exposure is
    // worked out again for 3 men, 0.175.
    hit(four, 0.0f, 1.0f, HIT_FACE_TOP, true);
    EXPECT_EQ(four.men, 3);
    EXPECT_FLOAT_EQ(four.morale, 47.5f);
    EXPECT_FLOAT_EQ(four.moraleCeiling, 57.5f);
    EXPECT_FLOAT_EQ(four.exposureOpen, 3 * 0.025f + 0.1f);
}

TEST_F(Damage, AGunCrewMayBeLostToOneRound)
{
    Unit& gun = addCombatUnit(kFieldGun, SIDE_A, 5, 5);
    Projectile shell;
    shell.softDamageType = DAM_SOFT_TYPE_MED;
    // With a first draw of remainder 14 by 100 and medium soft damage, one round kills the whole
    // crew and labels the hit critical.
    seedWithFirstDraw(100, 14);
    hit(gun, 0.0f, 0.0f, HIT_FACE_TOP, true, &shell);
    EXPECT_EQ(gun.men, 0);
    EXPECT_EQ(gun.hitLabels[0], "Critical hit");

    Unit& other = addCombatUnit(kFieldGun, SIDE_A, 8, 8);
    const int men = other.men;
    shell.softDamageType = DAM_SOFT_TYPE_LOW;
    // Thirty low-type rounds, drawing on from wherever the generator stands, never take a man.
    for (int i = 0; i < 30; ++i)
        hit(other, 0.0f, 0.0f, HIT_FACE_TOP, true, &shell);
    EXPECT_EQ(other.men, men);
}

TEST_F(Damage, ImmobilisationChanceAndTheImmobilisedVehicle)
{
    Unit unit;
    // No damage gives no chance; without a turret, light damage gives 15 and heavy 30, on the top
    // or rear alike.
    EXPECT_FLOAT_EQ(unit.immobilisationChance(DAMAGE_NONE, HIT_FACE_FRONT_HULL), 0.0f);
    EXPECT_FLOAT_EQ(unit.immobilisationChance(DAMAGE_LIGHT, HIT_FACE_TOP), 15.0f);
    EXPECT_FLOAT_EQ(unit.immobilisationChance(DAMAGE_HEAVY, HIT_FACE_REAR_HULL), 30.0f);
    unit.hasTurret = 1;
    unit.turretHitChance = 40.0f;
    // With a turret and a hit chance of 40, a light hull hit gives 25, while a turret face gives 0
    // even when heavy.
    EXPECT_FLOAT_EQ(unit.immobilisationChance(DAMAGE_LIGHT, HIT_FACE_LEFT_HULL), 25.0f);
    EXPECT_FLOAT_EQ(unit.immobilisationChance(DAMAGE_HEAVY, HIT_FACE_FRONT_TURRET), 0.0f);

    Unit& carrier = plainVehicle(SIDE_A, 5, 5);
    carrier.setCallsign("C/1");
    carrier.moving = 1;
    // The first call immobilises, stops the unit, costs 15 of morale and logs one line; a second
    // call returns false and adds nothing.
    EXPECT_TRUE(world.immobiliseUnit(carrier));
    EXPECT_EQ(carrier.immobilised, 1);
    EXPECT_EQ(carrier.moving, 0);
    EXPECT_FLOAT_EQ(carrier.morale, 80.0f - 15.000001f);
    EXPECT_FALSE(world.immobiliseUnit(carrier));
    EXPECT_EQ(messages(), (std::vector<std::string>{"C/1: M113 APC immobilized"}));
}

TEST_F(Damage, BlastsHitRoofsAndSuppressByDistance)
{
    Unit& roof = plainVehicle(SIDE_A, 2, 2);
    Unit& still = addCombatUnit(kRifleSquad, SIDE_A, 10, 12);      // 60 m
    Unit& running = addCombatUnit(kRifleSquad, SIDE_A, 13, 10);    // 90 m
    running.moving = 1;
    Unit& resting = addCombatUnit(kRifleSquad, SIDE_A, 7, 10);     // 90 m, still
    Unit& dugIn = addCombatUnit(kRifleSquad, SIDE_A, 10, 8);       // 60 m, dug in
    dugIn.coverState = COVER_DUG_IN;
    Unit& tank = addCombatUnit(kTank, SIDE_A, 10, 13);             // 90 m
    Unit& far = addCombatUnit(kRifleSquad, SIDE_A, 10, 15);        // beyond the 9 x 9 cells

    // The impact is the centre of cell 10,10, since each cell is 48 units square.
    applyBlast(world, 10 * 48 + 24, 10 * 48 + 24, 10, 10, 1.0f, 10.0f, false, false);
    EXPECT_FLOAT_EQ(still.suppression, 100.0f);   // within 1.5 R
    EXPECT_FLOAT_EQ(running.suppression, 100.0f); // within 2 R on the move
    EXPECT_FLOAT_EQ(resting.suppression, 0.0f);
    EXPECT_FLOAT_EQ(dugIn.suppression, 0.0f);     // only within R in its hole
    EXPECT_FLOAT_EQ(tank.suppression, 50.0f);     // a vehicle takes 50 within 2 R
    EXPECT_EQ(tank.buttonedUp, 1);
    EXPECT_FLOAT_EQ(roof.suppression, 0.0f);      // out of reach of strength 1

    applyBlast(world, 15 * 48 + 24, 10 * 48 + 24, 15, 10, 100.0f, 10.0f, false, false);
    EXPECT_FLOAT_EQ(far.suppression, 0.0f);  // 5 cells from the impact cell, whatever the strength

    // A blast 1 m from a vehicle falls on its roof.
    world.sounds.clear();
    const float before = roof.damagePoints;
    // After the sounds are cleared, strength 200 at 1 m (1.6 units) damages the roof, makes a
    // metal sound the first one queued, and leaves suppression at 0.
    applyBlast(world, roof.posX + 1.6f, roof.posY, 2, 2, 1.0f, 200.0f, false, false);
    EXPECT_GT(roof.damagePoints, before);
    EXPECT_FLOAT_EQ(roof.suppression, 0.0f);
    ASSERT_FALSE(world.sounds.empty());
    EXPECT_EQ(world.sounds.front()->type, SOUND_EVENT_METAL);
}

TEST_F(Damage, SmokeDischargersLayTheirScreenAhead)
{
    struct Case {
        float heading;
        int aheadColumn, aheadRow;
    };
    // Headings 0, 339.5 and 22.5 put the first grenade one row up; 339 also moves it a column left
    // and 23 a column right; 90 gives the next column, 180 the next row and 247.5 one column left
    // and one row down.
    for (const Case c : {Case{0.0f, 0, -1}, Case{339.5f, 0, -1}, Case{339.0f, -1, -1}, Case{22.5f, 0, -1},
                         Case{23.0f, 1, -1}, Case{90.0f, 1, 0}, Case{180.0f, 0, 1}, Case{247.5f, -1, 1}}) {
        world.artilleryShells.clear();
        Unit& carrier = plainVehicle(SIDE_A, 10, 10);
        carrier.smokeScreens = 2;
        carrier.hullHeading = c.heading;
        popSmokeScreen(carrier, world);
        // A vehicle fires three grenades a screen, the one ahead first, spends one charge and
        // starts a cooldown of 10.
        ASSERT_EQ(world.artilleryShells.size(), 3u) << c.heading;
        const ArtilleryShell& ahead = *world.artilleryShells.front();
        EXPECT_EQ(ahead.kind, SHELL_SMOKE_GRENADE);
        EXPECT_EQ(ahead.cellX, 10 + c.aheadColumn) << c.heading;
        EXPECT_EQ(ahead.cellY, 10 + c.aheadRow) << c.heading;
        EXPECT_EQ(carrier.smokeScreens, 1);
        EXPECT_FLOAT_EQ(carrier.smokeScreenCooldown, 10.0f);
        // Each case places a new carrier on cell 10,10; this one is set to SIDE_NONE before the
        // next.
        carrier.side = SIDE_NONE;
    }
    world.artilleryShells.clear();
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 5, 5);
    team.smokeScreens = 1;
    popSmokeScreen(team, world);
    // With its single charge gone, the second call fires nothing.
    popSmokeScreen(team, world);  // none left
    // A team lays two grenades rather than three.
    ASSERT_EQ(world.artilleryShells.size(), 2u);
    EXPECT_EQ(world.artilleryShells.front()->cellX, 5);  // its own cell first, then the one ahead
    EXPECT_EQ(world.artilleryShells.front()->cellY, 5);
    EXPECT_EQ(world.artilleryShells.back()->cellY, 4);
}

}  // namespace
