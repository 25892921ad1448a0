// The computer opponent over whole battles on a sample map: where both sides start, who
// rides in their transports, and ten minutes of battle.

#include "formations/ai_support.h"
#include "formations/formation.h"
#include "menus/battle_generator.h"
#include "menus/default_scenario.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "simulation/objective.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr std::uint64_t kClockAtLoad = 12345;

// Sample map 1 at 192 x 96 cells (5760 x 2880 m): the default scenario's forces on both
// sides, in the mission given, side B played by the computer.
class ComputerBattle : public testing::Test {
protected:
    void setUp(int mission, int forceTypeB = 1)
    {
        platform::srand(7);
        world.mapWidth = 192;
        world.mapHeight = 96;
        ASSERT_EQ(prepareDefaultScenario(world), "");
        world.battleGenerator = std::make_unique<BattleGenerator>(world);
        world.battleGenerator->computeVictoryPoints();
        world.mission = mission;
        world.forceTypeB = forceTypeB;
        world.mode = GAMEMODE_DEPLOYMENT;
        // Loading the map seeds the generator from the clock: a fixed reading keeps the
        // battle the same from run to run.
        platform::ScopedClockSource clock([] { return kClockAtLoad; });
        ASSERT_TRUE(world.setUpBattle());
        world.slowTickId = 1;  // as the front end leaves it
    }

    float nearestObjective(int column, int row) const
    {
        float nearest = std::numeric_limits<float>::max();
        for (const auto& objective : world.objectives)
            nearest = std::min(nearest, distance(static_cast<float>(column), static_cast<float>(row),
                                                 static_cast<float>(objective->x), static_cast<float>(objective->y)));
        return nearest;
    }

    int roundsLeft(bool sideA) const
    {
        int rounds = 0;
        for (const auto& unit : world.units) {
            if (unit->ownerIsSideA != (sideA ? 1 : 0))
                continue;
            for (const auto& slot : unit->ammoCount)
                for (const int count : slot)
                    rounds += count;
        }
        return rounds;
    }

    SampleBattle battle;
    World& world = battle.world;
};

}  // namespace

TEST_F(ComputerBattle, EveryUnitStartsInItsZoneAndOffTheWater)
{
    for (const int mission : {MISSION_ADVANCE, MISSION_MEETING, MISSION_DEFEND}) {
        SCOPED_TRACE(testing::Message() << "mission " << mission);
        setUp(mission);
        ASSERT_FALSE(world.units.empty());
        for (const auto& unit : world.units) {
            if (!unit->standsOnMap())
                continue;
            const bool recon = isReconFormation(unit->formation);
            const bool sideA = unit->side == SIDE_A;
            const CellRect& zone = sideA ? (recon ? world.reconZoneA : world.zoneA) : (recon ? world.reconZoneB : world.zoneB);
            EXPECT_TRUE(isInsideRect(zone, unit->cellX, unit->cellY))
                << "unit " << unit->id << " of side " << unit->side << " at " << unit->cellX << ", " << unit->cellY;
            EXPECT_FALSE(isWaterOnMap(world, unit->cellX, unit->cellY))
                << "unit " << unit->id << " of side " << unit->side << " type " << (unit->formation ? unit->formation->groupType : 0)
                << " at " << unit->cellX << ", " << unit->cellY << " terrain " << int(world.cells[unit->cellY][unit->cellX].terrain);
        }
        world.closeBattle();
    }
}

// Defending, the computer stands on its ground with something on every objective.
TEST_F(ComputerBattle, TheDefenderCoversItsObjectives)
{
    setUp(MISSION_ADVANCE);
    ASSERT_FALSE(world.objectives.empty());
    for (const auto& objective : world.objectives) {
        EXPECT_EQ(objective->owner, SIDE_B);
        float nearest = std::numeric_limits<float>::max();
        for (const auto& unit : world.units) {
            if (unit->side == SIDE_B)
                nearest = std::min(nearest, distance(static_cast<float>(unit->cellX), static_cast<float>(unit->cellY),
                                                     static_cast<float>(objective->x), static_cast<float>(objective->y)));
        }
        EXPECT_LE(nearest, 20.0f) << objective->name;
    }
    // Its mechanised recon sets out to scout side A's zone; the others have no orders.
    for (const auto& formation : world.formations) {
        if (formation->side != SIDE_B)
            continue;
        const int expected = formation->groupType == GROUPTYPE_RECON_MECH ? ORDER_SCOUT : ORDER_NONE;
        EXPECT_EQ(formation->waypoints[0].type, expected);
    }
}

// Ten minutes of battle at full speed, the computer attacking and side A sent toward the
// objectives by the same orders: both sides close on the objectives and fire. (Side A
// advances: a contact order would halt at once, the enemy being in sight from the start.)
TEST_F(ComputerBattle, TenMinutesOfBattleMoveBothSidesTowardTheObjectivesAndTheyFire)
{
    setUp(MISSION_DEFEND);
    ASSERT_FALSE(world.objectives.empty());
    // Side A's formations are sent to the objectives in turn; side B's are measured against
    // the objective nearest to them.
    struct Start {
        const Formation* formation;
        const Objective* objective;  // none: the nearest one
        float toObjective;
        float closest;  // over the battle: one that met the enemy may stop or fall back
    };
    auto distanceOf = [this](const Start& start) {
        const Formation& formation = *start.formation;
        if (!start.objective)
            return nearestObjective(formation.cellX, formation.cellY);
        return distance(static_cast<float>(formation.cellX), static_cast<float>(formation.cellY),
                        static_cast<float>(start.objective->x), static_cast<float>(start.objective->y));
    };
    std::vector<Start> starts;
    for (const auto& formation : world.formations) {
        Start start{formation.get(), nullptr, 0.0f, 0.0f};
        if (formation->side == SIDE_A)
            start.objective =
                world.objectives[static_cast<std::size_t>(formation->id) % world.objectives.size()].get();
        start.toObjective = start.closest = distanceOf(start);
        starts.push_back(start);
    }
    const int roundsA = roundsLeft(true);
    const int roundsB = roundsLeft(false);

    world.mode = GAMEMODE_BATTLE;
    world.placeVehiclesInDefilade();
    for (const Start& start : starts) {
        if (start.objective)
            world.issueMoveOrder(nullptr, const_cast<Formation*>(start.formation), ORDER_ADVANCE, start.objective->x,
                                 start.objective->y, 0.0f);
    }
    world.timeScale = 10.0f;
    std::uint64_t now = world.lastFrameMs;
    platform::ScopedClockSource clock([&] { return now += 100; });
    for (int frame = 0; frame < 3000 && world.battleTime < 600.0f && world.mode == GAMEMODE_BATTLE; ++frame) {
        world.update();
        for (Start& start : starts)
            start.closest = std::min(start.closest, distanceOf(start));
    }
    EXPECT_GE(world.battleTime, 599.0f);

    int closerA = 0;
    int closerB = 0;
    int groupsB = 0;
    for (const Start& start : starts) {
        const bool closer = start.closest < start.toObjective - 3.0f;
        if (start.formation->side == SIDE_A) {
            closerA += closer ? 1 : 0;
        } else if (start.formation->memberCount > 0) {
            closerB += closer ? 1 : 0;
            groupsB += 1;
        }
    }
    EXPECT_GE(closerA, 3);
    EXPECT_GE(closerB, groupsB / 2) << "of " << groupsB;
    EXPECT_LT(roundsLeft(true), roundsA);
    EXPECT_LT(roundsLeft(false), roundsB);
}
