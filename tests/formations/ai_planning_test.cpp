// The computer opponent's terrain analysis, plans and deployment at battle start.

#include "formations/ai_fixtures.h"

#include "database/database_words.h"
#include "firesupport/flight.h"
#include "formations/ai_support.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Fixture for the AI planning tests: each test lays its own open field on the headless world and
// then reads the planner's score layers through the helpers below.
class AiPlanning : public testing::Test {
protected:
    // Forwards to layOpenField. Edge 1 is used unless a test passes another start edge, and the
    // placement-score cases rely on that choice to swap the toward-A and toward-B directions.
    void lay(int width, int height, int mission, int edge = 1) { layOpenField(world, width, height, mission, edge); }

    // aiCellCosts is indexed by row, then column, then score layer, so callers pass column before
    // row while the array takes them the other way round.
    int score(int column, int row, int value) const
    {
        return world.aiCellCosts[row][column][static_cast<std::size_t>(value)];
    }
    // Fills both the toward-A and the toward-B layer of every map cell with one value. Tests set a
    // uniform floor this way and then raise single cells above it.
    void setScores(int value)
    {
        for (int row = 0; row < world.mapHeight; ++row)
            for (int column = 0; column < world.mapWidth; ++column)
                world.aiCellCosts[row][column][AI_SCORE_TOWARD_A] = world.aiCellCosts[row][column][AI_SCORE_TOWARD_B] =
                    static_cast<std::int16_t>(value);
    }

    HeadlessWorld headless;
    // Binds to the world owned by headless, so it must stay declared after headless to be
    // initialised from a live object.
    World& world = *headless.world;
};

}  // namespace

// A hill is worth standing behind: each cell scores twice the height of the cell ten
// cells toward the side it watches.
TEST_F(AiPlanning, PlacementScoresLookTenCellsAlongTheAttackAxis)
{
    // One start edge with the two cells the hill at (30,20) should raise: the cell whose toward-A
    // score grows and the cell whose toward-B score grows.
    struct Case {
        int edge;
        int towardAColumn, towardARow;  // the cell whose scoreTowardA the hill raises
        int towardBColumn, towardBRow;
    };
    // With edge 1 the toward-A cell lies ten columns east of the hill (40,20) and the toward-B
    // cell ten columns west (20,20). Edge 4 swaps them. Edges 2 and 3 do the same along rows, with
    // rows 30 and 10.
    const Case cases[] = {{1, 40, 20, 20, 20}, {4, 20, 20, 40, 20}, {2, 30, 30, 30, 10}, {3, 30, 10, 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << c.edge);
        lay(60, 40, MISSION_MEETING, c.edge);
        const int hillColumn = 30;
        const int hillRow = 20;
        // A single cell of height 7 is the only relief on the field, so the expected score is 2 ×
        // 7 = 14.
        world.cells[hillRow][hillColumn].height = 7;
        world.maxHeight = 7;
        world.computePlacementScores(0);
        EXPECT_EQ(score(c.towardAColumn, c.towardARow, AI_SCORE_TOWARD_A), 14);
        EXPECT_EQ(score(c.towardBColumn, c.towardBRow, AI_SCORE_TOWARD_B), 14);
        // The hill cell itself looks ten cells across flat ground in both directions, so it gets
        // the minimum score of 1 rather than 0.
        EXPECT_EQ(score(hillColumn, hillRow, AI_SCORE_TOWARD_A), 1) << "level ground still scores 1";
    }
}

