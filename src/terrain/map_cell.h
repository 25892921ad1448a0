// One cell of the battle map: terrain, height, light, sprite pieces, and links to what lies on it.
#pragma once

#include "terrain/terrain_type_table.h"

#include <array>
#include <cstdint>

class Unit;
class CellEffect;
class Obstacle;

// One cell of the battle map (kMetresPerCell, kCellSize world units). The links do not own their targets:
// units, cell effects and obstacles belong to the World's containers, and whoever removes
// one clears the cell's link.
struct MapCell {
    std::uint8_t terrain = TERRAIN_PLAIN;
    std::int16_t height = 0;                   // metres above the lowest cell of the battle area
    float light = 0.0f;                        // 0..1
    float shading = 0.0f;                      // hill shading of the elevation image, 0.25..1
    float mapShading = 0.0f;                   // the same shading, for the terrain image
    std::array<float, 4> tint{};               // R, G, B, A of the day phase
    std::array<std::uint8_t, 14> pieces{};     // terrain sprite pieces
    std::int16_t effectiveHeight = 0;          // height + object height of the terrain
    std::uint8_t steep = 0;                    // a neighbour is more than 10 m (12 m diagonally) away
    std::array<std::uint8_t, 3> elevationColour{};
    Unit* occupant = nullptr;
    CellEffect* smoke = nullptr;
    CellEffect* fire = nullptr;
    CellEffect* contamination = nullptr;
    Obstacle* obstacle = nullptr;
};
