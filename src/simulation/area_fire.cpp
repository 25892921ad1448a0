// Indirect fire at an ordered cell: whether a mortar can fire there, its order, its rounds and their report.
#include "simulation/area_fire.h"

#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/weapon_type.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/command_links.h"
#include "simulation/identification_level.h"
#include "simulation/unit.h"
#include "simulation/view_arc.h"
#include "simulation/weapon_fire.h"
#include "terrain/line_of_sight.h"
#include "terrain/map_grid.h"
#include "terrain/occupancy.h"
#include "terrain/spotting.h"

#include <algorithm>

namespace {

// Besides limiting how far an enemy may be from a flash, this reach is divided by the daylight
// ground range to scale the chance of seeing a flash in poor light.
constexpr float kFlashReach = 4000.0f;       // metres within which an enemy may see a flash
constexpr float kObserverReach = 4000.0f;    // metres anyone sees a cell by day
constexpr int kIlluminationAmmo = 2;         // a mortar's illumination round
constexpr float kIlluminationCooldown = 60.0f;
// A round count of this value is never decremented by fireAreaRound, so such an order fires until
// it is cleared.
constexpr int kUnlimitedRounds = 10000;

// The bearing along which slot 0 fires at the point: vehicle mortars fire over the rear.
float firingBearing(const Unit& unit, float x, float y)
{
    // The bearing is reversed for vehicles: a bearing of 270 becomes 450 and then 90.
    float b = bearing(unit.posX, unit.posY, x, y);
    if (unit.isVehicle) {
        b += 180.0f;
        if (b >= 360.0f)
            b -= 360.0f;
    }
    return b;
}

// An immobilised vehicle cannot turn, but an immobilised unit that is not a vehicle still can, as
// long as its effective turn rate is not zero.
bool canTurnNow(const Unit& unit) { return !(unit.isVehicle && unit.immobilised) && unit.effectiveTurnRate() != 0.0f; }

// Army ids of zero or less, and ids past the end of the list, give null, so callers must handle a
// missing army.
const Army* armyOf(const World& world, int armyId)
{
    if (armyId <= 0 || armyId >= static_cast<int>(world.armies.size()))
        return nullptr;
    return world.armies[static_cast<std::size_t>(armyId)].get();
}

// The computer's mortar nearest at hand lights up the cell where the flash was seen.
void answerWithIllumination(World& world, const Unit& firer)
{
    const int column = firer.lastSeenByBX;
    const int row = firer.lastSeenByBY;
    // If sideBUnitNear reports a side-B unit near the seen cell, nothing is fired and the cooldown
    // is left untouched.
    if (sideBUnitNear(world, column, row, 20))
        return;
    const int count = static_cast<int>(world.units.size());
    // The list is scanned from a randomly chosen end, so neither end's mortars always get the
    // order. The first side-B mortar with no area target that can fire illumination at the cell
    // takes it.
    const bool forward = platform::rand() % 2 == 0;
    for (int i = 0; i < count; ++i) {
        Unit& mortar = *world.units[static_cast<std::size_t>(forward ? i : count - 1 - i)];
        if (mortar.side != SIDE_B || mortar.hasAreaTarget() ||
            !canFireAtCell(row, column, kIlluminationAmmo, world, mortar))
            continue;
        // The mortar is halted and taken out of any formation before the order is set.
        mortar.stop(world);
        if (mortar.formation)
            world.releaseFromFormation(mortar);
        // One illumination round. Its aim is lengthened by the computer's command delay for this
        // mortar.
        setTargets(mortar, kIlluminationAmmo, column, 1, row, computerFireDelay(world, mortar), world);
        break;
    }
    // The cooldown is set even when no mortar could fire. detectMuzzleFlash answers again only
    // after the cooldown is back at 0.
    world.aiIlluminationCooldown = kIlluminationCooldown;
}

// The scatter of one area round in cells: up to 2 (or 1 with a good observer) each way.
int scatterStep(int reach)
{
    // The step is 0..reach-1 with a random sign, and 0 is the same either way. With reach 3 the
    // result is -2..2 and 0 comes up one time in three. With reach 2 it is -1..1 and 0 comes up
    // half the time.
    const int step = platform::rand() % reach;
    return platform::rand() % 2 == 1 ? -step : step;
}

void fireAreaRound(World& world, Unit& unit, float b)
{
    const int kind = unit.areaAmmoIndex;
    const AmmunitionType& ammunition = *unit.ammoRecord(0, kind);
    const WeaponType& weapon = *unit.weapons[0];
    if (unit.areaRounds != kUnlimitedRounds)
        unit.areaRounds = std::max(unit.areaRounds - 1, 0);
    unit.setAmmoCountAt(0, AmmoKind{kind}, unit.ammoCountAt(0, kind) - weapon.ammoPerBurst);
    unit.burstAmmoIndex[0] = kind;
    unit.fireSoundPending[0] = 1;
    detectMuzzleFlash(world, unit, 0, kind);

    // The chance of the wider scatter: 5% when an HQ watches the cell, 33% with a radio unit, 75%
    // with no observer.
    const float accuracy = unit.areaSpotter == 2 ? 5.0f : unit.areaSpotter == 1 ? 33.0f : 75.0f;
    const int reach = percentRoll(accuracy) ? 3 : 2;
    const int dx = scatterStep(reach);
    const int dy = scatterStep(reach);

    const float x = world.cellCentre(unit.areaTargetX);
    const float y = world.cellCentre(unit.areaTargetY);
    const float metres = distance(unit.posX, unit.posY, x, y) * kMetresPerWorldUnit;
    // Flight time grows linearly from 20 at least range to 30 at full range. For example, with a
    // least range of 100, a full range of 1100 and a target at 600 metres, it is 500/1000*10+20 =
    // 25.
    const float span = unit.weaponRange(0, kind, 0.0f) - ammunition.minRange;
    float flightTime = 20.0f;
    // A target at or inside least range, or a zero span, keeps the flight time at 20, which also
    // avoids dividing by zero.
    if (metres - ammunition.minRange > 0.0f && span != 0.0f)
        flightTime = (metres - ammunition.minRange) / span * 10.0f + 20.0f;
    // The shell lands on the target cell offset by the scatter steps, not on the ordered cell
    // itself.
    world.spawnArtilleryShell(unit.areaTargetX + dx, unit.areaTargetY + dy, -1.0f, -1.0f, flightTime,
                              ammunition.tracerType, unit.side, true, true);

    // The flash is drawn only for a unit that side A sees and fully identifies. A vehicle flashes
    // along its hull heading, and any other unit along the firing bearing.
    if (unit.visibleToSideA && unit.identifiedBySideA == IDENTIFICATION_FULL)
        unit.showMuzzleFlash(unit.isVehicle ? unit.hullHeading : b, 0);
    // The unit's signature keeps the largest muzzle signature of any round it has fired.
    unit.muzzleSignature = std::max(unit.muzzleSignature, ammunition.muzzleSignature);
    // The reload is the rate of fire split across the slot's weapons, plus up to 0.999 at random.
    // For example, 6 with two weapons gives 3 to 3.999. The count test avoids dividing by zero.
    if (unit.weaponCount[0] != 0) {
        const float reload = unit.weaponRateOfFire(0, true) / static_cast<float>(unit.weaponCount[0]) +
                             static_cast<float>(platform::rand() % 1000) / 1000.0f;
        unit.fireTimer[0] = std::max(reload, 0.0f);
    }
}

void countDownAim(World& world, Unit& unit)
{
    // The countdown runs only while an aim timer is running.
    if (unit.aimTimer[0] <= 0.0f)
        return;
    // The timer is clamped to exactly 0, because areaFireState and fireAtArea test for 0 exactly.
    unit.aimTimer[0] = std::max(unit.aimTimer[0] - world.dtGame, 0.0f);
    if (unit.aimTimer[0] > 0.0f)
        return;
    // When the aim completes, the observer is looked up once, and it governs the scatter of every
    // round fired at this target.
    unit.areaSpotter = findCellObserver(world, unit.areaTargetX, unit.areaTargetY, unit.side);
    if (unit.side == SIDE_A) {
        world.postMessage(platform::format("%1%2 ready to fire", messageCallsign(unit), unit.name),
                          MESSAGE_COLOR_YELLOW, unit.cellX, unit.cellY);
        world.addMapPing(MESSAGE_COLOR_YELLOW, static_cast<float>(unit.cellX), static_cast<float>(unit.cellY));
    }
}

}  // namespace

