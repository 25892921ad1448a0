// Tests of a unit's weapons: hit chances, bursts, indirect fire at an area and what it reports.
#include "simulation/combat_battle.h"

#include "database/ammunition_type.h"
#include "database/database_words.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "shell/geometry.h"
#include "simulation/projectile.h"
#include "simulation/area_fire.h"
#include "simulation/weapon_fire.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <cmath>

namespace {

// Fixture over CombatBattle with three helpers the tests call before firing. One strips a unit
// down to its first weapon with its timers cleared, one turns hull and turret onto a target, and
// one fetches an ammunition type by its index in the world's table.
class WeaponFire : public CombatBattle {
protected:
    // Only the unit's first weapon is left, ready to fire.
    void keepMainWeapon(Unit& unit)
    {
        // Slot 0 is kept and every later slot is reset, so each projectile or shell a test then
        // counts comes from the first weapon alone.
        for (std::size_t slot = 1; slot < UNIT_WEAPON_SLOTS; ++slot)
            unit.weapons[slot].reset();
        // With both timers at zero no aim or reload countdown stands before the shot.
        // Effectiveness at 100 keeps the crew out of the hit chance, since the table below shows
        // 50 halving it.
        unit.aimTimer.fill(0.0f);
        unit.fireTimer.fill(0.0f);
        unit.effectiveness = 100.0f;
    }

    void faceTarget(Unit& unit, const Unit& target)
    {
        // The turret takes the hull's heading so the gun bears exactly. The laying test then turns
        // it 10 degrees away to break that.
        unit.hullHeading = bearing(unit.posX, unit.posY, target.posX, target.posY);
        unit.turretHeading = unit.hullHeading;
    }

