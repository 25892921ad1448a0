// The occupancy layers: which cells each side's units and vehicles may enter, and what the sides know lies on a cell.
#include "terrain/occupancy.h"

#include "screen/cell_effect.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_layers.h"

namespace {

// SIDE_NONE follows both sides' rules, and passengers follow their own side's.
bool followsSideARules(int side) { return side == SIDE_NONE || side == SIDE_A || side == SIDE_A_PASSENGER; }
bool followsSideBRules(int side) { return side == SIDE_NONE || side == SIDE_B || side == SIDE_B_PASSENGER; }

struct OccupancyPair {
    GridLayer<std::uint8_t>& occupied;
    GridLayer<std::uint8_t>& blocked;
};

// Closes both layers on each on-map neighbour of a bridge cell that is not road, bridge or
// railroad, so only those approaches to the bridge stay open.
void closeBridgeApproaches(const World& world, int column, int row, GridLayer<std::uint8_t>& occupied,
                           GridLayer<std::uint8_t>& blocked)
{
    const TerrainTypeTable& table = world.terrainTypes;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if ((r == row && c == column) || !isOnMap(world, c, r))
                continue;
            const std::uint8_t code = world.cells[r][c].terrain;
            if (!table.isRoad[code] && !table.isBridge[code] && code != TERRAIN_RAILROAD)
                occupied[c][r] = blocked[c][r] = 1;
        }
    }
}

// One side's rule: its own pair always follows the unit, the other side's pair only
// while that side sees it. Neither ever opens below the terrain's own layers: a cell the
// terrain closes (a building to vehicles, beside a bridge, a code without a row) stays
// closed to both sides whoever lets go of it.
void applyOccupancy(World& world, int column, int row, std::uint8_t value, bool seen, OccupancyPair own,
                    OccupancyPair other)
{
    // With value 1 and the unit unseen, the own pair becomes 1 and the other side's pair keeps
    // only the terrain's value.
    const std::uint8_t terrainOccupied = world.occupiedAny[column][row];
    const std::uint8_t terrainBlocked = world.blockedAny[column][row];
    own.occupied[column][row] = (terrainOccupied || value) ? 1 : 0;
    own.blocked[column][row] = (terrainBlocked || value) ? 1 : 0;
    const std::uint8_t shown = seen ? value : 0;
    other.occupied[column][row] = (terrainOccupied || shown) ? 1 : 0;
    other.blocked[column][row] = (terrainBlocked || shown) ? 1 : 0;
}

}  // namespace

// The layers are indexed [column][row] and sized by the grid's inner and outer counts.
void markTerrainLayers(const World& world, GridLayer<std::uint8_t>& occupied, GridLayer<std::uint8_t>& blocked)
{
    const TerrainTypeTable& table = world.terrainTypes;
    const int width = world.cells.innerCount();
    const int height = world.cells.outerCount();
    occupied.allocate(width, height);
    blocked.allocate(width, height);
    // Row by row, as the cells lie in memory: a cell's record is wider than a cache line,
    // and column by column each read would fetch a line from far off.
    for (int row = 0; row < height; ++row) {
        const MapCell* cells = world.cells[row];
        for (int column = 0; column < width; ++column) {
            const std::uint8_t code = cells[column].terrain;
            occupied[column][row] = table.initialOccupied[code];
            blocked[column][row] = table.initialBlocked[code];
        }
    }
    // The bridge pass runs after every cell has its initial value, so a closed approach in a later
    // row is not overwritten by that row's own value.
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (table.isBridge[world.cells[row][column].terrain])
                closeBridgeApproaches(world, column, row, occupied, blocked);
        }
    }
}

void initOccupancyLayers(World& world)
{
    markTerrainChanged(world);
    markTerrainLayers(world, world.occupiedAny, world.blockedAny);
    // Both sides start as copies of the terrain layers, which applyOccupancy also keeps as the
    // floor.
    world.occupiedA = world.occupiedB = world.occupiedAny;
    world.blockedA = world.blockedB = world.blockedAny;
}

void updateCellOccupancy(World& world, int column, int row, std::uint8_t value, int side, bool seenByOtherSide,
                         [[maybe_unused]] bool isVehicle)
{
    // Off-map cells are ignored, and isVehicle plays no part.
    if (!isOnMap(world, column, row))
        return;
    const OccupancyPair sideA{world.occupiedA, world.blockedA};
    const OccupancyPair sideB{world.occupiedB, world.blockedB};
    if (followsSideARules(side))
        applyOccupancy(world, column, row, value, seenByOtherSide, sideA, sideB);
    if (followsSideBRules(side))
        applyOccupancy(world, column, row, value, seenByOtherSide, sideB, sideA);
}

