// Morale in battle: its loss, the slow tick's test, and the break that makes a unit retreat to cover or rout.
#include "simulation/morale.h"

#include "database/database_words.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "screen/unit_kind.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/command_links.h"
#include "simulation/identification_level.h"
#include "simulation/smoke_dischargers.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "simulation/unit_movement.h"
#include "terrain/occupancy.h"
#include "terrain/spotting.h"

#include <algorithm>

namespace {

// Morale below which a suppressed unit may break, and below which a break may turn
// into a rout: vehicle crews hold on longer.
float breakingPoint(const Unit& unit) { return unit.isVehicle ? 25.0f : 50.0f; }
// For a vehicle both points are 25, so any vehicle that breaks is already below its routing point;
// infantry breaks below 50 but can only be tipped into a rout below 33.333332.
float routingPoint(const Unit& unit) { return unit.isVehicle ? 25.0f : 33.333332f; }

// Foot and mechanised infantry, and engineers of either kind; within this file only endRetreat
// asks, to pick the computer's units that leave their formation.
bool isInfantryFormation(int groupType)
{
    return groupType == GROUPTYPE_INF_FOOT || groupType == GROUPTYPE_INF_MECH ||
           groupType == GROUPTYPE_ENGINEER_INF || groupType == GROUPTYPE_ENGINEER_MECH;
}

// False for a null formation; otherwise a linear search of the members by address.
bool isMemberOf(const Unit& unit, const Formation* formation)
{
    return formation && std::find(formation->members.begin(), formation->members.end(), &unit) !=
                            formation->members.end();
}

// Only records the outcome in pendingMoraleState; applyPendingMoraleState carries it out at the
// end of the frame. Nothing happens without suppression or at or above the breaking point.
void testMorale(World& world, Unit& unit)
{
    if (unit.suppression == 0.0f)
        return;
    const float threshold = breakingPoint(unit);
    if (unit.morale >= threshold)
        return;
    // Lower morale means smaller odds and so a likelier break. Infantry at morale 25 with
    // threshold 50 and a command link fraction of 1: (0.75 + 0.5) * 25 / 50 * 100 = 62.5,
    // truncated to 62, a 1 in 62 chance per tick; with a fraction of 0 it is 37.
    int odds = static_cast<int>((0.75f + 0.5f * commandLinkFraction(unit, world)) * unit.morale / threshold * 100.0f);
    int outcome = MORALE_RETREATING;
    // A team that cannot get away breaks less often, but then it routs.
    if (!unit.isVehicle && (unit.effectiveMaxSpeed() == 0.0f || unit.immobilised)) {
        // Quadrupling makes the break rarer: 62 becomes 248.
        odds *= 4;
        outcome = MORALE_ROUTED;
    }
    // At morale 0 the odds come out 0; the floor of 1 keeps the modulo defined and makes the break
    // certain.
    odds = std::max(odds, 1);
    if (platform::rand() % odds != 0)
        return;
    const float routThreshold = routingPoint(unit);
    // Infantry at morale 20 with a ceiling of 60: (1 - 20 / 33.333332) * (1 - 0.6) * 100 = 0.4 *
    // 0.4 * 100, a 16 percent roll; a vehicle's factor of 25 makes it a quarter of that.
    if (outcome == MORALE_RETREATING && unit.morale < routThreshold) {
        const float chance = (1.0f - unit.morale / routThreshold) * (1.0f - unit.moraleCeiling / 100.0f) *
                             (unit.isVehicle ? 25.0f : 100.0f);
        if (percentRoll(chance))
            outcome = MORALE_ROUTED;
    }
    // A vehicle crew never retreats: it abandons the vehicle or holds.
    if (!unit.isVehicle || outcome == MORALE_ROUTED)
        unit.pendingMoraleState = outcome;
}

void endRetreat(World& world, Unit& unit)
{
    // The retreat ends only once the unit has stopped, its path cell is its destination and no
    // waypoint is left; until then each slow tick leaves it retreating.
    if (unit.moving || unit.pathCellX != unit.destX || unit.pathCellY != unit.destY || unit.hasWaypoint())
        return;
    unit.moraleState = MORALE_STEADY;
    // The computer's infantry regroups no more: it fights on where it stopped.
    if (world.computerOpponent && unit.side == SIDE_B && unit.formation &&
        isInfantryFormation(unit.formation->groupType) && isMemberOf(unit, unit.formation)) {
        unit.releasePassengerFromFormation(world);
        world.releaseFromFormation(unit);
    }
}

// Every comrade who sees the unit break loses heart. Returns whether the unit itself sees
// an enemy that its side has spotted (asked only before a retreat with smoke left).
bool shakeWitnesses(World& world, Unit& unit, bool lookForEnemies)
{
    bool enemySeen = false;
    // The loop runs over every unit even after an enemy is found, so every comrade who sees the
    // break is still shaken.
    for (const auto& other : world.units) {
        if (other.get() == &unit)
            continue;
        if (other->side == unit.side) {
            // Each loses 5, clamped by loseMorale to its own ceiling.
            if (canSpotUnit(*other, world, unit, -1) > 0.0f)
                other->loseMorale(5.0f);
        } else if (lookForEnemies && !enemySeen && other->standsOnMap() && other->isVisibleTo(unit.side) &&
                   canSpotUnit(unit, world, *other, -1) > 0.0f) {
            enemySeen = true;
        }
    }
    return enemySeen;
}

void leaveCells(World& world, Unit& unit)
{
    // Clears the occupant only when it is this unit, so a cell already taken by another is left
    // alone.
    if (isOnMap(world, unit.cellX, unit.cellY) && world.cells[unit.cellY][unit.cellX].occupant == &unit)
        world.cells[unit.cellY][unit.cellX].occupant = nullptr;
    if (unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY)
        openCellUnlessHeld(world, unit, unit.pathCellX, unit.pathCellY);
    // An abandoned vehicle still stands in the way, on its one cell, to either side: nobody
    // is to drive onto it, and it no longer moves to be seen or unseen.
    if (unit.isVehicle)
        updateCellOccupancy(world, unit.cellX, unit.cellY, 1, unit.side, true, true);
    else
        openCellUnlessHeld(world, unit, unit.cellX, unit.cellY);
}

void rout(World& world, Unit& unit)
{
    // Side A's message, the ping and leaveCells all read unit.side, so the side becomes SIDE_NONE
    // only after them, at the end.
    unit.settleInCellStoodIn(world);
    unit.moraleState = MORALE_ROUTED;
    unit.operational = 0;
    unit.followsFormation = 0;
    // The victory pool is deducted only while the battle is undecided.
    if (world.battleResult == 0)
        world.deductVictoryPool(&unit);
    unit.isLeader = 0;
    if (unit.engineChannel) {
        unit.engineChannel.stop();
        // Reset to empty after stopping, so a later check finds no channel.
        unit.engineChannel = {};
    }
    unit.releasePassengerFromFormation(world);
    if (unit.carriedUnitId() != 0)
        unit.orderDismount(true, world);
    unit.boarding = 0;
    unit.dismounting = 0;

    const float column = static_cast<float>(unit.cellX);
    const float row = static_cast<float>(unit.cellY);
    if (unit.side == SIDE_A) {
        const char* text = unit.isVehicle ? "%1%2 is abandoned!" : "%1%2 is routed!";
        world.postMessage(platform::format(text, messageCallsign(unit), unit.name), MESSAGE_COLOR_RED, unit.cellX,
                          unit.cellY);
        world.addMapPing(MESSAGE_COLOR_RED, column, row);
    } else if (unit.visibleToSideA) {
        const char* text = unit.isVehicle ? "Enemy %1 is abandoned!" : "Enemy %1 routed!";
        // The enemy is named only once side A has identified it fully; otherwise its kind is
        // given.
        const std::string known = unit.identifiedBySideA == IDENTIFICATION_FULL ? unit.name : unitKindName(unit);
        world.postMessage(platform::format(text, known), MESSAGE_COLOR_GREEN, unit.cellX, unit.cellY);
        world.addMapPing(MESSAGE_COLOR_GREEN, column, row);
    }
    if (unit.selected)
        unit.clearSelected(world);
    leaveCells(world, unit);
    unit.side = SIDE_NONE;
    unit.targetUnit = nullptr;
    unit.targetAircraft = nullptr;
}

// The cell 4..8 cells from the start towards the unit's own side's edge, on the map.
void retreatCell(const World& world, const Unit& unit, int& column, int& row)
{
    // d is 4..8. With the start edge west, side A at path column 20 and d 6: away is -6, column
    // 14, toward the west edge; side B goes to 26.
    const int d = platform::rand() % 5 + 4;
    const int away = unit.side == SIDE_A ? -d : d;  // side B runs the other way
    column = unit.pathCellX;
    row = unit.pathCellY;
    switch (world.playerStartEdge) {
    case EDGE_WEST: column += away; break;
    case EDGE_EAST: column -= away; break;
    case EDGE_NORTH: row += away; break;
    case EDGE_SOUTH: row -= away; break;
    // An unknown edge leaves the path cell as the retreat cell.
    default: break;
    }
    // std::max keeps the upper bound at least 0 on an empty map, as std::clamp needs its bounds in
    // order.
    column = std::clamp(column, 0, std::max(world.mapWidth - 1, 0));
    row = std::clamp(row, 0, std::max(world.mapHeight - 1, 0));
}

float coverAt(const World& world, int column, int row)
{
    // The cell must be on the map; rows index first.
    return world.terrainTypes.cover[world.cells[row][column].terrain];
}

void retreat(World& world, Unit& unit, bool enemySeen)
{
    unit.moraleState = MORALE_RETREATING;
    unit.stop(world);
    unit.followsFormation = 0;
    unit.setPassengerFollowsFormation(false);
    if (enemySeen && percentRoll(50.0f))
        popSmokeScreen(unit, world);

    int bestColumn = 0;
    int bestRow = 0;
    // If no free cell in the block beats it, the unit heads for this retreat cell itself.
    retreatCell(world, unit, bestColumn, bestRow);
    const float startX = static_cast<float>(unit.pathCellX);
    const float startY = static_cast<float>(unit.pathCellY);
    float bestCover = coverAt(world, bestColumn, bestRow);
    float bestDistance = distance(startX, startY, static_cast<float>(bestColumn), static_cast<float>(bestRow));
    const int centreColumn = bestColumn;
    const int centreRow = bestRow;
    // Only a strictly better cell replaces the best, so the random scan direction decides among
    // cells of equal cover and distance.
    const int columnStep = platform::rand() % 2 == 1 ? -1 : 1;
    const int rowStep = platform::rand() % 2 == 1 ? -1 : 1;
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            const int column = centreColumn + i * columnStep;
            const int row = centreRow + j * rowStep;
            if (!isOnMap(world, column, row))
                continue;
            const float cover = coverAt(world, column, row);
            const float cells = distance(startX, startY, static_cast<float>(column), static_cast<float>(row));
            // More cover wins; equal cover wins only when strictly nearer the start, e.g. distance
            // 6 beats 7.
            const bool better = cover > bestCover || (cover == bestCover && cells < bestDistance);
            if (better &&
                occupancyAt(world, unit.side, column, row, unit.isVehicle != 0, unit.effectiveMaxSpeed()) == 0) {
                bestColumn = column;
                bestRow = row;
                bestCover = cover;
                bestDistance = cells;
            }
        }
    }
    // One fast waypoint; endRetreat makes the unit steady once it arrives there and stops.
    unit.addWaypoint(ORDER_FAST, true, bestColumn, bestRow, 0.0f);
    if (unit.side == SIDE_A) {
        world.postMessage(platform::format("%1%2 is retreating!", messageCallsign(unit), unit.name),
                          MESSAGE_COLOR_YELLOW, unit.cellX, unit.cellY);
        world.addMapPing(MESSAGE_COLOR_YELLOW, static_cast<float>(unit.cellX), static_cast<float>(unit.cellY));
    }
}

}  // namespace

