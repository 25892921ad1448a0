// Left releases on the map while the fire-support panel or one of its map clicks is open: choosing a fire mission or a flight from the panel's lists, giving the selected missions a target, and tasking the selected flight.
#include "firesupport/fire_mission.h"
#include "firesupport/fire_support_panel.h"
#include "firesupport/trp_coverage.h"
#include "screen/gui_helpers.h"
#include "shell/game_modes.h"
#include "shell/world.h"

namespace {

// Edges count as inside.
bool pointerIn(const World& world, const platform::Rect& box)
{
    return world.mouseX >= box.left && world.mouseX <= box.right && world.mouseY >= box.top &&
           world.mouseY <= box.bottom;
}

// The chosen mission's controls follow its state.
void showMissionControls(World& world, const FireMission& mission)
{
    switch (mission.state) {
    case FM_STATE_NO_TARGET:
        setShown(world.fireMissionTargetButton, true);
        world.showFireMissionEditor();
        setShown(world.fireMissionCancelButton, true);
        break;
    case FM_STATE_READY: showReadyMissionControls(world); break;
    default: setShown(world.fireMissionCancelButton, true); break;
    }
}

// A click on a row of the mission list selects that mission alone; a row below the last
// mission selects none. False when the pointer is outside the list.
bool clickFireMissionList(World& world)
{
    if (!pointerIn(world, world.fireMissionListBox))
        return false;
    const int rowHeight = world.fireMissionRowHeight > 0 ? world.fireMissionRowHeight : 1;
    int row = (world.mouseY - world.fireMissionListBox.top) / rowHeight + 1;
    if (row > world.fireMissionListRows)
        return true;
    row += world.fireMissionListTop;
    world.hideFireMissionDetails();
    world.hideFireMissionCancel();
    int line = 0;
    for (auto& mission : world.fireMissions) {
        mission->selected = ++line == row;
        if (mission->selected)
            showMissionControls(world, *mission);
    }
    return true;
}

// A mine mission can only be aimed at a mine reference point that still needs rounds.
bool mayAim(World& world, const FireMission& mission, int column, int row)
{
    return mission.ammo != ARTY_AMMO_MINES || nearestTrp(world, ARTY_AMMO_MINES, column, row, true, false) != nullptr;
}

// The hover cell becomes the target of every selected mission that may aim there; each is
// adjusted onto it for its response time (at once in deployment). A click that aims no
// mission leaves the choice of a target open; one that aims a mission closes it with the
// tools, and its prompt with it.
void aimSelectedFireMissions(World& world)
{
    world.updateHoverCell();
    const int column = world.hoverCol;
    const int row = world.hoverRow;
    for (auto& entry : world.fireMissions) {
        FireMission& mission = *entry;
        if (!mission.selected || !mayAim(world, mission, column, row))
            continue;
        const float responseTime =
            fireMissionResponseTime(world, mission.targetX, mission.targetY, column, row, mission.ammo, true);
        mission.targetX = column;
        mission.targetY = row;
        mission.state = FM_STATE_ADJUSTING;
        mission.adjustTimeLeft = world.mode == GAMEMODE_BATTLE ? responseTime : 0.0f;
        world.closeAllTools();
        world.hideFireMissionOptions();
        setShown(world.fireWhenReadyButton, false);
        setShown(world.atMyCommandButton, false);
        world.hideFireMissionEditor();
        setShown(world.fireMissionFireButton, false);
    }
}

}  // namespace

void World::onFireSupportMapClick()
{
    switch (fireSupportPanelOpen) {
    case FIRE_SUPPORT_PANEL:
        // The air-support list only outside the mission list.
        if (!clickFireMissionList(*this))
            onFlightListClick();
        break;
    case FIRE_SUPPORT_AIMING: aimSelectedFireMissions(*this); break;
    case FIRE_SUPPORT_AIR_TASKING: onAirTaskingClick(); break;
    default: break;
    }
}
