// How smoke and flares drift with the wind: the drift by direction and its factor by strength.
#pragma once

// How smoke and flares drift with the wind: a unit drift per World::windDirection (WIND_FROM_*;
// any other value gives none) and the compass heading of a drifting flare.
struct WindDrift {
    float x = 0.0f;
    float y = 0.0f;
    float heading = 0.0f;
};

WindDrift windDrift(int windDirection);

// The drift's multiplier for World::windStrength: 2, 4 or 6 for a weak, medium or strong
// wind; calm leaves it as it is.
inline constexpr float kStrongestWindDriftFactor = 6.0f;
float windDriftFactor(int windStrength);

// A plume's smoke drifts a unit drift of this length, times the factor: no faster than in
// the strongest wind, world units a second.
inline constexpr float kUnitWindDrift = 0.8f;
inline constexpr float kFastestPlumeDrift = kUnitWindDrift * kStrongestWindDriftFactor;
