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

// Draws World::windStrength (0..3) and World::windDirection (1..8) from the game's
// random generator.
void randomizeWind(World& world);

// World::dustFactor: 2.0 on desert maps, 0.1 in the other seasons; an unknown season
// leaves it as it is.
void setDustFactor(World& world);
