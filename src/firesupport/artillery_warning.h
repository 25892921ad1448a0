// The incoming-artillery warning: a message after its delay, then a blinking symbol.
#pragma once

#include <cstdint>

class World;

// An incoming-artillery warning on a cell: it waits out its delay, posts "Incoming enemy
// artillery" with a map ping, then its symbol blinks 20 times (0.25 s shown, 0.25 s
// hidden). Owned by World::artilleryWarnings.
class ArtilleryWarning {
public:
    ArtilleryWarning(int cellX, int cellY, float delay);
    ArtilleryWarning() = default;

    // The delay runs on game time, the blinking on real time; false once the last blink is over.
    bool update(float dtReal, float dtGame, World& world);
    // Once the delay is over, the blinking symbol at the cell's centre while it is shown.
    void draw(World& world) const;

    int cellX = 0;
    int cellY = 0;
    float delay = 0.0f;
    float blinkTimer = 0.25f;
    float blinkPeriod = 0.25f;
    int blinksLeft = 20;
    std::uint8_t visible = 1;

    template <class A>
    void fields(A& a)
    {
        a.field(cellX);
        a.field(cellY);
        a.field(delay);
        a.field(blinkTimer);
        a.field(blinkPeriod);
        a.field(blinksLeft);
        a.field(visible);
    }
};
