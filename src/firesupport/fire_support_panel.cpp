// The fire-support panel's operations: making, aiming, firing and cancelling side A's fire missions, and the settings that new missions take.
#include "firesupport/fire_support_panel.h"

#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "screen/gui_helpers.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>
#include <memory>

namespace {

// Shows or hides both mode buttons together. onSetFireMode decides whether to open or close them
// by checking only fireWhenReadyButton, so the two must stay in step.
void showModeChoices(World& world, bool shown)
{
    setShown(world.fireWhenReadyButton, shown);
    setShown(world.atMyCommandButton, shown);
}

// Closes the ammunition options and the mode choices. Each volley, tube and pattern step calls
// this first, so no choice list stays open while settings change.
void closeChoices(World& world)
{
    world.hideFireMissionOptions();
    showModeChoices(world, false);
}

// The selected mission is done with: its editor goes.
void retireEditor(World& world)
{
    closeChoices(world);
    world.hideFireMissionEditor();
    setShown(world.fireMissionFireButton, false);
}

// The kind becomes the panel's setting for new missions and is written into every selected
// mission. Missions that are not selected keep their own kind.
void chooseAmmunition(World& world, int kind)
{
    world.hideFireMissionOptions();
    world.fireMissionAmmo = kind;
    for (auto& mission : world.fireMissions) {
        if (mission->selected)
            mission->ammo = kind;
    }
}

// Works like chooseAmmunition, but for the firing mode: it becomes the panel's setting and each
// selected mission's mode.
void chooseMode(World& world, int mode)
{
    showModeChoices(world, false);
    world.fireMissionMode = mode;
    for (auto& mission : world.fireMissions) {
        if (mission->selected)
            mission->mode = mode;
    }
}

// The volleys of the selected missions; the panel keeps the last one for new missions.
void stepVolleys(World& world, int step)
{
    closeChoices(world);
    for (auto& mission : world.fireMissions) {
        if (!mission->selected)
            continue;
        // Volleys stay within 1..10000, so stepping down from 1 leaves 1. roundsLeft is reset to a
        // full load, e.g. 4 tubes and 3 volleys give 12, which keeps checkSavedRecord's rule that
        // roundsLeft never exceeds tubes times volleys. The panel setting ends up with the value
        // of the last selected mission in list order.
        mission->volleys = std::clamp(mission->volleys + step, FIRE_MISSION_MIN_VOLLEYS, FIRE_MISSION_MAX_VOLLEYS);
        mission->roundsLeft = mission->volleys * mission->tubes;
        world.fireMissionVolleys = mission->volleys;
    }
}

// Width or length of the selected missions, within 3..10 cells.
void stepPattern(World& world, int FireMission::*size, int step)
{
    closeChoices(world);
    for (auto& mission : world.fireMissions) {
        // size is a pointer to the width or length member, clamped to 3..10 cells. drawDetails
        // shows a size as size*60-30 m, so this range appears as 150..570 m.
        if (mission->selected)
            mission.get()->*size = std::clamp(mission.get()->*size + step, FIRE_MISSION_MIN_PATTERN, FIRE_MISSION_MAX_PATTERN);
    }
}

// Every ready mission that passes the test fires for effect.
template <class Test>
void fireReadyMissions(World& world, Test test)
{
    for (auto& mission : world.fireMissions) {
        // Only READY missions fire; missions that are adjusting, already firing or without a
        // target are skipped. fireForEffect then sets each one FIRING with its own random delay
        // before the first round.
        if (mission->state != FM_STATE_READY || !test(*mission))
            continue;
        retireEditor(world);
        mission->fireForEffect(world);
    }
}

int sideAFlights(const World& world)
{
    // Counts side A's flights, which bound how far scrollFlightsDown can scroll the flight list.
    return static_cast<int>(std::count_if(world.flights.begin(), world.flights.end(),
                                          [](const auto& flight) { return flight->side == SIDE_A; }));
}

}  // namespace

