// Tests of the view's scrolling by keys, edges and minimap, and the zoom gauge.
#include "shell/game_modes.h"
#include "shell/world.h"
#include "simulation/unit_battle.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A 1024 x 768 window (an 880-pixel viewport) over a 200 x 150 map at zoom level 5, the
// view origin free to move from cell 0 to cell 50 across and 40 down.
class ViewScrolling : public testing::Test {
protected:
    ViewScrolling()
    {
        world.windowWidth = 1024;
        world.windowHeight = 768;
        world.viewportWidth = 880;
        world.mapWidth = 200;
        world.mapHeight = 150;
        world.tileSize = 48;
        world.zoom = 1.0f;
        world.scrollSpeed = 2000.0f;
        world.zoomDragLevel = -1;
        world.scrollMinCol = 0;
        world.scrollMinRow = 0;
        world.scrollMaxCol = 50;
        world.scrollMaxRow = 40;
        world.viewCol = 10;
        world.viewRow = 10;
    }

    World world;
};

struct ScrollCase {
    const char* name;
    std::function<void(World&)> input;  // keys, edges and the view before the frame
    float dtReal;
    int col;
    float offsetX;
    float anchorX;  // World::pressX, 0 before the frame
    int row;
    float offsetY;
};

// A case prints as its name: printed as raw bytes, its padding would be read unset.
void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class ScrollTable : public ViewScrolling, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTable, TheViewMovesAtTheScrollSpeedWithinItsLimits)
{
    const ScrollCase& c = GetParam();
    c.input(world);
    world.dtReal = c.dtReal;
    world.scrollView();
    EXPECT_EQ(world.viewCol, c.col);
    EXPECT_FLOAT_EQ(world.viewOffsetX, c.offsetX);
    EXPECT_FLOAT_EQ(world.pressX, c.anchorX);
    EXPECT_EQ(world.viewRow, c.row);
    EXPECT_FLOAT_EQ(world.viewOffsetY, c.offsetY);
}

