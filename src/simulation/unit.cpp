#include "simulation/unit.h"

#include "shell/world.h"
#include "terrain/map_grid.h"

#include <algorithm>

platform::Pointf Unit::screenPosition(const World& world) const
{
    return {(posX - static_cast<float>(world.viewCol * 48)) * world.zoom + world.viewOffsetX,
            (posY - static_cast<float>(world.viewRow * 48)) * world.zoom + world.viewOffsetY};
}

void Unit::placeOnCell(World& world, int column, int row)
{
    if (isOnMap(world, cellX, cellY) && world.cells[cellY][cellX].occupant == this)
        world.cells[cellY][cellX].occupant = nullptr;
    cellX = column;
    cellY = row;
    posX = static_cast<float>(column * 48 + 24);
    posY = static_cast<float>(row * 48 + 24);
    if (!isOnMap(world, column, row))
        return;
    MapCell& cell = world.cells[row][column];
    cell.occupant = this;
    sightHeight = world.terrainTypes.isBuilding[cell.terrain] ? world.terrainTypes.objectHeight[cell.terrain] : 2;
}

void Unit::addSuppression(float amount)
{
    suppression = std::min(suppression + amount, suppressionMax);
    buttonUp();
}

void Unit::buttonUp()
{
    if (!isVehicle || isFortification || !(suppression > 0.0f))
        return;
    buttonedUp = 1;
    viewArc = 22.5f;
    scanArc = 22.5f;
    unbuttonTimer = 615.0f - morale / 100.0f * 600.0f;
}
