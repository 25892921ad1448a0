// The battle screen's side-panel buttons and tools, "Start" and closing every tool.
#include "screen/hud_buttons.h"

#include "firesupport/fire_support_panel.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "menus/menu_summary.h"
#include "menus/preferences.h"
#include "platform/random.h"
#include "screen/gui_helpers.h"
#include "screen/message_log.h"
#include "shell/frame_timer.h"
#include "shell/game_modes.h"
#include "shell/saved_battle.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/battle_result.h"
#include "simulation/obstacle.h"
#include "simulation/unit.h"

#include <algorithm>
#include <initializer_list>

// The battle screen's side-panel buttons and panels: at most one tool is open at a time,
// every handler that opens one closes the others first, and a second click on a pushed
// toggle closes it again.

namespace {

constexpr int kMinefieldRevealChance = 10;  // percent
constexpr int kObstacleRevealChance = 20;
constexpr float kContactReportRadius = 1000.0f;  // metres
constexpr const char* kLeaveUnsavedQuestion = "EXIT TO MAIN MENU WITHOUT SAVING";

void show(std::initializer_list<platform::Component*> components, bool shown)
{
    for (platform::Component* component : components)
        setShown(component, shown);
}

// The pushed state of the time buttons: one of them, or none.
void pushTimeButton(World& world, platform::PushButton* pushed)
{
    for (platform::PushButton* button : {world.slowButton, world.fastButton, world.stopButton})
        setPushed(button, button == pushed && button != nullptr);
}

// The exit and draw confirmations: the toggle's state after the click decides.
void toggleConfirmation(World& world, platform::PushButton* toggle, platform::PushButton* cancel,
                        platform::PushButton* ok, const std::string& question)
{
    const bool opening = toggle != nullptr && toggle->isPushed();
    world.closeAllTools();
    if (!opening)
        return;
    setPushed(toggle, true);
    show({cancel, ok}, true);
    world.setNotice(question);
}

// "Start" refuses while something bought is still to be placed, and opens the tool or
// panel that places it.
bool refuseStartForUnplacedForces(World& world)
{
    const auto& stock = world.obstacleStockA;
    if (stock[OBSTACLE_MINES - 1] != 0 || stock[OBSTACLE_AT - 1] != 0 || stock[OBSTACLE_WIRE - 1] != 0) {
        world.closeAllTools();
        world.onBuildButton();
        return true;
    }
    const auto unplaced = [](const TargetReferencePoint& point) { return point.x == -1; };
    if (std::any_of(world.trpsA.begin(), world.trpsA.end(), unplaced) ||
        std::any_of(world.trpsAltA.begin(), world.trpsAltA.end(), unplaced)) {
        world.closeAllTools();
        world.onTrpButton();
        return true;
    }
    const bool helicoptersWaiting = std::any_of(world.flights.begin(), world.flights.end(), [](const auto& flight) {
        return flight->side == SIDE_A && flight->state == FLIGHT_STATE_READY && flight->isHelicopterFlight();
    });
    if (helicoptersWaiting) {
        world.closeAllTools();
        world.toggleFireSupportPanel();
        world.setNotice("DESIGNATE ATTACK HELICOPTER BATTLE POSITIONS");
        return true;
    }
    return false;
}

// Units near an obstacle may find it as the battle starts; what they miss is still found
// now and then by chance, minefields less often.
void revealObstaclesAtStart(World& world)
{
    for (const auto& obstacle : world.obstacles) {
        world.detectObstacleAt(*obstacle);
        if (obstacle->knownToA && obstacle->knownToB)
            continue;
        const int chance = obstacle->type == OBSTACLE_MINES ? kMinefieldRevealChance : kObstacleRevealChance;
        if (platform::rand() % 100 >= chance)
            continue;
        if (!obstacle->knownToA)
            obstacle->knownToA = 1;
        else
            obstacle->knownToB = 1;
    }
}

// Before the first shot each side has heard of some enemy units: fortifications and
// vehicles more often than teams, headquarters twice as often, reconnaissance half as often.
void reportContactsAtStart(World& world)
{
    for (const auto& unit : world.units) {
        if (unit->side != SIDE_A && unit->side != SIDE_B)
            continue;
        float chance = unit->isFortification ? 10.0f : unit->isVehicle ? 15.0f : 5.0f;
        if (unit->commandRadius != 0.0f)
            chance *= 2.0f;
        if (unit->isReconUnit())
            chance *= 0.5f;
        if (chance > static_cast<float>(platform::rand() % 100))
            randomCellNear(world, *unit, kContactReportRadius);
    }
}

}  // namespace

