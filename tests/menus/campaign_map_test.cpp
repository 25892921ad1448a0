// Tests of the campaign map: the grid smoothing, a generated map's levels and states, discarding it, the pointer and scrolling.
#include "menus/campaign_map.h"

#include "formations/roster_formation.h"
#include "platform/input.h"
#include "platform/random.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A corner cell averages 4 cells, an edge cell 6, an inner cell 9; the cells before it
// are already smoothed.
TEST(CampaignGrid, EachCellTakesTheMeanOfItsNeighbourhoodInTheGrid)
{
    std::vector<std::vector<int>> grid{{12, 0, 0}, {0, 0, 0}, {0, 0, 18}};
    smoothCampaignGrid(grid);
    EXPECT_EQ(grid[0][0], 3);            // 12 / 4
    EXPECT_EQ(grid[0][1], 0);            // 3 / 6
    EXPECT_EQ(grid[1][1], (3 + 18) / 9);  // the smoothed corner and the bottom right
    EXPECT_EQ(grid[1][2], (2 + 18) / 6);
    EXPECT_EQ(grid[2][1], (2 + 3 + 18) / 6);
    EXPECT_EQ(grid[2][2], (2 + 3 + 3 + 18) / 4);
}

class Campaign : public testing::Test {
protected:
    World world;
    CampaignMap map{world, nullptr};
};

TEST_F(Campaign, AGeneratedMapHasLevelsUpToThreeAndTheQuietStates)
{
    platform::srand(7);
    map.generate(10, 10);
    EXPECT_EQ(map.active, 1);
    ASSERT_EQ(map.regions.size(), 10u);
    bool someLevelAboveZero = false;
    for (const auto& line : map.regions) {
        ASSERT_EQ(line.size(), 10u);
        for (const CampaignRegion& region : line) {
            for (const int level : {region.level1, region.level2, region.level3, region.level4}) {
                EXPECT_GE(level, 0);
                EXPECT_LE(level, 3);
                someLevelAboveZero = someLevelAboveZero || level > 0;
            }
            EXPECT_EQ(region.strength, std::min(std::max(0, 3 - region.level1 - region.level2 - region.level3 -
                                                                region.level4),
                                                3));
            EXPECT_EQ(region.strengthScore, 30 - 3 * region.strength);
            // No level reaches 5: the first state is always 1, and without a bonus the
            // second is 0.
            EXPECT_EQ(region.stateA, 1);
            EXPECT_EQ(region.stateB, 0);
            EXPECT_TRUE(region.rosters.empty());
        }
    }
    EXPECT_TRUE(someLevelAboveZero);

    // A region with a bonus of 5 not below its second level.
    map.region(2, 3).bonus = 5;
    map.updateRegionStates();
    EXPECT_EQ(map.region(2, 3).stateB, 2);
}

TEST_F(Campaign, DiscardingFreesTheRegionsWithTheirForcesAndRestsThePointer)
{
    map.generate(10, 10);
    map.region(0, 0).rosters.emplace_back();
    map.region(0, 0).rosters.back().push_back(std::make_unique<RosterFormation>());
    map.mouseX = 300;
    map.cellHeight = 20;
    map.discard();
    EXPECT_EQ(map.active, 0);
    EXPECT_TRUE(map.regions.empty());
    EXPECT_TRUE(map.workGrid.empty());
    EXPECT_EQ(map.mouseX, 0);
    EXPECT_EQ(map.cellHeight, 64);
}

TEST_F(Campaign, ThePointerMapsOntoTheDiamondAndFarOutsideToItsBorder)
{
    map.generate(10, 10);
    map.scrollX = 512;
    map.scrollY = 0;
    struct Case {
        int x;
        int y;
        int column;
        int row;
    };
    const Case cases[] = {
        {512, 0, 0, 0},       // the top corner
        {512 + 64, 32, 1, 0},  // one region down the right edge
        {512 - 64, 32, 0, 1},  // and down the left edge
        {-5000, 100, 0, 9},   // far outside: a border region
        {5000, 5000, 9, 9},
    };
    for (const Case& c : cases) {
        map.mouseX = c.x;
        map.mouseY = c.y;
        map.cellUnderCursor();
        EXPECT_EQ(map.hoverCol, c.column) << c.x << ", " << c.y;
        EXPECT_EQ(map.hoverRow, c.row) << c.x << ", " << c.y;
    }
}

TEST_F(Campaign, TheArrowsScrollTheViewAndEveryKeyAsksForARedraw)
{
    map.generate(10, 10);
    const int x = map.scrollX;
    map.dirty = 0;
    map.scroll(platform::KEY_LEFT);
    EXPECT_EQ(map.scrollX, x + 128);
    map.scroll(platform::KEY_DOWN);
    EXPECT_EQ(map.scrollY, -64);
    map.dirty = 0;
    map.scroll('A');
    EXPECT_EQ(map.dirty, 1);
    EXPECT_EQ(map.scrollX, x + 128);
}

}  // namespace
