// The order that waits for a map click: placed on the selection at the pointer, or ended without one.
#include "screen/order_placement.h"

#include "database/database_words.h"
#include "formations/formation.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/area_fire.h"
#include "simulation/command_links.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

// In battle each queued waypoint carries the army's command delay for its place in the
// queue times the object's command link; while deploying orders take no time, objects
// that are to face or defend do so at once, and only moves also leave a waypoint for the
// start of the battle.

namespace {

bool isMoveOrder(int mode)
{
    return mode == ORDER_ADVANCE || mode == ORDER_CONTACT || mode == ORDER_SCOUT || mode == ORDER_FAST ||
           mode == ORDER_UNLOAD || mode == ORDER_REVERSE;
}

bool isReconGroup(int groupType) { return groupType == GROUPTYPE_RECON_MECH || groupType == GROUPTYPE_RECON_INF; }

bool insideZone(const World& world, bool recon, int column, int row)
{
    const int flag = recon ? 1 : 0;
    return column >= world.zoneX1(flag) && column < world.zoneX2(flag) && row >= world.zoneY1(flag) &&
           row < world.zoneY2(flag);
}

// The cell is free for the unit: a vehicle, or a unit that cannot move, needs it unblocked;
// troops on foot only need it unoccupied.
bool cellFreeFor(const World& world, const Unit& unit, int column, int row)
{
    return occupancyAt(world, SIDE_A, column, row, unit.isVehicle != 0, unit.effectiveMaxSpeed()) == 0;
}

bool canTurn(const World& world, const Unit& unit)
{
    return (unit.effectiveTurnRate() != 0.0f || world.mode == GAMEMODE_DEPLOYMENT) &&
           !(unit.immobilised && unit.isVehicle);
}

float waypointDelay(World& world, const Unit* unit, const Formation* formation, int mode, int queuePosition)
{
    if (world.mode == GAMEMODE_DEPLOYMENT)
        return 0.0f;
    return commandLinkLevel(world, unit, formation, mode) * sideCommandDelay(world, SIDE_A, queuePosition);
}

// The bearing from the point to the cell's centre, turned round for a reverse.
float bearingToCell(float x, float y, int column, int row, bool reverse)
{
    float heading = bearing(x, y, cellCentre(column), cellCentre(row));
    if (reverse) {
        heading += 180.0f;
        if (heading >= 360.0f)
            heading -= 360.0f;
    }
    return heading;
}

void turnAtOnce(World& world, Unit& unit, float heading)
{
    unit.desiredHullHeading = heading;
    unit.applyHullHeading();
    unit.setDesiredTurretHeading(heading);
    unit.applyTurretHeading();
    unit.setFacingOrder(world, -1.0f);
}

// An order of its own takes the unit out of its formation's hands.
void leaveFormationControl(World& world, Unit& unit)
{
    unit.formationPaced = 0;
    unit.followsFormation = 0;
    unit.setPassengerFollowsFormation(false);
    unit.resetTurret(world);
}

// Defending while deploying: the best firing position near the unit inside its zone that
// overwatches the target, facing it.
void takeFiringPosition(World& world, Unit& unit, int column, int row)
{
    if (!unit.immobilised) {
        const int recon = unit.isReconUnit() ? 1 : 0;
        int bestColumn = unit.cellX;
        int bestRow = unit.cellY;
        world.findBattlePosition(unit, bestColumn, bestRow, unit.cellX, unit.cellY, column, row, world.zoneX1(recon),
                                 world.zoneY1(recon), world.zoneX2(recon), world.zoneY2(recon),
                                 unit.formationFireValue(), false);
        world.placeUnitOnCell(unit, bestColumn, bestRow);
    }
    const bool onTarget = unit.posX == cellCentre(column) && unit.posY == cellCentre(row);
    const float heading = onTarget ? unit.hullHeading : bearingToCell(unit.posX, unit.posY, column, row, false);
    unit.setFacingOrder(world, heading);
    unit.desiredHullHeading = heading;
    unit.applyHullHeading();
    unit.setDesiredTurretHeading(heading);
    unit.applyTurretHeading();
}

// A unit put on a new cell while deploying faces the first waypoint it already has.
void placeUnit(World& world, Unit& unit, int column, int row)
{
    world.placeUnitOnCell(unit, column, row);
    if (!unit.hasWaypoint())
        return;
    const auto& first = unit.waypoints[0];
    turnAtOnce(world, unit, bearingToCell(unit.posX, unit.posY, first.x, first.y, first.type == ORDER_REVERSE));
}

// The range to the pointer, moved by the unit's offset from the reference, in metres.
float rangeToPointer(const World& world, const Unit& unit)
{
    const platform::Pointf from = unit.screenPosition(world);
    const float x = static_cast<float>(world.mouseX) + static_cast<float>((unit.cellX - world.selectionRefCol) * world.tileSize);
    const float y = static_cast<float>(world.mouseY) + static_cast<float>((unit.cellY - world.selectionRefRow) * world.tileSize);
    return distance(from.x, from.y, x, y) / world.zoom / kWorldUnitsPerMetre;
}

// Whether the unit took the order; a mortar that cannot take a fire target is tallied with
// its reason.
bool placeOnUnit(World& world, Unit& unit, FireTargetTally& tally)
{
    const int mode = world.orderMode;
    const int column = orderTargetColumn(world, mode, unit.cellX);
    const int row = orderTargetRow(world, mode, unit.cellY);
    const int queuePosition = mode == ORDER_FIRE_TARGET ? 0 : unit.lastWaypointIndex(mode) + 1;
    const float delay = waypointDelay(world, &unit, nullptr, mode, queuePosition);
    const bool enabled = !world.ctrlHeld;
    if (!unitAcceptsOrder(world, unit, mode, column, row)) {
        if (mode == ORDER_FIRE_TARGET)
            tally.refuse(unit, fireRefusalAt(row, column, world.fireTargetAmmo, world, unit));
        return false;
    }
    switch (mode) {
    case ORDER_SET_RANGE_SOFT:
        unit.setEngagementRangeSoft(rangeToPointer(world, unit));
        return true;
    case ORDER_SET_RANGE_HARD:
        unit.setEngagementRangeHard(rangeToPointer(world, unit));
        return true;
    case ORDER_FIRE_TARGET:
        tally.take();
        setTargets(unit, world.fireTargetAmmo, column, 0, row, delay, world);
        return true;
    default:
        break;
    }
    leaveFormationControl(world, unit);
    const bool atOnce = world.mode == GAMEMODE_DEPLOYMENT && !unit.hasWaypoint();
    if (mode == ORDER_PLACE) {
        placeUnit(world, unit, column, row);
        return true;
    }
    if (atOnce && mode == ORDER_DEFEND) {
        takeFiringPosition(world, unit, column, row);
        return true;
    }
    if (atOnce)
        turnAtOnce(world, unit, bearingToCell(unit.posX, unit.posY, column, row, mode == ORDER_REVERSE));
    if (!atOnce || isMoveOrder(mode))
        unit.addWaypoint(mode, enabled, column, row, delay);
    return true;
}

// A formation placed while deploying keeps facing its first waypoint.
void placeFormation(World& world, Formation& formation, int column, int row)
{
    const Waypoint& first = formation.waypoints[0];
    if (first.type != ORDER_NONE)
        formation.heading = bearingToCell(cellCentre(column), cellCentre(row), first.x, first.y,
                                          first.type == ORDER_REVERSE);
    formation.deployAt(column, row, -1, -1, false, world);
}

// Whether the formation took the order; a fire target goes on to its members, each
// tallied.
bool placeOnFormation(World& world, Formation& formation, FireTargetTally& tally)
{
    const int mode = world.orderMode;
    const int column = orderTargetColumn(world, mode, formation.cellX);
    const int row = orderTargetRow(world, mode, formation.cellY);
    const float delay = waypointDelay(world, nullptr, &formation, mode, formation.lastWaypointIndex(mode) + 1);
    const bool enabled = !world.ctrlHeld;
    if (!formationAcceptsOrder(world, formation, mode, column, row))
        return false;
    switch (mode) {
    case ORDER_SET_RANGE_SOFT:
        formation.setEngagementRangeSoft(world, world.selectionRefCol, world.selectionRefRow,
                                         static_cast<float>(world.tileSize), false, false);
        return true;
    case ORDER_SET_RANGE_HARD:
        formation.setEngagementRangeHard(world, world.selectionRefCol, world.selectionRefRow,
                                         static_cast<float>(world.tileSize), false, false);
        return true;
    case ORDER_FIRE_TARGET:
        formation.orderIndirectFire(world.fireTargetAmmo, 0, false, column, row, world, false, &tally);
        return true;
    case ORDER_PLACE:
        placeFormation(world, formation, column, row);
        return true;
    default:
        break;
    }
    const bool atOnce = world.mode == GAMEMODE_DEPLOYMENT && formation.waypoints[0].type == ORDER_NONE;
    if (!atOnce) {
        formation.addWaypoint(mode, enabled, column, row, delay);
        return true;
    }
    formation.heading = bearingToCell(formation.posX, formation.posY, column, row, mode == ORDER_REVERSE);
    const bool defend = mode == ORDER_DEFEND;
    formation.deployAt(formation.cellX, formation.cellY, defend ? column : -1, defend ? row : -1, false, world);
    if (isMoveOrder(mode))
        formation.addWaypoint(mode, enabled, column, row, delay);
    return true;
}

}  // namespace

