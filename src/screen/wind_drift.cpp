// The wind's drift by direction and its factor by strength.
#include "screen/wind_drift.h"

WindDrift windDrift(int windDirection)
{
    constexpr float kDiagonal = 0.5656869f;
    switch (windDirection) {
    case 1: return {0.8f, 0.0f, 90.0f};
    case 2: return {0.0f, 0.8f, 180.0f};
    case 3: return {0.0f, -0.8f, 0.0f};
    case 4: return {-0.8f, 0.0f, 270.0f};
    case 5: return {kDiagonal, kDiagonal, 135.0f};
    case 6: return {-kDiagonal, kDiagonal, 225.0f};
    case 7: return {-kDiagonal, -kDiagonal, 315.0f};
    case 8: return {kDiagonal, -kDiagonal, 45.0f};
    default: return {};
    }
}

float windDriftFactor(int windStrength)
{
    switch (windStrength) {
    case 1: return 2.0f;
    case 2: return 4.0f;
    case 3: return 6.0f;
    default: return 1.0f;
    }
}
