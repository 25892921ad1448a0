#include "simulation/unit.h"

#include "screen/cell_effect.h"
#include "shell/world.h"

namespace {

int signOf(int value) { return (value > 0) - (value < 0); }

}  // namespace

void Unit::laySmokeTrail(World& world, int seenBy, int strength)
{
    world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY, strength, seenBy, 0.0f);
    if (!moving)
        return;
    const int dx = signOf(pathCellX - cellX);
    const int dy = signOf(pathCellY - cellY);
    if (dx != 0 && dy != 0) {
        // Across a corner: the two cells of the corner.
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX + dx, cellY, strength / 2, seenBy, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY + dy, strength / 2, seenBy, 0.0f);
    } else if (dx != 0) {
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY - 1, strength / 4, seenBy, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY + 1, strength / 4, seenBy, 0.0f);
    } else if (dy != 0) {
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX - 1, cellY, strength / 4, seenBy, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX + 1, cellY, strength / 4, seenBy, 0.0f);
    }
}
