/*
 * Moves the player's selected units around the deployment zone by a fixed offset, and picks a
 * battle position by clamping the start cell into the given bounds.
 */
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>

// Only the start cell and the bounds are used. With column 50 and x1 = 10, x2 = 40, the result is
// 39. When x2 <= x1, the std::max keeps the clamp valid and the result is x1.
void World::findBattlePosition(const Unit&, int& outColumn, int& outRow, int column, int row, int, int, int x1,
                               int y1, int x2, int y2, int, bool)
{
    outColumn = std::clamp(column, x1, std::max(x1, x2 - 1));
    outRow = std::clamp(row, y1, std::max(y1, y2 - 1));
}

namespace {

bool insideZone(const std::array<int, 4>& zone, int column, int row)
{
    // The zone is half-open: x2 and y2 lie one past its last cell.
    return zone[0] <= column && column < zone[2] && zone[1] <= row && row < zone[3];
}

}  // namespace

void World::moveSelectedInDeployment(int columns, int rows)
{
    for (const auto& owned : units) {
        Unit& unit = *owned;
        if (!unit.selected || unit.side != SIDE_A || unit.immobilised)
            continue;
        const int column = unit.cellX + columns;
        const int row = unit.cellY + rows;
        const std::array<int, 4>& zone = unit.isReconUnit() ? reconZoneA : zoneA;
        const bool vehicle = unit.isVehicle != 0;
        // A unit whose target cell is outside its zone, off the map or taken stays where it is; no
        // other cell is tried.
        if (!insideZone(zone, column, row) || !isOnMap(*this, column, row) ||
            occupancyAt(*this, unit.side, column, row, vehicle, unit.effectiveMaxSpeed()))
            continue;
        // Seen and vehicle are read once, so freeing the old cell and taking the new one use the
        // same flags.
        const bool seen = unit.isSeenByEnemy();
        updateCellOccupancy(*this, unit.cellX, unit.cellY, 0, unit.side, seen, vehicle);
        unit.placeOnCell(*this, column, row);
        unit.snapToCellCentre();
        updateCellOccupancy(*this, column, row, 1, unit.side, seen, vehicle);
        // Index 1 holds the vehicle speed factor and 0 the other one, taken from the terrain of
        // the new cell.
        unit.setTerrainSpeedFactor(terrainTypes.effectiveSpeedFactor[cells[row][column].terrain][vehicle ? 1 : 0],
                                   *this);
        unit.destX = column;
        unit.destY = row;
    }
}
