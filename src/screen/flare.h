// An illumination flare or a burning wreck's glow: its burn, drift, light for spotting, drawing and battle-file record.
#pragma once

#include "shell/saved_field_check.h"

#include <array>
#include <cstdint>

class World;
struct ScreenView;

// An illumination flare drifting with the wind (burns 60 s), or the static glow of a
// burning wreck (burns the time it is given). It fades in, burns, and fades out once
// burnt out; meanwhile it lights the ground around it for spotting, farther the darker
// the day. Owned by World::flares.
// How long a flare burns, in game seconds: one drifting over the battle, one put on the
// ground. Its light shrinks with the share of it left, so no other may stand.
inline constexpr int kDriftingFlareBurn = 60;
inline constexpr int kFlareBurn = 900;

class Flare {
public:
    Flare(World& world, bool drifting, float x, float y, float burnTime);
    Flare() = default;  // to be filled from a battle file

    // One frame of game time; false once it has burnt out and faded away.
    bool update(float dt, const World& world);

    // The light radius for the daylight: a drifting flare lights its range at night and
    // 75 m by day; a static glow shrinks to 2 m as it burns down and keeps its last
    // radius once burnt out. The drawing scale follows the radius.
    void updateLightRadius(const World& world);

    // World::effectSprites[FLARE_SPRITE_INDEX] in the flare's own flickering colour.
    void draw(World& world, const ScreenView& view) const;
    // The lit circle, shown with the map information.
    void drawLightCircle(World& world, const ScreenView& view) const;

    float x = 0.0f;
    float y = 0.0f;
    int hasSprite = 1;
    float duration = 0.0f;
    float remaining = 0.0f;
    std::uint8_t burntOut = 0;
    float fadeOutRate = 0.2f;
    float fadeInRate = 0.2f;
    float alpha = 0.1f;
    float maxAlpha = 0.0f;
    float speed = 0.0f;    // world units per second before the 0.625 factor
    float heading = 0.0f;  // compass degrees, downwind
    int turnDirection = 0;
    float turnAngle = 0.0f;  // turns while it drifts; nothing else reads it
    float lightRadius = 0.0f;       // metres
    float lightRadiusWorld = 0.0f;  // world units
    float range = 0.0f;             // metres lit at night
    float flickerTimer = 0.05f;
    float angle = 0.0f;
    float scale = 0.0f;
    std::array<float, 4> colour{};  // R, G, B, and the flickering A
    std::uint8_t drifting = 0;

    // The battle-file record: 94 bytes.
    template <class A>
    void fields(A& a)
    {
        a.field(x);
        a.field(y);
        a.field(hasSprite);
        a.field(duration, "burn time", FieldCodes{kDriftingFlareBurn, kFlareBurn});
        a.field(remaining);
        a.field(burntOut);
        a.field(fadeOutRate);
        a.field(fadeInRate);
        a.field(alpha);
        a.field(maxAlpha);
        a.field(speed);
        a.field(heading);
        a.field(turnDirection);
        a.field(turnAngle);
        a.field(lightRadius);
        a.field(lightRadiusWorld);
        a.field(range);
        a.field(flickerTimer);
        a.field(angle);
        a.field(colour[3]);
        a.field(scale);
        a.field(colour[0]);
        a.field(colour[1]);
        a.field(colour[2]);
        a.field(drifting);
    }
};
