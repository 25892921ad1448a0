// The lighting history of a battle: the colour of its light every 10 s, for the replay.
#include "menus/lighting_history.h"

#include "shell/world.h"

void addLightingSnapshot(World& world, float battleTime, float red, float green, float blue)
{
    world.lightingHistory.push_back(LightingSnapshot{battleTime, red, green, blue});
}

LightingSnapshot lightingSnapshotAt(const World& world, int n)
{
    if (n < 0 || n >= static_cast<int>(world.lightingHistory.size()))
        return {};
    return world.lightingHistory[static_cast<std::size_t>(n)];
}
