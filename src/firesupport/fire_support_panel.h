// The fire-support panel: its buttons and the operations behind them.
#pragma once

#include "firesupport/fire_mission.h"

class World;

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
