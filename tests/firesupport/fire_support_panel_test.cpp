#include "firesupport/fire_support_panel.h"

#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "shell/scenario_codes.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The fire-support panel of a 1024 x 768 window, open.
class FireSupportPanel : public testing::Test {
protected:
    FireSupportPanel()
    {
        world.buildGuiButtons();
        world.resetForFrontEnd();
        onCloseFireSupport(world);
    }

    HeadlessWorld headless{1024, 768};
    World& world = *headless.world;
};

TEST_F(FireSupportPanel, TheAmmunitionButtonsShowTheShortNames)
{
    const char* names[] = {"HE", "DPICM", "Smoke", "Mines", "Illumination", "Chemical"};
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(artilleryAmmoShortName(kind, world), names[kind]);
        EXPECT_EQ(world.ammunitionButtons[kind]->getText(), names[kind]);
    }
    EXPECT_EQ(artilleryAmmoShortName(6, world), "");
}

TEST_F(FireSupportPanel, ANewMissionTakesTheFreeTubesItCanAndOpensTheEditor)
{
    world.freeTubesA = 0;
    onNewFireMission(world);
    EXPECT_TRUE(world.fireMissions.empty());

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

    onTubesDown(world);
    EXPECT_EQ(world.fireMissions.front()->tubes, 1);
    EXPECT_EQ(world.freeTubesA, 1);
    onTubesDown(world);  // a mission keeps one tube
    EXPECT_EQ(world.fireMissions.front()->tubes, 1);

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
    EXPECT_EQ(world.fireMissionListTop, 2);  // 18 lines show
    EXPECT_EQ(std::count_if(world.fireMissions.begin(), world.fireMissions.end(),
                            [](const auto& mission) { return mission->selected; }),
              1);
    onCancelAllFireMissions(world);
    EXPECT_TRUE(world.fireMissions.empty());
    EXPECT_EQ(world.freeTubesA, 100);
    EXPECT_EQ(world.fireMissionListTop, 0);
}

TEST_F(FireSupportPanel, TheChoiceListsOpenAndChoose)
{
    onNewFireMission(world);
    onSetAmmunition(world);
    EXPECT_TRUE(world.ammunitionButtons[0]->isVisible());
    onAmmoSmoke(world);
    EXPECT_EQ(world.fireMissionAmmo, ARTY_AMMO_SMOKE);
    EXPECT_FALSE(world.ammunitionButtons[0]->isVisible());

    onSetFireMode(world);
    EXPECT_TRUE(world.fireWhenReadyButton->isVisible());
    onSetAmmunition(world);  // one list at a time
    EXPECT_FALSE(world.fireWhenReadyButton->isVisible());
    onSetFireMode(world);
    onAtMyCommand(world);
    EXPECT_EQ(world.fireMissionMode, FM_MODE_AT_MY_COMMAND);
    EXPECT_FALSE(world.atMyCommandButton->isVisible());
    onSetFireMode(world);
    onSetFireMode(world);
    EXPECT_FALSE(world.fireWhenReadyButton->isVisible());
}

// Two selected missions around an unselected one, with one free tube.
TEST_F(FireSupportPanel, StepButtonsActOnTheSelectedMissionsWithinTheirRanges)
{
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

    onTubesUp(world);
    EXPECT_EQ(first.tubes, 3);  // the earlier mission in the list takes the one free tube
    EXPECT_EQ(last.tubes, 2);
    EXPECT_EQ(first.roundsLeft, 3);
    EXPECT_EQ(world.freeTubesA, 0);
    onTubesDown(world);
    onTubesDown(world);
    onTubesDown(world);
    EXPECT_EQ(first.tubes, 1);  // never below one
    EXPECT_EQ(last.tubes, 1);
    EXPECT_EQ(world.freeTubesA, 3);

    onVolleysDown(world);
    EXPECT_EQ(first.volleys, 1);
    last.volleys = 9999;
    onVolleysUp(world);
    onVolleysUp(world);
    EXPECT_EQ(first.volleys, 3);
    EXPECT_EQ(last.volleys, 10000);
    EXPECT_EQ(last.roundsLeft, 10000);  // recomputed at once, also while firing
    EXPECT_EQ(world.fireMissionVolleys, 10000);  // the last selected mission's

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

TEST_F(FireSupportPanel, TargetHidesThePanelUntilTheMapIsClicked)
{
    onTargetFireMission(world);
    EXPECT_EQ(world.fireSupportPanelOpen, 2);
    EXPECT_FALSE(world.fireSupportFrame->isVisible());
    EXPECT_EQ(world.notice, "SELECT TARGET AREA");
}

TEST_F(FireSupportPanel, TheListsScrollWhileLinesRemain)
{
    for (int k = 0; k < 20; ++k)
        world.flights.push_back(std::make_unique<Flight>(1, k, k < 19 ? SIDE_A : SIDE_B));
    scrollFlightsDown(world);
    EXPECT_EQ(world.flightListTop, 1);
    scrollFlightsDown(world);  // 19 flights of side A, 18 lines
    EXPECT_EQ(world.flightListTop, 1);
    scrollFlightsUp(world);
    scrollFlightsUp(world);
    EXPECT_EQ(world.flightListTop, 0);
    scrollFireMissionsDown(world);
    EXPECT_EQ(world.fireMissionListTop, 0);
}

TEST_F(FireSupportPanel, TheCloseButtonClosesThePanel)
{
    EXPECT_EQ(world.fireSupportPanelOpen, 1);
    onCloseFireSupport(world);
    EXPECT_EQ(world.fireSupportPanelOpen, 0);
    EXPECT_FALSE(world.fireSupportFrame->isVisible());
    EXPECT_FALSE(world.fireSupportButton->isPushed());
}

}  // namespace
