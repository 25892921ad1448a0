#include "menus/main_menu.h"

#include "database/army.h"
#include "shell/game_modes.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainMenu : public testing::Test {
protected:
    MainMenu()
    {
        world.buildGuiButtons();
        world.showMainMenu();
    }

    bool mainMenuShown() const
    {
        for (const platform::PushButton* button :
             {world.generateScenarioButton, world.resumeBattleButton, world.creditsButton, world.exitProgramButton}) {
            if (!button->isVisible())
                return false;
        }
        return true;
    }

    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

// Until the generator exists the ready-made scenario stands in: without its map the menu
// stays and says why.
TEST_F(MainMenu, GenerateScenarioWithoutTheSampleMapStaysOnTheMenu)
{
    world.onGenerateScenario();
    EXPECT_FALSE(world.menuNotice.empty());
    EXPECT_TRUE(mainMenuShown());
    EXPECT_EQ(world.nextMode, 0);
}

TEST_F(MainMenu, TheScenarioListAndTheCampaignComeBackWithBack)
{
    for (const bool campaign : {false, true}) {
        campaign ? world.onGenerateCampaign() : world.onSelectScenario();
        EXPECT_EQ(world.nextScreen, campaign ? SCREEN_CAMPAIGN : SCREEN_SCENARIO_LIST);
        EXPECT_TRUE(world.scenarioBackButton->isVisible());
        EXPECT_FALSE(world.resumeBattleButton->isVisible());

        world.scenarioSelectButton->setVisible(true);
        world.scenarioArmyButtonA->setVisible(true);
        world.onScenarioBack();
        EXPECT_EQ(world.nextScreen, SCREEN_MAIN_MENU);
        EXPECT_TRUE(mainMenuShown());
        EXPECT_FALSE(world.selectScenarioButton->isVisible());
        for (const platform::PushButton* gone : {world.scenarioBackButton, world.scenarioSelectButton,
                                                 world.scenarioArmyButtonA, world.scenarioArmyButtonB})
            EXPECT_FALSE(gone->isVisible());
    }
}

TEST_F(MainMenu, TheArmyButtonsNameAndStepTheScenariosArmies)
{
    world.armies[1] = std::make_unique<Army>("United States Army");
    world.armies[2] = std::make_unique<Army>("Soviet Army");
    world.armies[3] = std::make_unique<Army>("Bundeswehr");
    world.armyA = 1;
    world.armyB = 2;
    world.onScenarioSelect();
    EXPECT_TRUE(world.scenarioArmyButtonA->isVisible());
    EXPECT_EQ(world.scenarioArmyButtonA->getText(), "United States Army");
    EXPECT_EQ(world.scenarioArmyButtonB->getText(), "Soviet Army");
    world.onScenarioArmyB();
    EXPECT_EQ(world.armyB, 3);
    EXPECT_EQ(world.scenarioArmyButtonB->getText(), "Bundeswehr");
    world.onScenarioArmyB();  // round to the first army again
    EXPECT_EQ(world.armyB, 1);
    world.onScenarioArmyA();
    EXPECT_EQ(world.armyA, 2);
}

TEST_F(MainMenu, ResumeBattleNeedsAllThreeSaveFiles)
{
    headless.dir.write("data/saved/battle.sav", "x");
    headless.dir.write("data/saved/battle.sce", "x");
    onResumeBattle(world);
    EXPECT_EQ(world.resumeBattle, 0);
    EXPECT_TRUE(mainMenuShown());
    EXPECT_EQ(world.menuNotice, "There is no saved battle to resume.");

    headless.dir.write("data/saved/battle.map", "x");
    onResumeBattle(world);
    EXPECT_EQ(world.resumeBattle, 1);
    EXPECT_FALSE(world.resumeBattleButton->isVisible());
}

}  // namespace
