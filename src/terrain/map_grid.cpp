// The map grid and its per-cell layers: their allocation for a battle's map size and their release.
#include "terrain/map_grid.h"

#include "shell/world.h"
#include "terrain/terrain_layers.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

void allocateMapGrid(World& world, int width, int height)
{
    // Negative sizes become 0, which gives empty grids rather than failing.
    width = std::max(width, 0);
    height = std::max(height, 0);
    world.mapWidth = width;
    world.mapHeight = height;
    const std::size_t cellCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Each per-slot path vector holds pathSlotCount + 1 entries.
    const std::size_t slotCount = static_cast<std::size_t>(world.pathSlotCount) + 1;

    // The cells and the AI cost grids take rows first, while the byte and path layers below take
    // width first. Each call keeps its own order.
    world.cells.allocate(height, width);
    world.aiCellCosts.allocate(height, width);
    world.aiCostScratch.allocate(height, width);

    for (GridLayer<std::uint8_t>* layer : world.byteLayers())
        layer->allocate(width, height);
    world.aiPathCostsA.allocate(width, height);
    world.aiPathCostsB.allocate(width, height);

    // The open lists hold two entries more than there are cells, and the path grids are one larger
    // in each direction.
    world.pathOpenHeap.assign(cellCount + 2, PathOpenEntry{});
    world.pathOpenItems.assign(cellCount + 2, PathOpenItem{});
    for (GridLayer<std::int32_t>* layer :
         {&world.pathListState, &world.pathParent, &world.pathGCost, &world.pathCellItem})
        layer->allocate(width + 1, height + 1);
    // After the new grid is allocated, the terrain is marked as changed and the cell lighting is
    // reset.
    markTerrainChanged(world);
    world.cellLighting = {};
    for (std::vector<std::int32_t>* slots : {&world.pathTargetX, &world.pathTargetY, &world.pathStatus,
                                             &world.pathLength, &world.pathNodeIndex})
        slots->assign(slotCount, 0);
}

namespace {

// Swapping with an empty vector gives up the vector's storage as well as its elements, which
// clear() would keep.
template <typename T>
void releaseList(std::vector<T>& list)
{
    std::vector<T>().swap(list);
}

}  // namespace

void freeMapGrid(World& world)
{
    world.cells.release();
    world.aiCellCosts.release();
    world.aiCostScratch.release();
    for (GridLayer<std::uint8_t>* layer : world.byteLayers())
        layer->release();
    world.aiPathCostsA.release();
    world.aiPathCostsB.release();
    releaseList(world.pathOpenHeap);
    releaseList(world.pathOpenItems);
    for (std::vector<std::int32_t>* list : {&world.pathTargetX, &world.pathTargetY, &world.pathStatus,
                                            &world.pathLength, &world.pathNodeIndex})
        releaseList(*list);
    for (GridLayer<std::int32_t>* layer :
         {&world.pathListState, &world.pathParent, &world.pathGCost, &world.pathCellItem})
        layer->release();
    // The marks went with the grid: the next battle's searches stamp from the start.
    world.pathSearchMark = kFirstPathSearchMark;
    // These layers are released here but never allocated by allocateMapGrid.
    world.pathCellCodes.release();
    world.sightCells.release();
    world.pathHazards = {};
    markTerrainChanged(world);
    world.cellLighting = {};
}

bool isOnMap(const World& world, int column, int row)
{
    // The grid held, not the scenario's size: nothing is on the map once it is freed.
    return column >= 0 && row >= 0 && column < world.cells.innerCount() && row < world.cells.outerCount();
}

// Counts a diagonal step as one cell, so (0, 0) and (3, 5) are 5 cells apart.
int cellsApart(int column, int row, int otherColumn, int otherRow)
{
    return std::max(std::abs(otherColumn - column), std::abs(otherRow - row));
}

// allocateMapGrid and freeMapGrid both walk this list, so the same seven layers are allocated and
// released.
std::array<GridLayer<std::uint8_t>*, 7> World::byteLayers()
{
    return {&occupiedA, &blockedA, &occupiedB, &blockedB, &aiMarks, &occupiedAny, &blockedAny};
}

// Averages aiCostScratch over the on-map cells of the 3 x 3 block, using integer division. A
// corner cell averages 4 cells, and 0 is returned when none of the 9 is on the map.
int routeCostMean3x3(const World& world, int column, int row)
{
    int sum = 0;
    int count = 0;
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if (!isOnMap(world, c, r))
                continue;
            sum += world.aiCostScratch[r][c];
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}
