#pragma once

#include <string>

class World;

// The kinds of artillery ammunition of fire missions.
enum ArtilleryAmmo : int {
    ARTY_AMMO_HE = 0,
    ARTY_AMMO_DPICM = 1,
    ARTY_AMMO_SMOKE = 2,
    ARTY_AMMO_MINES = 3,
    ARTY_AMMO_ILLUMINATION = 4,
    ARTY_AMMO_CHEMICAL = 5,
};

// When a fire mission fires.
enum FireMissionMode : int {
    FM_MODE_WHEN_READY = 1,
    FM_MODE_AT_MY_COMMAND = 2,
};

// The short name of an ammunition kind ("HE", "DPICM", ...); empty for an unknown kind.
std::string artilleryAmmoShortName(int kind, const World& world);

// The fire-support panel's buttons (side A's artillery). For now they keep the panel's
// settings for new missions, the button groups and the lists; the fire-support code
// gives each the missions it acts on.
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
