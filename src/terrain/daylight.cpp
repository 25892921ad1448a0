// The time of day and its phases, the light of each phase, and the visible ranges that follow from it and the visibility.
#include "terrain/daylight.h"

#include "shell/world.h"

#include <algorithm>
#include <cmath>

namespace {

// The clock within one day. Whole days are taken off exactly, so that a clock far past
// midnight cannot make the subtraction stall.
float timeWithinDay(float seconds)
{
    // Only a clock at or past one day is wrapped, so 90,000 seconds becomes 3,600 while a negative
    // clock is returned unchanged.
    return seconds >= SECONDS_PER_DAY ? std::fmod(seconds, SECONDS_PER_DAY) : seconds;
}

// The light level and ambient light of a phase, stored into World::lightLevel and
// World::ambientLight.
struct Daylight {
    float light;
    float ambient;
};

// Light ramps from 0.7 at dawnTime to 1.0 at sunrise and back down from sunset to night.
Daylight daylightOfPhase(const World& world, Daylight current)
{
    const float t = timeWithinDay(world.timeOfDay);
    switch (world.dayPhase) {
    case DAYPHASE_DAY:
        return {1.0f, 1.0f};
    case DAYPHASE_DUSK: {
        const float span = world.nightTime - world.sunsetTime;
        // Dusk ramps light down by 0.3 over the span: with sunset 64,800, night 72,000 and t
        // 68,400 it gives 1 - 0.3 * 0.5 = 0.85. An empty or reversed span keeps full light.
        return {span <= 0.0f ? 1.0f : 1.0f - 0.3f * (t - world.sunsetTime) / span, 0.85f};
    }
    case DAYPHASE_NIGHT:
        return {0.7f, 0.7f};
    case DAYPHASE_DAWN: {
        const float span = world.sunriseTime - world.dawnTime;
        // Before dawnTime, in the small hours counted as dawn, light stays at 0.7.
        const bool ramping = t >= world.dawnTime && span > 0.0f;
        return {ramping ? 0.7f + 0.3f * (t - world.dawnTime) / span : 0.7f, 0.85f};
    }
    default:
        // A phase outside the four keeps the current light unchanged.
        return current;
    }
}

}  // namespace

void setTimeOfDay(World& world, float seconds)
{
    world.timeOfDay = seconds;
    const float t = timeWithinDay(seconds);
    // Each later check overrides the earlier, so the phase is right only while sunrise <= sunset
    // <= night holds.
    int phase = DAYPHASE_DAWN;
    if (world.sunriseTime <= t)
        phase = DAYPHASE_DAY;
    if (world.sunsetTime <= t)
        phase = DAYPHASE_DUSK;
    if (world.nightTime <= t)
        phase = DAYPHASE_NIGHT;
    world.dayPhase = phase;
}

void setDayPhaseTimes(World& world, float dawn, float sunrise, float sunset, float night, bool keepOrdered)
{
    // Without ordering, the times are stored uncapped and unchecked.
    if (!keepOrdered) {
        if (dawn >= 0.0f)
            world.dawnTime = dawn;
        if (sunrise >= 0.0f)
            world.sunriseTime = sunrise;
        if (sunset >= 0.0f)
            world.sunsetTime = sunset;
        if (night >= 0.0f)
            world.nightTime = night;
        return;
    }
    // A negative value leaves a time alone, so each recursive call moves exactly one time.
    constexpr float none = -1.0f;
    if (dawn >= 0.0f)
        world.dawnTime = dawn;
    if (sunrise >= 0.0f) {
        world.sunriseTime = std::min(sunrise, SECONDS_PER_DAY);
        // A later sunrise pushes sunset up to it, and that call may push night along too.
        if (world.sunriseTime > world.sunsetTime)
            setDayPhaseTimes(world, none, none, world.sunriseTime, none, true);
    }
    if (sunset >= 0.0f) {
        world.sunsetTime = std::min(sunset, SECONDS_PER_DAY);
        // An earlier sunset pulls sunrise down to it; a later one pushes night up.
        if (world.sunriseTime > world.sunsetTime)
            setDayPhaseTimes(world, none, world.sunsetTime, none, none, true);
        if (world.nightTime < world.sunsetTime)
            setDayPhaseTimes(world, none, none, none, world.sunsetTime, true);
    }
    if (night >= 0.0f) {
        world.nightTime = std::min(night, SECONDS_PER_DAY);
        // An earlier night pulls sunset down, which may in turn pull sunrise down.
        if (world.sunsetTime > world.nightTime)
            setDayPhaseTimes(world, none, none, world.nightTime, none, true);
    }
}

float visibilityFactor(int visibility)
{
    switch (visibility) {
    case VISIBILITY_HIGH: return 0.7f;
    case VISIBILITY_MEDIUM: return 0.4f;
    case VISIBILITY_LOW: return 0.1f;
    default: return 1.0f;
    }
}

void updateDaylightAndVisibility(World& world)
{
    const Daylight daylight = daylightOfPhase(world, {world.lightLevel, world.ambientLight});
    world.lightLevel = daylight.light;
    world.ambientLight = daylight.ambient;

    // 0 at night, 1 by day.
    const float c = (world.lightLevel - 0.7f) / 0.3f;
    // With lightLevel 0.85, c is 0.5, giving a ground range of 2,300 and an air range of 4,300.
    world.daylightGroundRange = 600.0f + 3400.0f * c;
    world.daylightAirRange = 600.0f + 7400.0f * c;

    const float factor = visibilityFactor(world.visibility);
    world.groundVisibleRange = world.daylightGroundRange * factor;
    world.airVisibleRange = world.daylightAirRange * factor;
    // The illuminated ranges ignore daylight and scale only by visibility.
    world.groundIlluminatedRange = 4000.0f * factor;
    world.airIlluminatedRange = 8000.0f * factor;

    // Attenuation is 100 over the range: a ground range of 2,300 gives about 0.043.
    world.groundAttenuation = 100.0f / world.groundVisibleRange;
    world.airAttenuation = 100.0f / world.airVisibleRange;
    world.groundIlluminatedAttenuation = 100.0f / world.groundIlluminatedRange;
    world.airIlluminatedAttenuation = 100.0f / world.airIlluminatedRange;
}