    // The id is cast and used as a plain index into world.ammunition. Tests pass fixed indexes
    // such as 2, 15 and 92.
    const AmmunitionType& ammunition(int id) { return *world.ammunition[static_cast<std::size_t>(id)]; }
};

// Calls roundHitChance straight, with no world update. Each row keeps the baseline of round 1,
// base 40, a vehicle target and effectiveness 100, and changes one or two inputs.
TEST_F(WeaponFire, HitChanceOfOneRound)
{
    Unit team;
    Unit movingTeam;
    // A moving team with a speed share of 0.5 gives 0.5 x 30 / 1.5 + 10 = 20 in its row.
    movingTeam.moving = 1;
    movingTeam.speedShare = 0.5f;
    Unit pinnedTeam;
    // Suppression 50 divides its row's result by 3: (30 - 30 x 0.5 x 0.666) / 3 is about 6.67.
    pinnedTeam.suppression = 50.0f;
    Unit vehicle;
    vehicle.isVehicle = 1;
    Aircraft* plane = nullptr;
    // spawnAircraft appends to world.aircraft, so back() is the plane just made. It serves only as
    // the aircraft argument of one row.
    world.spawnAircraft(0, SIDE_B, nullptr);
    plane = world.aircraft.back().get();
    const AmmunitionType& rifle = ammunition(2);  // DAM_SOFT_TYPE_LOW
    const AmmunitionType& grenade = ammunition(15);  // DAM_SOFT_TYPE_MED

    struct Case {
        const char* what;
        int round;
        const AmmunitionType* ammo;
        const Unit* target;
        const Aircraft* aircraft;
        int damage;
        float base, maxSpeed, targetSpeed, effectiveness, movePenalty;
        bool rangedIn;
        float chance;
    };
    // Worked rows: rounds 1, 2 and 3 give 40, 20 and 10; ranged-in at 40 gives 64; a firer moving
    // with penalty 0.5 gives 40 - 40 x 0.5 x 0.666 = 26.68; a target at speed 20 against a limit
    // of 10 drops to 1; a target at 8 of 10 gives 30. Bases of 300 and 0.2 are clamped to 95 and
    // 1.
    const Case cases[] = {
        {"first round at a vehicle", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 0, 0, 100, 0, false, 40.0f},
        {"the second round has half the chance", 2, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 0, 0, 100, 0, false, 20.0f},
        {"the third a quarter", 3, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 0, 0, 100, 0, false, 10.0f},
        {"a ranged-in slot at 40 gets 64", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 0, 0, 100, 0, true, 64.0f},
        {"an aircraft a quarter", 1, &rifle, nullptr, plane, DAMAGE_NONE, 40, 0, 0, 100, 0, false, 10.0f},
        {"a firer moving at half speed", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 0, 0, 100, 0.5f, false,
         40.0f - 40.0f * 0.5f * 0.666f},
        {"a half effective crew", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 0, 0, 50, 0, false, 20.0f},
        {"a lightly damaged firer", 1, &rifle, &vehicle, nullptr, DAMAGE_LIGHT, 40, 0, 0, 100, 0, false, 30.0f},
        {"a heavily damaged firer", 1, &rifle, &vehicle, nullptr, DAMAGE_HEAVY, 40, 0, 0, 100, 0, false, 20.0f},
        {"a team keeps still", 1, &rifle, &team, nullptr, DAMAGE_NONE, 30, 0, 0, 100, 0, false, 10.0f},
        {"a team under a grenade", 1, &grenade, &team, nullptr, DAMAGE_NONE, 15, 0, 0, 100, 0, false, 20.0f},
        {"a team on the move", 1, &rifle, &movingTeam, nullptr, DAMAGE_NONE, 30, 0, 0, 100, 0, false,
         0.5f * 30.0f / 1.5f + 10.0f},
        {"a suppressed team", 1, &rifle, &pinnedTeam, nullptr, DAMAGE_NONE, 30, 0, 0, 100, 0, false,
         (30.0f - 30.0f * 0.5f * 0.666f) / 3.0f},
        {"a target too fast for the ammunition", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 10, 20, 100, 0, false,
         1.0f},
        {"a target at half the speed it can follow", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 40, 10, 8, 100, 0,
         false, 40.0f - 40.0f * 0.5f * 0.5f},
        {"never above 95", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 300, 0, 0, 100, 0, false, 95.0f},
        {"never below 1", 1, &rifle, &vehicle, nullptr, DAMAGE_NONE, 0.2f, 0, 0, 100, 0, false, 1.0f},
    };
    for (const Case& c : cases) {
        const float chance = roundHitChance(c.round, *c.ammo, c.target, c.damage, c.base, c.maxSpeed, c.targetSpeed,
                                            c.effectiveness, c.movePenalty, c.rangedIn, c.aircraft);
        // The 1e-4 tolerance absorbs float rounding in products such as 0.666 x 20. The streamed
        // name shows which row failed.
        EXPECT_NEAR(chance, c.chance, 1e-4f) << c.what;
    }
}

// The tank's gun has a rate of 6 by default. ROF_SLOW doubles it to 12 only when the second
// argument is true. The mortar reads 24 at the slow setting.
TEST_F(WeaponFire, RateOfFire)
{
    Unit& tank = addUnit(kTank, SIDE_A, 2, 2);
    Unit& mortar = addUnit(kTowedMortar, SIDE_A, 4, 4);
    EXPECT_FLOAT_EQ(tank.weaponRateOfFire(0, true), 6.0f);
    tank.rateOfFire = ROF_SLOW;
    mortar.rateOfFire = ROF_SLOW;
    EXPECT_FLOAT_EQ(tank.weaponRateOfFire(0, true), 12.0f);
    EXPECT_FLOAT_EQ(tank.weaponRateOfFire(0, false), 6.0f);
    EXPECT_FLOAT_EQ(mortar.weaponRateOfFire(0, true), 24.0f);
}

TEST_F(WeaponFire, AReadyGunFiresOneRoundAndReloads)
{
    // The two units stand ten cells apart on one row. The carrier is marked identified to side A,
    // and the tank then fires at it.
    Unit& tank = addCombatUnit(kTank, SIDE_A, 2, 10);
    Unit& carrier = addCombatUnit(kCarrier, SIDE_B, 12, 10, true);
    carrier.identifiedBySideA = 2;
    keepMainWeapon(tank);
    faceTarget(tank, carrier);
    tank.targetUnit = &carrier;
    // A single frame of 0.05 s. Aim and fire timers are already zero, so the round goes out in
    // this one call.
    world.dtGame = 0.05f;
    fireWeapons(world, tank);

    ASSERT_EQ(world.projectiles.size(), 1u);
    const Projectile& round = *world.projectiles.front();
    EXPECT_EQ(round.ammunitionName, "90mm M318 AP-T");
    EXPECT_EQ(round.targetUnit, &carrier);
    EXPECT_EQ(round.burstRound, 1);
    // The first ammunition kind goes from 30 to 29 rounds, and one round ends the burst, so
    // burstActive is clear.
    EXPECT_EQ(tank.ammoCountAt(0, 0), 29);
    EXPECT_EQ(tank.burstActive[0], 0);
    // The reload is at least the tank's rate of 6 and less than 7, so any extra it adds stays
    // below one second.
    EXPECT_GE(tank.fireTimer[0], 6.0f);
    EXPECT_LT(tank.fireTimer[0], 7.0f);
    EXPECT_EQ(tank.targetRangedIn[0], 1);  // the burst fell on a vehicle
    EXPECT_EQ(tank.fireSoundPending[0], 1);
    EXPECT_FLOAT_EQ(tank.muzzleSignature, 4.0f);
    EXPECT_EQ(tank.targetUnit, &carrier);
}

TEST_F(WeaponFire, TheGunMustBeLaidBeforeTheAimCountsDown)
{
    Unit& tank = addCombatUnit(kTank, SIDE_A, 2, 10);
    Unit& carrier = addCombatUnit(kCarrier, SIDE_B, 12, 10, true);
    carrier.identifiedBySideA = 2;
    keepMainWeapon(tank);
    faceTarget(tank, carrier);
    // Ten degrees off the bearing is outside the 2-degree window. No round goes out and the aim
    // restarts at 5 or more.
    tank.turretHeading += 10.0f;  // the gun bears within 2 degrees only
    tank.targetUnit = &carrier;
    world.dtGame = 0.05f;
    fireWeapons(world, tank);
    EXPECT_TRUE(world.projectiles.empty());
    EXPECT_GE(tank.aimTimer[0], 5.0f);  // the aim starts over
    // The carrier lies due east of the tank, so faceTarget gave 90 degrees, and that is where the
    // turret is asked to turn.
    EXPECT_FLOAT_EQ(tank.desiredTurretHeading, 90.0f);

    tank.turretHeading = 90.0f;
    // Once laid at 90, an aim of 3 counts down by the frame's 0.05 s to 2.95 and does not fire
    // yet.
    tank.aimTimer[0] = 3.0f;
    fireWeapons(world, tank);
    EXPECT_FLOAT_EQ(tank.aimTimer[0], 2.95f);
    EXPECT_TRUE(world.projectiles.empty());
}

TEST_F(WeaponFire, EachRoundOfABurstHasHalfTheChanceOfTheOneBefore)
{
    Unit& squad = addCombatUnit(kRifleSquad, SIDE_A, 2, 10);
    Unit& enemy = addCombatUnit(kMachineGunTeam, SIDE_B, 5, 10, true);
    keepMainWeapon(squad);
    const int rounds = squad.ammoCountAt(0, 0);
    squad.targetUnit = &enemy;
    world.dtGame = 0.05f;
    // Ten frames of 0.05 s give half a second for the burst to finish. The assertion of exactly
    // three rounds also requires that no second burst begins within that time.
    for (int frame = 0; frame < 10; ++frame)
        fireWeapons(world, squad);
    ASSERT_EQ(world.projectiles.size(), 3u);  // the M16's burst of three
    std::vector<float> chances;
    for (const auto& round : world.projectiles)
        chances.push_back(round->hitChance);
    // Chances are read in spawn order, so rounds two and three must carry half and a quarter of
    // the first.
    EXPECT_FLOAT_EQ(chances[1], chances[0] / 2.0f);
    EXPECT_FLOAT_EQ(chances[2], chances[0] / 4.0f);
    EXPECT_EQ(world.projectiles.back()->burstRound, 3);
    EXPECT_EQ(squad.ammoCountAt(0, 0), rounds - 3);
    EXPECT_EQ(squad.targetRangedIn[0], 0);  // teams do not range in on teams
}

TEST_F(WeaponFire, ATargetOutOfSightIsDroppedOnceNoBurstRuns)
{
    Unit& tank = addCombatUnit(kTank, SIDE_A, 2, 10);
    Unit& carrier = addCombatUnit(kCarrier, SIDE_B, 12, 10, true);
    carrier.identifiedBySideA = 2;
    keepMainWeapon(tank);
    faceTarget(tank, carrier);
    tank.targetUnit = &carrier;
    // The target is hidden from side A, and the tank drops it in the same call.
    carrier.visibleToSideA = 0;
    fireWeapons(world, tank);
    EXPECT_EQ(tank.targetUnit, nullptr);

    tank.targetUnit = &carrier;
    carrier.visibleToSideA = 1;
    // All three ammunition kinds of slot 0 are emptied. A visible target is also dropped when the
    // gun has nothing to fire.
    tank.setAmmoCountAt(0, AmmoKind{0}, 0);
    tank.setAmmoCountAt(0, AmmoKind{1}, 0);
    tank.setAmmoCountAt(0, AmmoKind{2}, 0);  // nothing left to fire
    fireWeapons(world, tank);
    EXPECT_EQ(tank.targetUnit, nullptr);
}

TEST_F(WeaponFire, IndirectFireNeedsRangeArcAmmunitionAndAFreeUnit)
{
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_A, 10, 1);
    // The argument after the two coordinates selects the ammunition kind: kinds 0 and 1 pass, kind
    // 2 fails.
    EXPECT_TRUE(canFireAtCell(15, 10, 0, world, mortar));
    EXPECT_TRUE(canFireAtCell(15, 10, 1, world, mortar));    // smoke
    EXPECT_FALSE(canFireAtCell(15, 10, 2, world, mortar));   // no third round
    EXPECT_FALSE(canFireAtCell(3, 10, 0, world, mortar));    // 60 m: under its minimum range
    mortar.setAmmoCountAt(0, AmmoKind{0}, 0);
    EXPECT_FALSE(canFireAtCell(15, 10, 0, world, mortar));
    // Rounds are put back so that each later refusal comes from morale or movement alone.
    mortar.setAmmoCountAt(0, AmmoKind{0}, 5);
    mortar.moraleState = MORALE_RETREATING;
    EXPECT_FALSE(canFireAtCell(15, 10, 0, world, mortar));
    // Morale is reset so that only the move blocks the last check.
    mortar.moraleState = MORALE_STEADY;
    mortar.moving = 1;
    EXPECT_FALSE(canFireAtCell(15, 10, 0, world, mortar));

