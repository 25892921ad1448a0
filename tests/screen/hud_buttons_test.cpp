// Tests of the battle screen's side-panel buttons: the bars of each phase, the tools, time and Start.
#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "menus/menu_summary.h"
#include "platform/input.h"
#include "platform/random.h"
#include "screen/hud_buttons.h"
#include "screen/message_log.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/battle_result.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The battle screen of a 1024 x 768 window with its deployment bar shown.
class HudButtons : public testing::Test {
protected:
    // Each test starts in deployment with the deployment bar showing, so a test that needs the
    // battle phase sets world.mode itself.
    HudButtons()
    {
        // The buttons are built before showDeploymentBar so that there are buttons for it to make
        // visible.
        world.buildGuiButtons();
        world.mode = GAMEMODE_DEPLOYMENT;
        world.showDeploymentBar();
    }

    // A click as the player makes it: a toggle flips before its handler runs.
    void click(const platform::PushButton* button)
    {
        // The click lands at the centre of the button's window rectangle; for example, a rectangle
        // from 10 to 50 across and 100 to 130 down gives the point (30, 115). keepAlive(0) and the
        // GUI's processMessages then run, so the handler's effects can already be checked when
        // click returns.
        const platform::Rect r = button->getWindowGeometry();
        world.window->injectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        platform::keepAlive(0);
        world.gui->processMessages();
    }

