// Move orders in legs, the computer's order delays, and its answers to objectives changing hands: counter-attacks, securing what it took, and sending released units on.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "database/database_words.h"
#include "formations/ai_support.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/world_geometry.h"
#include "simulation/command_links.h"
#include "simulation/objective.h"
#include "simulation/unit.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the computer side's decisions into queued waypoints. Every move goes through
// issueMoveOrder. It starts from where the unit's or formation's queue already ends and splits
// long moves into legs, each with the same order and the delay from aiOrderDelay. aiCounterattack
// rolls on how many objectives side B holds and, on success, has aiAttackObjectives send idle side
// B formations at the nearest objectives it does not hold. aiSecureObjective commits one platoon
// to move onto an objective and then face zone A, and aiReplanUpdate counts down elapsed time
// before sending released idle units on.
constexpr float kLegLength = 3200.0f;  // world units: 2,000 m
// Base per objective held: the counter-attack chance is 100 × 0.9^held percent.
constexpr float kCounterattackBase = 0.9f;

// The order types queueEnd treats as a closing facing order rather than a place to move from.
bool isFacing(int type) { return type == ORDER_ROTATE || type == ORDER_DEFEND; }

// The cell where a queue ends: its last waypoint's, or the one before a closing facing
// order; with nothing queued, the given cell.
template <class Slots>
std::pair<int, int> queueEnd(const Slots& waypoints, int column, int row)
{
    // Slots fill from the front, and the first ORDER_NONE ends the queue, so slots after a gap are
    // never seen.
    int count = 0;
    while (count < static_cast<int>(waypoints.size()) && waypoints[static_cast<std::size_t>(count)].type != ORDER_NONE)
        ++count;
    if (count == 0)
        return {column, row};
    int last = count - 1;
    // The last > 0 test makes a queue holding only a facing order end at that order's own cell.
    if (isFacing(waypoints[static_cast<std::size_t>(last)].type) && last > 0)
        --last;
    return {waypoints[static_cast<std::size_t>(last)].x, waypoints[static_cast<std::size_t>(last)].y};
}

// The unit takes precedence, and the formation is used only when unit is null, so the caller must
// then pass a non-null formation.
void queueMove(Unit* unit, Formation* formation, int order, int column, int row, float delay)
{
    if (unit)
        unit->addWaypoint(order, true, column, row, delay);
    else
        formation->addWaypoint(order, true, column, row, delay);
}

}  // namespace

void World::issueMoveOrder(Unit* unit, Formation* formation, int order, int column, int row, float delay)
{
    if (!unit && !formation)
        return;
    // Legs start from where the queued orders end, not from the current position, so a new order
    // continues an existing route.
    const auto [startColumn, startRow] = unit ? queueEnd(unit->waypoints, unit->pathCellX, unit->pathCellY)
                                              : queueEnd(formation->waypoints, formation->cellX, formation->cellY);
    const float startX = cellCentre(startColumn);
    const float startY = cellCentre(startRow);
    const float length = distance(static_cast<float>(startColumn), static_cast<float>(startRow),
                                  static_cast<float>(column), static_cast<float>(row)) *
                         kCellSizeF;
    if (length > kLegLength) {
        const float heading = degreesToRadians(bearing(startX, startY, cellCentre(column), cellCentre(row)));
        // One leg point every kLegLength strictly short of the full length: 7,000 units give
        // points at 3,200 and 6,400, while exactly 6,400 gives one at 3,200 and leaves the end to
        // the final order.
        for (int k = 1; kLegLength * static_cast<float>(k) < length; ++k) {
            const float reach = kLegLength * static_cast<float>(k);
            // Columns use sin and rows use minus cos, so a heading of zero points toward lower
            // rows.
            const int legColumn = cellIndexOf(startX + reach * std::sin(heading));
            const int legRow = cellIndexOf(startY - reach * std::cos(heading));
            // A leg that rounds onto the target cell is skipped so the target is not queued twice.
            if (legColumn != column || legRow != row)
                queueMove(unit, formation, order, legColumn, legRow, delay);
        }
    }
    queueMove(unit, formation, order, column, row, delay);
}

// Side B's command delay, looked up with one more than the last waypoint index for this order,
// scaled by the command link level. The Unit overload does the same for a single unit.
float World::aiOrderDelay(Formation& formation, int order)
{
    return sideCommandDelay(*this, SIDE_B, formation.lastWaypointIndex(order) + 1) *
           commandLinkLevel(*this, nullptr, &formation, order);
}

float World::aiOrderDelay(Unit& unit, int order)
{
    return sideCommandDelay(*this, SIDE_B, unit.lastWaypointIndex(order) + 1) *
           commandLinkLevel(*this, &unit, nullptr, order);
}

// The fewer objectives the defender still holds, the likelier it strikes back.
void World::aiCounterattack()
{
    // With none held the chance is 100, which beats every roll of 0 to 99. With three held it is
    // 72.9, so rolls 0 to 72 succeed, 73 in 100.
    const int held = static_cast<int>(std::count_if(objectives.begin(), objectives.end(),
                                                    [](const auto& objective) { return objective->owner == SIDE_B; }));
    const float chance = 100.0f * std::pow(kCounterattackBase, static_cast<float>(held));
    if (chance > static_cast<float>(platform::rand() % 100))
        aiAttackObjectives();
}

