// The computer opponent during the battle: its battle groups bound along their routes, its free formations head for open objectives, its recon returns to its zone.

#include "database/database_words.h"
#include "firesupport/fire_mission.h"
#include "formations/ai_support.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/objective.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBound = 3;  // route points a group moves on per bound
constexpr int kLastRoutePoint = kPlanRoutePoints - 1;
constexpr int kSettleOffset = 8;
constexpr int kReconReturnShift = 10;
constexpr float kReconReturnDelay = 60.0f;

int planSlotOf(const World& world, const Formation& formation)
{
    return formation.id >= 0 && formation.id < static_cast<int>(world.aiFormationPlanPoint.size()) ? formation.id : -1;
}

bool hasPlan(const World& world, const Formation& formation)
{
    return formation.aiPlanIndex >= 0 && formation.aiPlanIndex < kAiPlanCount && planSlotOf(world, formation) >= 0;
}

// ---- Plan following ---------------------------------------------------------------

// Smoke asked for on the way to a route point, from that point back to the start, each
// request once.
void serveSmokeRequests(World& world, BattleGroupPlan& plan, int point)
{
    // Smoke is spread along the axis the front runs on. When the sides face east and west, the row
    // varies and the column stays; otherwise the column varies.
    const bool acrossRows = sidesFaceEastWest(world.playerStartEdge);
    for (int k = point; k >= 0; --k) {
        RouteSmokeRequest& request = plan.smokeRequests[static_cast<std::size_t>(k)];
        if (!request.pending)
            continue;
        // The offset is drawn from 0 to spread-1 and then given a random sign. Example: a spread
        // of 5 gives -4 to 4. A spread of 0 or less gives 0.
        int offset = request.spread > 0 ? platform::rand() % request.spread : 0;
        if (platform::rand() % 2 == 1)
            offset = -offset;
        // One request in three is aimed on line with a random objective not held by side B and is
        // fired as a strip. The rest are fired as a 5-by-5 pattern about the request's own cell.
        const Objective* objective = platform::rand() % 3 == 0 ? world.randomObjectiveNotHeldByB() : nullptr;
        int column = request.x;
        int row = request.y;
        // Only the coordinate across the front is replaced by the objective's coordinate plus the
        // offset; the other one stays the request's.
        if (acrossRows)
            row = (objective ? objective->y : request.y) + offset;
        else
            column = (objective ? objective->x : request.x) + offset;
        std::tie(column, row) = clampToMap(world, column, row);
        // The request is cleared below whether or not aiMayFireAt allows the mission, so a refused
        // request is not tried again.
        if (aiMayFireAt(world, ARTY_AMMO_SMOKE, column, row))
            world.requestAiFireMission(column, row, ARTY_AMMO_SMOKE, request.volleys, request.pending, 0.0f,
                                       objective ? AI_PATTERN_STRIP : AI_PATTERN_5_BY_5);
        request.pending = 0;
    }
}

