// The computer opponent's preparation of a new battle: route costs, placement scores, plans, deployment and obstacles.
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "database/database_words.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cmath>

// The computer opponent's preparation of a new battle, in its simplest sound form: route
// costs from the terrain, placement scores from height and cover, one battle-group plan
// per objective along a straight route, and side B's formations and obstacles put in
// place. The opponent's full terrain analysis builds on these same members.

namespace {

constexpr int kRouteStep = 6;  // cells between route points
constexpr int kDrawsPerObstacle = 50;

std::pair<int, int> zoneCentre(const std::array<int, 4>& zone)
{
    return {(zone[0] + zone[2]) / 2, (zone[1] + zone[3]) / 2};
}

// The objective nearest to the cell, or -1 without objectives.
int nearestObjective(const World& world, int column, int row)
{
    int best = -1;
    long bestDistance = 0;
    for (std::size_t i = 0; i < world.objectives.size(); ++i) {
        const long dx = world.objectives[i]->x - column;
        const long dy = world.objectives[i]->y - row;
        if (best == -1 || dx * dx + dy * dy < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = dx * dx + dy * dy;
        }
    }
    return best;
}

bool canHoldObstacle(const World& world, int column, int row)
{
    if (!isOnMap(world, column, row))
        return false;
    const MapCell& cell = world.cells[row][column];
    return !cell.obstacle && !cell.occupant && !world.terrainTypes.isWater[cell.terrain] &&
           !world.terrainTypes.isBuilding[cell.terrain];
}

// One obstacle of a kind on a free cell drawn inside the rectangle; false when none was found.
bool placeObstacleIn(World& world, int type, const std::array<int, 4>& rect)
{
    if (rect[2] <= rect[0] || rect[3] <= rect[1])
        return false;
    for (int draw = 0; draw < kDrawsPerObstacle; ++draw) {
        const int column = rect[0] + platform::rand() % (rect[2] - rect[0]);
        const int row = rect[1] + platform::rand() % (rect[3] - rect[1]);
        if (canHoldObstacle(world, column, row)) {
            world.placeObstacle(type, SIDE_B, column, row, false);
            return true;
        }
    }
    return false;
}

// The third of side B's zone that faces side A.
std::array<int, 4> frontBand(const World& world)
{
    std::array<int, 4> band = world.zoneB;
    const int depthX = (band[2] - band[0]) / 3;
    const int depthY = (band[3] - band[1]) / 3;
    switch (world.playerStartEdge) {
    case 1: band[2] = band[0] + depthX; break;
    case 4: band[0] = band[2] - depthX; break;
    case 2: band[3] = band[1] + depthY; break;
    case 3: band[1] = band[3] - depthY; break;
    default: break;
    }
    return band;
}

}  // namespace

// Flag 1 only pairs each team with its transport, flag 0 also boards it at once.
void World::assignTransports(int side, int boardOrdinary, int boardRecon)
{
    for (auto& formation : formations) {
        if (formation->side != side)
            continue;
        const int flag = formation->groupType == GROUPTYPE_RECON_MECH ? boardRecon : boardOrdinary;
        formation->assignTransports(flag != 0, *this);
    }
}

void World::digInDefenders(int side)
{
    for (auto& unit : units) {
        if (unit->side == side && hasPreparedPosition(*this, *unit, unit->cellX, unit->cellY))
            unit->coverState = COVER_DUG_IN;
    }
}

void World::computeRouteCosts()
{
    for (int row = 0; row < mapHeight; ++row) {
        for (int col = 0; col < mapWidth; ++col) {
            const std::uint8_t terrainCode = cells[row][col].terrain;
            // Slow ground for vehicles, and water and buildings as good as closed.
            int cost = terrainCostTables[2][terrainCode] + 10;
            if (terrainTypes.isWater[terrainCode] || terrainTypes.isBuilding[terrainCode])
                cost += 200;
            aiCellCosts[row][col][0] = static_cast<std::int16_t>(std::min(cost, 32767));
            aiCostScratch[row][col] = aiCellCosts[row][col][0];
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < mapHeight; ++row) {
            for (int col = 0; col < mapWidth; ++col)
                aiCostScratch[row][col] = static_cast<std::int16_t>(routeCostMean3x3(*this, col, row));
        }
    }
    for (int row = 0; row < mapHeight; ++row) {
        for (int col = 0; col < mapWidth; ++col) {
            const std::int16_t cost = aiCostScratch[row][col];
            aiCellCosts[row][col][0] = cost;
            aiPathCostsA[col][row] = cost;
            aiPathCostsB[col][row] = cost;
        }
    }
    aiMarks.fill(0);
}

