// Tests of the mouse on the map: the line-of-sight press, the wheel and the elevation keys.
#include "shell/game_modes.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

namespace {

// The battle screen over a flat 40 x 30 map at zoom level 5, the view at the map's corner.
class BattleScreenInput : public testing::Test {
protected:
    BattleScreenInput()
    {
        world.buildGuiButtons();
        world.resetForFrontEnd();
        allocateMapGrid(world, 40, 30);
        world.mode = GAMEMODE_DEPLOYMENT;
        world.elevationTop = 64.0f;
        world.elevationSensitivityMin = 2.0f;
        world.elevationSensitivity = 16.0f;
        world.elevationColorMode = 2;
        world.updateViewExtents();
        world.viewCol = 0;
        world.viewRow = 0;
    }

    void key(int id, bool shift = false, bool ctrl = false)
    {
        if (shift)
            world.window->injectKeyDown(platform::KEY_SHIFT);
        if (ctrl)
            world.window->injectKeyDown(platform::KEY_CONTROL);
        world.window->injectKeyDown(id, "h");
        world.window->injectKeyUp(id);
        if (shift)
            world.window->injectKeyUp(platform::KEY_SHIFT);
        if (ctrl)
            world.window->injectKeyUp(platform::KEY_CONTROL);
        platform::keepAlive(0);
    }

    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

TEST_F(BattleScreenInput, TheElevationKeysSwitchTheMapAndRenderItAgain)
{
    key('H', true);  // Shift+H does nothing to the colours while the map is closed
    EXPECT_EQ(world.elevationMapMode, 1);
    EXPECT_EQ(world.elevationColorMode, 2);

    key('H', true);
    EXPECT_EQ(world.elevationColorMode, 1);
    EXPECT_EQ(world.notice, "ELEVATION COLOR MODE");
    ASSERT_FALSE(world.elevationMapSprite.isNull());

    for (const float expected : {8.0f, 4.0f, 2.0f, 64.0f}) {
        key('H', false, true);
        EXPECT_EQ(world.elevationSensitivity, expected);
    }
    EXPECT_EQ(world.notice, "ELEVATION COLOR SENSITIVITY");

    key('H');
    EXPECT_EQ(world.elevationMapMode, 0);
}

// The image is made once per press; a release, even over the side panel, lets the next
// press make it again.
TEST_F(BattleScreenInput, APressWithTheLineOfSightToolShowsWhatIsSeenFromThere)
{
    const platform::Point cell{5 * 48 + 10, 7 * 48 + 10};
    world.window->injectPointerMove(cell);
    world.window->injectMouseDown(platform::MOUSE_LEFT, cell);
    platform::keepAlive(0);
    EXPECT_TRUE(world.losMapSprite.isNull());  // the tool is closed

    world.onLosButton();
    world.window->injectMouseDown(platform::MOUSE_LEFT, cell);
    platform::keepAlive(0);
    EXPECT_EQ(world.losMapViewX, 5);
    EXPECT_EQ(world.losMapViewY, 7);
    ASSERT_FALSE(world.losMapSprite.isNull());
    EXPECT_EQ(world.losMapSprite.getWidth(), 40);
    EXPECT_EQ(world.inputLocked, 0);
    EXPECT_EQ(world.losClickLatch, 1);

    world.window->injectPointerMove({6 * 48 + 10, 7 * 48 + 10});
    world.window->injectMouseDown(platform::MOUSE_LEFT, {6 * 48 + 10, 7 * 48 + 10});
    platform::keepAlive(0);
    EXPECT_EQ(world.losMapViewX, 5);  // the same press still
    world.window->injectMouseUp(platform::MOUSE_LEFT, {950, 300});
    platform::keepAlive(0);
    EXPECT_EQ(world.losClickLatch, 0);
    world.window->injectMouseDown(platform::MOUSE_LEFT, {6 * 48 + 10, 7 * 48 + 10});
    platform::keepAlive(0);
    EXPECT_EQ(world.losMapViewX, 6);
}

// A wheel notch zooms about the pointer on the map; over the side panel it zooms too,
// about the last place on the map the pointer was.
TEST_F(BattleScreenInput, TheWheelZoomsOnTheMapAndOverTheSidePanel)
{
    world.viewCol = 4;
    world.viewRow = 3;
    const platform::Point pointer{300, 200};
    world.window->injectPointerMove(pointer);
    world.window->injectMouseDown(platform::MOUSE_WHEEL_UP, pointer);
    world.window->injectMouseUp(platform::MOUSE_WHEEL_UP, pointer);
    platform::keepAlive(0);
    EXPECT_EQ(world.zoomLevel, 6);
    EXPECT_EQ(world.pointerCol, 4 + 300 / 48);
    EXPECT_EQ(world.pointerRow, 3 + 200 / 48);

    const platform::Point sidePanel{950, 100};
    world.window->injectPointerMove(sidePanel);
    world.window->injectMouseDown(platform::MOUSE_WHEEL_DOWN, sidePanel);
    world.window->injectMouseUp(platform::MOUSE_WHEEL_DOWN, sidePanel);
    platform::keepAlive(0);
    EXPECT_EQ(world.zoomLevel, 5);
    EXPECT_EQ(world.mouseX, 300);

    world.paused = 1;  // no release acts while paused
    world.window->injectMouseUp(platform::MOUSE_WHEEL_UP, pointer);
    platform::keepAlive(0);
    EXPECT_EQ(world.zoomLevel, 5);
}

}  // namespace