TEST_F(AiPlanning, ADefenderValuesTheGroundInFrontOfAndOnItsObjectives)
{
    lay(60, 40, MISSION_ADVANCE);
    // Raising one corner cell is only there to make maxHeight 2, which supplies the relief factor
    // in the expected values below.
    world.cells[0][0].height = 2;
    world.maxHeight = 2;
    world.addObjectiveAt(45, 20, SIDE_B, 1, "OBJ 1");
    world.computePlacementScores(1);
    // With radius 3 and relief 2: wide is 2·3·2+2 = 14 and near is 15, so the objective cell's
    // toward-B score is 29.
    const int wide = 2 * 3 * 2 + 2;  // 2 x radius x relief + 2
    const int near = 2 * 3 * 2 + 3;
    EXPECT_EQ(score(45, 20, AI_SCORE_TOWARD_B), near + wide);
    EXPECT_EQ(score(35, 20, AI_SCORE_TOWARD_A), wide) << "ten cells toward side A it watches the approach";
    // Ten cells beyond (55,5) toward side A lies past the map edge, so the cell keeps the floor
    // score.
    EXPECT_EQ(score(55, 5, AI_SCORE_TOWARD_A), 1) << "nothing to watch beyond the map";
}

TEST_F(AiPlanning, TheBestCellIsTheLastOfEqualOnesInARandomScanOrder)
{
    lay(40, 30, MISSION_MEETING);
    setScores(1);
    // Two cells tie at 50: row 5, column 5 and row 9, column 7. The row reported tells which one
    // the scan met last.
    world.aiCellCosts[5][5][AI_SCORE_TOWARD_A] = 50;
    world.aiCellCosts[9][7][AI_SCORE_TOWARD_A] = 50;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        platform::srand(seed);
        // The first random draw decides the scan direction. Reseeding before the search lets the
        // test predict it: bottom-up ends on row 5, top-down on row 9.
        const bool bottomUp = platform::rand() % 2 == 1;
        platform::srand(seed);
        int best = 0;
        int column = -1;
        int row = -1;
        ASSERT_TRUE(world.highestScoredCell({0, 0, 40, 30}, true, best, column, row));
        EXPECT_EQ(best, 50);
        EXPECT_EQ(row, bottomUp ? 5 : 9) << "seed " << seed;
    }
    world.clearPlacementScores(6, 7, 3, 3);
    int best = 0;
    int column = -1;
    int row = -1;
    // When the search finds nothing above zero it returns false and leaves the output column and
    // row as they were, which is why column is still -1.
    EXPECT_FALSE(world.highestScoredCell({3, 4, 10, 11}, true, best, column, row)) << "cleared ground scores 0";
    EXPECT_EQ(column, -1);
}

// The walker takes every third cell of the path; a short path repeats its target.
TEST_F(AiPlanning, ARouteTakesEveryThirdCellOfItsPath)
{
    lay(40, 30, MISSION_MEETING);
    world.computeRouteCosts();
    // aiPathCostsB is indexed column first, so this is cell (19,10), one of the route points the
    // plan will use.
    const int before = world.aiPathCostsB[19][10];
    ASSERT_TRUE(world.planAiRoute(0, 25, 10, 13, 10, false, true));
    const BattleGroupPlan& plan = world.aiPlans[0];
    // The path from column 25 to column 13 along row 10 is twelve cells long. Taking every third
    // cell gives these five points, the last being the target.
    const int columns[] = {25, 22, 19, 16, 13};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(plan.route[k].x, columns[k]) << k;
        EXPECT_EQ(plan.route[k].y, 10) << k;
    }
    // The route array has 300 points, and every point after lastPointIndex repeats the target.
    EXPECT_EQ(plan.route[299].x, 13);
    EXPECT_EQ(plan.lastPointIndex, 4);
    // The length counts the cells from 25 to 13, that is 12.
    EXPECT_FLOAT_EQ(plan.routeLength, 12.0f);
    // Only side B's path costs are raised along the route, so side A's plans are not pushed off
    // it.
    EXPECT_GT(world.aiPathCostsB[19][10], before) << "later plans avoid the route";
    EXPECT_EQ(world.aiPathCostsA[19][10], before);

    // A search that finds no way leaves a route of the start alone, nothing of the last.
    EXPECT_FALSE(world.planAiRoute(0, 25, 10, 13, 40, false, false));
    EXPECT_EQ(world.aiPlans[0].route[4].x, 25);
    EXPECT_EQ(world.aiPlans[0].route[299].x, 25);
}

