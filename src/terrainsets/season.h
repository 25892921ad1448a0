// The scenario's seasons, which choose the terrain sprite set of the battle.
#pragma once

#include <cstdint>

// The scenario's season (World::terrain): it chooses the terrain sprite set of the battle.
enum Season : int {
    SEASON_SUMMER = 1,
    SEASON_WINTER = 2,
    SEASON_JUNGLE = 3,
    SEASON_DESERT = 4,
    SEASON_AUTUMN = 5,
    SEASON_BARREN = 6,
};

constexpr int SEASON_COUNT = 6;

constexpr bool isSeason(std::int32_t value) { return value >= SEASON_SUMMER && value <= SEASON_BARREN; }
