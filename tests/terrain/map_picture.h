// Small hand-drawn maps for the terrain tests: terrain by character, and ground heights.
#pragma once

// Small hand-drawn maps for terrain tests: one character per cell, rows from the top.

#include "shell/world.h"
#include "terrain/map_grid.h"
#include "terrain/terrain_layers.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace map_picture {

inline std::uint8_t terrainOf(char symbol)
{
    switch (symbol) {
    case '.': return TERRAIN_PLAIN;
    case 'g': return TERRAIN_TALL_GRASS;
    case 'S': return TERRAIN_SOFT_SAND;
    case 'h': return TERRAIN_ROUGH;
    case 'f': return TERRAIN_FIELD;
    case 'm': return TERRAIN_BOG;
    case 'w': return TERRAIN_BRUSH;
    case 'd': return TERRAIN_DIRT_ROAD;
    case 'P': return TERRAIN_PAVED;
    case 'R': return TERRAIN_PAVED_ROAD;
    case 'r': return TERRAIN_RAILROAD;
    case '=': return TERRAIN_BRIDGE;
    case '~': return TERRAIN_STREAM;
    case '*': return TERRAIN_STREAM_FROZEN;
    case 'W': return TERRAIN_WATER;
    case 'I': return TERRAIN_WATER_FROZEN;
    case 'T': return TERRAIN_TREES_CONIFEROUS;
    case 'F': return TERRAIN_FOREST_CONIFEROUS;
    case 'J': return TERRAIN_FOREST_JUNGLE;
    case 'b': return 51;  // a small building, 5 m
    case 'B': return 57;  // a large building, 25 m
    default: throw std::invalid_argument(std::string("no terrain for '") + symbol + "'");
    }
}

// Allocates a grid the size of the picture and paints it: flat ground, effective heights
// from the terrain.
inline void paint(World& world, const std::vector<std::string>& rows)
{
    allocateMapGrid(world, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            MapCell& cell = world.cells[row][column];
            cell.terrain = terrainOf(rows[row][column]);
            cell.height = 0;
            cell.effectiveHeight = static_cast<std::int16_t>(world.terrainTypes.objectHeight[cell.terrain]);
        }
    }
    markTerrainChanged(world);
}

// Ground heights in metres, one list per row; effective heights follow.
inline void raise(World& world, const std::vector<std::vector<int>>& heights)
{
    for (int row = 0; row < world.mapHeight; ++row) {
        for (int column = 0; column < world.mapWidth; ++column) {
            MapCell& cell = world.cells[row][column];
            cell.height = static_cast<std::int16_t>(heights[row][column]);
            cell.effectiveHeight =
                static_cast<std::int16_t>(cell.height + world.terrainTypes.objectHeight[cell.terrain]);
        }
    }
    markTerrainChanged(world);
}

}  // namespace map_picture