// Every idle formation not already fighting may join: tanks always, the others on an even
// chance.
void World::aiAttackObjectives()
{
    for (const auto& owned : formations) {
        Formation& formation = *owned;
        if (formation.side != SIDE_B || formation.memberCount <= 0 || !formation.isIdle() ||
            formation.hasEngagedMember())
            continue;
        const int type = formation.groupType;
        // Tanks skip the roll, the four listed kinds join on a 50 percent roll, and every other
        // kind never joins.
        if (type != GROUPTYPE_TANK) {
            const bool mayJoin = type == GROUPTYPE_AT_MOBILE || type == GROUPTYPE_RECON_MECH ||
                                 type == GROUPTYPE_INF_MECH || type == GROUPTYPE_INF_FOOT;
            if (!mayJoin || !percentRoll(50.0f))
                continue;
        }
        // A minimum of -1000 lets any distance count, so only side B's own objectives and one on
        // the formation's own cell are passed over.
        const Objective* objective = nearestObjectiveNotHeldByB(formation.cellX, formation.cellY, -1000.0f, 0);
        if (!objective)
            continue;
        // Recon scouts, and the others toss for ADVANCE, except mobile anti-tank, which always
        // makes contact. The toss is drawn before the type test, so it uses a random number for
        // mobile anti-tank too.
        int order = ORDER_CONTACT;
        if (type == GROUPTYPE_RECON_MECH)
            order = ORDER_SCOUT;
        else if (platform::rand() % 2 == 1 && type != GROUPTYPE_AT_MOBILE)
            order = ORDER_ADVANCE;
        issueMoveOrder(nullptr, &formation, order, objective->x, objective->y, aiOrderDelay(formation, order));
        aiAttackOrdered = 1;
    }
}

// The nearest free infantry or recon platoon moves onto the objective and faces side A.
void World::aiSecureObjective(Objective& objective)
{
    Formation* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& owned : formations) {
        Formation& formation = *owned;
        const int type = formation.groupType;
        // Candidates are side B platoons with members, in no battle-group plan (aiPlanIndex below
        // 0), not yet committed and not companies, of foot or mechanised infantry or mechanised
        // recon.
        if (formation.side != SIDE_B || formation.memberCount <= 0 || formation.aiPlanIndex >= 0 ||
            formation.aiCommitted || formation.isCompany ||
            (type != GROUPTYPE_INF_FOOT && type != GROUPTYPE_INF_MECH && type != GROUPTYPE_RECON_MECH))
            continue;
        const float d = distance(static_cast<float>(formation.cellX), static_cast<float>(formation.cellY),
                                 static_cast<float>(objective.x), static_cast<float>(objective.y));
        // With strict less-than, the first of equally near platoons wins.
        if (!nearest || d < nearestDistance) {
            nearest = &formation;
            nearestDistance = d;
        }
    }
    if (!nearest)
        return;
    Formation& formation = *nearest;
    formation.stop(*this);
    // Marking it committed keeps a later call from picking it again.
    formation.aiCommitted = 1;
    const int shapes[] = {FORMATION_LINE, FORMATION_WEDGE, FORMATION_VEE};
    formation.shape = shapes[platform::rand() % 3];
    formation.spacing = SPACING_NORMAL;
    formation.setObservationSectors();
    const float delay = aiOrderDelay(formation, ORDER_ADVANCE);
    issueMoveOrder(nullptr, &formation, ORDER_ADVANCE, objective.x, objective.y, delay);
    const auto [centreColumn, centreRow] = zoneACentre(*this);
    // The closing DEFEND waypoint faces zone A's centre. It is left out when that centre is the
    // objective itself, and it is queued directly, not split into legs.
    if (centreColumn != objective.x || centreRow != objective.y)
        formation.addWaypoint(ORDER_DEFEND, true, centreColumn, centreRow, delay);
}

// Units cut off from their formations that stand idle are sent on to the nearest open
// objective, once a minute or two.
void World::aiReplanUpdate(float dt)
{
    // The timer rearms to 60 to 119 whatever the mission, and the units are sent only in meeting
    // and defend missions.
    aiPlanTimer -= dt;
    if (aiPlanTimer > 0.0f)
        return;
    aiPlanTimer = static_cast<float>(60 + platform::rand() % 60);
    if (mission != MISSION_MEETING && mission != MISSION_DEFEND)
        return;
    for (const auto& owned : units) {
        Unit& unit = *owned;
        // Only released side B units that can move are sent, and only when they stand still with
        // nothing queued, are steady and sit on their path destination.
        if (unit.side != SIDE_B || !unit.aiReleased || !(unit.effectiveMaxSpeed() != 0.0f) || unit.immobilised ||
            unit.moving || unit.hasWaypoint() || unit.moraleState != MORALE_STEADY || unit.pathCellX != unit.destX ||
            unit.pathCellY != unit.destY)
            continue;
        const Objective* objective = nearestObjectiveNotHeldByB(unit.cellX, unit.cellY, 0.0f, 0);
        if (objective)
            issueMoveOrder(&unit, nullptr, ORDER_CONTACT, objective->x, objective->y,
                           aiOrderDelay(unit, ORDER_CONTACT));
    }
}
