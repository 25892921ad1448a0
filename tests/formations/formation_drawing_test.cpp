// Formation drawing checked by pixels: the route in order colours, the faded formation,
// the pick rectangle, the hover label and the selection list.
#include "formations/formation.h"
#include "formations/formation_fixtures.h"

#include "platform/display_fixtures.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTankPlatoon = 2;

// The open battle map seen from its top-left corner at 48 pixels a cell, so world units
// are pixels; each drawing starts on black.
class FormationDrawing : public testing::Test {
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
        world.viewOffsetX = 0.0f;
        world.viewOffsetY = 0.0f;
        world.waypointDisplay = 1;
        world.pointerOverMap = 0;
    }

    Formation& spawnAt(int col, int row)
    {
        Formation& formation = spawnFromTemplate(world, kTankPlatoon, SIDE_A);
        for (std::size_t i = 0; i < 4; ++i)
            world.placeUnitOnCell(*formation.members[i], col + static_cast<int>(i) * 2, row - 3);
        formation.update(0.0f, world);
        formation.posX = col * 48.0f + 24.0f;  // the symbol stands here, whatever the members do
        formation.posY = row * 48.0f + 24.0f;
        return formation;
    }

    void draw(Formation& formation)
    {
        world.gc.clear(platform::Colorf::black());
        formation.draw(world.gc, world);
    }

    platform::Pixel at(int x, int y) const { return world.gc.readPixel(x, y); }

    static ::testing::AssertionResult near(const platform::Pixel& pixel, platform::Colorf colour, float alpha = 1.0f)
    {
        const auto channel = [&](float c) { return static_cast<int>(c * alpha * 255.0f + 0.5f); };
        return pixelNear(pixel, channel(colour.r), channel(colour.g), channel(colour.b), 4);
    }

    HeadlessWorld headless;
    World& world = *headless.world;
};

// Moving from (5, 10) to (10, 10) under a contact order, then queued: advance a (10, 4),
// rotate b (14, 4), advance c (10, 1). The rotate hangs off a, and c is drawn from a too.
TEST_F(FormationDrawing, TheRouteRunsThroughTheQueueInOrderColours)
{
    Formation& formation = spawnAt(5, 10);
    formation.selected = 1;
    formation.moving = 1;
    formation.order = ORDER_CONTACT;
    formation.destX = 10;
    formation.destY = 10;
    formation.addWaypoint(ORDER_ADVANCE, true, 10, 4, 0.0f);
    formation.addWaypoint(ORDER_ROTATE, true, 14, 4, 0.0f);
    formation.addWaypoint(ORDER_ADVANCE, true, 10, 1, 0.0f);
    world.clearFrameLists();
    draw(formation);

    EXPECT_TRUE(near(at(8 * 48 + 24, 10 * 48 + 24), world.contactColour)) << "the move line";
    EXPECT_TRUE(near(at(10 * 48 + 27, 10 * 48 + 21), world.destinationColour)) << "the destination marker";
    EXPECT_TRUE(near(at(10 * 48 + 24, 7 * 48 + 24), world.advanceColour)) << "destination to a";
    EXPECT_TRUE(near(at(12 * 48 + 24, 4 * 48 + 24), world.rotateColour)) << "a to b";
    EXPECT_TRUE(near(at(10 * 48 + 24, 2 * 48 + 40), world.advanceColour)) << "a to c";
    EXPECT_TRUE(near(at(12 * 48 + 24, 3 * 48), platform::Colorf::black())) << "no line from b to c";
    EXPECT_EQ(world.selectedFormationCount, 1);
    EXPECT_EQ(world.selectedFormationIds[0], formation.id);
    EXPECT_EQ(world.selectedFormationIds[1], -1);
}

TEST_F(FormationDrawing, WithoutAFollowingLeaderTheFormationIsFaded)
{
    Formation& formation = spawnAt(5, 10);
    formation.addWaypoint(ORDER_ADVANCE, true, 10, 10, 0.0f);
    world.waypointDisplay = 3;  // formation routes of unselected formations
    formation.members[static_cast<std::size_t>(formation.leaderIndex)]->followsFormation = 0;
    draw(formation);
    EXPECT_TRUE(near(at(8 * 48 + 24, 10 * 48 + 24), world.advanceColour, 0.39f));
    EXPECT_FLOAT_EQ(formation.sprite->getColor().a, 100.0f / 255.0f);

    world.waypointDisplay = 2;
    draw(formation);
    EXPECT_TRUE(near(at(8 * 48 + 24, 10 * 48 + 24), platform::Colorf::black())) << "unit routes only";
}

// The pick rectangle is the symbol's size centred 8 pixels right of and 30 above the
// formation's position, edges included; the label names the formation by its callsign.
TEST_F(FormationDrawing, TheSymbolIsPickedAndNamedUnderThePointer)
{
    Formation& formation = spawnAt(5, 10);
    formation.name = "1st Platoon";
    const platform::Rect pick = formation.screenRect(world);
    const int halfWidth = formation.sprite->getWidth() / 2;
    EXPECT_EQ(pick.left, 5 * 48 + 24 - halfWidth + 8);
    EXPECT_EQ(pick.bottom, 10 * 48 + 24 + formation.sprite->getHeight() / 2 - 30);

    struct Case {
        const char* name;
        const char* callsign;
        int x;
        int y;
        int orderMode;
        const char* label;
    };
    for (const Case& c : {Case{"on the right edge", "B", pick.right, pick.bottom, 0, "B: 1st Platoon"},
                          Case{"without a callsign", "", pick.left, pick.top, 0, "1st Platoon"},
                          Case{"one pixel outside", "B", pick.right + 1, pick.top, 0, ""},
                          Case{"while an order waits for its click", "B", pick.left, pick.top, ORDER_ADVANCE, ""}}) {
        world.clearFrameLists();
        formation.setCallsign(c.callsign);
        world.pointerOverMap = 1;
        world.mouseX = c.x;
        world.mouseY = c.y;
        world.orderMode = c.orderMode;
        draw(formation);
        EXPECT_EQ(world.formationHoverText.text, c.label) << c.name;
    }
}

// The symbol stands on its pole above the formation's own position, and a formation with
// nobody left on the map is not drawn at all.
TEST_F(FormationDrawing, AFormationWithoutMembersIsNotDrawn)
{
    const platform::Colorf platoonGreen{171.0f / 255.0f, 215.0f / 255.0f, 162.0f / 255.0f, 1.0f};
    Formation& formation = spawnAt(5, 10);
    draw(formation);
    EXPECT_TRUE(near(at(5 * 48 + 24, 10 * 48), platoonGreen));
    formation.memberCount = 0;
    draw(formation);
    EXPECT_TRUE(near(at(5 * 48 + 24, 10 * 48), platform::Colorf::black()));
}

}  // namespace
