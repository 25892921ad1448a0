// Tests of morale: its ceiling, the break under suppression, routs, crews abandoning their vehicles, and retreats to cover.
#include "simulation/combat_battle.h"

#include "firesupport/artillery_shell.h"
#include "platform/random.h"
#include "simulation/morale.h"
#include "terrain/terrain_type_table.h"

#include <functional>

namespace {

// A negative loss raises morale but only up to the ceiling (60 + 20 is capped at 70), and a loss
// larger than morale stops at 0. Lowering the ceiling from 70 to 60 pulls morale 65 down with it.
// Raising it by 50 stops at moraleInitial 80, and a loss of 200 takes both ceiling and morale to
// 0.
TEST(MoraleValues, MoraleStaysUnderItsCeilingAndTheCeilingUnderTheStart)
{
    Unit unit;
    unit.moraleInitial = 80.0f;
    unit.moraleCeiling = 70.0f;
    unit.morale = 60.0f;
    unit.loseMorale(-20.0f);
    EXPECT_FLOAT_EQ(unit.morale, 70.0f);
    unit.loseMorale(100.0f);
    EXPECT_FLOAT_EQ(unit.morale, 0.0f);
    unit.morale = 65.0f;
    unit.loseMoraleCeiling(10.0f);
    EXPECT_FLOAT_EQ(unit.moraleCeiling, 60.0f);
    EXPECT_FLOAT_EQ(unit.morale, 60.0f);
    unit.loseMoraleCeiling(-50.0f);
    EXPECT_FLOAT_EQ(unit.moraleCeiling, 80.0f);
    unit.loseMoraleCeiling(200.0f);
    EXPECT_FLOAT_EQ(unit.moraleCeiling, 0.0f);
    EXPECT_FLOAT_EQ(unit.morale, 0.0f);
}

class MoraleTest : public CombatBattle {
protected:
    // A suppressed unit with a perfect command link (it is an HQ itself).
    Unit& shaken(int unitType, float morale, float ceiling = 50.0f)
    {
        // Every unit from this helper stands on cell (10, 10) on side A, so repeated calls in one
        // test share that cell.
        Unit& unit = addCombatUnit(unitType, SIDE_A, 10, 10);
        unit.commandRadius = 300.0f;
        // Nonzero suppression is what lets moraleTick roll at all; NoTestWithoutSuppression shows
        // that without it nothing happens.
        unit.suppression = 20.0f;
        unit.moraleInitial = 100.0f;
        unit.moraleCeiling = ceiling;
        unit.morale = morale;
        return unit;
    }

