// What covers a map cell: the kinds of ground, building densities, and their legend colours.
#pragma once

#include <cstdint>

// What covers a map cell, as the terrain image paints it: each kind is one colour of the
// map loader's terrain legend; Houses is an area of buildings whose density is kept
// beside it (the loader places the buildings).
enum class Ground : uint8_t {
    Plain,
    Field,
    SoftSand,
    Rough,
    Bog,
    Brush,
    TreesConiferous,
    TreesDeciduous,
    TreesDeciduousLeafless,
    TreesMixed,
    TreesMixedLeafless,
    TreesBurnt,
    ForestConiferous,
    ForestDeciduous,
    ForestDeciduousLeafless,
    ForestMixed,
    ForestMixedLeafless,
    ForestBurnt,
    ForestJungle,
    Water,
    WaterFrozen,
    Stream,
    StreamFrozen,
    DirtRoad,
    PavedRoad,
    Paved,
    Railroad,
    Bridge,
    Houses,
};

// A building area: class 1 (small houses) .. 4 (city blocks), dense or scattered.
struct Density {
    uint8_t houseClass = 0;  // 0 = no buildings
    bool sparse = false;
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The terrain image colour of a cell.
Rgb legendColour(Ground ground, Density density);

bool isWater(Ground ground);
bool isRoad(Ground ground);   // roads, streets, paved squares and bridges
bool isWoods(Ground ground);  // trees or forest
bool isForest(Ground ground);
