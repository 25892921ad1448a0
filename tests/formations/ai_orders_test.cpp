// The computer opponent during a battle: move orders in legs, its battle groups' bounds,
// free formations, recon, counter-attacks, securing objectives, re-planning and fire.

#include "formations/ai_fixtures.h"

#include "database/database_words.h"
#include "firesupport/fire_mission.h"
#include "formations/ai_support.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/combat_battle.h"
#include "simulation/objective.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AiOrders : public testing::Test {
protected:
    void lay(int width, int height, int mission, int edge = 1)
    {
        layOpenField(world, width, height, mission, edge);
        world.mode = GAMEMODE_BATTLE;
        world.aiFormationPlanPoint.fill({-1, 0});
    }

    Formation& spawn(int templateId, int side, int column, int row)
    {
        Formation& formation = spawnAt(world, templateId, side, column, row);
        settle(formation);
        return formation;
    }

    // Every member stands at its destination with no order of its own.
    void settle(Formation& formation)
    {
        for (Unit* unit : formation.members) {
            if (!unit)
                continue;
            unit->clearWaypoints();
            unit->destX = unit->cellX;
            unit->destY = unit->cellY;
        }
        formation.update(0.0f, world);
    }

    std::vector<std::pair<int, int>> queued(const Formation& formation) const
    {
        std::vector<std::pair<int, int>> cells;
        for (const Waypoint& waypoint : formation.waypoints) {
            if (waypoint.type == ORDER_NONE)
                break;
            cells.emplace_back(waypoint.x, waypoint.y);
        }
        return cells;
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

}  // namespace

// A move longer than 3200 world units is cut into legs of that length; one of exactly
// 3200 is a single leg; a new order starts where the queue ends, before a facing order.
TEST_F(AiOrders, LongMovesAreCutIntoLegs)
{
    lay(200, 40, MISSION_MEETING);
    Formation& tanks = spawn(kSovietTankPlatoon, SIDE_B, 150, 20);
    const int column = tanks.cellX;
    const int row = tanks.cellY;
    struct Case {
        int cells;  // westward, in cells of 48 world units
        std::vector<int> legColumns;
    };
    // A leg ends 3200 units from the start cell's centre: 66 2/3 cells, in cell 67 from it.
    const Case cases[] = {{93, {column - 67, column - 93}}, {66, {column - 66}}, {70, {column - 67, column - 70}}};
    for (const Case& c : cases) {
        tanks.clearWaypoints();
        world.issueMoveOrder(nullptr, &tanks, ORDER_CONTACT, column - c.cells, row, 12.0f);
        const auto cells = queued(tanks);
        ASSERT_EQ(cells.size(), c.legColumns.size()) << c.cells;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(cells[i].first, c.legColumns[i]);
            EXPECT_EQ(cells[i].second, row);
            EXPECT_EQ(tanks.waypoints[i].type, ORDER_CONTACT);
            EXPECT_FLOAT_EQ(tanks.waypoints[i].delay, 12.0f);
        }
    }
    tanks.clearWaypoints();
    tanks.addWaypoint(ORDER_ADVANCE, true, column - 10, row, 0.0f);
    tanks.addWaypoint(ORDER_ROTATE, true, 0, 0, 0.0f);
    world.issueMoveOrder(nullptr, &tanks, ORDER_ADVANCE, column - 80, row, 0.0f);
    const auto cells = queued(tanks);
    ASSERT_EQ(cells.size(), 4u) << "from the move before the facing order: 70 cells, two legs";
    EXPECT_EQ(cells[2].first, column - 10 - 67);
}

