// Tests of the map grid: every layer allocated for the map size and freed, and the route cost mean.
#include "terrain/map_grid.h"

#include "shell/world.h"

#include <gtest/gtest.h>

// Allocating 5 columns by 3 rows: the cell and AI cost layers are indexed [row][col], so their
// outer count is the height, while every byte layer is indexed [col][row], so its outer count is
// the width.
TEST(MapGrid, AllocatesEveryLayerForTheMapSize)
{
    World world;
    allocateMapGrid(world, 5, 3);
    EXPECT_EQ(world.mapWidth, 5);
    EXPECT_EQ(world.mapHeight, 3);

    EXPECT_EQ(world.cells.outerCount(), 3) << "cells are [row][col]";
    EXPECT_EQ(world.cells.innerCount(), 5);
    EXPECT_EQ(world.aiCellCosts.outerCount(), 3);
    EXPECT_EQ(world.aiCostScratch.innerCount(), 5);
    for (GridLayer<std::uint8_t>* layer : world.byteLayers()) {
        EXPECT_EQ(layer->outerCount(), 5) << "byte layers are [col][row]";
        EXPECT_EQ(layer->innerCount(), 3);
    }
    EXPECT_EQ(world.aiPathCostsB.outerCount(), 5);
    // The path cost layers are one larger each way than the map: 5 + 1 = 6 outer by 3 + 1 = 4
    // inner.
    EXPECT_EQ(world.pathGCost.outerCount(), 6);
    EXPECT_EQ(world.pathGCost.innerCount(), 4);
    EXPECT_EQ(world.pathCellItem.outerCount(), 6);
    // The open heap and its items hold 5 x 3 + 2 = 17 entries, the cell count plus two.
    EXPECT_EQ(world.pathOpenHeap.size(), 17u);
    EXPECT_EQ(world.pathOpenItems.size(), 17u);
    EXPECT_EQ(world.pathNodeIndex.size(), 701u);

    for (const MapCell& cell : world.cells.elements())
        EXPECT_EQ(cell.tint, (std::array<float, 4>{0, 0, 0, 0}));
    // The index orders reach the last cell of each layer.
    world.cells[2][4].height = 7;
    // Byte layers take the column first, so [4][2] is the same last cell.
    world.occupiedA[4][2] = 1;
    EXPECT_EQ(world.cells.elements().back().height, 7);
    EXPECT_EQ(world.occupiedA.elements().back(), 1);
}

TEST(MapGrid, FreeingEmptiesEveryLayerAndANewBattleMayHaveAnotherSize)
{
    World world;
    allocateMapGrid(world, 4, 4);
    freeMapGrid(world);
    EXPECT_TRUE(world.cells.empty());
    EXPECT_TRUE(world.aiCellCosts.empty());
    for (GridLayer<std::uint8_t>* layer : world.byteLayers())
        EXPECT_TRUE(layer->empty());
    EXPECT_TRUE(world.pathListState.empty());
    EXPECT_TRUE(world.pathOpenHeap.empty());
    EXPECT_TRUE(world.pathStatus.empty());
    // After freeing, the map has no size, so even (0, 0) is off it.
    EXPECT_FALSE(isOnMap(world, 0, 0)) << "nothing is on a freed map";

    allocateMapGrid(world, 2, 7);
    EXPECT_EQ(world.cells.outerCount(), 7);
    EXPECT_EQ(world.blockedAny.outerCount(), 2);
    EXPECT_TRUE(isOnMap(world, 1, 6));
    // Bounds are exclusive: column 2 of a 2-wide map and row 7 of a 7-high map are off it, as is
    // any negative index.
    EXPECT_FALSE(isOnMap(world, 2, 6));
    EXPECT_FALSE(isOnMap(world, 1, 7));
    EXPECT_FALSE(isOnMap(world, -1, 0));
}

TEST(MapGrid, RouteCostMeanCountsOnlyCellsOnTheMap)
{
    World world;
    allocateMapGrid(world, 4, 3);
    // Values 1..12 row by row.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            world.aiCostScratch[row][col] = static_cast<std::int16_t>(row * 4 + col + 1);

    struct Case {
        int col, row, mean;
    };
    // The mean sums the on-map cells of the 3 x 3 block and divides by their count; e.g. the
    // corner (0, 0) gives (1 + 2 + 5 + 6) / 4 = 14 / 4 = 3.
    const Case cases[] = {
        {0, 0, (1 + 2 + 5 + 6) / 4},                          // corner: 4 cells
        {0, 1, (1 + 2 + 5 + 6 + 9 + 10) / 6},                 // edge: 6 cells
        {1, 1, (1 + 2 + 3 + 5 + 6 + 7 + 9 + 10 + 11) / 9},    // inside: 9 cells
        {3, 2, (7 + 8 + 11 + 12) / 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeCostMean3x3(world, c.col, c.row), c.mean) << c.col << "," << c.row;

    // Truncation toward zero: -1 / 4 is 0, not -1.
    world.aiCostScratch[0][0] = -1;
    // The block around (0, 0) now sums to -1 over 4 cells, and C++ integer division truncates -1 /
    // 4 to 0.
    world.aiCostScratch[0][1] = world.aiCostScratch[1][0] = world.aiCostScratch[1][1] = 0;
    EXPECT_EQ(routeCostMean3x3(world, 0, 0), 0);
}

TEST(MapGrid, RouteCostMeanOnNarrowMaps)
{
    World world;
    allocateMapGrid(world, 1, 3);
    world.aiCostScratch[0][0] = 3;
    world.aiCostScratch[1][0] = 6;
    world.aiCostScratch[2][0] = 10;
    // A 1-wide map: (0, 0) sees rows 0 and 1, so (3 + 6) / 2 = 4; (0, 1) sees all three rows, so
    // 19 / 3 = 6.
    EXPECT_EQ(routeCostMean3x3(world, 0, 0), 4);   // 2 cells
    EXPECT_EQ(routeCostMean3x3(world, 0, 1), 6);   // 3 cells

    // Allocating again with no free first gives a 1 x 1 map, whose only cell is its own mean: -7 /
    // 1.
    allocateMapGrid(world, 1, 1);
    world.aiCostScratch[0][0] = -7;
    EXPECT_EQ(routeCostMean3x3(world, 0, 0), -7);
}
