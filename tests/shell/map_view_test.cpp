// Tests of the map view: zoom steps, extents, limits and the hover cell.
#include "shell/world.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 1024 x 768 window (an 880-pixel viewport) over a 200 x 150 map, at zoom level 5.
class MapView : public testing::Test {
protected:
    // Every test starts from level 5, whose 48-pixel tile gives a zoom of 1.0.
    MapView()
    {
        world.windowWidth = 1024;
        world.windowHeight = 768;
        world.viewportWidth = 880;
        // The origin may go 32 cells before the map's first column and row; the expected scroll
        // maxima allow the same 32 past its far edges.
        world.scrollMinCol = -32;
        world.scrollMinRow = -32;
        world.mapWidth = 200;
        world.mapHeight = 150;
        setLevel(5);
    }

    // Sets the level and zoom before updateViewExtents, so the tile size and cell counts it
    // derives are the new level's; zoom is the tile size over 48, e.g. 96 / 48 = 2.0 at level 6.
    void setLevel(int level)
    {
        world.zoomLevel = level;
        world.zoom = static_cast<float>(world.zoomSizes[level]) / 48.0f;
        world.updateViewExtents();
    }

    // Puts the view's origin on a whole cell with no pixel offset, so centre and pointer cells in
    // the tests are plain cell sums.
    void placeView(int col, int row)
    {
        world.viewCol = col;
        world.viewRow = row;
        world.viewOffsetX = 0.0f;
        world.viewOffsetY = 0.0f;
    }

    World world;
};

TEST_F(MapView, ExtentsAndScrollLimitsFollowTheZoomLevel)
{
    struct Level {
        int level, tileSize, viewCols, viewRows;
    };
    // The expected counts are the viewport's pixels over the tile, truncated, plus 2: at level 1,
    // 880 / 3 = 293 gives 295 columns and 768 / 3 = 256 gives 258 rows.
    const Level levels[] = {
        {0, 2, 442, 386}, {1, 3, 295, 258}, {2, 6, 148, 130}, {3, 12, 75, 66}, {4, 24, 38, 34},
        {5, 48, 20, 18}, {6, 96, 11, 10}, {7, 192, 6, 6}, {8, 384, 4, 4}, {9, 768, 3, 3},
    };
    for (const Level& l : levels) {
        setLevel(l.level);
        EXPECT_EQ(world.tileSize, l.tileSize) << "level " << l.level;
        EXPECT_EQ(world.viewCols, l.viewCols) << "level " << l.level;
        EXPECT_EQ(world.viewRows, l.viewRows) << "level " << l.level;
        // The far limit lets the origin go 32 cells past the map, less all but two of the cells
        // drawn: at level 5, 200 + 32 - 18 = 214.
        EXPECT_EQ(world.scrollMaxCol, 200 + 32 - (l.viewCols - 2)) << "level " << l.level;
        EXPECT_EQ(world.scrollMaxRow, 150 + 32 - (l.viewRows - 2)) << "level " << l.level;
    }
    // A wider viewport changes only the column count: 1024 / 48 = 21 plus 2 gives 23, and the
    // maximum becomes 200 + 32 - 21 = 211.
    world.viewportWidth = 1024;
    setLevel(5);
    EXPECT_EQ(world.tileSize, 48);
    EXPECT_EQ(world.viewCols, 23);
    EXPECT_EQ(world.scrollMaxCol, world.mapWidth + 32 - 21);
}

TEST_F(MapView, TheListenerRisesAsTheViewZoomsOut)
{
    // The height drops by 80 for each level, from 723 at level 0 to 3 at level 9.
    const int heights[] = {723, 643, 563, 483, 403, 323, 243, 163, 83, 3};
    for (int level = 0; level < 10; ++level) {
        world.zoomLevel = level;
        EXPECT_EQ(world.listenerHeight(), heights[level]) << "level " << level;
    }
}

TEST_F(MapView, TheCentreCellIsTheOriginPlusHalfTheCellsDrawn)
{
    placeView(40, 30);
    // At level 5, 20 columns and 18 rows are drawn, so the centre is (50, 39).
    EXPECT_EQ(world.viewCentreCol(), 40 + 20 / 2);
    EXPECT_EQ(world.viewCentreRow(), 30 + 18 / 2);
}

