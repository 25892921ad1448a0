// Tests of the fire-support panel's buttons: new missions, choice lists, step buttons, firing, targeting, scrolling and closing.
#include "firesupport/fire_support_panel.h"

#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "shell/scenario_codes.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// The fire-support panel of a 1024 x 768 window, open.
class FireSupportPanel : public testing::Test {
protected:
    // Each test starts from a fresh panel. Calling onCloseFireSupport once after the front-end
    // reset leaves fireSupportPanelOpen at 1, as the close test checks, so this first call acts as
    // the open.
    FireSupportPanel()
    {
        world.buildGuiButtons();
        world.resetForFrontEnd();
        onCloseFireSupport(world);
    }

    // headless must stay declared before world: members initialise in declaration order, and the
    // reference binds to the world that headless owns.
    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

TEST_F(FireSupportPanel, TheAmmunitionButtonsShowTheShortNames)
{
    // Indexed by ammunition kind 0 to 5; kind 6, one past the table, gives an empty name.
    const char* names[] = {"HE", "DPICM", "Smoke", "Mines", "Illumination", "Chemical"};
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(artilleryAmmoShortName(kind, world), names[kind]);
        EXPECT_EQ(world.ammunitionButtons[kind]->getText(), names[kind]);
    }
    EXPECT_EQ(artilleryAmmoShortName(6, world), "");
}

TEST_F(FireSupportPanel, ANewMissionTakesTheFreeTubesItCanAndOpensTheEditor)
{
    // With no free tubes, onNewFireMission creates no mission at all.
    world.freeTubesA = 0;
    onNewFireMission(world);
    EXPECT_TRUE(world.fireMissions.empty());

    // fireMissionTubes asks for 4 but only 2 are free, so the mission takes 2 and the pool drops
    // to 0.
    world.freeTubesA = 2;
    world.fireMissionTubes = 4;
    onNewFireMission(world);
    ASSERT_EQ(world.fireMissions.size(), 1u);
    const FireMission& mission = *world.fireMissions.front();
    EXPECT_EQ(mission.tubes, 2);
    EXPECT_EQ(mission.side, SIDE_A);
    EXPECT_TRUE(mission.selected);
    EXPECT_EQ(world.freeTubesA, 0);
    EXPECT_EQ(world.nextFireMissionIdA, 2);
    EXPECT_TRUE(world.fireMissionTargetButton->isVisible());
    EXPECT_TRUE(world.fireMissionStepButtons[FIRE_STEP_TUBES_UP]->isVisible());
    EXPECT_TRUE(world.fireMissionCancelButton->isVisible());
    EXPECT_FALSE(world.fireMissionFireButton->isVisible());

    // Each step down hands its tube straight back to freeTubesA.
    onTubesDown(world);
    EXPECT_EQ(world.fireMissions.front()->tubes, 1);
    EXPECT_EQ(world.freeTubesA, 1);
    onTubesDown(world);  // a mission keeps one tube
    EXPECT_EQ(world.fireMissions.front()->tubes, 1);

    // Cancelling returns the mission's one tube to the pool, which already held 1, so freeTubesA
    // is 2 again and the editor's buttons hide.
    onCancelFireMission(world);
    EXPECT_TRUE(world.fireMissions.empty());
    EXPECT_EQ(world.freeTubesA, 2);
    EXPECT_FALSE(world.fireMissionTargetButton->isVisible());
    EXPECT_FALSE(world.fireMissionCancelButton->isVisible());
}

