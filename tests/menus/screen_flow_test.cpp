// The player's road from the scenario generator to deployment on the sample data, Main Menu from every screen, and each screen's picture.
#include "formations/roster_formation.h"
#include "menus/battle_generator.h"
#include "menus/force_mix.h"
#include "menus/force_purchase.h"
#include "menus/map_choice.h"
#include "platform/input.h"
#include "platform/push_button.h"
#include "shell/game_modes.h"
#include "shell/sample_battle.h"
#include "shell/scenario_codes.h"
#include "simulation/unit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The player's road from the scenario generator to deployment, on the sample data of an
// 800 x 600 off-screen window, driven by injected clicks with a front-end frame after
// each (the frame runs the screen's update and drawing).
class ScreenFlow : public testing::Test {
protected:
    ScreenFlow()
    {
        // The thumbnails lie beside the sample maps.
        std::filesystem::create_directory_symlink(sourceDir() + "/data/graphics/thumbnails",
                                                  sample.headless.dir.file("data/graphics/thumbnails"));
        world.prepareMainLoop();
        world.enterFrontEnd();
    }

    static platform::Point middleOf(const platform::PushButton* button)
    {
        const platform::Rect& r = button->getGeometry();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    void click(const platform::PushButton* button)
    {
        ASSERT_TRUE(button->isVisible()) << button->getText();
        clickAt(middleOf(button));
    }

    // A held-button screen sees a click in the frame after it.
    void press(const platform::PushButton* button)
    {
        click(button);
        world.runFrontEndFrame();
    }

    void clickAt(platform::Point point, int button = platform::MOUSE_LEFT)
    {
        world.window->injectClick(point, button);
        world.runFrontEndFrame();
    }

    void toMapChoice()
    {
        click(world.generateScenarioButton);
        click(world.battleGenerator->generateButton);
        ASSERT_EQ(world.screen, SCREEN_MAP_CHOICE);
    }

    // From the map choice: the first map, the battle area in its middle, "Done".
    void chooseMap()
    {
        MenuMap& map = *world.menuMap;
        clickAt({map.listBox[0] + 20, map.listBox[1] + 3});  // the first map
        clickAt({static_cast<int>(map.thumbnailX), static_cast<int>(map.thumbnailY)});
        click(map.doneButton);
        ASSERT_EQ(world.screen, SCREEN_FORCE_MIX);
    }

    void toForceMix()
    {
        toMapChoice();
        chooseMap();
    }

    void toPurchase()
    {
        toForceMix();
        click(world.menuDifficulty->doneButton);
        ASSERT_EQ(world.screen, SCREEN_PURCHASE);
    }

    bool mainMenuShown() const
    {
        return world.generateScenarioButton->isVisible() && world.exitProgramButton->isVisible();
    }

    SampleBattle sample;
    World& world = sample.world;
};

TEST_F(ScreenFlow, GenerateLeadsThroughMapForceMixAndPurchaseToDeployment)
{
    toMapChoice();
    MenuMap& map = *world.menuMap;
    EXPECT_FALSE(world.battleGenerator->generateButton->isVisible());
    ASSERT_EQ(map.maps.size(), 4u);
    EXPECT_FALSE(map.maps[3].bigEnough);  // Jungle Crossing is smaller than 192 x 96
    click(map.doneButton);                 // no map yet
    EXPECT_EQ(world.screen, SCREEN_MAP_CHOICE);
    clickAt({map.listBox[0] + 20, map.listBox[1] + 3});
    ASSERT_EQ(map.selectedMap, 0);
    EXPECT_FALSE(map.thumbnail.isNull());
    clickAt({static_cast<int>(map.thumbnailX), static_cast<int>(map.thumbnailY)});
    EXPECT_EQ(map.locationCol, (512 - 192) / 2);
    EXPECT_EQ(map.locationRow, (512 - 96) / 2);
    click(map.doneButton);
    ASSERT_EQ(world.screen, SCREEN_FORCE_MIX);
    EXPECT_EQ(world.chosenMap.windowColumn, 160);

    MenuDifficulty& mix = *world.menuDifficulty;
    press(mix.shareButtons[0]);  // side A's Recon "<": 5 % to 0 %
    EXPECT_EQ(mix.sharesA[FORCE_CATEGORY_RECON], 0.0f);
    press(mix.modifierUpButton);
    EXPECT_EQ(mix.aiForceModifier, 5);
    click(mix.doneButton);
    ASSERT_EQ(world.screen, SCREEN_PURCHASE);

    MenuPurchase& purchase = *world.menuPurchase;
    EXPECT_EQ(purchase.budgetA, world.battleGenerator->combatPowerA);
    click(purchase.tabButtons[FORCE_CATEGORY_ARMOR]);
    ASSERT_FALSE(purchase.available.empty());
    clickAt({purchase.availableBox.x1 + 20, purchase.availableBox.y1 + 3}, platform::MOUSE_RIGHT);
    ASSERT_EQ(purchase.selected.size(), 1u);
    const int spent = purchase.spentA;
    press(purchase.artilleryButtons[ARTY_ROW_GUNS * 2 + 1]);
    EXPECT_GT(world.freeTubesA, 0);
    EXPECT_GT(purchase.spentA, spent);
    click(purchase.doneButton);  // side B is the computer's: it buys at once

    EXPECT_EQ(world.mode, GAMEMODE_DEPLOYMENT);
    EXPECT_FALSE(purchase.doneButton->isVisible());
    ASSERT_TRUE(world.rosterA[0]);
    EXPECT_FALSE(world.rosterA[1]);
    ASSERT_TRUE(world.rosterB[0]);
    EXPECT_LE(purchase.spentB, purchase.budgetB);
    EXPECT_GT(world.forceShareA, 0.0f);

    const int boughtA = world.rosterA[0]->unitSlotCount();
    ASSERT_TRUE(world.setUpBattle());
    int unitsA = 0;
    int unitsB = 0;
    for (const auto& unit : world.units)
        (unit->side == SIDE_A ? unitsA : unitsB) += 1;
    EXPECT_EQ(unitsA, boughtA);
    EXPECT_GT(unitsB, 0);
    // The companies placed have left the rosters.
    EXPECT_FALSE(world.rosterA[0]);
}

TEST_F(ScreenFlow, MainMenuLeavesEveryScreenForTheMainMenu)
{
    toMapChoice();
    click(world.menuMap->mainMenuButton);
    EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
    EXPECT_TRUE(mainMenuShown());
    EXPECT_FALSE(world.menuMap->doneButton->isVisible());

    toForceMix();
    click(world.menuDifficulty->mainMenuButton);
    EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
    EXPECT_TRUE(mainMenuShown());

    toPurchase();
    click(world.menuPurchase->mainMenuButton);
    EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
    EXPECT_EQ(world.mode, GAMEMODE_MENU);
    EXPECT_TRUE(mainMenuShown());
    EXPECT_FALSE(world.menuPurchase->tabButtons[0]->isVisible());
}

// Each screen is drawn on the off-screen surface while it is shown: its frame is not the
// black of an empty window.
TEST_F(ScreenFlow, EachScreenDrawsItsPicture)
{
    const auto somethingDrawn = [this](int x1, int y1, int x2, int y2) {
        for (int y = y1; y < y2; y += 2) {
            for (int x = x1; x < x2; x += 2) {
                const platform::Pixel p = world.gc.readPixel(x, y);
                if (p.r > 60 || p.g > 60 || p.b > 60)
                    return true;
            }
        }
        return false;
    };
    // A screen is drawn from the frame after the one that asked for it.
    toMapChoice();
    world.runFrontEndFrame();
    EXPECT_TRUE(somethingDrawn(15, 15, 240, 60));  // "Select map" and the list's frame
    chooseMap();
    world.runFrontEndFrame();
    EXPECT_TRUE(somethingDrawn(40, 90, 220, 160));  // the first rows of side A
    click(world.menuDifficulty->doneButton);
    world.runFrontEndFrame();
    EXPECT_TRUE(somethingDrawn(30, 5, 400, 40));  // the header and the category line
}

}  // namespace
