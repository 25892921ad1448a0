// Tests of the unit loop's slow-tick rota and budget, and of the detection sweep.
#include "simulation/combat_battle.h"

#include "firesupport/aircraft.h"

#include <array>
#include <vector>

namespace {

class UnitLoop : public CombatBattle {};

TEST_F(UnitLoop, TheSlowTickBudgetDropsTheFractionItLeaves)
{
    world.lastId = 90;
    world.dtGame = 0.05f;  // 1.5 ticks owed a frame
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(world.takeSlowTickBudget(), 1) << frame;

    world.lastId = 6;
    world.dtGame = 0.4f;  // 0.8 a frame
    world.slowTickAccumulator = 0.0f;
    EXPECT_EQ(world.takeSlowTickBudget(), 0);
    EXPECT_EQ(world.takeSlowTickBudget(), 1);
    EXPECT_EQ(world.takeSlowTickBudget(), 0);
}

TEST_F(UnitLoop, UnitsTakeTheirSlowTicksInTurnAndOthersPassTheirsOn)
{
    Unit& first = addCombatUnit(kTank, SIDE_A, 2, 2);
    addCombatUnit(kTank, SIDE_A, 4, 4);
    Unit& carried = addCombatUnit(kRifleSquad, SIDE_A, 6, 6);
    carried.side = SIDE_A_PASSENGER;
    addCombatUnit(kTank, SIDE_B, 8, 8);
    world.spawnAircraft(0, SIDE_B, nullptr);  // id 5, not over the battlefield
    world.slowTickId = 1;
    world.detectionSweepPending = 1;

    first.scanArc = 45.0f;
    first.scanDirection = -1.0f;
    EXPECT_EQ(world.updateUnits(2), 0);
    EXPECT_EQ(world.slowTickId, 3);
    EXPECT_GE(first.scanDirection, 0.0f);  // it looked around in its tick
    EXPECT_EQ(world.detectContaminationTurn, 1);  // the sweep turned over with unit 1

    // The carried team passes its turn on for nothing; the enemy tank then takes its tick
    // and the aircraft passes the turn back to the first unit.
    int left = world.updateUnits(2);
    EXPECT_EQ(left, 1);
    world.updateAircraft(left);
    EXPECT_EQ(world.slowTickId, 1);
    EXPECT_EQ(left, 1);
}

// The detection sweep goes round with the rota, so it goes on after unit 1 is out of play.
TEST_F(UnitLoop, TheDetectionSweepTurnsOverWithoutUnitOne)
{
    Unit& first = addCombatUnit(kTank, SIDE_A, 2, 2);
    addCombatUnit(kTank, SIDE_B, 8, 8);
    first.side = SIDE_NONE;
    first.operational = 0;
    world.slowTickId = 1;
    world.detectionSweepPending = 1;
    const std::vector<std::array<int, 3>> expected{{1, 1, 0}, {1, 0, 1}, {0, 0, 0}};
    for (const auto& state : expected) {
        world.updateUnits(2);
        EXPECT_EQ(world.slowTickId, 1);
        EXPECT_EQ((std::array<int, 3>{world.detectionSweepPending, world.detectContaminationTurn,
                                      world.detectObstaclesTurn}),
                  state);
    }
}

}  // namespace
