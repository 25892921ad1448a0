#include "simulation/unit.h"

#include "shell/world.h"

platform::Pointf Unit::screenPosition(const World& world) const
{
    return {(posX - static_cast<float>(world.viewCol * 48)) * world.zoom + world.viewOffsetX,
            (posY - static_cast<float>(world.viewRow * 48)) * world.zoom + world.viewOffsetY};
}
