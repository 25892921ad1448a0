// The end of a decided battle: everything stops, both forces are revealed and counted for the after-action report.
#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "menus/menu_summary.h"
#include "screen/gui_helpers.h"
#include "shell/frame_timer.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/battle_result.h"
#include "simulation/identification_level.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"

#include <initializer_list>

namespace {

// The side panel after the battle: "Exit", "AAR" (pushed, over the report), "OrBat"
// with its side buttons, and the zoom buttons.
void showReportButtons(World& world)
{
    // Open tools close and the elevation map mode drops to 0 before the report buttons appear; the
    // height button, when there is one, is released and labelled "Height" again.
    world.closeAllTools();
    world.elevationMapMode = 0;
    if (world.heightButton) {
        setPushed(world.heightButton, false);
        world.heightButton->setText("Height");
    }
    setShown(world.specsButton, false);
    // The speed buttons all show as released, which matches releasePointer returning time to its
    // normal scale, unstopped and unpaused.
    for (platform::PushButton* button : {world.slowButton, world.fastButton, world.stopButton})
        setPushed(button, false);
    world.hideBattleBar();
    for (platform::PushButton* button : {world.exitButton, world.aarButton, world.orbatPlayerButton,
                                         world.orbatOpponentButton, world.zoomOutButton, world.zoomInButton})
        setShown(button, true);
    // The AAR button starts pushed because the summary menu is shown straight away below.
    setPushed(world.aarButton, true);
    if (world.menuSummary)
        world.menuSummary->show();
    setShown(world.orderOfBattleButton, true);
    world.deselectAll();
}

// Ends any zoom drag (level -1), restores normal, running time and drops mouse presses still
// pending.
void releasePointer(World& world)
{
    world.zoomDragLevel = -1;
    world.timeScale = kNormalTimeScale;
    world.timeStopped = 0;
    world.paused = 0;
    world.dropMousePresses();
}

// The first matching flag picks the row, so a unit flagged both as gun and vehicle counts as a
// gun; a unit with none of these flags counts as troops.
int summaryRow(const Unit& unit)
{
    if (unit.isGun)
        return SUMMARY_GUNS;
    if (unit.isMortar)
        return SUMMARY_MORTARS;
    if (unit.isFortification)
        return SUMMARY_FORTS;
    if (unit.isVehicle)
        return SUMMARY_VEHICLES;
    return SUMMARY_TROOPS;
}

// Both sides see everything on the map now, wrecks included.
void revealUnit(World& world, Unit& unit)
{
    // Both sides get full identification before the early return below, so even a unit that is off
    // the map and not a vehicle is fully identified.
    unit.setIdentifiedBySideA(IDENTIFICATION_FULL);
    unit.identifiedBySideB = IDENTIFICATION_FULL;
    unit.updateSpriteState();
    // Only units standing on the map, and vehicles wherever they are, are made visible and have
    // their spotted timers reset.
    if (!unit.standsOnMap() && !unit.isVehicle)
        return;
    unit.visibleToSideA = 1;
    unit.visibleToSideB = 1;
    unit.resetSpottedTimerA();
    unit.resetSpottedTimerB();
    // Occupancy is updated for the unit's cell and, when it differs, for the cell its path leads
    // to, both for the unit's own side.
    if (unit.standsOnMap()) {
        updateCellOccupancy(world, unit.cellX, unit.cellY, 1, unit.side, true, unit.isVehicle != 0);
        if (unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY)
            updateCellOccupancy(world, unit.pathCellX, unit.pathCellY, 1, unit.side, true, unit.isVehicle != 0);
    }
}

void silenceUnit(World& world, Unit& unit)
{
    // Targets are cleared and the unit stopped; a playing engine channel is stopped and replaced
    // by an empty handle, which the test above then skips.
    unit.targetUnit = nullptr;
    unit.targetAircraft = nullptr;
    unit.stop(world);
    if (unit.engineChannel) {
        unit.engineChannel.stop();
        unit.engineChannel = FMOD::Channel{};
    }
}

// Teams count their men; the other rows count units, a routed one as routed and still
// there, any other only while it is in action.
void countUnit(const Unit& unit, BattleFigures& figures)
{
    // The owner comes from ownerIsSideA, and its three columns are picked once.
    const bool sideA = unit.ownerIsSideA != 0;
    const std::size_t row = static_cast<std::size_t>(summaryRow(unit));
    SummaryColumn& deployed = sideA ? figures.deployedA : figures.deployedB;
    SummaryColumn& survivors = sideA ? figures.survivorsA : figures.survivorsB;
    SummaryColumn& routed = sideA ? figures.routedA : figures.routedB;
    const bool hasRouted = unit.moraleState == MORALE_ROUTED;
    // Example: a team of 10 that ends with 6 men, routed, adds 10 deployed, 6 survivors and 6
    // routed.
    if (row == SUMMARY_TROOPS) {
        deployed[row] += unit.menStart;
        survivors[row] += unit.men;
        if (hasRouted)
            routed[row] += unit.men;
        return;
    }
    // Other rows count units: a routed tank adds 1 to deployed, routed and survivors; a
    // knocked-out one adds only 1 deployed.
    deployed[row] += 1;
    if (hasRouted) {
        routed[row] += 1;
        survivors[row] += 1;
    } else if (unit.operational) {
        survivors[row] += 1;
    }
}

void revealAndCountAircraft(World& world, Aircraft& plane, BattleFigures& figures)
{
    // Only planes on a mission are revealed, with full knowledge (1.0) for both sides.
    if (plane.onMission) {
        plane.seenBySideA = true;
        plane.seenBySideB = true;
        plane.sideAKnowledge = 1.0f;
        plane.sideBKnowledge = 1.0f;
    }
    // A wreck closes its cell to both sides.
    if (!plane.inPlay && plane.crashed && isOnMap(world, plane.cellX, plane.cellY)) {
        updateCellOccupancy(world, plane.cellX, plane.cellY, 1, SIDE_A, true, true);
        updateCellOccupancy(world, plane.cellX, plane.cellY, 1, SIDE_B, true, true);
    }
    // Targets and engine sound are cleared for every plane, whatever its state.
    plane.targetUnit = nullptr;
    plane.targetAircraft = nullptr;
    plane.stopEngineSound();
    // Any side other than SIDE_A counts in the B columns; a plane survives only if it is still in
    // play, not crashed and not going down.
    const bool sideA = plane.side == SIDE_A;
    (sideA ? figures.deployedA : figures.deployedB)[SUMMARY_AIRCRAFT] += 1;
    if (plane.inPlay && !plane.crashed && !plane.goingDown)
        (sideA ? figures.survivorsA : figures.survivorsB)[SUMMARY_AIRCRAFT] += 1;
}

}  // namespace

// The panel and pointer are set first, then wind and formations stop, then each unit is revealed,
// silenced and counted, then each aircraft; the summary is filled only after every count is in.
void World::endBattle()
{
    showReportButtons(*this);
    releasePointer(*this);
    stopWind();
    for (const auto& formation : formations)
        formation->stop(*this);
    // The figures start empty on each call, and counting only adds, so each unit must be visited
    // once.
    BattleFigures figures;
    for (const auto& unit : units) {
        revealUnit(*this, *unit);
        silenceUnit(*this, *unit);
        countUnit(*unit, figures);
    }
    for (const auto& plane : aircraft)
        revealAndCountAircraft(*this, *plane, figures);
    // Without a summary menu the figures are dropped; the status line is cleared either way.
    if (menuSummary)
        menuSummary->setup(resultText(battleResult), figures);
    setStatusLine("");
}
