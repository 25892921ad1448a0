// A unit's per-frame step: its timers, tiredness, weapons' reloads, icon blinks, smoke generator, turret sweep and a turret tossed off a wreck.
#include "simulation/unit.h"

#include "platform/random.h"
#include "screen/cell_effect.h"
#include "screen/particle.h"
#include "screen/sprite_effect.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/heading_turn.h"
#include "simulation/identification_level.h"
#include "simulation/obstacle.h"
#include "simulation/unit_movement.h"
#include "terrainsets/season.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The per-frame step of a unit, apart from the drive itself (unit_movement.cpp).

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kSpottedDecay = 0.0167f;  // of a spotting timer per game second
constexpr float kScanPause = 2.0f;        // seconds of rest before the turret sweeps
constexpr float kAlertColourSeconds = 0.2f;
constexpr float kBlinkSeconds = 0.4f;
constexpr std::size_t kAlertColour = 12;  // World::colourTable entry of a reporting icon
constexpr float kGeneratorInterval = 10.0f;
constexpr int kGeneratorSmoke = 50;

float countDown(float timer, float dt) { return timer != 0.0f ? std::max(timer - dt, 0.0f) : timer; }

// The enemy's spotting timer: full while the enemy sees the unit, running out after.
void updateSpottingTimers(Unit& unit, float dt)
{
    const bool seen = unit.ownerIsSideA ? unit.visibleToSideB != 0 : unit.visibleToSideA != 0;
    float& timer = unit.ownerIsSideA ? unit.spottedTimerB : unit.spottedTimerA;
    if (seen) {
        unit.flashLocated = 0;
        timer = 1.0f;
    } else {
        timer = countDown(timer, dt * kSpottedDecay);
    }
}

// Out of the enemy's sight, the enemy forgets what the unit is once it has moved from
// where it was last seen (or climbed into a vehicle).
void forgetIdentification(Unit& unit)
{
    if (unit.spottedTimerA == 0.0f) {
        const bool moved = unit.side == SIDE_B_PASSENGER || unit.lastSeenByAX != unit.pathCellX ||
                           unit.lastSeenByAY != unit.pathCellY;
        if (unit.identifiedBySideA != IDENTIFICATION_UNKNOWN && moved) {
            unit.identifiedBySideA = IDENTIFICATION_UNKNOWN;
            unit.updateSpriteState();
        }
    } else if (unit.spottedTimerB == 0.0f && unit.identifiedBySideB != IDENTIFICATION_UNKNOWN) {
        if (unit.side == SIDE_A_PASSENGER || unit.lastSeenByBX != unit.pathCellX || unit.lastSeenByBY != unit.pathCellY)
            unit.identifiedBySideB = IDENTIFICATION_UNKNOWN;
    }
}

void recoverMoraleAndNerve(Unit& unit, float dt)
{
    if (unit.suppression == 0.0f) {
        if (unit.morale < unit.moraleCeiling)
            unit.morale = std::min(unit.morale + dt * 0.2f * (unit.moraleCeiling / 100.0f), unit.moraleCeiling);
        if (unit.unbuttonTimer != 0.0f) {
            unit.unbuttonTimer -= dt;
            if (unit.unbuttonTimer <= 0.0f) {
                unit.buttonedUp = 0;
                unit.viewArc = 45.0f;
                unit.scanArc = 45.0f;
                unit.unbuttonTimer = 0.0f;
            }
        }
        return;
    }
    unit.morale = std::max(unit.morale - dt * unit.suppression * 0.001f, 0.0f);
    float rate = (unit.morale / 100.0f) * 1.666f * 1.666f + 1.666f;
    rate = rate - (unit.fatigue / 100.0f) * rate * 0.5f;
    if (unit.menStart != 0)
        rate = rate * static_cast<float>(unit.men) / static_cast<float>(unit.menStart);
    unit.suppression = std::max(unit.suppression - rate * dt, 0.0f);
}

float temperatureFactor(const World& world)
{
    if (world.temperature < 0 || world.temperature >= static_cast<int>(world.temperatureFactors.size()))
        return 1.0f;
    return world.temperatureFactors[static_cast<std::size_t>(world.temperature)];
}

