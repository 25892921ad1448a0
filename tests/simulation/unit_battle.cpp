// The unit test battle: open ground in the default armies and date, and units added as the set-up makes them.
#include "simulation/unit_battle.h"

#include "formations/roster_formation.h"
#include "shell/game_modes.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

UnitBattle::UnitBattle() : world(*headless.world)
{
    world.armyA = 1;
    world.armyB = 2;
    world.setScenarioDate(-1, 1985, 6);
    allocateMapGrid(world, 20, 20);
    world.allocatePathBuffers();
    initOccupancyLayers(world);
    setGroundCondition(world, GROUNDCOND_GOOD);
    world.mode = GAMEMODE_BATTLE;
    // A battle under way: both sides still have something to lose.
    world.victoryStartA = world.victoryPoolA = 1000.0f;
    world.victoryStartB = world.victoryPoolB = 1000.0f;
}

Unit& UnitBattle::addUnit(int unitTypeId, int side, int column, int row)
{
    const RosterUnit roster(world, unitTypeId, side, true);
    ++world.lastId;
    auto unit = std::make_unique<Unit>(world, world.lastId, roster, side, false, false, nullptr);
    unit->placeOnCell(world, column, row);
    unit->snapToCellCentre();
    unit->destX = column;
    unit->destY = row;
    (side == SIDE_A ? unit->visibleToSideA : unit->visibleToSideB) = 1;
    updateCellOccupancy(world, column, row, 1, side, false, unit->isVehicle != 0);
    world.units.push_back(std::move(unit));
    return *world.units.back();
}
