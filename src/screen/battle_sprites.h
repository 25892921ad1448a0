// The battle sprite set: the resource ids of the battle screen's sprites and images, and the effects' prototype sprites.
#pragma once

#include <string>
#include <vector>

// Slots of World::unitClassSpritesA and World::unitClassSpritesB.
enum UnitClassSprite : int {
    UNIT_CLASS_SPRITE_VEHICLE = 0,
    UNIT_CLASS_SPRITE_TRACKED = 1,
    UNIT_CLASS_SPRITE_WHEELED = 2,
    UNIT_CLASS_SPRITE_HALFTRACKED = 3,
    UNIT_CLASS_SPRITE_INFANTRY = 4,
    UNIT_CLASS_SPRITE_GUN = 5,
    UNIT_CLASS_SPRITE_MORTAR = 6,
};

// Resource ids of World::loadBattleSprites in creation order: its 90 sprites (an id
// may serve several members) and its 3 images. All are looked up in World::resources.
const std::vector<std::string>& battleSpriteIds();
const std::vector<std::string>& battleImageIds();

// Sprites that smoke plumes and cell effects draw with, each object its own copy of the
// World's prototype (World::effectPrototype), in the order of the prototypes.
enum EffectPrototype : int {
    EFFECT_PROTOTYPE_SMOKE_PLUME = 0,
    EFFECT_PROTOTYPE_SMOKE_CELL = 1,
    EFFECT_PROTOTYPE_SMOKE_GRID = 2,
    EFFECT_PROTOTYPE_FIRE_CELL = 3,
};
inline constexpr const char* SMOKE_PLUME_SPRITE_ID = "damagesmoke1";
inline constexpr const char* SMOKE_CELL_SPRITE_ID = "smoke3";
inline constexpr const char* SMOKE_GRID_SPRITE_ID = "mgrid";
inline constexpr const char* FIRE_CELL_SPRITE_ID = "terrainfire";

// The effect sprite slot that draws every flare and every fire's glow.
inline constexpr int FLARE_SPRITE_INDEX = 12;
