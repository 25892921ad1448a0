// The landscape the generator builds a map in: relief, water, settlements and ground, and the distance fields it measures.
#pragma once

#include "grid.h"
#include "ground.h"
#include "random.h"
#include "recipe.h"

#include <vector>

// Where the water of a map runs, before it is painted.
enum class WaterKind : uint8_t { None, River, Stream, Lake };

struct Settlement {
    enum Kind { City, Town, Village };
    Kind kind = Village;
    Cell centre;
    double radius = 4;
};

// Everything the generator knows about one map while it builds it.
struct Landscape {
    explicit Landscape(const MapRecipe& recipe);

    const MapRecipe& recipe;
    Random random;
    Grid<float> height;          // metres
    Grid<WaterKind> water;
    Grid<Ground> ground;
    Grid<Density> density;
    std::vector<Settlement> settlements;

    float lowest = 0, highest = 0;  // height range after the relief is shaped
    // 0 at the lowest ground, 1 at the highest.
    double heightShare(int x, int y) const;
    // Greatest height difference to the four neighbours, metres.
    double slope(int x, int y) const;
};

// Every cell with a river, stream or lake, row by row.
std::vector<Cell> waterCells(const Landscape& land);

// Builds the whole map of a recipe: relief, water, settlements, land cover, railway and
// roads, in that order.
Landscape generateLandscape(const MapRecipe& recipe);

// Distance in cells (eight-neighbour steps, diagonals sqrt 2) from every cell to the
// nearest cell of a set, and which one that is (index into the set), for valleys,
// shores and the spacing of settlements.
struct DistanceField {
    Grid<float> distance;
    Grid<int> nearest;
};
DistanceField distanceFrom(int width, int height, const std::vector<Cell>& sources, float limit);
