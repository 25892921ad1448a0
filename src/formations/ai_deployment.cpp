// The computer opponent's deployment at battle start: the defender on the best ground of its zone, the attacker stacked along its battle groups' routes, its fortifications.

#include "shell/scenario_codes.h"
#include "shell/world.h"

#include "database/database_words.h"
#include "firesupport/flight.h"
#include "formations/ai_support.h"
#include "formations/formation.h"
#include "menus/battle_generator.h"
#include "platform/random.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>

namespace {

constexpr float kHoldFireRange = 5.0f;  // metres: teams wait until the enemy is on them
// The half-size, in cells, of the placement scores cleared around each fortification.
constexpr int kFortificationClearing = 5;
// The most random single-cell steps a fortification takes to get off a closed cell.
constexpr int kFortificationMoves = 10;
// The search radius, in cells, about a fortification that does not follow its formation's spacing.
constexpr int kFortificationRadius = 3;
// The seconds an unplanned attacking manoeuvre group waits before its contact order.
constexpr float kUnplannedAttackDelay = 120.0f;
constexpr int kRecordedTypes = 19;  // GROUPTYPE_* 0..18

bool isType(int groupType, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), groupType) != types.end();
}

// This counts side-B helicopter flights that are ready. It adds to the formation count in
// clearingHalfSize, so the spreading leaves room for them too.
int readyHelicopterFlights(const World& world)
{
    return static_cast<int>(std::count_if(world.flights.begin(), world.flights.end(), [&world](const auto& flight) {
        return flight->side == SIDE_B && flight->state == FLIGHT_STATE_READY && flight->isHelicopterFlight();
    }));
}

// Half the size of the square cleared of scores around each placed formation, so that
// the next ones spread over the zone: n formations placed in it share its width and
// height.
int clearingHalfSize(const World& world, int placed)
{
    // Example: with a zone 60 cells wide and 40 deep and n of 4, each share is 15 by 10, so the
    // result is 30. When n is 0, both shares are 2 and the result is 4.
    const int n = placed + readyHelicopterFlights(world);
    const int cw = n > 0 ? std::max(2, (world.zoneB[2] - world.zoneB[0]) / n) : 2;
    const int ch = n > 0 ? std::max(2, (world.zoneB[3] - world.zoneB[1]) / n) : 2;
    return std::max(2 * cw, 2 * ch);
}

int countSideB(const World& world, bool (*counted)(const World&, int groupType))
{
    return static_cast<int>(std::count_if(world.formations.begin(), world.formations.end(), [&](const auto& formation) {
        return formation->side == SIDE_B && counted(world, formation->groupType);
    }));
}

// Mechanised recon is left out because the defender places it on a random cell, and it clears no
// scores.
bool countedByDefender(const World&, int groupType) { return groupType != GROUPTYPE_RECON_MECH; }

// The attacker counts only the kinds listed here, plus infantry mortars unless side B's force type
// is infantry.
bool countedByAttacker(const World& world, int groupType)
{
    return isType(groupType, {GROUPTYPE_RECON_INF, GROUPTYPE_AA_STATIC, GROUPTYPE_AT_STATIC, GROUPTYPE_SUPPORT,
                              GROUPTYPE_MORTAR_STATIC}) ||
           (groupType == GROUPTYPE_MORTAR_INF && world.forceTypeB != FORCETYPE_INFANTRY);
}

// Line, wedge and vee are drawn with equal chance.
int randomLineShape()
{
    switch (platform::rand() % 3) {
    case 0: return FORMATION_LINE;
    case 1: return FORMATION_WEDGE;
    default: return FORMATION_VEE;
    }
}

// Observation sectors are set after the shape and spacing are assigned.
void setShape(Formation& formation, int shape, int spacing)
{
    formation.shape = shape;
    formation.spacing = spacing;
    formation.setObservationSectors();
}

// The teams of static, recon and infantry support formations wait for close targets.
void holdTeamsFire(Formation& formation)
{
    // The soft kinds include every group type whose enum value lies from recon infantry to
    // infantry mortar, plus static anti-air, static anti-tank and mechanised recon. Only members
    // on foot are affected, and recon infantry also holds fire on hard targets.
    const int type = formation.groupType;
    const bool soft = isType(type, {GROUPTYPE_AA_STATIC, GROUPTYPE_AT_STATIC, GROUPTYPE_RECON_MECH}) ||
                      (type >= GROUPTYPE_RECON_INF && type <= GROUPTYPE_MORTAR_INF);
    if (!soft)
        return;
    for (Unit* member : formation.members) {
        if (!member || member->isVehicle)
            continue;
        member->setEngagementRangeSoft(kHoldFireRange);
        if (type == GROUPTYPE_RECON_INF)
            member->setEngagementRangeHard(kHoldFireRange);
    }
}