    // A vehicle's mortar fires over its rear: facing north it reaches south.
    Unit& carrier = addCombatUnit(kMortarCarrier, SIDE_A, 10, 10);
    // Immobilised, facing 0 and limited to 45 degrees, the carrier has a fixed arc. The cell at 19
    // falls inside it and the cell at 0 falls outside.
    carrier.immobilised = 1;
    carrier.hullHeading = 0.0f;
    carrier.weapons[0]->maxHullAngle = 45.0f;
    EXPECT_TRUE(canFireAtCell(19, 10, 0, world, carrier));
    EXPECT_FALSE(canFireAtCell(0, 10, 0, world, carrier));
}

TEST_F(WeaponFire, CellObserversHeadquartersFirst)
{
    Unit& radio = addCombatUnit(kRifleSquad, SIDE_A, 2, 2);
    radio.hasRadio = 1;
    // Only the radio squad can observe, so side A reads 1 and side B 0.
    EXPECT_EQ(findCellObserver(world, 2, 8, SIDE_A), 1);
    EXPECT_EQ(findCellObserver(world, 2, 8, SIDE_B), 0);
    Unit& hq = addCombatUnit(kRifleSquad, SIDE_A, 4, 4);
    hq.commandRadius = 500.0f;
    // Adding a unit with a 500 command radius raises side A's result to 2.
    EXPECT_EQ(findCellObserver(world, 2, 8, SIDE_A), 2);
    hq.moraleState = MORALE_RETREATING;
    radio.hasRadio = 0;
    // With the headquarters retreating and the radio off, side A has no observer left for the
    // cell.
    EXPECT_EQ(findCellObserver(world, 2, 8, SIDE_A), 0);
    EXPECT_EQ(findCellObserver(world, 25, 8, SIDE_A), 0);  // off the map
}

