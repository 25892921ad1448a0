// Deployment: the sides' first facing, battle positions, units put on cells and the player's deployment drag.

#include "database/database_words.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDaylightSight = 4000.0f;  // metres
constexpr int kPlacementTries = 10;

// Side A faces the edge opposite its own; side B the other way.
float facingOfSide(int edge, bool sideA)
{
    float heading = 0.0f;
    switch (edge) {
    case EDGE_WEST: heading = 90.0f; break;
    case EDGE_NORTH: heading = 180.0f; break;
    case EDGE_SOUTH: heading = 0.0f; break;
    case EDGE_EAST: heading = 270.0f; break;
    default: break;
    }
    return sideA ? heading : std::fmod(heading + 180.0f, 360.0f);
}

float wrapDegrees(float degrees)
{
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}

bool isRecon(const Formation* formation)
{
    return formation && (formation->groupType == GROUPTYPE_RECON_MECH || formation->groupType == GROUPTYPE_RECON_INF);
}

// -1, 0 or +1: a step drawn first, its sign from the next draw.
int randomStep()
{
    const int step = platform::rand() % 2;
    return platform::rand() % 2 == 1 ? -step : step;
}

bool isInside(const std::array<int, 4>& zone, int column, int row)
{
    return zone[0] <= column && column < zone[2] && zone[1] <= row && row < zone[3];
}

// The height a unit looks from on the cell: what stands on a building, else 2 m.
int viewerHeight(const World& world, int column, int row)
{
    const std::uint8_t terrain = world.cells[row][column].terrain;
    return world.terrainTypes.isBuilding[terrain] ? world.terrainTypes.objectHeight[terrain] : 2;
}

bool closedFor(const World& world, const Unit& unit, int column, int row)
{
    return occupancyAt(world, unit.side, column, row, unit.isVehicle != 0, unit.effectiveMaxSpeed()) != 0;
}

// What a cell offers a unit that is to watch the look cell from it.
struct Position {
    float sight = 0.0f;
    float cover = 0.0f;
    float concealment = 0.0f;
    bool prepared = false;
    float distance = 0.0f;
};

class BattlePositionSearch {
public:
    BattlePositionSearch(World& world, const Unit& unit, int lookColumn, int lookRow, bool ignoreSight)
        : world_(world), unit_(unit), lookColumn_(lookColumn), lookRow_(lookRow), ignoreSight_(ignoreSight)
    {
    }

    Position at(int column, int row, float distanceInCells)
    {
        Position position;
        position.distance = distanceInCells;
        if (!isOnMap(world_, column, row))
            return position;
        const std::uint8_t terrain = world_.cells[row][column].terrain;
        position.cover = world_.terrainTypes.cover[terrain];
        position.concealment = world_.terrainTypes.concealment[terrain];
        position.prepared = hasPreparedPosition(world_, unit_, column, row);
        position.sight = sightScore(column, row);
        return position;
    }

    // Whether the candidate replaces the best so far; equal ones never do.
    bool isBetter(const Position& candidate, const Position& best) const
    {
        if (!ignoreSight_ && candidate.sight > 0.0f && best.sight == 0.0f)
            return true;
        if (!ignoreSight_ && candidate.sight == 0.0f && best.sight > 0.0f)
            return false;
        if (candidate.cover != best.cover)
            return candidate.cover > best.cover;
        if (candidate.concealment != best.concealment)
            return candidate.concealment > best.concealment;
        if (world_.mode == GAMEMODE_DEPLOYMENT && candidate.prepared && !best.prepared)
            return true;
        return candidate.distance < best.distance;
    }

    bool isCandidate(int column, int row) const
    {
        if (knownObstacleLevel(world_, column, row, unit_.side, unit_.isVehicle != 0) != 0 ||
            isKnownContaminated(world_, column, row, unit_.side) || world_.cells[row][column].fire)
            return false;
        return mayStandOn(column, row);
    }

    // The unit's own cell, the one it drives to, or one its side's layers leave open to it.
    bool mayStandOn(int column, int row) const
    {
        const bool ownCell = (column == unit_.cellX && row == unit_.cellY) ||
                             (column == unit_.pathCellX && row == unit_.pathCellY);
        return ownCell || !closedFor(world_, unit_, column, row);
    }

private:
    // What is left of the line of sight to the look cell over the distance, smoke left out.
    float sightScore(int column, int row)
    {
        if (ignoreSight_ || !isOnMap(world_, lookColumn_, lookRow_))
            return 0.0f;
        const float metres = distance(static_cast<float>(column), static_cast<float>(row),
                                      static_cast<float>(lookColumn_), static_cast<float>(lookRow_)) *
                             kMetresPerCell;
        if (metres > unit_.sightRange && metres > kDaylightSight)
            return 0.0f;
        const float line = lineOfSight(world_, column, row, viewerHeight(world_, column, row), lookColumn_, lookRow_,
                                       viewerHeight(world_, lookColumn_, lookRow_), true);
        const float attenuation = std::min(world_.groundAttenuation, unit_.sightFactor);
        return std::max(line - attenuation * metres, 0.0f);
    }

    World& world_;
    const Unit& unit_;
    int lookColumn_;
    int lookRow_;
    bool ignoreSight_;
};

}  // namespace

void World::setInitialFacing()
{
    // By the side that owns the unit: a team carried faces the enemy with its side, as it
    // will once it dismounts.
    for (auto& unit : units) {
        const float facing = facingOfSide(playerStartEdge, unit->ownerIsSideA != 0);
        unit->desiredHullHeading = facing;
        unit->applyHullHeading();
        unit->setDesiredTurretHeading(facing);
        unit->applyTurretHeading();
    }
    for (auto& formation : formations)
        formation->heading = facingOfSide(playerStartEdge, formation->side == SIDE_A);
}