// The best-scored cell of the rectangle, else a random one.
std::pair<int, int> chooseCell(World& world, const CellRect& rect, bool towardA)
{
    int best = 0;
    int column = 0;
    int row = 0;
    // When highestScoredCell finds no cell, a random cell of the rectangle is used instead.
    if (world.highestScoredCell(rect, towardA, best, column, row))
        return {column, row};
    return randomCellIn(world, rect);
}

// The mechanised recon scouts to side A's zone, through it and back into its own.
void sendScouting(World& world, Formation& formation)
{
    // Three orders are issued in turn. The first goes to zone A's facing line, keeping the
    // formation's own row or column. The second goes to a random cell of zone A, and the third to
    // a random cell of side B's recon zone.
    const int line = zoneAFacingLine(world);
    const bool acrossRows = sidesFaceEastWest(world.playerStartEdge);
    const int column = acrossRows ? line : formation.cellX;
    const int row = acrossRows ? formation.cellY : line;
    world.issueMoveOrder(nullptr, &formation, ORDER_SCOUT, column, row, 0.0f);
    const auto [c2, r2] = randomCellIn(world, world.zoneA);
    world.issueMoveOrder(nullptr, &formation, ORDER_SCOUT, c2, r2, 0.0f);
    const auto [c3, r3] = randomCellIn(world, world.reconZoneB);
    world.issueMoveOrder(nullptr, &formation, ORDER_SCOUT, c3, r3, 0.0f);
}

void deployDefendingFormation(World& world, Formation& formation, int clearing)
{
    const int type = formation.groupType;
    const int edge = world.playerStartEdge;
    if (type == GROUPTYPE_RECON_MECH)
        setShape(formation, FORMATION_MARCH, SPACING_NORMAL);
    else
        setShape(formation, randomLineShape(), SPACING_WIDE);

    // The formation's kind chooses its part of the zone. Recon kinds start from the recon zone.
    // Mortars take the rear quarter, and anti-air and headquarters kinds take the rear half. Recon
    // infantry takes the front quarter, and foot infantry, mechanised infantry and support take
    // the front half half the time. Every other kind keeps the whole zone.
    CellRect rect = isReconGroup(type) ? world.reconZoneB : world.zoneB;
    if (isMortarGroup(type))
        rect = rearQuarter(edge, rect);
    else if (isType(type, {GROUPTYPE_AA_STATIC, GROUPTYPE_AA_MOBILE}) || isHqGroup(type))
        rect = rearHalf(edge, rect);
    else if (type == GROUPTYPE_RECON_INF)
        rect = frontQuarter(edge, rect);
    else if (isType(type, {GROUPTYPE_INF_FOOT, GROUPTYPE_INF_MECH, GROUPTYPE_SUPPORT}) && platform::rand() % 2 == 0)
        rect = frontHalf(edge, rect);

    // This chooses which way the cell score is read. Foot infantry, support and recon infantry
    // never read it toward side A, and tanks and anti-tank kinds skip that direction half the
    // time.
    bool towardA = true;
    if (isType(type, {GROUPTYPE_INF_FOOT, GROUPTYPE_SUPPORT, GROUPTYPE_RECON_INF}))
        towardA = false;
    else if (isType(type, {GROUPTYPE_TANK, GROUPTYPE_AT_STATIC, GROUPTYPE_AT_MOBILE}) && platform::rand() % 100 < 50)
        towardA = false;

    const bool scouts = type == GROUPTYPE_RECON_MECH;
    const auto [column, row] = scouts ? randomCellIn(world, rect) : chooseCell(world, rect, towardA);
    // Clearing the scores around the chosen cell steers the next formations elsewhere. The
    // scouting recon takes a random cell and clears nothing.
    if (!scouts)
        world.clearPlacementScores(column, row, clearing, clearing);
    formation.deployAt(column, row, -1, -1, false, world);
    if (scouts)
        sendScouting(world, formation);
    else
        world.holdFireAiTeams(formation);
}

