// A unit's own waypoint queue in its slow tick: moves started and given up, rotations, halts on contact, scouts backing off, and the computer's units.
#include "database/database_words.h"
#include "formations/formation.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/heading_turn.h"
#include "simulation/smoke_dischargers.h"
#include "simulation/unit.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <cmath>
#include <numbers>

// A unit's own waypoint queue, worked in its slow tick: a move that lost its path asks
// again and is given up after six failures in a row, the next waypoint starts once its
// command delay has run out and the unit stands idle at its destination, contact and
// scout moves halt on contact (a scout then backs out of the enemy's sight), and the
// computer's units renew a remount and turn their formation toward a contact.

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kFailuresAllowed = 5;          // the sixth failed search in a row gives up
constexpr float kReverseReach = 2.0f;        // cells: a waypoint this close behind is reversed to
constexpr float kReverseAngle = 120.0f;      // degrees off the hull that count as behind
constexpr float kScoutSafeDistance = 4000.0f;  // metres
constexpr int kScoutSearchReach = 400;       // world units: the last candidate starts within it

bool isMoveOrder(int type)
{
    switch (type) {
    case ORDER_ADVANCE:
    case ORDER_REVERSE:
    case ORDER_CONTACT:
    case ORDER_DEFEND:
    case ORDER_SCOUT:
    case ORDER_FAST:
    case ORDER_UNLOAD: return true;
    default: return false;
    }
}

// Only the player's units report; the report is pinged on the map.
void report(World& world, const Unit& unit, const std::string& text)
{
    if (unit.side != SIDE_A)
        return;
    world.postMessage(platform::format(text, messageCallsign(unit), unit.name), MESSAGE_COLOR_YELLOW, unit.cellX,
                      unit.cellY);
    world.addMapPing(MESSAGE_COLOR_YELLOW, static_cast<float>(unit.cellX), static_cast<float>(unit.cellY));
}

// The unit stops and drops its queue. The player hears of it; a computer unit leaves its
// formation (its carried or waiting team first), so that its own orders take over.
void giveUpMove(World& world, Unit& unit)
{
    unit.stop(world);
    if (unit.side == SIDE_A) {
        report(world, unit, "%1%2 cannot find path");
        return;
    }
    if (unit.side == SIDE_B && world.computerOpponent && unit.formation && !unit.formation->lacksUnit(unit)) {
        unit.releasePassengerFromFormation(world);
        world.releaseFromFormation(unit);
    }
}

void planMove(World& world, Unit& unit, int column, int row, bool repeat)
{
    if (!world.requestUnitPath(unit, column, row, repeat))
        world.randomRelocation(unit);
}

bool shouldReverse(const Unit& unit, const Unit::WaypointSlot& waypoint)
{
    if (unit.reverseSpeedLimit() == 0.0f)
        return false;
    if (waypoint.type == ORDER_REVERSE)
        return true;
    if (waypoint.type != ORDER_ADVANCE)
        return false;
    const float fromX = static_cast<float>(unit.pathCellX);
    const float fromY = static_cast<float>(unit.pathCellY);
    const float toX = static_cast<float>(waypoint.x);
    const float toY = static_cast<float>(waypoint.y);
    return distance(fromX, fromY, toX, toY) < kReverseReach &&
           angleDifference(unit.hullHeading, bearing(fromX, fromY, toX, toY)) > kReverseAngle;
}

void takeMoveOrder(Unit& unit, int type)
{
    if (type == ORDER_CONTACT || type == ORDER_FAST || type == ORDER_UNLOAD) {
        unit.moveOrder = type;
        unit.updateSpeedShare();
    } else if (type == ORDER_SCOUT) {
        unit.moveOrder = ORDER_SCOUT;
        unit.speedShare = 0.25f;
    }
    // An advance, a reverse or a defend move goes as ORDER_ADVANCE; a reverse one turns
    // into ORDER_REVERSE with its first step target.
}

