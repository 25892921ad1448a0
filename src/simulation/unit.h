#pragma once

#include "database/weapon_type.h"
#include "formations/formation_codes.h"
#include "platform/geometry.h"
#include "shell/scenario_codes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Aircraft;
class Formation;
class World;

enum CoverState : int {
    COVER_NONE = 0,
    COVER_DUG_IN = 1,
    COVER_DEFILADE = 2,
};

inline constexpr int UNIT_WEAPON_SLOTS = 6;

enum MoraleState : int {
    MORALE_STEADY = 1,
    MORALE_RETREATING = 2,
    MORALE_ROUTED = 3,
};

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
    int sightHeight = 2;                    // metres above its cell's ground (a building's height inside one)
    float nightVisionRange = 0.0f;          // metres of its best night sight; 0 without one
    float nightVisionAttenuation = 100.0f;  // 100 / that range; 100 without night vision
    float nightVisionPenetration = 0.0f;    // smoke strength that sight sees through
    std::array<float, UNIT_WEAPON_SLOTS> slotNightVisionAttenuation{100.0f, 100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    std::array<float, UNIT_WEAPON_SLOTS> slotNightVisionPenetration{};
    std::array<std::unique_ptr<WeaponType>, UNIT_WEAPON_SLOTS> weapons;  // an empty slot is null
    bool illuminated = false;               // lit by a fire or a flare this frame
    float hullHeading = 0.0f;               // compass degrees
    float turretHeading = 0.0f;
    std::uint8_t hasTurret = 0;
    float viewArc = 0.0f;                   // half-angle in degrees; 0 observes all round
    float scanArc = 0.0f;                   // half-angle in degrees; 0 for none
    float scanDirection = 0.0f;
    int coverState = COVER_NONE;            // CoverState
    // Links to other battle objects (not owned); a saved battle stores their ids.
    Unit* targetUnit = nullptr;
    Unit* secondaryTargetUnit = nullptr;
    Aircraft* targetAircraft = nullptr;
    Unit* transport = nullptr;   // the vehicle that carries this team
    Unit* passenger = nullptr;   // the team this vehicle carries
    Aircraft* linkedAircraft = nullptr;
    // Suppression and the buttoned-up state it forces on a vehicle's crew.
    float suppression = 0.0f;
    float suppressionMax = 100.0f;  // 50 for vehicles
    std::uint8_t buttonedUp = 0;
    float unbuttonTimer = 0.0f;  // seconds until the crew opens up again
    float morale = 0.0f;         // 0..100

    // The unit's own fields in the order of its saved record; links and weapons are not
    // part of it.
    template <class A>
    void fields(A& a)
    {
        a.field(id);
        a.field(unitTypeId);
        a.field(side);
        a.field(isSideA);
        a.field(isVehicle);
        a.field(isFortification);
        a.field(hasRadio);
        a.field(plow);
        a.field(followsFormation);
        a.field(formationId);
        a.field(callsign);
        a.field(commandRadius);
        a.field(posX);
        a.field(posY);
        a.field(cellX);
        a.field(cellY);
        a.field(sightHeight);
        a.field(nightVisionRange);
        a.field(nightVisionAttenuation);
        a.field(nightVisionPenetration);
        a.field(slotNightVisionAttenuation);
        a.field(slotNightVisionPenetration);
        a.field(hullHeading);
        a.field(turretHeading);
        a.field(hasTurret);
        a.field(viewArc);
        a.field(scanArc);
        a.field(scanDirection);
        a.field(coverState);
    }
    // Adds suppression up to the unit's maximum, then buttons it up.
    void addSuppression(float amount);
    // A suppressed vehicle that is no fortification closes its hatches: a narrow view
    // until the timer (longer with lower morale) runs out.
    void buttonUp();
    // Moves the unit's occupant link from its cell to (column, row) and stands it in the
    // middle of the new cell; inside a building it sees from the building's height.
    void placeOnCell(World& world, int column, int row);
    // The unit's position on the screen (window pixels) for the current view and zoom.
    platform::Pointf screenPosition(const World& world) const;
    // Its move: the destination cell, the path node it steers to (where its path searches
    // start), the order and path type of the move, and the searches that failed in a row.
    int destX = 0;
    int destY = 0;
    int pathCellX = 0;
    int pathCellY = 0;
    int moveOrder = ORDER_ADVANCE;
    int pathType = PATH_QUICKEST;
    std::uint8_t formationPaced = 0;     // its speed is held to its formation's pace
    std::uint8_t ignoresObstacles = 0;   // an engineer, or a vehicle with its plough fitted
    int pathFailures = 0;
    float pathRetryTimer = 0.0f;         // seconds before it searches again
    int moraleState = MORALE_STEADY;
    std::uint8_t visibleToSideA = 0;
    std::uint8_t visibleToSideB = 0;
    // A transport's transfer of its team (Unit::passenger).
    std::uint8_t dismounting = 0;
    std::uint8_t boarding = 0;
    float transferClock = 0.0f;
    float unloadTimer = 300.0f;          // seconds before the team boards again by itself
};
