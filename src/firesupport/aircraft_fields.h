// The aircraft's record in the battle file: its fields in order, with what each may hold.
#pragma once

#include "database/aircraft_type.h"
#include "database/database_bounds.h"
#include "firesupport/aircraft.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_codes.h"
#include "shell/world_geometry.h"

#include <algorithm>

// Headings may run past either end of the compass while a turn is under way.
inline constexpr double kAircraftTurnReach = 720.0;
// Metres: above any ground and below any aircraft's ceiling.
inline constexpr double kHighestFlight = 100000.0;

// Fields 1 to 5.
template <class A>
void Aircraft::leadingFields(A& a)
{
    // Fields are read and written in exactly this order, so moving, adding or dropping one changes
    // the record layout.
    a.field(typeId, "aircraft type", isAircraftTypeId);
    a.field(side, "side", FieldCodes{SIDE_A, SIDE_B});
    // phase must lie in the inclusive range between the inbound and returning codes.
    a.field(phase, "phase", AIRCRAFT_PHASE_INBOUND, AIRCRAFT_PHASE_RETURNING);
    a.field(isSideA);
    a.field(hasRotor);
}

// Fields 13 to 106.
template <class A>
void Aircraft::mainFields(A& a)
{
    // prevX and prevY come before the position itself, but both pairs are checked against the same
    // nearMapX and nearMapY bounds.
    a.field(prevX, "x", nearMapX);
    a.field(prevY, "y", nearMapY);
    // The value is kept for the record layout; arrive and updateSounds reset it to 0.
    a.field(reservedFloat, "kept value", keptForTheFile);
    a.field(id, "id", isGivenId);
    a.field(cellX, "column", onMapColumnOrNone);
    a.field(cellY, "row", onMapRowOrNone);
    a.field(heightAboveGround, "height", -kHighestFlight, kHighestFlight);
    a.field(posX, "x", nearMapX);
    a.field(posY, "y", nearMapY);
    a.field(lastSeenX, "last seen x", nearMapX);
    a.field(lastSeenY, "last seen y", nearMapY);
    a.field(muzzleSignature);
    // Each map cell is a column-and-row pair stored through mapCellFields.
    mapCellFields(a, entryX, entryY, "entry column", "entry row");
    mapCellFields(a, position1X, position1Y, "battle position column", "battle position row");
    mapCellFields(a, target1X, target1Y, "target column", "target row");
    // Hover heights may not be negative; heights above ground may be.
    a.field(hoverHeight1, "hover height", 0, kHighestFlight);
    mapCellFields(a, position2X, position2Y, "battle position column", "battle position row");
    mapCellFields(a, target2X, target2Y, "target column", "target row");
    a.field(hoverHeight2, "hover height", 0, kHighestFlight);
    a.field(legDistance, "leg", withinReachOfMap);
    a.field(legFlown, "leg flown", withinReachOfMap);
    a.field(maxSpeed);
    a.field(hoverSpeed);
    a.field(cruiseSpeed);
    a.field(slowSpeed);
    a.field(speed);
    a.field(turnRate);
    a.field(acceleration);
    a.field(accelerationPx);
    // Both headings allow plus or minus kAircraftTurnReach, not only 0 to 360.
    a.field(heading, "heading", -kAircraftTurnReach, kAircraftTurnReach);
    a.field(desiredHeading, "heading", -kAircraftTurnReach, kAircraftTurnReach);
    a.field(size);
    a.field(width);
    a.field(length);
    a.field(height);
    a.field(isHelicopter);
    a.field(attackArc);
    a.field(blinkTimer);
    a.field(blinkCount);
    a.field(drawScale);
    a.field(altitude, "altitude", -kHighestFlight, kHighestFlight);
    a.field(rotorRotation);
    a.field(inPlay);
    a.field(crashed);
    a.field(goingDown);
    a.field(reservedInt, "kept value", keptForTheFile);
    a.field(onMission);
    a.field(seenBySideA);
    a.field(seenBySideB);
    a.field(sideAKnowledge);
    a.field(sideBKnowledge);
    a.field(guidingMissile);
    a.field(guidedFireAndForget);
    a.field(training);
    a.field(morale);
    // The twelve values are written slot by slot, so the record grows with AIRCRAFT_WEAPON_SLOTS.
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
        a.field(muzzleFlashTimer[slot]);
        a.field(slotSightRange[slot]);
        a.field(slotSightFactor[slot]);
        a.field(slotThermalFactor[slot]);
        a.field(burstActive[slot]);
        a.field(fireSoundPending[slot]);
        a.field(aimTimer[slot]);
        a.field(fireTimer[slot]);
        a.field(burstTimer[slot]);
        a.field(burstRounds[slot], "burst rounds", 0, kMostSavedCount);
        // The index must name one of the slot's AIRCRAFT_AMMO_PER_SLOT ammunition entries.
        a.field(burstAmmoIndex[slot], "ammunition", 0, AIRCRAFT_AMMO_PER_SLOT - 1);
        a.field(ammoCount[slot], "rounds", 0, kMostSavedCount);
    }
    a.field(arrivalDelay);
    a.field(movingToPosition);
    // Only 1 or 2 is accepted, matching the two position, target and hover-height sets that flight
    // chooses between.
    a.field(battlePosition, "battle position", 1, 2);
    a.field(name);
    a.field(altitudeAbs, "altitude", -kHighestFlight, kHighestFlight);
    a.field(targetAltitude, "altitude", -kHighestFlight, kHighestFlight);
    a.field(trail);
    a.field(trailTimer);
    a.field(trailInterval);
    a.field(trail2);
    a.field(trail2Timer);
    a.field(trail2Interval);
    a.field(holdForGuidance);
    a.field(returning);
    a.field(returnHeading);
    a.field(hoverHeight, "hover height", 0, kHighestFlight);
    a.field(hoverTimer);
    a.field(illuminated);
    a.field(sightRange);
    a.field(sightFactor);
    a.field(thermalFactor);
    a.field(moveSoundId);
    a.field(armourKE);
    a.field(armourCE);
    a.field(armourTandem);
    a.field(maxDamagePoints);
    a.field(damagePoints);
    a.field(damageState, "damage state", AIRCRAFT_DAMAGE_NONE, AIRCRAFT_DAMAGE_HEAVY);
    a.field(pointValue);
    a.field(isLeader);
    a.field(reportedTakingFire);
    a.field(breakOff);
}