// Far from its objective a group marches in column; close, it takes the attack shape;
// in a defence the points inside side A's zone stay in column.
TEST_F(AiPlanning, AGroupMarchesInColumnUntilItNearsItsObjective)
{
    for (const int mission : {MISSION_MEETING, MISSION_DEFEND}) {
        SCOPED_TRACE(testing::Message() << "mission " << mission);
        lay(200, 20, mission);
        world.computeRouteCosts();
        // The group marches from (190,10) to an objective at (5,10). The sixth argument is true
        // only for the defence, and that is what keeps points in zone A in column.
        ASSERT_TRUE(world.planAiRoute(0, 190, 10, 5, 10, mission == MISSION_DEFEND, false));
        const BattleGroupPlan& plan = world.aiPlans[0];
        for (int k = 0; k <= plan.lastPointIndex; ++k) {
            const RoutePoint& point = plan.route[k];
            // A point more than 133 columns from the objective's column counts as far, so it
            // should still be marching in column.
            const bool far = point.x - 5 > 133;
            const bool inZoneA = isInsideRect(world.zoneA, point.x, point.y);
            const bool column = far || (mission == MISSION_DEFEND && inZoneA);
            EXPECT_EQ(point.shape == FORMATION_COLUMN, column) << "point " << k << " at " << point.x;
            if (column) {
                EXPECT_EQ(point.spacing, SPACING_NARROW);
            }
        }
    }
}

TEST_F(AiPlanning, NeighbouringPlansLeadToDifferentObjectivesWhileTwoAreOpen)
{
    lay(40, 30, MISSION_MEETING);
    world.computeRouteCosts();
    world.computePlacementScores(0);
    // Five open objectives (owner 0), numbered 1 to 5, at (4,5) through (8,25).
    for (int n = 1; n <= 5; ++n)
        world.addObjectiveAt(3 + n, n * 5, 0, n, "OBJ");
    // Thirty manoeuvre platoons ask for several plans, enough that at least three should end up
    // active.
    world.aiManeuverPlatoons = 30;
    world.initAiPlans();
    for (int j = 1; j < kAiPlanCount; ++j)
        EXPECT_NE(world.aiPlans[j].objectiveNumber, world.aiPlans[j - 1].objectiveNumber) << j;
    const int active = static_cast<int>(std::count_if(world.aiPlans.begin(), world.aiPlans.end(),
                                                      [](const BattleGroupPlan& plan) { return plan.active; }));
    EXPECT_GE(active, 3);

    for (auto& objective : world.objectives)
        objective->owner = SIDE_B;
    // Only objective number 3 stays open, so every plan, neighbouring ones included, must lead to
    // it.
    world.objectives[2]->owner = 0;
    world.initAiPlans();
    for (const BattleGroupPlan& plan : world.aiPlans)
        EXPECT_EQ(plan.objectiveNumber, 3);
}

// The only open objective lies on plan 0's start: that plan has no route and ten plans
// can never be eligible, yet the activation ends.
TEST_F(AiPlanning, ActivationEndsWithFewerEligiblePlansThanItWants)
{
    lay(40, 30, MISSION_MEETING);
    world.computeRouteCosts();
    world.computePlacementScores(0);
    world.addObjectiveAt(38, 3, 0, 1, "OBJ 1");
    // A hundred platoons ask for ten plans, more than can ever be eligible here.
    world.aiManeuverPlatoons = 100;  // ten plans wanted
    platform::srand(5);
    world.initAiPlans();
    // Objective number 0 marks a plan with no objective: its start already sits on the only open
    // objective.
    EXPECT_EQ(world.aiPlans[0].objectiveNumber, 0);
    EXPECT_FALSE(world.aiPlans[0].active);
    for (int j = 1; j < kAiPlanCount; ++j)
        EXPECT_EQ(world.aiPlans[j].objectiveNumber, 1);
}

