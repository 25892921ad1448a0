#include "simulation/unit.h"

#include "firesupport/artillery_shell.h"
#include "platform/random.h"
#include "screen/cell_effect.h"
#include "shell/world.h"

namespace {

struct CellStep {
    int column;
    int row;
};

// The cell ahead of a hull heading and the two cells 45 degrees to either side of it.
struct HeadingCells {
    CellStep ahead;
    CellStep flank1;
    CellStep flank2;
};

HeadingCells cellsAhead(float heading)
{
    // The north sector reaches down to 339.5.
    if (heading >= 339.5f || heading <= 22.5f)
        return {{0, -1}, {-1, -1}, {1, -1}};
    if (heading <= 67.5f)
        return {{1, -1}, {0, -1}, {1, 0}};
    if (heading <= 112.5f)
        return {{1, 0}, {1, -1}, {1, 1}};
    if (heading <= 157.5f)
        return {{1, 1}, {1, 0}, {0, 1}};
    if (heading <= 202.5f)
        return {{0, 1}, {1, 1}, {-1, 1}};
    if (heading <= 247.5f)
        return {{-1, 1}, {0, 1}, {-1, 0}};
    if (heading <= 292.5f)
        return {{-1, 0}, {-1, 1}, {-1, -1}};
    return {{-1, -1}, {-1, 0}, {0, -1}};
}

}  // namespace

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

void Unit::popSmokeScreen(World& world)
{
    if (smokeScreens == 0)
        return;
    const float flightTime = static_cast<float>(platform::rand() % 1000) / 1000.0f + 0.5f;
    const bool reversing = moveOrder == ORDER_REVERSE;
    const int originX = reversing ? cellX : pathCellX;
    const int originY = reversing ? cellY : pathCellY;
    auto grenade = [&](CellStep step, bool withSound) {
        world.spawnArtilleryShell(originX + step.column, originY + step.row, -1.0f, -1.0f, flightTime,
                                  SHELL_SMOKE_GRENADE, side, false, withSound);
    };
    if (!isVehicle)
        grenade({0, 0}, false);
    const HeadingCells cells = cellsAhead(hullHeading);
    grenade(cells.ahead, visibleToSideA && identifiedBySideA == 2);
    if (isVehicle) {
        grenade(cells.flank1, false);
        grenade(cells.flank2, false);
    }
    smokeScreens = static_cast<std::int16_t>(smokeScreens - 1);
    smokeScreenCooldown = 10.0f;
}
