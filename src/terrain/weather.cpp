// The wind drawn at random, and the dust factor of the season.
#include "terrain/weather.h"

#include "platform/random.h"
#include "shell/world.h"

#include <array>

void randomizeWind(World& world)
{
    // The draw order of the directions is part of what a seed reproduces.
    constexpr std::array<int, 8> directions{WIND_FROM_NORTH,      WIND_FROM_NORTH_EAST, WIND_FROM_EAST,
                                           WIND_FROM_SOUTH_EAST, WIND_FROM_SOUTH,      WIND_FROM_SOUTH_WEST,
                                           WIND_FROM_WEST,       WIND_FROM_NORTH_WEST};
    world.windStrength = platform::rand() % 4;
    world.windDirection = directions[platform::rand() % 8];
}

void setDustFactor(World& world)
{
    switch (world.terrain) {
    case SEASON_DESERT:
        world.dustFactor = 2.0f;
        break;
    case SEASON_SUMMER:
    case SEASON_WINTER:
    case SEASON_JUNGLE:
    case SEASON_AUTUMN:
    case SEASON_BARREN:
        world.dustFactor = 0.1f;
        break;
    default:
        break;
    }
}
