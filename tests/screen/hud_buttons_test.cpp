#include "firesupport/fire_support_panel.h"
#include "screen/hud_buttons.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/battle_result.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

namespace {

// The battle screen of a 1024 x 768 window with its deployment bar shown.
class HudButtons : public testing::Test {
protected:
    HudButtons()
    {
        world.buildGuiButtons();
        world.mode = GAMEMODE_DEPLOYMENT;
        world.showDeploymentBar();
    }

    // A click as the player makes it: a toggle flips before its handler runs.
    void click(const platform::PushButton* button)
    {
        const platform::Rect r = button->getWindowGeometry();
        world.window->injectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        platform::keepAlive(0);
        world.gui->processMessages();
    }

    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

TEST_F(HudButtons, TheDeploymentBarAndTheBattleBarNeverShareAPlace)
{
    for (const platform::PushButton* shown :
         {world.fireSupportButton, world.losButton, world.heightButton, world.startButton, world.helpButton,
          world.orderOfBattleButton, world.exitButton, world.zoomOutButton, world.zoomInButton})
        EXPECT_TRUE(shown->isVisible()) << shown->getText();
    for (const platform::PushButton* hidden : {world.slowButton, world.fastButton, world.stopButton, world.drawButton})
        EXPECT_FALSE(hidden->isVisible()) << hidden->getText();

    world.buildButton->setVisible(true);
    world.mission = 2;
    world.stopAtStart = 0;
    click(world.startButton);
    EXPECT_EQ(world.nextMode, GAMEMODE_BATTLE);
    EXPECT_EQ(world.missionHintSeen[1], 1);
    EXPECT_EQ(world.notice, "BATTLE STARTED");
    EXPECT_FALSE(world.startButton->isVisible());
    EXPECT_FALSE(world.buildButton->isVisible());
    EXPECT_TRUE(world.slowButton->isVisible());
    EXPECT_TRUE(world.fastButton->isVisible());
    EXPECT_TRUE(world.drawButton->isVisible());
    EXPECT_FALSE(world.stopButton->isVisible());

    world.hideBattleBar();
    EXPECT_FALSE(world.exitButton->isVisible());
    EXPECT_FALSE(world.zoomInButton->isVisible());
}

TEST_F(HudButtons, TimeControlsWorkOnlyInBattle)
{
    world.onSlowButton();
    EXPECT_FLOAT_EQ(world.timeScale, 1.0f);

    world.mode = GAMEMODE_BATTLE;
    world.fastLevel = 2;
    world.onSlowButton();
    EXPECT_FLOAT_EQ(world.timeScale, 0.25f);
    EXPECT_EQ(world.statusLine, "TIME: SLOW");
    EXPECT_TRUE(world.slowButton->isPushed());
    world.onSlowButton();  // a second click returns to normal time
    EXPECT_FLOAT_EQ(world.timeScale, 1.0f);
    EXPECT_EQ(world.statusLine, "");
    EXPECT_FALSE(world.slowButton->isPushed());

    world.onSlowButton();
    world.onFastButton();  // straight from slow to fast
    EXPECT_FLOAT_EQ(world.timeScale, 7.0f);
    EXPECT_EQ(world.notice, "TIME: FAST");
    EXPECT_FALSE(world.slowButton->isPushed());
    EXPECT_TRUE(world.fastButton->isPushed());

    world.onStopButton();
    EXPECT_FLOAT_EQ(world.timeScale, 1.0f);
    EXPECT_EQ(world.timeStopped, 1);
    EXPECT_EQ(world.statusLine, "TIME: STOPPED");
    EXPECT_TRUE(world.stopButton->isPushed());
    EXPECT_FALSE(world.fastButton->isPushed());
    world.onFastButton();  // time runs again, fast
    EXPECT_EQ(world.timeStopped, 0);
    EXPECT_FALSE(world.stopButton->isPushed());

    for (const auto& [level, scale] : {std::pair{1, 10.0f}, {2, 7.0f}, {3, 4.0f}}) {
        world.timeScale = 1.0f;
        world.fastLevel = level;
        world.onFastButton();
        EXPECT_FLOAT_EQ(world.timeScale, scale) << "fast level " << level;
    }
}

TEST_F(HudButtons, DisplayTogglesSwitchAndSaySo)
{
    world.showGrid = 1;
    world.onGridButton();
    EXPECT_EQ(world.showGrid, 0);
    EXPECT_EQ(world.notice, "GRID OFF");
    EXPECT_FLOAT_EQ(world.noticeTimer, 5.0f);
    world.onGridButton();
    EXPECT_EQ(world.notice, "GRID ON");

    world.unitIconMode = 2;
    world.onIconsButton();
    EXPECT_EQ(world.unitIconMode, 0);
    EXPECT_EQ(world.notice, "UNIT ICONS: OFF");
    world.onIconsButton();
    EXPECT_EQ(world.unitIconMode, 2);
    EXPECT_EQ(world.notice, "UNIT ICONS: NATO");

    world.showMapInfo = 0;
    world.onInfoButton();
    EXPECT_EQ(world.notice, "MAP INFO ON");
}

TEST_F(HudButtons, TheExitConfirmationOpensClosesAndLeaves)
{
    click(world.exitButton);
    EXPECT_TRUE(world.exitButton->isPushed());
    EXPECT_TRUE(world.exitOkButton->isVisible());
    EXPECT_TRUE(world.exitCancelButton->isVisible());
    EXPECT_EQ(world.notice, "EXIT TO MAIN MENU");

    click(world.exitButton);  // pressed again while showing: closes it
    EXPECT_FALSE(world.exitButton->isPushed());
    EXPECT_FALSE(world.exitOkButton->isVisible());

    click(world.exitButton);
    click(world.exitCancelButton);
    EXPECT_FALSE(world.exitOkButton->isVisible());
    EXPECT_EQ(world.leaveBattle, 0);

    click(world.exitButton);
    click(world.exitOkButton);
    EXPECT_EQ(world.leaveBattle, 1);
    EXPECT_FALSE(world.exitButton->isPushed());
}

TEST_F(HudButtons, ADrawIsDeclaredOnlyWhileTheBattleIsUndecided)
{
    world.mode = GAMEMODE_BATTLE;
    world.drawButton->setVisible(true);
    click(world.drawButton);
    EXPECT_EQ(world.notice, "END THE BATTLE - RESULTS IN A DRAW");
    click(world.drawOkButton);
    EXPECT_EQ(world.battleResult, RESULT_DRAW);
    EXPECT_TRUE(world.shortLog[0].text.ends_with(" ------------ DRAW ------------")) << world.shortLog[0].text;
    EXPECT_EQ(world.shortLog[0].kind, MESSAGE_COLOR_WHITE);
    EXPECT_EQ(world.longLog[0].text, world.shortLog[0].text);
    EXPECT_FALSE(world.drawOkButton->isVisible());

    world.battleResult = RESULT_MAJOR_VICTORY;
    world.onDrawConfirm();
    EXPECT_EQ(world.battleResult, RESULT_MAJOR_VICTORY);
    EXPECT_EQ(world.shortLog[1].kind, 0);
}

TEST_F(HudButtons, TheLineOfSightToolAndTheElevationMapExcludeEachOther)
{
    world.onHeightButton();
    EXPECT_EQ(world.elevationMapMode, 1);
    EXPECT_TRUE(world.heightButton->isPushed());
    EXPECT_EQ(world.notice, "ELEVATION MAP MODE");

    world.losMapViewX = 12;
    world.onLosButton();
    EXPECT_EQ(world.losToolActive, 1);
    EXPECT_EQ(world.elevationMapMode, 0);
    EXPECT_FALSE(world.heightButton->isPushed());
    EXPECT_TRUE(world.losButton->isPushed());
    EXPECT_EQ(world.losMapViewX, -1);
    EXPECT_EQ(world.notice, "LINE-OF-SIGHT TOOL");

    world.onHeightButton();  // closes the tool
    EXPECT_EQ(world.losToolActive, 0);
    EXPECT_FALSE(world.losButton->isPushed());
    EXPECT_EQ(world.elevationMapMode, 1);
    world.onHeightButton();
    EXPECT_EQ(world.elevationMapMode, 0);
    EXPECT_FALSE(world.heightButton->isPushed());
}

TEST_F(HudButtons, DeploymentToolsOpenOnlyInDeployment)
{
    world.onBuildButton();
    EXPECT_EQ(world.buildToolOn, 1);
    EXPECT_EQ(world.notice, "LEFT-CLICK TO BUILD/REMOVE AN OBSTACLE, RIGHT-CLICK TO CHANGE");
    world.onTrpButton();  // one tool at a time
    EXPECT_EQ(world.buildToolOn, 0);
    EXPECT_FALSE(world.buildButton->isPushed());
    EXPECT_EQ(world.trpToolOn, 1);
    EXPECT_EQ(world.notice, "LEFT-CLICK TO DESIGNATE ARTILLERY TARGET REFERENCE POINTS, RIGHT-CLICK TO CHANGE");
    world.onTrpButton();
    EXPECT_EQ(world.trpToolOn, 0);

    world.mode = GAMEMODE_BATTLE;
    world.onBuildButton();
    world.onTrpButton();
    EXPECT_EQ(world.buildToolOn, 0);
    EXPECT_EQ(world.trpToolOn, 0);
}

TEST_F(HudButtons, HelpPagesTurnWithNext)
{
    click(world.helpButton);
    EXPECT_EQ(world.helpPage, 1);
    EXPECT_TRUE(world.helpNextButton->isVisible());
    click(world.helpNextButton);
    EXPECT_EQ(world.helpPage, 2);
    click(world.helpNextButton);
    EXPECT_EQ(world.helpPage, 1);
    click(world.helpButton);
    EXPECT_EQ(world.helpPage, 0);
    EXPECT_FALSE(world.helpNextButton->isVisible());
    world.onHelpNext();
    EXPECT_EQ(world.helpPage, 0);
}

TEST_F(HudButtons, PanelsOpenOneAtATime)
{
    click(world.fireSupportButton);
    EXPECT_EQ(world.fireSupportPanelOpen, 1);
    EXPECT_TRUE(world.fireSupportFrame->isVisible());
    EXPECT_TRUE(world.fireSupportButton->isPushed());

    click(world.orderOfBattleButton);
    EXPECT_EQ(world.fireSupportPanelOpen, 0);
    EXPECT_FALSE(world.fireSupportFrame->isVisible());
    EXPECT_EQ(world.orderOfBattleOpen, 1);
    EXPECT_TRUE(world.orderOfBattleFrame->isVisible());
    EXPECT_EQ(world.notice, "ORDER OF BATTLE");

    click(world.orderOfBattleCloseButton);
    EXPECT_EQ(world.orderOfBattleOpen, 0);
    EXPECT_FALSE(world.orderOfBattleFrame->isVisible());
    EXPECT_FALSE(world.orderOfBattleButton->isPushed());

    world.onSpecsButton();
    EXPECT_EQ(world.specsShown, 1);
    EXPECT_EQ(world.specsUnit, nullptr);
    world.onSpecsButton();
    EXPECT_EQ(world.specsShown, 0);
}

TEST_F(HudButtons, TheOrderOfBattleListPagesAndScrolls)
{
    world.orderOfBattleShown.assign(60, nullptr);  // 26 lines show at a time
    world.orderOfBattleTop = 5;
    world.onOrbatOpponent();
    EXPECT_EQ(world.orderOfBattleSide, SIDE_B);
    EXPECT_EQ(world.orderOfBattleTop, 0);
    world.onOrbatPageDown();
    world.onOrbatPageDown();
    EXPECT_EQ(world.orderOfBattleTop, 52);
    world.onOrbatPageDown();  // no lines left below
    EXPECT_EQ(world.orderOfBattleTop, 52);
    world.scrollOrderOfBattleDown();
    EXPECT_EQ(world.orderOfBattleTop, 52);
    world.onOrbatPageUp();
    world.scrollOrderOfBattleUp();
    EXPECT_EQ(world.orderOfBattleTop, 22);
    world.onOrbatPageUp();
    EXPECT_EQ(world.orderOfBattleTop, 0);
    world.onOrbatPlayer();
    EXPECT_EQ(world.orderOfBattleSide, SIDE_A);
}

TEST_F(HudButtons, TheAfterActionButtonTogglesTheReport)
{
    world.aarButton->setVisible(true);
    click(world.aarButton);
    EXPECT_TRUE(world.aarButton->isPushed());
    EXPECT_EQ(world.notice, "AFTER ACTION REPORT");
    click(world.aarButton);
    EXPECT_FALSE(world.aarButton->isPushed());
}

}  // namespace
