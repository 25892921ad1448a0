// Path slots and the requests that fill them: a unit's path to its destination, a column's road-march route, and the walking of a path node by node.
#include "formations/pathfinding.h"

#include "formations/formation.h"
#include "formations/formation_codes.h"
#include "formations/path_status.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/occupancy.h"

#include <algorithm>

// A slot counts as held only when all six parallel path lists reach it. holdPathSlot grows them
// together, and checking every list keeps a shorter one from being indexed past its end.
bool holdsPathSlot(const World& world, int slot)
{
    if (slot < 0)
        return false;
    const std::size_t index = static_cast<std::size_t>(slot);
    return index < world.pathStatus.size() && index < world.pathNodes.size() && index < world.pathTargetX.size() &&
           index < world.pathTargetY.size() && index < world.pathLength.size() && index < world.pathNodeIndex.size();
}

namespace {

// Nodes the slot really holds: its length, but never more than its node list.
int heldLength(const World& world, std::size_t index)
{
    // Each node takes two values, column then row. With a length of 5 and seven stored values,
    // only 3 whole nodes exist. A freshly held slot stores a single zero, so it holds 0 nodes.
    return std::min<int>(world.pathLength[index], static_cast<int>(world.pathNodes[index].size() / 2));
}

// Column (axis 0) or row (axis 1) of a node; a node beyond either end of the path gives
// the nearest end, a slot without nodes the cell it steers to.
int nodeCoordinate(const World& world, int slot, int node, int axis)
{
    if (!holdsPathSlot(world, slot))
        return 0;
    const std::size_t index = static_cast<std::size_t>(slot);
    const int length = heldLength(world, index);
    if (length <= 0)
        return axis == 0 ? world.pathTargetX[index] : world.pathTargetY[index];
    // Nodes are numbered from 1, and node k sits at values 2(k-1) and 2(k-1)+1. On a 4-node path,
    // node 0 reads node 1 and node 9 reads node 4.
    return world.pathNodes[index][2 * static_cast<std::size_t>(std::clamp(node, 1, length) - 1) +
                                  static_cast<std::size_t>(axis)];
}

// The unit's own path type, covered ground while it retreats; a member following its
// formation takes the formation's, and the quickest way in road march.
int unitPathType(const Unit& unit)
{
    // A retreating unit seeks covered ground. A formation follower's choice below overrides this,
    // retreating or not.
    int pathType = unit.moraleState == MORALE_RETREATING ? PATH_COVERED : unit.pathType;
    if (unit.formation && unit.followsFormation)
        pathType = unit.formation->shape == FORMATION_MARCH ? PATH_QUICKEST : unit.formation->pathType;
    return pathType;
}

void setOwnCellOccupancy(World& world, const Unit& unit, std::uint8_t value)
{
    // The occupancy update is told whether the opposing side sees the unit, so side A's unit
    // reports visibleToSideB and any other side's reports visibleToSideA.
    const bool seenByOtherSide = unit.side == SIDE_A ? unit.visibleToSideB != 0 : unit.visibleToSideA != 0;
    updateCellOccupancy(world, unit.cellX, unit.cellY, value, unit.side, seenByOtherSide, unit.isVehicle != 0);
}

}  // namespace

int unitPathSlot(const World& world, int unitId)
{
    // Negative ids and ids past the limit get -1, which no path operation holds.
    if (unitId < 0 || unitId > PATH_SLOT_LIMIT)
        return -1;
    if (unitId < PATH_SLOT_MARCH)
        return unitId;
    // With pathSlotCount 700, id 685 maps to 685 + 700 - 684 = 701, the first slot after the plan
    // table.
    return unitId + world.pathSlotCount - PATH_SLOT_MARCH + 1;
}

int unitIdOfPathSlot(const World& world, int slot)
{
    // This inverts unitPathSlot, and the round trip rejects reserved slots. Slot 690 gives 690 -
    // 700 + 684 = 674, but unitPathSlot(674) is 674, not 690, so the result is 0.
    const int unitId = slot < PATH_SLOT_MARCH ? slot : slot - world.pathSlotCount + PATH_SLOT_MARCH - 1;
    return unitId > 0 && unitPathSlot(world, unitId) == slot ? unitId : 0;
}

void World::holdPathSlot(int slot)
{
    // An already held slot is left alone, so growing never shrinks the lists or overwrites a path.
    if (slot < 0 || slot > PATH_SLOT_LIMIT + pathSlotCount || holdsPathSlot(*this, slot))
        return;
    const std::size_t needed = static_cast<std::size_t>(slot) + 1;
    for (std::vector<std::int32_t>* list : {&pathTargetX, &pathTargetY, &pathLength, &pathNodeIndex})
        list->resize(std::max(list->size(), needed), 0);
    pathStatus.resize(std::max(pathStatus.size(), needed), PATHSTATUS_NOT_STARTED);
    // New slots start not started, and their node list holds one zero, which makes no whole node.
    pathNodes.resize(std::max(pathNodes.size(), needed), std::vector<std::int32_t>(1, 0));
}

