// A unit's state operations: weapons and ammunition, ranges, selection, headings, waypoints and its place on the screen.
#include "simulation/unit.h"

#include "database/database_words.h"
#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "screen/fmod_check.h"
#include "screen/sound_table.h"
#include "shell/game_modes.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/aim_timers.h"
#include "simulation/identification_level.h"
#include "simulation/obstacle.h"
#include "simulation/unit_swing.h"
#include "terrain/daylight.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Turns the whole-degree angle drawn in randomCellNear into radians for std::sin and std::cos.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Rotate and defend orders both count as facing orders. addWaypoint and lastWaypointIndex use this
// so that two facing orders in a row at the end of the queue collapse into one slot.
bool isFacingOrder(int type)
{
    return type == ORDER_ROTATE || type == ORDER_DEFEND;
}

// A null sprite is skipped, so callers can pass optional sprites such as the plow, turret or
// muzzle flash without testing them first.
void turn(platform::Sprite* sprite, float heading)
{
    if (sprite)
        sprite->setAngle(heading);
}

// Only ids from 1 to size-1 index the table. Id 0, negative ids and ids past the end give an empty
// sound, and every caller tests for that before playing.
FMOD::Sound soundSample(const World& world, int soundId)
{
    if (soundId <= 0 || soundId >= static_cast<int>(world.soundTable.size()))
        return {};
    return world.soundTable[static_cast<std::size_t>(soundId)];
}

// Channels join the world's group only when the world uses one, and the result goes through
// checkFmodResult.
void joinChannelGroup(World& world, FMOD::Channel& channel)
{
    if (world.useChannelGroup)
        checkFmodResult(world, channel.setChannelGroup(world.channelGroup));
}

}  // namespace

// ---- Getters and setters ------------------------------------------------------------

std::string Unit::weaponNameAt(int slot) const
{
    // The slot must lie within the weapon slots; it is not checked here. An empty slot yields an
    // empty name.
    const WeaponType* weapon = weapons[static_cast<std::size_t>(slot)].get();
    return weapon ? weapon->name : std::string();
}

std::string Unit::ammoNameAt(int slot, int kind) const
{
    // Yields an empty name when ammoRecord finds no record for the slot and kind.
    const AmmunitionType* ammunition = ammoRecord(slot, kind);
    return ammunition ? ammunition->name : std::string();
}

const AmmunitionType* Unit::ammoRecord(int slot, int kind) const
{
    // Neither index is range-checked. The result is null for a kind with no ammunition record.
    return ammoTypes[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind)].get();
}

int Unit::ammoCountAt(int slot, int kind) const
{
    return ammoCount[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind)];
}

void Unit::setAmmoCountAt(int slot, AmmoKind kind, int value)
{
    // Negative values are floored, so setting -3 rounds stores 0.
    ammoCount[static_cast<std::size_t>(slot)][static_cast<std::size_t>(kind.index)] = std::max(value, 0);
}

bool Unit::isFiring(int slot) const
{
    // A slot of -1 asks whether any slot has a burst active.
    if (slot == -1)
        return std::any_of(burstActive.begin(), burstActive.end(), [](std::uint8_t active) { return active != 0; });
    return burstActive[static_cast<std::size_t>(slot)] != 0;
}

void Unit::setAimTimer(int slot, float seconds)
{
    // Negative times are floored at zero, as in the two setters below.
    aimTimer[static_cast<std::size_t>(slot)] = std::max(seconds, 0.0f);
}

void Unit::setFireTimer(int slot, float seconds)
{
    fireTimer[static_cast<std::size_t>(slot)] = std::max(seconds, 0.0f);
}

void Unit::setBurstRounds(int slot, int rounds)
{
    burstRounds[static_cast<std::size_t>(slot)] = std::max(rounds, 0);
}

void Unit::restartAimTimer(int slot) { restartAimTimers(weapons, aimTimer, slot); }

void Unit::setTargetRangedIn(bool flag)
{
    // Only slots that hold a weapon take the flag. Empty slots keep whatever they had.
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        if (weapons[slot])
            targetRangedIn[slot] = flag ? 1 : 0;
    }
}

float Unit::muzzleOffset(int slot) const
{
    const platform::Sprite* flash = muzzleFlashSprites[static_cast<std::size_t>(slot)].get();
    // The flash sprite's vertical alignment offset, negated, is the muzzle's distance along the
    // sprite. A slot without a flash sprite gives 0.
    return flash ? -flash->getAlignmentOffset().y : 0.0f;
}

