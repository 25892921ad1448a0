#include "menus/lighting_history.h"

#include "shell/world.h"

void addLightingSnapshot(World& world, float battleTime, float red, float green, float blue)
{
    world.lightingHistory.push_back(LightingSnapshot{battleTime, red, green, blue});
}