void onStartBattle(World& world)
{
    if (refuseStartForUnplacedForces(world))
        return;
    world.endUnsavedExitOffer();
    world.nextMode = GAMEMODE_BATTLE;
    if (world.mission >= 1 && world.mission <= static_cast<int>(world.missionHintSeen.size()))
        world.missionHintSeen[static_cast<std::size_t>(world.mission - 1)] = 1;
    world.setStatusLine("");
    world.setNotice("BATTLE STARTED");
    setShown(world.startButton, false);
    show({world.drawButton, world.slowButton, world.fastButton}, true);
    setShown(world.stopButton, world.stopAtStart != 0);
    show({world.fireSupportButton, world.heightButton, world.losButton}, true);
    show({world.buildButton, world.trpButton}, false);
    world.buildDragActive = 0;
    world.buildToolOn = 0;
    world.trpToolOn = 0;
    world.placeVehiclesInDefilade();
    revealObstaclesAtStart(world);
    reportContactsAtStart(world);
    world.postMessage("-------- BATTLE IN PROGRESS --------", MESSAGE_COLOR_WHITE, -1, -1);
}

void showBattleScreenButtons(World& world)
{
    world.timeScale = kNormalTimeScale;
    pushTimeButton(world, nullptr);
    show({world.slowButton, world.fastButton, world.stopButton}, false);
    world.showDeploymentBar();
    if (world.mode == GAMEMODE_BATTLE) {
        setShown(world.startButton, false);
        show({world.drawButton, world.slowButton, world.fastButton}, true);
        if (world.stopAtStart) {
            setShown(world.stopButton, true);
            world.onStopButton();
        }
    } else if (world.mode == GAMEMODE_DEPLOYMENT) {
        show({world.buildButton, world.trpButton}, true);
    }
    // The fire-support panel opens on its list alone, whatever the last battle left.
    world.hideFireMissionDetails();
    world.hideFireMissionCancel();
}

void World::closeAllTools()
{
    // The prompt of a fire-support map click (the target area, an air tasking's next
    // point) goes with the choice it asked for, as a waiting order's goes with it.
    const char* toolPrompt = fireSupportPanelOpen == FIRE_SUPPORT_AIMING ? kTargetAreaPrompt : airTaskingPrompt();
    endWaitingOrder();
    unitDetailsShown = 0;
    aircraftDetailsShown = 0;
    specsShown = 0;
    setPushed(specsButton, false);
    specsUnit = nullptr;
    specsWeaponSlot = 0;
    specsAmmoIndex = 0;
    specsHoverWeapon = -1;
    specsHoverAmmo = -1;
    specsArmourEffect = 0;
    fireSupportPanelOpen = FIRE_SUPPORT_CLOSED;
    airTaskingStep = AIR_TASKING_ENTRY;
    if (toolPrompt && notice == toolPrompt)
        endNotice();
    setPushed(fireSupportButton, false);
    setShown(fireSupportFrame, false);
    losToolActive = 0;
    setPushed(losButton, false);
    orderOfBattleOpen = 0;
    setPushed(orderOfBattleButton, false);
    setShown(orderOfBattleFrame, false);
    buildDragActive = 0;
    buildToolOn = 0;
    setPushed(buildButton, false);
    setPushed(trpButton, false);
    trpToolOn = 0;
    helpPage = 0;
    setPushed(helpButton, false);
    setShown(helpNextButton, false);
    endUnsavedExitOffer();
    show({exitOkButton, exitCancelButton}, false);
    setPushed(exitButton, false);
    show({drawOkButton, drawCancelButton}, false);
    setPushed(drawButton, false);
    setPushed(aarButton, false);
    if (menuSummary)
        menuSummary->hide();
    hideCommandMenu();
}

void World::toggleFireSupportPanel()
{
    const bool opening = fireSupportPanelOpen == FIRE_SUPPORT_CLOSED;
    closeAllTools();
    if (!opening)
        return;
    setShown(fireSupportFrame, true);
    setPushed(fireSupportButton, true);
    fireSupportPanelOpen = FIRE_SUPPORT_PANEL;
    setNotice("FIRE SUPPORT");
}