// The checks run in a fixed order, and the first to fail is the one returned, so a moving unit out
// of range reports Moving.
FireRefusal fireRefusalAt(int row, int column, int ammoIndex, World& world, const Unit& unit)
{
    const WeaponType* weapon = unit.weapons[0].get();
    if (!weapon || !weapon->indirectFireOnly)
        return FireRefusal::NotAMortar;
    if (unit.moving)
        return FireRefusal::Moving;
    if (unit.targetUnit || unit.targetAircraft)
        return FireRefusal::Engaged;
    if (unit.moraleState != MORALE_STEADY)
        return FireRefusal::NotSteady;
    if (unit.weaponCount[0] == 0)
        return FireRefusal::WeaponOut;
    if (unit.buttonedUp && !unit.fireWhileButtoned[0])
        return FireRefusal::ButtonedUp;
    // The index is range-checked before ammoRecord and ammoCountAt use it.
    if (ammoIndex < 0 || ammoIndex >= UNIT_AMMO_KINDS)
        return FireRefusal::NoRounds;
    const AmmunitionType* ammunition = unit.ammoRecord(0, ammoIndex);
    if (!ammunition || unit.ammoCountAt(0, ammoIndex) < 1)
        return FireRefusal::NoRounds;
    const float x = world.cellCentre(column);
    const float y = world.cellCentre(row);
    const float metres = distance(unit.posX, unit.posY, x, y) * kMetresPerWorldUnit;
    if (metres < ammunition->minRange)
        return FireRefusal::TooClose;
    // Full range comes from weaponRange for this ammunition, while least range is the round's own.
    if (metres > unit.weaponRange(0, ammoIndex, 0.0f))
        return FireRefusal::OutOfRange;
    return isInFiringArc(unit, x, y) ? FireRefusal::None : FireRefusal::OutOfArc;
}

