// A unit's path followed node by node: the next node handed on, its corners cut, and enemies that bump into each other revealed.
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

// The path step of the unit loop: a unit that stands on its path cell is handed the next
// node of its path. It drives to the node's centre when the node ends the move, else to
// the midpoint between the node's centre and the next one's, so it cuts the corners of
// the cell grid.

namespace {

constexpr float kRevealSeconds = 10.0f;

// Known to the unit's side to be mined (where the mines stop it), contaminated, or burning.
bool isUnsafe(const World& world, const Unit& unit, int column, int row)
{
    return (!unit.ignoresObstacles && knownObstacleLevel(world, column, row, unit.side, unit.isVehicle != 0) == 2) ||
           isKnownContaminated(world, column, row, unit.side) || world.cells[row][column].fire;
}

void driveToNode(World& world, Unit& unit, int slot, int column, int row)
{
    float x = world.cellCentre(column);
    float y = world.cellCentre(row);
    if (column != unit.destX || row != unit.destY) {
        const int next = world.pathNodeIndex[static_cast<std::size_t>(slot)] + 1;
        x = (x + world.cellCentre(world.pathNodeX(slot, next))) * 0.5f;
        y = (y + world.cellCentre(world.pathNodeY(slot, next))) * 0.5f;
    }
    unit.pathCellX = column;
    unit.pathCellY = row;
    updateCellOccupancy(world, column, row, 1, unit.side, unit.isSeenByEnemy(), unit.isVehicle != 0);
    if (unit.obstacleCrossing != 0)
        unit.reversing = 0;
    unit.setStepTarget(x, y);
    unit.setMoving(true);
    // The motion runs on across the node.
    unit.speed = unit.speedLastFrame;
}

bool areEnemies(const Unit& a, const Unit& b)
{
    return (a.side == SIDE_A && b.side == SIDE_B) || (a.side == SIDE_B && b.side == SIDE_A);
}

void revealToEnemy(World& world, Unit& unit)
{
    unit.showToEnemy();
    const bool vehicle = unit.isVehicle != 0;
    updateCellOccupancy(world, unit.cellX, unit.cellY, 1, unit.side, true, vehicle);
    updateCellOccupancy(world, unit.pathCellX, unit.pathCellY, 1, unit.side, true, vehicle);
    unit.revealTimer = kRevealSeconds;
}

// Two enemies that bump into each other on a path see each other, and the one that was
// moving turns to face the other.
void revealEachOther(World& world, Unit& mover, Unit& other)
{
    revealToEnemy(world, mover);
    revealToEnemy(world, other);
    const float toOther = bearing(mover.posX, mover.posY, other.posX, other.posY);
    if (!(mover.isVehicle && mover.immobilised) && mover.effectiveTurnRate() != 0.0f)
        mover.desiredHullHeading = toOther;
    if (mover.hasTurret)
        mover.setDesiredTurretHeading(toOther);
}

enum class NodeStep { driven, taken, unsafe };

// The unit drives on to the node when no other unit holds it and, unless it is to cross
// hazards (`throughHazards`), its side knows no hazard there. Bumping into an enemy on it
// reveals both.
NodeStep stepOntoNode(World& world, Unit& unit, int slot, int column, int row, bool throughHazards)
{
    if (isCellTakenFor(world, unit, column, row)) {
        if (Unit* other = world.cells[row][column].occupant; other && areEnemies(unit, *other))
            revealEachOther(world, unit, *other);
        return NodeStep::taken;
    }
    if (!throughHazards && isUnsafe(world, unit, column, row))
        return NodeStep::unsafe;
    driveToNode(world, unit, slot, column, row);
    return NodeStep::driven;
}

}  // namespace

void World::followUnitPath(Unit& unit)
{
    if (unit.cellX != unit.pathCellX || unit.cellY != unit.pathCellY)
        return;
    const int slot = unitPathSlot(*this, unit.id);
    advancePath(slot, unit.pathCellX, unit.pathCellY);
    if (pathStatusOf(slot) != PATHSTATUS_FOUND)
        return;
    const std::size_t index = static_cast<std::size_t>(slot);
    const int column = pathTargetX[index];
    const int row = pathTargetY[index];
    if ((column == unit.pathCellX && row == unit.pathCellY) || !isOnMap(*this, column, row))
        return;
    const NodeStep step = stepOntoNode(*this, unit, slot, column, row, false);
    if (step == NodeStep::driven)
        return;
    unit.haltWhereItStands(*this);
    // Searches are rationed: within the pause after its last search the unit waits, its
    // path kept, and tries the node again next frame.
    if (searchedPathJustNow(unit))
        return;
    // A way round is planned at once. A way round a hazard is taken at once, its first node
    // tested only for another unit (seen or not) holding it: where the search priced a
    // known hazard as worth crossing, it is crossed. A taken node waits for the next frame:
    // the unit in the way may have moved on.
    if (requestUnitPath(unit, unit.destX, unit.destY, true) && step == NodeStep::unsafe &&
        pathStatusOf(slot) == PATHSTATUS_FOUND) {
        const int aroundColumn = pathTargetX[index];
        const int aroundRow = pathTargetY[index];
        if (isOnMap(*this, aroundColumn, aroundRow))
            stepOntoNode(*this, unit, slot, aroundColumn, aroundRow, true);
    }
}