void onCloseFireSupport(World& world) { world.toggleFireSupportPanel(); }

// A new mission takes the tubes asked for, as far as they are free, and becomes the one
// selected; its line is scrolled into view.
void onNewFireMission(World& world)
{
    // With no free tube, no mission is made.
    if (world.freeTubesA == 0)
        return;
    // The tubes asked for are capped by the free tubes. For example, asking for 6 with 4 free
    // gives the mission 4 and leaves 0 free. The target -1,-1 leaves the mission in
    // FM_STATE_NO_TARGET, where update does nothing until it is aimed.
    const int tubes = std::min(world.fireMissionTubes, world.freeTubesA);
    world.freeTubesA -= tubes;
    for (auto& mission : world.fireMissions)
        mission->selected = false;
    auto mission = std::make_unique<FireMission>(tubes, world.nextFireMissionIdA, SIDE_A, -1, -1, world.fireMissionWidth,
                                                 world.fireMissionLength, world.fireMissionAmmo,
                                                 world.fireMissionVolleys, world.fireMissionMode);
    mission->selected = true;
    world.fireMissions.push_back(std::move(mission));
    const int line = static_cast<int>(world.fireMissions.size());
    while (line > world.fireMissionListTop + world.fireMissionListRows)
        scrollFireMissionsDown(world);
    while (line <= world.fireMissionListTop && world.fireMissionListTop > 0)
        --world.fireMissionListTop;
    setShown(world.fireMissionFireButton, false);
    world.showFireMissionEditor();
    // The id is taken before the counter moves on, so side A's missions are numbered upward from
    // the counter's start.
    ++world.nextFireMissionIdA;
    setShown(world.fireMissionCancelButton, true);
}

void onCancelFireMission(World& world)
{
    // Each selected mission gives its tubes back before it is destroyed. The list top then returns
    // to 0 because the list may have shrunk below the old scroll position.
    world.fireMissions.remove_if([&](const auto& mission) {
        if (!mission->selected)
            return false;
        returnMissionTubes(world, *mission);
        return true;
    });
    world.fireMissionListTop = 0;
    retireEditor(world);
    world.hideFireMissionCancel();
}

void onCancelAllFireMissions(World& world)
{
    // Tubes of every mission, selected or not, go back to the free tubes before the list is
    // emptied.
    for (const auto& mission : world.fireMissions) {
        if (mission->selected) {
            retireEditor(world);
            world.hideFireMissionCancel();
        }
        returnMissionTubes(world, *mission);
    }
    world.fireMissions.clear();
    world.fireMissionListTop = 0;
}

// The target area is picked by the next click on the map, with the panel out of the way;
// the cursor shows the area and the response time of the first selected mission.
void onTargetFireMission(World& world)
{
    setShown(world.fireSupportFrame, false);
    world.fireSupportPanelOpen = FIRE_SUPPORT_AIMING;
    const auto first = std::find_if(world.fireMissions.begin(), world.fireMissions.end(),
                                    [](const auto& mission) { return mission->selected; });
    if (first != world.fireMissions.end()) {
        // Volleys and mode are not copied into the panel settings, only tubes, ammunition and
        // pattern size.
        const FireMission& mission = **first;
        world.fireMissionTubes = mission.tubes;
        world.fireMissionAmmo = mission.ammo;
        world.fireMissionWidth = mission.width;
        world.fireMissionLength = mission.length;
    }
    world.setNotice(kTargetAreaPrompt);
}

void onFireSelected(World& world)
{
    fireReadyMissions(world, [](const FireMission& mission) { return mission.selected; });
}

void onFireAll(World& world)
{
    fireReadyMissions(world, [](const FireMission&) { return true; });
}

void onFireSmoke(World& world)
{
    fireReadyMissions(world, [](const FireMission& mission) { return mission.ammo == ARTY_AMMO_SMOKE; });
}

