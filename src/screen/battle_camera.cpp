// The cells a battle frame draws, kept to the map, and the camera shake of one frame.
#include "screen/battle_camera.h"

#include "platform/random.h"
#include "shell/world.h"

#include <algorithm>

namespace {

// One axis: from the cell before the view (or the map's first cell when the view starts
// left of the map) to the last cell in the view (or the map's last).
void axisRange(int viewFirst, int viewCells, int mapCells, int& first, int& end)
{
    first = std::max(-1, -viewFirst);
    end = std::min(viewCells, mapCells - viewFirst);
}

// A shake step: rand() % n, negated when the next rand() is odd.
int shakeStep(int n)
{
    const int step = platform::rand() % n;
    return platform::rand() % 2 == 1 ? -step : step;
}

}  // namespace

VisibleCells visibleCellRange(int viewCol, int viewCols, int mapWidth, int viewRow, int viewRows, int mapHeight)
{
    VisibleCells cells;
    axisRange(viewCol, viewCols, mapWidth, cells.firstColumn, cells.endColumn);
    axisRange(viewRow, viewRows, mapHeight, cells.firstRow, cells.endRow);
    return cells;
}

VisibleCells visibleCells(const World& world)
{
    return visibleCellRange(world.viewCol, world.viewCols, world.mapWidth, world.viewRow, world.viewRows,
                            world.mapHeight);
}

CameraShake::CameraShake(World& world)
    : world_(world), savedOffsetX_(world.viewOffsetX), savedOffsetY_(world.viewOffsetY)
{
    const int n = static_cast<int>(world.screenShake / 10.0f);
    if (n <= 0)
        return;
    const int dx = shakeStep(n);
    const int dy = shakeStep(n);
    world.viewOffsetX += static_cast<float>(dx);
    world.viewOffsetY += static_cast<float>(dy);
}

CameraShake::~CameraShake()
{
    world_.viewOffsetX = savedOffsetX_;
    world_.viewOffsetY = savedOffsetY_;
}