void Unit::loseMorale(float x)
{
    // Kept within [0, moraleCeiling]: morale 12 loses 5 to 7, or 20 to 0; a negative x raises
    // morale, still no higher than the ceiling.
    morale = std::clamp(morale - x, 0.0f, std::max(moraleCeiling, 0.0f));
}

void Unit::loseMoraleCeiling(float x)
{
    // The ceiling is kept within [0, moraleInitial] and morale is pulled under it: initial 80,
    // ceiling 60, morale 55, x 10 gives ceiling 50, morale 50.
    moraleCeiling = std::clamp(moraleCeiling - x, 0.0f, std::max(moraleInitial, 0.0f));
    morale = std::min(morale, moraleCeiling);
}

void moraleTick(World& world, Unit& unit)
{
    // A routed unit is left as it is.
    if (unit.moraleState == MORALE_STEADY)
        testMorale(world, unit);
    else if (unit.moraleState == MORALE_RETREATING)
        endRetreat(world, unit);
}

void applyPendingMoraleState(World& world, Unit& unit)
{
    const int pending = unit.pendingMoraleState;
    // A non-operational unit keeps its pending state untouched.
    if (!unit.operational || (pending != MORALE_RETREATING && pending != MORALE_ROUTED))
        return;
    // Enemies are looked for only before a retreat with smoke left, the only case that uses the
    // answer.
    const bool lookForEnemies = pending == MORALE_RETREATING && unit.smokeScreens > 0;
    // Runs before rout, which clears the unit's side that shakeWitnesses compares against.
    const bool enemySeen = shakeWitnesses(world, unit, lookForEnemies);
    if (pending == MORALE_ROUTED)
        rout(world, unit);
    else
        retreat(world, unit, enemySeen);
    // Cleared so the next frame does not apply the break again.
    unit.pendingMoraleState = MORALE_STEADY;
}
