// Tests of the front end as the player meets it: the main menu's buttons, the generator's arrows and time bar, credits, scenario list and resume.
#include "menus/main_menu.h"

#include "database/army.h"
#include "menus/battle_generator.h"
#include "menus/campaign_map.h"
#include "menus/scenario_list.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "screen/text_fitting.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The front end as the player meets it: the main loop's start on an off-screen window of
// 1024 x 768, driven by injected clicks and keys, one front-end frame after each.
class FrontEnd : public testing::Test {
protected:
    FrontEnd()
    {
        world.prepareMainLoop();
        world.enterFrontEnd();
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

    void clickAt(platform::Point point)
    {
        world.window->injectClick(point);
        world.runFrontEndFrame();
    }

    BattleGenerator& generator() { return *world.battleGenerator; }

    bool generatorShown()
    {
        if (!generator().mainMenuButton->isVisible() || !generator().generateButton->isVisible())
            return false;
        for (const auto& pair : generator().arrowButtons) {
            if (!pair[0]->isVisible() || !pair[1]->isVisible())
                return false;
        }
        return true;
    }

    // A listed scenario between the first two armies, as the list would hold it.
    void listScenario(std::size_t slot, const std::string& name)
    {
        auto entry = std::make_unique<ScenarioEntry>();
        entry->name = name;
        entry->armyA = 1;
        entry->armyB = 2;
        world.scenarioList[slot] = std::move(entry);
    }

    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

TEST_F(FrontEnd, GenerateScenarioOpensTheGeneratorAndMainMenuComesBack)
{
    ASSERT_TRUE(mainMenuShown());
    EXPECT_FALSE(generatorShown());
    click(world.generateScenarioButton);
    EXPECT_EQ(world.screen, SCREEN_GENERATOR);
    EXPECT_TRUE(generatorShown());
    EXPECT_FALSE(world.generateScenarioButton->isVisible());
    // The generator's settings are in the World the moment the screen opens.
    EXPECT_EQ(world.mapWidth, 192);
    EXPECT_EQ(world.mission, MISSION_MEETING);
    EXPECT_FLOAT_EQ(world.victoryStartA, 10264.32f);

    click(generator().mainMenuButton);
    EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
    EXPECT_FALSE(generatorShown());
    EXPECT_TRUE(mainMenuShown());
}

// A press on an arrow acts in its first frame; the screen's frame polls the arrows.
TEST_F(FrontEnd, AClickOnAnArrowStepsItsSettingOnce)
{
    click(world.generateScenarioButton);
    platform::PushButton* wider = generator().arrowButtons[SETTING_MAP_WIDTH][1];
    world.window->injectMouseDown(platform::MOUSE_LEFT, middleOf(wider));
    world.runFrontEndFrame();
    world.window->injectMouseUp(platform::MOUSE_LEFT, middleOf(wider));
    world.runFrontEndFrame();
    world.runFrontEndFrame();
    EXPECT_EQ(world.mapWidth, 208);
    EXPECT_EQ(generator().mapWidth, 208);

    // A click quicker than a frame counts all the same, once.
    world.window->injectClick(middleOf(wider));
    world.runFrontEndFrame();
    world.runFrontEndFrame();
    world.runFrontEndFrame();
    EXPECT_EQ(world.mapWidth, 224);
}

TEST_F(FrontEnd, TheTimeOfDayBarFollowsADragAndLetsGoOnRelease)
{
    click(world.generateScenarioButton);
    const platform::Point bar = generator().layout.timeBar;
    world.window->injectMouseDown(platform::MOUSE_LEFT, {bar.x + 192, bar.y + 10});
    world.runFrontEndFrame();
    EXPECT_EQ(generator().sliderDragging, 1);
    world.window->injectPointerMove({bar.x - 50, bar.y + 40});  // beyond the bar's left end
    world.runFrontEndFrame();
    // The bar's left end is its midnight, half a night before dawn.
    EXPECT_FLOAT_EQ(world.timeOfDay, 86400.0f - (86400.0f - 57600.0f) / 2.0f);
    world.window->injectMouseUp(platform::MOUSE_LEFT, {bar.x - 50, bar.y + 40});
    world.window->injectPointerMove({bar.x + 300, bar.y + 10});
    world.runFrontEndFrame();
    EXPECT_EQ(generator().sliderDragging, 0);
    EXPECT_FLOAT_EQ(world.timeOfDay, 72000.0f);
}

TEST_F(FrontEnd, TheCreditsGoBackToTheMainMenuOnAnyKey)
{
    click(world.creditsButton);
    EXPECT_EQ(world.screen, SCREEN_CREDITS);
    EXPECT_FALSE(mainMenuShown());
    world.window->injectKeyDown('Q', "q");
    world.runFrontEndFrame();
    EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
    EXPECT_TRUE(mainMenuShown());
}

TEST_F(FrontEnd, AScenarioRowIsSelectedByAClickAndPlayedFromTheChosenSide)
{
    world.armies[1]->name = "Blue Army";
    world.armies[2]->name = "Red Army";
    world.onSelectScenario();
    world.runFrontEndFrame();
    ASSERT_EQ(world.screen, SCREEN_SCENARIO_LIST);
    EXPECT_TRUE(world.backButton->isVisible());

    // With an empty list a click selects nothing.
    const platform::Rect& box = world.scenarioListBox;
    clickAt({box.left + 10, box.top + 20});
    EXPECT_FALSE(world.selectButton->isVisible());

    listScenario(0, "Crossing");
    listScenario(1, "Ridge");
    clickAt({box.left + 10, box.top + 20});  // the second row
    EXPECT_FALSE(world.scenarioList[0]->selected);
    EXPECT_TRUE(world.scenarioList[1]->selected);
    EXPECT_TRUE(world.selectButton->isVisible());
    world.drawMenus();  // the list and the description of the selected entry

    click(world.selectButton);
    EXPECT_EQ(world.screen, SCREEN_SIDE_CHOICE);
    EXPECT_FALSE(world.backButton->isVisible());
    EXPECT_EQ(world.firstSideButton->getText(), "Blue Army");
    EXPECT_EQ(world.secondSideButton->getText(), "Red Army");

    click(world.secondSideButton);
    EXPECT_EQ(world.playSecondSide, 1);
    EXPECT_EQ(world.mode, GAMEMODE_DEPLOYMENT);
    EXPECT_FALSE(world.firstSideButton->isVisible());
    // The battle set-up builds the picked scenario.
    ASSERT_TRUE(world.selectedScenario);
    EXPECT_EQ(world.selectedScenario->name, "Ridge");
}

TEST_F(FrontEnd, TheScenarioListAndTheCampaignComeBackWithBack)
{
    for (const bool campaign : {false, true}) {
        campaign ? world.onGenerateCampaign() : world.onSelectScenario();
        world.runFrontEndFrame();
        EXPECT_EQ(world.screen, campaign ? SCREEN_CAMPAIGN : SCREEN_SCENARIO_LIST);
        EXPECT_FALSE(world.resumeBattleButton->isVisible());
        EXPECT_EQ(world.campaignMap->active, campaign ? 1 : 0);

        click(world.backButton);
        EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
        EXPECT_TRUE(mainMenuShown());
        EXPECT_FALSE(world.selectScenarioButton->isVisible());
        EXPECT_FALSE(world.backButton->isVisible());
        EXPECT_EQ(world.campaignMap->active, 0);
        EXPECT_TRUE(world.campaignMap->regions.empty());
    }
}

TEST_F(FrontEnd, ResumeBattleNeedsAllThreeSaveFiles)
{
    headless.dir.write("data/saved/battle.sav", "x");
    headless.dir.write("data/saved/battle.sce", "x");
    click(world.resumeBattleButton);
    EXPECT_EQ(world.resumeBattle, 0);
    EXPECT_TRUE(mainMenuShown());
    EXPECT_EQ(world.menuNotice, "There is no saved battle to resume.");

    headless.dir.write("data/saved/battle.map", "x");
    onResumeBattle(world);
    EXPECT_EQ(world.resumeBattle, 1);
    EXPECT_FALSE(world.resumeBattleButton->isVisible());
}

TEST(FrontEndLayout, TheFourMenuButtonsLieInsideTheMenuPanelOfAWindow800PixelsHigh)
{
    HeadlessWorld headless{1024, 800};
    World& world = *headless.world;
    world.prepareMainLoop();
    world.enterFrontEnd();
    const platform::PushButton* buttons[] = {world.generateScenarioButton, world.resumeBattleButton,
                                             world.creditsButton, world.exitProgramButton};
    const int tops[] = {370, 405, 440, 475};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->getGeometry().top, tops[i]) << buttons[i]->getText();
        EXPECT_EQ(buttons[i]->getGeometry().bottom, tops[i] + 30) << buttons[i]->getText();
    }
    // The panel runs from y 300 to 550 and is lit at its top.
    world.drawMenus();
    const platform::Pixel panelTop = world.gc.readPixel(512, 302);
    EXPECT_GT(panelTop.r, 150);
    EXPECT_EQ(world.gc.readPixel(512, 290).r, 0);
}