// The target is the plan's route point at this formation's index, shifted by the formation's own
// offset and clamped to the map. The route's end gets the same offset, so the two cells compare
// like for like.
void followPlan(World& world, Formation& formation, bool objectivesOpen)
{
    const std::size_t slot = static_cast<std::size_t>(planSlotOf(world, formation));
    BattleGroupPlan& plan = world.aiPlans[static_cast<std::size_t>(formation.aiPlanIndex)];
    // The stored index is clamped, so the route array is never read outside its bounds.
    const int p = std::clamp<int>(world.aiFormationPlanPoint[slot][1], 0, kLastRoutePoint);
    const RoutePoint& point = plan.route[static_cast<std::size_t>(p)];
    const auto [column, row] =
        clampToMap(world, point.x + world.aiFormationOffset[slot][0], point.y + world.aiFormationOffset[slot][1]);
    // Bounds of three points seldom land on the end's own index: past it the route repeats
    // its end, so a target on the end's cell has arrived.
    const RoutePoint& end = plan.route[static_cast<std::size_t>(std::clamp(plan.lastPointIndex, 0, kLastRoutePoint))];
    const auto [endColumn, endRow] =
        clampToMap(world, end.x + world.aiFormationOffset[slot][0], end.y + world.aiFormationOffset[slot][1]);
    float delay = 0.0f;
    if (!objectivesOpen && column == endColumn && row == endRow) {
        // Nothing left to take: the group settles at its end, facing side A's zone, and
        // comes back to the point after a while.
        delay = static_cast<float>(240 + platform::rand() % 240);
        if (formation.groupType == GROUPTYPE_INF_FOOT || formation.groupType == GROUPTYPE_HQ_INF)
            delay *= 3.0f;
        // The settle cell is 8 cells off the route's end on each axis, diagonally in a random one
        // of four directions.
        const int dc = platform::rand() % 2 == 1 ? kSettleOffset : -kSettleOffset;
        const int dr = platform::rand() % 2 == 1 ? kSettleOffset : -kSettleOffset;
        const auto [settleColumn, settleRow] = clampToMap(world, column + dc, row + dr);
        formation.addWaypoint(ORDER_ADVANCE, true, settleColumn, settleRow, 0.0f);
        const auto [centreColumn, centreRow] = zoneACentre(world);
        formation.addWaypoint(ORDER_DEFEND, true, centreColumn, centreRow, 0.0f);
    }
    // This advance is queued after any settle and defend pair. It carries the settle delay, which
    // stays 0 when the group does not settle.
    formation.addWaypoint(ORDER_ADVANCE, true, column, row, delay);
    formation.shape = point.shape;
    formation.setObservationSectors();
    formation.spacing = point.spacing;
    // Smoke generators follow the plan's flag for this route point.
    formation.setSmokeGenerators(plan.smoke[static_cast<std::size_t>(p)] != 0);
    // Smoke requests are served only when the formation must actually move off its current cell.
    if (column != formation.cellX || row != formation.cellY)
        serveSmokeRequests(world, plan, p);
}

// ---- Formations without a plan ------------------------------------------------------

void returnRecon(World& world, Formation& formation)
{
    // This acts only on a living, uncommitted mechanised recon formation.
    if (formation.groupType != GROUPTYPE_RECON_MECH || formation.memberCount <= 0 || formation.aiCommitted)
        return;
    if (isInsideRect(world.reconZoneB, formation.cellX, formation.cellY) || !formation.isIdle())
        return;
    const auto [column, row] = randomCellIn(world, world.reconZoneB);
    // Both orders wait at least 60 seconds, or longer if aiOrderDelay asks for it.
    const float contactDelay = std::max(kReconReturnDelay, world.aiOrderDelay(formation, ORDER_CONTACT));
    world.issueMoveOrder(nullptr, &formation, ORDER_CONTACT, column, row, contactDelay);
    // The rotate target is a point 10 cells from the destination toward side A, clamped to the
    // map, so the recon ends facing side A's zone.
    const auto [faceColumn, faceRow] = cellTowardA(world.playerStartEdge, column, row, kReconReturnShift);
    const auto [c, r] = clampToMap(world, faceColumn, faceRow);
    formation.addWaypoint(ORDER_ROTATE, true, c, r,
                          std::max(kReconReturnDelay, world.aiOrderDelay(formation, ORDER_ROTATE)));
}

// A free formation's order kind, its least delay in seconds and whether its move is cut short.
struct FreeOrder {
    int order = ORDER_ADVANCE;
    float minimumDelay = 120.0f;
    bool bounded = false;  // moves at most 500 to 1,499 m toward its objective
};