TEST_F(MapView, ZoomingPastEitherEndOnlyDropsTheDragAndRefreshesTheHoverCell)
{
    for (const int level : {9, 0}) {
        setLevel(level);
        placeView(60, 50);
        world.leftButtonDown = world.pressedOnObject = world.dragSelect =
            world.buildDragActive = 1;
        world.minimapDrag = 1;
        world.mouseX = 100;
        world.mouseY = 100;
        // A column the refresh cannot produce, so the check below passes only if the hover cell
        // was recomputed.
        world.hoverCol = -7;
        // Level 9 is the deepest zoom and level 0 the widest, so each call here is one step past
        // the end.
        level == 9 ? world.zoomIn(false) : world.zoomOut(false);
        EXPECT_EQ(world.zoomLevel, level);
        EXPECT_EQ(world.viewCol, 60);
        EXPECT_EQ(world.leftButtonDown + world.pressedOnObject + world.dragSelect +
                      world.buildDragActive,
                  0);
        EXPECT_EQ(world.minimapDrag, 0);
        // At level 9, 100 / 768 is 0 and the hover column stays 60; at level 0, 100 / 2 = 50 gives
        // 110.
        EXPECT_EQ(world.hoverCol, 100 / world.tileSize + 60);
    }
}

TEST_F(MapView, TheZoomButtonsKeepTheCentreCellAtTheCentre)
{
    placeView(80, 60);
    const int centreCol = world.viewCentreCol();
    const int centreRow = world.viewCentreRow();
    // Three steps in take level 5 to 8, then four out take it to 4, with the centre checked after
    // each.
    for (const bool in : {true, true, true, false, false, false, false}) {
        in ? world.onZoomInButton() : world.onZoomOutButton();
        EXPECT_EQ(world.viewCentreCol(), centreCol) << "level " << world.zoomLevel;
        EXPECT_EQ(world.viewCentreRow(), centreRow) << "level " << world.zoomLevel;
        EXPECT_EQ(world.tileSize, world.zoomSizes[world.zoomLevel]);
        EXPECT_FLOAT_EQ(world.zoom, static_cast<float>(world.tileSize) / 48.0f);
    }
}

TEST_F(MapView, TheWheelKeepsTheCellUnderThePointerUnderIt)
{
    placeView(80, 60);
    world.mouseX = 301;
    world.mouseY = 222;
    // At level 5 the pointer cell is (80 + 301 / 48, 60 + 222 / 48) = (86, 64), which every wheel
    // step must keep.
    world.updateHoverCell();
    const int col = world.pointerCol;
    const int row = world.pointerRow;
    for (const bool in : {true, true, false, false, false}) {
        in ? world.zoomIn(true) : world.zoomOut(true);
        EXPECT_EQ(world.pointerCol, col) << "level " << world.zoomLevel;
        EXPECT_EQ(world.pointerRow, row) << "level " << world.zoomLevel;
    }
}

TEST_F(MapView, TheClampHoldsTheOriginWithinTheLimitsAndDropsTheOffsetThere)
{
    placeView(-40, 500);
    world.viewOffsetX = -20.0f;
    world.viewOffsetY = -10.0f;
    world.pressX = 100.0f;
    world.pressY = 100.0f;
    // Column -40 is below the -32 limit and row 500 above scrollMaxRow, 150 + 32 - 16 = 166, so
    // both are clamped and the offsets dropped; the press point moves by the dropped offset, 100 +
    // 20 = 120 and 100 + 10 = 110.
    world.clampView();
    EXPECT_EQ(world.viewCol, -32);
    EXPECT_EQ(world.viewRow, world.scrollMaxRow);
    EXPECT_EQ(world.viewOffsetX, 0.0f);
    EXPECT_EQ(world.viewOffsetY, 0.0f);
    EXPECT_EQ(world.pressX, 120.0f);  // the map under the drag moved with the offset
    EXPECT_EQ(world.pressY, 110.0f);

    // Exactly on a limit the offset goes too; inside the limits the view stays as it is.
    placeView(-32, 10);
    world.viewOffsetX = -5.0f;
    world.viewOffsetY = -5.0f;
    // Column -32 sits on the limit, so its -5 offset is dropped; row 10 is inside, so its offset
    // stays.
    world.clampView();
    EXPECT_EQ(world.viewOffsetX, 0.0f);
    EXPECT_EQ(world.viewOffsetY, -5.0f);
    EXPECT_EQ(world.viewRow, 10);
}