// In an attack a group moves on only when every one of its formations is idle; then it
// bounds three route points and each formation is sent to its point.
TEST_F(AiOrders, AGroupBoundsOnlyWhenAllItsFormationsAreIdle)
{
    lay(80, 40, MISSION_MEETING);
    world.computeRouteCosts();
    ASSERT_TRUE(world.planAiRoute(0, 70, 20, 10, 20, false, false));
    world.aiPlans[0].objectiveNumber = 1;
    world.addObjectiveAt(10, 20, 0, 1, "OBJ 1");
    Formation& lead = spawn(kSovietTankPlatoon, SIDE_B, 64, 20);
    Formation& second = spawn(kSovietTankPlatoon, SIDE_B, 70, 20);
    for (Formation* formation : {&lead, &second}) {
        formation->aiPlanIndex = 0;
        world.aiFormationPlanPoint[formation->id] = {0, static_cast<std::int16_t>(formation == &lead ? 2 : 0)};
    }
    const auto review = [&] {
        world.aiUpdateDue = 0;
        for (BattleGroupPlan& plan : world.aiPlans) {
            plan.active = 0;
            plan.allIdle = 1;
        }
        world.aiFormationUpdate(lead, true, true, false);
        world.aiFormationUpdate(second, true, true, false);
        world.aiUpdateDue = 1;
        world.updateAiPlans();
        world.aiFormationUpdate(lead, true, true, false);
        world.aiFormationUpdate(second, true, true, false);
    };
    second.moving = 1;
    review();
    EXPECT_EQ(world.aiFormationPlanPoint[lead.id][1], 2) << "one formation still moving holds the group";
    EXPECT_EQ(lead.waypoints[0].type, ORDER_NONE);

    second.moving = 0;
    review();
    EXPECT_EQ(world.aiFormationPlanPoint[lead.id][1], 5);
    EXPECT_EQ(world.aiFormationPlanPoint[second.id][1], 3);
    const RoutePoint& point = world.aiPlans[0].route[5];
    EXPECT_EQ(lead.waypoints[0].type, ORDER_ADVANCE);
    EXPECT_EQ(lead.waypoints[0].x, point.x);
    EXPECT_EQ(lead.waypoints[0].y, point.y);
    EXPECT_FLOAT_EQ(lead.waypoints[0].delay, 0.0f);
    EXPECT_EQ(lead.shape, point.shape);
}

// With no objective left open a group that reaches the end of its route settles there
// facing side A's zone, whether its bound landed on the end's own index or past it (the
// route repeats its end); short of the end it only moves on.
TEST_F(AiOrders, AGroupWithNothingLeftToTakeSettlesAtItsRoutesEnd)
{
    lay(80, 40, MISSION_MEETING);
    world.computeRouteCosts();
    world.addObjectiveAt(10, 20, SIDE_B, 1, "OBJ 1");
    ASSERT_TRUE(world.planAiRoute(0, 70, 20, 10, 20, false, false));
    BattleGroupPlan& plan = world.aiPlans[0];
    plan.objectiveNumber = 1;
    const int last = plan.lastPointIndex;
    Formation& group = spawn(kSovietTankPlatoon, SIDE_B, 40, 20);
    group.aiPlanIndex = 0;
    const std::pair<int, int> centre = zoneACentre(world);
    for (const int p : {last - 2, last, last + 1, last + 2}) {
        SCOPED_TRACE(testing::Message() << "route point " << p << " of " << last);
        group.clearWaypoints();
        world.aiFormationPlanPoint[group.id] = {0, static_cast<std::int16_t>(p)};
        plan.active = 1;
        plan.allIdle = 1;
        world.aiUpdateDue = 1;
        world.aiFormationUpdate(group, false, true, false);
        const RoutePoint& point = plan.route[p];
        if (p < last) {
            EXPECT_EQ(group.waypoints[0].type, ORDER_ADVANCE);
            EXPECT_EQ(group.waypoints[0].x, point.x);
            EXPECT_EQ(group.waypoints[1].type, ORDER_NONE);
            continue;
        }
        ASSERT_EQ(group.waypoints[0].type, ORDER_ADVANCE);
        EXPECT_EQ(std::abs(group.waypoints[0].x - 10), 8);
        EXPECT_EQ(std::abs(group.waypoints[0].y - 20), 8);
        EXPECT_EQ(group.waypoints[1].type, ORDER_DEFEND);
        EXPECT_EQ(group.waypoints[1].x, centre.first);
        EXPECT_EQ(group.waypoints[1].y, centre.second);
        EXPECT_EQ(group.waypoints[2].type, ORDER_ADVANCE);
        EXPECT_EQ(group.waypoints[2].x, 10);
        EXPECT_EQ(group.waypoints[2].y, 20);
        EXPECT_GE(group.waypoints[2].delay, 240.0f);
        EXPECT_LT(group.waypoints[2].delay, 480.0f);
    }
}