// Recon, mobile anti-tank, mobile anti-air and headquarters kinds get fixed orders. Any other kind
// draws at random between a bounded advance and an unbounded contact, each with a least delay of
// 120 seconds.
FreeOrder freeOrderFor(int groupType)
{
    switch (groupType) {
    case GROUPTYPE_RECON_MECH: return {ORDER_SCOUT, 60.0f, false};
    case GROUPTYPE_AT_MOBILE: return {ORDER_CONTACT, 240.0f, true};
    case GROUPTYPE_AA_MOBILE:
    case GROUPTYPE_HQ_INF:
    case GROUPTYPE_HQ_MECH:
    case GROUPTYPE_HQ_TANK: return {ORDER_SCOUT, 240.0f, true};
    default: break;
    }
    if (platform::rand() % 2 == 0)
        return {ORDER_ADVANCE, 120.0f, true};
    return {ORDER_CONTACT, 120.0f, false};
}

// These kinds keep their deployed cells and get no free orders.
bool staysInPlace(int groupType)
{
    return groupType == GROUPTYPE_RECON_INF || groupType == GROUPTYPE_AA_STATIC || groupType == GROUPTYPE_AT_STATIC ||
           groupType == GROUPTYPE_SUPPORT || isMortarGroup(groupType);
}

void orderFreeFormation(World& world, Formation& formation)
{
    if (staysInPlace(formation.groupType) || !formation.isIdle())
        return;
    const Objective* objective = world.nearestObjectiveNotHeldByB(formation.cellX, formation.cellY, 0.0f, 0);
    if (!objective)
        return;
    const FreeOrder free = freeOrderFor(formation.groupType);
    int column = objective->x;
    int row = objective->y;
    if (free.bounded) {
        // The reach is drawn from 500 to 1499 metres.
        const float reach = static_cast<float>(platform::rand() % 1000 + 500);
        const float cells = distance(static_cast<float>(formation.cellX), static_cast<float>(formation.cellY),
                                     static_cast<float>(column), static_cast<float>(row));
        // The move is cut short only when the objective lies beyond the reach; otherwise the
        // formation goes to the objective's own cell.
        if (cells * kMetresPerCell > reach) {
            // The bearing is in degrees. Its sine moves the column and its negative cosine moves
            // the row, so a bearing of 0 points toward lower rows. Example: a bearing of 90 adds
            // the step to the column and leaves the row unchanged. The casts below truncate toward
            // zero.
            const float heading = degreesToRadians(bearing(static_cast<float>(formation.cellX), static_cast<float>(formation.cellY),
                                                  static_cast<float>(column), static_cast<float>(row)));
            // The reach converted from metres into cells.
            const float step = reach / kMetresPerCell;
            std::tie(column, row) = clampToMap(world, formation.cellX + static_cast<int>(std::sin(heading) * step),
                                               formation.cellY - static_cast<int>(std::cos(heading) * step));
        }
    }
    const float delay = std::max(free.minimumDelay, world.aiOrderDelay(formation, free.order));
    world.issueMoveOrder(nullptr, &formation, free.order, column, row, delay);
}

// ---- Advancing the plans ------------------------------------------------------------