TEST_F(WeaponFire, AreaOrdersRestartTheAimOnlyWhenTheyChange)
{
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_A, 10, 1);
    mortar.facingOrder = 90.0f;
    // The arguments fill areaTargetX from the third, areaRounds from the fourth and areaTargetY
    // from the fifth. The 7 s order delay is added to the aim, and a standing facing order is
    // cleared to -1.
    setTargets(mortar, 0, 10, 5, 15, 7.0f, world);
    EXPECT_EQ(mortar.areaTargetX, 10);
    EXPECT_EQ(mortar.areaTargetY, 15);
    EXPECT_EQ(mortar.areaRounds, 5);
    EXPECT_GE(mortar.aimTimer[0], 25.0f + 7.0f);  // its aim delay, a fraction and the order's delay
    EXPECT_FLOAT_EQ(mortar.facingOrder, -1.0f);

    mortar.aimTimer[0] = 1.0f;
    // Same cell again, with -1 rounds and no delay. The aim in progress is kept at 1.
    setTargets(mortar, 0, 10, -1, 15, 0.0f, world);
    EXPECT_FLOAT_EQ(mortar.aimTimer[0], 1.0f);  // the same cell: the aim goes on

    Unit& hq = addCombatUnit(kRifleSquad, SIDE_A, 10, 10);
    hq.commandRadius = 500.0f;
    // Minus one for the ammunition and both coordinates, with 0 rounds. The next call then orders
    // 3 rounds at the cell already laid, and a spotter index of 2 is expected.
    setTargets(mortar, -1, -1, 0, -1, 0.0f, world);
    mortar.aimTimer[0] = 0.0f;
    setTargets(mortar, -1, -1, 3, -1, 0.0f, world);  // fire again at a laid cell
    EXPECT_EQ(mortar.areaSpotter, 2);
}