void onSetAmmunition(World& world)
{
    showModeChoices(world, false);
    // The first ammunition button's visibility stands for the whole options list, so this toggles
    // it.
    if (isShown(world.ammunitionButtons[0]))
        world.hideFireMissionOptions();
    else
        world.showFireMissionOptions();
}

void onSetFireMode(World& world)
{
    world.hideFireMissionOptions();
    // Toggles the mode choices; the ammunition options are closed either way.
    showModeChoices(world, !isShown(world.fireWhenReadyButton));
}

void onAmmoHE(World& world) { chooseAmmunition(world, ARTY_AMMO_HE); }
void onAmmoDPICM(World& world) { chooseAmmunition(world, ARTY_AMMO_DPICM); }
void onAmmoSmoke(World& world) { chooseAmmunition(world, ARTY_AMMO_SMOKE); }
void onAmmoMines(World& world) { chooseAmmunition(world, ARTY_AMMO_MINES); }
void onAmmoIllumination(World& world) { chooseAmmunition(world, ARTY_AMMO_ILLUMINATION); }
void onAmmoChemical(World& world) { chooseAmmunition(world, ARTY_AMMO_CHEMICAL); }
void onFireWhenReady(World& world) { chooseMode(world, FM_MODE_WHEN_READY); }
void onAtMyCommand(World& world) { chooseMode(world, FM_MODE_AT_MY_COMMAND); }

void onVolleysUp(World& world) { stepVolleys(world, 1); }
void onVolleysDown(World& world) { stepVolleys(world, -1); }

// The selected missions' tubes come from and go back to the free tubes; a mission keeps
// at least one.
void onTubesUp(World& world)
{
    closeChoices(world);
    for (auto& mission : world.fireMissions) {
        // Adds one tube per selected mission in list order while free tubes last. With two
        // missions selected and one tube free, only the first one gains a tube. Rounds are reset
        // to a full load.
        if (mission->selected && world.freeTubesA > 0) {
            ++mission->tubes;
            mission->roundsLeft = mission->tubes * mission->volleys;
            --world.freeTubesA;
        }
    }
}

void onTubesDown(World& world)
{
    closeChoices(world);
    for (auto& mission : world.fireMissions) {
        // A mission never drops below 1 tube, the minimum that fields() accepts for a saved
        // mission.
        if (mission->selected && mission->tubes > 1) {
            --mission->tubes;
            mission->roundsLeft = mission->tubes * mission->volleys;
            ++world.freeTubesA;
        }
    }
}

void onWidthUp(World& world) { stepPattern(world, &FireMission::width, 1); }
void onWidthDown(World& world) { stepPattern(world, &FireMission::width, -1); }
void onLengthUp(World& world) { stepPattern(world, &FireMission::length, 1); }
void onLengthDown(World& world) { stepPattern(world, &FireMission::length, -1); }

void scrollFireMissionsUp(World& world) { world.fireMissionListTop = std::max(0, world.fireMissionListTop - 1); }

void scrollFireMissionsDown(World& world)
{
    // Scrolls only while missions lie below the view: with 12 missions and 5 rows, top stops at 7.
    if (world.fireMissionListTop + world.fireMissionListRows < static_cast<int>(world.fireMissions.size()))
        ++world.fireMissionListTop;
}

void scrollFlightsUp(World& world) { world.flightListTop = std::max(0, world.flightListTop - 1); }

void scrollFlightsDown(World& world)
{
    if (world.flightListTop + world.flightListRows < sideAFlights(world))
        ++world.flightListTop;
}

void showReadyMissionControls(World& world)
{
    // finishAdjusting and endFireForEffect call this for a selected mission once it is READY,
    // revealing its target, volley, fire, mode and cancel buttons.
    for (platform::PushButton* button :
         {world.fireMissionTargetButton, world.fireMissionStepButtons[FIRE_STEP_VOLLEYS_DOWN],
          world.fireMissionStepButtons[FIRE_STEP_VOLLEYS_UP], world.fireMissionFireButton, world.fireModeSetButton,
          world.fireMissionCancelButton})
        setShown(button, true);
}