// At the end of its route the plan leads on to the nearest objective still open; the
// group keeps its depth at the head of the new route.
TEST_F(AiOrders, AGroupAtItsObjectiveIsSentToTheNextOne)
{
    lay(80, 40, MISSION_MEETING);
    world.computeRouteCosts();
    world.addObjectiveAt(40, 20, 0, 1, "OBJ 1");
    world.addObjectiveAt(10, 30, 0, 2, "OBJ 2");
    ASSERT_TRUE(world.planAiRoute(0, 70, 20, 40, 20, false, false));
    BattleGroupPlan& plan = world.aiPlans[0];
    plan.objectiveNumber = 1;
    plan.active = 1;
    plan.allIdle = 1;
    const int last = plan.lastPointIndex;
    world.aiFormationPlanPoint[0] = {0, static_cast<std::int16_t>(last + 1)};
    world.aiFormationPlanPoint[1] = {0, static_cast<std::int16_t>(last - 1)};
    world.updateAiPlans();
    EXPECT_EQ(plan.objectiveNumber, 2);
    EXPECT_EQ(plan.route[0].x, 40);
    EXPECT_EQ(plan.route[0].y, 20);
    EXPECT_EQ(plan.route[plan.lastPointIndex].x, 10);
    EXPECT_EQ(plan.route[plan.lastPointIndex].y, 30);
    // The formation past the end stepped back three points (to 8), behind the other (9):
    // the group's depth is one point, the other leads at the new entry index and bounds on.
    EXPECT_EQ(plan.entryIndex, 1);
    EXPECT_GE(plan.lastPointIndex, 2);
    EXPECT_EQ(world.aiFormationPlanPoint[0][1], 0);
    EXPECT_EQ(world.aiFormationPlanPoint[1][1], plan.entryIndex + 3);
}

// With the ADVANCE roll a free formation 2,000 m from its objective moves only 500 to
// 1,499 m toward it; 400 m away it goes all the way.
TEST_F(AiOrders, AFreeFormationAdvancesByBounds)
{
    lay(120, 40, MISSION_MEETING);
    Formation& tanks = spawn(kSovietTankPlatoon, SIDE_B, 100, 20);
    world.addObjectiveAt(tanks.cellX - 67, tanks.cellY, 0, 1, "OBJ 1");
    platform::srand(seedWithFirstDraw(2, 0));
    world.aiFormationUpdate(tanks, true, true, false);
    ASSERT_EQ(tanks.waypoints[0].type, ORDER_ADVANCE);
    EXPECT_EQ(tanks.waypoints[1].type, ORDER_NONE);
    const float metres = static_cast<float>(tanks.cellX - tanks.waypoints[0].x) * 30.0f;
    EXPECT_GE(metres, 500.0f - 30.0f);
    EXPECT_LT(metres, 1500.0f);
    EXPECT_GE(tanks.waypoints[0].delay, 120.0f);

    world.aiFormationUpdate(tanks, true, true, false);
    EXPECT_EQ(tanks.waypoints[1].type, ORDER_NONE) << "a formation on its way gets no new order";

    tanks.clearWaypoints();
    world.objectives.front()->x = tanks.cellX - 13;
    platform::srand(seedWithFirstDraw(2, 0));
    world.aiFormationUpdate(tanks, true, true, false);
    EXPECT_EQ(tanks.waypoints[0].x, tanks.cellX - 13);

    tanks.clearWaypoints();
    world.objectives.front()->owner = SIDE_B;
    world.aiFormationUpdate(tanks, false, true, false);
    EXPECT_EQ(tanks.waypoints[0].type, ORDER_NONE) << "no objective open, no order";
}