TEST_F(WeaponFire, AnAreaRoundLandsNearTheCellAndCountsDown)
{
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_A, 10, 1);
    const int rounds = mortar.ammoCountAt(0, 0);
    // Two rounds are ordered at cell (10, 15), and both timers are cleared so the first round
    // leaves in this call.
    setTargets(mortar, 0, 10, 2, 15, 0.0f, world);
    mortar.aimTimer.fill(0.0f);
    fireAtArea(world, mortar);
    ASSERT_EQ(world.artilleryShells.size(), 1u);
    const ArtilleryShell& shell = *world.artilleryShells.front();
    // The shell lands within two cells of the ordered cell on each axis.
    EXPECT_LE(std::abs(shell.cellX - 10), 2);
    EXPECT_LE(std::abs(shell.cellY - 15), 2);
    EXPECT_EQ(mortar.areaRounds, 1);
    EXPECT_EQ(mortar.ammoCountAt(0, 0), rounds - 1);
    EXPECT_GE(mortar.fireTimer[0], 6.0f);

    mortar.fireTimer[0] = 0.0f;
    // 10000 stands for fire for effect. The count is not reduced when a round goes.
    mortar.areaRounds = 10000;  // fire for effect
    fireAtArea(world, mortar);
    EXPECT_EQ(mortar.areaRounds, 10000);
    EXPECT_EQ(world.artilleryShells.size(), 2u);

    setTargets(mortar, -1, 10, -1, 19, 0.0f, world);
    // The mortar is retargeted four cells further and its range is cut to 300. The order cannot be
    // fired, so both the target and the round count are cleared.
    mortar.ammoTypes[0][0]->maxRange = 300.0f;  // the cell is now out of reach: the order lapses
    mortar.aimTimer.fill(0.0f);
    mortar.fireTimer.fill(0.0f);
    fireAtArea(world, mortar);
    EXPECT_FALSE(mortar.hasAreaTarget());
    EXPECT_EQ(mortar.areaRounds, 0);
}

