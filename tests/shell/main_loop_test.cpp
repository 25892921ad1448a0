// The main loop: its front end, screen requests, battle time and quitting, with and without a battle to save.
#include "menus/preferences.h"
#include "platform/clock.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "platform/display_window.h"
#include "shell/sample_battle.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace {

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world.prepareMainLoop();
        world.enterFrontEnd();
    }

    // The middle of a main-menu button of the 800 x 600 window.
    static platform::Point menuButton(int top) { return {400, 300 + top + 15}; }

    HeadlessWorld headless;
    World& world = *headless.world;
    platform::DisplayWindow& window = *world.window;
};

TEST_F(MainLoopTest, TheFrontEndStartsOnTheMainMenuWithItsFourButtons)
{
    EXPECT_EQ(world.mode, GAMEMODE_MENU);
    EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
    EXPECT_EQ(world.viewportWidth, 656);
    for (platform::PushButton* shown :
         {world.generateScenarioButton, world.resumeBattleButton, world.creditsButton, world.exitProgramButton})
        EXPECT_TRUE(shown->isVisible()) << shown->getText();
    EXPECT_FALSE(world.selectScenarioButton->isVisible());
    EXPECT_FALSE(world.generateCampaignButton->isVisible());
    EXPECT_EQ(world.exitProgramButton->getGeometry(), platform::Rect(340, 375, 460, 405));
    EXPECT_EQ(world.exitProgramButton->getClassName(), "button7");
}

TEST_F(MainLoopTest, AScreenRequestTakesEffectAfterTheFrame)
{
    int screenDuringTheFrame = 0;
    platform::Connection probe =
        window.sigMouseUp().connect([&](const platform::InputEvent&) { screenDuringTheFrame = world.screen; });
    window.injectClick(menuButton(40));  // "Credits"
    world.runFrontEndFrame();
    EXPECT_EQ(world.screen, SCREEN_CREDITS);
    EXPECT_EQ(world.nextScreen, 0);
    EXPECT_FALSE(world.creditsButton->isVisible());

    // Any click on the credits screen goes back to the main menu, at the end of its frame.
    window.injectClick({50, 50});
    world.runFrontEndFrame();
    EXPECT_EQ(screenDuringTheFrame, SCREEN_CREDITS);
    EXPECT_EQ(world.screen, SCREEN_MAIN_MENU);
    EXPECT_TRUE(world.creditsButton->isVisible());
}

TEST_F(MainLoopTest, RequestsOfTwoHandlersAreAppliedOnceTheLaterWinning)
{
    std::vector<int> modesSeen;
    platform::Connection first = window.sigKeyDown().connect([&](const platform::InputEvent&) {
        modesSeen.push_back(world.mode);
        world.nextMode = GAMEMODE_DEPLOYMENT;
    });
    platform::Connection second = window.sigKeyDown().connect([&](const platform::InputEvent&) {
        modesSeen.push_back(world.mode);
        world.nextMode = GAMEMODE_BATTLE;
    });
    window.injectKeyDown('A', "a");
    world.runFrontEndFrame();
    EXPECT_EQ(modesSeen, (std::vector<int>{GAMEMODE_MENU, GAMEMODE_MENU}));
    EXPECT_EQ(world.mode, GAMEMODE_BATTLE);
    EXPECT_EQ(world.nextMode, 0);
}

TEST_F(MainLoopTest, TheReportIsMadeOnceWhenTheBattleIsDecided)
{
    world.mode = GAMEMODE_BATTLE;
    world.timeScale = 7.0f;
    world.timeStopped = 1;
    world.nextMode = GAMEMODE_SUMMARY;
    world.runBattleFrame();
    EXPECT_EQ(world.mode, GAMEMODE_SUMMARY);
    EXPECT_FLOAT_EQ(world.timeScale, kNormalTimeScale);
    EXPECT_EQ(world.timeStopped, 0);

    // A second request while the report shows does not make it again.
    world.timeScale = 7.0f;
    world.nextMode = GAMEMODE_SUMMARY;
    world.runBattleFrame();
    EXPECT_EQ(world.mode, GAMEMODE_SUMMARY);
    EXPECT_FLOAT_EQ(world.timeScale, 7.0f);
}

TEST_F(MainLoopTest, GameTimeRunsOnlyInBattleWhileTimeIsNotHeld)
{
    std::uint64_t now = world.lastFrameMs;
    platform::ScopedClockSource clock([&] { return now += 100; });
    world.mode = GAMEMODE_DEPLOYMENT;
    world.runBattleFrame();
    EXPECT_FLOAT_EQ(world.battleTime, 0.0f);

    world.mode = GAMEMODE_BATTLE;
    world.timeScale = 10.0f;
    world.runBattleFrame();
    EXPECT_FLOAT_EQ(world.battleTime, 0.4f);  // 1 s of game time cut to the step limit
    world.timeStopped = 1;
    world.runBattleFrame();
    EXPECT_FLOAT_EQ(world.battleTime, 0.4f);
}

