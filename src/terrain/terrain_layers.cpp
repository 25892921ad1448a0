// The compact copies of the cells that line of sight and path search walk, made from the cells and kept in step with their smoke.
#include "terrain/terrain_layers.h"

#include "screen/cell_effect.h"
#include "shell/world.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <limits>

namespace {

std::int16_t smokeStrength(const MapCell& cell)
{
    if (cell.smoke == nullptr)
        return 0;
    // A strength from a damaged battle file may lie beyond 0..100; it is kept as far as
    // the layer holds it, which hides the line just as well.
    constexpr int lowest = std::numeric_limits<std::int16_t>::min();
    constexpr int highest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(cell.smoke->percent, lowest, highest));
}

void copySightCells(World& world)
{
    const std::vector<MapCell>& cells = world.cells.elements();
    world.sightCells.allocate(world.cells.outerCount(), world.cells.innerCount());
    std::vector<SightCell>& sight = world.sightCells.elements();
    for (std::size_t i = 0; i < cells.size(); ++i)
        sight[i] = {cells[i].height, cells[i].effectiveHeight, cells[i].terrain, 0, smokeStrength(cells[i])};
}

// The path search's grids are [col][row] with a spare column and row.
void copyPathTerrain(World& world)
{
    const int width = world.cells.innerCount();
    const int height = world.cells.outerCount();
    world.pathCellCodes.allocate(width + 1, height + 1);
    for (int column = 0; column < width; ++column) {
        std::uint16_t* codes = world.pathCellCodes[column];
        for (int row = 0; row < height; ++row)
            codes[row] = world.cells[row][column].terrain;
    }
    world.pathHazards = {};
}

}  // namespace

void markTerrainChanged(World& world)
{
    world.terrainLayersCurrent = false;
}

void refreshTerrainLayers(World& world)
{
    if (world.terrainLayersCurrent)
        return;
    copySightCells(world);
    copyPathTerrain(world);
    world.terrainLayersCurrent = true;
}

void noteCellSmoke(World& world, int column, int row)
{
    if (!world.terrainLayersCurrent || !isOnMap(world, column, row))
        return;
    world.sightCells[row][column].smoke = smokeStrength(world.cells[row][column]);
}
