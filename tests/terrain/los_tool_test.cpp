// Tests of the line-of-sight tool's read-out.
#include "terrain/los_tool.h"

#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/daylight.h"
#include "map_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A unit at cell (2, 2) of a flat map, the view at the map's corner at 48 pixels a cell.
class LosTool : public testing::Test {
protected:
    // A 20 by 200 flat map in daylight, so the ground sees 4000 m. posX 120 is the centre of cell
    // 2 at 48 world units a cell.
    void SetUp() override
    {
        map_picture::paint(world, std::vector<std::string>(20, std::string(200, '.')));
        world.dayPhase = DAYPHASE_DAY;
        updateDaylightAndVisibility(world);
        world.zoom = 1.0f;
        unit.side = SIDE_A;
        unit.cellX = 2;
        unit.cellY = 2;
        unit.posX = 120.0f;
        unit.posY = 120.0f;
    }

    void pointAt(int column, int row)
    {
        // Names the cell as hovered and also moves the mouse to its centre on screen.
        world.hoverCol = column;
        world.hoverRow = row;
        const platform::Pointf centre = screenPointOfCell(column, row);
        world.mouseX = static_cast<int>(centre.x);
        world.mouseY = static_cast<int>(centre.y);
    }

    platform::Pointf screenPointOfCell(int column, int row) const
    {
        // A cell's centre in pixels is 48 a cell plus half a cell, scaled by the zoom and shifted
        // by the view's offset.
        return {((column - world.viewCol) * 48 + 24) * world.zoom + world.viewOffsetX,
                ((row - world.viewRow) * 48 + 24) * world.zoom + world.viewOffsetY};
    }

    World world;
    Unit unit;
};

TEST_F(LosTool, ReadsOutTheDistanceToThePointerAndWhetherTheCellIsSeen)
{
    pointAt(12, 2);  // 480 world units east
    runLosTool(unit, world);
    // Ten cells of 48 units read out as 300 m, which is 30 m a cell.
    EXPECT_FLOAT_EQ(world.losReadoutDistance, 300.0f);
    EXPECT_EQ(world.losReadoutVisible, 1);

    world.zoom = 2.0f;  // the same ground at twice the size
    world.viewCol = 1;
    world.viewOffsetX = 10.0f;
    // The pointer is recomputed for the new view, so it lands on the same cell and the distance is
    // still 300 m.
    pointAt(12, 2);
    runLosTool(unit, world);
    EXPECT_FLOAT_EQ(world.losReadoutDistance, 300.0f);

    world.cells[2][7].terrain = 57;  // a large building in the way
    world.cells[2][7].effectiveHeight = 25;
    markTerrainChanged(world);
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 0);
    EXPECT_FLOAT_EQ(world.losReadoutDistance, 300.0f) << "the distance is read out all the same";
}

TEST_F(LosTool, ABuildingUnderThePointerIsLookedAtAtItsTop)
{
    // A 10 m rise at column 8 hides the ground at column 12 from the unit at column 2.
    world.cells[2][8].height = 10;  // a rise that hides the ground beyond it
    world.cells[2][8].effectiveHeight = 10;
    pointAt(12, 2);
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 0);

    world.cells[2][12].terrain = 57;  // but not a roof 25 m up
    world.cells[2][12].effectiveHeight = 25;
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 1);
}

TEST_F(LosTool, BeyondTheVisibleRangeNothingIsSeen)
{
    pointAt(150, 2);  // 4440 m
    runLosTool(unit, world);
    // 4440 m is past the 4000 m daylight range; the unit's own 5000 m sight, with its matching
    // factor, reaches it.
    EXPECT_EQ(world.losReadoutVisible, 0);
    unit.sightRange = 5000.0f;
    unit.sightFactor = 100.0f / 5000.0f;
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 1);

    world.dayPhase = DAYPHASE_NIGHT;
    updateDaylightAndVisibility(world);
    // Sight range 0 with factor 100 leaves the unit no night sight, so a cell 840 m away in the
    // dark is not seen.
    unit.sightRange = 0.0f;
    unit.sightFactor = 100.0f;
    pointAt(30, 2);  // 840 m, in the dark
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 0);
}

TEST_F(LosTool, AFortificationSeesOnlyWithinItsArc)
{
    // A fortification sees only within its view arc around the hull heading. The eastern target is
    // 90° off a northern heading and straight ahead of an eastern one.
    unit.isFortification = 1;
    unit.viewArc = 45.0f;
    unit.hullHeading = 0.0f;  // facing north
    pointAt(12, 2);           // due east
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 0);
    unit.hullHeading = 90.0f;
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 1);
}

TEST_F(LosTool, KeepsItsReadoutWhileThePointerIsBusyElsewhere)
{
    const std::vector<std::pair<const char*, std::function<void(World&)>>> busy{
        {"an order to place", [](World& w) { w.orderMode = 3; }},
        {"the fire-support panel", [](World& w) { w.fireSupportPanelOpen = 2; }},
        {"the command menu", [](World& w) { w.commandMenuOpen = 1; }},
        {"the specification panel", [](World& w) { w.specsShown = 1; }},
        {"the help screen", [](World& w) { w.helpPage = 1; }},
        {"the order of battle", [](World& w) { w.orderOfBattleOpen = 1; }},
        {"a press on a unit", [](World& w) { w.pressedOnObject = 1; }},
        {"a selection rectangle", [](World& w) { w.dragSelect = 1; }},
    };
    pointAt(12, 2);
    // Each busy state is set on its own, with the readout seeded at 77 m and not visible;
    // runLosTool must leave both values untouched.
    for (const auto& [what, makeBusy] : busy) {
        world.losReadoutDistance = 77.0f;
        world.losReadoutVisible = 0;
        makeBusy(world);
        runLosTool(unit, world);
        EXPECT_EQ(world.losReadoutDistance, 77.0f) << what;
        EXPECT_EQ(world.losReadoutVisible, 0) << what;
        // Clears every flag, so the next case starts with only its own flag set.
        world.orderMode = 0;
        world.fireSupportPanelOpen = 0;
        world.commandMenuOpen = 0;
        world.specsShown = 0;
        world.helpPage = 0;
        world.orderOfBattleOpen = 0;
        world.pressedOnObject = 0;
        world.dragSelect = 0;
    }
    runLosTool(unit, world);
    EXPECT_EQ(world.losReadoutVisible, 1) << "free again";
}

}  // namespace
