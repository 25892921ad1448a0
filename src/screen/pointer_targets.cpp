/*
 * Returns the first side-A unit whose screen position lies within half a tile of the mouse on both
 * axes, a square test, or null when none does.
 */
#include "shell/world.h"
#include "simulation/unit.h"

#include <cmath>

Unit* World::playerUnitUnderCursor()
{
    const float half = static_cast<float>(tileSize) / 2.0f;
    for (const auto& unit : units) {
        if (unit->side != SIDE_A)
            continue;
        const platform::Pointf position = unit->screenPosition(*this);
        if (std::fabs(position.x - static_cast<float>(mouseX)) <= half &&
            std::fabs(position.y - static_cast<float>(mouseY)) <= half)
            return unit.get();
    }
    return nullptr;
}
