// The sprite effect: an explosion, flash, dust cloud, splash or smoke puff that grows and fades, and its battle-file record.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>

class SavedFieldCheck;
class World;
struct ScreenView;

// The types the game starts, by what they show; the value is the type's row of start
// values. Rows without a name here are never started.
enum SpriteEffectType : int {
    SPRITE_EFFECT_NONE = 0,
    SPRITE_EFFECT_DUST = 1,            // behind a moving vehicle
    SPRITE_EFFECT_PLANE_SMOKE = 3,     // an aircraft's trail
    SPRITE_EFFECT_BLAST_DUST = 4,      // the dust of a submunition or chemical burst
    SPRITE_EFFECT_SMOKE_PUFF = 5,      // a muzzle, a mortar burst, a mine, a landing turret
    SPRITE_EFFECT_DAMAGE_SMOKE = 6,    // the trail of a falling aircraft
    SPRITE_EFFECT_DUST_CLOUD = 8,      // a turret landing on desert ground
    SPRITE_EFFECT_SPARK = 9,
    SPRITE_EFFECT_MISSILE_SMOKE = 10,  // a missile's trail
    SPRITE_EFFECT_LARGE_FLASH = 11,    // the impact of a main gun round or a missile
    SPRITE_EFFECT_BURST_FLASH = 12,    // a submunition or chemical burst
    SPRITE_EFFECT_SMALL_FLASH = 13,    // the impact of an autocannon round or a grenade
    SPRITE_EFFECT_MINE_BLAST = 14,
    SPRITE_EFFECT_SHELL_BURST = 16,    // an artillery round or bomb
    SPRITE_EFFECT_SPLASH = 20,
    SPRITE_EFFECT_DEBRIS_DUST = 21,
    SPRITE_EFFECT_BURNING_DEBRIS = 22,
    SPRITE_EFFECT_MEDIUM_FLASH = 23,   // the impact of a medium round or an unguided rocket
    SPRITE_EFFECT_MORTAR_BURST = 24,
};

// An explosion, flash, dust cloud, splash or smoke puff drawn from one sprite. It fades
// in to its peak opacity while it grows, then fades out; it is finished at opacity 0.
// Owned by World::spriteEffects.
class SpriteEffect {
public:
    // Takes the start values of its type (1..24; types 0, 2 and above 24 have none), then
    // multiplies its peak opacity by opacityFactor and its starting size (and the speed of
    // a ring) by sizeFactor.
    SpriteEffect(int type, float x, float y, float opacityFactor, float sizeFactor);
    SpriteEffect() = default;  // to be filled from a battle file

    // One frame of game time; false once the effect has faded out.
    bool update(float dt);

    // With World::effectSprites[spriteIndex]: one sprite, or a copy at every ring angle.
    // Lit effects take the light colour of the frame, unlit ones their own colours.
    void draw(World& world, const ScreenView& view, platform::Colorf light) const;

    int spriteIndex = -1;  // slot of World::effectSprites it is drawn from; -1 for none
    float x = 0.0f;
    float y = 0.0f;
    int type = 0;
    float fadeOutRate = 0.0f;
    float fadeInRate = 0.0f;
    float growthRate = 0.0f;
    float scale = 0.0f;
    std::uint8_t fading = 0;
    float alpha = 0.1f;
    float maxAlpha = 0.0f;
    float maxScale = 0.0f;  // 0: no cap
    std::uint8_t ring = 0;  // drawn as copies on a growing ring
    float ringRadius = 0.0f;
    float ringSpeed = 0.0f;
    // Compass degrees of the ring copies; -1 ends the list.
    std::array<float, 10> ringAngles{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    float angle = 0.0f;
    std::uint8_t unlit = 0;  // drawn in its own colours, not in the light of the frame

    // The rates a loaded record must hold: its type's start values.
    void checkSavedRecord(SavedFieldCheck& check) const;

    // The battle-file record: 99 bytes.
    template <class A>
    void fields(A& a)
    {
        a.field(spriteIndex);
        a.field(x);
        a.field(y);
        a.field(type);
        a.field(fadeOutRate);
        a.field(fadeInRate);
        a.field(growthRate);
        a.field(scale);
        a.field(fading);
        a.field(alpha);
        a.field(maxAlpha);
        a.field(maxScale);
        a.field(ring);
        a.field(ringRadius);
        a.field(ringSpeed);
        for (float& ringAngle : ringAngles)
            a.field(ringAngle);
        a.field(angle);
        a.field(unlit);
    }
};