TEST_F(WeaponFire, AMortarReportsWhenItIsLaid)
{
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_A, 10, 1);
    mortar.setCallsign("B/2");
    setTargets(mortar, 0, 10, 2, 15, 0.0f, world);
    // An aim of 0.04 ends within the frame's 0.05 s. The unit reports it is ready, but no shell
    // leaves until the next call.
    mortar.aimTimer[0] = 0.04f;
    world.dtGame = 0.05f;
    fireAtArea(world, mortar);
    EXPECT_TRUE(world.artilleryShells.empty());  // laid this frame, the first round goes next frame
    EXPECT_EQ(messages(), (std::vector<std::string>{"B/2: 4.2in mortar (towed) ready to fire"}));
    fireAtArea(world, mortar);
    EXPECT_EQ(world.artilleryShells.size(), 1u);
}

// An order that can no longer be fired lapses; when the player's mortar still had rounds
// to fire, the line says so. A held target lapses quietly, as do the computer's.
TEST_F(WeaponFire, APlayersFireOrderThatLapsesIsTold)
{
    struct Case {
        const char* what;
        int side;
        int rounds;
        bool told;
    };
    // Rounds of 0 are the held target. Only side A orders with rounds left, including 10000,
    // produce the cancel line.
    const Case cases[] = {
        {"rounds still to fire", SIDE_A, 2, true},
        {"fire for effect", SIDE_A, 10000, true},
        {"a held target", SIDE_A, 0, false},
        {"the computer's", SIDE_B, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied at the start of each case so it starts with no lines.
        world.longLog.fill({});
        // Side A's mortar stands at row 1 and side B's at row 19. Each orders cell (10, 10) and is
        // then set moving so the order lapses.
        Unit& mortar = addCombatUnit(kTowedMortar, c.side, 10, c.side == SIDE_A ? 1 : 19);
        mortar.setCallsign("B/2");
        setTargets(mortar, 0, 10, c.rounds, 10, 0.0f, world);
        mortar.moving = 1;  // it cannot fire on the move
        fireAtArea(world, mortar);
        EXPECT_FALSE(mortar.hasAreaTarget());
        const std::vector<std::string> expected =
            c.told ? std::vector<std::string>{"B/2: 4.2in mortar (towed) cannot fire at its target: fire cancelled"}
                   : std::vector<std::string>{};
        EXPECT_EQ(messages(), expected);
    }
}

// The map reads under the target what the order is doing: rounds ordered while the
// weapon is still emplaced wait for it, and are not shown as going out.
TEST_F(WeaponFire, TheMapReadsWhatAnAreaOrderIsDoing)
{
    struct Case {
        float aim;
        float emplace;
        int rounds;
        const char* word;
    };
    // Pairs show the order of checks. Remaining aim gives Adjusting even while emplacing;
    // emplacing with no aim left beats any rounds; rounds with neither timer give Firing; nothing
    // left gives Ready.
    const Case cases[] = {
        {5.0f, 30.0f, 1, "Adjusting"}, {0.0f, 30.0f, 1, "Emplacing"}, {0.0f, 30.0f, 0, "Emplacing"},
        {0.0f, 0.0f, 3, "Firing"},     {0.0f, 0.0f, 10000, "Firing"}, {0.0f, 0.0f, 0, "Ready"},
    };
    // One mortar is reused, and every case writes all three fields, so nothing carries over
    // between rows.
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_A, 10, 1);
    for (const Case& c : cases) {
        mortar.aimTimer[0] = c.aim;
        mortar.emplaceTimer[0] = c.emplace;
        mortar.areaRounds = c.rounds;
        EXPECT_STREQ(areaFireWord(areaFireState(mortar)), c.word) << c.aim << " " << c.emplace << " " << c.rounds;
    }
    // An emplacing mortar sends nothing however many rounds it was told to fire.
    setTargets(mortar, 0, 10, 3, 15, 0.0f, world);
    mortar.aimTimer.fill(0.0f);
    mortar.fireTimer.fill(0.0f);
    // An emplacing timer of 30 holds the shot even with aim and reload at zero, and the 3 rounds
    // stay ordered.
    mortar.emplaceTimer[0] = 30.0f;
    fireAtArea(world, mortar);
    EXPECT_TRUE(world.artilleryShells.empty());
    EXPECT_EQ(mortar.areaRounds, 3);
}

