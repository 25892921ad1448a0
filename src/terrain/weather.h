#pragma once

class World;

enum WindStrength : int {
    WINDSTRENGTH_CALM = 0,
    WINDSTRENGTH_WEAK = 1,
    WINDSTRENGTH_MEDIUM = 2,
    WINDSTRENGTH_STRONG = 3,
};

// The map's season (World::terrain): which sprites the map and the units take.
enum Season : int {
    SEASON_SUMMER = 1,
    SEASON_WINTER = 2,
    SEASON_JUNGLE = 3,
    SEASON_DESERT = 4,
    SEASON_AUTUMN = 5,
    SEASON_BARREN = 6,
};

// Draws World::windStrength (0..3) and World::windDirection (1..8) from the game's
// random generator.
void randomizeWind(World& world);

// World::dustFactor: 2.0 on desert maps, 0.1 in the other seasons; an unknown season
// leaves it as it is.
void setDustFactor(World& world);
