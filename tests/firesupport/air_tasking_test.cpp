// Tests of air tasking by clicks: choosing a flight in the list and placing its points.
#include "firesupport/air_battle.h"

#include "firesupport/fire_support_panel.h"
#include "platform/display_window.h"
#include "platform/gui_component.h"
#include "platform/gui_manager.h"
#include "platform/input.h"
#include "platform/push_button.h"
#include "shell/game_modes.h"

#include <functional>

namespace {

class AirTasking : public AirBattle {
protected:
    AirTasking()
    {
        world.buildGuiButtons();
        world.fireSupportPanelOpen = 1;
    }

    // A left release on the row (from 1) of the air-support list.
    void clickFlightRow(int row)
    {
        world.mouseX = world.flightListBox.left + 5;
        world.mouseY = world.flightListBox.top + (row - 1) * world.flightRowHeight + 2;
        world.onFireSupportMapClick();
    }

    void clickCell(int column, int row)
    {
        world.mouseX = (column - world.viewCol) * world.tileSize + static_cast<int>(world.viewOffsetX) + 1;
        world.mouseY = (row - world.viewRow) * world.tileSize + static_cast<int>(world.viewOffsetY) + 1;
        world.onFireSupportMapClick();
    }

    void clickFireSupportButton() { clickButton(world, *world.fireSupportButton); }

    const platform::Point overMap{200, 150};
};

// Before the battle a helicopter flight takes five clicks: its entry on side A's own
// edge, then each battle position with its target point; the panel comes back after, and
// the last prompt leaves the notice line with the tasking.
TEST_F(AirTasking, AHelicopterFlightIsPlannedWithFiveClicksInDeployment)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    world.statusLine = "TIME: STOPPED";
    Flight& planes = addFlight(kF100PairFlight, SIDE_A);
    Flight& helicopters = addFlight(kCobraPairFlight, SIDE_A);
    clickFlightRow(1);
    EXPECT_EQ(world.fireSupportPanelOpen, 1) << "fixed-wing flights are sent in battle";
    EXPECT_FALSE(planes.selected);

    clickFlightRow(2);
    ASSERT_EQ(world.fireSupportPanelOpen, 3);
    EXPECT_TRUE(helicopters.selected);
    EXPECT_FALSE(world.fireSupportFrame->isVisible());
    EXPECT_EQ(world.notice, "ENTRY/EXIT POINT");

    struct Step {
        int column;
        int row;
        int nextStep;
        const char* notice;
    };
    const Step steps[] = {
        {3, 6, 2, "BATTLE POSITION 1"},  // taken in line with the click on the west edge
        {8, 6, 3, "TARGET REFERENCE POINT 1"},
        {14, 6, 5, "BATTLE POSITION 2"},
        {8, 12, 6, "TARGET REFERENCE POINT 2"},
        {14, 12, 1, "TIME: STOPPED"},
    };
    for (const Step& step : steps) {
        clickCell(step.column, step.row);
        EXPECT_EQ(world.airTaskingStep, step.nextStep);
        EXPECT_EQ(world.notice, step.notice);
    }
    EXPECT_EQ(helicopters.entryX, 0);
    EXPECT_EQ(helicopters.entryY, 6);
    EXPECT_EQ(helicopters.position1X, 8);
    EXPECT_EQ(helicopters.target1X, 14);
    EXPECT_EQ(helicopters.position2Y, 12);
    EXPECT_EQ(helicopters.target2X, 14);
    EXPECT_EQ(helicopters.state, FLIGHT_STATE_INBOUND);
    EXPECT_FALSE(helicopters.selected);
    EXPECT_EQ(world.fireSupportPanelOpen, 1);
    EXPECT_TRUE(world.fireSupportFrame->isVisible());
    EXPECT_GT(helicopters.aircraft[0]->arrivalDelay, 0.0f);
    EXPECT_FALSE(helicopters.anyAircraftMoving()) << "they wait for the battle";

    // Chosen again before the battle, it is planned anew.
    clickFlightRow(2);
    EXPECT_EQ(helicopters.state, FLIGHT_STATE_READY);
    EXPECT_EQ(helicopters.aircraft[0]->arrivalDelay, 0.0f);
    EXPECT_EQ(world.airTaskingStep, 1);
}

TEST_F(AirTasking, AnEntryOffSideAsEdgeIsRefused)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    world.zoneA = {0, 5, 5, 15};
    addFlight(kCobraPairFlight, SIDE_A);
    clickFlightRow(1);
    clickCell(3, 2);  // the west edge, but north of side A's zone
    EXPECT_EQ(world.airTaskingStep, 1);
    EXPECT_EQ(world.fireSupportPanelOpen, 3);
    clickCell(3, 7);
    EXPECT_EQ(world.airTaskingStep, 2);
}