bool canFireAtCell(int row, int column, int ammoIndex, World& world, const Unit& unit)
{
    return fireRefusalAt(row, column, ammoIndex, world, unit) == FireRefusal::None;
}

bool firesIndirect(const Unit& unit) { return unit.weapons[0] && unit.weapons[0]->indirectFireOnly; }

bool canFireAtOwnTarget(World& world, const Unit& unit)
{
    // The area target's Y is passed as the row and its X as the column, matching the row-first
    // parameters.
    return unit.hasAreaTarget() && canFireAtCell(unit.areaTargetY, unit.areaTargetX, unit.areaAmmoIndex, world, unit);
}

void reportFireOrderRefused(World& world, const Unit& unit)
{
    const char* format = unit.hasAreaTarget() ? "%1%2 cannot fire at its target now" : "%1%2 has no target to fire at";
    world.postMessage(platform::format(format, messageCallsign(unit), unit.name), MESSAGE_COLOR_YELLOW, unit.cellX,
                      unit.cellY);
}

void FireTargetTally::refuse(const Unit& unit, FireRefusal why)
{
    if (why == FireRefusal::NotAMortar)
        return;
    // Post-increment: the first refusal sets the unit and reason, and later ones only compare
    // reasons.
    if (refusedMortars++ == 0) {
        firstRefused = &unit;
        reason = why;
    } else if (why != reason) {
        // Once reasons differ, the reason is None and stays None, because any later reason differs
        // from None. For example, Moving, Moving gives Moving, but Moving, TooClose, TooClose
        // gives None.
        reason = FireRefusal::None;
    }
}

