#include "simulation/unit.h"

#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/world.h"
#include "terrain/map_grid.h"

namespace {

const std::string kFile = "battle.sav";
constexpr std::size_t kReplaySampleBytes = 6;

bool isSideCode(int side)
{
    return side == SIDE_NONE || side == SIDE_A || side == SIDE_A_PASSENGER || side == SIDE_B ||
           side == SIDE_B_PASSENGER;
}

bool isAmmoKind(int kind) { return kind >= 0 && kind < UNIT_AMMO_KINDS; }

void requireValid(bool valid, const std::string& what)
{
    if (!valid)
        savedBattleFault(kFile, what);
}

int idOf(const Unit* unit) { return unit ? unit->id : 0; }
int idOf(const Aircraft* plane) { return plane ? plane->id : 0; }

}  // namespace

// Fields 1 to 8: what the pictures are rebuilt from.
template <class A>
void Unit::leadingFields(A& a)
{
    a.field(hullHeading);
    a.field(turretHeading);
    a.field(desiredHullHeading);
    a.field(desiredTurretHeading);
    a.field(unitTypeId);
    a.field(isVehicle);
    a.field(isTracked);
    a.field(isWheeled);
    a.field(hasTurret);
    a.field(isFortification);
    a.field(isGun);
    a.field(isMortar);
    a.field(men);
    a.field(menStart);
    a.field(identifiedBySideA);
    a.field(identifiedBySideB);
    a.field(moving);
    a.field(side);
    a.field(ownerIsSideA);
}

