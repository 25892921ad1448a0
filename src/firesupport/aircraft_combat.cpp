// Aircraft damage, the sight of its weapons, its arrival over the map, the wreck and its 3-D sounds.
#include "firesupport/aircraft.h"

#include "database/ammunition_type.h"
#include "database/weapon_type.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "screen/sound_table.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"
#include "terrain/daylight.h"

#include <algorithm>

namespace {

// Every engine and firing sound uses this fixed z, whatever the aircraft's altitude; only x and y
// follow the aircraft.
constexpr float kAirSoundHeight = -80.0f;

// What the weather leaves of a night sight's range.
float weatherShare(int visibility)
{
    // Codes other than the three listed keep the full range. For example, a night vision of 2000
    // under VISIBILITY_MEDIUM leaves 800.
    switch (visibility) {
    case VISIBILITY_HIGH: return 0.7f;
    case VISIBILITY_MEDIUM: return 0.4f;
    case VISIBILITY_LOW: return 0.1f;
    default: return 1.0f;
    }
}

// Ids at or below 0, or past the end of the table, give an empty sound. Callers test for that
// before playing, so table entry 0 is never played.
FMOD::Sound soundSample(const World& world, int soundId)
{
    if (soundId <= 0 || soundId >= static_cast<int>(world.soundTable.size()))
        return {};
    return world.soundTable[static_cast<std::size_t>(soundId)];
}

}  // namespace

// The loss branch runs once the total reaches maxDamagePoints, or at once when damage is exactly
// -1, whatever the total.
void Aircraft::takeHit(int damageType, float damage, const Projectile* attacker, World& world)
{
    // For damage below 1, including the -1 that forces a loss, reduced stays 0, so only the 10
    // added below can score a point.
    float reduced = 0.0f;
    const int whole = static_cast<int>(damage);
    // This takes off between 0 and half the whole damage. Damage 35 subtracts rand % 18, leaving
    // 18 to 35.
    if (whole > 0)
        reduced = damage - static_cast<float>(platform::rand() % (whole / 2 + 1));
    const std::array<float, 3> plates = armour();
    const float plate = damageType >= 0 && damageType < 3 ? plates[static_cast<std::size_t>(damageType)] : 0.0f;
    // The armour plate of the damage type comes off, then points are counted in tens. For example,
    // reduced 25 with plate 5 gives (25+10-5)/10 = 3. A plate of reduced+10 or more scores
    // nothing.
    const int points = std::max(static_cast<int>(reduced + 10.0f - plate), 0) / 10;
    damagePoints += static_cast<float>(points);
    // The damage state is set before the weapon values are refreshed, because the sight ranges
    // read damageState. Both speeds are then rescaled by damageFactor.
    updateDamageState();
    refreshWeaponValues(world);
    cruiseSpeed = maxSpeed * damageFactor() * kWorldUnitsPerMetre;
    slowSpeed = hoverSpeed * damageFactor() * kWorldUnitsPerMetre;
    if (damage != -1.0f && damagePoints < static_cast<float>(maxDamagePoints))
        return;
    if (goingDown)
        return;  // already falling: its loss was counted
    // The firer's unit is credited here. The goingDown return above keeps a second fatal hit from
    // counting again.
    if (attacker && attacker->firerUnit)
        attacker->firerUnit->kills += 1;
    if (side == SIDE_A) {
        world.postMessage(platform::format("%1 going down!", name), MESSAGE_COLOR_RED, cellX, cellY);
        world.addMapPing(MESSAGE_COLOR_RED, static_cast<float>(cellX), static_cast<float>(cellY));
    }
    // Only the aircraft hit goes down; it trails the smoke of a falling aircraft.
    goingDown = 1;
    // leaveTrail tests trail before trail2, so trail is cleared to let the falling smoke show.
    // updateDamageState will not set trail again while trail2 is set.
    trail = 0;
    trail2 = 1;
}