namespace {

// The reason as the log line gives it, after the unit or units it stands for; null for none.
const char* refusalWords(FireRefusal reason)
{
    switch (reason) {
    case FireRefusal::Moving: return "on the move";
    case FireRefusal::Engaged: return "engaging a target";
    case FireRefusal::NotSteady: return "not steady";
    case FireRefusal::WeaponOut: return "mortar out of action";
    case FireRefusal::ButtonedUp: return "buttoned up";
    case FireRefusal::NoRounds: return "out of that ammunition";
    case FireRefusal::TooClose: return "too close";
    case FireRefusal::OutOfRange: return "out of range";
    case FireRefusal::OutOfArc: return "outside the arc of fire";
    // None and NotAMortar have no words, so the line then carries no bracketed reason.
    default: return nullptr;
    }
}

}  // namespace

void reportFireTargetRefused(World& world, const FireTargetTally& tally, int column, int row)
{
    // With no mortar refused, no mortar was among those asked.
    if (tally.refusedMortars == 0) {
        world.postMessage("No mortar selected to fire there", MESSAGE_COLOR_YELLOW, column, row);
        return;
    }
    // Only a single refused mortar is named. Two or more give the general line.
    const Unit* mortar = tally.refusedMortars == 1 ? tally.firstRefused : nullptr;
    std::string text = mortar ? platform::format("%1%2 cannot fire there", messageCallsign(*mortar), mortar->name)
                              : std::string("No selected mortar can fire there");
    if (const char* words = refusalWords(tally.reason))
        text += platform::format(" (%1)", words);
    // A named mortar's line is placed at the mortar, and the general line at the clicked cell.
    world.postMessage(text, MESSAGE_COLOR_YELLOW, mortar ? mortar->cellX : column, mortar ? mortar->cellY : row);
}

AreaFireState areaFireState(const Unit& unit)
{
    // Aiming is reported ahead of emplacing. Any non-zero round count, including the unlimited
    // count, reads as Firing.
    if (unit.aimTimer[0] != 0.0f)
        return AreaFireState::Adjusting;
    if (unit.emplaceTimer[0] != 0.0f)
        return AreaFireState::Emplacing;
    return unit.areaRounds != 0 ? AreaFireState::Firing : AreaFireState::Ready;
}

const char* areaFireWord(AreaFireState state)
{
    switch (state) {
    case AreaFireState::Adjusting: return "Adjusting";
    case AreaFireState::Emplacing: return "Emplacing";
    case AreaFireState::Firing: return "Firing";
    default: return "Ready";
    }
}

bool isInFiringArc(const Unit& unit, float x, float y)
{
    // A unit that can turn is in arc for any point.
    if (canTurnNow(unit))
        return true;
    const float arc = unit.weapons[0]->maxHullAngle;
    // A maximum hull angle of 0 means the hull sets no limit.
    return arc == 0.0f || angleDifference(unit.hullHeading, firingBearing(unit, x, y)) <= arc;
}

float computerFireDelay(World& world, const Unit& unit)
{
    const Army* army = armyOf(world, world.armyB);
    // With no army B, the delay is 0.
    const float delay = army ? army->commandDelayAt(world.year, world.month, 0) : 0.0f;
    return delay * commandLinkLevel(world, &unit, nullptr, ORDER_FIRE_TARGET);
}

void setTargets(Unit& unit, int ammoIndex, int areaX, int rounds, int areaY, float extraDelay, World& world)
{
    bool changed = false;
    // A value of -1 leaves the field as it is. The aim restarts only when some field actually
    // changes, so repeating the same target does not reset the aim.
    auto update = [&changed](std::int32_t& field, int value) {
        if (value == -1 || field == value)
            return;
        field = value;
        changed = true;
    };
    update(unit.areaAmmoIndex, ammoIndex);
    update(unit.areaTargetX, areaX);
    update(unit.areaTargetY, areaY);
    if (changed && unit.weapons[0]) {
        // The new aim is the weapon's aim delay plus up to 0.999 at random.
        unit.aimTimer[0] = unit.weapons[0]->aimDelay + static_cast<float>(platform::rand() % 1000) / 1000.0f;
        if (extraDelay != 0.0f)
            unit.aimTimer[0] += extraDelay;
    }
    if (rounds != -1) {
        // The observer is found at once only for a first count of rounds on a target already laid.
        // Otherwise countDownAim finds it when the aim completes.
        if (unit.areaRounds == 0 && rounds != 0 && unit.aimTimer[0] == 0.0f && unit.hasAreaTarget())
            unit.areaSpotter = findCellObserver(world, unit.areaTargetX, unit.areaTargetY, unit.side);
        unit.areaRounds = rounds;
    }
    if (unit.hasAreaTarget())
        unit.setFacingOrder(world, -1.0f);
}

