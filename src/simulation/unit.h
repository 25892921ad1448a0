#pragma once

#include "shell/scenario_codes.h"

#include <cstdint>
#include <string>

class Formation;

// One ground unit in battle, owned by World::units. For now it carries what the map's
// occupancy and cell queries and the force set-up read; the battle simulation fills in
// the rest of the record.
class Unit {
public:
    int id = 0;                        // from World::lastId
    int unitTypeId = 0;
    int side = SIDE_NONE;              // SideCode; + 1 while carried as a passenger
    std::uint8_t isSideA = 0;          // created for side A; kept while carried
    std::uint8_t isVehicle = 0;        // from the unit type's vehicle flag
    std::uint8_t isFortification = 0;  // from the unit type's fortification flag
    std::uint8_t hasRadio = 0;
    std::uint8_t plow = 0;             // its mine plough is fitted
    std::uint8_t followsFormation = 1; // moves with its formation's orders
    Formation* formation = nullptr;
    int formationId = -1;
    std::string callsign;
    float commandRadius = 0.0f;  // an HQ leader's command radius
    float posX = 0.0f;  // world units
    float posY = 0.0f;
    int cellX = 0;
    int cellY = 0;
};
