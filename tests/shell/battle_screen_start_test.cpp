// Tests of the battle screen as the set-up leaves it: map images, view and side-panel buttons of a new, resumed or second battle.
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "menus/menu_summary.h"
#include "screen/command_menu.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "support/png_reader.h"
#include "terrain/map_images.h"

#include <gtest/gtest.h>

namespace {

// The battle screen as the set-up leaves it: map images, view and side-panel buttons.
class BattleScreenStart : public testing::Test {
protected:
    // Each test gets the side-panel buttons before any set-up, since every test below reads their
    // visibility, pushed state or text.
    BattleScreenStart() { world.buildGuiButtons(); }

    SampleBattle sample;
    // Declared after sample, so the reference binds to a member that is already built; swapping
    // the two lines would bind it to an object not yet constructed.
    World& world = sample.world;
};

TEST_F(BattleScreenStart, ANewBattleOpensOnItsMapImagesCentredInDeployment)
{
    sample.setUpNewBattle(64, 48);
    ASSERT_FALSE(world.elevationMapSprite.isNull());
    EXPECT_EQ(world.elevationMapSprite.getWidth(), 64);
    ASSERT_FALSE(world.terrainMapSprite.isNull());
    // The terrain image holds two pixels per cell on each axis: a 64 x 48 map gives 128 x 96, as
    // the file read back below shows.
    EXPECT_EQ(world.terrainMapSprite.getWidth(), 128);
    EXPECT_FLOAT_EQ(world.terrainMapSprite.getScaleX(), world.miniMapScale);
    const DecodedPng terrain = readPng(mapImagePath(MAPIMAGE_TERRAIN));
    EXPECT_EQ(terrain.width, 128);
    EXPECT_EQ(terrain.height, 96);

    // Integer halves: on a 64-column map the view's left column is 32 less half the view's width,
    // rounded down.
    EXPECT_EQ(world.viewCol, 64 / 2 - world.viewCols / 2);
    EXPECT_EQ(world.viewRow, 48 / 2 - world.viewRows / 2);
    // Deployment shows its own buttons; the time controls stay hidden until the battle runs.
    for (const platform::PushButton* shown : {world.startButton, world.buildButton, world.trpButton, world.losButton})
        EXPECT_TRUE(shown->isVisible()) << shown->getText();
    for (const platform::PushButton* hidden : {world.slowButton, world.stopButton, world.drawButton})
        EXPECT_FALSE(hidden->isVisible()) << hidden->getText();
}

TEST_F(BattleScreenStart, ABattleLeftStoppedResumesStoppedWithItsTimeControls)
{
    sample.setUpNewBattle(40, 30);
    // Marked as running and stopped before closing, so the set-up below has to restore a battle in
    // progress with its time stopped.
    world.mode = GAMEMODE_BATTLE;
    world.stopAtStart = 1;
    world.closeBattle();
    EXPECT_TRUE(world.terrainMapSprite.isNull());
    EXPECT_TRUE(world.elevationMapSprite.isNull());
    world.enterFrontEnd();
    EXPECT_FALSE(world.buildButton->isVisible());
    // With this flag set, the set-up resumes the battle instead of opening deployment, so the mode
    // checked below is battle.
    world.resumeBattle = 1;
    ASSERT_TRUE(world.setUpBattle());
    ASSERT_EQ(world.mode, GAMEMODE_BATTLE);
    EXPECT_EQ(world.timeStopped, 1);
    EXPECT_TRUE(world.stopButton->isVisible());
    EXPECT_TRUE(world.stopButton->isPushed());
    EXPECT_FALSE(world.startButton->isVisible());
    for (const platform::PushButton* shown : {world.slowButton, world.fastButton, world.drawButton})
        EXPECT_TRUE(shown->isVisible()) << shown->getText();
    EXPECT_FALSE(world.buildButton->isVisible());
    // The map images come back on resume, although closing the battle released both of them.
    EXPECT_FALSE(world.elevationMapSprite.isNull());
}

// Whatever the first battle left open, pushed or shown, the second starts with the
// deployment bar alone and an empty fire-support panel.
TEST_F(BattleScreenStart, ASecondBattleAfterLeavingTheFirstStartsClean)
{
    sample.setUpNewBattle(40, 30);
    ASSERT_GT(world.freeTubesA, 0);
    world.toggleFireSupportPanel();
    onNewFireMission(world);
    ASSERT_TRUE(world.fireMissionTargetButton->isVisible());
    ASSERT_TRUE(world.fireMissionCancelButton->isVisible());
    // Each step from here to the order of battle leaves some state open, pushed, shown or renamed,
    // for the second battle to clear.
    world.showFireMissionOptions();
    world.onHeightButton();
    world.heightButton->setText("Height?");
    world.specsButton->setVisible(true);
    world.commandButtons[COMMAND_MENU.front().command]->setVisible(true);
    world.commandMenuOpen = 1;
    world.menuSummary->show();
    world.aarButton->setPushed(true);
    world.toggleOrderOfBattle();
    // Leaving through the exit button and its confirmation sets the flag checked next.
    world.onExitButton();
    world.onExitConfirm();
    ASSERT_EQ(world.leaveBattle, 1);
    world.closeBattle();
    world.enterFrontEnd();

    // Cleared before the second set-up so that the new battle does not start already marked for
    // leaving.
    world.leaveBattle = 0;
    sample.setUpNewBattle(40, 30);
    for (const platform::PushButton* hidden :
         {world.fireMissionTargetButton, world.fireMissionCancelButton, world.fireMissionFireButton,
          world.ammunitionSetButton, world.fireModeSetButton, world.fireWhenReadyButton, world.atMyCommandButton,
          world.ammunitionButtons[0], world.fireMissionStepButtons[0], world.specsButton, world.helpNextButton,
          world.commandButtons[COMMAND_MENU.front().command], world.exitOkButton})
        EXPECT_FALSE(hidden->isVisible()) << hidden->getText();
    for (const platform::PushButton* released :
         {world.heightButton, world.aarButton, world.fireSupportButton, world.orderOfBattleButton, world.exitButton})
        EXPECT_FALSE(released->isPushed()) << released->getText();
    // The label changed to "Height?" in the first battle is back to its start text.
    EXPECT_EQ(world.heightButton->getText(), "Height");
    EXPECT_EQ(world.elevationMapMode, 0);
    EXPECT_EQ(world.menuSummary->shown, 0);
    EXPECT_EQ(world.commandMenuOpen, 0);
    EXPECT_EQ(world.fireSupportPanelOpen, 0);
    EXPECT_EQ(world.orderOfBattleOpen, 0);
    EXPECT_FALSE(world.fireSupportFrame->isVisible());
    EXPECT_FALSE(world.orderOfBattleFrame->isVisible());
    EXPECT_TRUE(world.orderOfBattleShown.empty());

    world.toggleFireSupportPanel();
    EXPECT_TRUE(world.newFireMissionButton->isVisible());
    EXPECT_TRUE(world.fireSupportCloseButton->isVisible());
    EXPECT_TRUE(world.fireMissions.empty());
    // The first battle's mission was numbered 1 too, so a count carried over would give 2 here.
    onNewFireMission(world);
    EXPECT_EQ(world.fireMissions.front()->id, 1) << "the second battle numbers its missions afresh";
}

}  // namespace