// At 2000 pixels a second a frame of 0.01 s scrolls 20 pixels, one of 0.05 s 100.
INSTANTIATE_TEST_SUITE_P(
    View, ScrollTable,
    testing::Values(
        ScrollCase{"left_key", [](World& w) { w.scrollLeft = 1; }, 0.01f, 9, -28.0f, 20.0f, 10, 0.0f},
        ScrollCase{"right_edge", [](World& w) { w.edgeScrollRight = 1; }, 0.01f, 10, -20.0f, -20.0f, 10, 0.0f},
        ScrollCase{"right_over_two_cells", [](World& w) { w.scrollRight = 1; }, 0.05f, 12, -4.0f, -100.0f,
                   10, 0.0f},
        ScrollCase{"left_wins_over_right",
                   [](World& w) {
                       w.scrollLeft = 1;
                       w.edgeScrollRight = 1;
                   },
                   0.01f, 9, -28.0f, 20.0f, 10, 0.0f},
        ScrollCase{"up_wins_over_down",
                   [](World& w) {
                       w.edgeScrollUp = 1;
                       w.scrollDown = 1;
                   },
                   0.01f, 10, 0.0f, 0.0f, 9, -28.0f},
        ScrollCase{"down_and_left_together",
                   [](World& w) {
                       w.scrollDown = 1;
                       w.scrollLeft = 1;
                   },
                   0.01f, 9, -28.0f, 20.0f, 10, -20.0f},
        ScrollCase{"left_at_the_limit_stays",
                   [](World& w) {
                       w.scrollLeft = 1;
                       w.viewCol = 0;
                   },
                   0.05f, 0, 0.0f, 0.0f, 10, 0.0f},
        // One cell to go: the view stops on the limit and the anchor keeps what it moved.
        ScrollCase{"left_stops_at_the_limit",
                   [](World& w) {
                       w.scrollLeft = 1;
                       w.viewCol = 1;
                   },
                   0.05f, 0, 0.0f, 48.0f, 10, 0.0f},
        ScrollCase{"right_at_the_limit_stays",
                   [](World& w) {
                       w.scrollRight = 1;
                       w.viewCol = 50;
                   },
                   0.05f, 50, 0.0f, 0.0f, 10, 0.0f},
        ScrollCase{"right_stops_at_the_limit",
                   [](World& w) {
                       w.scrollRight = 1;
                       w.viewCol = 49;
                       w.viewOffsetX = -10.0f;
                   },
                   0.05f, 50, 0.0f, -38.0f, 10, 0.0f},
        ScrollCase{"held_while_the_minimap_is_dragged",
                   [](World& w) {
                       w.scrollLeft = 1;
                       w.minimapDrag = 1;
                   },
                   0.05f, 10, 0.0f, 0.0f, 10, 0.0f},
        ScrollCase{"held_while_the_zoom_bar_is_pressed",
                   [](World& w) {
                       w.edgeScrollUp = 1;
                       w.zoomDragLevel = 3;
                   },
                   0.05f, 10, 0.0f, 0.0f, 10, 0.0f}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(ViewScrolling, TheScrollDecidedForTheFrameIsKept)
{
    world.scrollLeft = 1;
    world.edgeScrollDown = 1;
    world.dtReal = 0.01f;
    world.scrollView();
    EXPECT_EQ(world.scrollDirections, (std::array<std::uint8_t, 4>{0, 1, 1, 0}));  // up, down, left, right
    world.scrollLeft = 0;
    world.edgeScrollDown = 0;
    world.scrollView();
    EXPECT_EQ(world.scrollDirections, (std::array<std::uint8_t, 4>{}));
}

TEST_F(ViewScrolling, AMinimapJumpMovesTheViewByItsPixels)
{
    world.scrollJumpX = 100;
    world.scrollJumpY = -50;
    world.dtReal = 0.01f;
    world.scrollView();
    EXPECT_EQ(world.viewCol, 12);
    EXPECT_FLOAT_EQ(world.viewOffsetX, -4.0f);
    EXPECT_EQ(world.viewRow, 8);
    EXPECT_FLOAT_EQ(world.viewOffsetY, -46.0f);
    EXPECT_FLOAT_EQ(world.pressX, -100.0f);
    EXPECT_FLOAT_EQ(world.pressY, 50.0f);
    EXPECT_EQ(world.scrollJumpX, 0);
    EXPECT_EQ(world.scrollJumpY, 0);
}

TEST_F(ViewScrolling, AMinimapJumpStopsAtTheLimitsOfTheView)
{
    world.viewCol = 2;
    world.viewRow = 40;
    world.scrollJumpX = -500;  // ten cells left, only two to go
    world.scrollJumpY = 300;   // the view cannot go down at all
    world.scrollView();
    EXPECT_EQ(world.viewCol, 0);
    EXPECT_FLOAT_EQ(world.viewOffsetX, 0.0f);
    EXPECT_FLOAT_EQ(world.pressX, 96.0f);
    EXPECT_EQ(world.viewRow, 40);
    EXPECT_FLOAT_EQ(world.viewOffsetY, 0.0f);
    EXPECT_EQ(world.scrollJumpY, 0);
}

TEST_F(ViewScrolling, TheZoomBarZoomsAllTheWayInOneFrame)
{
    world.zoomLevel = 5;
    world.zoomDragLevel = 7;
    world.trackPointer();
    EXPECT_EQ(world.zoomLevel, 5);  // only while the button is held
    world.leftButtonDown = 1;
    world.trackPointer();
    EXPECT_EQ(world.zoomLevel, 7);
    EXPECT_EQ(world.tileSize, 192);
    world.leftButtonDown = 1;
    world.zoomDragLevel = 2;
    world.trackPointer();
    EXPECT_EQ(world.zoomLevel, 2);
    world.leftButtonDown = 1;
    world.zoomDragLevel = 12;  // past the last level
    world.trackPointer();
    EXPECT_EQ(world.zoomLevel, 9);
}

TEST_F(ViewScrolling, TheHoverCellFollowsThePointer)
{
    world.mouseX = 100;
    world.mouseY = 60;
    world.trackPointer();
    EXPECT_EQ(world.hoverCol, 12);
    EXPECT_EQ(world.hoverRow, 11);
}

class DeploymentDrag : public UnitBattle {};

TEST_F(DeploymentDrag, DraggingTheSelectionMovesItCellByCellInsideTheZone)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    world.zoneA = {0, 0, 6, 20};
    world.tileSize = 48;
    world.zoom = 1.0f;
    Unit& tank = addUnit(kTank, SIDE_A, 2, 5);
    Unit& other = addUnit(kTank, SIDE_A, 5, 5);
    tank.selected = other.selected = 1;
    world.mouseX = 2 * 48 + 10;
    world.mouseY = 5 * 48 + 10;
    world.trackPointer();
    world.pressedOnObject = 1;  // a press on the tank
    world.trackPointer();
    EXPECT_EQ(tank.cellX, 2);  // the pointer has not left its cell
    world.mouseX += 48;
    world.mouseY += 96;
    world.trackPointer();
    EXPECT_EQ(tank.cellX, 3);
    EXPECT_EQ(tank.cellY, 7);
    EXPECT_EQ(world.occupiedA[2][5], 0);
    EXPECT_EQ(world.occupiedA[3][7], 1);
    EXPECT_EQ(world.cells[7][3].occupant, &tank);
    EXPECT_EQ(other.cellX, 5);  // its new cell lies outside the zone
}

}  // namespace
