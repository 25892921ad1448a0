// The unit's record in the battle file: its fields in order, with what each may hold.
#pragma once

#include "database/database_bounds.h"
#include "database/unit_type.h"
#include "shell/saved_field_check.h"
#include "shell/world_geometry.h"
#include "simulation/identification_level.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "simulation/unit_swing.h"

#include <algorithm>
#include <cmath>

// Headings may run past either end of the compass while a turn is under way.
inline constexpr double kTurnReach = 720.0;
// Formation ids count within a side; no battle holds this many.
inline constexpr int kMostFormationId = 1000000;

// A cell of area fire, or none (-2) on both axes.
inline bool isAreaTargetColumn(const World& world, double column) { return column == -2 || onMapColumn(world, column); }
inline bool isAreaTargetRow(const World& world, double row) { return row == -2 || onMapRow(world, row); }

// What a cell entry rolls for the frame's end: a penetration of 0 (none), -1 (a vehicle
// stopped for good) or a mine's whole 1..kMostMinePenetration, a soft damage of 0 or a
// whole 1..kMostMineSoftDamage; which pairs go together, Unit::checkSavedRecord.
inline bool isHazardPenetration(const World&, double value)
{
    return value == -1 || (value >= 0 && value <= kMostMinePenetration && value == std::floor(value));
}
inline bool isHazardSoftDamage(const World&, double value)
{
    return value >= 0 && value <= kMostMineSoftDamage && value == std::floor(value);
}

// Fields 1 to 8: what the pictures are rebuilt from.
template <class A>
void Unit::leadingFields(A& a)
{
    a.field(hullHeading, "heading", -kTurnReach, kTurnReach);
    a.field(turretHeading, "heading", -kTurnReach, kTurnReach);
    a.field(desiredHullHeading, "heading", -kTurnReach, kTurnReach);
    a.field(desiredTurretHeading, "heading", -kTurnReach, kTurnReach);
    a.field(unitTypeId, "unit type", isUnitTypeId);
    a.field(isVehicle);
    a.field(isTracked);
    a.field(isWheeled);
    a.field(hasTurret);
    a.field(isFortification);
    a.field(isGun);
    a.field(isMortar);
    a.field(men, "men", 0, kMaxMen);
    a.field(menStart, "men", 0, kMaxMen);
    a.field(identifiedBySideA, "identification", IDENTIFICATION_UNKNOWN, IDENTIFICATION_FULL);
    a.field(identifiedBySideB, "identification", IDENTIFICATION_UNKNOWN, IDENTIFICATION_FULL);
    a.field(moving);
    a.field(side, "side", FieldCodes{SIDE_NONE, SIDE_A, SIDE_A_PASSENGER, SIDE_B, SIDE_B_PASSENGER});
    a.field(ownerIsSideA, "owner", FieldCodes{0, 1});
}