// Fields 12 to 90.
template <class A>
void Unit::mainFields(A& a)
{
    a.field(cellCentreOffset);
    a.field(cellX);
    a.field(cellY);
    a.field(sightHeight);
    a.field(posX);
    a.field(posY);
    a.field(reservedA);
    a.field(reservedB);
    a.field(destX);
    a.field(destY);
    a.field(stepTargetX);
    a.field(stepTargetY);
    a.field(prevPosX);
    a.field(prevPosY);
    a.field(reservedD);
    for (std::size_t i = 0; i < UNIT_WAYPOINT_SLOTS; ++i) {
        a.field(waypoints[i].type);
        a.field(waypoints[i].x);
        a.field(waypoints[i].y);
        a.field(waypointDelays[i]);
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
    a.field(reservedFactor);
    a.field(blinkTimer);
    a.field(blinkCount);
    a.field(reservedC);
    a.field(wreckShade);
    a.field(visibleToSideA);
    a.field(visibleToSideB);
    a.field(spottedTimerA);
    a.field(spottedTimerB);
    a.field(id);
    a.field(formationId);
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
    a.field(moraleState);
    a.field(pendingMoraleState);
    a.field(relocatePending);
    a.field(damagePoints);
    a.field(damageState);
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
        a.field(burstAmmoIndex[k]);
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
    a.field(coverState);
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
    a.field(pathType);
    a.field(rateOfFire);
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
    a.field(areaAmmoIndex);
    a.field(areaRounds);
    a.field(areaTargetX);
    a.field(areaTargetY);
    a.field(areaSpotter);
}

void Unit::save(platform::BinaryWriter& out)
{
    leadingFields(out);
    out.write(static_cast<std::uint8_t>(plowSprite ? 1 : 0));
    const platform::Colorf tint = iconSprite ? iconSprite->getColor() : platform::Colorf::white();
    for (const float channel : {tint.r, tint.g, tint.b, tint.a})
        out.write(channel);
    for (const SpritePtr& flash : muzzleFlashSprites) {
        if (flash)
            out.write(flash->getAngle());
    }
    mainFields(out);
    out.write(static_cast<std::int32_t>(replayTrack.size()));
    for (ReplaySample& sample : replayTrack)
        sample.fields(out);
}

std::unique_ptr<Unit> Unit::load(World& world, platform::BinaryReader& in)
{
    auto unit = std::make_unique<Unit>();
    unit->leadingFields(in);
    std::uint8_t plough = 0;
    in.read(plough);
    requireComplete(in, kFile);
    const UnitType* type = unitTypeOf(world, unit->unitTypeId);
    if (!type)
        savedBattleFault(kFile, platform::format("unit type %1 does not exist", unit->unitTypeId));
    requireValid(isSideCode(unit->side), platform::format("a unit has side %1", unit->side));
    const int men = unit->men;
    const int menStart = unit->menStart;
    requireValid(men >= 0 && men <= kMaxMen && menStart >= 0 && menStart <= kMaxMen,
                 platform::format("a unit has %1 of %2 men", men, menStart));
    // Only a type built with a mine plough has the pictures of one.
    requireValid(plough == 0 || type->hasPlow,
                 platform::format("a unit of type %1 carries a mine plough its type does not have", unit->unitTypeId));

    unit->buildPictures(world, *type, plough != 0);
    platform::Colorf tint;
    for (float* channel : {&tint.r, &tint.g, &tint.b, &tint.a})
        in.read(*channel);
    if (unit->iconSprite)
        unit->iconSprite->setColor(tint);
    unit->defiladeSprite = type->defiladeSprite;
    unit->buildWeapons(world, *type);
    for (SpritePtr& flash : unit->muzzleFlashSprites) {
        if (flash)
            flash->setAngle(in.readOr(0.0f));
    }
    unit->mainFields(in);
    requireComplete(in, kFile);

    const int id = unit->id;
    requireValid(id > 0 && id <= world.lastId, platform::format("unit id %1 was never given", id));
    if (unit->standsOnMap())
        requireOnMap(world, unit->cellX, unit->cellY, kFile, platform::format("unit %1", id));
    requireValid(unit->formationId >= -1, platform::format("unit %1 has formation %2", id, unit->formationId));
    for (const WaypointSlot& waypoint : unit->waypoints)
        requireValid(waypoint.type >= ORDER_NONE && waypoint.type <= ORDER_UNLOAD,
                     platform::format("unit %1 has a waypoint of type %2", id, waypoint.type));
    for (const std::int32_t kind : unit->burstAmmoIndex)
        requireValid(isAmmoKind(kind), platform::format("unit %1 fires ammunition %2", id, kind));
    requireValid(isAmmoKind(unit->areaAmmoIndex),
                 platform::format("unit %1 fires ammunition %2", id, unit->areaAmmoIndex));

    const int samples = readCount(in, kFile, "replay samples", kReplaySampleBytes);
    unit->replayTrack.resize(static_cast<std::size_t>(samples));
    for (ReplaySample& sample : unit->replayTrack)
        sample.fields(in);
    requireComplete(in, kFile);

    unit->aiRemount = world.computerOpponent && !unit->ownerIsSideA && world.forceTypeB != 2 &&
                              (world.mission == MISSION_MEETING || world.mission == MISSION_DEFEND)
                          ? 1
                          : 0;
    unit->updateSpriteState();
    return unit;
}

void Unit::saveLinks(platform::BinaryWriter& out) const
{
    out.write(static_cast<std::int32_t>(formation ? formation->id : -1));
    for (const int linked : {idOf(carriedPassenger), idOf(targetUnit), idOf(targetAircraft), idOf(mountTarget),
                             idOf(contactUnit), idOf(contactAircraft)})
        out.write(static_cast<std::int32_t>(linked));
}

void Unit::loadLinks(World& world, platform::BinaryReader& in)
{
    const auto nextId = [&in] { return in.readOr<std::int32_t>(0); };
    const int formationNumber = nextId();
    formation = formationNumber >= 0 ? world.formationAt(formationNumber, ownerIsSideA ? SIDE_A : SIDE_B) : nullptr;
    carriedPassenger = world.unitAt(nextId());
    targetUnit = world.unitAt(nextId());
    targetAircraft = world.aircraftAt(nextId());
    mountTarget = world.unitAt(nextId());
    contactUnit = world.unitAt(nextId());
    contactAircraft = world.aircraftAt(nextId());
    requireComplete(in, kFile);
}
