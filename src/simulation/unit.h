#pragma once

#include "shell/scenario_codes.h"

#include <cstdint>

// One ground unit in battle, owned by World::units. For now it carries what the map's
// occupancy and cell queries read; the battle simulation fills in the rest of the record.
class Unit {
public:
    int side = SIDE_NONE;              // SideCode; + 1 while carried as a passenger
    std::uint8_t isVehicle = 0;        // from the unit type's vehicle flag
    std::uint8_t isFortification = 0;  // from the unit type's fortification flag
};
