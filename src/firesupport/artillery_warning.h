// The incoming-artillery warning: a message after its delay, then a blinking symbol.
#pragma once

#include "firesupport/fire_mission.h"
#include "shell/saved_field_check.h"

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

    // The message comes this long after the first round is fired; the symbol then blinks
    // this many times, shown and hidden for a period each.
    static constexpr float kWarningLead = 30.0f;
    static constexpr float kBlinkPeriod = 0.25f;
    static constexpr int kBlinks = 20;

    int cellX = 0;
    int cellY = 0;
    float delay = 0.0f;
    float blinkTimer = kBlinkPeriod;
    float blinkPeriod = kBlinkPeriod;
    int blinksLeft = kBlinks;
    std::uint8_t visible = 1;

    template <class A>
    void fields(A& a)
    {
        mapCellFields(a, cellX, cellY, "column", "row");
        a.field(delay, "delay", 0, FIRE_MISSION_LONGEST_PRE_FIRE_DELAY + kWarningLead);
        a.field(blinkTimer, "blink timer", 0, kBlinkPeriod);
        a.field(blinkPeriod, "blink period", kBlinkPeriod, kBlinkPeriod);
        a.field(blinksLeft, "blinks", 0, kBlinks);
        a.field(visible);
    }
};
