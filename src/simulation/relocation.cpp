// Idle vehicles moved out of harm's way from an impact, a unit's random relocation, and the screen shake.
#include "shell/world.h"

#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kImpactReach = 60.0f;    // metres around an impact that idle vehicles leave
constexpr float kDugInStays = 30.0f;     // metres beyond which a dug-in vehicle keeps its hole
constexpr float kFacingDistance = 300.0f;  // world units to the point a moved vehicle faces again
// The number of random steps randomRelocation tries before it gives up and leaves the destination
// unchanged.
constexpr int kRelocationSteps = 10;

// An idle vehicle that may be moved out of harm's way.
bool canBeMovedAway(const Unit& unit, float metresFromImpact)
{
    // Only operational vehicles qualify. A dug-in vehicle beyond 30 metres stays put. Otherwise
    // the vehicle must be able to move, must be standing, must have no waypoint and must already
    // be at its destination cell.
    if (!unit.operational || !unit.isVehicle)
        return false;
    if (metresFromImpact > kDugInStays && unit.coverState == COVER_DUG_IN)
        return false;
    return unit.effectiveMaxSpeed() != 0.0f && !unit.immobilised && !unit.moving && !unit.hasWaypoint() &&
           unit.pathCellX == unit.destX && unit.pathCellY == unit.destY;
}

void driveAway(World& world, Unit& unit, float heading, float reach, int order)
{
    // Heading 0 points toward smaller y. For example, heading 90 with reach 100 gives tx = posX +
    // 100 and ty = posY.
    const float radians = heading * kDegreesToRadians;
    const float tx = unit.posX + std::sin(radians) * reach;
    const float ty = unit.posY - std::cos(radians) * reach;
    // The move target is clamped onto the map, so its waypoint is always valid. The facing point
    // is not clamped; when it falls off the map, the rotate waypoint is simply skipped.
    const int targetColumn = std::clamp(cellIndexOf(tx), 0, world.mapWidth - 1);
    const int targetRow = std::clamp(cellIndexOf(ty), 0, world.mapHeight - 1);
    // Once there it turns back to the heading it had.
    const float hull = unit.hullHeading * kDegreesToRadians;
    const int facingColumn = cellIndexOf(tx + std::sin(hull) * kFacingDistance);
    const int facingRow = cellIndexOf(ty - std::cos(hull) * kFacingDistance);
    // Pacing is cleared before the waypoints are queued. The move is queued first and the rotate
    // after it.
    unit.formationPaced = 0;
    unit.addWaypoint(order, true, targetColumn, targetRow, 0.0f);
    if (isOnMap(world, facingColumn, facingRow))
        unit.addWaypoint(ORDER_ROTATE, true, facingColumn, facingRow, 0.0f);
}

// -1, 0 or +1, 0 half the time.
int randomStep()
{
    // The step is 0 half the time, +1 a quarter of the time and -1 a quarter of the time.
    const int step = platform::rand() % 2;
    return platform::rand() % 2 == 1 ? -step : step;
}

}  // namespace

void World::relocateUnitsAwayFrom(float x, float y, int col, int row, bool ownCellOnly)
{
    // Guards against an empty map, which would make the clamps and cell lookups meaningless.
    if (mapWidth <= 0 || mapHeight <= 0)
        return;
    // In own-cell mode, reach 0 gives cellsAround 0, so only the given cell is searched. Otherwise
    // 60 / 30 gives 2, a 5 by 5 block of cells.
    const float reach = ownCellOnly ? 0.0f : kImpactReach;
    const int cellsAround = static_cast<int>(reach / 30.0f);
    // The travel distance in metres is 60 to 89 in own-cell mode and 90 to 179 otherwise. It is
    // drawn once and shared by every unit moved.
    const int drawn = ownCellOnly ? platform::rand() % 30 + 60 : platform::rand() % 90 + 90;
    const float travel = static_cast<float>(drawn) * kWorldUnitsPerMetre;
    for (int r = row - cellsAround; r <= row + cellsAround; ++r) {
        for (int c = col - cellsAround; c <= col + cellsAround; ++c) {
            if (!isOnMap(*this, c, r) || !cells[r][c].occupant)
                continue;
            Unit& unit = *cells[r][c].occupant;
            // In own-cell mode the distance counts as 0, so the reach test always passes and the
            // dug-in rule never applies.
            const float metres = ownCellOnly ? 0.0f : distance(unit.posX, unit.posY, x, y) * kMetresPerWorldUnit;
            if (metres > reach || !canBeMovedAway(unit, metres))
                continue;
            if (ownCellOnly) {
                // Own-cell moves take a random heading at advance pace; moves away from an impact
                // go straight out at fast pace.
                driveAway(*this, unit, static_cast<float>(platform::rand() % 360), travel, ORDER_ADVANCE);
            } else {
                // Adding 180 to the bearing toward the impact points away from it. For example, an
                // impact at bearing 270 gives 450, wrapped to 90.
                float away = bearing(unit.posX, unit.posY, x, y) + 180.0f;
                if (away >= 360.0f)
                    away -= 360.0f;
                driveAway(*this, unit, away, travel, ORDER_FAST);
            }
        }
    }
}

void World::randomRelocation(Unit& unit)
{
    if (mapWidth <= 0 || mapHeight <= 0)
        return;
    // A random walk starts from the current destination. Each step stays clamped to the map, and
    // the first open cell reached becomes the new destination.
    int column = unit.destX;
    int row = unit.destY;
    const bool closedByBlocks = readsBlockedLayer(unit);
    for (int step = 0; step < kRelocationSteps; ++step) {
        column = std::clamp(column + randomStep(), 0, mapWidth - 1);
        row = std::clamp(row + randomStep(), 0, mapHeight - 1);
        bool open = true;
        // Sides from B upward read the B layers, side A reads the A layers, and SIDE_NONE treats
        // every cell as open. The layers are indexed column first.
        if (unit.side >= SIDE_B)
            open = (closedByBlocks ? blockedB : occupiedB)[column][row] == 0;
        else if (unit.side != SIDE_NONE)
            open = (closedByBlocks ? blockedA : occupiedA)[column][row] == 0;
        if (open) {
            unit.destX = column;
            unit.destY = row;
            return;
        }
    }
}

void World::addScreenShake(float amount)
{
    // Shake accumulates and is capped at 100.
    screenShake = std::min(screenShake + amount, 100.0f);
}