// Fields 12 to 90.
template <class A>
void Unit::mainFields(A& a)
{
    a.field(cellCentreOffset);
    a.field(cellX);
    a.field(cellY);
    a.field(sightHeight, "sight height", isSightHeight);
    // Positions: as far beyond the map as the unit's type swings (checkPositionsByType).
    a.field(posX);
    a.field(posY);
    a.field(reservedA, "kept value", keptForTheFile);
    a.field(reservedB, "kept value", keptForTheFile);
    a.field(destX, "destination column", onMapColumn);
    a.field(destY, "destination row", onMapRow);
    a.field(stepTargetX);
    a.field(stepTargetY);
    a.field(prevPosX);
    a.field(prevPosY);
    a.field(reservedD, "kept value", keptForTheFile);
    for (std::size_t i = 0; i < UNIT_WAYPOINT_SLOTS; ++i) {
        a.field(waypoints[i].type, "waypoint", ORDER_NONE, ORDER_UNLOAD);
        a.field(waypoints[i].x, "waypoint column", onMapColumn);
        a.field(waypoints[i].y, "waypoint row", onMapRow);
        a.field(waypointDelays[i], "command delay", 0, kLongestDelay);
        a.field(waypointEnabled[i]);
    }
    a.field(lastSeenByAX, "last seen column", onMapColumnOrNone);
    a.field(lastSeenByAY, "last seen row", onMapRowOrNone);
    a.field(lastSeenByBX, "last seen column", onMapColumnOrNone);
    a.field(lastSeenByBY, "last seen row", onMapRowOrNone);
    a.field(lastSeenByAPosX);
    a.field(lastSeenByAPosY);
    a.field(turning);
    a.field(pathCellX, "path column", onMapColumn);
    a.field(pathCellY, "path row", onMapRow);
    a.field(name);
    for (std::string& label : hitLabels)
        a.field(label);
    a.field(hitLabelTimer);
    a.field(guidingMissile);
    a.field(guidingFireAndForget);
    a.field(reservedFactor, "kept value", keptForTheFile);
    a.field(blinkTimer);
    a.field(blinkCount);
    a.field(reservedC, "kept value", keptForTheFile);
    a.field(wreckShade);
    a.field(visibleToSideA);
    a.field(visibleToSideB);
    a.field(spottedTimerA);
    a.field(spottedTimerB);
    a.field(id, "id", isGivenId);
    a.field(formationId, "formation", -1, kMostFormationId);
    a.field(callsign);
    a.field(followsFormation);
    a.field(pathFailures, "path failures", 0, kMostSavedCount);
    a.field(pathRetryTimer);
    a.field(operational);
    a.field(sightRange);
    a.field(sightFactor);
    a.field(thermalFactor);
    a.field(scanState);
    a.field(scanTimer);
    a.field(scanLimitLeft);
    a.field(scanLimitRight);
    a.field(scanDirection);
    a.field(viewArc);
    a.field(scanArc);
    a.field(trailInterval);
    a.field(trailTimer);
    a.field(puffInterval);
    a.field(puffTimer);
    a.field(turnRate);
    a.field(turretTraverseRate);
    a.field(scanTurnRate);
    a.field(maxSpeed);
    a.field(maxSpeedReverse);
    a.field(maxSpeedPx);
    a.field(maxSpeedReversePx);
    a.field(terrainSpeedFactor, "ground speed factor", isGroundSpeedFactor);
    a.field(cellSpeedFactor, "ground speed factor", isGroundSpeedFactor);
    a.field(bogged);
    a.field(speed);
    a.field(speedLastFrame);
    a.field(acceleration);
    a.field(accelerationPx);
    a.field(offroadMobility);
    a.field(reversing);
    a.field(signatureOpen);
    a.field(signatureCover);
    a.field(observationFactor);
    a.field(muzzleSignature);
    a.field(flashLocated);
    a.field(groupNumber);
    a.field(isTransport);
    a.field(isPassenger);
    a.field(maxDamagePoints);
    a.field(visibilityClass);
    a.field(suppression, "suppression", 0, suppressionMax);
    a.field(fatigue);
    a.field(fatigueFloor);
    a.field(attainableSpeed);
    a.field(speedRatio);
    a.field(suppressionFloor);
    a.field(suppressionMax);
    a.field(effectiveness);
    a.field(training);
    a.field(moraleInitial);
    a.field(moraleCeiling);
    a.field(morale);
    a.field(moraleState, "morale state", MORALE_STEADY, MORALE_ROUTED);
    a.field(pendingMoraleState, "morale state", MORALE_STEADY, MORALE_ROUTED);
    a.field(relocatePending);
    a.field(damagePoints);
    a.field(damageState, "damage state", DAMAGE_NONE, DAMAGE_HEAVY);
    a.field(smokeScreens, "smoke screens", 0, kMostSavedCount);
    a.field(smokeScreenCooldown);
    a.field(hasSmokeGenerator);
    a.field(smokeGeneratorOn);
    a.field(smokeInterval);
    for (std::size_t k = 0; k < UNIT_WEAPON_SLOTS; ++k) {
        a.field(weaponCount[k], "weapons", 0, kMostSavedCount);
        a.field(fireWhileButtoned[k]);
        a.field(inTurret[k]);
        a.field(maxElevation[k]);
        a.field(targetRangedIn[k]);
        a.field(weaponLose[k]);
        a.field(fireSoundPending[k]);
        a.field(aimTimer[k]);
        a.field(fireTimer[k]);
        a.field(emplaceTimer[k]);
        a.field(ammoCount[k], "rounds", 0, kMostSavedCount);
        a.field(burstActive[k]);
        a.field(burstTimer[k]);
        a.field(burstRounds[k], "burst rounds", 0, kMostSavedCount);
        a.field(burstAmmoIndex[k], "ammunition", 0, UNIT_AMMO_KINDS - 1);
        a.field(muzzleFlashTimer[k]);
        a.field(slotSightRange[k]);
        a.field(slotSightFactor[k]);
        a.field(slotThermalFactor[k]);
    }
    a.field(hullWidth);
    a.field(hullLength);
    a.field(hullHeight);
    a.field(turretWidth);
    a.field(turretLength);
    a.field(turretHeight);
    a.field(turretHitChance);
    a.field(exposureOpen);
    a.field(exposureCover);
    a.field(menToMove);
    a.field(kills, "kills", 0, kMostSavedCount);
    a.field(ignoresObstacles);
    a.field(obstacleCrossing);
    a.field(hasRadio);
    a.field(immobilised);
    a.field(coverState, "cover", COVER_NONE, COVER_DEFILADE);
    a.field(isLeader);
    a.field(inBuilding);
    a.field(pointValue);
    a.field(apparentValue);
    for (std::size_t face = 0; face < UNIT_ARMOUR_FACES; ++face) {
        a.field(armourFaces[face]);
        a.field(weakPointArmour[face]);
        a.field(faceType[face]);
    }
    a.field(unknownArmourKE);
    a.field(unknownArmourCE);
    a.field(shadowOffset);
    a.field(tossHeight);
    a.field(turretPivotBearing);
    a.field(turretPivotDistance);
    a.field(turretScanning);
    a.field(casualtyChance);
    a.field(canCookOff);
    a.field(turretBlownOff);
    a.field(turretFlying);
    a.field(spinDirection);
    a.field(tossAngle);
    a.field(spinRate);
    a.field(tossOffsetX);
    a.field(tossOffsetY);
    a.field(tossParticleTimer);
    a.field(tossSpeed);
    a.field(illuminated);
    a.field(moveSoundId);
    a.field(NBCProtection);
    a.field(nbcState);
    a.field(buttonedUp);
    a.field(unbuttonTimer);
    a.field(twoPlaneStabilization);
    a.field(formationPaced);
    a.field(paceLimit, "pace", 0, kLargestPlainValue);
    a.field(dismountOnContact);
    a.field(pathType, "path type", PATH_SHORTEST, PATH_COVERED);
    a.field(rateOfFire, "rate of fire", ROF_FAST, ROF_SLOW);
    a.field(moveOrder);
    a.field(speedShare, "speed share", 0, 1);
    a.field(facingOrder);
    a.field(defiladeHeading);
    a.field(arrived);
    a.field(transferTime);
    a.field(transferClock);
    a.field(dismounting);
    a.field(boarding);
    a.field(remountDone);
    a.field(unloadTimer);
    a.field(aiReleased);
    a.field(hazardPenetration, "hazard penetration", isHazardPenetration);
    a.field(hazardSoftDamage, "hazard soft damage", isHazardSoftDamage);
    a.field(revealTimer);
    a.field(commandRadius);
    a.field(engagementRangeSoft);
    a.field(engagementRangeHard);
    a.field(reportedObstacle);
    a.field(reportedFire);
    a.field(reportedIndirectFire);
    a.field(areaAmmoIndex, "ammunition", 0, UNIT_AMMO_KINDS - 1);
    a.field(areaRounds, "area rounds", 0, kMostSavedCount);
    a.field(areaTargetX, "area target column", isAreaTargetColumn);
    a.field(areaTargetY, "area target row", isAreaTargetRow);
    a.field(areaSpotter, "observer level", 0, 2);
}

