// Aircraft in flight: arrival, turning, speed, altitude, the helicopters' pop-up cycle and trails.
#include "firesupport/aircraft.h"

#include "platform/random.h"
#include "screen/sprite_effect.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/heading_turn.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kKnowledgeFade = 0.0167f;  // per game second: about a minute to forget
constexpr float kSignatureFade = 0.05f;    // per game second
constexpr float kMaskedHoverHeight = 8.0f;
constexpr float kClimbRate = 3.0f;       // height units per second of a helicopter
constexpr float kFallRate = 10.0f;       // of a shot-down aircraft
constexpr float kAltitudeFollow = 10.0f; // of the drawn height
constexpr std::size_t kAlertColour = 12;  // World::colourTable: the flash of a unit or aircraft under fire

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Moves value toward goal by at most step, without overshooting.
float approach(float value, float goal, float step)
{
    if (value < goal)
        return std::min(value + step, goal);
    return std::max(value - step, goal);
}

void fadeKnowledge(std::uint8_t seen, float& knowledge, float dt)
{
    knowledge = seen ? 1.0f : std::max(knowledge - dt * kKnowledgeFade, 0.0f);
}

}  // namespace

void Aircraft::move(float distanceFlown)
{
    posX += std::sin(radians(heading)) * distanceFlown;
    posY -= std::cos(radians(heading)) * distanceFlown;
}

bool Aircraft::update(float dtGame, float dtReal, World& world)
{
    // A helicopter's delay counts only once it is ordered to move.
    if (arrivalDelay > 0.0f && (!isHelicopter || movingToPosition)) {
        arrivalDelay -= dtGame;
        if (arrivalDelay <= 0.0f) {
            arrivalDelay = 0.0f;
            arrive(world);
        }
    }
    if (side == SIDE_A)
        fadeKnowledge(seenBySideB, sideBKnowledge, dtGame);
    else
        fadeKnowledge(seenBySideA, sideAKnowledge, dtGame);

    // Reloading halts while a command-guided missile is steered, and slows with damage.
    float weaponStep = guidingMissile && !guidedFireAndForget ? 0.0f : dtGame;
    if (damageState == AIRCRAFT_DAMAGE_LIGHT)
        weaponStep *= 0.75f;
    else if (damageState == AIRCRAFT_DAMAGE_HEAVY)
        weaponStep *= 0.5f;
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS; ++slot) {
        if (!weapons[slot])
            continue;
        fireTimer[slot] = std::max(fireTimer[slot] - weaponStep, 0.0f);
        muzzleFlashTimer[slot] = std::max(muzzleFlashTimer[slot] - dtGame, 0.0f);
    }
    if (muzzleSignature > 1.0f)
        muzzleSignature = std::max(muzzleSignature - dtGame * kSignatureFade, 1.0f);

    if (onMission && !crashed) {
        blinkAfterFire(world, dtReal);
        popUpOrMask(dtGame);
        if (hasRotor && rotorSprite)
            rotorSprite->rotate(dtGame * rotorRotation);
        chooseHeading(world);
        if (heading != desiredHeading)
            turnTowards(heading, desiredHeading, currentTurnRate() * dtGame);
        if (currentSprite)
            currentSprite->setAngle(heading);
        fly(dtGame);
        updateCell(world);
        if (side == SIDE_B && seenBySideA) {
            lastSeenX = std::clamp(posX, 0.0f, static_cast<float>(world.mapWidth * kCellSize));
            lastSeenY = std::clamp(posY, 0.0f, static_cast<float>(world.mapHeight * kCellSize));
        }
        leaveTrail(world, dtGame);
    }
    updateSounds(world, dtGame);
    return true;
}

// The evasive flash after being fired on: five blinks of the icon.
void Aircraft::blinkAfterFire(World& world, float dtReal)
{
    if (blinkCount <= 0)
        return;
    const platform::Colorf own = sideColour(world, isSideA != 0);
    blinkTimer += dtReal;
    if (blinkTimer < 0.2f) {
        setIconColour(world.colourTable[kAlertColour]);
    } else if (blinkTimer < 0.4f) {
        setIconColour(own);
    } else {
        setIconColour(own);
        blinkCount = std::max(blinkCount - 1, 0);
        blinkTimer = 0.0f;
    }
    if (blinkCount == 0) {
        setIconColour(own);
        blinkTimer = 0.0f;
    }
}

// A helicopter on station masks behind the ground and pops up every 20..30 s to look at
// its target point; engaging, it holds the height it has.
void Aircraft::popUpOrMask(float dtGame)
{
    if (hoverTimer == 0.0f)
        return;
    hoverTimer -= dtGame;
    if (hoverTimer > 0.0f)
        return;
    if (hasTarget()) {
        hoverHeight = static_cast<float>(heightAboveGround);
        if (isHelicopter)
            startHoverTimer(true);
    } else {
        if (hoverHeight == kMaskedHoverHeight)
            hoverHeight = battlePosition == 1 ? hoverHeight1 : hoverHeight2;
        else
            hoverHeight = kMaskedHoverHeight;
        if (isHelicopter)
            startHoverTimer(false);
    }
    if (!isHelicopter)
        hoverTimer = 0.0f;
}

