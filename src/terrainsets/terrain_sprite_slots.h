// The terrain sprite set's slots: the groups of base, transition and feature pieces and their numbering.
#pragma once

#include "platform/sprite.h"

#include <memory>
#include <span>

// The terrain sprite set lives in 280 slots of the World (World::terrainSprites), in three
// consecutive groups: base, transition and feature. The season tables and the loading use
// the absolute slot numbers; the map cells and the battle screen name a group and an
// index within it. Index 0 of every group means "no piece" and never holds a sprite.

constexpr int TERRAIN_BASE_SPRITE_COUNT = 11;
constexpr int TERRAIN_TRANSITION_SPRITE_COUNT = 211;
constexpr int TERRAIN_FEATURE_SPRITE_COUNT = 58;
constexpr int TERRAIN_SPRITE_SLOT_COUNT =
    TERRAIN_BASE_SPRITE_COUNT + TERRAIN_TRANSITION_SPRITE_COUNT + TERRAIN_FEATURE_SPRITE_COUNT;

constexpr int TERRAIN_BASE_FIRST_SLOT = 0;
constexpr int TERRAIN_TRANSITION_FIRST_SLOT = TERRAIN_BASE_FIRST_SLOT + TERRAIN_BASE_SPRITE_COUNT;
constexpr int TERRAIN_FEATURE_FIRST_SLOT = TERRAIN_TRANSITION_FIRST_SLOT + TERRAIN_TRANSITION_SPRITE_COUNT;

// The transition group after its index 0: seven series (one per neighbouring terrain) of
// 30 shapes, 15 edge and 15 corner combinations.
constexpr int TERRAIN_TRANSITION_SERIES_COUNT = 7;
constexpr int TERRAIN_TRANSITION_SHAPE_COUNT = 30;

// Shape 1..30 of series 0..6.
constexpr int terrainTransitionIndex(int series, int shape)
{
    return TERRAIN_TRANSITION_SHAPE_COUNT * series + shape;
}

enum class TerrainSpriteGroup { Base, Transition, Feature };

constexpr int terrainGroupFirstSlot(TerrainSpriteGroup group)
{
    switch (group) {
    case TerrainSpriteGroup::Base: return TERRAIN_BASE_FIRST_SLOT;
    case TerrainSpriteGroup::Transition: return TERRAIN_TRANSITION_FIRST_SLOT;
    case TerrainSpriteGroup::Feature: return TERRAIN_FEATURE_FIRST_SLOT;
    }
    return 0;
}

constexpr int terrainGroupSize(TerrainSpriteGroup group)
{
    switch (group) {
    case TerrainSpriteGroup::Base: return TERRAIN_BASE_SPRITE_COUNT;
    case TerrainSpriteGroup::Transition: return TERRAIN_TRANSITION_SPRITE_COUNT;
    case TerrainSpriteGroup::Feature: return TERRAIN_FEATURE_SPRITE_COUNT;
    }
    return 0;
}

// The absolute slot of an index within a group (the index must lie inside the group).
constexpr int terrainSpriteSlot(TerrainSpriteGroup group, int index) { return terrainGroupFirstSlot(group) + index; }

// A slot is empty (null) or owns the one sprite of its kind of piece, shared by every cell
// that shows it.
using TerrainSpriteSlot = std::unique_ptr<platform::Sprite>;
using TerrainBaseSprites = std::span<TerrainSpriteSlot, TERRAIN_BASE_SPRITE_COUNT>;
using TerrainTransitionSprites = std::span<TerrainSpriteSlot, TERRAIN_TRANSITION_SPRITE_COUNT>;
using TerrainFeatureSprites = std::span<TerrainSpriteSlot, TERRAIN_FEATURE_SPRITE_COUNT>;
