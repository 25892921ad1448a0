#pragma once

#include <array>
#include <cstdint>

class World;

// An illumination flare drifting with the wind (burns 60 s), or the static glow of a
// burning wreck (burns the time it is given). It fades in, burns, and fades out once
// burnt out. Owned by World::flares.
class Flare {
public:
    Flare(World& world, bool drifting, float x, float y, float burnTime);

    // One frame of game time; false once it has burnt out and faded away.
    bool update(float dt);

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
    float turnAngle = 0.0f;
    // The light radius follows the daylight; the terrain code that knows the daylight
    // range keeps these current.
    float lightRadius = 0.0f;       // metres
    float lightRadiusWorld = 0.0f;  // world units
    float range = 0.0f;             // metres lit at night
    float flickerTimer = 0.05f;
    float angle = 0.0f;
    float scale = 0.0f;
    std::array<float, 4> colour{};  // R, G, B, and the flickering A
    std::uint8_t drifting = 0;

    Flare() = default;
    template <class A>
    void fields(A& a)
    {
        a.field(x);
        a.field(y);
        a.field(hasSprite);
        a.field(duration);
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
        a.field(scale);
        a.field(colour);
        a.field(drifting);
    }
};