TEST_F(FireSupportPanel, ANewMissionsLineIsScrolledIntoView)
{
    world.freeTubesA = 100;
    for (int k = 0; k < 20; ++k)
        onNewFireMission(world);
    // 20 lines with 18 visible leave the newest at the bottom: 20 - 18 = 2. Only that newest
    // mission stays selected.
    EXPECT_EQ(world.fireMissionListTop, 2);  // 18 lines show
    EXPECT_EQ(std::count_if(world.fireMissions.begin(), world.fireMissions.end(),
                            [](const auto& mission) { return mission->selected; }),
              1);
    // Cancelling all returns every tube, 100 in all, and scrolls the list back to its top.
    onCancelAllFireMissions(world);
    EXPECT_TRUE(world.fireMissions.empty());
    EXPECT_EQ(world.freeTubesA, 100);
    EXPECT_EQ(world.fireMissionListTop, 0);
}

TEST_F(FireSupportPanel, TheChoiceListsOpenAndChoose)
{
    world.freeTubesA = 1;
    onNewFireMission(world);
    ASSERT_EQ(world.fireMissions.size(), 1u);
    // Choosing a kind sets the panel's setting and the selected mission's ammunition, then closes
    // the list.
    onSetAmmunition(world);
    EXPECT_TRUE(world.ammunitionButtons[0]->isVisible());
    onAmmoSmoke(world);
    EXPECT_EQ(world.fireMissionAmmo, ARTY_AMMO_SMOKE);
    EXPECT_EQ(world.fireMissions.front()->ammo, ARTY_AMMO_SMOKE);  // the selected mission takes it
    EXPECT_FALSE(world.ammunitionButtons[0]->isVisible());

    onSetFireMode(world);
    EXPECT_TRUE(world.fireWhenReadyButton->isVisible());
    // Opening one choice list closes the other.
    onSetAmmunition(world);  // one list at a time
    EXPECT_FALSE(world.fireWhenReadyButton->isVisible());
    onSetFireMode(world);
    onAtMyCommand(world);
    EXPECT_EQ(world.fireMissionMode, FM_MODE_AT_MY_COMMAND);
    EXPECT_EQ(world.fireMissions.front()->mode, FM_MODE_AT_MY_COMMAND);
    EXPECT_FALSE(world.atMyCommandButton->isVisible());
    // onSetFireMode toggles: the first call opens the list and the second closes it again.
    onSetFireMode(world);
    onSetFireMode(world);
    EXPECT_FALSE(world.fireWhenReadyButton->isVisible());
}

// Two selected missions around an unselected one, with one free tube.
TEST_F(FireSupportPanel, StepButtonsActOnTheSelectedMissionsWithinTheirRanges)
{
    // 6 free tubes make three missions of 2 and leave 0 free; the pool is then set to 1 by hand.
    world.freeTubesA = 6;
    world.fireMissionTubes = 2;
    for (int k = 0; k < 3; ++k)
        onNewFireMission(world);
    auto it = world.fireMissions.begin();
    FireMission& first = **it++;
    FireMission& middle = **it++;
    FireMission& last = **it;
    first.selected = true;
    middle.selected = false;
    last.selected = true;
    last.state = FM_STATE_FIRING;
    world.freeTubesA = 1;

    // roundsLeft follows tubes x volleys: 3 x 1 = 3.
    onTubesUp(world);
    EXPECT_EQ(first.tubes, 3);  // the earlier mission in the list takes the one free tube
    EXPECT_EQ(last.tubes, 2);
    EXPECT_EQ(first.roundsLeft, 3);
    EXPECT_EQ(world.freeTubesA, 0);
    // First goes 3 to 2 to 1 and last goes 2 to 1, giving back 3 tubes in all. The third step
    // finds both at 1 and changes nothing.
    onTubesDown(world);
    onTubesDown(world);
    onTubesDown(world);
    EXPECT_EQ(first.tubes, 1);  // never below one
    EXPECT_EQ(last.tubes, 1);
    EXPECT_EQ(world.freeTubesA, 3);

    // Volleys stay at 1 at the bottom. From 1, two steps up give 3, and the last mission's 9999
    // stops at 10000.
    onVolleysDown(world);
    EXPECT_EQ(first.volleys, 1);
    last.volleys = 9999;
    onVolleysUp(world);
    onVolleysUp(world);
    EXPECT_EQ(first.volleys, 3);
    EXPECT_EQ(last.volleys, 10000);
    EXPECT_EQ(last.roundsLeft, 10000);  // recomputed at once, also while firing
    EXPECT_EQ(world.fireMissionVolleys, 10000);  // the last selected mission's

    // Both start at 5: ten steps up stop the width at 10, and ten steps down stop the length at 3.
    for (int k = 0; k < 10; ++k) {
        onWidthUp(world);
        onLengthDown(world);
    }
    EXPECT_EQ(first.width, 10);
    EXPECT_EQ(first.length, 3);
    EXPECT_EQ(middle.width, 5);  // unselected missions keep theirs
    EXPECT_EQ(middle.volleys, 1);
    EXPECT_EQ(middle.tubes, 2);
    EXPECT_EQ(world.fireMissionWidth, 5);  // width, length and tubes reach the settings through "Target"
    EXPECT_EQ(world.fireMissionTubes, 2);
}