// Three active plans share four tank platoons: one each by the quota, the fourth to one
// of them at random; the groups stand on their routes inside zone B.
TEST_F(AiPlanning, TheAttackerFillsEachPlanByItsQuotaAndStacksItsGroups)
{
    lay(60, 40, MISSION_MEETING);
    world.computeRouteCosts();
    world.computePlacementScores(0);
    world.addObjectiveAt(5, 20, 0, 1, "OBJ 1");
    for (int n = 0; n < 4; ++n)
        spawnAt(world, kSovietTankPlatoon, SIDE_B, 50, 5 + 8 * n);
    for (int k = 0; k < 4; ++k) {
        world.aiFormationGroupTypes[k] = GROUPTYPE_TANK;
        world.aiFormationSizes[k] = 1;
    }
    // The active flags chosen by initAiPlans are overwritten on the next lines, so only plans 1, 4
    // and 7 compete for the four platoons.
    world.aiManeuverPlatoons = 35;
    world.initAiPlans();
    for (int j = 0; j < kAiPlanCount; ++j)
        world.aiPlans[j].active = j == 1 || j == 4 || j == 7;
    world.aiDeployAttacker();

    std::array<int, kAiPlanCount> joined{};
    for (const auto& formation : world.formations) {
        ASSERT_GE(formation->aiPlanIndex, 0) << "every platoon joins a plan";
        ++joined[formation->aiPlanIndex];
        // The second entry of a formation's plan point is the index of the route point it is
        // stacked on.
        const std::array<std::int16_t, 2> place = world.aiFormationPlanPoint[formation->id];
        const RoutePoint& point = world.aiPlans[formation->aiPlanIndex].route[place[1]];
        EXPECT_TRUE(isInsideRect(world.zoneB, point.x, point.y));
        for (const Unit* member : formation->members) {
            if (member) {
                EXPECT_TRUE(isInsideRect(world.zoneB, member->cellX, member->cellY));
            }
        }
    }
    EXPECT_GE(joined[1], 1);
    EXPECT_GE(joined[4], 1);
    EXPECT_GE(joined[7], 1);
    EXPECT_EQ(joined[1] + joined[4] + joined[7], 4);
    for (int j = 0; j < kAiPlanCount; ++j)
        EXPECT_EQ(world.aiPlans[j].active != 0, joined[j] > 0) << "a plan nobody follows is dropped";
}

// Minefield lines of five cells across the attack axis lie in front of zone B, away from
// side B's units; the anti-tank obstacles and the wire each on a line inside its front.
TEST_F(AiPlanning, TheDefenderLaysItsObstaclesInLines)
{
    lay(64, 64, MISSION_ADVANCE);
    // The tanks stand three columns inside zone B's left edge, at row 32, so the minefields must
    // keep clear of them.
    const Formation& tanks = spawnAt(world, kSovietTankPlatoon, SIDE_B, world.zoneB[0] + 3, 32);
    // The stock is indexed by obstacle type minus one: five mines make exactly one line of five,
    // three anti-tank obstacles and four wire.
    world.obstacleStockB = {5, 3, 4, 0};
    platform::srand(11);
    world.placeAiObstacles();

    std::set<std::pair<int, int>> mines;
    std::set<int> atColumns;
    std::set<int> wireColumns;
    for (const auto& obstacle : world.obstacles) {
        EXPECT_TRUE(isInsideRect(world.zoneB, obstacle->cellX, obstacle->cellY));
        EXPECT_TRUE(obstacle->knownToB);
        if (obstacle->type == OBSTACLE_MINES)
            mines.emplace(obstacle->cellX, obstacle->cellY);
        else
            (obstacle->type == OBSTACLE_AT ? atColumns : wireColumns).insert(obstacle->cellX);
    }
    // One line: five cells of one column, one after another.
    ASSERT_EQ(mines.size(), 5u);
    EXPECT_EQ(world.obstacleStockB[OBSTACLE_MINES - 1], 0);
    // The set is ordered by column and then row, so its first element gives the line's column and
    // its top row.
    const auto [lineColumn, firstRow] = *mines.begin();
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(mines.count({lineColumn, firstRow + k})) << k;
    // The clearance is map width / 32, that is 2 cells on a 64-wide map. No mine may fall within 2
    // cells of a tank in either axis.
    const int t = 64 / 32;
    for (const Unit* member : tanks.members) {
        if (!member)
            continue;
        for (const auto& [column, row] : mines)
            EXPECT_FALSE(std::abs(column - member->cellX) <= t && std::abs(row - member->cellY) <= t);
    }
    ASSERT_EQ(atColumns.size(), 1u);
    ASSERT_EQ(wireColumns.size(), 1u);
    // The wire lies one column after the anti-tank line, and neither has more than one column.
    EXPECT_EQ(*wireColumns.begin(), *atColumns.begin() + 1);
    EXPECT_EQ(world.obstacleStockB[OBSTACLE_AT - 1], 0);
}

