// The computer opponent's battle-group plans: their routes through the path search, the objectives they lead to, and which of them the attack uses.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "formations/ai_support.h"
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "simulation/objective.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the computer opponent's battle-group plans. initAiPlans resets each plan, picks a start
// for it spread across side B's zone, picks the nearest objective side B does not hold, and asks
// planAiRoute for a route; a plan whose search fails keeps no objective. planAiRoute searches in a
// path slot of its own and samples the path into a fixed count of route points, each with a shape,
// spacing and smoke flag. When asked, it also raises side B's path costs around each point.
// activatePlans then switches on a random set of the plans that have an objective, about one per
// ten of aiManeuverPlatoons.
constexpr float kFarFromTarget = 133.33333f;  // cells: farther than this a group marches in column
// Route points are taken every third node of the path.
constexpr int kCellsPerRoutePoint = 3;
// Each route point adds 10 to aiPathCostsB over the 7 by 7 cells around it, so the surcharge piles
// up where points repeat.
constexpr int kRouteSurchargeRadius = 3;
constexpr int kRouteSurcharge = 10;
// Percent chance that a route point is flagged for smoke, in meeting and defend missions only.
constexpr int kSmokeChance = 33;
constexpr int kActivationPasses = 100000;  // far beyond what the draws need; bounds the loop
constexpr int kWaterBlindPass = 10;      // from this pass on, a start on water no longer matters

float cellDistance(int c1, int r1, int c2, int r2)
{
    return distance(static_cast<float>(c1), static_cast<float>(r1), static_cast<float>(c2), static_cast<float>(r2));
}

// Where plan j starts: a tenth of zone B's depth in from side B's edge, at (j + 1) tenths
// of the map's breadth.
std::pair<int, int> planStart(const World& world, int j)
{
    const CellRect& zone = world.zoneB;
    // With playerStartEdge east and zone B spanning columns 0 to 49 (depth 50), every plan starts
    // in column 5. On a map 200 rows high, plan 0 lies at row 20 and plan 2 at row 60.
    const int depth = rectDepth(world.playerStartEdge, zone);
    const bool acrossRows = sidesFaceEastWest(world.playerStartEdge);
    const int breadth = acrossRows ? world.mapHeight : world.mapWidth;
    const int along = (j + 1) * (breadth / 10);
    int column = along;
    int row = along;
    switch (world.playerStartEdge) {
    case EDGE_EAST: column = zone[0] + depth / 10; break;
    case EDGE_WEST: column = zone[2] - depth / 10 - 1; break;
    case EDGE_SOUTH: row = zone[1] + depth / 10; break;
    case EDGE_NORTH: row = zone[3] - depth / 10 - 1; break;
    // With any other edge value, both coordinates take the along value.
    default: break;
    }
    return clampToMap(world, column, row);
}

int freeObjectiveCount(const World& world)
{
    return static_cast<int>(std::count_if(world.objectives.begin(), world.objectives.end(),
                                          [](const auto& objective) { return objective->owner != SIDE_B; }));
}

bool startsOnWater(const World& world, const BattleGroupPlan& plan)
{
    // Only the first route point, the plan's start, is tested.
    return isWaterOnMap(world, plan.route[0].x, plan.route[0].y);
}

// Passes over the plans with a route: each draws its activation; the passes end after one
// in which at least `count` plans drew it (a plan already active counts again).
void activatePlans(World& world, int count)
{
    const int eligible = static_cast<int>(std::count_if(world.aiPlans.begin(), world.aiPlans.end(),
                                                        [](const BattleGroupPlan& plan) { return plan.objectiveNumber != 0; }));
    // Only plans with an objective can be drawn, so the target is capped at how many there are. If
    // there are none, no plan is activated.
    count = std::min(count, eligible);
    if (count <= 0)
        return;
    for (int pass = 0; pass < kActivationPasses; ++pass) {
        int drawn = 0;
        for (BattleGroupPlan& plan : world.aiPlans) {
            if (plan.objectiveNumber == 0)
                continue;
            // Each eligible plan tosses a coin every pass. For the first ten passes, a plan
            // starting on water is passed over even when its toss succeeds.
            if (platform::rand() % 2 == 1 && (pass >= kWaterBlindPass || !startsOnWater(world, plan))) {
                plan.active = 1;
                ++drawn;
            }
        }
        // Plans drawn in earlier passes stay active, so more than count may end up active. For
        // example, with count 2, one draw in pass 0 and two others in pass 1 leave three.
        if (drawn >= count)
            return;
    }
}

}  // namespace