TEST(MainLoop, ExitProgramQuitsAndWritesThePreferences)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.showGrid = 0;
    world.window->injectClick({400, 390});  // "Exit Program"
    world.run();
    EXPECT_TRUE(world.quitProgram);
    ASSERT_EQ(std::filesystem::file_size(kPreferencesFile), 48u);
    World next;
    readPreferences(next);
    EXPECT_EQ(next.showGrid, 0);
}

TEST(MainLoop, ClosingTheWindowOnTheMainMenuQuitsWithoutBattleFiles)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.window->injectClose();
    world.run();
    EXPECT_TRUE(world.quitProgram);
    EXPECT_TRUE(std::filesystem::exists(kPreferencesFile));
    EXPECT_TRUE(std::filesystem::is_empty("data/saved"));
}

TEST(MainLoop, AQuitRequestOnTheMainMenuQuitsWithoutBattleFiles)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    platform::requestQuit();
    world.run();
    EXPECT_TRUE(world.quitProgram);
    EXPECT_TRUE(std::filesystem::exists(kPreferencesFile));
    EXPECT_TRUE(std::filesystem::is_empty("data/saved"));
}

// Quitting in the middle of a battle (Ctrl+C, the window closed) saves it first, so it can
// be resumed where it was.
TEST(MainLoop, AQuitRequestInABattleSavesItBeforeQuitting)
{
    SampleBattle sample;
    World& world = sample.world;
    sample.setUpNewBattle(64, 48);
    world.mode = GAMEMODE_BATTLE;
    world.closeBattle();  // a saved battle for "Resume Battle"

    std::uint64_t now = 0;
    int reading = 0;
    int battleFrames = 0;
    platform::ScopedClockSource clock([&] {
        ++reading;
        if (reading == 2)
            world.window->injectClick({400, 320});  // "Resume Battle"
        if (world.mode == GAMEMODE_BATTLE && !world.leaveBattle) {
            ++battleFrames;
            if (battleFrames == 1) {
                // The battle resumes with time stopped, as it was set up: Space starts it.
                world.window->injectKeyDown(platform::KEY_SPACE, " ");
                world.window->injectKeyUp(platform::KEY_SPACE);
            }
            if (battleFrames == 3)
                platform::requestQuit();
        }
        return now += 20;
    });
    world.fmodSystem = FMOD::System{};
    world.run();
    EXPECT_EQ(battleFrames, 3);
    EXPECT_TRUE(world.quitProgram);
    EXPECT_TRUE(std::filesystem::exists(kPreferencesFile));

    world.leaveBattle = 0;
    world.quitProgram = 0;
    world.resumeBattle = 1;
    ASSERT_TRUE(world.setUpBattle());
    EXPECT_EQ(world.mode, GAMEMODE_BATTLE);
    EXPECT_GT(world.battleTime, 0.0f);  // the save made at the quit, not the one before
}

// A whole run: the front end asks for deployment, the battle starts, is decided and
// shows its report, then the window is closed. Each frame reads the clock once, which
// plays the part of the player here.
TEST(MainLoop, ARunGoesThroughABattleAndQuits)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    std::vector<int> modes;
    std::uint64_t now = 0;
    int reading = 0;
    const std::map<int, std::function<void()>> script{
        {2, [&] { world.nextMode = GAMEMODE_DEPLOYMENT; }},
        {4, [&] { world.nextMode = GAMEMODE_BATTLE; }},
        {6, [&] { world.nextMode = GAMEMODE_SUMMARY; }},
        {8, [&] { world.window->injectClose(); }},
    };
    platform::ScopedClockSource clock([&] {
        modes.push_back(world.mode);
        if (auto step = script.find(++reading); step != script.end())
            step->second();
        return now += 20;
    });
    // Playing sounds reads the clock too: this run goes without a sound system.
    world.fmodSystem = FMOD::System{};
    world.run();
    // Reading 1 is the loop's set-up; every later one is a frame.
    EXPECT_EQ(modes, (std::vector<int>{GAMEMODE_MENU, GAMEMODE_MENU, GAMEMODE_DEPLOYMENT, GAMEMODE_DEPLOYMENT,
                                       GAMEMODE_BATTLE, GAMEMODE_BATTLE, GAMEMODE_SUMMARY, GAMEMODE_SUMMARY}));
    EXPECT_EQ(world.mode, GAMEMODE_MENU);
    EXPECT_EQ(world.leaveBattle, 0);
    EXPECT_FLOAT_EQ(world.battleTime, 0.04f);
    EXPECT_TRUE(std::filesystem::exists(kPreferencesFile));
}

}  // namespace