void Unit::showMuzzleFlash(float angle, int slot)
{
    const auto s = static_cast<std::size_t>(slot);
    // The flash timer is set to 0.05 seconds, and the slot's flash sprite is turned to the shot's
    // angle.
    muzzleFlashTimer[s] = 0.05f;
    turn(muzzleFlashSprites[s].get(), angle);
}

float Unit::damageFactor() const
{
    // Light and heavy damage scale speed and turn rate by their shares. Any other damage state
    // gives the full factor of 1.
    if (damageState == DAMAGE_LIGHT)
        return kLightDamageShare;
    if (damageState == DAMAGE_HEAVY)
        return kHeavyDamageShare;
    return 1.0f;
}

float Unit::reverseSpeedLimit() const { return maxSpeedReverse * damageFactor(); }
float Unit::effectiveMaxSpeed() const { return maxSpeed * damageFactor(); }
float Unit::effectiveTurnRate() const { return turnRate * damageFactor(); }
float Unit::engagementRange(bool hard) const { return hard ? engagementRangeHard : engagementRangeSoft; }

namespace {

float storedEngagementRange(float range)
{
    // The clear sentinel is stored as NONE and the weapon sentinel is kept as it is. Both are
    // tested before the floor, so neither is raised. Any other range is floored at 5, so 2 becomes
    // 5.
    if (range == ENGAGEMENT_RANGE_CLEAR)
        return ENGAGEMENT_RANGE_NONE;
    if (range == ENGAGEMENT_RANGE_WEAPON)
        return ENGAGEMENT_RANGE_WEAPON;
    return std::max(range, 5.0f);
}

}  // namespace

void Unit::setEngagementRangeSoft(float range) { engagementRangeSoft = storedEngagementRange(range); }
void Unit::setEngagementRangeHard(float range) { engagementRangeHard = storedEngagementRange(range); }

bool Unit::isSeenByEnemy() const
{
    // A side A unit is seen when side B's flag is set, and the reverse for side B. A unit on any
    // other side reports unseen.
    if (side == SIDE_A)
        return visibleToSideB != 0;
    if (side == SIDE_B)
        return visibleToSideA != 0;
    return false;
}

void Unit::showToEnemy()
{
    // Unlike isSeenByEnemy, any side other than A is treated here as side B.
    if (side == SIDE_A) {
        visibleToSideB = 1;
        resetSpottedTimerB();
    } else {
        visibleToSideA = 1;
        resetSpottedTimerA();
    }
}

void Unit::resetSpottedTimerA()
{
    // Restarting a spotted timer also clears flashLocated.
    flashLocated = 0;
    spottedTimerA = 1.0f;
}

void Unit::resetSpottedTimerB()
{
    flashLocated = 0;
    spottedTimerB = 1.0f;
}

void Unit::setIdentifiedBySideA(int level)
{
    // updateSpriteState reads this level, so the unit's pictures switch at once between real and
    // contact sprites.
    identifiedBySideA = level;
    updateSpriteState();
}

bool Unit::isEngaging() const { return targetUnit || targetAircraft; }

int Unit::targetId() const
{
    // A unit target takes precedence over an aircraft target. Having no target gives id 0.
    if (targetUnit)
        return targetUnit->id;
    return targetAircraft ? targetAircraft->id : 0;
}

int Unit::targetValue() const
{
    if (targetUnit) {
        // The level is the opposing side's identification of the target, and a target on neither
        // side counts as unknown. Only a fully identified target reports its true pointValue;
        // otherwise its apparentValue is used. An aircraft always reports its pointValue.
        const int level = targetUnit->side == SIDE_B ? targetUnit->identifiedBySideA
                          : targetUnit->side == SIDE_A ? targetUnit->identifiedBySideB
                                                       : IDENTIFICATION_UNKNOWN;
        return level == IDENTIFICATION_FULL ? targetUnit->pointValue : targetUnit->apparentValue;
    }
    return targetAircraft ? targetAircraft->pointValue : 0;
}

float Unit::targetDistance() const
{
    // The distance is measured in world units between positions, then converted to metres.
    if (targetUnit)
        return distance(posX, posY, targetUnit->posX, targetUnit->posY) * kMetresPerWorldUnit;
    if (targetAircraft)
        return distance(posX, posY, targetAircraft->posX, targetAircraft->posY) * kMetresPerWorldUnit;
    return 0.0f;
}

