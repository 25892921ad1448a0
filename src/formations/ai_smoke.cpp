// The attacking computer's smoke screens: requests along each battle group's route for smoke across the ground in front of side A's zone.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "firesupport/fire_mission.h"
#include "formations/ai_support.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/world_geometry.h"
#include "simulation/objective.h"
#include "terrain/map_grid.h"

#include <algorithm>

namespace {

// Turns each active battle-group plan's route into smoke requests. planAiSmokeScreens splits side
// B's smoke rounds evenly over the active plans. For each plan it keeps the route points within
// kSmokeReachMetres of where the objective lines up with zone A's facing bound and outside both
// zones. screenFor then picks, once per plan, two screen centres past zone A's facing bound toward
// side B, a gap apart across the axis. The kept points take the two centres in turn.
constexpr float kSmokeReachMetres = 4000.0f;

struct Screen {
    std::pair<int, int> first;
    std::pair<int, int> second;
    // The spread passed with each request; it stays 10 when the edge is none of the four.
    int spread = 10;
};

// A coordinate kept a spread away from both ends of the map's extent, and on the map
// where the extent is narrower than two spreads.
int clearOfEdges(int value, int spread, int extent)
{
    // With spread 30 on an extent of 200, 10 becomes 29, 185 becomes 170, and 100 stays.
    if (value < spread)
        value = spread - 1;
    else if (value >= extent - spread)
        value = extent - spread;
    return std::clamp(value, 0, std::max(extent - 1, 0));
}

Screen screenFor(const World& world, int acrossReference)
{
    const int edge = world.playerStartEdge;
    const bool acrossRows = sidesFaceEastWest(edge);
    const int extentAlong = acrossRows ? world.mapWidth : world.mapHeight;
    const int extentAcross = acrossRows ? world.mapHeight : world.mapWidth;
    Screen screen;
    int along = 0;
    if (edge >= 1 && edge <= 4) {
        // Integer division comes first: a 256-cell extent gives 40, so the screen sits 0 to 39
        // cells past the bound. Under 64 cells there is no push.
        const int reach = extentAlong / 64 * 10;
        const int push = reach > 0 ? platform::rand() % reach : 0;
        switch (edge) {
        case EDGE_WEST: along = world.zoneA[2] + push; break;
        case EDGE_EAST: along = world.zoneA[0] - push; break;
        case EDGE_NORTH: along = world.zoneA[3] + push; break;
        case EDGE_SOUTH: along = world.zoneA[1] - push; break;
        default: break;
        }
        // The spread follows the extent across the axis the same way: 256 cells give 40.
        screen.spread = extentAcross / 64 * 10;
    }
    int column = acrossRows ? along : acrossReference;
    int row = acrossRows ? acrossReference : along;
    column = clearOfEdges(column, screen.spread, world.mapWidth);
    row = clearOfEdges(row, screen.spread, world.mapHeight);
    screen.first = {column, row};

    // The gap is 8 cells per 64 across, so 256 give 32. The side is a coin toss, and the other
    // side is used if the first lands off the map.
    const int gap = 8 * (extentAcross / 64);
    const int direction = platform::rand() % 2 == 0 ? 1 : -1;
    const auto shifted = [&](int sign) {
        return acrossRows ? std::pair<int, int>{column, row + sign * gap} : std::pair<int, int>{column + sign * gap, row};
    };
    screen.second = shifted(direction);
    if (!isOnMap(world, screen.second.first, screen.second.second))
        screen.second = shifted(-direction);
    // A map narrower than the gap on both sides keeps the second screen at its edge.
    screen.second = clampToMap(world, screen.second.first, screen.second.second);
    return screen;
}

bool insideEitherZone(const World& world, const RoutePoint& point)
{
    return isInsideRect(world.zoneA, point.x, point.y) || isInsideRect(world.zoneB, point.x, point.y);
}

}  // namespace

void World::planAiSmokeScreens()
{
    const int rounds = artilleryAmmoStartB[ARTY_AMMO_SMOKE];
    const int active = static_cast<int>(std::count_if(aiPlans.begin(), aiPlans.end(), [](const auto& p) { return p.active; }));
    if (rounds <= 0 || aiStartTubes <= 0 || active == 0)
        return;
    // The rounds are split evenly over the active plans; fewer rounds than plans gives nothing.
    const int share = rounds / active;
    if (share == 0)
        return;
    const bool acrossRows = sidesFaceEastWest(playerStartEdge);
    const int facing = zoneAFacingLine(*this);
    for (BattleGroupPlan& plan : aiPlans) {
        const Objective* target = plan.active ? objectiveNumbered(*this, plan.objectiveNumber) : nullptr;
        if (!target)
            continue;
        const Objective& objective = *target;
        // The reference is where zone A's facing line meets the objective's line along the axis.
        const int referenceColumn = acrossRows ? facing : objective.x;
        const int referenceRow = acrossRows ? objective.y : facing;
        const auto reaches = [&](const RoutePoint& point) {
            const float cells = distance(static_cast<float>(point.x), static_cast<float>(point.y),
                                         static_cast<float>(referenceColumn), static_cast<float>(referenceRow));
            return cells * kMetresPerCell <= kSmokeReachMetres && !insideEitherZone(*this, point);
        };
        // Repeated route points that qualify are each counted and each get a request.
        const int counted = static_cast<int>(std::count_if(plan.route.begin(), plan.route.end(), reaches));
        if (counted == 0)
            continue;
        // With a share of 20 over 3 points, each gets 6 × 2 = 12 volleys. A share of 2 over 3
        // gives 0, raised to 1.
        const int volleys = std::max(1, (share / counted) * 2);
        const Screen screen = screenFor(*this, acrossRows ? objective.y : objective.x);
        for (std::size_t k = 0; k < plan.route.size(); ++k) {
            if (!reaches(plan.route[k]))
                continue;
            // Odd route indices take the first centre, and even ones the second.
            const auto& centre = k % 2 == 1 ? screen.first : screen.second;
            plan.smokeRequests[k] = RouteSmokeRequest{1, volleys, centre.first, centre.second, screen.spread};
        }
    }
}
