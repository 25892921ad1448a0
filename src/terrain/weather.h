// The wind's strengths and its random draw, and the season's dust factor.
#pragma once

#include "terrainsets/season.h"  // SEASON_*, the values of World::terrain

class World;

enum WindStrength : int {
    WINDSTRENGTH_CALM = 0,
    WINDSTRENGTH_WEAK = 1,
    WINDSTRENGTH_MEDIUM = 2,
    WINDSTRENGTH_STRONG = 3,
};

// Where the wind blows from (World::windDirection); World::compassNames names each.
enum WindDirection : int {
    WIND_FROM_WEST = 1,
    WIND_FROM_NORTH = 2,
    WIND_FROM_SOUTH = 3,
    WIND_FROM_EAST = 4,
    WIND_FROM_NORTH_WEST = 5,
    WIND_FROM_NORTH_EAST = 6,
    WIND_FROM_SOUTH_EAST = 7,
    WIND_FROM_SOUTH_WEST = 8,
};

// Draws World::windStrength (0..3) and World::windDirection (1..8) from the game's
// random generator.
void randomizeWind(World& world);

// World::dustFactor: 2.0 on desert maps, 0.1 in the other seasons; an unknown season
// leaves it as it is.
void setDustFactor(World& world);
