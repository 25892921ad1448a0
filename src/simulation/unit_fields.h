// The unit's record in the battle file: its fields in order, with what each may hold.
#pragma once

#include "database/unit_type.h"
#include "shell/saved_field_check.h"
#include "simulation/unit.h"

// Headings may run past either end of the compass while a turn is under way.
inline constexpr double kTurnReach = 720.0;
// Formation ids count within a side; no battle holds this many.
inline constexpr int kMostFormationId = 1000000;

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
    a.field(identifiedBySideA, "identification", 0, 2);
    a.field(identifiedBySideB, "identification", 0, 2);
    a.field(moving);
    a.field(side, "side", FieldCodes{SIDE_NONE, SIDE_A, SIDE_A_PASSENGER, SIDE_B, SIDE_B_PASSENGER});
    a.field(ownerIsSideA);
}

// Fields 12 to 90.
template <class A>
void Unit::mainFields(A& a)
{
    a.field(cellCentreOffset);
    a.field(cellX);
    a.field(cellY);
    a.field(sightHeight, "sight height", isSightHeight);
    a.field(posX, "x", nearMapX);
    a.field(posY, "y", nearMapY);
    a.field(reservedA, "kept value", keptForTheFile);
    a.field(reservedB, "kept value", keptForTheFile);
    a.field(destX);
    a.field(destY);
    a.field(stepTargetX);
    a.field(stepTargetY);
    a.field(prevPosX);
    a.field(prevPosY);
    a.field(reservedD, "kept value", keptForTheFile);
    for (std::size_t i = 0; i < UNIT_WAYPOINT_SLOTS; ++i) {
        a.field(waypoints[i].type, "waypoint", ORDER_NONE, ORDER_UNLOAD);
        a.field(waypoints[i].x);
        a.field(waypoints[i].y);
        a.field(waypointDelays[i], "command delay", 0, kLongestDelay);
        a.field(waypointEnabled[i]);
    }
    a.field(lastSeenByAX);
    a.field(lastSeenByAY);
    a.field(lastSeenByBX);
    a.field(lastSeenByBY);
    a.field(lastSeenByAPosX);
    a.field(lastSeenByAPosY);
    a.field(turning);
    a.field(pathCellX);
    a.field(pathCellY);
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
    a.field(pathFailures);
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
    a.field(terrainSpeedFactor);
    a.field(cellSpeedFactor);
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
    a.field(suppression);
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
    a.field(smokeScreens);
    a.field(smokeScreenCooldown);
    a.field(hasSmokeGenerator);
    a.field(smokeGeneratorOn);
    a.field(smokeInterval);
    for (std::size_t k = 0; k < UNIT_WEAPON_SLOTS; ++k) {
        a.field(weaponCount[k]);
        a.field(fireWhileButtoned[k]);
        a.field(inTurret[k]);
        a.field(maxElevation[k]);
        a.field(targetRangedIn[k]);
        a.field(weaponLose[k]);
        a.field(fireSoundPending[k]);
        a.field(aimTimer[k]);
        a.field(fireTimer[k]);
        a.field(emplaceTimer[k]);
        a.field(ammoCount[k]);
        a.field(burstActive[k]);
        a.field(burstTimer[k]);
        a.field(burstRounds[k]);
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
    a.field(kills);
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
    a.field(paceLimit);
    a.field(dismountOnContact);
    a.field(pathType, "path type", PATH_SHORTEST, PATH_COVERED);
    a.field(rateOfFire, "rate of fire", ROF_FAST, ROF_SLOW);
    a.field(moveOrder);
    a.field(speedShare);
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
    a.field(hazardPenetration);
    a.field(hazardSoftDamage);
    a.field(revealTimer);
    a.field(commandRadius);
    a.field(engagementRangeSoft);
    a.field(engagementRangeHard);
    a.field(reportedObstacle);
    a.field(reportedFire);
    a.field(reportedIndirectFire);
    a.field(areaAmmoIndex, "ammunition", 0, UNIT_AMMO_KINDS - 1);
    a.field(areaRounds);
    a.field(areaTargetX);
    a.field(areaTargetY);
    a.field(areaSpotter, "observer level", 0, 2);
}
