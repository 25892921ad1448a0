// The smoke trail a unit lays on its cell and, while it moves, on the cells beside its way.
#include "simulation/unit.h"

#include "screen/cell_effect.h"
#include "shell/world.h"

void Unit::laySmokeTrail(World& world, int seenBy, int strength)
{
    world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY, strength, seenBy, 0.0f);
    if (!moving)
        return;
    const int dx = pathCellX - cellX;
    const int dy = pathCellY - cellY;
    if (dx == 0 && dy == 0)
        return;
    if (dx == 0 || dy == 0) {
        // Along a row or column: the cells to either side of the way.
        const int sideX = dy != 0 ? 1 : 0;
        const int sideY = dx != 0 ? 1 : 0;
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX - sideX, cellY - sideY, strength / 4, seenBy, 0.0f);
        world.setCellEffect(CELLEFFECT_SMOKE, false, cellX + sideX, cellY + sideY, strength / 4, seenBy, 0.0f);
        return;
    }
    // Across a corner: the two cells the way passes between.
    world.setCellEffect(CELLEFFECT_SMOKE, false, cellX + dx, cellY, strength / 2, seenBy, 0.0f);
    world.setCellEffect(CELLEFFECT_SMOKE, false, cellX, cellY + dy, strength / 2, seenBy, 0.0f);
}