// Defending with side A at the north edge, recon zone B runs across the map from the
// middle of the gap down: a recon patrol above that row goes back whatever its column.
TEST_F(AiOrders, ReconThatStraysReturnsToItsZone)
{
    lay(60, 120, MISSION_ADVANCE, 2);
    const int middle = world.reconZoneB[1];
    Formation& strayed = spawn(kSovietReconPatrol, SIDE_B, 5, middle - 6);
    Formation& home = spawn(kSovietReconPatrol, SIDE_B, 50, middle + 6);
    world.aiFormationUpdate(strayed, true, false, true);
    world.aiFormationUpdate(home, true, false, true);
    EXPECT_EQ(home.waypoints[0].type, ORDER_NONE);
    // Its move back (in legs when long), then a turn to face side A.
    int last = 0;
    while (strayed.waypoints[last + 1].type != ORDER_NONE)
        ++last;
    ASSERT_GE(last, 1);
    const Waypoint& back = strayed.waypoints[last - 1];
    EXPECT_EQ(back.type, ORDER_CONTACT);
    EXPECT_TRUE(isInsideRect(world.reconZoneB, back.x, back.y));
    EXPECT_GE(back.delay, 60.0f);
    EXPECT_EQ(strayed.waypoints[last].type, ORDER_ROTATE);
    EXPECT_EQ(strayed.waypoints[last].y, back.y - 10) << "it faces side A";
}

// With three objectives held the defender strikes back at 72.9 %: a draw of 72 attacks,
// 73 does not.
TEST_F(AiOrders, TheCounterattackChanceFallsWithTheObjectivesHeld)
{
    for (const int draw : {72, 73}) {
        lay(80, 40, MISSION_ADVANCE);
        world.formations.clear();
        for (int n = 1; n <= 4; ++n)
            world.addObjectiveAt(10 * n + 20, 10, n == 4 ? SIDE_A : SIDE_B, n, "OBJ");
        Formation& tanks = spawn(kSovietTankPlatoon, SIDE_B, 60, 30);
        world.aiAttackOrdered = 0;
        platform::srand(seedWithFirstDraw(100, draw));
        world.aiCounterattack();
        EXPECT_EQ(world.aiAttackOrdered, draw == 72 ? 1 : 0) << draw;
        EXPECT_EQ(tanks.waypoints[0].type != ORDER_NONE, draw == 72);
        if (draw == 72) {
            EXPECT_EQ(tanks.waypoints[0].x, 60);
            EXPECT_EQ(tanks.waypoints[0].y, 10);
        }
        world.objectives.clear();
        world.units.clear();
        world.formations.clear();
    }
}

// The nearest free platoon of infantry or recon secures an objective taken in the attack;
// companies and groups on a plan are not chosen, and a committed one never again.
TEST_F(AiOrders, TheNearestFreePlatoonSecuresATakenObjective)
{
    lay(80, 40, MISSION_MEETING);
    world.addObjectiveAt(20, 20, SIDE_B, 1, "OBJ 1");
    Formation& planned = spawn(kSovietRiflePlatoon, SIDE_B, 24, 20);
    planned.aiPlanIndex = 3;
    Formation& company = spawn(kSovietRifleCompany, SIDE_B, 30, 10);
    Formation& near = spawn(kSovietFootPlatoon, SIDE_B, 40, 30);
    Formation& far = spawn(kSovietRiflePlatoon, SIDE_B, 60, 30);
    world.aiSecureObjective(*world.objectives.front());
    EXPECT_EQ(near.aiCommitted, 1);
    EXPECT_EQ(near.spacing, SPACING_NORMAL);
    ASSERT_EQ(near.waypoints[0].type, ORDER_ADVANCE);
    EXPECT_EQ(near.waypoints[0].x, 20);
    EXPECT_EQ(near.waypoints[1].type, ORDER_DEFEND);
    EXPECT_EQ(near.waypoints[1].x, zoneACentre(world).first);
    for (const Formation* other : {&planned, &company, &far})
        EXPECT_EQ(other->waypoints[0].type, ORDER_NONE);

    world.aiSecureObjective(*world.objectives.front());
    EXPECT_EQ(far.aiCommitted, 1) << "the committed platoon is passed over";
}