int orderTargetColumn(const World& world, int mode, int objectColumn)
{
    return mode == ORDER_FIRE_TARGET ? world.hoverCol : world.hoverCol + objectColumn - world.selectionRefCol;
}

int orderTargetRow(const World& world, int mode, int objectRow)
{
    return mode == ORDER_FIRE_TARGET ? world.hoverRow : world.hoverRow + objectRow - world.selectionRefRow;
}

bool unitAcceptsOrder(World& world, const Unit& unit, int mode, int column, int row)
{
    const bool onMap = isOnMap(world, column, row);
    if (mode == ORDER_SET_RANGE_SOFT || mode == ORDER_SET_RANGE_HARD)
        return true;
    if (mode == ORDER_FIRE_TARGET)
        return onMap && canFireAtCell(row, column, world.fireTargetAmmo, world, unit);
    if (unit.moraleState != MORALE_STEADY)
        return false;
    if (isMoveOrder(mode))
        return unit.effectiveMaxSpeed() != 0.0f && onMap && !unit.immobilised && cellFreeFor(world, unit, column, row);
    switch (mode) {
    case ORDER_ROTATE:
        return onMap && (unit.hasTurret || canTurn(world, unit));
    case ORDER_DEFEND:
        return onMap && canTurn(world, unit);
    case ORDER_PLACE:
        return world.mode == GAMEMODE_DEPLOYMENT && insideZone(world, unit.isReconUnit(), column, row) &&
               !unit.immobilised && cellFreeFor(world, unit, column, row);
    default:
        return false;
    }
}