int Unit::carriedUnitId() const { return carriedPassenger ? carriedPassenger->id : 0; }

void Unit::setSelected(World& world)
{
    // selectionChanged is raised only when the flag actually changes, so repeated calls flag
    // nothing.
    if (!selected)
        world.selectionChanged = 1;
    selected = 1;
}

void Unit::clearSelected(World& world)
{
    if (selected)
        world.selectionChanged = 1;
    selected = 0;
}

void Unit::addSuppression(float amount)
{
    // Suppression is capped at suppressionMax, and every hit may button a vehicle up.
    suppression = std::min(suppression + amount, suppressionMax);
    buttonUp();
}

void Unit::buttonUp()
{
    // Only vehicles that are not fortifications and carry some suppression button up. Their view
    // and scan arcs narrow to 22.5.
    if (!isVehicle || isFortification || suppression <= 0.0f)
        return;
    buttonedUp = 1;
    viewArc = 22.5f;
    scanArc = 22.5f;
    // Higher morale unbuttons sooner. Morale 100 gives 15, morale 50 gives 315, and morale 0 gives
    // 615.
    unbuttonTimer = 615.0f - morale / 100.0f * 600.0f;
}

void Unit::setCoverState(int state)
{
    // The defilade heading is cleared first. Entering defilade then keeps the pending facing order
    // if there is one, otherwise the current hull heading.
    coverState = state;
    defiladeHeading = -1.0f;
    if (state == COVER_DEFILADE)
        defiladeHeading = facingOrder != -1.0f ? facingOrder : hullHeading;
}

bool Unit::canTakeDefilade() const
{
    // Only a steady, idle, mobile vehicle on the map that is not already in cover may take
    // defilade.
    return isVehicle && standsOnMap() && effectiveMaxSpeed() != 0.0f && !immobilised && !moving &&
           coverState == COVER_NONE && moraleState == MORALE_STEADY;
}

bool Unit::isMobileVehicle() const { return isVehicle && !isFortification && (isTracked || isWheeled); }

bool Unit::isReconUnit() const
{
    // A unit with no formation is never recon.
    return formation && (formation->groupType == GROUPTYPE_RECON_MECH || formation->groupType == GROUPTYPE_RECON_INF);
}

bool Unit::isRevealed() const { return revealTimer != 0.0f; }

// Units that do not follow a formation use a fixed radius of 3.
int Unit::formationSpacingRadius() const { return followsFormation ? formationFireValue() : 3; }

int Unit::formationFireValue() const
{
    // A missing formation, or a spacing index outside spacingCells, falls back to 3. Otherwise the
    // result is half the cell value with integer division, so 7 gives 3.
    if (!formation || formation->spacing < 0 || formation->spacing >= static_cast<int>(formation->spacingCells.size()))
        return 3;
    return formation->spacingCells[static_cast<std::size_t>(formation->spacing)] / 2;
}

float Unit::cellConcealment(const World& world) const
{
    // An off-map cell gives no concealment, and reliefCover below treats it the same way.
    if (!isOnMap(world, cellX, cellY))
        return 0.0f;
    return world.terrainTypes.concealment[world.cells[cellY][cellX].terrain];
}

float Unit::reliefCover(const World& world) const
{
    if (!isOnMap(world, cellX, cellY))
        return 0.0f;
    // Relief is scaled by training as a percentage, so relief 40 at training 50 gives 20.
    return world.terrainTypes.relief[world.cells[cellY][cellX].terrain] * training / 100.0f;
}

// The weapon's part is mayLayHullWhileDriving's alone: the drive bound a save is held to
// (farthestFromCellAhead) holds only for hulls that rule lets the unit lay.
bool Unit::mainWeaponNeedsHullAim() const
{
    if (!mayLayHullWhileDriving(*this) || weaponCount[0] == 0 || obstacleCrossing != 0 || !isEngaging())
        return false;
    // The scan stops at the first kind with no record, so kinds after a gap are never considered.
    // Kinds with no rounds left are skipped.
    for (std::size_t kind = 0; kind < UNIT_AMMO_KINDS && ammoTypes[0][kind]; ++kind) {
        const AmmunitionType& ammunition = *ammoTypes[0][kind];
        if (ammoCount[0][kind] <= 0)
            continue;
        // A unit target is matched by whether it is a vehicle or infantry. Any other target is the
        // aircraft, matched by vsAir.
        const bool suits = targetUnit ? (targetUnit->isVehicle ? ammunition.vsVehicle : ammunition.vsInfantry)
                                      : ammunition.vsAir;
        if (suits)
            return true;
    }
    return false;
}

