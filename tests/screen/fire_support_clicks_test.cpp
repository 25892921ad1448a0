// Map clicks of the fire-support panel: choosing a mission from its list and aiming the
// selected missions at the clicked cell.
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/target_reference_point.h"
#include "firesupport/trp_coverage.h"
#include "platform/display_window.h"
#include "platform/gui_manager.h"
#include "platform/input.h"
#include "platform/push_button.h"
#include "shell/game_modes.h"
#include "shell/scenario_codes.h"
#include "simulation/unit_battle.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

namespace {

// The 20 x 20 battle with the battle screen's buttons and the fire-support panel open.
class FireSupportClicks : public UnitBattle {
protected:
    FireSupportClicks()
    {
        world.buildGuiButtons();
        world.tileSize = 48;
        world.viewOffsetX = 0.0f;
        world.viewOffsetY = 0.0f;
        world.artilleryTRPRadius = 200.0f;
        world.artilleryAdjustRadius = 300.0f;
        onCloseFireSupport(world);
    }

    FireMission& addMission(int state, int ammo = ARTY_AMMO_HE)
    {
        const int id = static_cast<int>(world.fireMissions.size()) + 1;
        world.fireMissions.push_back(
            std::make_unique<FireMission>(2, id, SIDE_A, -1, -1, 5, 5, ammo, 1, FM_MODE_WHEN_READY));
        world.fireMissions.back()->state = state;
        return *world.fireMissions.back();
    }

    FireMission& mission(int line) { return **std::next(world.fireMissions.begin(), line - 1); }

    void clickListRow(int visibleRow)
    {
        world.mouseX = world.fireMissionListBox.left + 20;
        world.mouseY = world.fireMissionListBox.top + (visibleRow - 1) * world.fireMissionRowHeight + 3;
        world.onFireSupportMapClick();
    }

    void clickCell(int column, int row)
    {
        world.mouseX = column * 48 + 10;
        world.mouseY = row * 48 + 10;
        world.onFireSupportMapClick();
    }

    static bool shown(const platform::PushButton* button) { return button->isVisible(); }

