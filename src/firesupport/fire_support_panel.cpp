#include "firesupport/fire_support_panel.h"

#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "screen/gui_helpers.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kMinVolleys = 1;
constexpr int kMaxVolleys = 10000;
constexpr int kMinPatternCells = 3;
constexpr int kMaxPatternCells = 10;

void returnTubes(World& world, const FireMission& mission)
{
    if (mission.side == SIDE_A)
        world.freeTubesA += mission.tubes;
    else
        world.freeTubesB += mission.tubes;
}

void showModeChoices(World& world, bool shown)
{
    setShown(world.fireWhenReadyButton, shown);
    setShown(world.atMyCommandButton, shown);
}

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

void chooseAmmunition(World& world, int kind)
{
    world.hideFireMissionOptions();
    world.fireMissionAmmo = kind;
}

void chooseMode(World& world, int mode)
{
    showModeChoices(world, false);
    world.fireMissionMode = mode;
}

void stepSetting(World& world, int& setting, int step, int lowest, int highest)
{
    closeChoices(world);
    setting = std::clamp(setting + step, lowest, highest);
}

int sideAFlights(const World& world)
{
    return static_cast<int>(std::count_if(world.flights.begin(), world.flights.end(),
                                          [](const auto& flight) { return flight->side == SIDE_A; }));
}

}  // namespace

std::string artilleryAmmoShortName(int kind, const World& world)
{
    if (kind < 0 || kind >= static_cast<int>(world.artilleryAmmoShortNames.size()))
        return {};
    return world.artilleryAmmoShortNames[static_cast<std::size_t>(kind)];
}

void onCloseFireSupport(World& world) { world.toggleFireSupportPanel(); }

// A new mission takes the tubes asked for, as far as they are free, and becomes the one
// selected; its line is scrolled into view.
void onNewFireMission(World& world)
{
    if (world.freeTubesA == 0)
        return;
    const int tubes = std::min(world.fireMissionTubes, world.freeTubesA);
    world.freeTubesA -= tubes;
    for (auto& mission : world.fireMissions)
        mission->selected = false;
    auto mission = std::make_unique<FireMission>(world.nextFireMissionIdA, SIDE_A, tubes);
    mission->selected = true;
    world.fireMissions.push_back(std::move(mission));
    const int line = static_cast<int>(world.fireMissions.size());
    while (line > world.fireMissionListTop + world.fireMissionListRows)
        scrollFireMissionsDown(world);
    while (line <= world.fireMissionListTop && world.fireMissionListTop > 0)
        --world.fireMissionListTop;
    setShown(world.fireMissionFireButton, false);
    world.showFireMissionEditor();
    ++world.nextFireMissionIdA;
    setShown(world.fireMissionCancelButton, true);
}

void onCancelFireMission(World& world)
{
    world.fireMissions.remove_if([&](const auto& mission) {
        if (!mission->selected)
            return false;
        returnTubes(world, *mission);
        return true;
    });
    world.fireMissionListTop = 0;
    retireEditor(world);
    world.hideFireMissionCancel();
}

void onCancelAllFireMissions(World& world)
{
    for (const auto& mission : world.fireMissions) {
        if (mission->selected) {
            retireEditor(world);
            world.hideFireMissionCancel();
        }
        returnTubes(world, *mission);
    }
    world.fireMissions.clear();
    world.fireMissionListTop = 0;
}

// The target area is picked by the next click on the map, with the panel out of the way.
void onTargetFireMission(World& world)
{
    setShown(world.fireSupportFrame, false);
    world.fireSupportPanelOpen = 2;
    world.setNotice("SELECT TARGET AREA");
}

void onFireSelected(World& world) { retireEditor(world); }
void onFireAll(World& world) { retireEditor(world); }
void onFireSmoke(World& world) { retireEditor(world); }

void onSetAmmunition(World& world)
{
    showModeChoices(world, false);
    if (isShown(world.ammunitionButtons[0]))
        world.hideFireMissionOptions();
    else
        world.showFireMissionOptions();
}

void onSetFireMode(World& world)
{
    world.hideFireMissionOptions();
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

void onVolleysUp(World& world) { stepSetting(world, world.fireMissionVolleys, 1, kMinVolleys, kMaxVolleys); }
void onVolleysDown(World& world) { stepSetting(world, world.fireMissionVolleys, -1, kMinVolleys, kMaxVolleys); }

// The selected missions' tubes come from and go back to the free tubes; a mission keeps
// at least one.
void onTubesUp(World& world)
{
    closeChoices(world);
    for (auto& mission : world.fireMissions) {
        if (mission->selected && world.freeTubesA > 0) {
            ++mission->tubes;
            --world.freeTubesA;
        }
    }
}

void onTubesDown(World& world)
{
    closeChoices(world);
    for (auto& mission : world.fireMissions) {
        if (mission->selected && mission->tubes > 1) {
            --mission->tubes;
            ++world.freeTubesA;
        }
    }
}

void onWidthUp(World& world) { stepSetting(world, world.fireMissionWidth, 1, kMinPatternCells, kMaxPatternCells); }
void onWidthDown(World& world)
{
    stepSetting(world, world.fireMissionWidth, -1, kMinPatternCells, kMaxPatternCells);
}
void onLengthUp(World& world)
{
    stepSetting(world, world.fireMissionLength, 1, kMinPatternCells, kMaxPatternCells);
}
void onLengthDown(World& world)
{
    stepSetting(world, world.fireMissionLength, -1, kMinPatternCells, kMaxPatternCells);
}

void scrollFireMissionsUp(World& world) { world.fireMissionListTop = std::max(0, world.fireMissionListTop - 1); }

void scrollFireMissionsDown(World& world)
{
    if (world.fireMissionListTop + world.fireMissionListRows < static_cast<int>(world.fireMissions.size()))
        ++world.fireMissionListTop;
}

void scrollFlightsUp(World& world) { world.flightListTop = std::max(0, world.flightListTop - 1); }

void scrollFlightsDown(World& world)
{
    if (world.flightListTop + world.flightListRows < sideAFlights(world))
        ++world.flightListTop;
}