int findCellObserver(World& world, int column, int row, int side)
{
    // An off-map cell has no observer.
    if (!isOnMap(world, column, row))
        return 0;
    const float x = world.cellCentre(column);
    const float y = world.cellCentre(row);
    const bool lit = isPointIlluminated(world, static_cast<int>(x), static_cast<int>(y), false);
    const std::uint8_t terrain = world.cells[row][column].terrain;
    // A building cell is looked at at the building's object height, and any other cell at height
    // 2.
    const int height = world.terrainTypes.isBuilding[terrain] ? world.terrainTypes.objectHeight[terrain] : 2;
    // Any side other than side A searches side B's units.
    const int observerSide = side == SIDE_A ? SIDE_A : SIDE_B;
    int level = 0;
    for (const auto& candidate : world.units) {
        const Unit& observer = *candidate;
        // A unit with a command radius counts as headquarters.
        const bool headquarters = observer.commandRadius != 0.0f;
        if (observer.side != observerSide || !(headquarters || observer.hasRadio) ||
            observer.moraleState != MORALE_STEADY)
            continue;
        // The distance is in cells times 30, which equals kMetresPerCell (48 × 0.625).
        const float metres = distance(static_cast<float>(observer.cellX), static_cast<float>(observer.cellY),
                                      static_cast<float>(column), static_cast<float>(row)) * 30.0f;
        // An observer is dropped only when the cell is beyond both its own sight range and
        // kObserverReach, so the larger of the two applies.
        if (metres > observer.sightRange && metres > kObserverReach)
            continue;
        const float line = lineOfSight(world, observer.cellX, observer.cellY, observer.sightHeight, column, row, height,
                                       false);
        if (line == 0.0f)
            continue;
        float seen = visibilityAfterRange(world, observer.sightFactor, observer.thermalFactor, line, metres, lit, false);
        // A fortification sees only within its view arc.
        if (observer.isFortification && !isInViewArc(observer, x, y))
            seen = 0.0f;
        if (seen == 0.0f)
            continue;
        // The first headquarters that sees the cell ends the search. A radio unit only sets 1 and
        // the search goes on.
        if (headquarters)
            return 2;
        level = 1;
    }
    return level;
}

