// The terrain sprite loader: the set of the scenario's season made in the World's slots, and freed with its battle.
#pragma once

#include "terrainsets/terrain_sprite_ids.h"

#include <cstdint>

class World;

// Creates and deletes the terrain sprite set in the World's slots. The World holds the one
// instance for its whole life; the battle set-up loads the set of the scenario's season
// once per battle and closing the battle frees it, so no sprite outlives its battle.
class TerrainSpriteLoader {
public:
    explicit TerrainSpriteLoader(World& world) : world_(&world) {}

    // Loads the set of a season 1..6 (SEASON_*). Any other value loads nothing and says
    // nothing: a damaged saved season is refused before this, when the battle is resumed.
    void loadTerrainSpriteSet(std::int32_t season);

    // Writes every slot from the table: a new sprite from World::resources on World::gc
    // where the table names an id, empty elsewhere. A missing or unusable resource throws
    // platform::Exception naming it; the slots before it keep their new sprites and the
    // rest keep what they held.
    void loadTerrainSprites(const TerrainSpriteTable& table);

    // Deletes every sprite of the set and leaves all 280 slots empty; harmless on an
    // empty set.
    void freeTerrainSprites();

private:
    World* world_;
};
