// A battle on open ground with air support flights of the sample databases.
#pragma once

#include "firesupport/aircraft.h"
#include "firesupport/flight.h"
#include "simulation/combat_battle.h"

// Flight templates and aircraft types of the sample databases.
inline constexpr int kF100PairFlight = 1;   // two F-100D: cannon and bombs
inline constexpr int kA10PairFlight = 2;    // two A-10A: cannon, Mavericks, bombs
inline constexpr int kCobraPairFlight = 4;  // two AH-1S Cobra helicopters
inline constexpr int kA10 = 2;
inline constexpr int kCobra = 3;

// The battle of CombatBattle (20 x 20 cells of open ground, battle mode) with side A at
// the west edge, its zone the first five columns, and era values for the air arm.
class AirBattle : public CombatBattle {
protected:
    AirBattle();

    Flight& addFlight(int templateId, int side);
    // An aircraft of no flight, on its mission over the cell's centre at the altitude its
    // type flies at, heading as given.
    Aircraft& addAircraftOver(int typeId, int side, int column, int row, float heading);
};
