// The chosen map loaded from its height and terrain images into the grid, with the height range and the steep cells.
#pragma once

#include <string>

class World;

// The map the player chose: its height and terrain images (uncompressed BMP files of the
// same size) and the image pixel of the battle area's top-left cell. One pixel is one
// cell; the battle area is as large as the allocated grid.
struct MapChoice {
    std::string heightFilePath;
    std::string terrainFilePath;
    int windowColumn = 0;
    int windowRow = 0;
};

// What the player is told of a map the map list took without its terrain image.
inline constexpr const char* kNoTerrainImage =
    "The map's terrain image cannot be read or is not the size of its height image.";

// Loads the chosen map into the allocated grid: heights relative to the lowest cell,
// terrain codes from the legend colours, buildings scattered over the density colours
// (the same map always gets the same buildings), paving of the densest areas, Plain next
// to steep height steps turned Rough, effective heights and the height range. The random
// generator is left seeded from the clock.
//
// Returns an empty text on success. When an image cannot be opened or read (or the map
// has no terrain image), the two images differ in size, or the battle area does not fit
// them, it returns the message to show the player and loads nothing (the cells stay flat
// Plain).
[[nodiscard]] std::string loadMapBitmaps(World& world, const MapChoice& map);

// World::minHeight and World::maxHeight over all cells, and the elevation image's colour
// steps World::elevationTop (at least 64), World::elevationSensitivityMin and
// World::elevationSensitivity.
void computeHeightRange(World& world);

// MapCell::steep of every cell: a neighbour more than 10 m higher or lower, 12 m for a
// diagonal neighbour.
void markSteepCells(World& world);
