// Tests of the victory pools, the decision of the battle and the objectives' drain on the pools.
#include "simulation/battle_result.h"
#include "simulation/combat_battle.h"
#include "simulation/objective.h"

#include <string>
#include <vector>

namespace {

class VictoryPools : public CombatBattle {
protected:
    // A unit of the side worth the points, standing on the map (or carried, or out of play).
    Unit& unitWorth(int side, int points)
    {
        Unit& unit = addCombatUnit(kTank, side == SIDE_A_PASSENGER ? SIDE_A : side == SIDE_B_PASSENGER ? SIDE_B : side,
                                   static_cast<int>(world.units.size()), 1);
        unit.side = side;
        unit.pointValue = points;
        return unit;
    }
};

// The scenario's victory points are side A's pool and side B's; the defender starts with
// half; each side's losses weigh by the share of its budget it spent, half as much again
// in a meeting engagement. The player's setting is kept. Each side's force value sums the
// units it owns, carried or out of play too, as a load sums it again once units are lost.
TEST_F(VictoryPools, TheStartingPoolsFollowTheMissionAndTheSpending)
{
    struct Case {
        int mission;
        float startA, startB, multiplierA, multiplierB;
    };
    const Case cases[] = {
        {MISSION_ADVANCE, 1000.0f, 500.0f, 1.0f, 0.5f},
        {MISSION_DEFEND, 500.0f, 1000.0f, 1.0f, 0.5f},
        {MISSION_MEETING, 1000.0f, 1000.0f, 1.5f, 0.75f},
    };
    unitWorth(SIDE_A, 100);
    unitWorth(SIDE_A_PASSENGER, 20);
    unitWorth(SIDE_B, 70);
    unitWorth(SIDE_B_PASSENGER, 5);
    unitWorth(SIDE_A, 1000).side = SIDE_NONE;  // out of play, still side A's
    world.forceShareA = 1.0f;
    world.forceShareB = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        world.mission = c.mission;
        world.victoryStartA = 1000.0f;
        world.battleResult = RESULT_DRAW;
        world.battleEndTimer = 0.0f;
        world.initVictoryPools();
        EXPECT_FLOAT_EQ(world.victoryStartA, c.startA);
        EXPECT_FLOAT_EQ(world.victoryStartB, c.startB);
        EXPECT_FLOAT_EQ(world.victoryPoolA, c.startA);
        EXPECT_FLOAT_EQ(world.victoryPoolB, c.startB);
        EXPECT_FLOAT_EQ(world.victoryMultiplierA, c.multiplierA);
        EXPECT_FLOAT_EQ(world.victoryMultiplierB, c.multiplierB);
        EXPECT_EQ(world.totalValueA, 1120);
        EXPECT_EQ(world.totalValueB, 75);
        EXPECT_EQ(world.battleResult, 0);
        EXPECT_FLOAT_EQ(world.battleEndTimer, 5.0f);
    }
}

// Losing units worth a share of the force takes that share of the starting pool times the
// multiplier: a side that spent half its budget loses half its pool with its whole force.
TEST_F(VictoryPools, ALossTakesItsShareOfThePool)
{
    world.mission = MISSION_ADVANCE;
    world.victoryStartA = 1000.0f;
    world.forceShareA = 0.5f;
    world.forceShareB = 1.0f;
    Unit& tankA = unitWorth(SIDE_A, 300);
    Unit& teamA = unitWorth(SIDE_A, 100);
    Unit& tankB = unitWorth(SIDE_B, 50);
    unitWorth(SIDE_B, 150);
    world.initVictoryPools();

    EXPECT_EQ(world.deductVictoryPool(&tankA), 0);
    EXPECT_FLOAT_EQ(world.victoryPoolA, 1000.0f - 0.75f * 0.5f * 1000.0f);
    world.deductVictoryPool(&teamA);
    EXPECT_FLOAT_EQ(world.victoryPoolA, 500.0f);
    world.deductVictoryPool(&tankB);
    EXPECT_FLOAT_EQ(world.victoryPoolB, 500.0f - 0.25f * 500.0f);
    EXPECT_EQ(world.deductVictoryPool(nullptr), 0);
    EXPECT_EQ(world.battleResult, 0);

    // A side without worth loses nothing by losses.
    world.totalValueB = 0;
    world.deductVictoryPool(&tankB);
    EXPECT_FLOAT_EQ(world.victoryPoolB, 375.0f);
}

