// A player's order carried through on the sample data: a platoon picked by a click on its
// symbol, the command menu, "Advance", a map click, and a minute of battle.
#include "database/database_words.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "screen/hud_buttons.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/sample_battle.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class BattleCommands : public testing::Test {
protected:
    // Frames of the battle loop, the clock moving on 50 ms each.
    void frames(int count)
    {
        for (int k = 0; k < count; ++k) {
            clockMs += 50;
            world.runBattleFrame();
        }
    }

    void clickAt(platform::Point p, int button = platform::MOUSE_LEFT)
    {
        world.window->injectPointerMove(p);
        world.window->injectMouseDown(button, p);
        frames(1);
        world.window->injectMouseUp(button, p);
        frames(1);
    }

    // The tank or mechanised platoon of side A farthest from the map's top and bottom
    // edges, whose members can all drive.
    Formation* mobilePlatoon()
    {
        Formation* best = nullptr;
        int bestMargin = -1;
        for (const auto& formation : world.formations) {
            const bool armoured = formation->groupType == GROUPTYPE_TANK || formation->groupType == GROUPTYPE_INF_MECH;
            if (formation->side != SIDE_A || formation->memberCount == 0 || !armoured)
                continue;
            bool mobile = true;
            for (const Unit* member : formation->members) {
                if (member && member->side == SIDE_A && member->effectiveMaxSpeed() == 0.0f)
                    mobile = false;
            }
            const int margin = std::min(formation->cellY, world.mapHeight - 1 - formation->cellY);
            if (mobile && margin > bestMargin) {
                best = formation.get();
                bestMargin = margin;
            }
        }
        return best;
    }

    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
    SampleBattle sample;
    World& world = sample.world;
};

TEST_F(BattleCommands, APlatoonOrderedToAdvanceMovesTowardTheClickedCell)
{
    // The game's start: its buttons and the front end's reset.
    world.buildGuiButtons();
    world.loadBattleSprites();
    world.resetForFrontEnd();
    sample.setUpNewBattle(64, 48);
    // "Start" waits for what was bought to be placed: none of it matters here.
    world.obstacleStockA.fill(0);
    world.trpsA.clear();
    world.trpsAltA.clear();
    for (const auto& flight : world.flights) {
        if (flight->side == SIDE_A && flight->isHelicopterFlight())
            flight->state = FLIGHT_STATE_INBOUND;
    }
    onStartBattle(world);
    world.applyFrameRequests();
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
    if (world.timeStopped)
        world.onStopButton();
    frames(2);

    Formation* platoon = mobilePlatoon();
    ASSERT_NE(platoon, nullptr);
    // The view on the platoon, at its own zoom.
    world.viewCol = platoon->cellX - world.viewCols / 2 + 2;
    world.viewRow = platoon->cellY - world.viewRows / 2 + 2;
    world.viewOffsetX = world.viewOffsetY = 0.0f;
    frames(1);

    const platform::Rect symbol = platoon->screenRect(world);
    const platform::Point onSymbol{(symbol.left + symbol.right) / 2, (symbol.top + symbol.bottom) / 2};
    clickAt(onSymbol);
    ASSERT_EQ(platoon->selected, 1);

    clickAt(onSymbol, platform::MOUSE_RIGHT);
    ASSERT_EQ(world.commandMenuOpen, 1);
    const platform::Rect advance = world.commandButtons[22]->getWindowGeometry();
    world.window->injectClick({(advance.left + advance.right) / 2, (advance.top + advance.bottom) / 2});
    frames(1);
    ASSERT_EQ(world.orderMode, ORDER_ADVANCE);
    EXPECT_EQ(world.commandMenuOpen, 0);

    // Eight cells toward the middle of the map, on the map and on the screen.
    const int step = platoon->cellX < world.mapWidth / 2 ? 8 : -8;
    const int targetCol = platoon->cellX + step;
    const int targetRow = platoon->cellY;
    const platform::Point target{(targetCol - world.viewCol) * world.tileSize + world.tileSize / 2,
                                 (targetRow - world.viewRow) * world.tileSize + world.tileSize / 2};
    ASSERT_LT(target.x, world.viewportWidth);
    clickAt(target);
    ASSERT_EQ(platoon->waypoints[0].type, ORDER_ADVANCE);
    EXPECT_EQ(platoon->waypoints[0].x, targetCol);
    EXPECT_EQ(platoon->waypoints[0].y, targetRow);

    const float goalX = static_cast<float>(targetCol * 48 + 24);
    const float goalY = static_cast<float>(targetRow * 48 + 24);
    std::vector<std::pair<Unit*, float>> before;
    for (Unit* member : platoon->members) {
        if (member && member->side == SIDE_A)
            before.emplace_back(member, distance(member->posX, member->posY, goalX, goalY));
    }
    ASSERT_FALSE(before.empty());

    // A minute of game time at normal speed.
    for (int k = 0; k < 600; ++k) {
        clockMs += 100;
        world.update();
        world.applyFrameRequests();
    }
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
    for (const auto& [member, was] : before) {
        if (!member->operational)
            continue;
        const float now = distance(member->posX, member->posY, goalX, goalY);
        EXPECT_LT(now, was - 48.0f) << member->name;
        EXPECT_EQ(member->destX, targetCol) << member->name;  // on its way along its path
    }
}

}  // namespace