// Vehicles standing still and steady go hull-down by their ground's relief and their
// training; moving, dug-in or shaken ones do not.
TEST_F(AiPlanning, VehiclesGoHullDownByReliefAndTraining)
{
    lay(40, 30, MISSION_MEETING);
    world.mode = GAMEMODE_BATTLE;
    struct Case {
        float relief;
        float training;
        bool moving;
        int cover;
        int morale;
        bool hullDown;
    };
    const Case cases[] = {
        {100.0f, 100.0f, false, COVER_NONE, MORALE_STEADY, true},
        {0.0f, 100.0f, false, COVER_NONE, MORALE_STEADY, false},
        {100.0f, 0.0f, false, COVER_NONE, MORALE_STEADY, false},
        {100.0f, 100.0f, true, COVER_NONE, MORALE_STEADY, false},
        {100.0f, 100.0f, false, COVER_DUG_IN, MORALE_STEADY, false},
        {100.0f, 100.0f, false, COVER_NONE, MORALE_RETREATING, false},
    };
    Formation& tanks = spawnAt(world, kUsTankPlatoon, SIDE_A, 20, 10);
    Unit& tank = *tanks.members[0];
    for (const Case& c : cases) {
        // The relief table is indexed by terrain type, so this changes every cell of the tank's
        // terrain, not only its own cell.
        world.terrainTypes.relief[world.cells[tank.cellY][tank.cellX].terrain] = c.relief;
        tank.training = c.training;
        tank.moving = c.moving ? 1 : 0;
        tank.coverState = c.cover;
        tank.moraleState = c.morale;
        // arrived is set again on each pass because placeVehiclesInDefilade clears it on every
        // call, whatever the outcome.
        tank.arrived = 1;
        tank.hullHeading = 75.0f;
        // With no facing order, a hull-down tank keeps its hull heading of 75 as its defilade
        // heading.
        tank.facingOrder = -1.0f;
        world.placeVehiclesInDefilade();
        EXPECT_EQ(tank.coverState == COVER_DEFILADE, c.hullDown) << c.relief << " " << c.training;
        EXPECT_EQ(tank.arrived, 0);
        if (c.hullDown) {
            EXPECT_FLOAT_EQ(tank.defiladeHeading, 75.0f);
        }
    }
}

// In a defence the smoke of each group is asked for along its route between the zones,
// within 4,000 m of where its objective faces side B, alternating between two screens.
TEST_F(AiPlanning, AnAttackInDefencePlansSmokeAlongItsRoutes)
{
    lay(200, 128, MISSION_DEFEND);
    world.computeRouteCosts();
    world.computePlacementScores(0);
    world.addObjectiveAt(30, 64, SIDE_A, 1, "OBJ 1");
    world.aiStartTubes = 12;
    world.artilleryAmmoStartB[2] = 600;  // smoke rounds
    world.aiManeuverPlatoons = 10;
    world.initAiPlans();
    world.planAiSmokeScreens();
    const int active = static_cast<int>(std::count_if(world.aiPlans.begin(), world.aiPlans.end(),
                                                      [](const BattleGroupPlan& plan) { return plan.active; }));
    ASSERT_GE(active, 1);
    // zoneA[2] is the exclusive right bound, so facing is the last column of zone A. Distances are
    // measured from there at the objective's row 64.
    const int facing = world.zoneA[2] - 1;
    for (const BattleGroupPlan& plan : world.aiPlans) {
        if (!plan.active)
            continue;
        std::set<std::pair<int, int>> centres;
        for (std::size_t k = 0; k < plan.route.size(); ++k) {
            const RoutePoint& point = plan.route[k];
            const RouteSmokeRequest& request = plan.smokeRequests[k];
            // Cell distance times 30 gives metres, so the 4,000 m limit is about 133 cells.
            const float metres = std::hypot(static_cast<float>(point.x - facing), static_cast<float>(point.y - 64)) * 30.0f;
            const bool wanted = metres <= 4000.0f && !isInsideRect(world.zoneA, point.x, point.y) &&
                                !isInsideRect(world.zoneB, point.x, point.y);
            EXPECT_EQ(request.pending == 1, wanted) << k;
            if (!wanted)
                continue;
            EXPECT_GE(request.volleys, 1);
            // The spread scales with map height: 128 / 64 × 10 = 20.
            EXPECT_EQ(request.spread, 128 / 64 * 10);
            EXPECT_GE(request.x, world.zoneA[2]) << "the screen lies in front of zone A";
            centres.emplace(request.x, request.y);
        }
        // Centres alternate between two screens, so a route can ask for smoke at no more than two
        // distinct points.
        EXPECT_LE(centres.size(), 2u);
    }
}

