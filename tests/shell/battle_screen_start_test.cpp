#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "support/png_reader.h"
#include "terrain/map_images.h"

#include <gtest/gtest.h>

namespace {

// The battle screen as the set-up leaves it: map images, view and side-panel buttons.
class BattleScreenStart : public testing::Test {
protected:
    BattleScreenStart() { world.buildGuiButtons(); }

    SampleBattle sample;
    World& world = sample.world;
};

TEST_F(BattleScreenStart, ANewBattleOpensOnItsMapImagesCentredInDeployment)
{
    sample.setUpNewBattle(64, 48);
    ASSERT_FALSE(world.elevationMapSprite.isNull());
    EXPECT_EQ(world.elevationMapSprite.getWidth(), 64);
    ASSERT_FALSE(world.terrainMapSprite.isNull());
    EXPECT_EQ(world.terrainMapSprite.getWidth(), 128);
    EXPECT_FLOAT_EQ(world.terrainMapSprite.getScaleX(), world.miniMapScale);
    const DecodedPng terrain = readPng(mapImagePath(MAPIMAGE_TERRAIN));
    EXPECT_EQ(terrain.width, 128);
    EXPECT_EQ(terrain.height, 96);

    EXPECT_EQ(world.viewCol, 64 / 2 - world.viewCols / 2);
    EXPECT_EQ(world.viewRow, 48 / 2 - world.viewRows / 2);
    for (const platform::PushButton* shown : {world.startButton, world.buildButton, world.trpButton, world.losButton})
        EXPECT_TRUE(shown->isVisible()) << shown->getText();
    for (const platform::PushButton* hidden : {world.slowButton, world.stopButton, world.drawButton})
        EXPECT_FALSE(hidden->isVisible()) << hidden->getText();
}

TEST_F(BattleScreenStart, ABattleLeftStoppedResumesStoppedWithItsTimeControls)
{
    sample.setUpNewBattle(40, 30);
    world.mode = GAMEMODE_BATTLE;
    world.stopAtStart = 1;
    world.closeBattle();
    EXPECT_TRUE(world.terrainMapSprite.isNull());
    EXPECT_TRUE(world.elevationMapSprite.isNull());
    world.enterFrontEnd();
    EXPECT_FALSE(world.buildButton->isVisible());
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
    EXPECT_FALSE(world.elevationMapSprite.isNull());
}

}  // namespace