// The group reached its objective: its plan leads on from the route's end to the nearest
// objective still open, the group keeping its depth at the head of the new route.
void retargetPlan(World& world, int planIndex)
{
    BattleGroupPlan& plan = world.aiPlans[static_cast<std::size_t>(planIndex)];
    const RoutePoint end = plan.route[static_cast<std::size_t>(std::clamp(plan.lastPointIndex, 0, kLastRoutePoint))];
    // The search starts from the old route's end, so the new route continues from where the group
    // stands.
    Objective* objective = world.nearestObjectiveNotHeldByB(end.x, end.y, 0.0f, plan.objectiveNumber);
    const int number = objective ? objective->number : 0;
    // With no open objective, the plan keeps its route and its indexes.
    if (number == 0)
        return;
    // The route is cleared and then replanned from the old end to the new objective.
    plan.clearRoute();
    plan.objectiveNumber = number;
    world.planAiRoute(planIndex, end.x, end.y, objective->x, objective->y, false, false);
    // This collects the span of route indexes held by the plan's formations. It starts inverted,
    // so the span stays empty when no slot holds this plan.
    int lowest = kLastRoutePoint;
    int highest = 0;
    for (const auto& place : world.aiFormationPlanPoint) {
        if (place[0] != planIndex)
            continue;
        lowest = std::min<int>(lowest, place[1]);
        highest = std::max<int>(highest, place[1]);
    }
    if (lowest > highest)
        return;
    // The group keeps its gaps and is shifted so that its leading formation sits at entryIndex.
    // Example: formations at 12, 10 and 9 give an entryIndex of 3 and new indexes of 3, 1 and 0.
    plan.entryIndex = highest - lowest;
    // The last point is kept at least one past the entry and no further than the route's end.
    plan.lastPointIndex = std::min(std::max(plan.lastPointIndex, plan.entryIndex + 1), kLastRoutePoint);
    for (auto& place : world.aiFormationPlanPoint) {
        if (place[0] == planIndex)
            place[1] = static_cast<std::int16_t>(std::clamp(plan.entryIndex + place[1] - highest, 0, kLastRoutePoint));
    }
}

}  // namespace

void World::updateAiPlans()
{
    // There is one entry per formation slot: element 0 is its plan and element 1 is its route
    // index. Each slot of the same plan is advanced on its own.
    for (auto& place : aiFormationPlanPoint) {
        const int planIndex = place[0];
        if (planIndex < 0 || planIndex >= kAiPlanCount)
            continue;
        BattleGroupPlan& plan = aiPlans[static_cast<std::size_t>(planIndex)];
        // A plan advances only while it is active and its allIdle flag is still set.
        // aiFormationUpdate clears that flag for a busy formation.
        if (!plan.active || !plan.allIdle)
            continue;
        int p = place[1];
        // A slot at or before the plan's last point bounds forward 3 points. Past it, the slot
        // steps back 3 and the plan is retargeted. Example: with a last point of 10, an index of 9
        // goes to 12; an index of 12 drops to 9 before retargeting.
        if (p < kLastRoutePoint && p <= plan.lastPointIndex) {
            p += kBound;
        } else {
            place[1] = static_cast<std::int16_t>(std::max(p - kBound, 0));
            retargetPlan(*this, planIndex);
            // The index is read back because retargetPlan may have rewritten it.
            p = place[1];
        }
        place[1] = static_cast<std::int16_t>(std::min(p, kLastRoutePoint));
    }
}

void World::aiFormationUpdate(Formation& formation, bool objectivesOpen, bool attackMode, bool defendMode)
{
    // Only side B is driven by the computer.
    if (formation.side != SIDE_B)
        return;
    // When side B defends, the only thing done is to send mechanised recon back to its zone.
    if (defendMode) {
        returnRecon(*this, formation);
        return;
    }
    if (!attackMode)
        return;
    // A formation with no members lets go of its plan slot and its plan. Its slot's entry is then
    // skipped by updateAiPlans.
    if (formation.memberCount <= 0) {
        // A group that lost every member no longer holds its plan.
        const int slot = planSlotOf(*this, formation);
        if (slot >= 0)
            aiFormationPlanPoint[static_cast<std::size_t>(slot)][0] = -1;
        formation.aiPlanIndex = -1;
        return;
    }
    if (hasPlan(*this, formation)) {
        BattleGroupPlan& plan = aiPlans[static_cast<std::size_t>(formation.aiPlanIndex)];
        // Between updates, every formation marks its plan active, and a busy formation clears
        // allIdle. On an update frame, formations follow the plan only if none of them cleared
        // that flag.
        if (!aiUpdateDue) {
            plan.active = 1;
            if (!formation.isIdle())
                plan.allIdle = 0;
        } else if (plan.allIdle) {
            followPlan(*this, formation, objectivesOpen);
        }
        return;
    }
    // A formation without a plan gets free orders only while it is not committed.
    if (!formation.aiCommitted)
        orderFreeFormation(*this, formation);
}
