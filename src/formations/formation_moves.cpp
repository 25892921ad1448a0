#include "formations/formation.h"

#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kRowLength = 5;
constexpr int kSearchRadius = 6;

bool isFreeFor(const World& world, const Unit& unit, int column, int row)
{
    if (!isOnMap(world, column, row))
        return false;
    const MapCell& cell = world.cells[row][column];
    return (cell.occupant == nullptr || cell.occupant == &unit) &&
           !occupancyAt(world, unit.side, column, row, unit.isVehicle != 0, unit.isVehicle ? 1.0f : 0.0f) &&
           !world.terrainTypes.isWater[cell.terrain];
}

// The nearest free cell to (column, row), ring by ring; false when none is near.
bool nearestFreeCell(const World& world, const Unit& unit, int& column, int& row)
{
    for (int radius = 0; radius <= kSearchRadius; ++radius) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != radius || !isFreeFor(world, unit, column + dx, row + dy))
                    continue;
                column += dx;
                row += dy;
                return true;
            }
        }
    }
    return false;
}

void moveUnit(World& world, Unit& unit, int column, int row)
{
    updateCellOccupancy(world, unit.cellX, unit.cellY, 0, unit.side, false, unit.isVehicle != 0);
    unit.placeOnCell(world, column, row);
    updateCellOccupancy(world, column, row, 1, unit.side, false, unit.isVehicle != 0);
    if (unit.passenger) {
        unit.passenger->cellX = column;
        unit.passenger->cellY = row;
        unit.passenger->posX = unit.posX;
        unit.passenger->posY = unit.posY;
    }
}

}  // namespace

void Formation::deployAt(int column, int row, int, int, bool, World& world)
{
    // The front runs north-south when the sides face each other across the width.
    const bool frontAlongRows = world.playerStartEdge == 2 || world.playerStartEdge == 3;
    int slot = 0;
    for (Unit* member : members) {
        // Carried teams ride with their vehicle.
        if (!member || (member->side != SIDE_A && member->side != SIDE_B))
            continue;
        const int across = (slot % kRowLength) * 2;
        const int back = (slot / kRowLength) * 2;
        ++slot;
        int targetColumn = column + (frontAlongRows ? across : back);
        int targetRow = row + (frontAlongRows ? back : across);
        if (nearestFreeCell(world, *member, targetColumn, targetRow))
            moveUnit(world, *member, targetColumn, targetRow);
    }
}