// A ready helicopter flight of side B hides behind the best ground of zone B's front
// half, comes in from side B's own edge and strikes anywhere in zone A: a lake there
// does not steer its targets away.
TEST_F(AiPlanning, HelicoptersWaitBehindTheFrontAndStrikeAnywhereInZoneA)
{
    lay(96, 64, MISSION_ADVANCE);
    // Every other column of zone A becomes water, so a strike that avoided water would never hit
    // those columns.
    for (int row = world.zoneA[1]; row < world.zoneA[3]; ++row)
        for (int column = world.zoneA[0]; column < world.zoneA[2]; column += 2)
            world.cells[row][column].terrain = TERRAIN_WATER;
    Flight* helicopters = nullptr;
    // Template ids start at 1 and some slots are null. Each flight spawned that is not a
    // helicopter flight is removed again, so only the first helicopter flight remains.
    for (int id = 1; id < static_cast<int>(world.flightTemplates.size()) && !helicopters; ++id) {
        if (!world.flightTemplates[static_cast<std::size_t>(id)])
            continue;
        world.spawnFlight(id, SIDE_B);
        if (world.flights.back()->isHelicopterFlight())
            helicopters = world.flights.back().get();
        else
            world.flights.pop_back();
    }
    ASSERT_NE(helicopters, nullptr) << "the sample flights hold a helicopter flight";
    const CellRect area = frontHalf(world.playerStartEdge, world.zoneB);
    int targetsOnWater = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Each planning pass moves the flight to inbound, so its state is reset to ready before
        // every seed.
        helicopters->state = FLIGHT_STATE_READY;
        world.computePlacementScores(1);
        platform::srand(seed);
        world.planAiHelicopterPositions();
        const Flight& flight = *helicopters;
        EXPECT_EQ(flight.state, FLIGHT_STATE_INBOUND);
        EXPECT_TRUE(isInsideRect(area, flight.position1X, flight.position1Y));
        EXPECT_TRUE(isInsideRect(area, flight.position2X, flight.position2Y));
        // The two waiting positions lie no more than 43 cells apart in either axis.
        EXPECT_LE(std::abs(flight.position2X - flight.position1X), 43);
        EXPECT_LE(std::abs(flight.position2Y - flight.position1Y), 43);
        // Side B's own edge here is the east one, so the flight enters at the last column, on a
        // row within zone B.
        EXPECT_EQ(flight.entryX, world.mapWidth - 1);
        EXPECT_TRUE(flight.entryY >= world.zoneB[1] && flight.entryY < world.zoneB[3]);
        for (const auto& [column, row] : {std::pair{flight.target1X, flight.target1Y}, std::pair{flight.target2X, flight.target2Y}}) {
            EXPECT_TRUE(isInsideRect(world.zoneA, column, row));
            targetsOnWater += isWaterOnMap(world, column, row) ? 1 : 0;
        }
    }
    EXPECT_GT(targetsOnWater, 0) << "targets are drawn once, over any ground";
}