TEST_F(WeaponFire, TheComputersMortarsGiveUpASpentOrder)
{
    world.computerOpponent = 1;
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_B, 10, 19);
    // One round is ordered. After firing it the computer's mortar clears the order instead of
    // holding the target.
    setTargets(mortar, 0, 10, 1, 5, 0.0f, world);
    mortar.aimTimer.fill(0.0f);
    fireAtArea(world, mortar);
    EXPECT_EQ(world.artilleryShells.size(), 1u);
    EXPECT_FALSE(mortar.hasAreaTarget());
}

TEST_F(WeaponFire, AMuzzleFlashSeenGivesTheFirerAway)
{
    Unit& firer = addCombatUnit(kTank, SIDE_A, 5, 5);
    Unit& enemy = addCombatUnit(kTank, SIDE_B, 5, 15);
    enemy.observationFactor = 1.0f;
    // A first draw of 95 is not below the chance of 95, so the flash goes unseen and neither field
    // changes.
    seedWithFirstDraw(100, 95);  // the chance is held at 95
    detectMuzzleFlash(world, firer, 0, 0);
    EXPECT_FLOAT_EQ(firer.spottedTimerB, 0.0f);
    EXPECT_EQ(firer.flashLocated, 0);

    // A draw of 94 passes. The firer is marked seen for 1 s and is placed within 9 cells of its
    // true spot.
    seedWithFirstDraw(100, 94);
    detectMuzzleFlash(world, firer, 0, 0);
    EXPECT_FLOAT_EQ(firer.spottedTimerB, 1.0f);
    EXPECT_EQ(firer.flashLocated, 1);
    EXPECT_LE(distance(static_cast<float>(firer.lastSeenByBX), static_cast<float>(firer.lastSeenByBY), 5.0f, 5.0f),
              9.0f);

    firer.flashLocated = 0;
    seedWithFirstDraw(100, 0);
    // Even a draw of 0 locates nothing here, since the spotted timer from the last call is still
    // 1.
    detectMuzzleFlash(world, firer, 0, 0);  // already placed: nothing more to give away
    EXPECT_EQ(firer.flashLocated, 0);
}

TEST_F(WeaponFire, AtNightTheComputerLightsUpAFlashOnceAMinute)
{
    // A wider grid with occupancy layers is built so the units at columns 30 and 60 fit on the
    // map.
    allocateMapGrid(world, 140, 3);
    initOccupancyLayers(world);
    world.computerOpponent = 1;
    world.lightLevel = 0.7f;
    Unit& firer = addCombatUnit(kTank, SIDE_A, 0, 1);
    addCombatUnit(kTank, SIDE_B, 30, 1).observationFactor = 1.0f;
    Unit& mortar = addCombatUnit(kTowedMortar, SIDE_B, 60, 1);
    // The mortar's third ammunition kind is replaced by type 92 with 10 rounds. The answer is
    // expected to use that kind, index 2.
    mortar.ammoTypes[0][2] = std::make_unique<AmmunitionType>(ammunition(92));
    mortar.setAmmoCountAt(0, AmmoKind{2}, 10);
    // A seed whose draws see the flash (chance 95) and pass the even chance of an answer.
    std::uint32_t seed = 1;
    // The search tries seeds from 1 upward until draw 0 sees the flash and draw 3 passes the even
    // chance. Draws 1 and 2 are free.
    while (true) {
        const std::vector<int> draws = drawsAfterSeed(seed, 4);
        if (draws[0] % 100 < 95 && draws[3] % 100 < 50)
            break;
        ++seed;
    }
    platform::srand(seed);
    detectMuzzleFlash(world, firer, 0, 0);
    EXPECT_EQ(mortar.areaAmmoIndex, 2);
    EXPECT_EQ(mortar.areaTargetX, firer.lastSeenByBX);
    EXPECT_EQ(mortar.areaTargetY, firer.lastSeenByBY);
    EXPECT_EQ(mortar.areaRounds, 1);
    // The answer starts a 60 s cooldown for the computer's night fire.
    EXPECT_FLOAT_EQ(world.aiIlluminationCooldown, 60.0f);

    // The order is cleared and the spotted timer reset. Reseeding with the same seed replays the
    // same draws, so only the cooldown can stop a second order.
    setTargets(mortar, -1, -2, 0, -2, 0.0f, world);
    firer.spottedTimerB = 0.0f;
    platform::srand(seed);
    detectMuzzleFlash(world, firer, 0, 0);
    EXPECT_FALSE(mortar.hasAreaTarget());  // not again within the minute
}