void Unit::checkBurningCell(const World& world)
{
    // Only a burning cell on the map matters.
    if (!isOnMap(world, cellX, cellY) || !world.cells[cellY][cellX].fire)
        return;
    // Only an idle, mobile vehicle with no waypoint is marked to relocate. Units that are already
    // moving or have orders are left alone.
    if (!hasWaypoint() && isVehicle && effectiveMaxSpeed() != 0.0f && !immobilised && !moving)
        relocatePending = 1;
}

void Unit::addReplaySample(int column, int row, int seen, int inPlay)
{
    // Column and row are narrowed to 16 bits, and the two flags to bytes.
    replayTrack.push_back({static_cast<std::int16_t>(column), static_cast<std::int16_t>(row),
                           static_cast<std::uint8_t>(seen), static_cast<std::uint8_t>(inPlay)});
}

ReplaySample Unit::replaySample(int index) const
{
    // An index outside the track gives a default-constructed sample.
    if (index < 0 || index >= static_cast<int>(replayTrack.size()))
        return {};
    return replayTrack[static_cast<std::size_t>(index)];
}

// ---- Placement and headings ---------------------------------------------------------

void Unit::placeOnCell(World& world, int column, int row)
{
    // Only this unit's own link is cleared: another unit standing there keeps its cell.
    if (standsOnMap() && isOnMap(world, cellX, cellY) && world.cells[cellY][cellX].occupant == this)
        world.cells[cellY][cellX].occupant = nullptr;
    // The path cell is reset with the cell. This happens before the map check, so the unit leaves
    // any building and its sight height returns to 2 even when placed off the map.
    cellX = column;
    cellY = row;
    pathCellX = column;
    pathCellY = row;
    inBuilding = 0;
    sightHeight = 2;
    if (!isOnMap(world, column, row))
        return;
    MapCell& cell = world.cells[row][column];
    cell.occupant = this;
    // A building cell registers the unit with the world as a cover unit and raises its sight
    // height to the building's object height.
    if (world.terrainTypes.isBuilding[cell.terrain]) {
        inBuilding = 1;
        world.addCoverUnit(this);
        sightHeight = world.terrainTypes.objectHeight[cell.terrain];
    }
}

void Unit::snapToCellCentre()
{
    // The previous position is set equal to the new one, so playEngineSound reads zero velocity
    // until the unit moves again.
    posX = cellCentre(cellX);
    posY = cellCentre(cellY);
    prevPosX = posX;
    prevPosY = posY;
    reservedD = 0.0f;
}

void Unit::applyHullHeading()
{
    // Committing the hull heading also restores the icon as the symbol sprite. A turretless unit's
    // turret heading follows the hull.
    hullHeading = desiredHullHeading;
    turn(bodySprite, hullHeading);
    turn(plowSprite.get(), hullHeading);
    symbolSprite = iconSprite.get();
    if (!hasTurret)
        turretHeading = hullHeading;
}

void Unit::applyTurretHeading()
{
    // The turret heading is stored for every unit, but only a unit with a turret turns a turret
    // sprite.
    turretHeading = desiredTurretHeading;
    if (hasTurret)
        turn(turretSprite.get(), turretHeading);
}

void Unit::setDesiredTurretHeading(float heading)
{
    // An explicit turret heading stops scanning and restarts the scan timer at 2 seconds.
    scanState = TURRET_SCAN_NONE;
    desiredTurretHeading = heading;
    scanTimer = 2.0f;
}

void Unit::resetTurret(const World& world)
{
    // The scan limits are reset in every mode. The turret is squared to the hull only during
    // deployment.
    scanLimitLeft = 45.0f;
    scanLimitRight = 45.0f;
    if (world.mode != GAMEMODE_DEPLOYMENT)
        return;
    desiredTurretHeading = hullHeading;
    turretHeading = hullHeading;
    scanState = TURRET_SCAN_NONE;
    scanTimer = 2.0f;
    turn(turretSprite.get(), turretHeading);
}

// ---- Movement state -----------------------------------------------------------------