Objective* World::randomObjectiveNotHeldByB()
{
    std::vector<Objective*> open;
    for (const auto& objective : objectives) {
        if (objective->owner != SIDE_B)
            open.push_back(objective.get());
    }
    if (open.empty())
        return nullptr;
    // The pick is uniform over the objectives side B does not hold.
    return open[static_cast<std::size_t>(platform::rand()) % open.size()];
}

Objective* World::nearestObjectiveNotHeldByB(int column, int row, float minDistance, int excluded)
{
    Objective* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& owned : objectives) {
        Objective* objective = owned.get();
        // Passed over are side B's objectives, the excluded number (0 excludes none) and any
        // objective on the query cell itself.
        if (objective->owner == SIDE_B || (excluded != 0 && objective->number == excluded) ||
            (objective->x == column && objective->y == row))
            continue;
        const float d = cellDistance(column, row, objective->x, objective->y);
        // The distance must exceed minDistance strictly, and of equal distances the first in the
        // list is kept.
        if (d > minDistance && (!nearest || d < nearestDistance)) {
            nearest = objective;
            nearestDistance = d;
        }
    }
    return nearest;
}

void World::clearAiPlans()
{
    aiPlans.fill(BattleGroupPlan{});
    aiFormationPlanPoint.fill({-1, 0});
    aiFormationOffset.fill({0, 0});
}

void World::initAiPlans()
{
    for (BattleGroupPlan& plan : aiPlans) {
        // Only the route and three flags are reset here; a plan's objective number is set below
        // only when its route is found.
        plan.clearRoute();
        plan.active = 0;
        plan.allIdle = 0;
        plan.awaitingLead = 1;
    }
    const int freeObjectives = freeObjectiveCount(*this);
    // With every objective in side B's hands, no route is searched and no plan is activated.
    if (freeObjectives == 0)
        return;
    int previousNumber = 0;
    for (int j = 0; j < kAiPlanCount; ++j) {
        const auto [column, row] = planStart(*this, j);
        // With two or more free objectives, each plan excludes the one the previous plan chose, so
        // neighbouring plans differ. With only one free objective, all plans may share it.
        const int excluded = freeObjectives >= 2 ? previousNumber : 0;
        Objective* objective = nearestObjectiveNotHeldByB(column, row, 0.0f, excluded);
        BattleGroupPlan& plan = aiPlans[static_cast<std::size_t>(j)];
        // previousNumber follows the chosen objective even when its route fails.
        previousNumber = objective ? objective->number : 0;
        if (!objective)
            continue;
        // A plan whose search finds no way keeps no objective and stays out of the attack.
        if (planAiRoute(j, column, row, objective->x, objective->y, mission == MISSION_DEFEND, true))
            plan.objectiveNumber = previousNumber;
    }
    // The count to activate is aiManeuverPlatoons / 10, kept between 1 and kAiPlanCount: 35 give
    // 3, and 5 give 1.
    activatePlans(*this, std::clamp(aiManeuverPlatoons / 10, 1, kAiPlanCount));
}

