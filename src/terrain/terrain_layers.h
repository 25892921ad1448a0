// The compact copies of the cells that line of sight and path search walk: a few bytes a cell, in place of the whole cell record.
#pragma once

#include <cstdint>

class World;

// What a line of sight reads of a cell, in 8 bytes (World::sightCells, [row][col]): its
// ground and effective heights, its terrain code (for the obstruction) and the strength
// of the smoke lying on it (0 without smoke).
struct SightCell {
    std::int16_t height = 0;
    std::int16_t effectiveHeight = 0;
    std::uint8_t terrain = 0;
    std::uint8_t spare = 0;
    std::int16_t smoke = 0;
};

// The bit of World::pathCellCodes that marks a cell where a fire, a contamination or an
// obstacle may lie; the low byte is the terrain code.
inline constexpr std::uint16_t PATH_CELL_HAZARD = 0x100;

// The heights or the terrain of the cells were set anew (a map loaded, a grid allocated):
// the copies are made again before the next line or search reads them.
void markTerrainChanged(World& world);

// Makes the copies of the terrain when the cells changed since they were made.
void refreshTerrainLayers(World& world);

// The smoke of the cell as its smoke effect now stands (none when its link is empty).
void noteCellSmoke(World& world, int column, int row);