void Unit::setMoving(bool flag)
{
    // A vehicle that starts moving changes nothing else. On stopping, its speed is zeroed and any
    // hull turn is cancelled. A reverse order falls back to advance only if the vehicle is not
    // reversing, and updateSpeedShare then gives 0.5. Vehicles return before the body sprite is
    // turned here.
    moving = flag ? 1 : 0;
    if (isVehicle) {
        if (flag)
            return;
        desiredHullHeading = hullHeading;
        speed = 0.0f;
        if (!reversing && moveOrder == ORDER_REVERSE) {
            moveOrder = ORDER_ADVANCE;
            updateSpeedShare();
        }
        return;
    }
    // Infantry swap between moving and still pictures, and the chosen one is turned to the hull
    // heading.
    if (flag) {
        bodySprite = movingSprite;
    } else {
        speed = 0.0f;
        desiredHullHeading = hullHeading;
        if (moveOrder == ORDER_REVERSE) {
            moveOrder = ORDER_ADVANCE;
            speedShare = 0.5f;
        }
        bodySprite = stillSprite;
    }
    turn(bodySprite, hullHeading);
}

void Unit::setStepTarget(float x, float y)
{
    stepTargetX = x;
    stepTargetY = y;
    // The order is wrong when the reversing flag and the reverse order disagree. For example,
    // reversing with an ADVANCE order becomes REVERSE, and speed restarts from 0 at half share.
    const bool wrongWay = reversing ? moveOrder != ORDER_REVERSE : moveOrder == ORDER_REVERSE;
    if (!wrongWay)
        return;
    moveOrder = reversing ? ORDER_REVERSE : ORDER_ADVANCE;
    speed = 0.0f;
    speedLastFrame = 0.0f;
    speedShare = 0.5f;
}

void Unit::setFacingOrder(const World& world, float heading)
{
    // A unit that cannot turn, or an immobilised vehicle, takes no facing order and is left with
    // -1.
    if (turnRate == 0.0f || (isVehicle && immobilised)) {
        facingOrder = -1.0f;
        return;
    }
    // A heading of -1 clears the order and leaves the area target and cover untouched.
    facingOrder = heading;
    if (heading == -1.0f)
        return;
    areaTargetX = -2;
    areaTargetY = -2;
    // In battle, a new facing in defilade pulls the unit out of cover and marks it arrived.
    if (world.mode == GAMEMODE_BATTLE && coverState == COVER_DEFILADE) {
        coverState = COVER_NONE;
        defiladeHeading = -1.0f;
        arrived = 1;
    }
}

// Fast orders get the full share of top speed. Every other order gets half.
void Unit::updateSpeedShare() { speedShare = moveOrder == ORDER_FAST ? 1.0f : 0.5f; }

// ---- Waypoint queue -----------------------------------------------------------------

void Unit::clearWaypoints()
{
    // Cleared slots hold empty orders with zero delay and are enabled by default, matching what
    // popWaypoint leaves behind.
    waypoints.fill({});
    waypointDelays.fill(0.0f);
    waypointEnabled.fill(1);
}

void Unit::addWaypoint(int type, bool enabled, int x, int y, float delay)
{
    // The new order goes into the first empty slot, which relies on the queue staying packed from
    // the front. Given [move, rotate, empty...], adding defend finds slot 2, sees rotate before
    // it, and overwrites slot 1.
    int slot = 0;
    while (slot < UNIT_WAYPOINT_SLOTS && waypoints[static_cast<std::size_t>(slot)].type != ORDER_NONE)
        ++slot;
    if (slot == UNIT_WAYPOINT_SLOTS)
        slot = UNIT_WAYPOINT_SLOTS - 1;  // a full queue: the last order is replaced
    else if (isFacingOrder(type) && slot > 0 && isFacingOrder(waypoints[static_cast<std::size_t>(slot - 1)].type))
        --slot;  // a facing order replaces the one that ends the queue
    const auto s = static_cast<std::size_t>(slot);
    waypoints[s] = {type, x, y};
    waypointDelays[s] = delay;
    waypointEnabled[s] = enabled ? 1 : 0;
}

void Unit::popWaypoint()
{
    // Every entry shifts down one slot, and the freed last slot gets the same defaults as
    // clearWaypoints.
    std::move(waypoints.begin() + 1, waypoints.end(), waypoints.begin());
    std::move(waypointDelays.begin() + 1, waypointDelays.end(), waypointDelays.begin());
    std::move(waypointEnabled.begin() + 1, waypointEnabled.end(), waypointEnabled.begin());
    waypoints.back() = {};
    waypointDelays.back() = 0.0f;
    waypointEnabled.back() = 1;
}