    void clickFireSupportButton() { clickButton(world, *world.fireSupportButton); }
};

TEST_F(FireSupportClicks, AListRowSelectsItsMissionAndShowsWhatFitsItsState)
{
    for (int k = 0; k < 10; ++k)
        addMission(FM_STATE_ADJUSTING);
    mission(7).state = FM_STATE_READY;
    mission(5).state = FM_STATE_NO_TARGET;
    mission(1).selected = true;
    world.fireMissionListTop = 4;

    clickListRow(3);
    for (int line = 1; line <= 10; ++line)
        EXPECT_EQ(mission(line).selected, line == 7) << line;
    EXPECT_TRUE(shown(world.fireMissionFireButton));
    EXPECT_TRUE(shown(world.fireMissionStepButtons[FIRE_STEP_VOLLEYS_UP]));
    EXPECT_TRUE(shown(world.fireModeSetButton));
    EXPECT_TRUE(shown(world.fireMissionTargetButton));
    EXPECT_TRUE(shown(world.fireMissionCancelButton));
    EXPECT_FALSE(shown(world.fireMissionStepButtons[FIRE_STEP_WIDTH_UP]));

    clickListRow(2);  // adjusting: it can only be cancelled
    EXPECT_TRUE(mission(6).selected);
    EXPECT_FALSE(shown(world.fireMissionFireButton));
    EXPECT_FALSE(shown(world.fireMissionTargetButton));
    EXPECT_TRUE(shown(world.fireMissionCancelButton));

    clickListRow(1);  // no target yet: the whole editor
    EXPECT_TRUE(mission(5).selected);
    EXPECT_TRUE(shown(world.fireMissionStepButtons[FIRE_STEP_WIDTH_UP]));
    EXPECT_TRUE(shown(world.ammunitionSetButton));
    EXPECT_FALSE(shown(world.fireMissionFireButton));

    clickListRow(8);  // below the last mission: none is selected
    for (int line = 1; line <= 10; ++line)
        EXPECT_FALSE(mission(line).selected) << line;
    EXPECT_FALSE(shown(world.fireMissionCancelButton));
    EXPECT_FALSE(shown(world.fireMissionTargetButton));
}

// In deployment a mission is aimed at once; in battle it adjusts for its response time,
// the shorter shift time within World::artilleryAdjustRadius of its last target.
TEST_F(FireSupportClicks, ATargetClickAimsTheSelectedMissions)
{
    FireMission& first = addMission(FM_STATE_NO_TARGET);
    FireMission& other = addMission(FM_STATE_NO_TARGET);
    first.selected = true;
    world.mode = GAMEMODE_DEPLOYMENT;
    onTargetFireMission(world);
    clickCell(12, 7);
    EXPECT_EQ(world.fireSupportPanelOpen, 0);
    EXPECT_EQ(first.targetX, 12);
    EXPECT_EQ(first.targetY, 7);
    EXPECT_EQ(first.state, FM_STATE_ADJUSTING);
    EXPECT_EQ(first.adjustTimeLeft, 0.0f);
    EXPECT_EQ(other.state, FM_STATE_NO_TARGET);
    EXPECT_FALSE(shown(world.fireMissionTargetButton));

    world.mode = GAMEMODE_BATTLE;
    first.state = FM_STATE_READY;
    onCloseFireSupport(world);
    onTargetFireMission(world);
    clickCell(12, 12);  // 150 m from the last target
    EXPECT_EQ(first.state, FM_STATE_ADJUSTING);
    EXPECT_FLOAT_EQ(first.adjustTimeLeft, fireMissionResponseTime(world, 12, 7, 12, 12, ARTY_AMMO_HE, true));
    EXPECT_GT(first.adjustTimeLeft, 0.0f);
    EXPECT_LT(first.adjustTimeLeft, fireMissionResponseTime(world, -1, -1, 12, 12, ARTY_AMMO_HE, true));
}

// The choice of a target area, ended by the click that aims the mission, by Esc, a right
// click on the map or the pushed "FS", takes its prompt off the notice line at once: the
// next click no longer aims anything.
TEST_F(FireSupportClicks, TheTargetPromptGoesAsSoonAsTheChoiceEnds)
{
    const platform::Point overMap{200, 150};
    struct Case {
        const char* how;
        std::function<void()> end;
        int missionState;
    };
    const Case cases[] = {
        {"the target click", [&] { pressAndRelease(world, overMap, platform::MOUSE_LEFT); }, FM_STATE_ADJUSTING},
        {"Esc", [this] { pressKey(world, platform::KEY_ESCAPE); }, FM_STATE_NO_TARGET},
        {"a right click", [&] { pressAndRelease(world, overMap, platform::MOUSE_RIGHT); }, FM_STATE_NO_TARGET},
        {"the pushed FS", [this] { clickFireSupportButton(); }, FM_STATE_NO_TARGET},
    };
    world.mode = GAMEMODE_DEPLOYMENT;
    world.statusLine = "TIME: STOPPED";
    world.showDeploymentBar();
    FireMission& shells = addMission(FM_STATE_NO_TARGET);
    shells.selected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        world.closeAllTools();
        shells.state = FM_STATE_NO_TARGET;
        clickFireSupportButton();
        ASSERT_EQ(world.fireSupportPanelOpen, FIRE_SUPPORT_PANEL);
        onTargetFireMission(world);
        ASSERT_EQ(world.notice, "SELECT TARGET AREA");
        c.end();
        EXPECT_EQ(world.fireSupportPanelOpen, FIRE_SUPPORT_CLOSED);
        EXPECT_EQ(shells.state, c.missionState);
        world.dtReal = 0.0f;  // no time for the notice to run out
        world.updateNotice(-1);
        EXPECT_EQ(world.notice, "TIME: STOPPED");
    }
}

// A mine mission is aimed only at a mine reference point that still needs rounds; a click
// that aims nothing leaves the choice of a target open.
TEST_F(FireSupportClicks, MineMissionsNeedAMinePointInReach)
{
    world.trpsAltA.push_back(TargetReferencePoint{0, 3, 3, TRP_KIND_MINES, 40});
    FireMission& mines = addMission(FM_STATE_NO_TARGET, ARTY_AMMO_MINES);
    mines.selected = true;
    onTargetFireMission(world);
    clickCell(15, 15);
    EXPECT_EQ(world.fireSupportPanelOpen, 2);
    EXPECT_EQ(mines.state, FM_STATE_NO_TARGET);

    FireMission& shells = addMission(FM_STATE_NO_TARGET);
    shells.selected = true;
    clickCell(15, 15);  // the shells go, the mines stay
    EXPECT_EQ(world.fireSupportPanelOpen, 0);
    EXPECT_EQ(shells.state, FM_STATE_ADJUSTING);
    EXPECT_EQ(mines.state, FM_STATE_NO_TARGET);

    onCloseFireSupport(world);
    onTargetFireMission(world);
    clickCell(5, 4);
    EXPECT_EQ(mines.state, FM_STATE_ADJUSTING);
    EXPECT_EQ(mines.targetX, 5);
}

}  // namespace
