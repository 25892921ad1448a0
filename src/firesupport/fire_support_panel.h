// The fire-support panel: its buttons and the operations behind them.
#pragma once

#include "firesupport/fire_mission.h"

class World;

// What the fire-support tools are doing (World::fireSupportPanelOpen): closed; the panel
// shown; the next map click aiming the selected fire missions, with the panel out of the
// way; or the clicks tasking the selected flight.
enum FireSupportState : int {
    FIRE_SUPPORT_CLOSED = 0,
    FIRE_SUPPORT_PANEL = 1,
    FIRE_SUPPORT_AIMING = 2,
    FIRE_SUPPORT_AIR_TASKING = 3,
};

// The notice line's prompt while the next map click aims the selected fire missions.
inline constexpr const char* kTargetAreaPrompt = "SELECT TARGET AREA";

// Steps of World::airTaskingStep: the five points of a helicopter flight in the order
// they are clicked, and the single-click moves between battle positions.
enum AirTaskingStep : int {
    AIR_TASKING_ENTRY = 1,
    AIR_TASKING_POSITION_1 = 2,
    AIR_TASKING_TARGET_1 = 3,
    AIR_TASKING_MOVE_TO_POSITION_1 = 4,
    AIR_TASKING_POSITION_2 = 5,
    AIR_TASKING_TARGET_2 = 6,
    AIR_TASKING_MOVE_TO_POSITION_2 = 7,
};

// The fire-support panel's buttons (side A's artillery). New missions take the panel's
// settings; the step and choice buttons act on the selected missions.
void onCloseFireSupport(World& world);  // "FS" and the panel's "Close": opens or closes the panel
void onNewFireMission(World& world);
void onCancelFireMission(World& world);
void onTargetFireMission(World& world);
void onFireSelected(World& world);
void onCancelAllFireMissions(World& world);
void onFireAll(World& world);
void onFireSmoke(World& world);
void onSetAmmunition(World& world);
void onSetFireMode(World& world);
void onAmmoHE(World& world);
void onAmmoDPICM(World& world);
void onAmmoSmoke(World& world);
void onAmmoMines(World& world);
void onAmmoIllumination(World& world);
void onAmmoChemical(World& world);
void onFireWhenReady(World& world);
void onAtMyCommand(World& world);

// Repeated while their button is held (World::updateHudTimers).
void onVolleysUp(World& world);
void onVolleysDown(World& world);
void onTubesUp(World& world);
void onTubesDown(World& world);
void onWidthUp(World& world);
void onWidthDown(World& world);
void onLengthUp(World& world);
void onLengthDown(World& world);
void scrollFireMissionsUp(World& world);
void scrollFireMissionsDown(World& world);
void scrollFlightsUp(World& world);
void scrollFlightsDown(World& world);

// The controls of a selected mission that is ready: "Target", the volleys steppers,
// "Fire", the mode's "Set", then "Cancel".
void showReadyMissionControls(World& world);

// Indexes of World::fireMissionStepButtons: "-" and "+" of each row, top to bottom.
enum FireStepButton : int {
    FIRE_STEP_WIDTH_DOWN = 0,
    FIRE_STEP_WIDTH_UP = 1,
    FIRE_STEP_LENGTH_DOWN = 2,
    FIRE_STEP_LENGTH_UP = 3,
    FIRE_STEP_TUBES_DOWN = 4,
    FIRE_STEP_TUBES_UP = 5,
    FIRE_STEP_VOLLEYS_DOWN = 6,
    FIRE_STEP_VOLLEYS_UP = 7,
};