    // Seeds the generator with the first seed whose first draws pass the test.
    void seedWhere(int count, const std::function<bool(const std::vector<int>&)>& test)
    {
        // Seeds are tried from 1 upward with no upper bound, so a test that no seed satisfies
        // keeps the loop running.
        for (std::uint32_t seed = 1;; ++seed) {
            if (test(drawsAfterSeed(seed, count)))
                return;
        }
    }
};

TEST_F(MoraleTest, ASuppressedTeamBreaksOneTimeInN)
{
    struct Case {
        const char* what;
        float morale;
        int odds;
    };
    for (const Case c : {Case{"morale 49: 1 in 122", 49.0f, 122}, Case{"morale 40: 1 in 100", 40.0f, 100}}) {
        Unit& team = shaken(kRifleSquad, c.morale);
        // A first draw of 1 modulo the odds holds the team, and a first draw of 0 breaks it.
        seedWithFirstDraw(c.odds, 1);
        moraleTick(world, team);
        EXPECT_EQ(team.pendingMoraleState, MORALE_STEADY) << c.what;
        seedWithFirstDraw(c.odds, 0);
        moraleTick(world, team);
        EXPECT_EQ(team.pendingMoraleState, MORALE_RETREATING) << c.what;  // above 33: no rout roll
        // The finished case's team is taken off side A before the next case adds its own team on
        // the same cell.
        team.side = SIDE_NONE;
    }
}

TEST_F(MoraleTest, LowMoraleMayTurnABreakIntoARout)
{
    // Morale 10 of ceiling 50: 1 in 25, then a rout chance of (1 - 10/33.3) x 0.5 x 100 = 35 %.
    Unit& team = shaken(kRifleSquad, 10.0f);
    // The first draw breaks the team (0 modulo 25). The second draw, 34 modulo 100, falls below
    // the 35 % rout chance, so the result is a rout.
    seedWhere(2, [](const std::vector<int>& d) { return d[0] % 25 == 0 && d[1] % 100 == 34; });
    moraleTick(world, team);
    EXPECT_EQ(team.pendingMoraleState, MORALE_ROUTED);
    // The pending state is reset so that the next tick's retreat is seen starting from steady.
    team.pendingMoraleState = MORALE_STEADY;
    // A second draw of 35 is not below 35, so the break stays a plain retreat.
    seedWhere(2, [](const std::vector<int>& d) { return d[0] % 25 == 0 && d[1] % 100 == 35; });
    moraleTick(world, team);
    EXPECT_EQ(team.pendingMoraleState, MORALE_RETREATING);
}

TEST_F(MoraleTest, NoTestWithoutSuppression)
{
    // Even morale 1 never produces a break when suppression is zero, over 200 ticks.
    Unit& team = shaken(kRifleSquad, 1.0f);
    team.suppression = 0.0f;
    for (int tick = 0; tick < 200; ++tick)
        moraleTick(world, team);
    EXPECT_EQ(team.pendingMoraleState, MORALE_STEADY);
}

TEST_F(MoraleTest, AVehicleCrewHoldsOrAbandons)
{
    // Morale 5 of 25: 1 in 25; a rout chance of (1 - 5/25) x 0.5 x 25 = 10 %.
    Unit& tank = shaken(kTank, 5.0f);
    // A rout roll of 10 misses the 10 % chance. A crew that is not routed stays steady instead of
    // retreating, while a roll of 9 abandons the vehicle.
    seedWhere(2, [](const std::vector<int>& d) { return d[0] % 25 == 0 && d[1] % 100 == 10; });
    moraleTick(world, tank);
    EXPECT_EQ(tank.pendingMoraleState, MORALE_STEADY);  // it would have retreated: it holds
    seedWhere(2, [](const std::vector<int>& d) { return d[0] % 25 == 0 && d[1] % 100 == 9; });
    moraleTick(world, tank);
    EXPECT_EQ(tank.pendingMoraleState, MORALE_ROUTED);
}

TEST_F(MoraleTest, ATeamThatCannotMoveBreaksLessOftenButRouts)
{
    Unit& team = shaken(kRifleSquad, 49.0f);
    team.immobilised = 1;
    // The odds 488 are four times the mobile team's 122. A draw of 122 would break a mobile team
    // at morale 49, but here it holds, and a draw of 0 goes straight to a rout.
    seedWithFirstDraw(488, 122);  // would break a mobile team
    moraleTick(world, team);
    EXPECT_EQ(team.pendingMoraleState, MORALE_STEADY);
    seedWithFirstDraw(488, 0);
    moraleTick(world, team);
    EXPECT_EQ(team.pendingMoraleState, MORALE_ROUTED);
}

TEST_F(MoraleTest, ARetreatEndsWhereTheUnitStops)
{
    Unit& team = shaken(kRifleSquad, 40.0f);
    team.moraleState = MORALE_RETREATING;
    // The retreat lasts while the unit has a waypoint or is still moving, and it ends only when it
    // has neither.
    team.addWaypoint(ORDER_FAST, true, 4, 10, 0.0f);
    moraleTick(world, team);
    EXPECT_EQ(team.moraleState, MORALE_RETREATING);
    team.clearWaypoints();
    team.moving = 1;
    moraleTick(world, team);
    EXPECT_EQ(team.moraleState, MORALE_RETREATING);
    team.moving = 0;
    moraleTick(world, team);
    EXPECT_EQ(team.moraleState, MORALE_STEADY);
}

TEST_F(MoraleTest, ARoutTakesTheUnitOutOfPlay)
{
    Unit& team = shaken(kRifleSquad, 20.0f);
    team.setCallsign("A/1");
    team.pointValue = 100;
    team.ownerIsSideA = 1;
    Unit& witness = addCombatUnit(kTank, SIDE_A, 10, 13);
    witness.moraleCeiling = 100.0f;
    witness.morale = 50.0f;
    world.totalValueA = 1000;
    world.victoryStartA = 100.0f;
    world.victoryPoolA = 100.0f;
    team.pendingMoraleState = MORALE_ROUTED;
    // In one call the rout ends the unit's part in play: it loses its side and operational flag,
    // and it leaves its cell and side A's occupied layer. The pending state goes back to steady.
    applyPendingMoraleState(world, team);
    EXPECT_EQ(team.moraleState, MORALE_ROUTED);
    EXPECT_EQ(team.operational, 0);
    EXPECT_EQ(team.side, SIDE_NONE);
    EXPECT_EQ(team.pendingMoraleState, MORALE_STEADY);
    EXPECT_EQ(world.cells[10][10].occupant, nullptr);
    EXPECT_EQ(world.occupiedA[10][10], 0);
    // The pool falls from 100 to 90 for a unit worth 100 of side A's 1000. The friendly tank three
    // cells away loses 5 morale, from 50 to 45.
    EXPECT_FLOAT_EQ(world.victoryPoolA, 90.0f);
    EXPECT_FLOAT_EQ(witness.morale, 45.0f);
    EXPECT_EQ(messages(), (std::vector<std::string>{"A/1: Rifle squad (M16) is routed!"}));
    EXPECT_EQ(world.mapPings.size(), 1u);
}

TEST_F(MoraleTest, AnEnemyCrewAbandonsItsVehicleInSight)
{
    Unit& tank = addCombatUnit(kTank, SIDE_B, 10, 10);
    tank.visibleToSideA = 1;
    tank.identifiedBySideA = 1;
    tank.pendingMoraleState = MORALE_ROUTED;
    // The enemy vehicle is both visible and identified, so its abandonment is logged under a
    // generic name.
    applyPendingMoraleState(world, tank);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Enemy tracked vehicle is abandoned!"}));
    EXPECT_EQ(world.blockedB[10][10], 1);  // the abandoned vehicle still stands in the way

    Unit& unseen = addCombatUnit(kRifleSquad, SIDE_B, 15, 15);
    unseen.pendingMoraleState = MORALE_ROUTED;
    // The unseen enemy still leaves play, but no second message is logged.
    applyPendingMoraleState(world, unseen);
    EXPECT_EQ(unseen.side, SIDE_NONE);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(MoraleTest, ARetreatRunsToCoverTowardsTheUnitsOwnEdge)
{
    world.playerStartEdge = 1;  // side A deploys in the west
    Unit& team = shaken(kRifleSquad, 20.0f);
    team.smokeScreens = 0;
    team.pendingMoraleState = MORALE_RETREATING;
    // 6 cells back to column 4; the 5 x 5 cells around it are searched for better cover.
    seedWhere(1, [](const std::vector<int>& d) { return d[0] % 5 == 2; });
    world.cells[12][2].terrain = 45;  // forest: cover 60
    applyPendingMoraleState(world, team);
    EXPECT_EQ(team.moraleState, MORALE_RETREATING);
    // A retreating team is cut loose from its formation and gets one fast waypoint.
    EXPECT_EQ(team.followsFormation, 0);
    EXPECT_EQ(team.waypoints[0].type, ORDER_FAST);
    EXPECT_EQ(team.waypoints[0].x, 2);
    EXPECT_EQ(team.waypoints[0].y, 12);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Rifle squad (M16) is retreating!"}));

    // On open ground the nearest cell of the block; side B runs east.
    world.cells[12][2].terrain = TERRAIN_PLAIN;
    Unit& enemy = addCombatUnit(kRifleSquad, SIDE_B, 10, 5);
    enemy.pendingMoraleState = MORALE_RETREATING;
    seedWhere(1, [](const std::vector<int>& d) { return d[0] % 5 == 0; });
    applyPendingMoraleState(world, enemy);
    EXPECT_EQ(enemy.waypoints[0].x, 12);  // 14 is 4 cells east; 12 is the nearest of its block
    EXPECT_EQ(enemy.waypoints[0].y, 5);
}

TEST_F(MoraleTest, ARetreatingTeamWithSmokeCoversItselfFromAnEnemyInSight)
{
    Unit& team = shaken(kRifleSquad, 20.0f);
    team.smokeScreens = 1;
    Unit& enemy = addCombatUnit(kTank, SIDE_B, 10, 4);
    enemy.visibleToSideA = 1;
    team.pendingMoraleState = MORALE_RETREATING;
    // A first draw of 49 modulo 100 makes the team fire smoke. The team has a visible enemy in
    // sight and one screen, which is then used up.
    seedWithFirstDraw(100, 49);
    applyPendingMoraleState(world, team);
    EXPECT_EQ(world.artilleryShells.size(), 2u);  // on its cell and the one ahead
    EXPECT_EQ(team.smokeScreens, 0);
}

}  // namespace