// The side whose pool ran out is graded by what is left of the other side's pool.
TEST_F(VictoryPools, AnEmptyPoolDecidesTheBattleGradedByTheOtherPool)
{
    struct Case {
        float poolA, poolB;  // starts: 1000 each
        int result;
    };
    const Case cases[] = {
        {0.0f, 100.0f, RESULT_DRAW},
        {0.0f, 300.0f, RESULT_TACTICAL_DEFEAT},
        {0.0f, 590.0f, RESULT_MAJOR_DEFEAT},
        {0.0f, 600.0f, RESULT_TOTAL_DEFEAT},
        {100.0f, 0.0f, RESULT_DRAW},
        {300.0f, 0.0f, RESULT_TACTICAL_VICTORY},
        {590.0f, 0.0f, RESULT_MAJOR_VICTORY},
        {600.0f, 0.0f, RESULT_TOTAL_VICTORY},
        {0.0f, 0.0f, RESULT_DRAW},  // both at once: side A's exhaustion decides
        {1.0f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.poolA << " / " << c.poolB);
        world.longLog.fill(LogLine{});
        world.battleResult = 0;
        world.victoryStartA = world.victoryStartB = 1000.0f;
        world.victoryPoolA = c.poolA;
        world.victoryPoolB = c.poolB;
        EXPECT_EQ(world.checkBattleResult(), c.result);
        EXPECT_EQ(world.battleResult, c.result);
        if (c.result == 0) {
            EXPECT_TRUE(messages().empty());
            continue;
        }
        EXPECT_EQ(messages(), std::vector<std::string>{"------------ " + resultText(c.result) + " ------------"});
        EXPECT_EQ(world.longLog[0].kind, MESSAGE_COLOR_WHITE);
        EXPECT_EQ(world.longLog[0].x, -1);
        // Decided once: nothing changes it afterwards.
        world.victoryPoolB = 0.0f;
        world.victoryPoolA = 0.0f;
        EXPECT_EQ(world.checkBattleResult(), 0);
        EXPECT_EQ(world.battleResult, c.result);
        EXPECT_EQ(messages().size(), 1u);
    }
    // The other side's pool that started at 0 leaves the extreme result.
    world.battleResult = 0;
    world.victoryStartB = 0.0f;
    world.victoryPoolA = 0.0f;
    world.victoryPoolB = 0.0f;
    EXPECT_EQ(world.checkBattleResult(), RESULT_TOTAL_DEFEAT);
    EXPECT_EQ(resultText(9), "ERROR");
}

// ---- The objectives' drain ------------------------------------------------------------

class ObjectiveDrain : public CombatBattle {
protected:
    void addObjective(int owner, bool changedHands)
    {
        const int number = static_cast<int>(world.objectives.size()) + 1;
        world.addObjectiveAt(3 + 5 * number, 3, owner, number, "OBJ");
        world.objectives.back()->changedHands = changedHands ? 1 : 0;
        world.objectiveCount = number;
    }
};

// Each side's pool drains every game second by the share of the objectives it does not
// hold; an objective that changed hands counts half for each side when its holder is the
// side whose mission is to keep it.
TEST_F(ObjectiveDrain, PoolsDrainByTheShareOfObjectivesNotHeld)
{
    struct Case {
        const char* name;
        int mission;
        std::vector<std::pair<int, bool>> objectives;  // owner, changed hands
        float drainA, drainB;                          // per game second
    };
    const Case cases[] = {
        {"side A holds all", MISSION_ADVANCE, {{SIDE_A, true}, {SIDE_A, true}}, 0.0f, 1.0f},
        {"nobody holds any", MISSION_MEETING, {{0, false}, {0, false}}, 1.0f, 1.0f},
        {"one each", MISSION_MEETING, {{SIDE_A, true}, {SIDE_B, true}}, 0.5f, 0.5f},
        {"side B keeps one it retook against an advance", MISSION_ADVANCE, {{SIDE_B, true}, {SIDE_A, true}}, 0.25f,
         0.75f},
        {"side A retook one it defends", MISSION_DEFEND, {{SIDE_A, true}, {SIDE_A, false}}, 0.25f, 0.75f},
        {"side B's unchanged one under defence", MISSION_DEFEND, {{SIDE_B, true}, {SIDE_A, false}}, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.objectives.clear();
        world.mission = c.mission;
        for (const auto& [owner, changed] : c.objectives)
            addObjective(owner, changed);
        world.nextObjectiveCheck = 1;
        world.battleResult = 0;
        world.victoryPoolA = world.victoryPoolB = 100.0f;
        world.dtGame = 0.4f;
        world.updateObjectivesAndPools();
        EXPECT_FLOAT_EQ(world.victoryPoolA, 100.0f - c.drainA * 0.4f);
        EXPECT_FLOAT_EQ(world.victoryPoolB, 100.0f - c.drainB * 0.4f);
        EXPECT_EQ(world.nextObjectiveCheck, 2);
    }
    // The turn goes round; a decided battle drains nothing more.
    world.updateObjectivesAndPools();
    EXPECT_EQ(world.nextObjectiveCheck, 1);
    world.battleResult = RESULT_DRAW;
    const float poolA = world.victoryPoolA;
    world.updateObjectivesAndPools();
    EXPECT_FLOAT_EQ(world.victoryPoolA, poolA);
}

// One objective a frame is examined, in turn by its number; a drained pool decides.
TEST_F(ObjectiveDrain, OneObjectiveIsExaminedEachFrameAndAnEmptyPoolDecides)
{
    world.mission = MISSION_ADVANCE;
    addObjective(SIDE_B, false);
    addObjective(SIDE_B, false);
    addCombatUnit(kTank, SIDE_A, world.objectives[0]->x, 3);
    addCombatUnit(kTank, SIDE_A, world.objectives[1]->x, 3);
    world.nextObjectiveCheck = 2;
    world.victoryStartA = world.victoryPoolA = 100.0f;
    world.victoryPoolB = 0.1f;
    world.dtGame = 0.1f;
    world.updateObjectivesAndPools();
    EXPECT_EQ(world.objectives[0]->owner, SIDE_B);
    EXPECT_EQ(world.objectives[1]->owner, SIDE_A);
    EXPECT_EQ(world.battleResult, 0);
    world.updateObjectivesAndPools();
    EXPECT_EQ(world.objectives[0]->owner, SIDE_A);
    EXPECT_EQ(world.battleResult, RESULT_TOTAL_VICTORY);
}

}  // namespace
