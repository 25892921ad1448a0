// Unit drawing checked by pixels: route colours, the off-screen pointer, last-seen markers,
// the lists the drawing fills and the hover label.
#include "platform/display_fixtures.h"
#include "screen/battle_sprites.h"
#include "screen/hud_colours.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"
#include "terrain/map_grid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr platform::Colorf kTint{1.0f, 1.0f, 1.0f, 1.0f};

// A 30 x 20 map at 48 pixels a cell from the top-left corner of an 800 x 600 window
// (viewport 656 x 600), cleared to black before each drawing. The test sprites are white
// 8 x 8 squares (the line sprites 3-pixel strips) tinted as the drawing asks.
class UnitDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.loadBattleSprites();
        allocateMapGrid(world, 30, 20);
        world.mode = GAMEMODE_BATTLE;
        world.unitIconMode = 2;
        world.showTargetLines = 1;
        world.waypointDisplay = 1;
        world.spottingRangeDisplay = 1;
        world.engagementRangeDisplay = 1;
        world.zoomLevel = 5;
        world.tileSize = 48;
        world.zoom = 1.0f;
        world.pointerOverMap = 0;
        world.clearFrameLists();
    }

    Unit& addUnit(int side, int col, int row)
    {
        auto unit = std::make_unique<Unit>();
        unit->id = static_cast<int>(world.units.size()) + 1;
        unit->side = side;
        unit->ownerIsSideA = side == SIDE_A ? 1 : 0;
        unit->visibleToSideA = 1;
        unit->identifiedBySideA = 2;
        unit->spottedTimerA = 1.0f;
        unit->isVehicle = 1;
        unit->iconSprite = std::make_unique<platform::Sprite>(world.gc, "uvehicle", world.resources);
        unit->iconSprite->setColor(sideColour(world, side == SIDE_A));
        unit->placeOnCell(world, col, row);
        unit->snapToCellCentre();
        unit->destX = col;
        unit->destY = row;
        world.units.push_back(std::move(unit));
        return *world.units.back();
    }

    void draw(Unit& unit, int zoomLevel = 5)
    {
        world.gc.clear(platform::Colorf::black());
        unit.draw(world.gc, kTint, 0.25f, 1.0f, zoomLevel >= 6, world);
    }

    static platform::Pointf centre(int col, int row) { return {col * 48.0f + 24.0f, row * 48.0f + 24.0f}; }

    platform::Pixel at(float x, float y) const { return world.gc.readPixel(static_cast<int>(x), static_cast<int>(y)); }

    static ::testing::AssertionResult near(const platform::Pixel& pixel, platform::Colorf colour)
    {
        return pixelNear(pixel, static_cast<int>(colour.r * 255.0f + 0.5f), static_cast<int>(colour.g * 255.0f + 0.5f),
                         static_cast<int>(colour.b * 255.0f + 0.5f), 3);
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

// A selected tank reversing to (8, 2), then queued: advance to (8, 6), a disabled scout
// order to (12, 6) and a rotate at (12, 9). Each segment in its order's colour, drawn from
// the point before it.
TEST_F(UnitDrawing, TheRouteShowsEachOrderInItsColour)
{
    Unit& tank = addUnit(SIDE_A, 2, 2);
    tank.selected = 1;
    tank.destX = 8;
    tank.moveOrder = ORDER_REVERSE;
    tank.addWaypoint(ORDER_ADVANCE, true, 8, 6, 0.0f);
    tank.addWaypoint(ORDER_SCOUT, false, 12, 6, 0.0f);
    tank.addWaypoint(ORDER_ROTATE, true, 12, 9, 0.0f);
    draw(tank);

    EXPECT_TRUE(near(at(5 * 48 + 24, centre(0, 2).y), world.reverseColour)) << "the move line";
    EXPECT_TRUE(near(at(centre(8, 0).x, 4 * 48 + 24), world.advanceColour)) << "to the first waypoint";
    EXPECT_TRUE(near(at(10 * 48 + 24, centre(0, 6).y), world.scoutColour)) << "a disabled order keeps its line";
    EXPECT_TRUE(near(at(centre(12, 0).x, 7 * 48 + 40), world.rotateColour));
    EXPECT_TRUE(near(at(centre(12, 6).x + 3, centre(12, 6).y - 3), kMarkerRed))
        << "...but its marker is red";
    EXPECT_TRUE(near(at(centre(8, 2).x + 3, centre(8, 2).y - 3), world.destinationColour)) << "the destination marker";
    EXPECT_EQ(world.selectedUnitCount, 1);
    EXPECT_EQ(world.selectedUnitIds[0], tank.id);
    EXPECT_EQ(world.selectedUnitIds[1], -1);

    // An immobilised unit shows no move line: its chain starts at the unit itself.
    tank.immobilised = 1;
    draw(tank);
    EXPECT_TRUE(near(at(5 * 48 + 24, centre(0, 2).y), platform::Colorf::black()));
    EXPECT_TRUE(near(at(5 * 48 + 24, 4 * 48 + 24), world.advanceColour)) << "from the unit to (8, 6)";
}

TEST_F(UnitDrawing, UnitsBeyondTheViewportGetAPointerAtTheEdge)
{
    struct Case {
        const char* name;
        float x;  // world units: screen pixels at this view
        float y;
        float pointerX;  // a pixel of the pointer, which is centred on the clamped point
        float pointerY;
    };
    for (const Case& c : {Case{"right edge", 700, 200, 653, 200}, Case{"bottom-right corner", 900, 700, 653, 597},
                          Case{"top edge", 300, -50, 300, 2}}) {
        Unit& tank = addUnit(SIDE_A, 3, 3);
        tank.posX = c.x;
        tank.posY = c.y;
        draw(tank);
        EXPECT_TRUE(near(at(c.pointerX, c.pointerY), sideColour(world, true))) << c.name;
    }
    world.unitIconMode = 0;
    Unit& far = addUnit(SIDE_A, 3, 3);
    far.posX = 700.0f;
    draw(far);
    EXPECT_TRUE(near(at(653, centre(0, 3).y), platform::Colorf::black())) << "no pointer with the icons off";
}

// An enemy that drops out of sight leaves its symbol (or the flash that gave it away) and
// the question mark at the last place side A saw it.
TEST_F(UnitDrawing, EnemiesOutOfSightLeaveLastSeenMarkers)
{
    const platform::Colorf enemy = sideColour(world, false);
    const platform::Pointf place = centre(6, 6);
    struct Case {
        const char* name;
        bool flash;
        int iconMode;
        int zoomLevel;
        float spotted;
        bool drawn;
    };
    for (const Case& c : {Case{"its symbol", false, 2, 5, 1.0f, true}, Case{"the flash", true, 2, 5, 1.0f, true},
                          Case{"nothing in sprite mode", false, 0, 5, 1.0f, false},
                          Case{"nothing once the timer ran out", false, 2, 5, 0.0f, false},
                          Case{"no symbol at close zoom", false, 2, 6, 1.0f, false}}) {
        Unit& seen = addUnit(SIDE_B, 10, 10);
        seen.visibleToSideA = 0;
        seen.symbolSprite = seen.iconSprite.get();
        seen.lastSeenByAPosX = place.x;
        seen.lastSeenByAPosY = place.y;
        seen.flashLocated = c.flash ? 1 : 0;
        seen.spottedTimerA = c.spotted;
        world.unitIconMode = c.iconMode;
        draw(seen, c.zoomLevel);
        const platform::Colorf expected =
            !c.drawn ? platform::Colorf::black() : c.flash ? world.muzzleFlashSprite.getColor() : enemy;
        EXPECT_TRUE(near(at(place.x, place.y), expected)) << c.name;
        EXPECT_TRUE(near(at(centre(10, 10).x, centre(10, 10).y), platform::Colorf::black())) << c.name << ": not where it is";
        EXPECT_EQ(world.screenMarkerCount, 0) << c.name;
    }
}

// A knocked-out tank keeps its grey icon and dark wreck; a team out of action disappears;
// nobody names a wreck under the pointer.
TEST_F(UnitDrawing, KnockedOutUnitsTurnGreyAndGetNoLabel)
{
    Unit& tank = addUnit(SIDE_A, 4, 4);
    tank.operational = 0;
    world.pointerOverMap = 1;
    world.mouseX = static_cast<int>(centre(4, 4).x);
    world.mouseY = static_cast<int>(centre(4, 4).y);
    draw(tank);
    EXPECT_EQ(tank.iconSprite->getColor(), (platform::Colorf{0.6f, 0.6f, 0.6f, 1.0f}));
    EXPECT_TRUE(world.unitHoverText.text.empty());
    EXPECT_EQ(tank.classSymbolDetailed, UNIT_CLASS_SPRITE_VEHICLE);

    tank.operational = 1;
    tank.name = "M60A1";
    tank.callsign = "A1";
    draw(tank);
    EXPECT_EQ(world.unitHoverText.text, "A1: M60A1");
}

TEST_F(UnitDrawing, AFullSelectionListKeepsItsEnd)
{
    Unit& tank = addUnit(SIDE_A, 4, 4);
    tank.selected = 1;
    for (int i = 0; i < 900; ++i)
        draw(tank);
    EXPECT_EQ(world.selectedUnitCount, 801);
    EXPECT_EQ(world.selectedUnitIds[801], -1);
}

}  // namespace