TEST_F(FireSupportPanel, ANewMissionTakesThePanelsSettings)
{
    // Every panel setting goes into the new mission. roundsLeft is 3 tubes x 6 volleys = 18, and
    // the mission waits with no target (column -1).
    world.freeTubesA = 5;
    world.fireMissionTubes = 3;
    world.fireMissionWidth = 7;
    world.fireMissionLength = 4;
    world.fireMissionAmmo = ARTY_AMMO_DPICM;
    world.fireMissionVolleys = 6;
    world.fireMissionMode = FM_MODE_AT_MY_COMMAND;
    onNewFireMission(world);
    const FireMission& mission = *world.fireMissions.front();
    EXPECT_EQ(mission.tubes, 3);
    EXPECT_EQ(mission.width, 7);
    EXPECT_EQ(mission.length, 4);
    EXPECT_EQ(mission.ammo, ARTY_AMMO_DPICM);
    EXPECT_EQ(mission.volleys, 6);
    EXPECT_EQ(mission.roundsLeft, 18);
    EXPECT_EQ(mission.mode, FM_MODE_AT_MY_COMMAND);
    EXPECT_EQ(mission.state, FM_STATE_NO_TARGET);
    EXPECT_EQ(mission.targetX, -1);
}

// "Fire all" fires every ready mission, "Fire smoke" the ready smoke missions, "Fire" the
// selected ready ones; missions still adjusting or without a target are left alone.
TEST_F(FireSupportPanel, TheFireButtonsFireTheReadyMissions)
{
    // One row per mission: its state, its ammunition and whether it is selected.
    struct Mission {
        int state;
        int ammo;
        bool selected;
    };
    const Mission missions[] = {
        {FM_STATE_READY, ARTY_AMMO_HE, false},
        {FM_STATE_READY, ARTY_AMMO_SMOKE, false},
        {FM_STATE_READY, ARTY_AMMO_HE, true},
        {FM_STATE_ADJUSTING, ARTY_AMMO_SMOKE, true},
        {FM_STATE_NO_TARGET, ARTY_AMMO_SMOKE, false},
    };
    // Firing changes the missions' states, so each button is tried on a freshly built list.
    const auto setUp = [&] {
        world.fireMissions.clear();
        for (const Mission& m : missions) {
            world.fireMissions.push_back(
                std::make_unique<FireMission>(1, 1, SIDE_A, 4, 4, 5, 5, m.ammo, 1, FM_MODE_AT_MY_COMMAND));
            world.fireMissions.back()->state = m.state;
            world.fireMissions.back()->selected = m.selected;
        }
    };
    // Gives 1 for each mission now firing and 0 otherwise, in list order.
    const auto firing = [&] {
        std::vector<int> fired;
        for (const auto& mission : world.fireMissions)
            fired.push_back(mission->state == FM_STATE_FIRING ? 1 : 0);
        return fired;
    };
    setUp();
    onFireAll(world);
    EXPECT_EQ(firing(), (std::vector<int>{1, 1, 1, 0, 0}));
    setUp();
    // Of the three smoke missions, only the ready one fires.
    onFireSmoke(world);
    EXPECT_EQ(firing(), (std::vector<int>{0, 1, 0, 0, 0}));
    setUp();
    // The editor is shown first so the test can see that "Fire" hides it.
    world.showFireMissionEditor();
    onFireSelected(world);
    EXPECT_EQ(firing(), (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_FALSE(world.fireMissionTargetButton->isVisible());
}

// "Target" hides the panel for the map click; the first selected mission hands its
// target, tubes, ammunition and pattern to the target-area cursor.
TEST_F(FireSupportPanel, TargetHidesThePanelUntilTheMapIsClicked)
{
    world.fireMissionTubes = 1;
    onTargetFireMission(world);
    // A value of 2 marks the panel as hidden while it waits for the map click.
    EXPECT_EQ(world.fireSupportPanelOpen, 2);
    EXPECT_FALSE(world.fireSupportFrame->isVisible());
    EXPECT_EQ(world.notice, "SELECT TARGET AREA");
    EXPECT_EQ(world.fireMissionTubes, 1);  // nothing selected: the settings stay

    // Constructor order as used here is tubes, number, side, target column and row, width, length,
    // ammunition, volleys and mode.
    world.fireMissions.push_back(std::make_unique<FireMission>(2, 1, SIDE_A, 3, 4, 5, 5, ARTY_AMMO_HE, 1, 1));
    world.fireMissions.push_back(std::make_unique<FireMission>(4, 2, SIDE_A, 8, 9, 6, 7, ARTY_AMMO_SMOKE, 3, 1));
    world.fireMissions.push_back(std::make_unique<FireMission>(1, 3, SIDE_A, 1, 1, 3, 3, ARTY_AMMO_HE, 1, 1));
    world.fireMissions.back()->selected = true;
    (*std::next(world.fireMissions.begin()))->selected = true;
    world.fireMissionVolleys = 9;
    onTargetFireMission(world);
    EXPECT_EQ(world.fireMissionTubes, 4);
    EXPECT_EQ(world.fireMissionAmmo, ARTY_AMMO_SMOKE);
    EXPECT_EQ(world.fireMissionWidth, 6);
    EXPECT_EQ(world.fireMissionLength, 7);
    EXPECT_EQ(world.fireMissionVolleys, 9);
}

TEST_F(FireSupportPanel, TheListsScrollWhileLinesRemain)
{
    // 19 flights of side A and 1 of side B; only side A's are listed.
    for (int k = 0; k < 20; ++k)
        world.flights.push_back(std::make_unique<Flight>(1, k, k < 19 ? SIDE_A : SIDE_B, world));
    // 19 lines with 18 visible allow a top of at most 1, and scrolling up stops at 0.
    scrollFlightsDown(world);
    EXPECT_EQ(world.flightListTop, 1);
    scrollFlightsDown(world);  // 19 flights of side A, 18 lines
    EXPECT_EQ(world.flightListTop, 1);
    scrollFlightsUp(world);
    scrollFlightsUp(world);
    EXPECT_EQ(world.flightListTop, 0);
    // With no missions, the mission list cannot scroll.
    scrollFireMissionsDown(world);
    EXPECT_EQ(world.fireMissionListTop, 0);
}

TEST_F(FireSupportPanel, TheCloseButtonClosesThePanel)
{
    // The panel is still open from the fixture's constructor.
    EXPECT_EQ(world.fireSupportPanelOpen, 1);
    onCloseFireSupport(world);
    EXPECT_EQ(world.fireSupportPanelOpen, 0);
    EXPECT_FALSE(world.fireSupportFrame->isVisible());
    EXPECT_FALSE(world.fireSupportButton->isPushed());
}

}  // namespace