// The main menu drawn with its notice: below the panel, which ends at y 450, only the
// notice is drawn, every letter inside the window's margins, in every row the notice
// breaks into.
void expectNoticeInRowsInsideTheWindow(World& world)
{
    ASSERT_GT(world.font.getTextSize(world.menuNotice).width, world.windowWidth);
    world.drawMenus();
    // The panel ends at y 450; below it only the notice is drawn.
    int left = world.windowWidth;
    int right = -1;
    int top = world.windowHeight;
    int bottom = -1;
    for (int y = 451; y < world.windowHeight; ++y) {
        for (int x = 0; x < world.windowWidth; ++x) {
            if (world.gc.readPixel(x, y).r <= 128)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no notice drawn";
    EXPECT_GE(left, 8) << "a letter at the window's left edge";
    EXPECT_LE(right, world.windowWidth - 9) << "a letter at the window's right edge";
    const std::vector<std::string> rows =
        wrapTextToWidth(world.font, world.menuNotice, world.windowWidth - 2 * kWindowTextMargin, 100);
    EXPECT_GT(rows.size(), 1u);
    EXPECT_GT(bottom - top, (static_cast<int>(rows.size()) - 1) * world.font.getTextSize(world.menuNotice).height)
        << "rows left out";
}

// A notice wider than the window, as a save's refusal is, goes on in rows below the menu
// panel of an 800 x 600 window, every letter of it inside the window's margins: a damaged
// file's, and the longest, a refusal naming every database file as changed, with what the
// player can do at its end shown whole.
TEST(FrontEndLayout, ANoticeWiderThanTheWindowGoesOnInRowsInsideIt)
{
    HeadlessWorld headless{800, 600};
    World& world = *headless.world;
    world.prepareMainLoop();
    world.enterFrontEnd();
    const std::string notices[] = {
        "The saved battle cannot be resumed: battle.sav is damaged: cell (191, 159) is closed in the terrain's "
        "occupied layer, where the map's terrain leaves it open. The files are kept as they are; start a new battle "
        "to play on, and its save replaces them.",
        "The saved battle cannot be resumed: the data in data/xml changed since the battle was saved (aircraft.xml, "
        "ammunition.xml, armies.xml, eras.xml, flights.xml, formations.xml, units.xml and weapons.xml), and "
        "battle.sav no longer reads with it: unit 112 (BMP-2 infantry fighting vehicle, unit type 61) drives at "
        "17.5 from (1523.25, 2210.5) and can still get 9.4 cells from its cell (52, 71), farther than its type "
        "swings. Put data/xml back as it was and start the game again to resume the battle, or start a new one.",
    };
    for (const std::string& notice : notices) {
        SCOPED_TRACE(notice);
        world.menuNotice = notice;
        expectNoticeInRowsInsideTheWindow(world);
    }
}

}  // namespace