// Troops on foot tire while they move, the more so under fire, at a run and in heat or
// cold, and rest while they stand.
void tireOrRest(Unit& unit, float dt, const World& world)
{
    if (unit.isVehicle)
        return;
    if (unit.moving) {
        float gain = dt * 0.02f * unit.speedRatio;
        gain = gain * (unit.suppression / 100.0f) * 3.0f + gain;
        if (unit.moveOrder == ORDER_FAST)
            gain *= 4.0f;
        gain *= temperatureFactor(world);
        unit.fatigue = std::min(unit.fatigue + gain - (unit.training / 100.0f) * gain * 0.5f, 100.0f);
    } else if (unit.fatigue > 0.0f) {
        const float rest = dt * 0.12f - (unit.suppression / 100.0f) * dt * 0.12f;
        unit.fatigue = std::max(unit.fatigue - rest, unit.fatigueFloor);
    }
}

// Weapons reload and set up more slowly on the move, under fire and when damaged; any
// motion undoes the setting up.
void runWeaponTimers(Unit& unit, float dtWeapons, float dtGame)
{
    float dt = dtWeapons;
    if (!unit.isVehicle && unit.moving) {
        dt = dt - unit.speedShare * dt * 0.666f;
        if (unit.obstacleCrossing != 0)
            dt *= 0.5f;
    }
    dt = dt - (unit.suppression / 100.0f) * dt * 0.75f;
    if (unit.damageState == DAMAGE_LIGHT)
        dt = dt - 0.25f * dt;
    else if (unit.damageState == DAMAGE_HEAVY)
        dt = dt - 0.5f * dt;
    dt = std::max(dt, 0.0f);
    const bool unsteady = (!unit.isVehicle && unit.moving) || (unit.isVehicle && unit.speed != 0.0f) ||
                          (unit.isWheeled && unit.turning);
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        if (!unit.weapons[slot])
            continue;
        unit.fireTimer[slot] = countDown(unit.fireTimer[slot], dt);
        unit.emplaceTimer[slot] = unsteady ? unit.weapons[slot]->emplaceDelay : countDown(unit.emplaceTimer[slot], dt);
        unit.muzzleFlashTimer[slot] = countDown(unit.muzzleFlashTimer[slot], dtGame);
    }
    if (unit.muzzleSignature > 1.0f)
        unit.muzzleSignature = std::max(unit.muzzleSignature - dtGame * 0.05f, 1.0f);
}

void setIconColour(Unit& unit, platform::Colorf colour)
{
    if (unit.iconSprite)
        unit.iconSprite->setColor(colour);
}

// After an event report the icon flashes in the alert colour, a blink every 0.4 s of
// real time.
void blinkIcon(Unit& unit, float dtReal, const World& world)
{
    if (unit.blinkCount == 0)
        return;
    const platform::Colorf own = sideColour(world, unit.ownerIsSideA != 0);
    unit.blinkTimer += dtReal;
    if (unit.blinkTimer < kAlertColourSeconds) {
        setIconColour(unit, world.colourTable[kAlertColour]);
    } else {
        setIconColour(unit, own);
        if (unit.blinkTimer >= kBlinkSeconds) {
            unit.blinkCount = std::max(unit.blinkCount - 1, 0);
            unit.blinkTimer = 0.0f;
        }
    }
    if (unit.blinkCount == 0) {
        setIconColour(unit, own);
        unit.blinkTimer = 0.0f;
    }
}

void runHousekeepingTimers(Unit& unit, float dtGame, float dtReal, const World& world)
{
    for (std::size_t slot = 0; slot < UNIT_WAYPOINT_SLOTS && unit.waypoints[slot].type != ORDER_NONE; ++slot)
        unit.waypointDelays[slot] = countDown(unit.waypointDelays[slot], dtGame);
    unit.pathRetryTimer = countDown(unit.pathRetryTimer, dtGame);
    unit.revealTimer = countDown(unit.revealTimer, dtGame);
    blinkIcon(unit, dtReal, world);
}

