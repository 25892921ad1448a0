// The wind's drift by direction and its factor by strength.
#include "screen/wind_drift.h"

#include "terrain/weather.h"

WindDrift windDrift(int windDirection)
{
    // This is 0.8 divided by the square root of 2, so a diagonal drift is as long as a straight
    // one.
    constexpr float kDiagonal = 0.5656869f;
    switch (windDirection) {
    // The heading points the way the drift goes: a wind from the west moves things toward +x at
    // 90.
    case WIND_FROM_WEST: return {kUnitWindDrift, 0.0f, 90.0f};
    case WIND_FROM_NORTH: return {0.0f, kUnitWindDrift, 180.0f};
    case WIND_FROM_SOUTH: return {0.0f, -kUnitWindDrift, 0.0f};
    case WIND_FROM_EAST: return {-kUnitWindDrift, 0.0f, 270.0f};
    case WIND_FROM_NORTH_WEST: return {kDiagonal, kDiagonal, 135.0f};
    case WIND_FROM_NORTH_EAST: return {-kDiagonal, kDiagonal, 225.0f};
    case WIND_FROM_SOUTH_EAST: return {-kDiagonal, -kDiagonal, 315.0f};
    case WIND_FROM_SOUTH_WEST: return {kDiagonal, -kDiagonal, 45.0f};
    default: return {};
    }
}

float windDriftFactor(int windStrength)
{
    switch (windStrength) {
    case WINDSTRENGTH_WEAK: return 2.0f;
    case WINDSTRENGTH_MEDIUM: return 4.0f;
    case WINDSTRENGTH_STRONG: return kStrongestWindDriftFactor;
    // Any other strength, calm included, multiplies by 1 and so leaves the drift as it is.
    default: return 1.0f;
    }
}