int Unit::lastWaypointIndex(int type) const
{
    // This finds the last filled slot, or -1 for an empty queue. For a facing type whose
    // predecessor is also a facing order it steps back one, so [move, rotate] with defend gives 0:
    // the slot a new facing order would follow.
    int last = -1;
    while (last + 1 < UNIT_WAYPOINT_SLOTS && waypoints[static_cast<std::size_t>(last + 1)].type != ORDER_NONE)
        ++last;
    if (last >= 0 && isFacingOrder(type) && isFacingOrder(waypoints[static_cast<std::size_t>(last)].type))
        --last;
    return last;
}

// ---- Speed, terrain and sight -------------------------------------------------------

float Unit::currentSpeedLimit(bool countDismount)
{
    // A unit that is turning or boarding has no speed, and a dismounting one only when
    // countDismount is set.
    if (turning || boarding || (dismounting && countDismount))
        return 0.0f;
    // Reverse ignores speedShare and uses the reverse top speed.
    float v = moveOrder == ORDER_REVERSE ? terrainSpeedFactor * maxSpeedReversePx
                                         : terrainSpeedFactor * maxSpeedPx * speedShare;
    // attainableSpeed keeps the terrain and order limit before the fatigue, obstacle and bog cuts
    // below.
    attainableSpeed = v;
    if (!isVehicle && fatigue > 0.0f)
        v = v - fatigue / 100.0f * (v * 0.5f);
    if (obstacleCrossing != 0)
        v = v / std::max(10.0f - training * 0.05f, 1.0f);
    if (bogged)
        v = v * 0.5f;
    return v;
}

void Unit::setTerrainSpeedFactor(float factor, const World& world)
{
    // The bog flag is cleared before each check, so a unit stays bogged only while the roll below
    // keeps hitting.
    terrainSpeedFactor = factor;
    bogged = 0;
    if (isOnMap(world, cellX, cellY)) {
        const MapCell& cell = world.cells[cellY][cellX];
        if (cell.obstacle && !ignoresObstacles) {
            const int kind = cell.obstacle->type;
            // Mines slow everyone. Anti-tank obstacles slow vehicles and wire slows infantry,
            // cutting the factor to a tenth.
            const bool stopsMover = kind == OBSTACLE_MINES || kind == (isVehicle ? OBSTACLE_AT : OBSTACLE_WIRE);
            if (stopsMover)
                terrainSpeedFactor = factor / 10.0f;
        }
        // The bog roll happens only in battle, for vehicles off road. It uses the factor after any
        // obstacle cut.
        if (world.mode == GAMEMODE_BATTLE && isVehicle && !world.terrainTypes.isRoad[cell.terrain]) {
            const float t = terrainSpeedFactor;
            const float d = offroadMobility / 100.0f * 75000.0f;
            // The odds grow with the cube of the factor. With factor 1, mobility 100 and share
            // 0.5, d is 75000 and the odds are 1 in 56250. A product under 1 floors to 1, which
            // bogs on every roll.
            const int odds = std::max(static_cast<int>(t * t * t * (d - d * speedShare * 0.5f)), 1);
            bogged = platform::rand() % odds == 0 ? 1 : 0;
        }
    }
    cellSpeedFactor = turnShareOn(terrainSpeedFactor, bogged != 0);
}

float Unit::turnShareOn(float groundSpeedFactor, bool bogged)
{
    // Ground factor 0 gives a turn share of 0.5 and factor 1 gives 1.0. Being bogged halves it
    // again.
    const float share = groundSpeedFactor * 0.5f + 0.5f;
    return bogged ? share * 0.5f : share;
}