// What the unit's speeds may hold by its type, after the field list: no more than the
// type drives (forward or in reverse, on the best ground), so that no resumed unit leaves
// the map in a frame. It slows and turns as its type does (nothing changes either), so
// that its swing round a step target stays within its type's farthestFromCellOf.
template <class Check>
void checkMovementByType(Check& check, Unit& unit, const World& world, const UnitType& type)
{
    const float forwardPx = type.maxSpeed * kWorldUnitsPerMetre;
    const float reversePx = type.maxSpeedReverse * kWorldUnitsPerMetre;
    const float accelerationPx = type.acceleration * kWorldUnitsPerMetre;
    const double fastest = std::max(forwardPx, reversePx) * fastestGroundFactor(world) * kSpeedRounding;
    const double fastestPx = kFastestGroundSpeed * kWorldUnitsPerMetre;
    check.typeField(unit.maxSpeed, "top speed", {0, type.maxSpeed, kFastestGroundSpeed});
    check.typeField(unit.maxSpeedReverse, "reverse speed", {0, type.maxSpeedReverse, kFastestGroundSpeed});
    check.typeField(unit.maxSpeedPx, "top speed", {0, forwardPx, fastestPx});
    check.typeField(unit.maxSpeedReversePx, "reverse speed", {0, reversePx, fastestPx});
    check.field(unit.speed, "speed", 0, fastest);
    check.field(unit.speedLastFrame, "speed", 0, fastest);
    check.typeField(unit.acceleration, "acceleration", {type.acceleration, type.acceleration, kHardestAcceleration});
    check.typeField(unit.accelerationPx, "acceleration",
                    {accelerationPx, accelerationPx, kHardestAcceleration * kWorldUnitsPerMetre});
    check.typeField(unit.turnRate, "turn rate", {type.turnRate, type.turnRate, kFastestTurn});
}