// A cell is closed when the occupancy check reports the unit's side, kind and speed blocked there,
// or when it holds an obstacle side B knows of.
bool closedFor(const World& world, const Unit& unit, int column, int row)
{
    if (occupancyAt(world, unit.side, column, row, unit.isVehicle != 0, unit.effectiveMaxSpeed()) != 0)
        return true;
    // The cells are indexed by row first, then column.
    const Obstacle* obstacle = world.cells[row][column].obstacle;
    return obstacle && obstacle->knownToB;
}

// This returns 0 half the time and -1 or +1 a quarter of the time each, since a magnitude of 0
// ignores the sign.
int randomStep()
{
    const int magnitude = platform::rand() % 2;
    return platform::rand() % 2 == 1 ? -magnitude : magnitude;
}

// Each side-B fortification moves to the best free ground of its zone (searched in the
// given part of it by the given score), then settles on the best cell around.
void placeFortifications(World& world, bool attacker)
{
    const int edge = world.playerStartEdge;
    const auto [lookColumn, lookRow] = zoneACentre(world);
    for (const auto& owned : world.units) {
        Unit& unit = *owned;
        if (unit.side != SIDE_B || !unit.isFortification)
            continue;
        // A recon formation's fortifications use side B's recon zone; all others use zone B.
        const CellRect& zone = isReconFormation(unit.formation) ? world.reconZoneB : world.zoneB;
        // A zone with no width or no depth is skipped.
        if (zone[2] <= zone[0] || zone[3] <= zone[1])
            continue;
        // An attacker searches only the front half, reading scores away from side A. A defender
        // searches the whole zone toward side A.
        const CellRect search = attacker ? frontHalf(edge, zone) : zone;
        auto [column, row] = chooseCell(world, search, !attacker);
        world.clearPlacementScores(column, row, kFortificationClearing, kFortificationClearing);
        // The scores are cleared around the chosen cell before it is clamped. The clamp then keeps
        // the cell within the zone: the low bound is inclusive and the high bound exclusive.
        column = std::clamp(column, zone[0], zone[2] - 1);
        row = std::clamp(row, zone[1], zone[3] - 1);
        // The fortification takes at most 10 random single-cell steps and stops at the first open
        // cell.
        for (int move = 0; move < kFortificationMoves && closedFor(world, unit, column, row); ++move) {
            column = std::clamp(column + randomStep(), zone[0], zone[2] - 1);
            row = std::clamp(row + randomStep(), zone[1], zone[3] - 1);
        }
        // A fortification already on that cell, or still on a closed one after the steps, stays
        // where it is.
        if ((column == unit.cellX && row == unit.cellY) || closedFor(world, unit, column, row))
            continue;
        world.placeUnitOnCell(unit, column, row);
        // A unit that follows its formation searches half of that formation's spacing in cells;
        // any other unit searches 3 cells.
        const int radius = unit.formation && unit.followsFormation
                               ? unit.formation->spacingCells[static_cast<std::size_t>(unit.formation->spacing)] / 2
                               : kFortificationRadius;
        int bestColumn = column;
        int bestRow = row;
        // This refines the cell within the zone around the placed cell, looking toward zone A's
        // centre. The unit moves again only if a different cell is found.
        world.findBattlePosition(unit, bestColumn, bestRow, column, row, lookColumn, lookRow, zone[0], zone[1], zone[2],
                                 zone[3], radius, true);
        if (bestColumn != column || bestRow != row)
            world.placeUnitOnCell(unit, bestColumn, bestRow);
    }
}

// ---- Battle groups of the attacker ----------------------------------------------------

bool isGroupSupport(int groupType)
{
    // Support kinds join a plan only after a manoeuvre lead has joined it.
    return isType(groupType, {GROUPTYPE_AT_MOBILE, GROUPTYPE_AA_MOBILE, GROUPTYPE_MORTAR_MOBILE, GROUPTYPE_MORTAR_INF}) ||
           isHqGroup(groupType);
}

// This scans from the route's last point backward and returns the first index inside zone B. Index
// 0 is never tested; it is returned when nothing later lies in zone B.
int lastPointInZoneB(const World& world, const BattleGroupPlan& plan)
{
    for (int k = kPlanRoutePoints - 1; k > 0; --k) {
        const RoutePoint& point = plan.route[static_cast<std::size_t>(k)];
        if (isInsideRect(world.zoneB, point.x, point.y))
            return k;
    }
    return 0;
}

