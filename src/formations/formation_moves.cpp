// Moves of a formation: starting, forming up and deploying, and each member's way to its slot.
#include "formations/formation.h"

#include "database/database_words.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cmath>

namespace {

// Number of random one-cell shifts tried before a slot is kept as it stands.
constexpr int kFreeCellTries = 10;

float wrapDegrees(float degrees)
{
    // Subtracts 360 at most once, so it only handles values below 720. For example, 370 becomes
    // 10.
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

// -1, 0 or +1: a step drawn first, its sign from the next draw.
int randomStep()
{
    // Gives 0 half the time and -1 or +1 a quarter of the time each.
    const int step = platform::rand() % 2;
    return platform::rand() % 2 == 1 ? -step : step;
}

std::uint8_t occupancyFor(const World& world, const Unit& member, int column, int row)
{
    return occupancyAt(world, member.side, column, row, member.isVehicle != 0, member.effectiveMaxSpeed());
}

// Known hazards and other units keep a member off a cell.
bool isSafeFor(const World& world, const Unit& member, int column, int row)
{
    // Obstacle level 2, known contamination, or an occupant rules the cell out for that member's
    // side and kind.
    return knownObstacleLevel(world, column, row, member.side, member.isVehicle != 0) != 2 &&
           !isKnownContaminated(world, column, row, member.side) && !world.cells[row][column].occupant;
}

// A cell the free-cell search keeps: not closed to the member, and safe.
bool isUsableFor(const World& world, const Unit& member, int column, int row)
{
    return isOnMap(world, column, row) && occupancyFor(world, member, column, row) != 1 &&
           isSafeFor(world, member, column, row);
}

// How well a cell suits the path type: its cover, or how fast the member crosses it.
float cellScore(const World& world, const Unit& member, int pathType, int column, int row)
{
    const std::uint8_t code = world.cells[row][column].terrain;
    if (pathType == PATH_COVERED)
        return world.terrainTypes.cover[code];
    return world.terrainTypes.effectiveSpeedFactor[code][member.isVehicle ? 1 : 0];
}

// -1, 0, +1, or the other way round with an even chance.
std::array<int, 3> scanOrder()
{
    // Randomizing the scan direction makes ties in lookAroundSlot go to different neighbours
    // rather than always the same corner.
    return platform::rand() % 2 == 1 ? std::array<int, 3>{1, 0, -1} : std::array<int, 3>{-1, 0, 1};
}

bool isRecon(int groupType)
{
    return groupType == GROUPTYPE_RECON_MECH || groupType == GROUPTYPE_RECON_INF;
}

}  // namespace

int Formation::sectorRow(int turretedIndex)
{
    // The first turreted member takes row 0 and later ones alternate between 2 and 1. Indices 1,
    // 2, 3 and 4 give rows 1, 2, 1 and 2.
    return turretedIndex == 0 ? 0 : 2 - turretedIndex % 2;
}

// The members that were following, or with regroup every steady one, follow again from a
// standstill.
void Formation::gatherMembers(World& world, bool regroup, bool clearOwnWaypoints)
{
    // Loops stop at the first null entry of the packed list.
    for (Unit* member : members) {
        if (!member)
            break;
        // A regroup also pulls steady members that had stopped following back in. Members off the
        // map are skipped either way.
        const bool rejoins = member->followsFormation || (regroup && member->moraleState == MORALE_STEADY);
        if (!rejoins || !member->standsOnMap())
            continue;
        if (selected)
            member->clearSelected(world);
        // Deployment only clears a member's waypoints. A normal start also stops the member.
        if (clearOwnWaypoints)
            member->clearWaypoints();
        else
            member->stop(world);
        member->followsFormation = 1;
        member->setPassengerFollowsFormation(true);
    }
}

void Formation::startMove(int x, int y, World& world, bool regroup)
{
    destX = x;
    destY = y;
    moving = 0;
    // Without regroup the move starts on the next battle frame through startAssembling.
    startPending = 1;
    assembling = 0;
    gatherMembers(world, regroup, false);
    if (!regroup)
        return;
    // The interrupted move is done again after a fresh command delay.
    startPending = 0;
    // The current order goes back to the front of the queue. Delays are then recomputed for every
    // queued entry, so stepWaypoints restarts the move only once its delay has run out.
    pushFrontWaypoint(order, x, y, 0.0f);
    computeWaypointDelays(world);
}

void Formation::formUpAt(int x, int y, World& world, int defendX, int defendY, int faceX, int faceY, bool regroup)
{
    destX = x;
    destY = y;
    moving = 0;
    startPending = 0;
    assembling = 0;
    gatherMembers(world, regroup, false);
    if (regroup) {
        if (!chooseLeader(false))
            chooseLeader(true);
        // After a regroup the formation forms up where its new leader stands, not at the requested
        // cell.
        destX = cellX;
        destY = cellY;
        computeWaypointDelays(world);
    }
    planMove(destX, destY, false, defendX, defendY, faceX, faceY, false, false, world);
}

void Formation::deployAt(int x, int y, int defendX, int defendY, bool regroup, World& world)
{
    destX = x;
    destY = y;
    gatherMembers(world, regroup, true);
    if (regroup) {
        if (!chooseLeader(false))
            chooseLeader(true);
        destX = cellX;
        destY = cellY;
    }
    planMove(destX, destY, false, defendX, defendY, -1, -1, false, false, world);
    // Deployment skips the timed turn: members face the formation heading at once.
    faceMembersAlongHeading();
}

// Hulls face the formation's heading at once; turrets take their observation sectors.
void Formation::faceMembersAlongHeading()
{
    int turreted = 0;
    for (Unit* member : members) {
        if (!member)
            break;
        if (!isFollower(member))
            continue;
        if (member->isLeader) {
            // The leader's position and path cell become the formation's.
            posX = member->posX;
            posY = member->posY;
            cellX = member->pathCellX;
            cellY = member->pathCellY;
        }
        // An immobilised vehicle keeps its hull heading, but its turret is still set.
        if (!(member->immobilised && member->isVehicle)) {
            member->desiredHullHeading = heading;
            member->applyHullHeading();
        }
        float turret = heading;
        if (member->hasTurret) {
            const auto& arcs = sectorArcs[static_cast<std::size_t>(sectorRow(turreted++))];
            member->scanLimitLeft = arcs[0];
            member->scanLimitRight = arcs[1];
            // The turret aims at the centre of its sector. A hull at 10 with arcs {60, 20} gives
            // 10 - 30 + 10 = -10, which becomes 350.
            turret = member->hullHeading - arcs[0] / 2.0f + arcs[1] / 2.0f;
            if (turret < 0.0f)
                turret += 360.0f;
            turret = wrapDegrees(turret);
        }
        member->setDesiredTurretHeading(turret);
        member->applyTurretHeading();
    }
}

void Formation::moveMemberToSlot(float slotX, float slotY, bool paced, int memberIndex, int defendX, int defendY,
                                 int faceX, int faceY, World& world)
{
    Unit& member = *members[static_cast<std::size_t>(memberIndex)];
    // The slot position is turned into a cell and clamped to the map, or to the deployment zone
    // while deploying.
    int column = clampSlotColumn(cellIndexOf(slotX), world);
    int row = clampSlotRow(cellIndexOf(slotY), world);
    const bool inBattle = world.mode == GAMEMODE_BATTLE;
    if (column != member.cellX || row != member.cellY) {
        // Only covered moves, and quickest moves not in march shape, look for a better
        // neighbouring cell, and only in battle.
        if (inBattle && (pathType == PATH_COVERED || (pathType == PATH_QUICKEST && shape != FORMATION_MARCH)))
            lookAroundSlot(member, column, row, world);
        // Each try shifts the cell by a random step of up to one cell on each axis and clamps it
        // again. After ten failed tries the last cell is kept anyway.
        for (int tries = 0; tries < kFreeCellTries && !isUsableFor(world, member, column, row); ++tries) {
            column = clampSlotColumn(column + randomStep(), world);
            row = clampSlotRow(row + randomStep(), world);
        }
        // A cell whose occupancy is not 0 gets no move at all, so the member stays where it is.
        if (occupancyFor(world, member, column, row) == 0) {
            if (inBattle) {
                if (paced)
                    member.formationPaced = 1;
                // Contact, scout and fast orders always pass to the members. Reverse and unload
                // pass only once the formation is moving, and otherwise the members advance.
                const bool ownOrder = order == ORDER_CONTACT || order == ORDER_SCOUT || order == ORDER_FAST ||
                                      (moving && (order == ORDER_REVERSE || order == ORDER_UNLOAD));
                member.addWaypoint(ownOrder ? order : ORDER_ADVANCE, true, column, row, 0.0f);
                addFacingWaypoints(member, defendX, defendY, faceX, faceY, world);
            } else {
                // Outside battle the member is placed on the cell directly instead of moving
                // there.
                world.placeUnitOnCell(member, column, row);
            }
        }
    } else if (inBattle) {
        if (paced)
            member.formationPaced = 1;
        // A member already on its slot still gets an unload order during an unload move, so
        // keepPace can handle its team.
        if (moving && order == ORDER_UNLOAD)
            member.addWaypoint(ORDER_UNLOAD, true, column, row, 0.0f);
        addFacingWaypoints(member, defendX, defendY, faceX, faceY, world);
    }
    if (world.mode == GAMEMODE_DEPLOYMENT)
        takeBattlePosition(member, defendX, defendY, world);
}

// A neighbouring cell (or the slot's own) with more cover, or quicker going, that the member
// can take; ties keep the cell found first in a scan of random direction.
void Formation::lookAroundSlot(const Unit& member, int& column, int& row, const World& world) const
{
    const int slotColumn = column;
    const int slotRow = row;
    // The slot's own score is the bar to beat. Only a strictly higher score, on a free and safe
    // cell, replaces it.
    float best = isOnMap(world, column, row) ? cellScore(world, member, pathType, column, row) : 0.0f;
    const std::array<int, 3> columns = scanOrder();
    const std::array<int, 3> rows = scanOrder();
    for (const int dy : rows) {
        for (const int dx : columns) {
            const int c = slotColumn + dx;
            const int r = slotRow + dy;
            if (!isOnMap(world, c, r))
                continue;
            const float score = cellScore(world, member, pathType, c, r);
            if (score > best && occupancyFor(world, member, c, r) == 0 && isSafeFor(world, member, c, r)) {
                best = score;
                column = c;
                row = r;
            }
        }
    }
}

void Formation::addFacingWaypoints(Unit& member, int defendX, int defendY, int faceX, int faceY,
                                   const World& world) const
{
    // Each point is used only if it lies on the map, so -1 coordinates add no facing order.
    if (isOnMap(world, defendX, defendY))
        member.addWaypoint(ORDER_DEFEND, true, defendX, defendY, 0.0f);
    if (isOnMap(world, faceX, faceY))
        member.addWaypoint(ORDER_ROTATE, true, faceX, faceY, 0.0f);
}

// While deploying, a member given a point to defend (or any of the computer's defenders)
// takes the best firing position near its slot that covers it.
void Formation::takeBattlePosition(Unit& member, int defendX, int defendY, World& world)
{
    // Every deploying member gets this facing reset, even one that neither defends nor is a
    // computer defender.
    member.setFacingOrder(world, -1.0f);
    const bool defends = isOnMap(world, defendX, defendY);
    const bool computerDefender =
        world.computerOpponent && member.side == SIDE_B && world.mission == MISSION_ADVANCE;
    if (!defends && !computerDefender)
        return;
    // Immobilised members keep their cell and only get a facing.
    if (!member.immobilised) {
        // A computer defender without a defend point looks from its own cell.
        const int lookX = defends ? defendX : member.cellX;
        const int lookY = defends ? defendY : member.cellY;
        const std::array<int, 4>& zone = deploymentZone(world);
        int column = member.cellX;
        int row = member.cellY;
        world.findBattlePosition(member, column, row, member.cellX, member.cellY, lookX, lookY, zone[0], zone[1],
                                 zone[2], zone[3], spacingCells[static_cast<std::size_t>(spacing)], false);
        world.placeUnitOnCell(member, column, row);
    }
    // Only side A members, or any side when there is no computer opponent, face the formation
    // heading afterwards.
    if (defends && (member.side == SIDE_A || !world.computerOpponent))
        member.setFacingOrder(world, heading);
}

const std::array<int, 4>& Formation::deploymentZone(const World& world) const
{
    // Recon groups deploy in their side's recon zone, and every other group type in the main zone.
    if (side == SIDE_A)
        return isRecon(groupType) ? world.reconZoneA : world.zoneA;
    return isRecon(groupType) ? world.reconZoneB : world.zoneB;
}

int Formation::clampSlotColumn(int column, const World& world) const
{
    if (world.mode == GAMEMODE_DEPLOYMENT) {
        const std::array<int, 4>& zone = deploymentZone(world);
        // The upper bound never drops below the lower one. An empty zone such as columns [5, 5)
        // clamps every column to 5.
        return std::clamp(column, zone[0], std::max(zone[0], zone[2] - 1));
    }
    // A zero-width map clamps every column to 0.
    return std::clamp(column, 0, std::max(0, world.mapWidth - 1));
}

int Formation::clampSlotRow(int row, const World& world) const
{
    if (world.mode == GAMEMODE_DEPLOYMENT) {
        const std::array<int, 4>& zone = deploymentZone(world);
        return std::clamp(row, zone[1], std::max(zone[1], zone[3] - 1));
    }
    // A zero-height map clamps every row to 0.
    return std::clamp(row, 0, std::max(0, world.mapHeight - 1));
}
