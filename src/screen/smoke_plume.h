// The smoke plume of a burning wreck: its ring of puffs, burn time, glow, drawing and battle-file record.
#pragma once

#include "platform/geometry.h"
#include "platform/sprite.h"
#include "screen/wind_drift.h"

#include <array>
#include <cstdint>

class World;
struct ScreenView;

// The smoke column of a burning wreck (or a plume of a given lifetime): a ring of 30
// puffs that rise, drift with the wind and fade. Owned by World::smokePlumes.
class SmokePlume {
public:
    // A lifetime of 0 is a burning wreck: it burns (1 - intensity / 2) x 1500 + 300 s and,
    // when that is longer than 900 s, leaves a static glow burning the excess.
    SmokePlume(World& world, float x, float y, float intensity, float lifetime);
    SmokePlume() = default;  // to be filled from a battle file, then restoreSprites

    // The plume's own sprite, made on the World's window (none without one).
    void restoreSprites(World& world);

    // One frame of game time; false once it has stopped emitting and its last puff faded.
    bool update(float dt);

    // Every live puff, oldest slot last. A wreck's puffs glow from yellow-red to black as
    // they cool; a plume of fixed lifetime takes the frame's light colour.
    void draw(const ScreenView& view, platform::Colorf light);

    struct Puff {
        float alpha = 1.0f;
        float size = 1.0f;
        float offsetX = 0.0f;  // pixels from the plume, downwind
        float offsetY = 0.0f;
        float heat = 0.0f;
        float angle = 0.0f;
        std::uint8_t alive = 0;

        template <class A>
        void fields(A& a)
        {
            a.field(alpha);
            a.field(size);
            a.field(offsetX);
            a.field(offsetY);
            a.field(heat);
            a.field(angle);
            a.field(alive);
        }
    };

    platform::Sprite sprite;  // "damagesmoke1", the plume's own
    float x = 0.0f;
    float y = 0.0f;
    float emitInterval = 0.25f;
    float emitTimer = 0.0f;
    std::int16_t nextPuff = 0;  // the slot the next puff takes
    float intensity = 0.0f;  // grows while it burns, at most 2
    float fadeRate = 0.0f;   // alpha each puff loses per second
    float driftX = 0.0f;     // pixels per second
    float driftY = 0.0f;
    std::array<Puff, 30> puffs{};
    float life = 0.0f;  // seconds of emission left
    std::uint8_t fixedLifetime = 0;

    // The battle-file record: 789 bytes.
    template <class A>
    void fields(A& a)
    {
        a.field(x);
        a.field(y);
        a.field(emitInterval);
        a.field(emitTimer);
        a.field(nextPuff);
        a.field(intensity);
        a.field(fadeRate);
        a.field(driftX, "drift", -kFastestPlumeDrift, kFastestPlumeDrift);
        a.field(driftY, "drift", -kFastestPlumeDrift, kFastestPlumeDrift);
        for (Puff& puff : puffs)
            puff.fields(a);
        a.field(life);
        a.field(fixedLifetime);
    }
};