// The formation of slot k joins the plan at its next free point; the group stacks back
// along the route one point per unit.
void joinPlan(World& world, int k, int planIndex)
{
    BattleGroupPlan& plan = world.aiPlans[static_cast<std::size_t>(planIndex)];
    const std::size_t slot = static_cast<std::size_t>(k);
    const int size = world.aiFormationSizes[slot];
    world.aiFormationPlanPoint[slot] = {static_cast<std::int16_t>(planIndex), static_cast<std::int16_t>(plan.entryIndex)};
    world.aiFormationGroupTypes[slot] = 0;
    world.aiFormationSizes[slot] = 0;
    // The entry moves back by the group's size only if the result stays non-negative. Example: an
    // entry of 10 and a size of 3 give 7; an entry of 2 and a size of 3 leave 2, so the next
    // joiner shares that point.
    if (plan.entryIndex >= size)
        plan.entryIndex -= size;
    plan.awaitingLead = 0;
}

bool planWouldTake(const BattleGroupPlan& plan, int groupType, int size)
{
    // Support joins only after the lead, and only when its size fits before the entry. A manoeuvre
    // kind is taken as lead regardless of room; after that it also needs room.
    if (isGroupSupport(groupType))
        return !plan.awaitingLead && size < plan.entryIndex;
    return plan.awaitingLead || size < plan.entryIndex;
}

// Each active plan takes its quota of each kind of formation in slot order: the
// manoeuvre kinds lead, the support kinds follow once a lead has joined.
void fillPlans(World& world)
{
    std::array<int, kRecordedTypes> count{};
    for (const int type : world.aiFormationGroupTypes) {
        if (type > 0 && type < kRecordedTypes)
            ++count[static_cast<std::size_t>(type)];
    }
    // At least one plan is counted, so the division below never divides by zero.
    const int active = std::max<int>(1, static_cast<int>(std::count_if(world.aiPlans.begin(), world.aiPlans.end(),
                                                                       [](const auto& plan) { return plan.active; })));
    std::array<int, kRecordedTypes> quota{};
    // Each quota is at least 1. Example: 5 tank groups over 2 active plans give a quota of 2, and
    // the fifth is left for the second pass.
    for (std::size_t t = 0; t < quota.size(); ++t)
        quota[t] = std::max(1, count[t] / active);

    // The plans are walked in a random direction, so neither end always picks first.
    const bool reverse = platform::rand() % 2 == 1;
    for (int n = 0; n < kAiPlanCount; ++n) {
        const int p = reverse ? kAiPlanCount - 1 - n : n;
        BattleGroupPlan& plan = world.aiPlans[static_cast<std::size_t>(p)];
        if (!plan.active)
            continue;
        // Each plan's entry starts at its last route point inside zone B, and joiners stack back
        // from there.
        plan.entryIndex = lastPointInZoneB(world, plan);
        std::array<int, kRecordedTypes> taken{};
        int hqTaken = 0;
        for (int k = 0; k < static_cast<int>(world.aiFormationGroupTypes.size()); ++k) {
            const int type = world.aiFormationGroupTypes[static_cast<std::size_t>(k)];
            if (type <= 0 || type >= kRecordedTypes || (!isManoeuvreGroup(type) && !isGroupSupport(type)))
                continue;
            // Each plan takes at most one headquarters in this pass.
            if (isHqGroup(type)) {
                if (hqTaken >= 1)
                    continue;
                ++hqTaken;
            } else {
                int& used = taken[static_cast<std::size_t>(type)];
                if (used >= quota[static_cast<std::size_t>(type)])
                    continue;
                // A formation counts against the quota once it is offered, even when planWouldTake
                // then declines it.
                ++used;
            }
            if (planWouldTake(plan, type, world.aiFormationSizes[static_cast<std::size_t>(k)]))
                joinPlan(world, k, p);
        }
    }
    // What is left goes to a random plan that would take it.
    for (int k = 0; k < static_cast<int>(world.aiFormationGroupTypes.size()); ++k) {
        const int type = world.aiFormationGroupTypes[static_cast<std::size_t>(k)];
        // A zero type marks a slot that has already joined or holds no formation. Any other type,
        // of any kind, may still join here.
        if (type == 0)
            continue;
        std::vector<int> takers;
        for (int p = 0; p < kAiPlanCount; ++p) {
            const BattleGroupPlan& plan = world.aiPlans[static_cast<std::size_t>(p)];
            if (plan.active && planWouldTake(plan, type, world.aiFormationSizes[static_cast<std::size_t>(k)]))
                takers.push_back(p);
        }
        if (!takers.empty())
            joinPlan(world, k, takers[static_cast<std::size_t>(platform::rand()) % takers.size()]);
    }
}