TEST_F(WeaponFire, EachReportOncePerUnitAndBattle)
{
    Unit& tank = addCombatUnit(kTank, SIDE_A, 5, 5);
    // Three calls with different flags each add one distinct message and one map ping. The blink
    // count reaches 5.
    tank.reportEvent(world, true, false, false);
    tank.reportEvent(world, true, true, false);
    tank.reportEvent(world, true, true, true);
    EXPECT_EQ(tank.blinkCount, 5);
    EXPECT_EQ(messages(), (std::vector<std::string>{"M48A3 Patton taking fire!", "M48A3 Patton taking indirect fire!",
                                                    "M48A3 Patton hits an obstacle!"}));
    EXPECT_EQ(world.mapPings.size(), 3u);
}

TEST_F(WeaponFire, ASmokeTrailBesideTheWay)
{
    auto smokeAt = [&](int column, int row) {
        const CellEffect* smoke = world.cells[row][column].smoke;
        return smoke ? smoke->percent : 0;
    };
    Unit& carrier = addCombatUnit(kCarrier, SIDE_A, 5, 5);
    // Standing still, only its own cell gets the full 50.
    carrier.laySmokeTrail(world, 0, 50);
    EXPECT_EQ(smokeAt(5, 5), 50);
    EXPECT_EQ(world.smokeCells.size(), 1u);  // standing still: its own cell only

    carrier.moving = 1;
    carrier.pathCellX = 6;  // eastward along the row: the cells north and south
    carrier.laySmokeTrail(world, 0, 50);
    // Moving east, the cells north and south each get a quarter of 50, which is 12.
    EXPECT_EQ(smokeAt(5, 4), 12);
    EXPECT_EQ(smokeAt(5, 6), 12);

    Unit& other = addCombatUnit(kCarrier, SIDE_A, 10, 10);
    other.moving = 1;
    other.pathCellX = 11;  // diagonally: the two corner cells
    other.pathCellY = 11;
    other.laySmokeTrail(world, 0, 50);
    // Moving diagonally, the two corner cells each get half of 50, which is 25.
    EXPECT_EQ(smokeAt(11, 10), 25);
    EXPECT_EQ(smokeAt(10, 11), 25);
}

TEST_F(WeaponFire, AMineUnderAVehicleHitsAndStopsIt)
{
    Unit& carrier = addCombatUnit(kCarrier, SIDE_A, 5, 5);
    // Negative penetration stops the carrier without damage and is cleared to 0 once applied.
    carrier.hazardPenetration = -1.0f;  // an obstacle that only stops it
    finishUnitFrame(world, carrier);
    EXPECT_EQ(carrier.immobilised, 1);
    EXPECT_FLOAT_EQ(carrier.damagePoints, 0.0f);
    EXPECT_FLOAT_EQ(carrier.hazardPenetration, 0.0f);

    Unit& other = addCombatUnit(kCarrier, SIDE_A, 8, 8);
    // A penetration of 300 with soft damage 5 does damage. The check accepts either an immobilised
    // or a non-operational carrier.
    other.hazardPenetration = 300.0f;
    other.hazardSoftDamage = 5.0f;
    finishUnitFrame(world, other);
    EXPECT_GT(other.damagePoints, 0.0f);
    EXPECT_TRUE(other.immobilised || !other.operational);
}

TEST_F(WeaponFire, TheFramesEndAppliesAPendingRoutInsteadOfAMove)
{
    Unit& team = addCombatUnit(kRifleSquad, SIDE_A, 5, 5);
    // Both a rout and a relocation are pending. At the frame's end the rout is applied, the move
    // is dropped and the side becomes SIDE_NONE.
    team.pendingMoraleState = MORALE_ROUTED;
    team.relocatePending = 1;
    finishUnitFrame(world, team);
    EXPECT_EQ(team.moraleState, MORALE_ROUTED);
    EXPECT_EQ(team.relocatePending, 0);
    EXPECT_EQ(team.side, SIDE_NONE);
}

}  // namespace