// What the unit is worth by its type, after the field list: its type's cost, as the set-up
// gave it. A loss takes its share of its side's force value from the side's pool, so a
// value below 0 would fill the pool past its start and have every later save refused.
template <class Check>
void checkValueByType(Check& check, Unit& unit, const UnitType& type)
{
    check.typeField(unit.pointValue, "value", {static_cast<double>(type.cost), static_cast<double>(type.cost),
                                               static_cast<double>(kMostTypeCost)});
}

// What the unit's body is by its type, after the field list: its type's sizes, which
// nothing changes, and the exposure they and its men give, which every hit that costs men
// works out again (updateExposure); the most suppression a vehicle's crew or a team takes.
// A damaged exposure would carry into its signature in view, and a suppression past the
// most into its speed, and from there past what a save holds.
template <class Check>
void checkBodyByType(Check& check, Unit& unit, const UnitType& type)
{
    const auto body = [](float size) { return TypeValue{size, size, kLargestBody}; };
    check.typeField(unit.hullWidth, "hull width", body(type.hullWidth));
    check.typeField(unit.hullLength, "hull length", body(type.hullLength));
    check.typeField(unit.hullHeight, "hull height", body(type.hullHeight));
    check.typeField(unit.turretWidth, "turret width", body(type.turretWidth));
    check.typeField(unit.turretLength, "turret length", body(type.turretLength));
    check.typeField(unit.turretHeight, "turret height", body(type.turretHeight));
    const float mostSuppression = type.vehicle ? kVehicleSuppressionMax : kTeamSuppressionMax;
    check.field(unit.suppressionMax, "most suppression", mostSuppression, mostSuppression);
    const Exposure exposure = exposureOf(unit);
    check.field(unit.exposureOpen, "exposure", exposure.open, exposure.open);
    check.field(unit.exposureCover, "exposure in cover", exposure.cover, exposure.cover);
}

// Where the unit's positions may lie by its type, after the field list: on the map or
// beyond it by the margin of everything near the map, or by the farthest a unit of its
// type swings outside its cell where that is wider (without end for a type without a
// limit; the walk still holds them within kLargestPlainValue). A halt puts the step target
// where the unit stands, and the last position seen and the one of the frame before lie
// where it stood.
template <class Check>
void checkPositionsByType(Check& check, Unit& unit, const World& world, const UnitType& type)
{
    const double swing = farthestFromCellOf(world, type);
    const CoordinateSpan across = spanNearMapX(world, std::max(marginBeyondMapX(world), swing));
    const CoordinateSpan down = spanNearMapY(world, std::max(marginBeyondMapY(world), swing));
    check.field(unit.posX, "x", across.low, across.high);
    check.field(unit.posY, "y", down.low, down.high);
    check.field(unit.stepTargetX, "step target x", across.low, across.high);
    check.field(unit.stepTargetY, "step target y", down.low, down.high);
    check.field(unit.prevPosX, "x", across.low, across.high);
    check.field(unit.prevPosY, "y", down.low, down.high);
    check.field(unit.lastSeenByAPosX, "last seen x", across.low, across.high);
    check.field(unit.lastSeenByAPosY, "last seen y", down.low, down.high);
}