// A cell of the formation's zone (divisor-th of its depth behind the front bound) and the
// facing cell of zone A on its line, drawn again while either is water.
std::pair<std::pair<int, int>, std::pair<int, int>> unplannedStart(const World& world, const CellRect& zone,
                                                                   int divisor)
{
    // The depth and breadth are kept at least 1, so the modulo below never divides by zero.
    const int edge = world.playerStartEdge;
    const int depth = std::max(rectDepth(edge, zone), 1);
    const int breadth = std::max(rectBreadth(edge, zone), 1);
    const int line = zoneAFacingLine(world);
    std::pair<int, int> cell{zone[0], zone[1]};
    std::pair<int, int> target{line, zone[1]};
    // The cell is redrawn up to kAiCellDraws times. If every draw hits water, the last one is
    // kept.
    for (int draw = 0; draw < kAiCellDraws; ++draw) {
        switch (edge) {
        case EDGE_WEST:
            // The depth offset is a random depth divided by the divisor, measured from the zone's
            // side on the start edge. Example: a depth of 40 with a divisor of 4 gives an offset
            // from 0 to 9.
            cell.first = zone[0] + (platform::rand() % depth) / divisor;
            cell.second = zone[1] + platform::rand() % breadth;
            break;
        case EDGE_EAST:
            cell.first = zone[2] - 1 - (platform::rand() % depth) / divisor;
            cell.second = zone[1] + platform::rand() % breadth;
            break;
        case EDGE_NORTH:
            cell.first = zone[0] + platform::rand() % breadth;
            cell.second = zone[1] + (platform::rand() % depth) / divisor;
            break;
        case EDGE_SOUTH:
            cell.first = zone[0] + platform::rand() % breadth;
            cell.second = zone[3] - 1 - (platform::rand() % depth) / divisor;
            break;
        default: break;
        }
        const bool acrossRows = sidesFaceEastWest(edge);
        // The target lies on zone A's facing line, on the cell's row when the sides face east and
        // west and on its column otherwise.
        target = acrossRows ? std::pair<int, int>{line, cell.second} : std::pair<int, int>{cell.first, line};
        if (!isWaterOnMap(world, cell.first, cell.second) && !isWaterOnMap(world, target.first, target.second))
            break;
    }
    return {clampToMap(world, cell.first, cell.second), clampToMap(world, target.first, target.second)};
}

void deployAttackingFormation(World& world, Formation& formation, int clearing)
{
    const int type = formation.groupType;
    const int edge = world.playerStartEdge;
    const int planIndex = formation.aiPlanIndex;
    // Only a formation that aiDeployAttacker found slotted gets a plan index of 0 or more, so
    // formation.id indexes the plan tables safely here. It is placed at its route point plus its
    // offset, in that point's shape and spacing.
    if (planIndex >= 0) {
        const std::size_t slot = static_cast<std::size_t>(formation.id);
        const BattleGroupPlan& plan = world.aiPlans[static_cast<std::size_t>(planIndex)];
        const int p = std::clamp<int>(world.aiFormationPlanPoint[slot][1], 0, kPlanRoutePoints - 1);
        const RoutePoint& point = plan.route[static_cast<std::size_t>(p)];
        setShape(formation, point.shape, point.spacing);
        const auto [column, row] = clampToMap(world, point.x + world.aiFormationOffset[slot][0],
                                              point.y + world.aiFormationOffset[slot][1]);
        formation.deployAt(column, row, -1, -1, false, world);
        return;
    }
    const CellRect& zone = isReconGroup(type) ? world.reconZoneB : world.zoneB;
    // An unplanned mechanised recon formation starts within the first tenth of its zone's depth
    // and moves at once. An unplanned manoeuvre group starts within the first quarter and waits
    // 120 seconds. Both get a contact order to zone A's facing line.
    if (type == GROUPTYPE_RECON_MECH || isManoeuvreGroup(type)) {
        const bool scouts = type == GROUPTYPE_RECON_MECH;
        int divisor = 10;
        float delay = 0.0f;
        if (scouts) {
            setShape(formation, FORMATION_MARCH, SPACING_NORMAL);
        } else {
            if (platform::rand() % 2 == 1)
                setShape(formation, FORMATION_ECHELONED_LINE, SPACING_WIDE);
            else
                setShape(formation, FORMATION_LINE, SPACING_NORMAL);
            divisor = 4;
            delay = kUnplannedAttackDelay;
        }
        const auto [cell, target] = unplannedStart(world, zone, divisor);
        formation.deployAt(cell.first, cell.second, -1, -1, false, world);
        world.issueMoveOrder(nullptr, &formation, ORDER_CONTACT, target.first, target.second, delay);
        return;
    }
    setShape(formation, FORMATION_LINE, SPACING_WIDE);
    CellRect rect = zone;
    // Infantry headquarters take the rear half, recon infantry the front quarter, and every other
    // kind the front half.
    if (type == GROUPTYPE_HQ_INF)
        rect = rearHalf(edge, zone);
    else if (type == GROUPTYPE_RECON_INF)
        rect = frontQuarter(edge, zone);
    else
        rect = frontHalf(edge, zone);
    // Only static anti-air and mortars read the cell scores toward side A.
    const bool towardA = type == GROUPTYPE_AA_STATIC || isMortarGroup(type);
    const auto [column, row] = chooseCell(world, rect, towardA);
    world.clearPlacementScores(column, row, clearing, clearing);
    formation.deployAt(column, row, column, row, false, world);
    world.holdFireAiTeams(formation);
}

