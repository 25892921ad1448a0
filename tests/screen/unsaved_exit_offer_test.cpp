// Tests of the offer to leave a battle unsaved after a failed Exit: what ends it (time run again, "Start", a move played) and what leaves it standing.
#include "platform/input.h"
#include "screen/battle_screen.h"
#include "screen/hud_buttons.h"
#include "screen/unsaved_exit.h"
#include "shell/game_modes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

constexpr const char* kReason = "data/saved/battle.sav.tmp cannot be written: Is a directory";
constexpr const char* kQuestion = "EXIT TO MAIN MENU WITHOUT SAVING";

// A tank of side A on cell (3, 3), selected, with a waypoint at (8, 3); the game's own
// setting: Space and "Stop" stop and restart time.
class UnsavedExitOffer : public BattleScreen {
protected:
    UnsavedExitOffer() : BattleScreen(GAMEMODE_BATTLE), tank(addUnit(kScreenTank, SIDE_A, 3, 3))
    {
        world.stopAtStart = 1;
        tank.selected = 1;
        tank.addWaypoint(ORDER_ADVANCE, true, 8, 3, 0.0f);
    }

    // A click on a side-panel button as the player makes it.
    void push(const platform::PushButton* button)
    {
        const platform::Rect r = button->getWindowGeometry();
        world.window->injectClick({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        platform::keepAlive(0);
        world.gui->processMessages();
    }

    // The battle screen of the mode, time running in battle, and an Exit whose save failed.
    void offerAfterAFailedExit(int mode)
    {
        world.closeAllTools();
        world.mode = mode;
        world.timeStopped = 0;
        world.paused = 0;
        showBattleScreenButtons(world);  // a battle opens with time stopped
        if (mode == GAMEMODE_BATTLE)
            push(world.stopButton);
        frame();
        world.offerLeavingUnsaved(kReason);
        frame();
    }

    bool offerShown() const
    {
        return world.unsavedExitOffered != 0 && world.exitButton->isPushed() && world.exitOkButton->isVisible() &&
               world.exitCancelButton->isVisible() && !unsavedExitBoxTexts(world).empty();
    }

    Unit& tank;
};

// Whatever plays the battle on ends the offer: time run again by any of its controls,
// "Start", a unit dragged in deployment, a waypoint switched. The box, the question and
// the pushed "Exit" go, and the next "Exit" -> "Ok" tries the save again. Looking at the
// battle (frames with time stopped, a unit selected, the map scrolled) leaves the offer, and
// its "Ok" still leaves unsaved.
TEST_F(UnsavedExitOffer, EndsOnceAnythingIsPlayedAfterIt)
{
    // Where each case starts from, for what it did.
    float timeAtTheOffer = 0.0f;
    int column = 0;
    std::uint8_t waypointOn = 0;
    float viewOffset = 0.0f;
    int viewColumn = 0;
    const auto timeRan = [&] { return world.battleTime > timeAtTheOffer; };
    struct Case {
        const char* name;
        int mode;
        std::function<void()> play;
        std::function<bool()> played;  // what the player's action did
        bool ends;
    };
    const Case cases[] = {
        {"Space", GAMEMODE_BATTLE, [&] { key(platform::KEY_SPACE); }, timeRan, true},
        {"\"Stop\"", GAMEMODE_BATTLE, [&] { push(world.stopButton); }, timeRan, true},
        {"\"Fast\"", GAMEMODE_BATTLE, [&] { push(world.fastButton); }, timeRan, true},
        {"Tab", GAMEMODE_BATTLE, [&] { key(platform::KEY_TAB); }, timeRan, true},
        {"Shift+Tab", GAMEMODE_BATTLE, [&] { key(platform::KEY_TAB, true); }, timeRan, true},
        {"\"Start\"", GAMEMODE_DEPLOYMENT,
         [&] {
             push(world.startButton);
             world.applyFrameRequests();
         },
         [&] { return world.mode == GAMEMODE_BATTLE && timeRan(); }, true},
        {"a unit dragged in deployment", GAMEMODE_DEPLOYMENT,
         [&] {
             const platform::Point to = centreOf(column + 1, 3);
             drag(centreOf(column, 3), to);
             release(to);
         },
         [&] { return tank.cellX == column + 1; }, true},
        {"a waypoint switched with Ctrl", GAMEMODE_BATTLE,
         [&] {
             world.window->injectKeyDown(platform::KEY_CONTROL);
             click(centreOf(8, 3));
             world.window->injectKeyUp(platform::KEY_CONTROL);
             platform::keepAlive(0);
         },
         [&] { return tank.waypointEnabled[0] != waypointOn; }, true},
        {"frames with time stopped", GAMEMODE_BATTLE,
         [&] {
             for (int i = 0; i < 10; ++i)
                 frame();
         },
         [] { return true; }, false},
        {"a unit selected with the band", GAMEMODE_BATTLE,
         [&] {
             tank.clearSelected(world);
             const platform::Point at = centreOf(column, 3);
             drag({at.x - 6, at.y - 6}, {at.x + 6, at.y + 6});
             release({at.x + 6, at.y + 6});
         },
         [&] { return tank.selected != 0; }, false},
        {"the map scrolled", GAMEMODE_DEPLOYMENT,
         [&] {
             world.window->injectKeyDown(platform::KEY_RIGHT);
             platform::keepAlive(0);
             frame();
             world.window->injectKeyUp(platform::KEY_RIGHT);
             platform::keepAlive(0);
         },
         [&] { return world.viewCol != viewColumn || world.viewOffsetX != viewOffset; }, false},
    };
    for (const Case& c : cases) {
        offerAfterAFailedExit(c.mode);
        ASSERT_TRUE(offerShown()) << c.name;
        timeAtTheOffer = world.battleTime;
        column = tank.cellX;
        waypointOn = tank.waypointEnabled[0];
        viewColumn = world.viewCol;
        viewOffset = world.viewOffsetX;

        c.play();
        frame();
        frame();
        EXPECT_TRUE(c.played()) << c.name;
        if (!c.ends) {
            EXPECT_FALSE(timeRan()) << c.name;
            EXPECT_TRUE(offerShown()) << c.name;
            EXPECT_EQ(world.saveFailure, kReason) << c.name;
            push(world.exitOkButton);
            EXPECT_EQ(world.leaveBattle, 1) << c.name;
            EXPECT_EQ(world.leaveUnsaved, 1) << c.name;
        } else {
            EXPECT_EQ(world.unsavedExitOffered, 0) << c.name;
            EXPECT_EQ(world.saveFailure, "") << c.name;
            EXPECT_TRUE(unsavedExitBoxTexts(world).empty()) << c.name;
            EXPECT_FALSE(world.exitButton->isPushed()) << c.name;
            EXPECT_FALSE(world.exitOkButton->isVisible()) << c.name;
            EXPECT_FALSE(world.exitCancelButton->isVisible()) << c.name;
            EXPECT_NE(world.notice, kQuestion) << c.name;
            push(world.exitButton);
            EXPECT_EQ(world.notice, "EXIT TO MAIN MENU") << c.name;
            push(world.exitOkButton);
            EXPECT_EQ(world.leaveBattle, 1) << c.name;
            EXPECT_EQ(world.leaveUnsaved, 0) << c.name << ": the save is tried again";
        }
        world.leaveBattle = 0;
        world.leaveUnsaved = 0;
    }
}

// Ending the offer takes down only what it put up: an enemy's detail box opened while it
// stood stays open as time runs again.
TEST_F(UnsavedExitOffer, TakesDownOnlyWhatItPutUp)
{
    offerAfterAFailedExit(GAMEMODE_BATTLE);
    world.unitDetailsShown = 1;
    key(platform::KEY_SPACE);
    frame();
    EXPECT_EQ(world.unsavedExitOffered, 0);
    EXPECT_EQ(world.unitDetailsShown, 1);
}

}  // namespace