// The second value of each cell's AI costs: how good a place it is to stand, from its
// height above the lowest ground and its cover; a defender values cover twice.
void World::computePlacementScores(int defending)
{
    for (int row = 0; row < mapHeight; ++row) {
        for (int col = 0; col < mapWidth; ++col) {
            const MapCell& cell = cells[row][col];
            const int cover = static_cast<int>(terrainTypes.cover[cell.terrain]) * (defending ? 2 : 1);
            const int closed = terrainTypes.isWater[cell.terrain] ? 0 : 1;
            aiCellCosts[row][col][1] = static_cast<std::int16_t>(closed * (cell.height - minHeight + cover));
        }
    }
}

// One plan per objective (at most the ten plans): a straight route from the middle of
// side B's zone to the objective.
void World::initAiPlans()
{
    for (BattleGroupPlan& plan : aiPlans)
        plan = BattleGroupPlan{};
    const auto [startColumn, startRow] = zoneCentre(zoneB);
    const std::size_t planCount = std::min(objectives.size(), aiPlans.size());
    for (std::size_t p = 0; p < planCount; ++p) {
        BattleGroupPlan& plan = aiPlans[p];
        const Objective& objective = *objectives[p];
        const int dx = objective.x - startColumn;
        const int dy = objective.y - startRow;
        const int steps = std::clamp(std::max(std::abs(dx), std::abs(dy)) / kRouteStep, 1, kPlanRoutePoints - 1);
        for (int k = 0; k <= steps; ++k) {
            RoutePoint& point = plan.route[static_cast<std::size_t>(k)];
            point.x = startColumn + dx * k / steps;
            point.y = startRow + dy * k / steps;
            point.shape = 1;
            point.spacing = 2;
        }
        plan.pointCount = steps + 1;
        plan.objectiveIndex = static_cast<int>(p);
        plan.routeLength = std::hypot(static_cast<float>(dx), static_cast<float>(dy)) * 48.0f;
        plan.active = 1;
        planAiRoute(plan);
    }
}

void World::planAiRoute(BattleGroupPlan& plan)
{
    for (int k = 0; k < plan.pointCount; ++k) {
        const RoutePoint& point = plan.route[static_cast<std::size_t>(k)];
        if (isOnMap(*this, point.x, point.y))
            aiPathCostsB[point.x][point.y] += 10;
    }
}

// Side B's formations take their places where they were created, each given to a plan in
// turn; the rest of the attack follows the plans during the battle.
void World::aiDeployAttacker()
{
    const int activePlans = static_cast<int>(std::count_if(aiPlans.begin(), aiPlans.end(),
                                                           [](const BattleGroupPlan& plan) { return plan.active; }));
    for (auto& formation : formations) {
        const Unit* first = formation->members[0];
        if (formation->side != SIDE_B || !first)
            continue;
        formation->deployAt(first->cellX, first->cellY, -1, -1, 0, *this);
        if (activePlans > 0 && formation->id >= 0 && formation->id < static_cast<int>(aiFormationPlanPoint.size()))
            aiFormationPlanPoint[static_cast<std::size_t>(formation->id)] = {
                static_cast<std::int16_t>(formation->id % activePlans), 0};
    }
}

// Side B's formations stand where they were created and defend the objective nearest to
// them.
void World::aiDeployDefender()
{
    for (auto& formation : formations) {
        const Unit* first = formation->members[0];
        if (formation->side != SIDE_B || !first)
            continue;
        const int objective = nearestObjective(*this, first->cellX, first->cellY);
        const int defendColumn = objective >= 0 ? objectives[static_cast<std::size_t>(objective)]->x : -1;
        const int defendRow = objective >= 0 ? objectives[static_cast<std::size_t>(objective)]->y : -1;
        formation->deployAt(first->cellX, first->cellY, defendColumn, defendRow, 0, *this);
    }
}

// The defender's obstacles go into the front third of its zone.
void World::placeAiObstacles()
{
    if (mission != MISSION_ADVANCE)
        return;
    const std::array<int, 4> band = frontBand(*this);
    for (int type = OBSTACLE_MINES; type <= OBSTACLE_WIRE; ++type) {
        int& stock = obstacleStockB[static_cast<std::size_t>(type - 1)];
        while (stock > 0 && placeObstacleIn(*this, type, band))
            --stock;
    }
}

// The attacker screens its routes: obstacles two cells beside the route points.
void World::placeAiRouteObstacles()
{
    if (mission != MISSION_DEFEND)
        return;
    for (int type = OBSTACLE_MINES; type <= OBSTACLE_WIRE; ++type) {
        int& stock = obstacleStockB[static_cast<std::size_t>(type - 1)];
        for (const BattleGroupPlan& plan : aiPlans) {
            for (int k = 1; k < plan.pointCount && stock > 0; ++k) {
                const RoutePoint& point = plan.route[static_cast<std::size_t>(k)];
                const int side = (k % 2 == 0) ? 2 : -2;
                if (canHoldObstacle(*this, point.x + side, point.y + side)) {
                    placeObstacle(type, SIDE_B, point.x + side, point.y + side, false);
                    --stock;
                }
            }
        }
    }
}

// Side B's vehicles keep the cells their deployment gave them until the hull-down search
// is built here.
void World::placeVehiclesInDefilade() {}