void Aircraft::chooseHeading(World& world)
{
    if (!isHelicopter) {
        if (breakOff)
            headForNearestEdge(world);
        return;
    }
    const bool steering = returning || phase == AIRCRAFT_PHASE_INBOUND || phase == AIRCRAFT_PHASE_ON_STATION;
    if (!steering || goingDown || guidingMissile || isFiring(-1))
        return;
    const bool first = battlePosition == 1;
    if (phase == AIRCRAFT_PHASE_ON_STATION && !hasTarget())
        desiredHeading = bearing(posX, posY, cellCentre(first ? target1X : target2X),
                                 cellCentre(first ? target1Y : target2Y));
    else if (phase == AIRCRAFT_PHASE_INBOUND && !hasTarget())
        desiredHeading = bearing(posX, posY, cellCentre(first ? position1X : position2X),
                                 cellCentre(first ? position1Y : position2Y));
    else if (phase == AIRCRAFT_PHASE_RETURNING && (!hasTarget() || isOutOfAction()))
        desiredHeading = returnHeading;
}

// Speed toward what the aircraft wants, the step along its heading, and a helicopter's
// arrival at its battle position.
void Aircraft::fly(float dtGame)
{
    float wanted = cruiseSpeed;
    if (isHelicopter) {
        const float off = angleDifference(heading, desiredHeading);
        bool slow = holdForGuidance || phase == AIRCRAFT_PHASE_ON_STATION;
        if (returning)
            slow = slow || off > 45.0f;
        else if (phase == AIRCRAFT_PHASE_INBOUND && hasTarget())
            slow = true;
        else
            slow = slow || off > 2.0f;
        if (slow)
            wanted = slowSpeed;
    }
    if (!goingDown)
        speed = approach(speed, wanted, accelerationPx * dtGame);
    move(speed * dtGame);
    if (!isHelicopter || phase != AIRCRAFT_PHASE_INBOUND)
        return;
    legFlown += speed * dtGame;
    if (legFlown < legDistance)
        return;
    // The overshoot is flown back: it stops on its battle position.
    move(-(legFlown - legDistance));
    legFlown = legDistance;
    movingToPosition = 0;
    speed = 0.0f;
    phase = AIRCRAFT_PHASE_ON_STATION;
    hoverHeight = battlePosition == 1 ? hoverHeight1 : hoverHeight2;
    startHoverTimer(false);
}

void Aircraft::updateCell(const World& world)
{
    cellX = cellY = -1;
    if (posX < 0.0f || posY < 0.0f)
        return;
    const int column = cellIndexOf(posX);
    const int row = cellIndexOf(posY);
    if (!isOnMap(world, column, row))
        return;
    cellX = column;
    cellY = row;
}

void Aircraft::leaveTrail(World& world, float dtGame)
{
    if (trail) {
        trailTimer -= dtGame;
        if (trailTimer < 0.0f) {
            trailTimer = trailInterval;
            world.spawnSpriteEffect(SPRITE_EFFECT_PLANE_SMOKE, posX, posY, 1.0f, 1.0f);
        }
    } else if (trail2) {
        trail2Timer -= dtGame;
        if (trail2Timer < 0.0f) {
            trail2Timer = trail2Interval;
            world.spawnSpriteEffect(SPRITE_EFFECT_DAMAGE_SMOKE, posX, posY, 1.0f, 1.0f);
        }
    }
}

void Aircraft::updateAltitude(World& world, bool snap, float dt)
{
    if (!isOnMap(world, cellX, cellY))
        return;
    const MapCell& cell = world.cells[cellY][cellX];
    const float ground = static_cast<float>(cell.height);
    if (goingDown) {
        targetAltitude = 0.0f;
        altitudeAbs = std::max(altitudeAbs - kFallRate * dt, 0.0f);
    } else if (isHelicopter) {
        const float floor = std::max(ground + kMaskedHoverHeight, static_cast<float>(cell.effectiveHeight) + 2.0f);
        if (guidingMissile && !guidedFireAndForget) {
            targetAltitude = std::max(altitudeAbs, floor);  // holds its height to steer the missile
        } else if (guidingMissile) {
            targetAltitude = floor;
        } else {
            targetAltitude = ground + hoverHeight;
            if (hasTarget() && altitudeAbs < targetAltitude)
                targetAltitude = std::max(altitudeAbs, floor);  // no climbing while engaging
            else if (!hasTarget() && returning)
                targetAltitude = floor;
        }
        altitudeAbs = snap ? targetAltitude : approach(altitudeAbs, targetAltitude, kClimbRate * dt);
        altitudeAbs = std::max(altitudeAbs, floor);
    }
    heightAboveGround = static_cast<int>(altitudeAbs - ground);
    altitude = snap ? static_cast<float>(heightAboveGround)
                    : approach(altitude, static_cast<float>(heightAboveGround), kAltitudeFollow * dt);
}

// The nearest edge, in the order left, right, top, bottom; a later one only when it is
// strictly nearer.
void Aircraft::headForNearestEdge(World& world)
{
    if (goingDown || isFiring(-1))
        return;
    const int c = cellX;
    const int r = cellY;
    const int w = world.mapWidth;
    const int h = world.mapHeight;
    int bestX = -1;
    int bestY = r;
    int best = c + 1;
    const auto consider = [&](int x, int y, int away) {
        if (away < best) {
            best = away;
            bestX = x;
            bestY = y;
        }
    };
    consider(w, r, w - c);
    consider(c, -1, r + 1);
    consider(c, h, h - r);
    desiredHeading = bearing(static_cast<float>(c), static_cast<float>(r), static_cast<float>(bestX),
                             static_cast<float>(bestY));
}