// This tells whether any side-B formation still holds the plan.
bool followedByFormation(const World& world, int planIndex)
{
    return std::any_of(world.formations.begin(), world.formations.end(), [planIndex](const auto& formation) {
        return formation->side == SIDE_B && formation->aiPlanIndex == planIndex;
    });
}

}  // namespace

// As well as holding their teams' fire, this clears the scores on a one-cell square around each
// side-B member, so later placements avoid those cells.
void World::holdFireAiTeams(Formation& formation)
{
    holdTeamsFire(formation);
    for (Unit* member : formation.members) {
        if (member && member->side == SIDE_B)
            clearPlacementScores(member->cellX, member->cellY, 1, 1);
    }
}

void World::aiDeployDefender()
{
    // A defender leads no battle groups.
    aiFormationPlanPoint.fill({-1, 0});
    // The clearing size is computed once, before any formation is placed.
    const int clearing = clearingHalfSize(*this, countSideB(*this, countedByDefender));
    for (const auto& formation : formations) {
        // A formation with no first member is not deployed.
        if (formation->side == SIDE_B && formation->members[0])
            deployDefendingFormation(*this, *formation, clearing);
    }
    // Fortifications are placed after the formations, so the occupancy check in closedFor already
    // sees the formations' cells.
    placeFortifications(*this, false);
    planAiHelicopterPositions();
}

void World::aiDeployAttacker()
{
    // Every slot is reset first, so that only fillPlans gives out plans and offsets.
    for (std::size_t k = 0; k < aiFormationPlanPoint.size(); ++k) {
        aiFormationPlanPoint[k] = {-1, 0};
        aiFormationOffset[k] = {0, 0};
    }
    // The plans are filled before deployment, so each formation's plan index can be read from its
    // slot below.
    fillPlans(*this);
    const int clearing = clearingHalfSize(*this, countSideB(*this, countedByAttacker));
    for (const auto& owned : formations) {
        Formation& formation = *owned;
        if (formation.side != SIDE_B)
            continue;
        const bool slotted = formation.id >= 0 && formation.id < static_cast<int>(aiFormationPlanPoint.size());
        formation.aiPlanIndex = slotted ? aiFormationPlanPoint[static_cast<std::size_t>(formation.id)][0] : -1;
        // Teams hold their fire in every side-B formation, including one with no first member.
        holdTeamsFire(formation);
        if (formation.members[0])
            deployAttackingFormation(*this, formation, clearing);
    }
    placeFortifications(*this, true);
    planAiHelicopterPositions();
    // A plan that no formation ended up following is made inactive, so updateAiPlans skips it.
    for (int p = 0; p < kAiPlanCount; ++p) {
        BattleGroupPlan& plan = aiPlans[static_cast<std::size_t>(p)];
        if (plan.active && !followedByFormation(*this, p))
            plan.active = 0;
    }
}