// A move to the waypoint, or for a defend order to the best position near the unit that
// overlooks the waypoint, after which the unit faces the waypoint. False when the unit
// cannot move.
bool startMove(World& world, Unit& unit, const Unit::WaypointSlot& waypoint)
{
    takeMoveOrder(unit, waypoint.type);
    const bool defend = waypoint.type == ORDER_DEFEND;
    float facing = unit.hullHeading;
    if (defend && (unit.pathCellX != waypoint.x || unit.pathCellY != waypoint.y))
        facing = bearing(cellCentre(unit.pathCellX), cellCentre(unit.pathCellY), cellCentre(waypoint.x), cellCentre(waypoint.y));
    bool started = false;
    if (!unit.immobilised && unit.effectiveMaxSpeed() != 0.0f) {
        int goalX = waypoint.x;
        int goalY = waypoint.y;
        if (defend) {
            world.findBattlePosition(unit, goalX, goalY, unit.cellX, unit.cellY, waypoint.x, waypoint.y, 0, 0,
                                     world.mapWidth, world.mapHeight, unit.formationSpacingRadius(), false);
            if (goalX != waypoint.x || goalY != waypoint.y)
                facing = bearing(cellCentre(goalX), cellCentre(goalY), cellCentre(waypoint.x), cellCentre(waypoint.y));
        }
        planMove(world, unit, goalX, goalY, defend);
        started = true;
    }
    if (defend)
        unit.setFacingOrder(world, facing);
    if (started && unit.pathFailures > kFailuresAllowed)
        giveUpMove(world, unit);
    return started;
}

// Hull and turret turn toward the waypoint; a turret alone is enough to carry it out.
bool startRotation(Unit& unit, const Unit::WaypointSlot& waypoint)
{
    const float toWaypoint = bearing(unit.posX, unit.posY, cellCentre(waypoint.x), cellCentre(waypoint.y));
    bool started = false;
    if (!(unit.isVehicle && unit.immobilised) && unit.effectiveTurnRate() != 0.0f) {
        unit.desiredHullHeading = toWaypoint;
        started = true;
    }
    if (unit.hasTurret) {
        unit.setDesiredTurretHeading(toWaypoint);
        started = true;
    }
    return started;
}

void startNextWaypoint(World& world, Unit& unit)
{
    const Unit::WaypointSlot waypoint = unit.waypoints[0];
    unit.moveOrder = ORDER_ADVANCE;
    unit.updateSpeedShare();
    unit.contactUnit = nullptr;
    unit.contactAircraft = nullptr;
    unit.setFacingOrder(world, -1.0f);
    unit.reversing = shouldReverse(unit, waypoint) ? 1 : 0;
    bool started = false;
    if (isMoveOrder(waypoint.type))
        started = startMove(world, unit, waypoint);
    else if (waypoint.type == ORDER_ROTATE)
        started = startRotation(unit, waypoint);
    if (started) {
        unit.popWaypoint();
        return;
    }
    unit.stop(world);
    report(world, unit, "%1%2: unable!");
}

bool isSafeRetreatCell(const World& world, const Unit& unit, int column, int row)
{
    return knownObstacleLevel(world, column, row, unit.side, unit.isVehicle != 0) == 0 &&
           !isKnownContaminated(world, column, row, unit.side) && !world.cells[row][column].occupant &&
           !occupancyAt(world, unit.side, column, row, unit.isVehicle != 0, unit.effectiveMaxSpeed());
}

// Out of the contact's sight: beyond both the scout's own sight range and 4000 m, or with
// no line of sight from the contact at all.
bool isHiddenFrom(World& world, const Unit& contact, const Unit& scout, int column, int row)
{
    const float metres = distance(contact.posX, contact.posY, cellCentre(column), cellCentre(row)) * kMetresPerWorldUnit;
    if (metres > scout.sightRange && metres > kScoutSafeDistance)
        return true;
    const TerrainTypeTable& types = world.terrainTypes;
    const std::uint8_t terrain = world.cells[row][column].terrain;
    const int height = types.isBuilding[terrain] ? types.objectHeight[terrain] : 2;
    return lineOfSight(world, contact.cellX, contact.cellY, contact.sightHeight, column, row, height, true) == 0.0f;
}

// The first safe cell straight behind the scout, up to nine cells back, that the enemy
// cannot see becomes its destination, to be reached in reverse.
void backOffFrom(World& world, Unit& scout, const Unit& contact)
{
    const float away = wrapHeading(scout.hullHeading + 180.0f) * kDegreesToRadians;
    for (int k = 1;; ++k) {
        const float reach = static_cast<float>(k * kCellSize);
        const int column = cellIndexOf(scout.posX + std::sin(away) * reach);
        const int row = cellIndexOf(scout.posY - std::cos(away) * reach);
        if (!isOnMap(world, column, row))
            return;
        if (isSafeRetreatCell(world, scout, column, row) && isHiddenFrom(world, contact, scout, column, row)) {
            scout.destX = column;
            scout.destY = row;
            scout.reversing = 1;
            return;
        }
        if (k * kCellSize > kScoutSearchReach)
            return;
    }
}