// Every minute or two the units cut off from their formations that stand idle are sent
// on to the nearest open objective.
TEST_F(AiOrders, ReleasedUnitsAreSentToTheNearestOpenObjective)
{
    lay(80, 40, MISSION_DEFEND);
    world.addObjectiveAt(10, 20, SIDE_A, 1, "OBJ 1");
    Formation& tanks = spawn(kSovietTankPlatoon, SIDE_B, 60, 20);
    Unit& released = *tanks.members[1];
    Unit& following = *tanks.members[2];
    released.aiReleased = 1;
    released.followsFormation = 0;
    world.aiPlanTimer = 1.0f;
    world.aiReplanUpdate(0.5f);
    EXPECT_FALSE(released.hasWaypoint()) << "not yet due";
    world.aiReplanUpdate(0.6f);
    EXPECT_GE(world.aiPlanTimer, 60.0f);
    ASSERT_TRUE(released.hasWaypoint());
    EXPECT_EQ(released.waypoints[0].type, ORDER_CONTACT);
    EXPECT_FALSE(following.hasWaypoint());
}

// Seen units of side A are shelled: a side with few tubes still fires with one.
TEST_F(AiOrders, SeenUnitsAreShelledWithAtLeastOneTube)
{
    lay(80, 40, MISSION_MEETING);
    world.armyB = 1;  // its army fires outside its reference points
    Formation& target = spawn(kUsTankPlatoon, SIDE_A, 20, 20);
    for (Unit* member : target.members) {
        if (member)
            member->visibleToSideB = 1;
    }
    world.aiStartTubes = 2;
    world.freeTubesB = 2;
    world.artilleryAmmoB[ARTY_AMMO_HE] = 80;
    world.artilleryAmmoStartB[ARTY_AMMO_HE] = 80;
    world.aiFireSupportTimer = 0.0f;
    world.aiFireSupportUpdate(0.1f);
    ASSERT_EQ(world.aiFireMissions.size(), 1u);
    EXPECT_EQ(world.aiFireMissions.front()->tubes, 1);
    EXPECT_GE(world.aiFireSupportTimer, 10.0f);
}

// At night in a defence with no player unit seen, a random cell of zone A is lit, lakes
// and all: a flare needs no dry ground.
TEST_F(AiOrders, NightIlluminationFallsAnywhereInZoneAWhenNoUnitIsSeen)
{
    lay(80, 64, MISSION_DEFEND);
    world.armyB = 1;  // its army fires outside its reference points
    for (int row = world.zoneA[1]; row < world.zoneA[3]; ++row)
        for (int column = world.zoneA[0]; column < world.zoneA[2]; ++column)
            if ((row / 8) % 2 == 1)
                world.cells[row][column].terrain = TERRAIN_WATER;
    world.lightLevel = 0.7f;
    int litOverWater = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        world.aiFireMissions.clear();
        world.aiIlluminationInterval = 0.0f;
        world.aiFireSupportTimer = 0.0f;
        world.freeTubesB = 4;
        world.artilleryAmmoB[ARTY_AMMO_ILLUMINATION] = 20;
        platform::srand(seed);
        world.aiFireSupportUpdate(0.1f);
        ASSERT_EQ(world.aiFireMissions.size(), 1u);
        const FireMission& flare = *world.aiFireMissions.front();
        EXPECT_EQ(flare.ammo, ARTY_AMMO_ILLUMINATION);
        EXPECT_TRUE(isInsideRect(world.zoneA, flare.targetX, flare.targetY));
        litOverWater += isWaterOnMap(world, flare.targetX, flare.targetY) ? 1 : 0;
    }
    EXPECT_GT(litOverWater, 0) << "the cell is drawn once, over any ground";
}