// Vehicles and units that cannot move read the blocked layer, the rest the occupied one; because
// the speed test is negated, a NaN speed also counts as unable to move.
bool readsBlockedLayer(bool isVehicle, float maxSpeed) { return isVehicle || !(maxSpeed > 0.0f); }

bool readsBlockedLayer(const Unit& unit) { return readsBlockedLayer(unit.isVehicle != 0, unit.effectiveMaxSpeed()); }

std::uint8_t occupancyAt(const World& world, int side, int column, int row, bool isVehicle, float maxSpeed)
{
    // Off the map counts as taken, a sideless caller sees nothing taken, and any side value below
    // SIDE_B reads side A's layers.
    if (!isOnMap(world, column, row))
        return 1;
    if (side == SIDE_NONE)
        return 0;
    const bool sideA = side < SIDE_B;
    if (readsBlockedLayer(isVehicle, maxSpeed))
        return (sideA ? world.blockedA : world.blockedB)[column][row];
    return (sideA ? world.occupiedA : world.occupiedB)[column][row];
}

bool isCellTakenFor(const World& world, const Unit& unit, int column, int row)
{
    const bool vehicle = unit.isVehicle != 0;
    const float topSpeed = unit.effectiveMaxSpeed();
    // Taken when either side's layer has it, whatever the unit's own side; the layer read depends
    // on whether the unit moves as a vehicle or cannot move.
    return occupancyAt(world, SIDE_A, column, row, vehicle, topSpeed) ||
           occupancyAt(world, SIDE_B, column, row, vehicle, topSpeed);
}

bool isCellOpenForSide(const World& world, int column, int row, int side)
{
    if (!isOnMap(world, column, row))
        return false;
    const std::uint8_t code = world.cells[row][column].terrain;
    // Buildings and water are never open, even to a sideless caller; otherwise the side's blocked
    // layer decides.
    if (world.terrainTypes.isBuilding[code] || world.terrainTypes.isWater[code])
        return false;
    if (side == SIDE_NONE)
        return true;
    return (side < SIDE_B ? world.blockedA : world.blockedB)[column][row] == 0;
}

// Returns 0 for an off-map cell, no obstacle, or one the side does not know; 1 for a known
// obstacle that does not stop this mover; 2 when it does. Mines stop everyone, anti-tank obstacles
// stop vehicles and wire stops non-vehicles. Only SIDE_A and SIDE_B can know an obstacle.
int knownObstacleLevel(const World& world, int column, int row, int side, bool isVehicle)
{
    if (!isOnMap(world, column, row))
        return 0;
    const Obstacle* obstacle = world.cells[row][column].obstacle;
    if (obstacle == nullptr)
        return 0;
    const bool known = (side == SIDE_A && obstacle->knownToA) || (side == SIDE_B && obstacle->knownToB);
    if (!known)
        return 0;
    const bool stopsMover = obstacle->type == OBSTACLE_MINES || (obstacle->type == OBSTACLE_AT && isVehicle) ||
                            (obstacle->type == OBSTACLE_WIRE && !isVehicle);
    return stopsMover ? 2 : 1;
}

bool isKnownContaminated(const World& world, int column, int row, int side)
{
    if (!isOnMap(world, column, row))
        return false;
    const CellEffect* effect = world.cells[row][column].contamination;
    if (effect == nullptr)
        return false;
    // Only SIDE_A and SIDE_B can know of contamination; any other side value gets false.
    return (side == SIDE_A && effect->knownToSideA) || (side == SIDE_B && effect->knownToSideB);
}

bool hasPreparedPosition(const World& world, const Unit& unit, int column, int row)
{
    // True only for a unit that is not a fortification, on a cell that is not water, road,
    // building, bridge or railroad, while a defence level is set, and only for side A in a defend
    // mission or side B in an advance.
    if (unit.isFortification || !isOnMap(world, column, row))
        return false;
    const TerrainTypeTable& table = world.terrainTypes;
    const std::uint8_t code = world.cells[row][column].terrain;
    if (table.isWater[code] || table.isRoad[code] || table.isBuilding[code] || table.isBridge[code] ||
        code == TERRAIN_RAILROAD)
        return false;
    if (world.defence == DEFENCE_NONE)
        return false;
    return (unit.side == SIDE_A && world.mission == MISSION_DEFEND) ||
           (unit.side == SIDE_B && world.mission == MISSION_ADVANCE);
}

bool sideBUnitNear(const World& world, int column, int row, int half)
{
    // Checks a square of 2 x half + 1 cells a side, skipping off-map cells: half 2 covers 25
    // cells, and half 0 only the cell itself.
    for (int r = row - half; r <= row + half; ++r) {
        for (int c = column - half; c <= column + half; ++c) {
            if (!isOnMap(world, c, r))
                continue;
            const Unit* occupant = world.cells[r][c].occupant;
            if (occupant != nullptr && occupant->side == SIDE_B)
                return true;
        }
    }
    return false;
}