TEST_F(AirTasking, InBattleOneClickSendsAFixedWingFlight)
{
    Flight& flight = addFlight(kF100PairFlight, SIDE_A);
    clickFlightRow(1);
    EXPECT_EQ(world.notice, "WAYPOINT");
    clickCell(12, 9);
    EXPECT_EQ(world.notice, world.statusLine) << "the prompt goes with the tasking";
    EXPECT_EQ(flight.position1X, 12);
    EXPECT_EQ(flight.position1Y, 9);
    EXPECT_EQ(flight.state, FLIGHT_STATE_INBOUND);
    EXPECT_FALSE(flight.selected);
    EXPECT_GE(flight.aircraft[0]->arrivalDelay, 1.0f);
    EXPECT_EQ(world.fireSupportPanelOpen, 1);

    clickFlightRow(1);  // inbound: it cannot be sent again
    EXPECT_EQ(world.fireSupportPanelOpen, 1);
}

// In battle a helicopter flight is only moved on: an inbound one waiting at battle
// position 1 goes to position 2 with one click; one still ready (never planned while
// deploying) is offered the same single move, which sets nothing off.
TEST_F(AirTasking, InBattleHelicoptersAreOnlyMovedBetweenPositions)
{
    Flight& waiting = addFlight(kCobraPairFlight, SIDE_A);
    waiting.state = FLIGHT_STATE_INBOUND;
    for (Aircraft* helicopter : waiting.aircraft)
        helicopter->onMission = 1;
    clickFlightRow(1);
    EXPECT_EQ(world.airTaskingStep, 7);
    EXPECT_EQ(world.notice, "LEFT-CLICK TO MOVE TO THE BATTLE POSITION 2");
    clickCell(10, 10);
    EXPECT_EQ(waiting.currentPosition(), 2);
    EXPECT_TRUE(waiting.anyAircraftMoving());
    EXPECT_EQ(world.fireSupportPanelOpen, 1);
    clickFlightRow(1);
    EXPECT_EQ(world.fireSupportPanelOpen, 1) << "not while its helicopters move";

    Flight& ready = addFlight(kCobraPairFlight, SIDE_A);
    const int entryX = ready.entryX;
    const int position1X = ready.position1X;
    clickFlightRow(2);
    ASSERT_EQ(world.fireSupportPanelOpen, 3);
    EXPECT_EQ(world.airTaskingStep, 4);
    EXPECT_EQ(world.notice, "LEFT-CLICK TO MOVE TO THE BATTLE POSITION 1");
    clickCell(3, 4);
    EXPECT_EQ(world.fireSupportPanelOpen, 1) << "the one click completes the tasking";
    EXPECT_EQ(world.notice, world.statusLine);
    EXPECT_FALSE(ready.selected);
    EXPECT_EQ(world.airTaskingStep, 4);
    EXPECT_EQ(ready.state, FLIGHT_STATE_READY);
    EXPECT_EQ(ready.entryX, entryX);
    EXPECT_EQ(ready.position1X, position1X);
    EXPECT_FALSE(ready.anyAircraftOnMission());
    EXPECT_EQ(ready.aircraft[0]->arrivalDelay, 0.0f) << "nothing was launched";
}

// A wheel notch zooms and leaves the tasking as it was, over the map and over the side
// panel alike; the prompt of the step it waits for stays on the notice line once the
// notice has run out (its points may be out of view), and "FS" stays pushed, so one click
// on it ends the tasking and the next opens the panel again.
TEST_F(AirTasking, AWheelNotchZoomsWithoutEndingTheTaskingAndItsPromptStays)
{
    struct Case {
        const char* what;
        int mode;
        int flightState;
        int step;
        const char* prompt;
    };
    const Case cases[] = {
        {"planning while deploying", GAMEMODE_DEPLOYMENT, FLIGHT_STATE_READY, 1, "ENTRY/EXIT POINT"},
        {"moving on in battle", GAMEMODE_BATTLE, FLIGHT_STATE_INBOUND, 4, "LEFT-CLICK TO MOVE TO THE BATTLE POSITION 1"},
    };
    const platform::Point overSidePanel{world.viewportWidth + 40, 120};
    world.statusLine = "TIME: STOPPED";
    world.showDeploymentBar();  // "FS" shown
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.mode = c.mode;
        world.closeAllTools();
        world.flights.clear();
        addFlight(kCobraPairFlight, SIDE_A).state = c.flightState;
        clickFireSupportButton();
        clickFlightRow(1);
        ASSERT_EQ(world.fireSupportPanelOpen, 3);
        const int zoom = world.zoomLevel;
        pressAndRelease(world, overMap, platform::MOUSE_WHEEL_DOWN);
        pressAndRelease(world, overSidePanel, platform::MOUSE_WHEEL_DOWN);
        EXPECT_EQ(world.zoomLevel, zoom - 2);
        EXPECT_EQ(world.fireSupportPanelOpen, 3);
        EXPECT_EQ(world.airTaskingStep, c.step);
        EXPECT_TRUE(world.fireSupportButton->isPushed());

        world.dtReal = 6.0f;  // the notice runs out
        world.updateNotice(-1);
        EXPECT_EQ(world.notice, c.prompt);

        clickFireSupportButton();
        EXPECT_EQ(world.fireSupportPanelOpen, 0) << "the pushed button ends the tasking";
        EXPECT_FALSE(world.fireSupportButton->isPushed());
        world.updateNotice(-1);
        EXPECT_EQ(world.notice, "TIME: STOPPED");
        clickFireSupportButton();
        EXPECT_EQ(world.fireSupportPanelOpen, 1) << "and the next click opens the panel";
        EXPECT_TRUE(world.fireSupportButton->isPushed());
    }
}