bool formationAcceptsOrder(const World& world, const Formation& formation, int mode, int column, int row)
{
    switch (mode) {
    case ORDER_SET_RANGE_SOFT:
    case ORDER_SET_RANGE_HARD:
        return true;
    case ORDER_PLACE:
        return world.mode == GAMEMODE_DEPLOYMENT && insideZone(world, isReconGroup(formation.groupType), column, row);
    case ORDER_ROTATE:
    case ORDER_DEFEND:
    case ORDER_FIRE_TARGET:
        return isOnMap(world, column, row);
    default:
        return isMoveOrder(mode) && isOnMap(world, column, row);
    }
}

bool World::placeOrderAtPointer()
{
    updateSelectionRef();
    FireTargetTally tally;
    bool taken = false;
    for (const auto& unit : units) {
        if (unit->selected && unit->side == SIDE_A)
            taken = placeOnUnit(*this, *unit, tally) || taken;
    }
    for (const auto& formation : formations) {
        if (formation->selected && formation->side == SIDE_A)
            taken = placeOnFormation(*this, *formation, tally) || taken;
    }
    if (orderMode != ORDER_FIRE_TARGET)
        return taken;
    // A formation takes a target for its members, but only a unit that can fire there takes it.
    if (tally.taken == 0)
        reportFireTargetRefused(*this, tally, hoverCol, hoverRow);
    return tally.taken > 0;
}

void World::endWaitingOrder()
{
    if (orderMode == ORDER_NONE)
        return;
    orderMode = ORDER_NONE;
    endNotice();
}