// A point at the given distance from the unit along a heading.
void pointFrom(const Unit& unit, float heading, float reach, float& x, float& y)
{
    x = unit.posX + std::sin(heading * kDegreesToRadians) * reach;
    y = unit.posY - std::cos(heading * kDegreesToRadians) * reach;
}

void runSmokeGenerator(Unit& unit, float dt, World& world)
{
    if (unit.smokeGeneratorOn && (!world.computerOpponent || unit.side == SIDE_A || unit.moving)) {
        unit.smokeInterval -= dt;
        if (unit.smokeInterval <= 0.0f) {
            world.setCellEffect(CELLEFFECT_SMOKE, false, unit.cellX, unit.cellY, kGeneratorSmoke,
                                smokeKnownToSide(unit), 0.0f);
            unit.smokeInterval = kGeneratorInterval;
        }
    }
    if (unit.smokeGeneratorOn && unit.visibleToSideA && unit.identifiedBySideA == IDENTIFICATION_FULL) {
        unit.puffTimer += dt;
        if (unit.puffTimer >= unit.puffInterval) {
            unit.puffTimer = 0.0f;
            float x = 0.0f;
            float y = 0.0f;
            pointFrom(unit, wrapHeading(unit.hullHeading + 180.0f), 5.0f, x, y);
            world.spawnSpriteEffect(SPRITE_EFFECT_SMOKE_PUFF, x, y, 1.0f, 1.0f);
        }
    }
    unit.smokeScreenCooldown = countDown(unit.smokeScreenCooldown, dt);
}

// The heading the idle turret sweeps to: the middle of its arc, or with a scanning turret
// the edge of the arc its sweep goes to, turning about at each edge.
float sweepHeading(Unit& unit)
{
    if (!unit.turretScanning)
        return wrapHeading(unit.hullHeading - unit.scanLimitLeft * 0.5f + unit.scanLimitRight * 0.5f);
    auto edge = [&unit](int state) {
        return wrapHeading(state == TURRET_SCAN_LEFT ? unit.hullHeading - unit.scanLimitLeft : unit.hullHeading + unit.scanLimitRight);
    };
    if (angleDifference(unit.turretHeading, edge(unit.scanState)) < 1.0f)
        unit.scanState = unit.scanState == TURRET_SCAN_LEFT ? TURRET_SCAN_RIGHT : TURRET_SCAN_LEFT;
    return edge(unit.scanState);
}

void turnTurret(Unit& unit, float dt)
{
    if (!unit.hasTurret) {
        unit.turretHeading = unit.hullHeading;
        return;
    }
    const bool breachingMines = unit.obstacleCrossing == OBSTACLE_MINES && unit.moving;
    if (!unit.targetUnit && !unit.targetAircraft && !breachingMines) {
        if (unit.scanTimer != 0.0f && unit.scanState == TURRET_SCAN_NONE) {
            unit.scanTimer -= dt;
            if (unit.scanTimer <= 0.0f) {
                unit.scanTimer = 0.0f;
                unit.scanState = platform::rand() % 2 == 0 ? TURRET_SCAN_RIGHT : TURRET_SCAN_LEFT;
            }
        }
    } else {
        unit.scanState = TURRET_SCAN_NONE;
        unit.scanTimer = kScanPause;
        // The gun points away from the mines it is pushing through.
        if (breachingMines)
            unit.desiredTurretHeading = wrapHeading(unit.hullHeading + 180.0f);
    }
    if (unit.scanState != TURRET_SCAN_NONE)
        unit.desiredTurretHeading = sweepHeading(unit);
    if (unit.desiredTurretHeading != unit.turretHeading) {
        const float rate =
            unit.scanState == TURRET_SCAN_NONE ? unit.turretTraverseRate * unit.damageFactor() : unit.scanTurnRate;
        turnTowards(unit.turretHeading, unit.desiredTurretHeading, rate * dt);
    }
    if (angleDifference(unit.turretHeading, unit.desiredTurretHeading) >= 1.0f)
        unit.scanTimer = kScanPause;
    else
        unit.turretHeading = unit.desiredTurretHeading;
}

