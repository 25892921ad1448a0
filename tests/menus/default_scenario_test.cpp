/*
 * Checks the Generate path from the generator screen: with the sample battle's data it requests
 * deployment with rosters for both sides and builds a battle from the generator's settings;
 * without a map list the screen stays and shows why.
 */
#include "menus/default_scenario.h"

#include "menus/battle_generator.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"

#include <gtest/gtest.h>

namespace {

// Until the map choice and the purchase exist, "Generate" leads straight to deployment.
TEST(GenerateStandIn, AGeneratedBattleReachesDeploymentWithTheGeneratorsSettings)
{
    SampleBattle sample;
    World& world = sample.world;
    world.prepareMainLoop();
    world.enterFrontEnd();
    world.onGenerateScenario();
    BattleGenerator& generator = *world.battleGenerator;
    generator.step(SETTING_MISSION, 1);  // meeting engagement to defend
    // One width step below the default 192 gives the 176 checked after setup.
    generator.step(SETTING_MAP_WIDTH, -1);
    onGenerateBattle(world);
    EXPECT_EQ(world.nextMode, GAMEMODE_DEPLOYMENT);
    EXPECT_FALSE(generator.generateButton->isVisible());
    ASSERT_TRUE(world.rosterA[0]);
    ASSERT_TRUE(world.rosterB[0]);

    world.applyFrameRequests();
    ASSERT_TRUE(world.setUpBattle());
    EXPECT_EQ(world.mission, MISSION_DEFEND);
    EXPECT_EQ(world.mapWidth, 176);
    EXPECT_FALSE(world.units.empty());
}

TEST(GenerateStandIn, WithoutAMapListTheGeneratorStaysAndSaysWhy)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.prepareMainLoop();
    world.enterFrontEnd();
    world.onGenerateScenario();
    onGenerateBattle(world);
    // nextMode 0 means no mode change was requested.
    EXPECT_EQ(world.nextMode, 0);
    EXPECT_TRUE(world.battleGenerator->generateButton->isVisible());
    EXPECT_EQ(world.battleGenerator->notice, "There is no map list (data/map/maps.xml).");
}

}  // namespace