void Unit::updateSightRanges(const World& world)
{
    sightRange = 0.0f;
    thermalFactor = 0.0f;
    sightFactor = 100.0f;
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        float range = 0.0f;
        float factor = 100.0f;
        float thermal = 0.0f;
        if (weapons[slot] && weaponCount[slot] != 0) {
            range = weapons[slot]->nightVision;
            // Thermal sight needs an undamaged unit whose range reaches the world minimum. Thermal
            // strength comes from the unreduced range, either /20 with thermal sight or /40
            // without.
            const bool thermalSight = damageState == DAMAGE_NONE && range >= world.thermalImagingMinRange;
            thermal = thermalSight ? range / 20.0f : range / 40.0f;
            if (range != 0.0f) {
                if (damageState == DAMAGE_LIGHT)
                    range *= 0.5f;
                else if (damageState == DAMAGE_HEAVY)
                    range = 0.0f;
                // Visibility cuts the night-vision range after damage, and any other visibility
                // leaves it whole.
                if (world.visibility == VISIBILITY_HIGH)
                    range *= 0.7f;
                else if (world.visibility == VISIBILITY_MEDIUM)
                    range *= 0.4f;
                else if (world.visibility == VISIBILITY_LOW)
                    range *= 0.1f;
                // The factor is the inverse of the range, so range 200 gives 0.5. A zero range
                // keeps 100.
                if (range != 0.0f)
                    factor = 100.0f / range;
            }
            if (thermal != 0.0f) {
                if (damageState == DAMAGE_LIGHT)
                    thermal *= 0.5f;
                else if (damageState == DAMAGE_HEAVY)
                    thermal = 0.0f;
            }
        }
        slotSightRange[slot] = range;
        slotSightFactor[slot] = factor;
        slotThermalFactor[slot] = thermal;
        // The unit uses the slot with the longest range, with ties going to the stronger thermal.
        // Slots without a working weapon report range 0, factor 100 and thermal 0.
        if (range > sightRange || (range == sightRange && thermal > thermalFactor)) {
            sightRange = range;
            thermalFactor = thermal;
            sightFactor = factor;
        }
    }
}

void Unit::updateEffectiveness()
{
    // Suppression and then fatigue each remove up to 75%. Training 80 with suppression 50 gives
    // 50, and fatigue 20 on top gives 42.5.
    float e = training;
    e = e - e * (suppression / 100.0f) * 0.75f;
    e = e - e * (fatigue / 100.0f) * 0.75f;
    effectiveness = std::clamp(e, 0.0f, 100.0f);
}

void Unit::updateSpriteState()
{
    // Only side A's identification chooses the pictures: full identification shows the real
    // sprites, anything less shows contact sprites.
    const bool identified = identifiedBySideA == IDENTIFICATION_FULL;
    if (isVehicle) {
        bodySprite = identified ? hullSprite.get() : contactSprite.get();
        if (hasTurret)
            topSprite = turretSprite.get();
    } else {
        // The picture index is men clamped to 1 through the last troop sprite, so 0 men still
        // shows one figure.
        const auto pictured = static_cast<std::size_t>(std::clamp<int>(men, 1, UNIT_TROOP_SPRITES - 1));
        stillSprite = identified ? troopStillSprites[pictured].get() : contactStillSprite.get();
        movingSprite = identified ? troopMovingSprites[pictured].get() : contactMovingSprite.get();
        bodySprite = moving ? movingSprite : stillSprite;
    }
    turn(bodySprite, hullHeading);
    turn(plowSprite.get(), hullHeading);
    if (hasTurret)
        turn(turretSprite.get(), turretHeading);
}

void Unit::playEngineSound(float dt, World& world)
{
    const FMOD_VECTOR position{posX, posY, -3.2f};
    // Velocity comes from the frame's change in position, and a zero dt gives no velocity instead
    // of dividing by zero.
    const FMOD_VECTOR velocity = dt > 0.0f ? FMOD_VECTOR{(posX - prevPosX) / dt, (posY - prevPosY) / dt, 0.0f}
                                           : FMOD_VECTOR{};
    // Sounds play only for units side A sees and fully identifies.
    const bool shownToPlayer = visibleToSideA && identifiedBySideA == IDENTIFICATION_FULL;
    if (moveSoundId != 0) {
        const bool heard = shownToPlayer && (speed != 0.0f || turning);
        bool playing = false;
        if (engineChannel)
            engineChannel.isPlaying(&playing);
        // A running engine fades in by dt each call, reaching full volume one second after
        // starting from 0.
        if (heard && playing) {
            float volume = 0.0f;
            engineChannel.getVolume(&volume);
            engineChannel.setVolume(std::min(volume + dt, 1.0f));
            engineChannel.set3DAttributes(&position, &velocity);
        } else if (heard) {
            // A new engine channel starts paused at a random point in its sample, at volume 0.1.
            // It is unpaused only after its position and group are set.
            const FMOD::Sound engine = soundSample(world, SOUND_ID_ENGINE_BASE + moveSoundId);
            if (engine) {
                world.fmodSystem.playSound(engine, true, &engineChannel);
                unsigned int length = 0;
                engine.getLength(&length);
                if (length > 0)
                    engineChannel.setPosition(static_cast<unsigned int>(platform::rand()) % length);
                engineChannel.setVolume(0.1f);
                engineChannel.set3DAttributes(&position, &velocity);
                joinChannelGroup(world, engineChannel);
                engineChannel.setPaused(false);
            }
        } else if (playing) {
            float volume = 0.0f;
            engineChannel.getVolume(&volume);
            if (volume <= 0.0f) {
                engineChannel.stop();
                engineChannel = {};
            } else {
                engineChannel.setVolume(std::max(volume - dt, 0.0f));
                engineChannel.set3DAttributes(&position, &velocity);
            }
        }
    }
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS; ++slot) {
        if (!fireSoundPending[slot])
            continue;
        // The pending flag is cleared even when the shot goes unplayed, so an unseen shot is
        // dropped rather than heard later.
        fireSoundPending[slot] = 0;
        const int kind = burstAmmoIndex[slot];
        if (!shownToPlayer || kind < 0 || kind >= UNIT_AMMO_KINDS || !ammoTypes[slot][static_cast<std::size_t>(kind)])
            continue;
        const FMOD::Sound shot = soundSample(world, ammoTypes[slot][static_cast<std::size_t>(kind)]->firingSound);
        if (!shot)
            continue;
        FMOD::Channel& channel = fireChannels[slot];
        world.fmodSystem.playSound(shot, true, &channel);
        channel.set3DAttributes(&position, &velocity);
        joinChannelGroup(world, channel);
        channel.setPaused(false);
    }
}

