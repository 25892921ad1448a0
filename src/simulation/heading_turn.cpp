// Headings brought into a whole turn, and turned toward a wanted heading by a step.
#include "simulation/heading_turn.h"

#include <cmath>

float wrapHeading(float heading)
{
    heading = std::fmod(heading, 360.0f);
    if (heading < 0.0f)
        heading += 360.0f;
    // A tiny negative heading rounds up to a whole turn.
    return heading >= 360.0f ? 0.0f : heading;
}

bool turnsClockwise(float heading, float wanted)
{
    const float difference = wanted - heading;
    return (difference > 0.0f && difference < 180.0f) || difference <= -180.0f;
}

float turnTowards(float& heading, float wanted, float step)
{
    const float difference = wanted - heading;
    const bool clockwise = turnsClockwise(heading, wanted);
    float remaining = 0.0f;
    if (clockwise)
        remaining = difference > 0.0f ? difference : difference + 360.0f;
    else
        remaining = difference < 0.0f ? -difference : 360.0f - difference;
    if (step >= remaining) {
        heading = wanted;
        return clockwise ? remaining : -remaining;
    }
    heading = wrapHeading(clockwise ? heading + step : heading - step);
    return clockwise ? step : -step;
}