void World::hideBattleBar()
{
    show({fireSupportButton, losButton, heightButton, buildButton, trpButton, startButton, slowButton, fastButton,
          stopButton, exitButton, exitOkButton, exitCancelButton, zoomOutButton, zoomInButton, drawButton,
          drawOkButton, drawCancelButton, gridButton, iconsButton, infoButton, helpButton, helpNextButton,
          orderOfBattleButton, aarButton, orbatPlayerButton, orbatOpponentButton},
         false);
}

void World::showDeploymentBar()
{
    show({fireSupportButton, losButton, heightButton, startButton, helpButton, orderOfBattleButton, exitButton,
          zoomOutButton, zoomInButton},
         true);
    show({slowButton, fastButton, stopButton, drawButton}, false);
}

void World::hideFireMissionCancel() { setShown(fireMissionCancelButton, false); }

void World::hideFireMissionDetails()
{
    hideFireMissionOptions();
    show({fireWhenReadyButton, atMyCommandButton}, false);
    hideFireMissionEditor();
    setShown(fireMissionFireButton, false);
}

void World::hideFireMissionEditor()
{
    setShown(fireMissionTargetButton, false);
    for (platform::PushButton* button : fireMissionStepButtons)
        setShown(button, false);
    show({ammunitionSetButton, fireModeSetButton}, false);
}

void World::showFireMissionEditor()
{
    setShown(fireMissionTargetButton, true);
    for (platform::PushButton* button : fireMissionStepButtons)
        setShown(button, true);
    show({ammunitionSetButton, fireModeSetButton}, true);
}

void World::hideFireMissionOptions()
{
    for (platform::PushButton* button : ammunitionButtons)
        setShown(button, false);
}

void World::showFireMissionOptions()
{
    for (platform::PushButton* button : ammunitionButtons)
        setShown(button, true);
}

// ---- Time compression: only while the battle runs --------------------------------------

void World::onSlowButton()
{
    if (mode != GAMEMODE_BATTLE)
        return;
    timeStopped = 0;
    if (timeScale != kSlowTimeScale) {
        pushTimeButton(*this, slowButton);
        timeScale = kSlowTimeScale;
        setStatusLine("TIME: SLOW");
    } else {
        pushTimeButton(*this, nullptr);
        timeScale = kNormalTimeScale;
        setStatusLine("");
    }
}

void World::onFastButton()
{
    if (mode != GAMEMODE_BATTLE)
        return;
    timeStopped = 0;
    if (timeScale == kNormalTimeScale || timeScale == kSlowTimeScale) {
        pushTimeButton(*this, fastButton);
        timeScale = fastTimeScale(fastLevel);
        setStatusLine("TIME: FAST");
    } else {
        pushTimeButton(*this, nullptr);
        timeScale = kNormalTimeScale;
        setStatusLine("");
    }
}

void World::onStopButton()
{
    if (mode != GAMEMODE_BATTLE)
        return;
    timeScale = kNormalTimeScale;
    if (timeStopped) {
        pushTimeButton(*this, nullptr);
        timeStopped = 0;
        setStatusLine("");
    } else {
        pushTimeButton(*this, stopButton);
        timeStopped = 1;
        setStatusLine("TIME: STOPPED");
    }
}

// ---- Display toggles ---------------------------------------------------------------------

void World::onGridButton()
{
    showGrid = showGrid ? 0 : 1;
    setNotice(showGrid ? "GRID ON" : "GRID OFF");
}

void World::onIconsButton()
{
    unitIconMode = unitIconMode == UNIT_ICONS_NATO ? UNIT_ICONS_OFF : UNIT_ICONS_NATO;
    setNotice(unitIconMode == UNIT_ICONS_NATO ? "UNIT ICONS: NATO" : "UNIT ICONS: OFF");
}

void World::onInfoButton()
{
    showMapInfo = showMapInfo ? 0 : 1;
    setNotice(showMapInfo ? "MAP INFO ON" : "MAP INFO OFF");
}

// ---- Tools and panels --------------------------------------------------------------------

void World::onHelpButton()
{
    const bool opening = helpPage == 0;
    closeAllTools();
    if (!opening)
        return;
    helpPage = 1;
    setPushed(helpButton, true);
    setShown(helpNextButton, true);
}

void World::onHelpNext()
{
    if (helpPage != 0)
        helpPage = helpPage == 1 ? 2 : 1;
}

void World::onExitButton()
{
    toggleConfirmation(*this, exitButton, exitCancelButton, exitOkButton, "EXIT TO MAIN MENU");
}

