// Aircraft records of the battle file: the fields in their order, the pictures and weapons rebuilt, the target links.
#include "firesupport/aircraft.h"

#include "database/aircraft_type.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

namespace {

void requireValid(bool valid, const std::string& what)
{
    if (!valid)
        savedBattleFault(BATTLE_STATE_FILE, what);
}

}  // namespace

// Fields 1 to 5.
template <class A>
void Aircraft::leadingFields(A& a)
{
    a.field(typeId);
    a.field(side);
    a.field(phase);
    a.field(isSideA);
    a.field(hasRotor);
}

// Fields 13 to 106.
template <class A>
void Aircraft::mainFields(A& a)
{
    a.field(prevX);
    a.field(prevY);
    a.field(reservedFloat);
    a.field(id);
    a.field(cellX);
    a.field(cellY);
    a.field(heightAboveGround);
    a.field(posX);
    a.field(posY);
    a.field(lastSeenX);
    a.field(lastSeenY);
    a.field(muzzleSignature);
    a.field(entryX);
    a.field(entryY);
    a.field(position1X);
    a.field(position1Y);
    a.field(target1X);
    a.field(target1Y);
    a.field(hoverHeight1);
    a.field(position2X);
    a.field(position2Y);
    a.field(target2X);
    a.field(target2Y);
    a.field(hoverHeight2);
    a.field(legDistance);
    a.field(legFlown);
    a.field(maxSpeed);
    a.field(hoverSpeed);
    a.field(cruiseSpeed);
    a.field(slowSpeed);
    a.field(speed);
    a.field(turnRate);
    a.field(acceleration);
    a.field(accelerationPx);
    a.field(heading);
    a.field(desiredHeading);
    a.field(size);
    a.field(width);
    a.field(length);
    a.field(height);
    a.field(isHelicopter);
    a.field(attackArc);
    a.field(blinkTimer);
    a.field(blinkCount);
    a.field(drawScale);
    a.field(altitude);
    a.field(rotorRotation);
    a.field(inPlay);
    a.field(crashed);
    a.field(goingDown);
    a.field(reservedInt);
    a.field(onMission);
    a.field(seenBySideA);
    a.field(seenBySideB);
    a.field(sideAKnowledge);
    a.field(sideBKnowledge);
    a.field(guidingMissile);
    a.field(guidedFireAndForget);
    a.field(training);
    a.field(morale);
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
        a.field(burstRounds[slot]);
        a.field(burstAmmoIndex[slot]);
        a.field(ammoCount[slot]);
    }
    a.field(arrivalDelay);
    a.field(movingToPosition);
    a.field(battlePosition);
    a.field(name);
    a.field(altitudeAbs);
    a.field(targetAltitude);
    a.field(trail);
    a.field(trailTimer);
    a.field(trailInterval);
    a.field(trail2);
    a.field(trail2Timer);
    a.field(trail2Interval);
    a.field(holdForGuidance);
    a.field(returning);
    a.field(returnHeading);
    a.field(hoverHeight);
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
    a.field(damageState);
    a.field(pointValue);
    a.field(isLeader);
    a.field(reportedTakingFire);
    a.field(breakOff);
}

void Aircraft::save(platform::BinaryWriter& out)
{
    leadingFields(out);
    const platform::Colorf tint = iconSprite ? iconSprite->getColor() : platform::Colorf::white();
    for (const float channel : {tint.r, tint.g, tint.b, tint.a})
        out.write(channel);
    out.write(currentSprite ? currentSprite->getAngle() : heading);
    const bool wrecked = currentSprite != nullptr && currentSprite == wreckSprite.get();
    out.write(static_cast<std::int32_t>(wrecked ? AIRCRAFT_SPRITE_WRECK : AIRCRAFT_SPRITE_BODY));
    for (const SpritePtr& weaponSprite : weaponSprites) {
        if (weaponSprite)
            out.write(weaponSprite->getAngle());
    }
    mainFields(out);
    out.write(static_cast<std::int32_t>(replayTrack.size()));
    for (ReplaySample& sample : replayTrack)
        sample.fields(out);
}

