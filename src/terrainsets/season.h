#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// Why a season read back from a saved battle cannot be resumed, or nothing when it can.
// Only a damaged battle.sce holds another value; resuming it would draw the map from an
// empty sprite set, so the resume stops with this text and returns to the main menu.
std::optional<std::string> savedSeasonFault(std::int32_t season);
