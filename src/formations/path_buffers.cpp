// The path slots' node lists: made at a battle's start, freed at its end.
#include "formations/path_status.h"
#include "shell/world.h"

#include <algorithm>

void World::allocatePathBuffers()
{
    const std::size_t slotCount = static_cast<std::size_t>(pathSlotCount) + 1;
    pathNodes.assign(slotCount, std::vector<std::int32_t>(1, 0));
    // Room for a path across the map in every slot, so that a battle's searches seldom
    // need more.
    const std::size_t across = 2 * static_cast<std::size_t>(std::max(mapWidth, mapHeight));
    for (std::vector<std::int32_t>& nodes : pathNodes)
        nodes.reserve(across);
    pathStatus.assign(std::max(pathStatus.size(), slotCount), 0);
    for (std::size_t slot = 0; slot < slotCount; ++slot)
        pathStatus[slot] = PATHSTATUS_NOT_STARTED;
}

void World::freePathBuffers()
{
    std::vector<std::vector<std::int32_t>>().swap(pathNodes);
}
