// Slot geometry of a formation move: the shapes, the road march, the push forward while assembling and the turn toward the next waypoint on arrival.
#include "formations/formation.h"
#include "formations/slot_pattern.h"

#include "formations/pathfinding.h"
#include "screen/message_log.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kFarAway = 100000.0f;     // half-length of the lines and rays that compare slots
constexpr float kNoAdvanceLimit = 1000000.0f;

float wrapOnce(float degrees)
{
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

float wrapFully(float degrees)
{
    while (degrees < 0.0f)
        degrees += 360.0f;
    while (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

bool hasSlot(const std::array<float, 2>& slot)
{
    return slot[0] != NO_SLOT && slot[1] != NO_SLOT;
}

platform::Pointf cellCentrePoint(int column, int row)
{
    return {cellCentre(column), cellCentre(row)};
}

platform::Pointf slotPoint(const std::array<float, 2>& slot)
{
    return {slot[0], slot[1]};
}

float pointDistance(platform::Pointf a, platform::Pointf b)
{
    return distance(a.x, a.y, b.x, b.y);
}

// The line through p square to the bearing, reaching far to both sides.
LineSegment lineAcross(platform::Pointf p, float heading)
{
    const platform::Pointf left = pointAtBearing(p, heading - 90.0f, kFarAway);
    const platform::Pointf right = pointAtBearing(p, heading + 90.0f, kFarAway);
    return {left.x, left.y, right.x, right.y};
}

LineSegment rayAlong(platform::Pointf p, float heading)
{
    const platform::Pointf far = pointAtBearing(p, heading, kFarAway);
    return {p.x, p.y, far.x, far.y};
}

// The route cell of the k-th member of a road-march column that starts at cell first,
// spacingCells apart backwards from the target (forwards when reversed), kept on the route.
int marchCell(int first, int k, int spacingCells, bool reversed, int length)
{
    const int cell = reversed ? first + k * spacingCells : first - k * spacingCells;
    return std::clamp(cell, 0, length - 1);
}

}  // namespace

platform::Pointf pointAtBearing(platform::Pointf p, float bearing, float d)
{
    const float radians = bearing * kDegreesToRadians;
    return {p.x + std::sin(radians) * d, p.y - std::cos(radians) * d};
}

std::optional<platform::Pointf> patternSlot(int shape, int k, bool company, platform::Pointf origin, float heading,
                                            float spacing)
{
    // Members alternate between the two arms; an arm grows by a spacing every second member.
    const float armReach = static_cast<float>((k + 1) / 2) * spacing;
    const bool firstArm = k % 2 == 0;
    switch (shape) {
    case FORMATION_LINE:
        return pointAtBearing(origin, wrapOnce(heading + (firstArm ? 90.0f : 270.0f)), armReach);
    case FORMATION_COLUMN:
    case FORMATION_MARCH:
        return pointAtBearing(origin, wrapOnce(heading + 180.0f), static_cast<float>(k) * spacing);
    case FORMATION_WEDGE:
        return pointAtBearing(origin, wrapOnce(heading + (firstArm ? 135.0f : 225.0f)), armReach);
    case FORMATION_VEE:
        return pointAtBearing(origin, wrapOnce(heading + (firstArm ? 45.0f : 315.0f)), armReach);
    case FORMATION_ECHELON_LEFT:
        return pointAtBearing(origin, wrapOnce(heading + 225.0f), static_cast<float>(k) * spacing);
    case FORMATION_ECHELON_RIGHT:
        return pointAtBearing(origin, wrapOnce(heading + 135.0f), static_cast<float>(k) * spacing);
    case FORMATION_ECHELONED_LINE: {
        const int rowSize = company ? 5 : 3;
        const platform::Pointf rowCentre =
            pointAtBearing(origin, wrapOnce(heading + 180.0f), static_cast<float>(k / rowSize) * spacing);
        return patternSlot(FORMATION_LINE, k % rowSize, company, rowCentre, heading, spacing);
    }
    default:
        return std::nullopt;
    }
}

// ---- Planning a move ------------------------------------------------------------------

void Formation::planMove(int x, int y, bool paced, int defendX, int defendY, int faceX, int faceY, bool roadMarch,
                         bool lookAhead, World& world)
{
    const bool mixed = isMixed();
    for (auto* slots : {&slotPositions, &nextLegSlotPositions})
        slots->fill({NO_SLOT, NO_SLOT});
    const bool towardDestination = x != destX || y != destY;
    // Forming up on the leader before a move elsewhere: face the way the move will go.
    if (towardDestination) {
        heading = bearing(world.cellCentre(cellX), world.cellCentre(cellY), world.cellCentre(destX),
                          world.cellCentre(destY));
        if (order == ORDER_REVERSE)
            heading = wrapOnce(heading + 180.0f);
    }
    const platform::Pointf centre = cellCentrePoint(x, y);
    if (shape == FORMATION_MARCH && roadMarch) {
        layOutRoadMarch(x, y, mixed, world);
    } else if (shape == FORMATION_FREE) {
        layOutFree(centre);
    } else if (mixed) {
        // The teams form the same pattern half a spacing ahead of the vehicles.
        const int half = spacingCells[static_cast<std::size_t>(spacing)] * kCellSize / 2;
        layOutShape(centre, MemberKind::Vehicles);
        layOutShape(pointAtBearing(centre, heading, static_cast<float>(half)), MemberKind::Teams);
    } else {
        layOutShape(centre, MemberKind::Any);
    }

    if (lookAhead && turnsOnArrival(x, y))
        lookAheadToNextLeg();
    else if (towardDestination && shape != FORMATION_MARCH)
        advanceSlots(y, destX, destY, x, SLOTS_NOW, heading, order == ORDER_REVERSE);

    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i])
            continue;
        const auto& slot = slotPositions[i];
        const auto& nextSlot = nextLegSlotPositions[i];
        const int index = static_cast<int>(i);
        if (hasSlot(slot))
            moveMemberToSlot(slot[0], slot[1], paced, index, defendX, defendY, faceX, faceY, world);
        const bool otherCell = cellIndexOf(nextSlot[0]) != cellIndexOf(slot[0]) ||
                               cellIndexOf(nextSlot[1]) != cellIndexOf(slot[1]);
        if (hasSlot(nextSlot) && otherCell)
            moveMemberToSlot(nextSlot[0], nextSlot[1], paced, index, defendX, defendY, faceX, faceY, world);
    }
}

