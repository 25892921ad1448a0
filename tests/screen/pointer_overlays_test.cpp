// The overlays under the pointer checked by pixels: order cursors in green or red, the
// fire-mission area, the selection band and the target reference point tool.
#include "firesupport/fire_mission.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/formation_fixtures.h"
#include "platform/display_fixtures.h"
#include "screen/hud_layers.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/occupancy.h"
#include "terrain/terrain_type_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kTankPlatoon = 2;

// The open battle map from its top-left corner at 48 pixels a cell; each drawing starts
// on black.
class PointerOverlays : public testing::Test {
protected:
    void SetUp() override
    {
        world.loadBattleSprites();
        layOpenBattle(world, GAMEMODE_BATTLE);
        world.zoomLevel = 5;
        world.tileSize = 48;
        world.zoom = 1.0f;
        world.viewCol = 0;
        world.viewRow = 0;
        world.pointerOverMap = 1;
    }

    void hover(int column, int row)
    {
        world.hoverCol = column;
        world.hoverRow = row;
        world.mouseX = column * 48 + 24;
        world.mouseY = row * 48 + 24;
    }

    void draw()
    {
        world.gc.clear(platform::Colorf::black());
        drawToolOverlays(world);
    }

    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y); }
    platform::Pixel atCell(int column, int row) const { return at(column * 48 + 24, row * 48 + 24); }

    static ::testing::AssertionResult near(const platform::Pixel& pixel, platform::Colorf colour, float alpha = 1.0f)
    {
        const auto channel = [&](float c) { return static_cast<int>(c * alpha * 255.0f + 0.5f); };
        return pixelNear(pixel, channel(colour.r), channel(colour.g), channel(colour.b), 4);
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

// Three tanks side by side advancing: each arrow keeps its tank's offset from the
// selection's middle and starts where its queued route ends; the one whose cell is a
// building, and the one falling back, would refuse the order and show red.
TEST_F(PointerOverlays, OrderCursorsShowWhichUnitsWouldTakeTheOrder)
{
    world.cells[8][14].terrain = TERRAIN_BUILDING_FIRST;
    initOccupancyLayers(world);
    Formation& platoon = spawnFromTemplate(world, kTankPlatoon, SIDE_A);
    std::vector<Unit*> tanks;
    for (int i = 0; i < 4; ++i) {
        Unit& tank = *platoon.members[static_cast<std::size_t>(i)];
        world.placeUnitOnCell(tank, 5 + 2 * i, 5);
        tank.clearWaypoints();
        tank.selected = i < 3 ? 1 : 0;
        tanks.push_back(&tank);
    }
    tanks[0]->addWaypoint(ORDER_ADVANCE, true, 5, 10, 0.0f);
    world.orderMode = ORDER_ADVANCE;
    hover(12, 8);  // the middle tank (7, 5) goes to (12, 8)
    draw();
    EXPECT_TRUE(near(atCell(10, 8), world.advanceColour));
    EXPECT_TRUE(near(atCell(12, 8), world.advanceColour));
    EXPECT_TRUE(near(atCell(14, 8), {1.0f, 0.0f, 0.0f, 1.0f})) << "a vehicle cannot drive into a building";
    EXPECT_TRUE(near(at((5 * 48 + 10 * 48) / 2 + 24, (10 * 48 + 8 * 48) / 2 + 24), world.advanceColour, 0.39f))
        << "the first tank's arrow starts at the end of its route";
    EXPECT_TRUE(near(atCell(16, 8), platform::Colorf::black())) << "an unselected tank gets no arrow";

    tanks[1]->moraleState = MORALE_RETREATING;
    draw();
    EXPECT_TRUE(near(atCell(12, 8), {1.0f, 0.0f, 0.0f, 1.0f})) << "a unit falling back takes no move";

    world.orderMode = 0;
    draw();
    EXPECT_TRUE(near(atCell(10, 8), platform::Colorf::black())) << "no cursor without an order waiting";
}

// Mines need a mine point in reach: without one only "NO TRP" shows at the pointer; on a
// point's cell the area is green.
TEST_F(PointerOverlays, AMinefieldAreaNeedsAMinePoint)
{
    world.fireSupportPanelOpen = 2;
    world.fireMissionAmmo = ARTY_AMMO_MINES;
    world.fireMissionWidth = 1;
    world.fireMissionLength = 1;
    hover(10, 10);
    draw();
    EXPECT_TRUE(near(at(10 * 48 + 5, 10 * 48 + 40), platform::Colorf::black())) << "no area";

    world.trpsAltA.resize(1);
    world.trpsAltA[0].x = 10;
    world.trpsAltA[0].y = 10;
    world.trpsAltA[0].kind = TRP_KIND_MINES;
    world.trpsAltA[0].roundsNeeded = 40;
    draw();
    EXPECT_TRUE(pixelNear(at(10 * 48 + 5, 10 * 48 + 40), 0, 50, 0, 3)) << "the green area of a covered cell";
    EXPECT_TRUE(near(at(11 * 48 + 5, 10 * 48 + 40), platform::Colorf::black())) << "one cell for width and length 1";
}

// A band dragged either way is the same box; a press without a drag draws none.
TEST_F(PointerOverlays, TheSelectionBandIsTheSameWhicheverWayItIsDragged)
{
    const std::vector<std::pair<int, int>> samples = {{100, 100}, {300, 100}, {200, 100}, {100, 250}, {200, 200}};
    const auto band = [&](float x1, float y1, float x2, float y2) {
        world.dragSelect = 1;
        world.pressX = x1;
        world.pressY = y1;
        world.dragX = x2;
        world.dragY = y2;
        draw();
        std::vector<platform::Pixel> pixels;
        for (const auto& [x, y] : samples)
            pixels.push_back(at(x, y));
        return pixels;
    };
    const std::vector<platform::Pixel> leftToRight = band(100, 100, 300, 250);
    const std::vector<platform::Pixel> rightToLeft = band(300, 250, 100, 100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(leftToRight[i].r, rightToLeft[i].r) << i;
        EXPECT_EQ(leftToRight[i].g, rightToLeft[i].g) << i;
    }
    EXPECT_GT(leftToRight[0].g, 100) << "the band's corner";
    EXPECT_TRUE(pixelNear(leftToRight[4], 0, 50, 0, 3)) << "its translucent inside";

    band(200, 200, 200, 200);
    EXPECT_TRUE(near(at(200, 200), platform::Colorf::black())) << "a press without a drag";
}

TEST_F(PointerOverlays, TheReferencePointToolCrossesOutAPointAlreadyThere)
{
    world.trpToolOn = 1;
    world.trpToolKind = TRP_KIND_FIRE;
    world.artilleryTRPRadius = 100.0f;
    world.trpsA.resize(2);
    world.trpsA[0].x = 5;
    world.trpsA[0].y = 5;
    world.trpsA[0].kind = TRP_KIND_FIRE;
    hover(5, 5);
    draw();
    EXPECT_TRUE(near(at(5 * 48 + 24 + 100, 5 * 48 + 24), {1.0f, 0.0f, 0.0f, 1.0f})) << "the red cross";

    hover(10, 5);
    draw();
    EXPECT_TRUE(near(at(10 * 48 + 24, 5 * 48 + 24 - 160), {0.0f, 0.75f, 0.0f, 1.0f})) << "where the next one would go";
}

}  // namespace