    // The members are built in the order they are declared, so headless exists before world is
    // bound to the world it holds.
    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

// The deployment bar shows the tools, Start, Help and the view buttons, while the time and Draw
// buttons stay hidden until Start swaps in the battle bar.
TEST_F(HudButtons, TheDeploymentBarAndTheBattleBarNeverShareAPlace)
{
    for (const platform::PushButton* shown :
         {world.fireSupportButton, world.losButton, world.heightButton, world.startButton, world.helpButton,
          world.orderOfBattleButton, world.exitButton, world.zoomOutButton, world.zoomInButton})
        EXPECT_TRUE(shown->isVisible()) << shown->getText();
    for (const platform::PushButton* hidden : {world.slowButton, world.fastButton, world.stopButton, world.drawButton})
        EXPECT_FALSE(hidden->isVisible()) << hidden->getText();

    // Build is made visible only so the test can check that Start hides it.
    world.buildButton->setVisible(true);
    world.mission = 2;
    // With stopAtStart at 0, the check below expects the Stop button to stay hidden after Start.
    world.stopAtStart = 0;
    click(world.startButton);
    EXPECT_EQ(world.nextMode, GAMEMODE_BATTLE);
    // Mission 2 marks its hint as seen at index 1.
    EXPECT_EQ(world.missionHintSeen[1], 1);
    EXPECT_EQ(world.notice, "BATTLE STARTED");
    EXPECT_FALSE(world.startButton->isVisible());
    EXPECT_FALSE(world.buildButton->isVisible());
    EXPECT_TRUE(world.slowButton->isVisible());
    EXPECT_TRUE(world.fastButton->isVisible());
    EXPECT_TRUE(world.drawButton->isVisible());
    EXPECT_FALSE(world.stopButton->isVisible());

    // Exit and the zoom buttons belong to the battle bar too, so hiding that bar takes them away.
    world.hideBattleBar();
    EXPECT_FALSE(world.exitButton->isVisible());
    EXPECT_FALSE(world.zoomInButton->isVisible());
}

TEST_F(HudButtons, TimeControlsWorkOnlyInBattle)
{
    // The fixture is still in deployment here, so Slow changes nothing.
    world.onSlowButton();
    EXPECT_FLOAT_EQ(world.timeScale, 1.0f);

    world.mode = GAMEMODE_BATTLE;
    // The fast level does not change the slow scale of 0.25; it only picks the fast scale, which
    // is 7.0 at level 2 in the table at the end.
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
    // 7.0 is the level-2 scale, and lighting Fast unlights Slow.
    EXPECT_FLOAT_EQ(world.timeScale, 7.0f);
    EXPECT_EQ(world.notice, "TIME: FAST");
    EXPECT_FALSE(world.slowButton->isPushed());
    EXPECT_TRUE(world.fastButton->isPushed());

    // Stop resets the scale to 1.0 and unlights Fast.
    world.onStopButton();
    EXPECT_FLOAT_EQ(world.timeScale, 1.0f);
    EXPECT_EQ(world.timeStopped, 1);
    EXPECT_EQ(world.statusLine, "TIME: STOPPED");
    EXPECT_TRUE(world.stopButton->isPushed());
    EXPECT_FALSE(world.fastButton->isPushed());
    world.onFastButton();  // time runs again, fast
    EXPECT_EQ(world.timeStopped, 0);
    EXPECT_FALSE(world.stopButton->isPushed());

    // Each level maps to its scale: 1 gives 10.0, 2 gives 7.0 and 3 gives 4.0. timeScale is reset
    // to 1.0 first, because Fast pressed while already fast returns to normal time (see the case
    // "Fast twice is normal time").
    for (const auto& [level, scale] : {std::pair{1, 10.0f}, {2, 7.0f}, {3, 4.0f}}) {
        world.timeScale = 1.0f;
        world.fastLevel = level;
        world.onFastButton();
        EXPECT_FLOAT_EQ(world.timeScale, scale) << "fast level " << level;
    }
}

// The three time buttons show the time as it runs, whichever way it was changed: Space
// (which stops and restarts time in a battle set up that way), Tab, Shift+Tab, Shift+C and
// the buttons themselves. Restarting stopped time gives normal time with no button lit.
TEST_F(HudButtons, TheTimeButtonsShowTheTimeAsItRuns)
{
    enum Action { SPACE, TAB, SHIFT_TAB, SHIFT_C, FAST, SLOW, STOP };
    // Key actions inject a key down and up, with Shift wrapped around them when needed, followed
    // by keepAlive(0). Button actions go through click.
    const auto act = [this](Action action) {
        // Shift goes down before the key and up after it, so the key is seen with Shift held.
        const auto key = [this](int id, bool shift) {
            if (shift)
                world.window->injectKeyDown(platform::KEY_SHIFT);
            world.window->injectKeyDown(id);
            world.window->injectKeyUp(id);
            if (shift)
                world.window->injectKeyUp(platform::KEY_SHIFT);
            platform::keepAlive(0);
        };
        switch (action) {
        case SPACE: key(platform::KEY_SPACE, false); break;
        case TAB: key(platform::KEY_TAB, false); break;
        case SHIFT_TAB: key(platform::KEY_TAB, true); break;
        case SHIFT_C: key('C', true); break;
        case FAST: click(world.fastButton); break;
        case SLOW: click(world.slowButton); break;
        case STOP: click(world.stopButton); break;
        }
    };
    // The actions run in order; scale and stopped are the state expected after the last of them.
    struct Case {
        const char* what;
        std::vector<Action> actions;
        float scale;
        bool stopped;
    };
    // In "Fast at another level", Fast gives 7.0 at level 2, and the expected 10.0 after Shift+C
    // is the scale that level 1 gives in the table of the previous test.
    const Case cases[] = {
        {"Fast, then Space stops and Space restarts", {FAST, SPACE, SPACE}, 1.0f, false},
        {"Tab, then Space twice", {TAB, SPACE, SPACE}, 1.0f, false},
        {"Fast, then the Stop button and Space", {FAST, STOP, SPACE}, 1.0f, false},
        {"stopped, then Fast runs it fast", {SPACE, FAST}, 7.0f, false},
        {"stopped, then Tab runs it fast", {SPACE, TAB}, 7.0f, false},
        {"Slow, then Space stops it", {SHIFT_TAB, SPACE}, 1.0f, true},
        {"Fast at another level", {FAST, SHIFT_C}, 10.0f, false},
        {"Fast twice is normal time", {FAST, FAST}, 1.0f, false},
        {"Slow then Fast", {SLOW, FAST}, 7.0f, false},
    };
    // stopAtStart is 1 so that Space stops and restarts time, as the test's comment describes. The
    // ASSERT stops the test early if the battle buttons did not appear, since the clicks would
    // otherwise miss.
    world.mode = GAMEMODE_BATTLE;
    world.stopAtStart = 1;
    showBattleScreenButtons(world);
    ASSERT_TRUE(world.fastButton->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same state, so one case's end does not carry into the next.
        // timeStopped is set to 1 first so that the Stop press below restarts time rather than
        // stopping it.
        world.fastLevel = 2;
        world.timeStopped = 1;
        world.onStopButton();  // time runs at normal speed, no button pushed
        for (const Action action : c.actions)
            act(action);
        EXPECT_FLOAT_EQ(world.timeScale, c.scale);
        EXPECT_EQ(world.timeStopped != 0, c.stopped);
        EXPECT_EQ(world.stopButton->isPushed(), c.stopped);
        // At most one time button is lit: Stop when stopped, Fast when running above 1.0, and Slow
        // when running below 1.0. In "Slow, then Space stops it", only Stop is expected to be lit.
        EXPECT_EQ(world.fastButton->isPushed(), !c.stopped && c.scale > 1.0f);
        EXPECT_EQ(world.slowButton->isPushed(), !c.stopped && c.scale < 1.0f);
    }
}

TEST_F(HudButtons, DisplayTogglesSwitchAndSaySo)
{
    world.showGrid = 1;
    world.onGridButton();
    EXPECT_EQ(world.showGrid, 0);
    EXPECT_EQ(world.notice, "GRID OFF");
    // Each toggle's notice is given a timer of 5.0.
    EXPECT_FLOAT_EQ(world.noticeTimer, 5.0f);
    world.onGridButton();
    EXPECT_EQ(world.notice, "GRID ON");

    // From 2, one press gives 0 (off), and the next gives 2 again, shown as NATO.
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
    // The first Exit press pushes Exit, shows Ok and Cancel and posts the question as a notice.
    click(world.exitButton);
    EXPECT_TRUE(world.exitButton->isPushed());
    EXPECT_TRUE(world.exitOkButton->isVisible());
    EXPECT_TRUE(world.exitCancelButton->isVisible());
    EXPECT_EQ(world.notice, "EXIT TO MAIN MENU");

    click(world.exitButton);  // pressed again while showing: closes it
    EXPECT_FALSE(world.exitButton->isPushed());
    EXPECT_FALSE(world.exitOkButton->isVisible());

    // Cancel closes the confirmation without leaving the battle.
    click(world.exitButton);
    click(world.exitCancelButton);
    EXPECT_FALSE(world.exitOkButton->isVisible());
    EXPECT_EQ(world.leaveBattle, 0);

    // Ok sets leaveBattle and releases Exit.
    click(world.exitButton);
    click(world.exitOkButton);
    EXPECT_EQ(world.leaveBattle, 1);
    EXPECT_FALSE(world.exitButton->isPushed());
}

// An Exit whose save failed: the exit confirmation shows again, time stopped in battle, and
// its "Ok" now leaves the battle unsaved. "Cancel", or any tool opened, closes it: a later
// Exit asks again to leave with a save.
TEST_F(HudButtons, TheExitConfirmationAsksAgainToLeaveUnsavedAfterAFailedSave)
{
    // The reason is only stored and compared; saveFailure must hold it word for word.
    const std::string reason = "data/saved/battle.sav.tmp cannot be written: Is a directory";
    // The same offer is made in both phases; time is set running at 7.0 first so that stopping it
    // can be seen.
    for (const int mode : {GAMEMODE_DEPLOYMENT, GAMEMODE_BATTLE}) {
        world.mode = mode;
        world.timeStopped = 0;
        world.timeScale = 7.0f;
        world.offerLeavingUnsaved(reason);
        EXPECT_TRUE(world.exitButton->isPushed()) << mode;
        EXPECT_TRUE(world.exitOkButton->isVisible()) << mode;
        EXPECT_TRUE(world.exitCancelButton->isVisible()) << mode;
        EXPECT_EQ(world.notice, "EXIT TO MAIN MENU WITHOUT SAVING") << mode;
        EXPECT_EQ(world.saveFailure, reason) << mode;
        // Time is stopped, and the Stop button lit, only in battle.
        EXPECT_EQ(world.timeStopped, mode == GAMEMODE_BATTLE ? 1 : 0) << mode;
        EXPECT_EQ(world.stopButton->isPushed(), mode == GAMEMODE_BATTLE) << mode;

        // Ok leaves unsaved and withdraws the offer.
        click(world.exitOkButton);
        EXPECT_EQ(world.leaveBattle, 1) << mode;
        EXPECT_EQ(world.leaveUnsaved, 1) << mode;
        EXPECT_EQ(world.unsavedExitOffered, 0) << mode;
        EXPECT_FALSE(world.exitOkButton->isVisible()) << mode;
        // The flags are cleared so that the next phase has to set them again.
        world.leaveBattle = 0;
        world.leaveUnsaved = 0;
    }

    // Cancel, Exit and the line-of-sight button each withdraw the offer and forget the save
    // failure. A fresh Exit then asks the ordinary question, and its Ok leaves with leaveUnsaved
    // at 0.
    for (const platform::PushButton* closing : {world.exitCancelButton, world.exitButton, world.losButton}) {
        world.offerLeavingUnsaved(reason);
        click(closing);
        EXPECT_EQ(world.unsavedExitOffered, 0) << closing->getText();
        EXPECT_EQ(world.saveFailure, "") << closing->getText();
        EXPECT_FALSE(world.exitOkButton->isVisible()) << closing->getText();
        EXPECT_EQ(world.leaveBattle, 0) << closing->getText();
        world.closeAllTools();

        click(world.exitButton);
        EXPECT_EQ(world.notice, "EXIT TO MAIN MENU") << closing->getText();
        click(world.exitOkButton);
        EXPECT_EQ(world.leaveBattle, 1) << closing->getText();
        EXPECT_EQ(world.leaveUnsaved, 0) << closing->getText();
        world.leaveBattle = 0;
    }
}

TEST_F(HudButtons, ADrawIsDeclaredOnlyWhileTheBattleIsUndecided)
{
    world.mode = GAMEMODE_BATTLE;
    // Draw is made visible here because the fixture's deployment bar leaves it hidden.
    world.drawButton->setVisible(true);
    click(world.drawButton);
    EXPECT_EQ(world.notice, "END THE BATTLE - RESULTS IN A DRAW");
    click(world.drawOkButton);
    EXPECT_EQ(world.battleResult, RESULT_DRAW);
    // The draw banner is posted white to the short log and with the same text to the long log.
    EXPECT_TRUE(world.shortLog[0].text.ends_with(" ------------ DRAW ------------")) << world.shortLog[0].text;
    EXPECT_EQ(world.shortLog[0].kind, MESSAGE_COLOR_WHITE);
    EXPECT_EQ(world.longLog[0].text, world.shortLog[0].text);
    EXPECT_FALSE(world.drawOkButton->isVisible());

    // Once the battle has a result, the draw confirm keeps that result and posts nothing, so the
    // second log entry stays empty.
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

    // losMapViewX is set so that the reset to -1 on opening the tool can be seen.
    world.losMapViewX = 12;
    world.onLosButton();
    EXPECT_EQ(world.losToolActive, 1);
    EXPECT_EQ(world.elevationMapMode, 0);
    EXPECT_FALSE(world.heightButton->isPushed());
    EXPECT_TRUE(world.losButton->isPushed());
    EXPECT_EQ(world.losMapViewX, -1);
    EXPECT_EQ(world.notice, "LINE-OF-SIGHT TOOL");

    // Opening the elevation map closes the line-of-sight tool and lights Height instead.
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
    // Opening the reference-point tool closes the build tool and unlights Build.
    world.onTrpButton();  // one tool at a time
    EXPECT_EQ(world.buildToolOn, 0);
    EXPECT_FALSE(world.buildButton->isPushed());
    EXPECT_EQ(world.trpToolOn, 1);
    EXPECT_EQ(world.notice, "LEFT-CLICK TO DESIGNATE ARTILLERY TARGET REFERENCE POINTS, RIGHT-CLICK TO CHANGE");
    world.onTrpButton();
    EXPECT_EQ(world.trpToolOn, 0);

    // In battle neither tool opens.
    world.mode = GAMEMODE_BATTLE;
    world.onBuildButton();
    world.onTrpButton();
    EXPECT_EQ(world.buildToolOn, 0);
    EXPECT_EQ(world.trpToolOn, 0);
}

TEST_F(HudButtons, HelpPagesTurnWithNext)
{
    // Next turns from page 1 to page 2 and back to 1; Help pressed again closes the pages and
    // hides Next.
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
    // With the pages closed, Next changes nothing.
    world.onHelpNext();
    EXPECT_EQ(world.helpPage, 0);
}

TEST_F(HudButtons, PanelsOpenOneAtATime)
{
    click(world.fireSupportButton);
    EXPECT_EQ(world.fireSupportPanelOpen, 1);
    EXPECT_TRUE(world.fireSupportFrame->isVisible());
    EXPECT_TRUE(world.fireSupportButton->isPushed());

    // Opening the order of battle closes the fire-support panel and its frame.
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

    // Specs toggles with no unit chosen, leaving specsUnit null.
    world.onSpecsButton();
    EXPECT_EQ(world.specsShown, 1);
    EXPECT_EQ(world.specsUnit, nullptr);
    world.onSpecsButton();
    EXPECT_EQ(world.specsShown, 0);
}

TEST_F(HudButtons, TheAfterActionButtonTogglesTheReport)
{
    // The after-action button is made visible so that the click can reach it.
    world.aarButton->setVisible(true);
    click(world.aarButton);
    EXPECT_TRUE(world.aarButton->isPushed());
    EXPECT_EQ(world.notice, "AFTER ACTION REPORT");
    click(world.aarButton);
    EXPECT_FALSE(world.aarButton->isPushed());
}

// A flight of the side whose first aircraft is a helicopter (or not), from the sample
// flight templates.
Flight& addFlight(World& world, int side, bool helicopters)
{
    // Template ids start at 1, and empty slots are skipped. Each template is spawned for the side,
    // and the first flight whose helicopter flag matches is marked ready and returned.
    for (int id = 1; id < static_cast<int>(world.flightTemplates.size()); ++id) {
        if (!world.flightTemplates[static_cast<std::size_t>(id)])
            continue;
        world.spawnFlight(id, side);
        if (world.flights.back()->isHelicopterFlight() == helicopters) {
            world.flights.back()->state = FLIGHT_STATE_READY;
            return *world.flights.back();
        }
        // A spawned flight that does not match is removed, so world.flights gains only the
        // returned flight.
        world.flights.pop_back();
    }
    // When no template matches, the test records a failure and returns a default Flight, so
    // callers still get a reference.
    ADD_FAILURE() << "no such flight template";
    world.flights.push_back(std::make_unique<Flight>());
    return *world.flights.back();
}

TEST_F(HudButtons, StartRefusesWhileSomethingBoughtIsNotPlaced)
{
    struct Case {
        const char* name;
        std::function<void(World&)> leave;
        int buildToolOn;
        int trpToolOn;
        int fireSupportPanelOpen;
        const char* notice;
    };
    const char* build = "LEFT-CLICK TO BUILD/REMOVE AN OBSTACLE, RIGHT-CLICK TO CHANGE";
    const char* designate = "LEFT-CLICK TO DESIGNATE ARTILLERY TARGET REFERENCE POINTS, RIGHT-CLICK TO CHANGE";
    const char* helicopters = "DESIGNATE ATTACK HELICOPTER BATTLE POSITIONS";
    // Each case leaves one kind of purchase unplaced, and Start opens the tool that places it
    // instead of starting. In "obstacles before points", wire and a reference point are both left,
    // and the build tool wins.
    const Case cases[] = {
        {"a minefield", [](World& w) { w.obstacleStockA[OBSTACLE_MINES - 1] = 1; }, 1, 0, 0, build},
        {"an anti-tank obstacle", [](World& w) { w.obstacleStockA[OBSTACLE_AT - 1] = 2; }, 1, 0, 0, build},
        {"wire", [](World& w) { w.obstacleStockA[OBSTACLE_WIRE - 1] = 1; }, 1, 0, 0, build},
        {"obstacles before points",
         [](World& w) {
             w.obstacleStockA[OBSTACLE_WIRE - 1] = 1;
             w.trpsA.push_back({});
         },
         1, 0, 0, build},
        {"a reference point", [](World& w) { w.trpsA.push_back({}); }, 0, 1, 0, designate},
        {"a mine point alone",
         [](World& w) {
             // The fire point has a cell while the mine point sits at -1, -1, and the designate
             // tool still opens.
             w.trpsA.push_back({1, 4, 4, TRP_KIND_FIRE, 0});
             w.trpsAltA.push_back({1, -1, -1, TRP_KIND_MINES, 40});
         },
         0, 1, 0, designate},
        {"ready helicopters", [](World& w) { addFlight(w, SIDE_A, true); }, 0, 0, 1, helicopters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All purchases and tools are cleared so that only the case's own leftover stops Start.
        world.obstacleStockA.fill(0);
        world.trpsA.clear();
        world.trpsAltA.clear();
        world.flights.clear();
        world.closeAllTools();
        world.onHelpButton();  // whatever was open closes
        c.leave(world);
        onStartBattle(world);
        // nextMode stays 0, so no change of phase was asked for.
        EXPECT_EQ(world.nextMode, 0);
        EXPECT_TRUE(world.startButton->isVisible());
        EXPECT_EQ(world.helpPage, 0);
        EXPECT_EQ(world.buildToolOn, c.buildToolOn);
        EXPECT_EQ(world.trpToolOn, c.trpToolOn);
        EXPECT_EQ(world.fireSupportPanelOpen, c.fireSupportPanelOpen);
        // The frame shows only when the panel value is 1.
        EXPECT_EQ(world.fireSupportFrame->isVisible(), c.fireSupportPanelOpen == 1);
        EXPECT_EQ(world.notice, c.notice);
        // The first short-log entry is still empty, so Start posted nothing.
        EXPECT_EQ(world.shortLog[0].kind, 0) << "nothing is posted";
    }
}

TEST_F(HudButtons, StartGoesAheadOverWhatIsPlacedOrNotOursToPlace)
{
    // The reference point already has a cell, so it does not hold Start back.
    world.trpsA.push_back({1, 4, 4, TRP_KIND_FIRE, 0});
    // An enemy helicopter flight, an own flight of fixed-wing aircraft and an own helicopter
    // flight already inbound: unlike the ready helicopters case above, none of these block Start.
    addFlight(world, SIDE_B, true);
    addFlight(world, SIDE_A, false);
    Flight& tasked = addFlight(world, SIDE_A, true);
    tasked.state = FLIGHT_STATE_INBOUND;
    world.buildButton->setVisible(true);
    world.trpButton->setVisible(true);
    // The drag is left active so that Start's reset of it can be seen.
    world.buildDragActive = 1;
    onStartBattle(world);
    EXPECT_EQ(world.nextMode, GAMEMODE_BATTLE);
    EXPECT_EQ(world.buildDragActive, 0);
    EXPECT_FALSE(world.trpButton->isVisible());
    for (const platform::PushButton* shown :
         {world.fireSupportButton, world.heightButton, world.losButton, world.drawButton})
        EXPECT_TRUE(shown->isVisible()) << shown->getText();
    EXPECT_TRUE(world.shortLog[0].text.ends_with("-------- BATTLE IN PROGRESS --------")) << world.shortLog[0].text;
    EXPECT_EQ(world.shortLog[0].kind, MESSAGE_COLOR_WHITE);
}

// With no unit near, only the start's chance reveals an obstacle: one minefield in ten,
// one other obstacle in five, to the side that did not know of it.
TEST_F(HudButtons, StartRevealsSomeObstaclesByChance)
{
    // The 600 pairs fill cells (k % 40, k / 40), for example k = 599 gives (39, 14), so both kinds
    // share rows 0 to 14.
    world.mapWidth = 40;
    world.mapHeight = 40;
    constexpr int kEach = 600;
    for (int k = 0; k < kEach; ++k) {
        auto mines = std::make_unique<Obstacle>(OBSTACLE_MINES, SIDE_A, k % 40, k / 40);
        auto wire = std::make_unique<Obstacle>(OBSTACLE_WIRE, SIDE_B, k % 40, k / 40);
        mines->knownToA = 1;
        mines->knownToB = 0;
        wire->knownToA = 0;
        wire->knownToB = 1;
        world.obstacles.push_back(std::move(mines));
        world.obstacles.push_back(std::move(wire));
    }
    // This obstacle is known to both sides and is not counted.
    auto both = std::make_unique<Obstacle>(OBSTACLE_AT, SIDE_A, 1, 1);
    both->knownToA = 1;
    both->knownToB = 1;
    world.obstacles.push_back(std::move(both));
    // A fixed seed makes the revealed counts repeat from run to run.
    platform::srand(7);
    onStartBattle(world);
    int minesRevealed = 0;
    int wireRevealed = 0;
    for (const auto& obstacle : world.obstacles) {
        if (obstacle->type == OBSTACLE_MINES) {
            EXPECT_EQ(obstacle->knownToA, 1);
            minesRevealed += obstacle->knownToB;
        } else if (obstacle->type == OBSTACLE_WIRE) {
            EXPECT_EQ(obstacle->knownToB, 1);
            wireRevealed += obstacle->knownToA;
        }
    }
    // One in ten of 600 is 60, allowed 25 either way; one in five is 120, allowed 35.
    EXPECT_NEAR(minesRevealed, kEach / 10, 25);
    EXPECT_NEAR(wireRevealed, kEach / 5, 35);
}

// Each side hears of some enemy units before the first shot; teams in a transport and
// units out of play are not reported, and a report lies within 1000 m of the unit.
TEST_F(HudButtons, StartReportsSomeContactsNearTheirUnits)
{
    world.mapWidth = 200;
    world.mapHeight = 200;
    // k % 4 gives four groups of 100: 0 is side B, 1 is side A, 2 is a side-B passenger and 3 is
    // out of play; all sit at cell (100, 100).
    for (int k = 0; k < 400; ++k) {
        auto unit = std::make_unique<Unit>();
        unit->id = k + 1;
        unit->side = k % 4 == 0 ? SIDE_B : k % 4 == 1 ? SIDE_A : k % 4 == 2 ? SIDE_B_PASSENGER : SIDE_NONE;
        unit->ownerIsSideA = unit->side == SIDE_A ? 1 : 0;
        unit->isVehicle = 1;
        unit->cellX = 100;
        unit->cellY = 100;
        world.units.push_back(std::move(unit));
    }
    // A fixed seed makes the reported counts repeat from run to run.
    platform::srand(3);
    onStartBattle(world);
    // The counts are out of the 100 units of each side.
    int reportedB = 0;
    int reportedA = 0;
    for (const auto& unit : world.units) {
        // A unit counts as reported if either side holds a last-seen cell for it.
        const bool reported = unit->lastSeenByAX != -1 || unit->lastSeenByBX != -1;
        if (unit->side == SIDE_B_PASSENGER || unit->side == SIDE_NONE) {
            EXPECT_FALSE(reported) << "unit " << unit->id;
            continue;
        }
        // A side-B unit is checked against side A's report, and a side-A unit against side B's.
        const int column = unit->side == SIDE_B ? unit->lastSeenByAX : unit->lastSeenByBX;
        const int row = unit->side == SIDE_B ? unit->lastSeenByAY : unit->lastSeenByBY;
        if (column == -1)
            continue;
        (unit->side == SIDE_B ? reportedB : reportedA) += 1;
        // A report may be at most 34 cells off in each direction.
        EXPECT_LE(std::abs(column - 100), 34);
        EXPECT_LE(std::abs(row - 100), 34);
    }
    // Vehicles are reported at 15 %.
    EXPECT_NEAR(reportedB, 15, 9);
    // 15 % of 100 side-A vehicles is 15, allowed 9 either way.
    EXPECT_NEAR(reportedA, 15, 9);
}

TEST_F(HudButtons, ClosingTheToolsLeavesOnlyTheDisplayTogglesAndTime)
{
    // The elevation map and the build tool are opened, and many detail and specs fields are set,
    // before closeAllTools runs.
    world.mode = GAMEMODE_DEPLOYMENT;
    world.onHeightButton();
    world.onBuildButton();
    world.buildDragActive = 1;
    world.unitDetailsShown = 1;
    world.aircraftDetailsShown = 1;
    world.specsShown = 1;
    world.specsWeaponSlot = 3;
    world.specsAmmoIndex = 2;
    world.specsHoverWeapon = 1;
    world.specsHoverAmmo = 4;
    world.specsArmourEffect = 2;
    world.orderMode = 3;
    // The grid is turned on so the test can check that closing the tools leaves it alone.
    world.showGrid = 1;
    world.menuSummary->show();
    world.aarButton->setPushed(true);
    world.closeAllTools();
    // The values are read after closeAllTools, and each must be 0.
    const std::pair<const char*, int> cleared[] = {
        {"orderMode", world.orderMode},
        {"unitDetailsShown", world.unitDetailsShown},
        {"aircraftDetailsShown", world.aircraftDetailsShown},
        {"specsShown", world.specsShown},
        {"specsWeaponSlot", world.specsWeaponSlot},
        {"specsAmmoIndex", world.specsAmmoIndex},
        {"specsArmourEffect", world.specsArmourEffect},
        {"buildDragActive", world.buildDragActive},
        {"buildToolOn", world.buildToolOn},
        {"report shown", world.menuSummary->shown},
        {"AAR pushed", world.aarButton->isPushed()},
        {"Build pushed", world.buildButton->isPushed()},
    };
    for (const auto& [name, value] : cleared)
        EXPECT_EQ(value, 0) << name;
    // The hover fields go back to -1, not 0.
    EXPECT_EQ(world.specsHoverWeapon, -1);
    EXPECT_EQ(world.specsHoverAmmo, -1);
    // The elevation map stays on with Height lit.
    EXPECT_EQ(world.elevationMapMode, 1);
    EXPECT_TRUE(world.heightButton->isPushed());
    EXPECT_EQ(world.showGrid, 1);
}

TEST_F(HudButtons, TheDeploymentToolsClearTheSelection)
{
    auto unit = std::make_unique<Unit>();
    unit->id = 1;
    unit->side = SIDE_A;
    unit->selected = 1;
    world.units.push_back(std::move(unit));
    // Opening either deployment tool deselects the player's units.
    world.onBuildButton();
    EXPECT_EQ(world.units[0]->selected, 0);
    // The unit is selected again so that the reference-point tool is tested on its own.
    world.units[0]->selected = 1;
    world.onTrpButton();
    EXPECT_EQ(world.units[0]->selected, 0);
    EXPECT_EQ(world.selectionChanged, 1);
}

}  // namespace
