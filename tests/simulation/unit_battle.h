// A battle of 20 x 20 cells of open ground for the unit tests, and the sample unit types they use.
#pragma once

#include "simulation/unit.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

// Unit types of the sample database.
inline constexpr int kTank = 1;           // M48A3: tracked, turret, three weapons with muzzle flashes
inline constexpr int kCarrier = 9;        // M113: a tracked transport
inline constexpr int kTruck = 11;         // a wheeled transport
inline constexpr int kMortarCarrier = 21; // a mortar on a tracked vehicle
inline constexpr int kRifleSquad = 25;    // ten men who ride in transports
inline constexpr int kMachineGunTeam = 28;  // three men
inline constexpr int kTowedMortar = 45;
inline constexpr int kPillbox = 46;
inline constexpr int kFieldGun = 85;

// A battle of 20 x 20 cells of open ground in the sample databases' default armies and
// date (1985), in battle mode; units are made as the set-up makes them.
class UnitBattle : public testing::Test {
protected:
    UnitBattle();

    // A unit of the type for the side, standing on the cell's centre, seen by its own side.
    Unit& addUnit(int unitTypeId, int side, int column, int row);

    HeadlessWorld headless;
    World& world;
};
