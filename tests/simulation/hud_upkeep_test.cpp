// Tests of the HUD steps of the battle frame: hover labels, the command menu's notice and close, the replay tick.
#include "menus/menu_summary.h"
#include "platform/clock.h"
#include "screen/command_menu.h"
#include "shell/game_modes.h"
#include "simulation/unit_battle.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The frame head and the HUD steps on a battle screen with its buttons built.
class HudUpkeep : public UnitBattle {
protected:
    HudUpkeep() { world.buildGuiButtons(); }

    // One frame of World::update, the clock moving on by the milliseconds.
    void frame(std::uint64_t milliseconds)
    {
        clockMs += milliseconds;
        world.update();
    }

    std::uint64_t clockMs = 1000;
    platform::ScopedClockSource clock{[this] { return clockMs; }};
};

TEST_F(HudUpkeep, EachFrameClearsTheHoverLabelsAndClosesTheMenuWhenAsked)
{
    world.setUnitHoverText("Tank", 10, 20, nullptr);
    world.setFormationHoverText("1st Platoon", 10, 20);
    world.mouseX = 200;
    world.mouseY = 200;
    addUnit(kTank, SIDE_A, 3, 3).selected = 1;  // the menu opens for a selection
    world.openOrdersMenu();
    ASSERT_EQ(world.commandMenuOpen, 1);
    world.paused = 1;  // both happen in a paused frame too
    frame(20);
    EXPECT_EQ(world.unitHoverText.text, "");
    EXPECT_EQ(world.formationHoverText.text, "");
    EXPECT_EQ(world.commandMenuOpen, 1);
    world.hideCommandMenuRequest = 1;
    frame(20);
    EXPECT_EQ(world.commandMenuOpen, 0);
    EXPECT_EQ(world.hideCommandMenuRequest, 0);
    EXPECT_FALSE(world.commandButtons[47]->isVisible());
}

// Where two shown buttons overlap, the notice follows the search order of the menu: the
// orders before the sub-menus, the standing orders last.
TEST_F(HudUpkeep, OverlappingCommandButtonsExplainInTheMenusOrder)
{
    world.mouseX = 300;
    world.mouseY = 300;
    for (const int command : {0, 27, 33}) {  // "SOP", scout and the formation header, one on the other
        world.commandButtons[command]->setGeometry({300, 300, 360, 320});
        world.commandButtons[command]->setVisible(true);
    }
    world.commandMenuOpen = 1;
    world.mouseX = 310;
    world.mouseY = 310;
    world.noticeTimer = 0.0f;
    world.dtReal = 0.02f;
    world.updateHudTimers();
    EXPECT_EQ(world.notice, world.orderCommands[33].notice);
    world.commandButtons[33]->setVisible(false);
    world.updateHudTimers();
    EXPECT_EQ(world.notice, world.orderCommands[27].notice);
}

// The report's replay runs on real time in the after-action mode, and stands while the
// game is paused.
TEST_F(HudUpkeep, TheReportsReplayStepsOnRealTimeUnlessPaused)
{
    Unit& tank = addUnit(kTank, SIDE_A, 3, 3);
    for (int sample = 0; sample < 3; ++sample)
        tank.addReplaySample(3, 3 + sample, 1, 1);
    MenuSummary& report = *world.menuSummary;
    report.show();
    report.viewReplayButton->setPushed(true);
    report.onViewReplay();
    world.mode = GAMEMODE_SUMMARY;
    world.dtReal = 0.25f;
    world.updateHudTimers();
    EXPECT_EQ(report.replayStep, 1);
    world.paused = 1;
    world.updateHudTimers();
    EXPECT_EQ(report.replayStep, 1);
    world.paused = 0;
    world.updateHudTimers();
    EXPECT_EQ(report.replayStep, 2);
}

// Units move only while the battle runs; the view scrolls in every mode unless paused.
TEST_F(HudUpkeep, TheFrameMovesUnitsOnlyWhileTheBattleRuns)
{
    Unit& tank = addUnit(kTank, SIDE_A, 3, 3);
    tank.setTerrainSpeedFactor(1.0f, world);
    ASSERT_TRUE(world.requestUnitPath(tank, 8, 3, false));
    world.tileSize = 48;
    world.scrollMaxCol = 1000;
    world.viewCol = 5;
    world.zoomDragLevel = -1;
    world.scrollSpeed = 2000.0f;
    world.scrollRight = 1;
    frame(20);
    for (int k = 0; k < 30; ++k)
        frame(100);
    EXPECT_GT(tank.posX, 3 * 48 + 24.0f);
    const float x = tank.posX;
    const int col = world.viewCol;

    world.paused = 1;
    frame(100);
    EXPECT_FLOAT_EQ(tank.posX, x);
    EXPECT_EQ(world.viewCol, col);

    world.paused = 0;
    world.mode = GAMEMODE_DEPLOYMENT;
    frame(100);
    EXPECT_FLOAT_EQ(tank.posX, x);
    EXPECT_GT(world.viewCol, col);

    world.mode = GAMEMODE_BATTLE;
    world.timeStopped = 1;
    frame(100);
    EXPECT_FLOAT_EQ(tank.posX, x);
}

}  // namespace