void World::onExitConfirm()
{
    const bool unsaved = unsavedExitOffered != 0;
    closeAllTools();
    leaveBattle = 1;
    leaveUnsaved = unsaved ? 1 : 0;
}

void World::offerLeavingUnsaved(const std::string& failure)
{
    closeAllTools();
    if (mode == GAMEMODE_BATTLE && !timeStopped)
        onStopButton();
    setPushed(exitButton, true);
    show({exitCancelButton, exitOkButton}, true);
    unsavedExitOffered = 1;
    saveFailure = failure;
    earlierSaveKept = savedBattleToResume() ? 1 : 0;
    setNotice(kLeaveUnsavedQuestion);
}

// Only what the offer put up goes: a unit's detail box or the command menu opened since stays.
void World::endUnsavedExitOffer()
{
    if (!unsavedExitOffered)
        return;
    show({exitOkButton, exitCancelButton}, false);
    setPushed(exitButton, false);
    unsavedExitOffered = 0;
    saveFailure.clear();
    earlierSaveKept = 0;
    if (notice == kLeaveUnsavedQuestion)
        endNotice();
}

void World::onDrawButton()
{
    toggleConfirmation(*this, drawButton, drawCancelButton, drawOkButton, "END THE BATTLE - RESULTS IN A DRAW");
}

// A result already decided stands.
void World::onDrawConfirm()
{
    closeAllTools();
    if (battleResult != 0)
        return;
    battleResult = RESULT_DRAW;
    postMessage(formatResultBanner("%1 %2 %3", "DRAW"), MESSAGE_COLOR_WHITE, -1, -1);
}

void World::onConfirmCancel() { closeAllTools(); }

// The line-of-sight tool switches the elevation map off; its image is made afresh from
// the next viewpoint chosen.
void World::onLosButton()
{
    const bool opening = losToolActive == 0;
    closeAllTools();
    if (!opening)
        return;
    elevationMapMode = 0;
    setPushed(heightButton, false);
    setPushed(losButton, true);
    losToolActive = 1;
    setNotice("LINE-OF-SIGHT TOOL");
    losMapSprite = platform::Sprite();
    losMapViewX = -1;
    losMapViewY = -1;
}

// The elevation map is no tool: closing the tools leaves it as it is.
void World::onHeightButton()
{
    const bool opening = elevationMapMode == 0;
    closeAllTools();
    elevationMapMode = opening ? 1 : 0;
    setPushed(heightButton, opening);
    if (opening)
        setNotice("ELEVATION MAP MODE");
}

void World::onBuildButton()
{
    if (mode != GAMEMODE_DEPLOYMENT)
        return;
    const bool opening = buildToolOn == 0;
    closeAllTools();
    if (!opening)
        return;
    setNotice("LEFT-CLICK TO BUILD/REMOVE AN OBSTACLE, RIGHT-CLICK TO CHANGE");
    setPushed(buildButton, true);
    buildToolOn = 1;
    deselectAll();  // a click of the tool must not also drag a selection
}

void World::onTrpButton()
{
    if (mode != GAMEMODE_DEPLOYMENT)
        return;
    const bool opening = trpToolOn == 0;
    closeAllTools();
    if (!opening)
        return;
    setNotice("LEFT-CLICK TO DESIGNATE ARTILLERY TARGET REFERENCE POINTS, RIGHT-CLICK TO CHANGE");
    setPushed(trpButton, true);
    trpToolOn = 1;
    deselectAll();
}

// The panel shows the first selected unit of side A; with none it opens empty.
void World::onSpecsButton()
{
    const bool opening = specsShown == 0;
    closeAllTools();
    if (!opening)
        return;
    setPushed(specsButton, true);
    specsShown = 1;
    const auto selected = std::find_if(units.begin(), units.end(), [](const std::unique_ptr<Unit>& unit) {
        return unit->selected && unit->side == SIDE_A;
    });
    specsUnit = selected != units.end() ? selected->get() : nullptr;
}

// The report's panel over the map after the battle: a second click puts it away.
void World::onAarButton()
{
    if (menuSummary && menuSummary->shown) {
        menuSummary->hide();
        closeAllTools();
        return;
    }
    closeAllTools();
    if (menuSummary)
        menuSummary->show();
    setPushed(aarButton, true);
    setNotice("AFTER ACTION REPORT");
}