TEST_F(MapView, AMapThatFitsIsAlwaysCentred)
{
    world.mapWidth = 10;  // 20 cells are drawn across at level 5
    world.updateViewExtents();
    placeView(50, 40);
    world.viewOffsetX = -12.0f;
    // Ten columns fit in the 20 drawn, so the origin goes to 5 - 10 = -5; the 150 rows do not fit
    // in 18, so the row is left at 40.
    world.clampView();
    EXPECT_EQ(world.viewCol, 10 / 2 - 20 / 2);
    EXPECT_EQ(world.viewOffsetX, 0.0f);
    EXPECT_EQ(world.viewRow, 40);

    // Centring only the rows puts the origin at 75 - 9 = 66.
    world.centreView(false, true);
    EXPECT_EQ(world.viewRow, 150 / 2 - 18 / 2);
}

TEST_F(MapView, TheHoverCellTruncatesTowardZeroAndStaysOnTheMap)
{
    placeView(4, 6);
    world.viewOffsetX = 10.7f;  // trunc 10
    world.viewOffsetY = -30.0f;
    // With the offset truncated to 10, 5 - 10 = -5 and integer division gives 0, so the column
    // stays 4; the row is 50 + 30 = 80 pixels in, one cell past 6.
    world.mouseX = 5;  // left of the offset: -5 / 48 is 0, not -1
    world.mouseY = 50;
    world.updateHoverCell();
    EXPECT_EQ(world.pointerCol, 4);
    EXPECT_EQ(world.pointerRow, 6 + 80 / 48);

    placeView(-3, 148);
    world.mouseX = 0;
    world.mouseY = 700;
    // The pointer cell runs off the map, to column -3 and row 148 + 14 = 162, while the hover cell
    // is held to the map's first column and last row, 149.
    world.updateHoverCell();
    EXPECT_EQ(world.pointerCol, -3);
    EXPECT_EQ(world.hoverCol, 0);
    EXPECT_EQ(world.pointerRow, 148 + 700 / 48);
    EXPECT_EQ(world.hoverRow, 149);
}

TEST_F(MapView, TheZoomButtonsCloseTheOpenTools)
{
    world.orderOfBattleOpen = 1;
    world.helpPage = 2;
    // One step out from level 5 to 4, with the order of battle and help page shut as well.
    world.onZoomOutButton();
    EXPECT_EQ(world.orderOfBattleOpen, 0);
    EXPECT_EQ(world.helpPage, 0);
    EXPECT_EQ(world.zoomLevel, 4);
}

TEST(MapViewSprites, EveryZoomStepScalesTheTerrainAndObstacleSprites)
{
    HeadlessWorld headless(1024, 768);
    World& world = *headless.world;
    world.loadBattleSprites();
    world.resetForFrontEnd();
    // Slot 5 gets a copy of a loaded sprite so that the scaling of terrain sprites has one to act
    // on and the null check below can pass.
    world.terrainSprites[5] = std::make_unique<platform::Sprite>(world.waypointSprite);
    world.zoomIn(false);
    for (const platform::Sprite* sprite :
         {&world.minefieldSprite, &world.scatterableMinefieldSprite, &world.antitankSprite, &world.wireSprite,
          &world.minefieldGridSprite, &world.scatterableMinefieldGridSprite, &world.antitankGridSprite,
          &world.wireGridSprite, world.terrainSprites[5].get()}) {
        ASSERT_FALSE(sprite->isNull());
        EXPECT_EQ(sprite->getScaleX(), 2.0f);
        EXPECT_EQ(sprite->getScaleY(), 2.0f);
    }
}

}  // namespace