void Aircraft::updateDamageState()
{
    // The threshold uses integer halving: with maxDamagePoints 7 it is 3, so 4 points already
    // count as heavy.
    if (damagePoints > static_cast<float>(maxDamagePoints / 2)) {
        damageState = AIRCRAFT_DAMAGE_HEAVY;
        if (!trail2)
            trail = 1;
    } else if (damagePoints > 0.0f) {
        damageState = AIRCRAFT_DAMAGE_LIGHT;
    } else {
        damageState = AIRCRAFT_DAMAGE_NONE;
    }
}

// The aircraft takes the slot with the longest sight range, and on a tie the larger thermal
// factor. With no ranged slot it stays at range 0 and factor 100. Example: night vision 1000,
// light damage, VISIBILITY_HIGH gives range 1000/2*0.7 = 350, sightFactor about 0.29, and thermal
// factor 1000/40/2 = 12.5.
void Aircraft::refreshWeaponValues(World& world)
{
    sightRange = 0.0f;
    thermalFactor = 0.0f;
    sightFactor = 100.0f;
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
        slotSightRange[slot] = 0.0f;
        slotThermalFactor[slot] = 0.0f;
        slotSightFactor[slot] = 100.0f;
        if (!weapons[slot])
            continue;
        const float nightVision = weapons[slot]->nightVision;
        slotSightRange[slot] = nightVision;
        // Thermal imaging needs an undamaged aircraft and a night vision at least the world's
        // minimum. Otherwise the divisor doubles to 40.
        const bool thermal = damageState == AIRCRAFT_DAMAGE_NONE && world.thermalImagingMinRange <= nightVision;
        slotThermalFactor[slot] = nightVision / (thermal ? 20.0f : 40.0f);
        if (nightVision != 0.0f) {
            float range = nightVision;
            if (damageState == AIRCRAFT_DAMAGE_LIGHT)
                range /= 2.0f;
            else if (damageState == AIRCRAFT_DAMAGE_HEAVY)
                range = 0.0f;
            range *= weatherShare(world.visibility);
            slotSightRange[slot] = range;
            if (range != 0.0f)
                slotSightFactor[slot] = 100.0f / range;
        }
        if (slotThermalFactor[slot] != 0.0f) {
            if (damageState == AIRCRAFT_DAMAGE_LIGHT)
                slotThermalFactor[slot] /= 2.0f;
            else if (damageState == AIRCRAFT_DAMAGE_HEAVY)
                slotThermalFactor[slot] = 0.0f;
        }
        const bool better = slotSightRange[slot] > sightRange ||
                            (slotSightRange[slot] == sightRange && slotThermalFactor[slot] > thermalFactor);
        if (better) {
            sightRange = slotSightRange[slot];
            thermalFactor = slotThermalFactor[slot];
            sightFactor = sightRange > 0.0f ? 100.0f / sightRange : 100.0f;
        }
    }
}

// Every call restarts the five blinks. The message and ping come only once until arrive clears
// reportedTakingFire.
void Aircraft::reportTakingFire(bool report, World& world)
{
    blinkCount = 5;
    if (!report || reportedTakingFire)
        return;
    reportedTakingFire = 1;
    world.postMessage(platform::format("%1 taking fire!", name), MESSAGE_COLOR_RED, cellX, cellY);
    world.addMapPing(MESSAGE_COLOR_RED, static_cast<float>(cellX), static_cast<float>(cellY));
}

// The aircraft is snapped to the centre of its cell. Its own side sees it fully, and its old
// targets are dropped.
void Aircraft::arrive(World& world)
{
    posX = cellCentre(cellX);
    posY = cellCentre(cellY);
    onMission = 1;
    prevX = posX;
    prevY = posY;
    reservedFloat = 0.0f;
    // prev was just set equal to pos, so this pass gives a zero engine velocity.
    updateSounds(world, 0.01f);
    if (side == SIDE_A) {
        seenBySideA = 1;
        sideAKnowledge = 1.0f;
    } else if (side == SIDE_B) {
        seenBySideB = 1;
        sideBKnowledge = 1.0f;
    }
    targetUnit = nullptr;
    targetAircraft = nullptr;
    // The old channel is stopped first, because startEngineSound overwrites engineChannel.
    stopEngineSound();
    startEngineSound(world);
    // The flag is cleared so that the incoming message is posted once. Only side A sees it.
    if (isLeader) {
        isLeader = 0;
        if (side == SIDE_A)
            world.postMessage("Incoming aircraft!", MESSAGE_COLOR_GREEN, cellX, cellY);
    }
    reportedTakingFire = 0;
    breakOff = 0;
}