// A tasking ended before its last click, by Esc, a right click on the map or the pushed
// "FS", takes its prompt off the notice line at once: it no longer waits for the map.
TEST_F(AirTasking, ItsPromptGoesAsSoonAsTheTaskingEnds)
{
    struct Case {
        const char* how;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Esc", [this] { pressKey(world, platform::KEY_ESCAPE); }},
        {"a right click", [this] { pressAndRelease(world, overMap, platform::MOUSE_RIGHT); }},
        {"the pushed FS", [this] { clickFireSupportButton(); }},
    };
    world.mode = GAMEMODE_DEPLOYMENT;
    world.statusLine = "TIME: STOPPED";
    world.showDeploymentBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        world.closeAllTools();
        world.flights.clear();
        addFlight(kCobraPairFlight, SIDE_A);
        clickFireSupportButton();
        clickFlightRow(1);
        ASSERT_EQ(world.fireSupportPanelOpen, FIRE_SUPPORT_AIR_TASKING);
        ASSERT_EQ(world.notice, "ENTRY/EXIT POINT");
        c.end();
        EXPECT_EQ(world.fireSupportPanelOpen, FIRE_SUPPORT_CLOSED);
        world.dtReal = 0.0f;  // no time for the notice to run out
        world.updateNotice(-1);
        EXPECT_EQ(world.notice, "TIME: STOPPED");
    }
}

// Each step of a helicopter flight's plan is asked for on the notice line for as long as
// the tasking waits for it.
TEST_F(AirTasking, EachStepIsAskedForUntilItIsClicked)
{
    world.mode = GAMEMODE_DEPLOYMENT;
    addFlight(kCobraPairFlight, SIDE_A);
    clickFlightRow(1);
    const char* prompts[] = {"ENTRY/EXIT POINT", "BATTLE POSITION 1", "TARGET REFERENCE POINT 1",
                             "BATTLE POSITION 2", "TARGET REFERENCE POINT 2"};
    const int clicks[][2] = {{3, 6}, {8, 6}, {14, 6}, {8, 12}, {14, 12}};
    for (int k = 0; k < 5; ++k) {
        world.dtReal = 6.0f;
        world.updateNotice(-1);
        EXPECT_EQ(world.notice, prompts[k]) << k;
        clickCell(clicks[k][0], clicks[k][1]);
    }
    ASSERT_EQ(world.fireSupportPanelOpen, 1);
    world.dtReal = 6.0f;
    world.updateNotice(-1);
    EXPECT_EQ(world.notice, world.statusLine) << "the panel is back: nothing waits for the map";
}

// The panel's lists are drawn on its frame: a click on a row reaches the game through the
// window, while the panel's buttons keep their own clicks.
TEST_F(AirTasking, TheListOnThePanelTakesClicksThroughTheWindow)
{
    world.fireSupportPanelOpen = 0;
    onCloseFireSupport(world);  // the "FS" button opens the panel
    ASSERT_EQ(world.fireSupportPanelOpen, 1);
    ASSERT_TRUE(world.fireSupportFrame->isVisible());
    Flight& flight = addFlight(kF100PairFlight, SIDE_A);
    const platform::Point row{world.flightListBox.left + 5, world.flightListBox.top + 2};
    EXPECT_EQ(world.gui->componentAt(row), nullptr) << "the frame leaves the list to the game";
    world.window->injectPointerMove(row);
    world.window->injectMouseDown(platform::MOUSE_LEFT, row);
    world.window->injectMouseUp(platform::MOUSE_LEFT, row);
    platform::keepAlive(0);
    world.gui->processMessages();
    EXPECT_TRUE(flight.selected);
    EXPECT_EQ(world.fireSupportPanelOpen, 3);
}

}  // namespace