void detectMuzzleFlash(World& world, Unit& firer, int slot, int ammoIndex)
{
    const bool sideA = firer.side == SIDE_A;
    if (!sideA && firer.side != SIDE_B)
        return;
    // A firer already seen, or with a spotted timer running, gives the enemy nothing new, so no
    // roll is made.
    const bool placed = sideA ? (firer.visibleToSideB || firer.spottedTimerB != 0.0f)
                              : (firer.visibleToSideA || firer.spottedTimerA != 0.0f);
    if (placed || slot < 0 || slot >= UNIT_WEAPON_SLOTS || ammoIndex < 0 || ammoIndex >= UNIT_AMMO_KINDS)
        return;
    const AmmunitionType* ammunition = firer.ammoRecord(slot, ammoIndex);
    if (!ammunition)
        return;
    const int enemySide = sideA ? SIDE_B : SIDE_A;
    // For example, a daylight ground range of 2000 doubles the chance, while 8000 halves it. A
    // range of zero or less leaves the chance unscaled.
    const float darkness = world.daylightGroundRange > 0.0f ? kFlashReach / world.daylightGroundRange : 1.0f;
    bool seen = false;
    for (const auto& candidate : world.units) {
        const Unit& enemy = *candidate;
        if (enemy.side != enemySide)
            continue;
        const float metres = distance(firer.posX, firer.posY, enemy.posX, enemy.posY) * kMetresPerWorldUnit;
        if (metres > kFlashReach)
            continue;
        const float line = lineOfSight(world, firer.cellX, firer.cellY, firer.sightHeight, enemy.cellX, enemy.cellY,
                                       enemy.sightHeight, false);
        if (line == 0.0f)
            continue;
        // The flash shows like a lit target on the ground.
        float visibility = visibilityAfterRange(world, enemy.sightFactor, enemy.thermalFactor, line, metres, true, false);
        if (!isInViewArc(&firer, nullptr, enemy, firer.posX, firer.posY))
            visibility = 0.0f;
        if (visibility <= 0.0f)
            continue;
        // The chance is clamped to 1..95 and beats a roll of 0..99, so even the worst sighting is
        // seen 1 time in 100 and the best 95 times in 100.
        const float chance =
            std::clamp(visibility * enemy.observationFactor * ammunition->muzzleSignature * darkness, 1.0f, 95.0f);
        // The first enemy that sees the flash ends the search.
        if (chance > static_cast<float>(platform::rand() % 100)) {
            seen = true;
            break;
        }
    }
    if (!seen)
        return;
    randomCellNear(world, firer, 250.0f);
    firer.flashLocated = 1;
    // Illumination answers only a side-A flash seen by a computer opponent, in light of 0.85 or
    // less, with the cooldown spent, and then only half the time.
    if (world.computerOpponent && world.lightLevel <= 0.85f && sideA && world.aiIlluminationCooldown == 0.0f &&
        percentRoll(50.0f))
        answerWithIllumination(world, firer);
}

void fireAtArea(World& world, Unit& unit)
{
    // The order lapses when the cell can no longer be fired on or the unit is off the map.
    if (!canFireAtCell(unit.areaTargetY, unit.areaTargetX, unit.areaAmmoIndex, world, unit) || !unit.standsOnMap()) {
        // Rounds still to fire are an order the player gave: its end is told.
        if (unit.side == SIDE_A && unit.areaRounds >= 1)
            world.postMessage(platform::format("%1%2 cannot fire at its target: fire cancelled", messageCallsign(unit),
                                               unit.name),
                              MESSAGE_COLOR_YELLOW, unit.cellX, unit.cellY);
        // Coordinates of -2 clear the target and rounds drop to 0, while the ammunition is kept by
        // passing -1.
        setTargets(unit, -1, -2, 0, -2, 0.0f, world);
    } else {
        const float b = firingBearing(unit, world.cellCentre(unit.areaTargetX), world.cellCentre(unit.areaTargetY));
        // The hull is turned only by an idle unit with no path.
        if (!unit.moving && !hasCurrentPath(world, unit) && canTurnNow(unit))
            unit.desiredHullHeading = b;
        const bool turretLaid = unit.hasTurret && unit.inTurret[0];
        if (turretLaid)
            unit.setDesiredTurretHeading(b);
        const WeaponType& weapon = *unit.weapons[0];
        const float turretOff = turretLaid ? angleDifference(unit.turretHeading, b) : 0.0f;
        // Both the hull and the turret must be within the weapon's limits. A limit of 0 means any
        // angle.
        const bool onTarget = (weapon.maxHullAngle == 0.0f || angleDifference(unit.hullHeading, b) <= weapon.maxHullAngle) &&
                              (weapon.maxTurretAngle == 0.0f || turretOff <= weapon.maxTurretAngle);
        // A round needs the emplacing, aim and reload timers all at 0 and at least one round
        // ordered.
        if (unit.emplaceTimer[0] == 0.0f && unit.aimTimer[0] == 0.0f && unit.fireTimer[0] == 0.0f && onTarget &&
            unit.areaRounds >= 1)
            fireAreaRound(world, unit, b);
        // The aim counts down after the firing check, so a round cannot go in the same frame the
        // aim completes.
        countDownAim(world, unit);
    }
    // The computer's side-B mortar drops an exhausted target directly, without setTargets, so no
    // aim restarts and no facing order is cleared.
    if (world.computerOpponent && unit.side == SIDE_B && unit.areaRounds < 1) {
        unit.areaTargetX = -2;
        unit.areaTargetY = -2;
    }
}
