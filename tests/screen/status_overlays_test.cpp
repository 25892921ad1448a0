// Tests of the status overlays: pause veil, map information box, frame rate, stocks and the minimap.
#include "menus/menu_summary.h"
#include "screen/cell_effect.h"
#include "screen/hud_colours.h"
#include "screen/status_overlays.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The head-up display of an 800 x 600 window (a 656-pixel viewport) over a small map.
class StatusOverlays : public testing::Test {
protected:
    // Sprites, an 8 x 6 map grid, battle mode and map information are set up, with the pointer at
    // (100, 100) over the map.
    StatusOverlays()
    {
        world.loadBattleSprites();
        allocateMapGrid(world, 8, 6);
        world.mode = GAMEMODE_BATTLE;
        world.showMapInfo = 1;
        world.mouseX = 100;
        world.mouseY = 100;
    }

    // Reads back one pixel of the drawn window.
    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y); }

    // Some pixel of the rectangle matches.
    bool anyPixel(int x1, int y1, int x2, int y2, const std::function<bool(platform::Pixel)>& matches) const
    {
        // Scans the half-open rectangle, x1 to x2 - 1 and y1 to y2 - 1, and stops at the first
        // match; an empty rectangle matches nothing.
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                if (matches(at(x, y)))
                    return true;
            }
        }
        return false;
    }

    // Declared before world, which binds to the world headless holds; members are built in
    // declaration order.
    HeadlessWorld headless{800, 600};
    World& world = *headless.world;
};

TEST_F(StatusOverlays, ThePauseVeilDarkensTheWholeWindowHelpIncluded)
{
    world.helpPage = 1;
    // 20 pixels in from the right edge, x 780, lies on the side panel.
    const int sidePanelX = world.windowWidth - 20;
    world.drawBattleFrame();
    const platform::Pixel panel = at(sidePanelX, 300);
    const platform::Pixel help = at(330, 300);
    ASSERT_GT(panel.r, 200) << "the side panel's picture is white";
    ASSERT_GT(help.r, 200) << "the help page's picture is white";

    world.paused = 1;
    world.drawBattleFrame();
    // Black at 100/255 over white leaves 155.
    EXPECT_NEAR(at(sidePanelX, 300).r, 155, 3);
    EXPECT_NEAR(at(330, 300).r, 155, 3);
}

// The box lies at (430, 470)-(636, 555) of this window; the point is inside it, right of
// where the help page ends.
TEST_F(StatusOverlays, TheMapInformationBoxShowsOnlyOverTheOpenMap)
{
    // A case names one change to the screen's state and whether the box must still be drawn.
    struct Case {
        const char* name;
        std::function<void(World&)> change;
        bool shown;
    };
    const Case cases[] = {
        {"pointer over the map", [](World&) {}, true},
        {"pointer over the side panel", [](World& w) { w.pointerOverMap = 0; }, false},
        {"map information off", [](World& w) { w.showMapInfo = 0; }, false},
        {"fire-support panel", [](World& w) { w.fireSupportPanelOpen = 1; }, false},
        {"fire mission being aimed", [](World& w) { w.fireSupportPanelOpen = 2; }, true},
        {"order of battle", [](World& w) { w.orderOfBattleOpen = 1; }, false},
        {"specification panel", [](World& w) { w.specsShown = 1; }, false},
        {"help", [](World& w) { w.helpPage = 2; }, false},
        {"after-action report", [](World& w) { w.menuSummary->show(); }, false},
    };
    for (const Case& c : cases) {
        // All flags are reset before each case, so only that case's change decides the outcome.
        world.pointerOverMap = 1;
        world.showMapInfo = 1;
        world.fireSupportPanelOpen = 0;
        world.orderOfBattleOpen = 0;
        world.specsShown = 0;
        world.helpPage = 0;
        world.menuSummary->hide();
        c.change(world);
        world.gc.clear(kHudWhite);  // the box darkens light ground
        drawMapInformationBox(world);
        // A red channel under 100 at (620, 475) means the box darkened the white ground there.
        EXPECT_EQ(at(620, 475).r < 100, c.shown) << c.name;
    }
}

