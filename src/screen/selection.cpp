// Clearing side A's selection of units and formations.
#include "formations/formation.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"

void World::deselectAll()
{
    for (const auto& unit : units) {
        if (unit->side == SIDE_A && unit->selected)
            unit->clearSelected(*this);
    }
    for (const auto& formation : formations) {
        if (formation->side == SIDE_A && formation->selected)
            formation->deselect(*this);
    }
    orderMode = 0;
    hideCommandMenu();
    pickedWaypointCol = -1;
    pickedWaypointRow = -1;
}