// A turret blown off a wreck spins, flies and falls, trailing smoke, and lands with a
// puff where the player can see it.
void tossTurret(Unit& unit, float dt, World& world)
{
    unit.turretHeading += unit.spinDirection ? -unit.spinRate * dt : unit.spinRate * dt;
    unit.turretHeading = wrapHeading(unit.turretHeading);
    unit.tossOffsetX += std::sin(unit.tossAngle * kDegreesToRadians) * dt * 6.0f;
    unit.tossOffsetY -= std::cos(unit.tossAngle * kDegreesToRadians) * dt * 6.0f;
    unit.tossHeight += dt * unit.tossSpeed;
    unit.tossSpeed -= dt * 20.0f;
    float x = unit.posX + unit.tossOffsetX;
    float y = unit.posY + unit.tossOffsetY;
    if (unit.turretPivotDistance != 0.0f) {
        const float pivot = wrapHeading(unit.turretPivotBearing + unit.hullHeading) * kDegreesToRadians;
        x += std::sin(pivot) * unit.turretPivotDistance;
        y -= std::cos(pivot) * unit.turretPivotDistance;
    }
    unit.tossParticleTimer -= dt;
    if (unit.tossParticleTimer <= 0.0f) {
        unit.tossParticleTimer = 0.25f;
        const float heading = static_cast<float>(platform::rand() % 360);
        const float speed = static_cast<float>(platform::rand() % 10 + 10);
        world.spawnParticle(x, y, heading, speed, PARTICLE_BURNING_DEBRIS);
    }
    if (unit.tossHeight > 0.0f)
        return;
    unit.tossHeight = 0.0f;
    unit.turretFlying = 0;
    if (unit.visibleToSideA) {
        const int effect = world.terrain == SEASON_DESERT ? SPRITE_EFFECT_DUST_CLOUD : SPRITE_EFFECT_SMOKE_PUFF;
        world.spawnSpriteEffect(effect, x, y, 1.0f, 1.0f);
    }
}

// Where the enemy last saw the unit: the cell it is making for.
void noteLastSeenCell(Unit& unit)
{
    if (unit.side == SIDE_A) {
        if (unit.visibleToSideB) {
            unit.lastSeenByBX = unit.pathCellX;
            unit.lastSeenByBY = unit.pathCellY;
        }
    } else if (unit.visibleToSideA) {
        unit.lastSeenByAX = unit.pathCellX;
        unit.lastSeenByAY = unit.pathCellY;
        unit.lastSeenByAPosX = unit.posX;
        unit.lastSeenByAPosY = unit.posY;
    }
}

}  // namespace

void Unit::update(float dtGame, float dtReal, World& world)
{
    // A hazard a halt set off between frames (Unit::hazardPenetration) waits for this
    // frame's end, where every cell entry's is resolved.
    speedLastFrame = 0.0f;
    updateSpottingTimers(*this, dtGame);
    forgetIdentification(*this);
    hitLabelTimer = countDown(hitLabelTimer, dtReal);
    // A crew guiding a wire-guided missile does nothing else with its weapons.
    const float dtWeapons = guidingMissile && !guidingFireAndForget ? 0.0f : dtGame;
    if (operational) {
        recoverMoraleAndNerve(*this, dtGame);
        tireOrRest(*this, dtGame, world);
        updateEffectiveness();
    }
    runWeaponTimers(*this, dtWeapons, dtGame);
    if (operational) {
        runHousekeepingTimers(*this, dtGame, dtReal, world);
        runSmokeGenerator(*this, dtGame, world);
        driveUnit(*this, dtGame, world);
        turnTurret(*this, dtGame);
        noteLastSeenCell(*this);
        runTransfers(dtGame, world);
        playEngineSound(dtGame, world);
    } else if (isVehicle && turretFlying) {
        tossTurret(*this, dtGame, world);
    }
    prevPosX = posX;
    prevPosY = posY;
}