// The following on-map members of the kind in slot order, numbered afresh from the origin.
void Formation::layOutShape(platform::Pointf origin, MemberKind kind)
{
    const float spacingUnits = static_cast<float>(spacingCells[static_cast<std::size_t>(spacing)] * kCellSize);
    int k = 0;
    for (std::size_t i = 0; i < members.size() && members[i]; ++i) {
        const Unit* member = members[i];
        if (!isFollower(member) || (kind == MemberKind::Vehicles && !member->isVehicle) ||
            (kind == MemberKind::Teams && member->isVehicle))
            continue;
        if (const auto slot = patternSlot(shape, k++, isCompany != 0, origin, heading, spacingUnits))
            slotPositions[i] = {slot->x, slot->y};
    }
}

// Each member keeps its offset from the leader's cell, unturned.
void Formation::layOutFree(platform::Pointf origin)
{
    for (std::size_t i = 0; i < members.size() && members[i]; ++i) {
        const Unit* member = members[i];
        if (!isFollower(member))
            continue;
        const float reach = distance(static_cast<float>(cellX), static_cast<float>(cellY),
                                     static_cast<float>(member->pathCellX), static_cast<float>(member->pathCellY)) *
                            kCellSizeF;
        const float towards = bearing(static_cast<float>(cellX), static_cast<float>(cellY),
                                      static_cast<float>(member->pathCellX), static_cast<float>(member->pathCellY));
        const platform::Pointf slot = pointAtBearing(origin, towards, reach);
        slotPositions[i] = {slot.x, slot.y};
    }
}

// The column strung out along one road route from its tail to the target. Without a route
// nobody gets a slot, so nobody moves, and the player hears of it rather than watch an
// order come to nothing. A tail already on the target has no route either: a search from
// a cell to itself would only go through the whole map to find nothing, so none is made.
void Formation::layOutRoadMarch(int x, int y, bool mixed, World& world)
{
    int startX = x;
    int startY = y;
    for (std::size_t i = 0; i < members.size() && members[i]; ++i) {
        if (isFollower(members[i])) {
            startX = members[i]->pathCellX;
            startY = members[i]->pathCellY;
        }
    }
    const bool tailOnTarget = startX == x && startY == y;
    if (tailOnTarget || !world.findMarchPath(startX, startY, x, y, mixed || vehicleCount() > 0)) {
        if (side == SIDE_A)
            world.postMessage(title() + " finds no road route", MESSAGE_COLOR_YELLOW, x, y);
        return;
    }
    const int length = world.pathLength[PATH_SLOT_MARCH];
    const int step = spacingCells[static_cast<std::size_t>(spacing)];
    const bool reversed = order == ORDER_REVERSE;
    int teams = 0;
    int vehicles = 0;
    for (std::size_t i = 0; i < members.size() && members[i]; ++i) {
        if (isFollower(members[i]))
            ++(members[i]->isVehicle ? vehicles : teams);
    }
    // The first route cell of each column (all members in one column unless mixed).
    int firstTeam = length - 1;
    int firstVehicle = length - 1;
    if (!mixed && reversed) {
        firstTeam = std::max(length - 1 - (teams + vehicles - 1) * step, 0);
        firstVehicle = firstTeam;
    } else if (mixed && !reversed) {
        firstVehicle = length - 1 - step / 2;
    } else if (mixed) {
        const int columnLength = std::min(step / 2 + (teams - 1) * step, (vehicles - 1) * step);
        firstVehicle = length - 1 - columnLength;
        firstTeam = firstVehicle - step / 2;
    }
    int k = 0;
    int teamK = 0;
    int vehicleK = 0;
    for (std::size_t i = 0; i < members.size() && members[i]; ++i) {
        const Unit* member = members[i];
        if (!isFollower(member))
            continue;
        int cell = 0;
        if (!mixed)
            cell = marchCell(firstTeam, k++, step, reversed, length);
        else if (member->isVehicle)
            cell = marchCell(firstVehicle, vehicleK++, step, reversed, length);
        else
            cell = marchCell(firstTeam, teamK++, step, reversed, length);
        const platform::Pointf slot =
            cellCentrePoint(world.pathNodeX(PATH_SLOT_MARCH, cell + 1), world.pathNodeY(PATH_SLOT_MARCH, cell + 1));
        slotPositions[i] = {slot.x, slot.y};
    }
}