// What the aircraft's speeds may hold by its type, after the field list: no more than the
// type flies, so that no resumed aircraft leaves the area its save accepts in a frame; its
// acceleration no more than the type's.
template <class Check>
void checkFlightByType(Check& check, Aircraft& aircraft, const AircraftType& type)
{
    // These convert the type's speeds into world units, the same conversion takeHit applies to
    // cruiseSpeed and slowSpeed.
    const float cruisePx = type.maxSpeed * kWorldUnitsPerMetre;
    const float hoverPx = type.hoverSpeed * kWorldUnitsPerMetre;
    const double fastestPx = kFastestAircraft * kWorldUnitsPerMetre;
    // Each typeField is given zero, the type's value and the hardest limit.
    check.typeField(aircraft.maxSpeed, "top speed", {0, type.maxSpeed, kFastestAircraft});
    check.typeField(aircraft.hoverSpeed, "hover speed", {0, type.hoverSpeed, kFastestAircraft});
    check.typeField(aircraft.cruiseSpeed, "cruise speed", {0, cruisePx, fastestPx});
    check.typeField(aircraft.slowSpeed, "slow speed", {0, hoverPx, fastestPx});
    // speed is bounded by the faster of the two type speeds times kSpeedRounding. For example,
    // cruise 300 and hover 120 give 300 × kSpeedRounding.
    check.field(aircraft.speed, "speed", 0, std::max(cruisePx, hoverPx) * kSpeedRounding);
    check.typeField(aircraft.acceleration, "acceleration", {0, type.acceleration, kHardestAcceleration});
    check.typeField(aircraft.accelerationPx, "acceleration",
                    {0, type.acceleration * kWorldUnitsPerMetre, kHardestAcceleration * kWorldUnitsPerMetre});
}
