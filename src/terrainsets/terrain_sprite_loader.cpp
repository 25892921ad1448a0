// The terrain sprite set made in the World's slots from a season's table, and freed.
#include "terrainsets/terrain_sprite_loader.h"

#include "shell/world.h"

#include <memory>

void TerrainSpriteLoader::loadTerrainSpriteSet(std::int32_t season)
{
    if (const TerrainSpriteTable* table = terrainSpriteIds(season))
        loadTerrainSprites(*table);
}

void TerrainSpriteLoader::loadTerrainSprites(const TerrainSpriteTable& table)
{
    World& world = *world_;
    // Our own handle on the World's drawing surface for this load: every sprite of the set
    // is made on the World's graphic context.
    platform::GraphicContext gc = world.gc;
    const platform::ResourceDocument& resources = world.resources;
    for (int slot = 0; slot < TERRAIN_SPRITE_SLOT_COUNT; ++slot) {
        const std::string& id = table[slot];
        // The slot takes the sprite only once it is whole; assigning also deletes whatever
        // a slot still held, so even a load over a loaded set loses nothing.
        world.terrainSprites[slot] = id.empty() ? nullptr : std::make_unique<platform::Sprite>(gc, id, resources);
    }
}

void TerrainSpriteLoader::freeTerrainSprites()
{
    // Ascending absolute order walks the base, transition and feature groups in turn.
    for (TerrainSpriteSlot& slot : world_->terrainSprites)
        slot.reset();
}