// ---- Arrival --------------------------------------------------------------------------

// The move to the destination is followed by a move elsewhere, so the members may turn
// toward it while they arrive.
bool Formation::turnsOnArrival(int x, int y) const
{
    const Waypoint& head = waypoints.front();
    return x == destX && y == destY && shape != FORMATION_MARCH && (cellX != destX || cellY != destY) &&
           (head.x != destX || head.y != destY) && !assembling && !startPending && head.type != ORDER_NONE &&
           head.enabled && head.type != ORDER_ROTATE && head.type != ORDER_DEFEND;
}

// Each member's offset from the leader, turned from this leg's bearing to the next one's,
// gives its slot for the next leg; meanwhile the members drive straight ahead abreast until
// the front one reaches the rearmost line of the next leg.
void Formation::lookAheadToNextLeg()
{
    const Waypoint& head = waypoints.front();
    const platform::Pointf leader = cellCentrePoint(cellX, cellY);
    const platform::Pointf destination = cellCentrePoint(destX, destY);
    const platform::Pointf next = cellCentrePoint(head.x, head.y);
    const float legLength = pointDistance(leader, destination);
    const float thisLeg = bearing(leader.x, leader.y, destination.x, destination.y);
    const float nextLeg = bearing(destination.x, destination.y, next.x, next.y);
    const bool flip = (head.type == ORDER_REVERSE) != (order == ORDER_REVERSE);

    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i] || !hasSlot(slotPositions[i]))
            continue;
        const platform::Pointf position{members[i]->posX, members[i]->posY};
        const float reach = pointDistance(leader, position);
        const float relative = wrapFully(bearing(position.x, position.y, leader.x, leader.y) - 180.0f - thisLeg);
        const float turned = wrapFully(relative + nextLeg + (flip ? 180.0f : 0.0f));
        const platform::Pointf slot = pointAtBearing(destination, turned, reach);
        nextLegSlotPositions[i] = {slot.x, slot.y};
    }
    advanceSlots(head.y, destX, destY, head.x, SLOTS_NEXT_LEG, nextLeg, false);

    const float ahead = wrapOnce(heading + (order == ORDER_REVERSE ? 180.0f : 0.0f));
    float advance = kNoAdvanceLimit;
    for (std::size_t a = 0; a < members.size(); ++a) {
        if (!members[a] || !hasSlot(nextLegSlotPositions[a]))
            continue;
        const LineSegment line = lineAcross(slotPoint(nextLegSlotPositions[a]), heading);
        for (std::size_t b = 0; b < members.size(); ++b) {
            if (!members[b] || !hasSlot(nextLegSlotPositions[b]))
                continue;
            const platform::Pointf position{members[b]->posX, members[b]->posY};
            if (segmentsIntersect(line, rayAlong(position, ahead)))
                advance = std::min(advance, pointToSegmentDistance(line, position.x, position.y));
            else
                advance = 0.0f;  // that next-leg slot lies behind this member: turn at once
        }
    }
    const float reach = std::min(legLength, advance);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i] || !hasSlot(nextLegSlotPositions[i]))
            continue;
        const platform::Pointf slot = pointAtBearing({members[i]->posX, members[i]->posY}, ahead, reach);
        slotPositions[i] = {slot.x, slot.y};
    }
}

void Formation::advanceSlots(int refY, int targetX, int targetY, int refX, int mode, float bearingDegrees,
                             bool reversed)
{
    SlotArray pushed = mode == SLOTS_NOW ? slotPositions : nextLegSlotPositions;
    const SlotArray compared = slotPositions;
    const float along = wrapOnce(bearingDegrees + (reversed ? 180.0f : 0.0f));
    float push = 0.0f;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i] || !hasSlot(pushed[i]))
            continue;
        const platform::Pointf from =
            mode == SLOTS_NOW ? platform::Pointf{members[i]->posX, members[i]->posY} : slotPoint(compared[i]);
        const LineSegment line = lineAcross(slotPoint(pushed[i]), bearingDegrees);
        if (!segmentsIntersect(line, rayAlong(from, along)))
            push = std::max(push, pointToSegmentDistance(line, from.x, from.y));
    }
    push = std::min(push, pointDistance(cellCentrePoint(targetX, targetY), cellCentrePoint(refX, refY)));
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!hasSlot(pushed[i]))
            continue;
        const platform::Pointf moved = pointAtBearing(slotPoint(pushed[i]), along, push);
        pushed[i] = {moved.x, moved.y};
    }
    (mode == SLOTS_NOW ? slotPositions : nextLegSlotPositions) = pushed;
}