// The player is told why the unit's own contact move ended, as its formation's halt is
// told: the contact may be an enemy the side has not seen yet. A member that follows its
// formation is told by the formation's line alone.
void tellHaltOnContact(World& world, const Unit& unit)
{
    const bool followsItsFormation = unit.formation && unit.followsFormation;
    if (unit.moveOrder != ORDER_CONTACT || unit.side != SIDE_A || followsItsFormation)
        return;
    world.postMessage(platform::format("%1%2 halts on contact", messageCallsign(unit), unit.name),
                      MESSAGE_COLOR_YELLOW, unit.cellX, unit.cellY);
}

// A contact or scout move ends at its path cell once the unit makes contact.
void haltOnContact(World& world, Unit& unit)
{
    const bool underWay = unit.destX != unit.pathCellX || unit.destY != unit.pathCellY;
    const bool haltsOnContact = unit.moveOrder == ORDER_CONTACT || unit.moveOrder == ORDER_SCOUT;
    if (!underWay || unit.immobilised || !haltsOnContact || (!unit.contactUnit && !unit.contactAircraft))
        return;
    unit.clearWaypoints();
    unit.formationPaced = 0;
    unit.destX = unit.pathCellX;
    unit.destY = unit.pathCellY;
    unit.haltWhereItStands(world);
    world.parkPath(unitPathSlot(world, unit.id), unit.pathCellX, unit.pathCellY);
    tellHaltOnContact(world, unit);
    if (unit.moveOrder != ORDER_SCOUT)
        return;
    Unit* contact = unit.contactUnit;
    if (unit.isVehicle && contact)
        popSmokeScreen(unit, world);
    if (contact && contact->isSeenByEnemy() && unit.reverseSpeedLimit() != 0.0f) {
        unit.moveOrder = ORDER_ADVANCE;
        unit.updateSpeedShare();
        backOffFrom(world, unit, *contact);
    }
}

bool turnsTowardContacts(const Formation& formation)
{
    switch (formation.groupType) {
    case GROUPTYPE_RECON_MECH:
    case GROUPTYPE_RECON_INF:
    case GROUPTYPE_MORTAR_STATIC:
    case GROUPTYPE_MORTAR_INF:
    case GROUPTYPE_MORTAR_MOBILE: return false;
    default: return true;
    }
}

void runComputerUnit(World& world, Unit& unit)
{
    if (unit.remountDone && unit.moraleState == MORALE_STEADY)
        unit.orderMount(nullptr, false, world);
    const Unit* contact = unit.contactUnit;
    if (contact && world.mission == MISSION_ADVANCE && contact->operational && contact->visibleToSideB &&
        unit.formation && turnsTowardContacts(*unit.formation))
        unit.formation->turnTowardContact(*contact, world);
}

}  // namespace

void World::runUnitWaypoints(Unit& unit)
{
    const int slot = unitPathSlot(*this, unit.id);
    const bool hasPath = pathStatusOf(slot) == PATHSTATUS_FOUND;
    const bool atDestination = unit.pathCellX == unit.destX && unit.pathCellY == unit.destY;
    // A unit that searched just now (its path step, or a search that failed) waits for a
    // later tick, so that no unit searches in two frames running.
    const bool maySearch = !searchedPathJustNow(unit);
    if (maySearch && !hasPath && !atDestination) {
        // A move under way that lost its path; a failed search moves the destination a
        // little, so the next one differs.
        planMove(*this, unit, unit.destX, unit.destY, true);
        if (unit.pathFailures > kFailuresAllowed)
            giveUpMove(*this, unit);
    } else if (maySearch && unit.waypointEnabled[0] && unit.waypointDelays[0] == 0.0f &&
               unit.waypoints[0].type != ORDER_NONE && !hasPath && atDestination) {
        startNextWaypoint(*this, unit);
    }
    haltOnContact(*this, unit);
    if (computerOpponent && unit.side == SIDE_B)
        runComputerUnit(*this, unit);
}