void World::findBattlePosition(const Unit& unit, int& outColumn, int& outRow, int column, int row, int lookColumn,
                               int lookRow, int x1, int y1, int x2, int y2, int radius, bool ignoreSight)
{
    BattlePositionSearch search(*this, unit, lookColumn, lookRow, ignoreSight);
    // Kept when nothing better is found: the start cell clamped into the bounds where the
    // unit may stand, else its own. A unit that cannot move, put in a building, would stay
    // there, and every later save of the battle would be refused.
    outColumn = std::clamp(column, x1, std::max(x1, x2 - 1));
    outRow = std::clamp(row, y1, std::max(y1, y2 - 1));
    if (!search.mayStandOn(outColumn, outRow)) {
        outColumn = unit.cellX;
        outRow = unit.cellY;
    }
    const float lookDistance = distance(static_cast<float>(column), static_cast<float>(row),
                                        static_cast<float>(lookColumn), static_cast<float>(lookRow));
    Position best = search.at(column, row, lookDistance);
    // A dug-in unit keeps its hole while it sees what it watches.
    if (mode == GAMEMODE_BATTLE && unit.coverState == COVER_DUG_IN && (ignoreSight || best.sight > 0.0f))
        return;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int c = column + dx;
            const int r = row + dy;
            if (dx * dx + dy * dy > radius * radius || c < x1 || c >= x2 || r < y1 || r >= y2 ||
                !isOnMap(*this, c, r) || !search.isCandidate(c, r))
                continue;
            const Position candidate =
                search.at(c, r, distance(0.0f, 0.0f, static_cast<float>(dx), static_cast<float>(dy)));
            if (search.isBetter(candidate, best)) {
                best = candidate;
                outColumn = c;
                outRow = r;
            }
        }
    }
}

void World::placeUnitOnCell(Unit& unit, int column, int row)
{
    if (!isOnMap(*this, column, row))
        return;
    hqLineTimer = 0.0f;
    unit.setFacingOrder(*this, -1.0f);
    unit.areaTargetX = -2;
    unit.areaTargetY = -2;
    const bool seen = unit.isSeenByEnemy();
    const bool vehicle = unit.isVehicle != 0;
    openCellUnlessHeld(*this, unit, unit.cellX, unit.cellY);
    unit.placeOnCell(*this, column, row);
    unit.snapToCellCentre();
    updateCellOccupancy(*this, column, row, 1, unit.side, seen, vehicle);
    const std::uint8_t terrain = cells[row][column].terrain;
    unit.setTerrainSpeedFactor(terrainTypes.effectiveSpeedFactor[terrain][vehicle ? 1 : 0], *this);
    unit.destX = column;
    unit.destY = row;
    unit.defiladeHeading = -1.0f;
    unit.coverState = hasPreparedPosition(*this, unit, column, row) ? COVER_DUG_IN : COVER_NONE;
}

// Units whose new cell would leave their zone stay; a taken cell is swapped for a random
// neighbour up to ten times.
void World::moveSelectedInDeployment(int dx, int dy)
{
    endUnsavedExitOffer();
    for (auto& owned : units) {
        Unit& unit = *owned;
        if (!unit.selected || unit.side != SIDE_A || unit.immobilised)
            continue;
        const std::array<int, 4>& zone = isRecon(unit.formation) ? reconZoneA : zoneA;
        int column = unit.cellX + dx;
        int row = unit.cellY + dy;
        if (!isInside(zone, column, row))
            continue;
        for (int tries = 0; tries < kPlacementTries && closedFor(*this, unit, column, row); ++tries) {
            column = std::clamp(column + randomStep(), zone[0], zone[2] - 1);
            row = std::clamp(row + randomStep(), zone[1], zone[3] - 1);
        }
        if (closedFor(*this, unit, column, row))
            continue;
        unit.formationPaced = 0;
        unit.followsFormation = 0;
        unit.setPassengerFollowsFormation(false);
        unit.resetTurret(*this);
        placeUnitOnCell(unit, column, row);
        if (!unit.hasWaypoint())
            continue;
        const Unit::WaypointSlot& next = unit.waypoints[0];
        float heading = bearing(unit.posX, unit.posY, cellCentre(next.x), cellCentre(next.y));
        if (next.type == ORDER_REVERSE)
            heading = wrapDegrees(heading + 180.0f);
        unit.desiredHullHeading = heading;
        unit.applyHullHeading();
        unit.setDesiredTurretHeading(heading);
        unit.applyTurretHeading();
    }
    for (auto& formation : formations) {
        if (!formation->selected || formation->side != SIDE_A)
            continue;
        const std::array<int, 4>& zone = isRecon(formation.get()) ? reconZoneA : zoneA;
        const int column = formation->cellX + dx;
        const int row = formation->cellY + dy;
        if (!isInside(zone, column, row))
            continue;
        const Waypoint& next = formation->waypoints.front();
        if (next.type != ORDER_NONE) {
            float heading = bearing(cellCentre(column), cellCentre(row), cellCentre(next.x), cellCentre(next.y));
            if (next.type == ORDER_REVERSE)
                heading = wrapDegrees(heading + 180.0f);
            formation->heading = heading;
        }
        formation->deployAt(column, row, -1, -1, false, *this);
    }
}