TEST(MapInformation, SmokeShowsWhenSideAKnowsOfItFireWhoeverKnows)
{
    // Smoke at 40 known to side A, smoke at 70 unknown, and fire with its defaults.
    CellEffect knownSmoke;
    knownSmoke.percent = 40;
    knownSmoke.knownToSideA = 1;
    CellEffect hiddenSmoke;
    hiddenSmoke.percent = 70;
    CellEffect fire;
    struct Case {
        CellEffect* smoke;
        CellEffect* fire;
        const char* text;
    };
    // Smoke shows with its percent only when side A knows of it; fire shows whatever side A knows;
    // both are joined with ", ".
    const Case cases[] = {
        {nullptr, nullptr, ""},
        {&hiddenSmoke, nullptr, ""},
        {&knownSmoke, nullptr, "OBSCURANTS (40)"},
        {nullptr, &fire, "FIRE"},
        {&hiddenSmoke, &fire, "FIRE"},
        {&knownSmoke, &fire, "OBSCURANTS (40), FIRE"},
    };
    for (const Case& c : cases) {
        MapCell cell;
        cell.smoke = c.smoke;
        cell.fire = c.fire;
        EXPECT_EQ(cellObscurantsText(cell), c.text);
    }
}

TEST_F(StatusOverlays, TheFrameRateTurnsRedAtTenFramesASecond)
{
    // Colour tests with wide margins, so that slightly blended pixels of the text still count.
    const auto red = [](platform::Pixel p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    const auto white = [](platform::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    world.showFps = 1;
    // At 10 the rate is red and at 10.5 it is white, so the text is red at 10 or below.
    for (const auto& [fps, isRed] : {std::pair{10.0f, true}, {10.5f, false}, {60.0f, false}}) {
        world.fps = fps;
        world.gc.clear(kHudBlack);
        drawFrameRate(world);
        EXPECT_EQ(anyPixel(25, 200, 80, 220, red), isRed) << fps;
        EXPECT_EQ(anyPixel(25, 200, 80, 220, white), !isRed) << fps;
    }
    // With showFps off, nothing white is drawn in the rate's area.
    world.showFps = 0;
    world.gc.clear(kHudBlack);
    drawFrameRate(world);
    EXPECT_FALSE(anyPixel(25, 200, 80, 220, white));
}

TEST_F(StatusOverlays, TheStockLinesShowOnlyInDeploymentTheActiveToolsInLime)
{
    const auto lime = [](platform::Pixel p) { return p.g > 200 && p.r < 60 && p.b < 60; };
    const auto khaki = [](platform::Pixel p) { return p.r > 150 && p.g > 150 && p.b > 120; };
    // Each line is looked for in a 14-pixel band from 10 pixels right of the viewport to 8 pixels
    // before the window's right edge.
    const int v = world.viewportWidth;
    const auto drawn = [&](const std::function<bool(platform::Pixel)>& matches, int y) {
        return anyPixel(v + 10, y, world.windowWidth - 8, y + 14, matches);
    };
    // Side A holds 3, 1, 2 and 0 of the four obstacle kinds; with the build tool on wire, only
    // wire's line at y 150 is lime.
    world.obstacleStockA = {3, 1, 2, 0};
    world.mode = GAMEMODE_DEPLOYMENT;
    world.buildToolOn = 1;
    world.buildObstacleType = 3;  // wire
    world.gc.clear(kHudBlack);
    drawSideInformationBox(world);
    EXPECT_TRUE(drawn(khaki, 120)) << "minefields";
    EXPECT_FALSE(drawn(lime, 120));
    EXPECT_TRUE(drawn(lime, 150)) << "wire";
    EXPECT_TRUE(drawn(khaki, 10)) << "the clock line";

    // In battle the five stock lines from y 120 to 180 are not drawn, but the wind line at y 85
    // is.
    world.mode = GAMEMODE_BATTLE;
    world.gc.clear(kHudBlack);
    drawSideInformationBox(world);
    for (const int y : {120, 135, 150, 165, 180})
        EXPECT_FALSE(drawn(khaki, y) || drawn(lime, y)) << y;
    EXPECT_TRUE(drawn(khaki, 85)) << "the wind line";
}

// ---- The minimap over a battle's map image ------------------------------------------

class Minimap : public testing::Test {
protected:
    // Battle sprites, buttons and empty frame lists are set up before each minimap test builds its
    // sample battle.
    Minimap()
    {
        world.loadBattleSprites();
        world.buildGuiButtons();
        world.clearFrameLists();
    }

    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y); }
    static bool isWhite(platform::Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }

    // Declared before world, which is a reference into the sample's world.
    SampleBattle sample;
    World& world = sample.world;
};

