// The table of a season's terrain sprite resource ids, by slot.
#pragma once

#include "terrainsets/terrain_sprite_slots.h"

#include <array>
#include <cstdint>
#include <string>

// One season's resource ids of data/graphics/resources.xml, by absolute slot; an empty
// text leaves its slot empty. Every table names 244 sprites; the empty entries stand at
// the same slots in all six.
using TerrainSpriteTable = std::array<std::string, TERRAIN_SPRITE_SLOT_COUNT>;

// The table of a season 1..6 (SEASON_*), or null for any other value.
const TerrainSpriteTable* terrainSpriteIds(std::int32_t season);
