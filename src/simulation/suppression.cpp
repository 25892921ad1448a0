// Suppression added to the unit that stands on a cell.
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

void World::addSuppressionAt(int col, int row, float amount)
{
    if (!isOnMap(*this, col, row))
        return;
    if (Unit* unit = cells[row][col].occupant)
        unit->addSuppression(amount);
}