void World::advancePath(int slot, int column, int row)
{
    if (!holdsPathSlot(*this, slot))
        return;
    const std::size_t index = static_cast<std::size_t>(slot);
    const int length = heldLength(*this, index);
    // Without a followed path, the slot simply steers to the cell it is given.
    if (pathStatus[index] != PATHSTATUS_FOUND || length <= 0) {
        pathTargetX[index] = column;
        pathTargetY[index] = row;
        return;
    }
    int& location = pathNodeIndex[index];
    location = std::clamp(location, 0, length);
    // From location 0 the walk steps straight to node 1. After that it advances only once the
    // mover stands on the current target. On a 3-node path at node 1, arriving at node 1's cell
    // moves it to node 2.
    if (location < length && (location == 0 || (column == pathTargetX[index] && row == pathTargetY[index])))
        ++location;
    pathTargetX[index] = pathNodeX(slot, location);
    pathTargetY[index] = pathNodeY(slot, location);
    // The path ends only when the last node is both the target and reached.
    if (location == length && column == pathTargetX[index] && row == pathTargetY[index])
        pathStatus[index] = PATHSTATUS_NONE;
}

int World::pathNodeX(int slot, int node) const
{
    return nodeCoordinate(*this, slot, node, 0);
}

int World::pathNodeY(int slot, int node) const
{
    return nodeCoordinate(*this, slot, node, 1);
}

bool World::requestUnitPath(Unit& unit, int column, int row, bool repeat)
{
    const int slot = unitPathSlot(*this, unit.id);
    holdPathSlot(slot);
    // An id that maps to slot -1 leaves nothing held, so the request fails.
    if (!holdsPathSlot(*this, slot))
        return false;
    const std::size_t index = static_cast<std::size_t>(slot);
    unit.destX = column;
    unit.destY = row;
    // Already at the destination, no search runs: an unload order is carried out, the slot steers
    // to the path cell, and the rationing counters are cleared.
    if (unit.cellX == column && unit.cellY == row) {
        if (unit.moveOrder == ORDER_UNLOAD)
            unit.unloadAtDestination();
        pathTargetX[index] = unit.pathCellX;
        pathTargetY[index] = unit.pathCellY;
        pathStatus[index] = PATHSTATUS_NOT_STARTED;
        unit.pathRetryTimer = 0.0f;
        unit.pathFailures = 0;
        return true;
    }

    const bool marching = unit.formation && unit.formation->shape == FORMATION_MARCH;
    PathRequest request;
    request.side = unit.side;
    request.slot = slot;
    request.startColumn = unit.pathCellX;
    request.startRow = unit.pathCellY;
    request.targetColumn = column;
    request.targetRow = row;
    request.isVehicle = unit.isVehicle != 0;
    request.reducedWeight = unit.formationPaced && !marching;
    request.ignoresObstacles = unit.ignoresObstacles != 0;
    // Only a paced follower in a march column, on a first try that is not a repeat, plans over the
    // terrain's closures alone.
    request.staticLayers = marching && unit.formationPaced && unit.followsFormation && unit.pathFailures == 0 && !repeat;
    request.pathType = unitPathType(unit);

    // While it drives to its path cell the unit still holds the cell it left, which must
    // not close the way back through it.
    const bool liftOwnCell =
        (unit.side == SIDE_A || unit.side == SIDE_B) && (unit.cellX != unit.pathCellX || unit.cellY != unit.pathCellY);
    // The cell is freed just for the search and restored straight after. Restoring it first would
    // let the mover's own mark block its way back.
    if (liftOwnCell)
        setOwnCellOccupancy(*this, unit, 0);
    pathStatus[index] = findPath(request);
    if (liftOwnCell)
        setOwnCellOccupancy(*this, unit, 1);

    if (pathStatus[index] == PATHSTATUS_FOUND) {
        unit.pathFailures = 0;
        // A found path still holds the next search off for kSearchPause.
        unit.pathRetryTimer = kSearchPause;
        return true;
    }
    ++unit.pathFailures;
    unit.pathRetryTimer = RETRY_AFTER_FAILURE;
    return false;
}

bool World::findMarchPath(int startColumn, int startRow, int targetColumn, int targetRow, bool isVehicle)
{
    // The march slot is never grown here, so it must already be held.
    if (!holdsPathSlot(*this, PATH_SLOT_MARCH))
        return false;
    PathRequest request;
    request.side = SIDE_NONE;
    request.slot = PATH_SLOT_MARCH;
    request.startColumn = startColumn;
    request.startRow = startRow;
    request.targetColumn = targetColumn;
    request.targetRow = targetRow;
    request.isVehicle = isVehicle;
    // With SIDE_NONE and static layers, only the terrain's closures and terrain costs count.
    request.staticLayers = true;
    request.pathType = PATH_QUICKEST;
    pathStatus[PATH_SLOT_MARCH] = findPath(request);
    return pathStatus[PATH_SLOT_MARCH] == PATHSTATUS_FOUND;
}

bool searchedPathJustNow(const Unit& unit)
{
    if (unit.pathFailures > 0)
        return unit.pathRetryTimer > RETRY_AFTER_FAILURE - kSearchPause;
    return unit.pathRetryTimer != 0.0f;
}

int World::pathStatusOf(int slot) const
{
    // A slot not held reads as never started.
    return holdsPathSlot(*this, slot) ? pathStatus[static_cast<std::size_t>(slot)] : PATHSTATUS_NOT_STARTED;
}

void World::parkPath(int slot, int column, int row)
{
    if (!holdsPathSlot(*this, slot))
        return;
    const std::size_t index = static_cast<std::size_t>(slot);
    // The node list and node index are kept, but the not-started status stops advancePath from
    // walking them.
    pathTargetX[index] = column;
    pathTargetY[index] = row;
    pathStatus[index] = PATHSTATUS_NOT_STARTED;
}