std::unique_ptr<Aircraft> Aircraft::load(platform::BinaryReader& in, World& world)
{
    auto aircraft = std::make_unique<Aircraft>();
    aircraft->leadingFields(in);
    platform::Colorf tint;
    for (float* channel : {&tint.r, &tint.g, &tint.b, &tint.a})
        in.read(*channel);
    const float spriteAngle = in.readOr(0.0f);
    const int spriteKind = in.readOr<std::int32_t>(0);
    requireComplete(in, BATTLE_STATE_FILE);
    const AircraftType* aircraftType = aircraft->type(world);
    requireRecord(aircraftType != nullptr, BATTLE_STATE_FILE, "aircraft type", aircraft->typeId);
    requireValid(aircraft->side == SIDE_A || aircraft->side == SIDE_B,
                 platform::format("an aircraft has side %1", aircraft->side));
    requireValid(spriteKind == AIRCRAFT_SPRITE_BODY || spriteKind == AIRCRAFT_SPRITE_WRECK,
                 platform::format("an aircraft shows sprite %1", spriteKind));

    aircraft->buildSprites(world, *aircraftType);
    aircraft->setIconColour(tint);
    if (spriteKind == AIRCRAFT_SPRITE_WRECK && aircraft->wreckSprite)
        aircraft->currentSprite = aircraft->wreckSprite.get();
    if (aircraft->currentSprite)
        aircraft->currentSprite->setAngle(spriteAngle);
    aircraft->buildWeapons(world, *aircraftType);
    for (SpritePtr& weaponSprite : aircraft->weaponSprites) {
        if (weaponSprite)
            weaponSprite->setAngle(in.readOr(0.0f));
    }
    aircraft->mainFields(in);
    requireComplete(in, BATTLE_STATE_FILE);

    const int id = aircraft->id;
    requireValid(id > 0 && id <= world.lastId, platform::format("aircraft id %1 was never given", id));
    const bool offMap = aircraft->cellX == -1 && aircraft->cellY == -1;
    requireValid(offMap || isOnMap(world, aircraft->cellX, aircraft->cellY),
                 platform::format("aircraft %1 is at cell %2, %3", id, aircraft->cellX, aircraft->cellY));
    requireValid(aircraft->phase >= AIRCRAFT_PHASE_INBOUND && aircraft->phase <= AIRCRAFT_PHASE_RETURNING,
                 platform::format("aircraft %1 is in phase %2", id, aircraft->phase));
    requireValid(aircraft->damageState >= AIRCRAFT_DAMAGE_NONE && aircraft->damageState <= AIRCRAFT_DAMAGE_HEAVY,
                 platform::format("aircraft %1 has damage state %2", id, aircraft->damageState));
    requireValid(aircraft->battlePosition == 1 || aircraft->battlePosition == 2,
                 platform::format("aircraft %1 holds battle position %2", id, aircraft->battlePosition));
    for (const int kind : aircraft->burstAmmoIndex)
        requireValid(kind >= 0 && kind < AIRCRAFT_AMMO_PER_SLOT,
                     platform::format("aircraft %1 fires ammunition %2", id, kind));

    const int samples = readCount(in, BATTLE_STATE_FILE, "aircraft replay samples", recordSize<ReplaySample>());
    aircraft->replayTrack.resize(static_cast<std::size_t>(samples));
    for (ReplaySample& sample : aircraft->replayTrack)
        sample.fields(in);
    requireComplete(in, BATTLE_STATE_FILE);

    aircraft->symbolSprite = aircraft->iconSprite.get();
    if (aircraft->onMission && !aircraft->crashed)
        aircraft->startEngineSound(world);
    return aircraft;
}

void Aircraft::saveTargetIds(platform::BinaryWriter& out) const
{
    out.write(static_cast<std::int32_t>(targetUnit ? targetUnit->id : 0));
    out.write(static_cast<std::int32_t>(targetAircraft ? targetAircraft->id : 0));
}

void Aircraft::loadTargetIds(platform::BinaryReader& in, World& world)
{
    const int unitId = in.readOr<std::int32_t>(0);
    const int aircraftId = in.readOr<std::int32_t>(0);
    targetUnit = unitId > 0 ? world.unitAt(unitId) : nullptr;
    targetAircraft = aircraftId > 0 ? world.aircraftAt(aircraftId) : nullptr;
}