bool World::planAiRoute(int planIndex, int startColumn, int startRow, int targetColumn, int targetRow, bool defend,
                        bool costFlag)
{
    if (planIndex < 0 || planIndex >= kAiPlanCount)
        return false;
    BattleGroupPlan& plan = aiPlans[static_cast<std::size_t>(planIndex)];
    // Plan 0 takes slot pathSlotCount and later plans count down, so each plan has its own slot.
    const int slot = pathSlotCount - planIndex;
    aiMarks.fill(0);
    PathRequest request;
    request.side = SIDE_NONE;
    request.slot = slot;
    request.startColumn = startColumn;
    request.startRow = startRow;
    request.targetColumn = targetColumn;
    request.targetRow = targetRow;
    request.isVehicle = true;
    request.planning = true;
    request.ignoresObstacles = true;
    request.alternateGrid = costFlag;
    // A start on the target counts as found without a search, and its route is the start repeated.
    const bool there = startColumn == targetColumn && startRow == targetRow;
    const bool found = there || findPath(request) == PATHSTATUS_FOUND;
    // The slot's nodes; without a path nothing of an earlier search may be walked, and the
    // route is its start alone.
    int length = 0;
    if (found && !there) {
        const std::size_t index = static_cast<std::size_t>(slot);
        pathStatus[index] = PATHSTATUS_FOUND;
        // Two stored values per node, so the node count is capped by half the stored size as well
        // as by pathLength.
        length = std::min(pathLength[index], static_cast<int>(pathNodes[index].size() / 2));
    }
    // One coin toss per plan sets every attack point: an echeloned line at wide spacing or a wedge
    // at normal spacing.
    const bool echeloned = platform::rand() % 2 == 1;
    const int attackShape = echeloned ? FORMATION_ECHELONED_LINE : FORMATION_WEDGE;
    const int attackSpacing = echeloned ? SPACING_WIDE : SPACING_NORMAL;
    const bool smokeRoute = mission == MISSION_MEETING || mission == MISSION_DEFEND;
    bool close = false;
    for (int k = 0; k < kPlanRoutePoints; ++k) {
        // The walker moves one cell a step along the path and stays at its end.
        const int step = std::min(k * kCellsPerRoutePoint, length);
        RoutePoint point;
        point.x = step == 0 ? startColumn : pathNodeX(slot, step);
        point.y = step == 0 ? startRow : pathNodeY(slot, step);
        const bool insideZoneA = isInsideRect(zoneA, point.x, point.y);
        const float toTarget = cellDistance(point.x, point.y, targetColumn, targetRow);
        // close latches on. It turns on at the first point within kFarFromTarget cells of the
        // target, or in a defend mission at the first point inside zone A, and stays on for all
        // later points.
        if (!close && !(toTarget > kFarFromTarget && !(mission == MISSION_DEFEND && insideZoneA)))
            close = true;
        // With defend set, points inside zone A stay in column. So in a defend mission, a route
        // leaving zone A switches to the attack shape at its first point outside.
        if (!close || (defend && insideZoneA)) {
            point.shape = FORMATION_COLUMN;
            point.spacing = SPACING_NARROW;
        } else {
            point.shape = attackShape;
            point.spacing = attackSpacing;
        }
        const std::size_t index = static_cast<std::size_t>(k);
        // Smoke flags are cleared on every call before the roll.
        plan.smoke[index] = 0;
        if (smokeRoute && platform::rand() % 100 < kSmokeChance)
            plan.smoke[index] = 1;
        if (costFlag) {
            for (int r = point.y - kRouteSurchargeRadius; r <= point.y + kRouteSurchargeRadius; ++r) {
                for (int c = point.x - kRouteSurchargeRadius; c <= point.x + kRouteSurchargeRadius; ++c) {
                    // aiPathCostsB is indexed column first, and cells off the map are skipped.
                    if (isOnMap(*this, c, r))
                        aiPathCostsB[c][r] += kRouteSurcharge;
                }
            }
        }
        if (k > 0) {
            const RoutePoint& previous = plan.route[index - 1];
            // Repeated points at the path's end change neither lastPointIndex nor routeLength.
            if (point.x != previous.x || point.y != previous.y) {
                plan.lastPointIndex = k;
                plan.routeLength += cellDistance(previous.x, previous.y, point.x, point.y);
            }
        }
        plan.route[index] = point;
    }
    return found;
}
