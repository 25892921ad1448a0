// The day's phases and the scenario's visibility: the clock, the phase times, and the daylight with the visible ranges.
#pragma once

class World;

enum DayPhase : int {
    DAYPHASE_DAWN = 0,
    DAYPHASE_DAY = 1,
    DAYPHASE_DUSK = 2,
    DAYPHASE_NIGHT = 3,
};

// The scenario's visibility (World::visibility).
enum Visibility : int {
    VISIBILITY_MAX = 0,
    VISIBILITY_HIGH = 1,
    VISIBILITY_MEDIUM = 2,
    VISIBILITY_LOW = 3,
};

constexpr float SECONDS_PER_DAY = 86400.0f;

// Stores the clock unchanged in World::timeOfDay and sets World::dayPhase from it: dawn
// until sunrise (the small hours included), then day, dusk from sunset, night from
// nightTime until midnight.
void setTimeOfDay(World& world, float seconds);

// Stores the phase times that are not negative (0 counts). With keepOrdered the times
// are capped at 86,400 and a moved sunrise, sunset or night pushes the others along so
// that sunrise <= sunset <= night still holds; dawn is stored as given.
void setDayPhaseTimes(World& world, float dawn, float sunrise, float sunset, float night, bool keepOrdered);

// 1.0, 0.7, 0.4, 0.1 for max, high, medium, low; 1.0 for any other value.
float visibilityFactor(int visibility);

// The light and ambient light of the current phase and time (ramping through dawn and
// dusk), and from them and the scenario's visibility every visible range and
// attenuation that spotting uses.
void updateDaylightAndVisibility(World& world);
