// The darkness of the battlefield, from the daylight ground range.
#include "screen/darkness.h"

#include "shell/world.h"

float darknessFactor(const World& world)
{
    return 1.0f - (world.daylightGroundRange - 600.0f) / 3400.0f;
}