// A map twice as wide as high: the image is 132 x 66 pixels, 33 pixels down in its
// 132-pixel black box.
TEST_F(Minimap, AWideMapSitsInTheMiddleOfItsBoxAndTheViewStopsAtItsEdge)
{
    // 64 x 32 cells give the 132 x 66 image, centred 33 pixels down in its box.
    sample.setUpNewBattle(64, 32);
    const int v = world.viewportWidth;
    const int h = world.windowHeight;
    ASSERT_EQ(world.miniMapX, v + 6);
    ASSERT_EQ(world.miniMapY, h - 180 + 33);
    world.viewCol = -10;  // the view reaches past the map's left and top edges
    world.viewRow = -2;
    // Magenta ground shows where the black box ends: the pixel 134 pixels down still has a red of
    // 255.
    world.gc.clear(platform::Colorf{1.0f, 0.0f, 1.0f, 1.0f});
    world.drawMinimap();
    EXPECT_EQ(at(v + 40, h - 180 + 10), (platform::Pixel{0, 0, 0, 255})) << "the black box above the image";
    EXPECT_EQ(at(v + 40, h - 180 + 125), (platform::Pixel{0, 0, 0, 255})) << "the black box below the image";
    EXPECT_EQ(at(v + 40, h - 180 + 134).r, 255) << "the box ends 132 pixels down";
    // The view's outline runs along the map's left edge, not 20 pixels beyond it, and
    // starts at its top edge.
    EXPECT_TRUE(isWhite(at(v + 6, world.miniMapY + 12)));
    // Twelve pixels above the image is still inside the black box, where no outline is drawn,
    // since viewRow -2 is clamped to the top.
    EXPECT_FALSE(isWhite(at(v + 6, world.miniMapY - 12)));
}

// A multiple selection shows its symbols in the bottom-left box, at most 39.
TEST_F(Minimap, TheSymbolsOfASelectionFillThreeRowsAtMost)
{
    sample.setUpNewBattle(40, 30);
    // The test selects up to 45 units, more than the 39 symbols shown.
    ASSERT_GE(world.units.size(), 45u);
    // Paints each chosen unit's icon blue, uses it as its symbol and appends its id to the
    // selection.
    const auto select = [&](int count) {
        world.selectedUnitCount = 0;
        for (int k = 0; k < count; ++k) {
            Unit& unit = *world.units[static_cast<std::size_t>(k)];
            ASSERT_TRUE(unit.iconSprite);
            unit.iconSprite->setColor({0.0f, 0.0f, 1.0f, 1.0f});
            unit.symbolSprite = unit.iconSprite.get();
            World::appendSelectedId(world.selectedUnitIds, world.selectedUnitCount, unit.id);
        }
    };
    const int h = world.windowHeight;
    // A symbol pixel is one whose blue exceeds its red by more than 60.
    const auto symbolAt = [&](int x, int y) {
        const platform::Pixel p = at(x, y);
        return p.b > p.r + 60;
    };

    select(1);
    world.gc.clear(kHudBlack);
    world.drawMinimap();
    // A single unit draws neither symbols nor their box, so the area stays black.
    EXPECT_FALSE(symbolAt(40, h - 115)) << "one unit: no symbols";
    EXPECT_EQ(at(30, h - 125), (platform::Pixel{0, 0, 0, 255})) << "and no box";

    select(45);
    world.gc.clear(kHudBlack);
    world.drawMinimap();

    // With 45 selected, the first symbol and the 39th are drawn, but the units past 39 start no
    // row at h - 40.
    EXPECT_TRUE(symbolAt(40, h - 115)) << "the first";
    EXPECT_TRUE(symbolAt(400, h - 65)) << "the 39th";
    EXPECT_FALSE(symbolAt(40, h - 40)) << "no fourth row";
}

}  // namespace