// The engine loop, paused until side A sees the aircraft, from a random point of the loop.
void Aircraft::startEngineSound(World& world)
{
    // The engine sample is chosen by the offset moveSoundId from SOUND_ID_ENGINE_BASE.
    const FMOD::Sound engine = soundSample(world, SOUND_ID_ENGINE_BASE + moveSoundId);
    if (!engine || !world.fmodSystem)
        return;
    // The sound starts paused; updateSounds unpauses it only while side A sees the aircraft.
    soundResult = world.fmodSystem.playSound(engine, true, &engineChannel);
    const FMOD_VECTOR position{posX, posY, kAirSoundHeight};
    const FMOD_VECTOR still{};
    soundResult = engineChannel.set3DAttributes(&position, &still);
    unsigned int length = 0;
    soundResult = engine.getLength(&length);
    // A sound whose length reads as 0 starts at its beginning.
    const unsigned int start = length > 0 ? static_cast<unsigned int>(platform::rand()) % length : 0;
    soundResult = engineChannel.setPosition(start);
    world.attachToChannelGroup(engineChannel);
}

// Emptying the handle makes the engine test in updateSounds skip it afterwards.
void Aircraft::stopEngineSound()
{
    if (!engineChannel)
        return;
    soundResult = engineChannel.stop();
    engineChannel = {};
}

// The wreck sprite gets the heading once, so it keeps its last heading. drawScale 0.7 later
// darkens the body drawn out of play.
void Aircraft::wreck()
{
    goingDown = 1;
    movingToPosition = 0;
    if (wreckSprite) {
        currentSprite = wreckSprite.get();
        currentSprite->setAngle(heading);
    }
    drawScale = 0.7f;
    stopEngineSound();
}

// The firing sounds wait until side A sees the aircraft; the engine is heard only then.
void Aircraft::updateSounds(World& world, float dt)
{
    const FMOD_VECTOR position{posX, posY, kAirSoundHeight};
    // A zero dt gives zero velocity instead of dividing by it.
    const FMOD_VECTOR velocity =
        dt > 0.0f ? FMOD_VECTOR{(posX - prevX) / dt, (posY - prevY) / dt, 0.0f} : FMOD_VECTOR{};
    const FMOD_VECTOR still{};
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
        // An unseen slot's flag is left set, so its shot plays once side A sees the aircraft. A
        // shot with no sample is still cleared.
        if (!fireSoundPending[slot] || !seenBySideA)
            continue;
        const AmmunitionType* fired = ammoRecord(static_cast<int>(slot), burstAmmoIndex[slot]);
        const FMOD::Sound shot = fired ? soundSample(world, fired->firingSound) : FMOD::Sound{};
        if (shot && world.fmodSystem) {
            FMOD::Channel& channel = weaponChannels[slot];
            // The shot starts paused and is placed before unpausing, so it is first heard at the
            // aircraft's position.
            soundResult = world.fmodSystem.playSound(shot, true, &channel);
            soundResult = channel.set3DAttributes(&position, &still);
            world.attachToChannelGroup(channel);
            soundResult = channel.setPaused(false);
        }
        fireSoundPending[slot] = 0;
    }
    if (engineChannel) {
        soundResult = engineChannel.set3DAttributes(&position, &velocity);
        soundResult = engineChannel.setPaused(!seenBySideA);
    }
    // prev is updated only after the velocity above, so the next call's velocity covers exactly
    // one step.
    prevX = posX;
    prevY = posY;
    reservedFloat = 0.0f;
}