platform::Pointf Unit::screenPosition(const World& world) const
{
    // The world position is taken relative to the view origin (cells times cell size), scaled by
    // zoom, then moved by the view offset.
    return {(posX - static_cast<float>(world.viewCol * kCellSize)) * world.zoom + world.viewOffsetX,
            (posY - static_cast<float>(world.viewRow * kCellSize)) * world.zoom + world.viewOffsetY};
}

platform::Rectf Unit::screenRect(const World& world) const
{
    const platform::Pointf p = screenPosition(world);
    // The half sizes use integer division. With no symbol sprite the rectangle shrinks to the
    // point.
    const float halfWidth = symbolSprite ? static_cast<float>(symbolSprite->getWidth() / 2) : 0.0f;
    const float halfHeight = symbolSprite ? static_cast<float>(symbolSprite->getHeight() / 2) : 0.0f;
    return {p.x - halfWidth, p.y - halfHeight, p.x + halfWidth, p.y + halfHeight};
}

std::string World::faceName(int index) const
{
    // Indices from FRONT_HULL to SLIT name armour faces. The three after SLIT map to damage type
    // names 0 to 2, and any other index gives an empty name.
    if (index >= HIT_FACE_FRONT_HULL && index <= HIT_FACE_SLIT)
        return armourFaceNames[static_cast<std::size_t>(index)];
    if (index > HIT_FACE_SLIT && index <= HIT_FACE_SLIT + 3)
        return damageTypeNames[static_cast<std::size_t>(index - HIT_FACE_SLIT - 1)];
    return {};
}

void randomCellNear(World& world, Unit& unit, float radius)
{
    // The radius in metres is converted to world units, and the reach is at least 1 so the modulo
    // below never divides by zero.
    const int reach = std::max(static_cast<int>(radius * kWorldUnitsPerMetre), 1);
    const float d = static_cast<float>(platform::rand() % reach);
    const float a = static_cast<float>(platform::rand() % 360) * kDegreesToRadians;
    // A sine for x and a minus cosine for y put angle 0 toward smaller rows and 90 toward larger
    // columns. The result is clamped to the map.
    const int x = static_cast<int>(cellCentre(unit.cellX) + std::sin(a) * d) / kCellSize;
    const int y = static_cast<int>(cellCentre(unit.cellY) - std::cos(a) * d) / kCellSize;
    const int column = std::clamp(x, 0, std::max(world.mapWidth - 1, 0));
    const int row = std::clamp(y, 0, std::max(world.mapHeight - 1, 0));
    unit.flashLocated = 0;
    // A side A unit's false position is what side B last saw, and any other unit's is what side A
    // last saw. Side A's record also stores the cell-centre position.
    if (unit.ownerIsSideA) {
        unit.lastSeenByBX = column;
        unit.lastSeenByBY = row;
        unit.spottedTimerB = 1.0f;
    } else {
        unit.lastSeenByAX = column;
        unit.lastSeenByAY = row;
        unit.lastSeenByAPosX = cellCentre(column);
        unit.lastSeenByAPosY = cellCentre(row);
        unit.spottedTimerA = 1.0f;
    }
}
