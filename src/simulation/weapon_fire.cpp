// A unit's weapons at work each frame: the target measured, slots and ammunition chosen, bursts, rounds fired and the hit chance, and the hazards of its cell.
#include "simulation/weapon_fire.h"

#include "database/ammunition_type.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "formations/path_status.h"
#include "formations/pathfinding.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/area_fire.h"
#include "simulation/damage.h"
#include "simulation/identification_level.h"
#include "simulation/morale.h"
#include "simulation/projectile.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"
#include "terrain/line_of_sight.h"

#include <algorithm>
#include <cstddef>

namespace {


// The target of this frame's direct fire, a unit or an aircraft, as the firer sees it.
struct FireTarget {
    Unit* unit = nullptr;
    Aircraft* aircraft = nullptr;
    // This is the bearing from the firer to the target's position. It is used both to lay the
    // weapons and to measure the hull and turret offsets.
    float bearing = 0.0f;
    // This is the world distance times kMetresPerWorldUnit. Range limits, minimum range and
    // penetration falloff all read it.
    float metres = 0.0f;
    float line = 0.0f;        // line of sight, 0 when not traced
    float visibility = 0.0f;  // the unit's own sight of it
    float obscurants = 0.0f;  // smoke met by the line
    bool illuminated = false;
    bool air = false;
    // There is one armour value for each ammunition effect, indexed by the clamped APEffect. A
    // target unit that is not a vehicle keeps all three at zero.
    std::array<float, 3> armour{};
    float slant = 0.0f;
    // This is the part of the slant above 90 degrees, checked against each slot's maxElevation.
    float needElevation = 0.0f;
    // This is like mayTurnHullToTargetNow, but movement and a found path are ignored. It asks
    // whether the unit could turn at all.
    bool canTurn = false;
    float hullOff = 0.0f;
    float turretOff = 0.0f;
    // A value of zero or less means engageWithSlots applies no range limit.
    float engagement = 0.0f;  // the unit's engagement range for the target's kind
    // A burst may start: the target is on the map, or the aircraft can be engaged.
    bool canStartBurst = false;
};

// With no traced line the slot sees nothing. Otherwise the target's visibility is worked out again
// with the slot's own sight and thermal factors.
float slotVisibility(World& world, const Unit& unit, std::size_t slot, const FireTarget& target)
{
    if (target.line == 0.0f)
        return 0.0f;
    // The smoke captured when the target was measured is put back first. Then every slot's
    // visibility is computed against that same line.
    world.lineObscurants = target.obscurants;
    return visibilityAfterRange(world, unit.slotSightFactor[slot], unit.slotThermalFactor[slot], target.line,
                                target.metres, target.illuminated, target.air);
}

// The hull turns to face the target when the unit may turn it now.
bool mayTurnHullToTargetNow(World& world, const Unit& unit)
{
    // This is stricter than FireTarget::canTurn. A moving unit, or one following a found path,
    // keeps its hull on its route, and only the turret is laid.
    return !unit.isWheeled && !unit.moving && !hasCurrentPath(world, unit) && !(unit.isVehicle && unit.immobilised) &&
           unit.effectiveTurnRate() != 0.0f;
}

// Only desired headings are set here. The offsets in measureTarget are then taken from the current
// headings, so a weapon counts as on target only once the turning has caught up.
void layWeapons(World& world, Unit& unit, float bearingToTarget)
{
    if (mayTurnHullToTargetNow(world, unit))
        unit.desiredHullHeading = bearingToTarget;
    if (unit.hasTurret)
        unit.setDesiredTurretHeading(bearingToTarget);
}

// One of the two targets is expected to be non-null. When a unit target is given, it is used.
FireTarget measureTarget(World& world, Unit& unit, Unit* targetUnit, Aircraft* targetAircraft)
{
    FireTarget target;
    target.unit = targetUnit;
    target.aircraft = targetAircraft;
    const float x = targetUnit ? targetUnit->posX : targetAircraft->posX;
    const float y = targetUnit ? targetUnit->posY : targetAircraft->posY;
    target.bearing = bearing(unit.posX, unit.posY, x, y);
    target.metres = distance(unit.posX, unit.posY, x, y) * kMetresPerWorldUnit;
    // The weapons are laid every frame before the offsets are measured. This keeps the desired
    // headings following a moving target.
    layWeapons(world, unit, target.bearing);
    target.hullOff = angleDifference(unit.hullHeading, target.bearing);
    target.turretOff = unit.hasTurret ? angleDifference(unit.turretHeading, target.bearing) : 0.0f;
    target.canTurn = !unit.isWheeled && !(unit.isVehicle && unit.immobilised) && unit.effectiveTurnRate() != 0.0f;

    if (targetUnit) {
        const Unit& t = *targetUnit;
        const bool identified = t.identifiedBy(unit.side) == IDENTIFICATION_FULL;
        target.slant = slantAngle(world, &unit, nullptr, &t, nullptr);
        // The angles are taken from the target's side. For example, a bearing of 30 and a target
        // hull heading of 10 give 30 − 180 − 10 = −160 before wrapBearing.
        if (t.isVehicle)
            target.armour = t.exposedArmour(wrapBearing(target.bearing - 180.0f - t.hullHeading),
                                            wrapBearing(target.bearing - 180.0f - t.turretHeading), target.slant,
                                            identified);
        target.illuminated = t.illuminated != 0;
        target.engagement = unit.engagementRange(t.isVehicle != 0);
        // A target not standing on the map cannot start a burst. No line is traced to it, so its
        // line and visibility stay zero and keepsTarget drops it once no slot is firing.
        target.canStartBurst = t.standsOnMap();
        if (t.standsOnMap())
            target.line = lineOfSight(world, unit.cellX, unit.cellY, unit.sightHeight, t.cellX, t.cellY, t.sightHeight,
                                      false);
    } else {
        const Aircraft& p = *targetAircraft;
        target.air = true;
        target.slant = slantAngle(world, &unit, nullptr, nullptr, &p);
        target.armour = p.armour();
        target.illuminated = p.illuminated;
        target.engagement = unit.engagementRangeHard;
        target.canStartBurst = p.canBeEngaged();
        // A line is traced to an aircraft only while it is on a mission, using its height above
        // ground as its sight height.
        if (p.onMission)
            target.line = lineOfSight(world, unit.cellX, unit.cellY, unit.sightHeight, p.cellX, p.cellY,
                                      p.heightAboveGround, false);
    }
    // The smoke is captured right after the trace so that slotVisibility can restore it for each
    // slot.
    target.obscurants = world.lineObscurants;
    if (target.line != 0.0f)
        target.visibility = visibilityAfterRange(world, unit.sightFactor, unit.thermalFactor, target.line,
                                                 target.metres, target.illuminated, target.air);
    // For example, a slant of 105 needs an elevation of 15. A slant of 90 or less needs none.
    target.needElevation = target.slant > 90.0f ? target.slant - 90.0f : 0.0f;
    return target;
}

// Whether the slot's weapon can bear on the target at all.
bool slotCanEngage(const Unit& unit, std::size_t slot, const WeaponType& weapon, const FireTarget& target,
                   float slotSight)
{
    // A slot still being emplaced cannot fire, except slot 0 of a vehicle.
    if (!(unit.emplaceTimer[slot] == 0.0f || (unit.isVehicle && slot == 0)))
        return false;
    if (unit.weaponCount[slot] == 0 || slotSight <= 0.0f)
        return false;
    // The hull-angle limit only bars a unit that cannot turn. A unit that can turn passes here,
    // but is held back by onTarget in engageWithSlots until its hull comes round.
    if (!(target.canTurn || weapon.maxHullAngle == 0.0f || target.hullOff <= weapon.maxHullAngle))
        return false;
    if (unit.buttonedUp && !unit.fireWhileButtoned[slot])
        return false;
    return unit.maxElevation[slot] >= target.needElevation && !weapon.indirectFireOnly;
}

// Whether the ammunition suits the target and can hurt it, whatever the range.
bool ammunitionSuits(const Unit& unit, std::size_t slot, std::size_t kind, const AmmunitionType& ammunition,
                     const FireTarget& target)
{
    // A maxTargetSpeed of zero means the ammunition can follow a target at any speed.
    const float targetSpeed = target.unit ? target.unit->effectiveMaxSpeed() : target.aircraft->currentSpeed();
    if (ammunition.maxTargetSpeed != 0.0f && targetSpeed > ammunition.maxTargetSpeed)
        return false;
    // The ammunition must suit the target's class: air for an aircraft, vehicle for a vehicle
    // unit, otherwise infantry.
    const bool suited = target.air ? ammunition.vsAir
                                   : (target.unit->isVehicle ? ammunition.vsVehicle : ammunition.vsInfantry);
    if (!suited || target.metres < ammunition.minRange || unit.ammoCount[slot][kind] < 1)
        return false;
    const float penetration = falloff(ammunition.APDamage, ammunition.APDamageRange, target.metres);
    // An APDamage of −1 marks ammunition with no armour test. Top-attack ammunition skips the
    // armour of ground targets, but not of aircraft.
    const bool armourCounts = ammunition.APDamage != -1.0f && (target.air || !ammunition.topAttack);
    // For example, an APEffect of 5 reads armour[2] and −1 reads armour[0].
    const int effect = std::clamp(ammunition.APEffect, 0, 2);
    return !(armourCounts && penetration < target.armour[static_cast<std::size_t>(effect)]);
}

// The whole burst's ammunition is taken at the start, floored at zero. The first round fires in
// the same pass when burstTimer is already zero. A weapon with zero tracers still fires one round,
// because fireRound ends the burst after it.
void startBurst(World& world, Unit& unit, std::size_t slot, std::size_t kind, const WeaponType& weapon)
{
    unit.ammoCount[slot][kind] = std::max(unit.ammoCount[slot][kind] - weapon.ammoPerBurst, 0);
    unit.burstRounds[slot] = std::max(weapon.tracers, 0);
    unit.burstActive[slot] = 1;
    unit.burstAmmoIndex[slot] = static_cast<int>(kind);
    unit.fireSoundPending[slot] = 1;
    detectMuzzleFlash(world, unit, static_cast<int>(slot), static_cast<int>(kind));
}

// One round of the slot's burst at the target.
void fireRound(World& world, Unit& unit, std::size_t slot, const FireTarget& target)
{
    const WeaponType& weapon = *unit.weapons[slot];
    // An ammunition index out of range, or one with no record, ends the burst without firing.
    const int kind = unit.burstAmmoIndex[slot];
    const AmmunitionType* ammunition = kind >= 0 && kind < UNIT_AMMO_KINDS ? unit.ammoRecord(static_cast<int>(slot), kind)
                                                                            : nullptr;
    if (!ammunition) {
        unit.burstActive[slot] = 0;
        unit.burstRounds[slot] = 0;
        return;
    }
    // Only a moving firer without two-plane stabilisation is penalised, by its speed share.
    const float movePenalty = unit.isMovingNow() && !unit.twoPlaneStabilization ? unit.speedShare : 0.0f;
    // For example, with 3 tracers a burst with 3 rounds left fires round 1, and one with 1 round
    // left fires round 3.
    const int round = weapon.tracers - unit.burstRounds[slot] + 1;
    float chance = 0.0f;
    if (target.unit) {
        const Unit& t = *target.unit;
        int coverType = 0;
        // Dug-in cover always counts. Defilade counts only when the firer lies within 45 degrees
        // of the target's defilade heading. Any other cover state is treated as open.
        if (t.coverState == COVER_DUG_IN)
            coverType = 1;
        else if (t.coverState == COVER_DEFILADE &&
                 angleDifference(wrapBearing(t.defiladeHeading), bearing(t.posX, t.posY, unit.posX, unit.posY)) < 45.0f)
            coverType = 2;
        const HitTarget size{t.exposureOpen, t.exposureCover};
        const float base = ammunition->hitChanceAt(&size, coverType, target.metres);
        chance = roundHitChance(round, *ammunition, &t, unit.damageState, base, ammunition->maxTargetSpeed, t.speed,
                                unit.effectiveness, movePenalty, unit.targetRangedIn[slot] != 0, nullptr);
    } else {
        const Aircraft& p = *target.aircraft;
        const HitTarget size{p.size, p.size};
        const float base = ammunition->hitChanceAt(&size, 0, target.metres);
        chance = roundHitChance(round, *ammunition, nullptr, unit.damageState, base, ammunition->maxTargetSpeed,
                                p.currentSpeed(), unit.effectiveness, movePenalty, unit.targetRangedIn[slot] != 0, &p);
    }

    unit.burstRounds[slot] = std::max(unit.burstRounds[slot] - 1, 0);
    if (unit.burstRounds[slot] < 1) {
        unit.burstActive[slot] = 0;
        if (unit.weaponCount[slot] != 0) {
            // The reload is the rate-of-fire delay shared among the slot's weapons, plus 0 to
            // 0.999 at random. For example, a delay of 6 at slow rate becomes 12, which is 6 for
            // two weapons.
            const float reload = unit.weaponRateOfFire(static_cast<int>(slot), true) /
                                     static_cast<float>(unit.weaponCount[slot]) +
                                 static_cast<float>(platform::rand() % 1000) / 1000.0f;
            unit.fireTimer[slot] = std::max(reload, 0.0f);
        }
        // Gunners who watched a burst fall on a vehicle or gun correct their aim.
        const bool laysGun = (unit.isVehicle && !unit.isFortification) || (unit.isGun && slot == 0);
        if (target.unit && laysGun && (target.unit->isVehicle || target.unit->isGun) && !ammunition->guided)
            unit.targetRangedIn[slot] = 1;
    } else {
        // Between rounds the burst waits tracerDelay, and engageWithSlots counts this down.
        unit.burstTimer[slot] = std::max(weapon.tracerDelay, 0.0f);
    }

    // The projectile is launched with this flag, and a muzzle flash is shown only when the firer
    // is both visible to side A and fully identified by it.
    const bool visible = unit.visibleToSideA && unit.identifiedBySideA == IDENTIFICATION_FULL;
    const float heading = world.launchProjectile(*ammunition, &unit, nullptr, target.unit, target.aircraft, chance,
                                                 visible, unit.muzzleOffset(static_cast<int>(slot)),
                                                 static_cast<int>(slot), round)
                              .heading;
    if (visible)
        unit.showMuzzleFlash(heading, static_cast<int>(slot));
    unit.muzzleSignature = std::max(unit.muzzleSignature, ammunition->muzzleSignature);
    // A guided round blocks new bursts from every slot and makes engage keep its target while the
    // missile is guided.
    if (ammunition->guided) {
        unit.guidingMissile = 1;
        unit.guidingFireAndForget = ammunition->fireAndForget ? 1 : 0;
    }
}

// The slots' aim, bursts and rounds at the target; true when some ammunition of some slot
// could engage it.
bool engageWithSlots(World& world, Unit& unit, const FireTarget& target)
{
    bool anyEngageable = false;
    // The slot loop stops at the first empty slot, so slots after a gap are never reached.
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS && unit.weapons[slot]; ++slot) {
        const WeaponType& weapon = *unit.weapons[slot];
        const float slotSight = slotVisibility(world, unit, slot, target);
        // An engagement range of zero or less places no limit on range.
        const bool outOfReach = target.engagement > 0.0f && target.metres > target.engagement;
        if (!outOfReach && slotCanEngage(unit, slot, weapon, target, slotSight)) {
            // A unit that can turn still has to bring its hull round.
            const bool onTarget = (weapon.maxHullAngle == 0.0f || target.hullOff <= weapon.maxHullAngle) &&
                                  (weapon.maxTurretAngle == 0.0f || target.turretOff <= weapon.maxTurretAngle);
            bool engageable = false;
            // Ammunition kinds are tried in index order. The first suitable kind of a ready slot
            // starts its burst, and the break allows only one new burst per slot per frame.
            for (std::size_t kind = 0; kind < UNIT_AMMO_KINDS && unit.ammoTypes[slot][kind]; ++kind) {
                const AmmunitionType& ammunition = *unit.ammoTypes[slot][kind];
                if (!ammunitionSuits(unit, slot, kind, ammunition, target) ||
                    unit.weaponRange(static_cast<int>(slot), static_cast<int>(kind), target.engagement) < target.metres)
                    continue;
                engageable = true;
                const bool ready = unit.aimTimer[slot] == 0.0f && unit.fireTimer[slot] == 0.0f &&
                                   !unit.burstActive[slot] && !unit.guidingMissile && onTarget &&
                                   unit.emplaceTimer[slot] == 0.0f;
                if (target.canStartBurst && ready) {
                    startBurst(world, unit, slot, kind, weapon);
                    break;
                }
            }
            // Aiming counts down only while the weapon is on target with usable ammunition.
            // Otherwise, unless a burst is under way, the aim restarts and any ranging-in is lost.
            if (onTarget && engageable) {
                unit.aimTimer[slot] = std::max(unit.aimTimer[slot] - world.dtGame, 0.0f);
            } else if (!unit.burstActive[slot]) {
                unit.restartAimTimer(static_cast<int>(slot));
                unit.targetRangedIn[slot] = 0;
            }
            anyEngageable = anyEngageable || engageable;
        }
        // A burst under way goes on even when the slot failed this frame's checks, for example
        // after the target moved out of range.
        if (unit.burstActive[slot]) {
            if (unit.burstTimer[slot] <= 0.0f)
                fireRound(world, unit, slot, target);
            else
                unit.burstTimer[slot] = std::max(unit.burstTimer[slot] - world.dtGame, 0.0f);
        }
    }
    return anyEngageable;
}

bool keepsTarget(const Unit& unit, const FireTarget& target, bool anyEngageable)
{
    // A target is kept only while it is seen, some slot could engage it and the unit is not
    // retreating. A unit target must also be visible to the unit's side and operational.
    if (target.visibility <= 0.0f || !anyEngageable || unit.moraleState == MORALE_RETREATING)
        return false;
    if (target.unit)
        return target.unit->isVisibleTo(unit.side) && target.unit->operational;
    const Aircraft& p = *target.aircraft;
    // The aircraft must also have been seen by the unit's own side and still be engageable.
    const bool seen = unit.side == SIDE_A ? p.seenBySideA : p.seenBySideB;
    return seen && p.canBeEngaged();
}

void engage(World& world, Unit& unit, Unit* targetUnit, Aircraft* targetAircraft)
{
    const FireTarget target = measureTarget(world, unit, targetUnit, targetAircraft);
    const bool anyEngageable = engageWithSlots(world, unit, target);
    // While any slot fires or a missile is guided, the target is kept whatever keepsTarget would
    // say.
    if (unit.isFiring(-1) || unit.guidingMissile)
        return;
    if (!keepsTarget(unit, target, anyEngageable)) {
        unit.targetUnit = nullptr;
        unit.targetAircraft = nullptr;
    }
}

// A mine going off under the unit, or an obstacle that stops it for good. The values are
// taken before anything is resolved: the hit or the stop may halt the unit into a cell
// whose own roll then waits for the next frame's end, as any halt's does.
void resolveHazard(World& world, Unit& unit)
{
    // The hazard values are read and cleared before anything is resolved, so one hazard resolves
    // only once.
    const float penetration = unit.hazardPenetration;
    const float softDamage = unit.hazardSoftDamage;
    unit.hazardPenetration = 0.0f;
    unit.hazardSoftDamage = 0.0f;
    world.noteHazardResolved(unit, penetration, softDamage);
    if (penetration >= 1.0f || softDamage >= 1.0f) {
        // The hit lands on a random face from 1 to 4. It finds a weak point only where that face's
        // weak-point KE armour is below the face armour, and then only 15 times in 100.
        const int face = 1 + platform::rand() % 4;
        const auto f = static_cast<std::size_t>(face);
        Hit hit;
        hit.penetration = penetration;
        hit.softDamage = softDamage;
        hit.face = face;
        hit.vulnerability = 100.0f;
        hit.weakPoint = unit.weakPointArmour[f][AT_EFFECT_KE] < unit.armourFaces[f][AT_EFFECT_KE] &&
                        platform::rand() % 100 < 15;
        hit.unit = &unit;
        hit.kind = HIT_KIND_OBSTACLE;
        resolveHit(world, hit);
    }
    // A vehicle that is still operational after the hit is immobilised. Other units are not.
    if (unit.isVehicle && unit.operational)
        world.immobiliseUnit(unit);
}

World::HazardsResolved* hazardsResolvedOf(World& world, const Unit& unit)
{
    // A negative id has no record. Otherwise the list grows to cover the id.
    if (unit.id < 0)
        return nullptr;
    const auto id = static_cast<std::size_t>(unit.id);
    if (world.hazardsResolved.size() <= id)
        world.hazardsResolved.resize(id + 1);
    return &world.hazardsResolved[id];
}

}  // namespace

void World::noteHazardResolved(const Unit& unit, float penetration, float softDamage)
{
    // Each resolution raises the count and resets hitHandedOn to false.
    if (HazardsResolved* resolved = hazardsResolvedOf(*this, unit))
        *resolved = {resolved->count + 1, penetration, softDamage, false};
}

void World::noteHazardHit(const Unit& unit, float penetration, float softDamage)
{
    // This becomes true only when the hit reported carries exactly the values last resolved.
    if (HazardsResolved* resolved = hazardsResolvedOf(*this, unit))
        resolved->hitHandedOn = penetration == resolved->penetration && softDamage == resolved->softDamage;
}

bool hasCurrentPath(const World& world, const Unit& unit)
{
    return world.pathStatusOf(unitPathSlot(world, unit.id)) == PATHSTATUS_FOUND;
}

float Unit::weaponRateOfFire(int slot, bool applyRate) const
{
    if (slot < 0 || slot >= UNIT_WEAPON_SLOTS || !weapons[static_cast<std::size_t>(slot)])
        return 0.0f;
    const WeaponType& weapon = *weapons[static_cast<std::size_t>(slot)];
    // A slow rate of fire doubles the delay, or quadruples it for an indirect-fire-only weapon.
    if (applyRate && rateOfFire == ROF_SLOW)
        return weapon.fireDelay * (weapon.indirectFireOnly ? 4.0f : 2.0f);
    return weapon.fireDelay;
}

float roundHitChance(int round, const AmmunitionType& ammunition, const Unit* targetUnit, int firerDamageState,
                     float baseChance, float maxTargetSpeed, float targetSpeed, float firerEffectiveness,
                     float movePenalty, bool rangedIn, const Aircraft* targetAircraft)
{
    // A worked example: base 40 at round 2 gives 20; an effectiveness of 80 gives 16; light damage
    // gives 12; ranged in gives 12 × (2 − 0.12) = 22.56.
    float a = baseChance;
    for (int k = 1; k < round; ++k)
        a /= 2.0f;
    if (!targetUnit && targetAircraft)
        a *= 0.25f;
    // A penalty of 1 removes about two thirds of the chance.
    if (movePenalty != 0.0f)
        a = a - a * movePenalty * 0.666f;
    float f = firerEffectiveness / 100.0f * a;
    if (firerDamageState == DAMAGE_LIGHT)
        f *= 0.75f;
    else if (firerDamageState == DAMAGE_HEAVY)
        f *= 0.5f;
    if (targetUnit && !targetUnit->isVehicle) {
        if (ammunition.softDamageType == DAM_SOFT_TYPE_MED)
            f *= 4.0f;
        else if (ammunition.softDamageType == DAM_SOFT_TYPE_HIGH)
            f *= 8.0f;
        else if (ammunition.softDamageType >= DAM_SOFT_TYPE_VHIGH)
            f *= 12.0f;
        // For example, suppression of 50 takes a third off the chance.
        if (targetUnit->suppression != 0.0f)
            f = f - f * targetUnit->suppression / 100.0f * 0.666f;
        // A still team is hit at a third of f. A team moving at a speed share of 1 is hit at f/1.5
        // + f/3, which is the full f.
        f = targetUnit->moving ? targetUnit->speedShare * f / 1.5f + f / 3.0f : f / 3.0f;
    }
    // For example, f = 50 becomes 75. At 100 or above nothing is added.
    if (rangedIn && f < 100.0f)
        f = f * (2.0f - f / 100.0f);
    if (maxTargetSpeed != 0.0f) {
        const float speed = targetSpeed * kMetresPerWorldUnit;
        // A target too fast for the ammunition gets the floor of 1. Otherwise the chance falls
        // linearly, down to half at exactly the ammunition's limit.
        if (speed > maxTargetSpeed)
            return 1.0f;
        f = f - f * (speed / maxTargetSpeed) * 0.5f;
    }
    return std::clamp(f, 1.0f, 95.0f);
}

void fireWeapons(World& world, Unit& unit)
{
    // A unit target, an aircraft target and an area target may all be served in the same frame, in
    // that order.
    if (unit.targetUnit)
        engage(world, unit, unit.targetUnit, nullptr);
    if (unit.targetAircraft)
        engage(world, unit, nullptr, unit.targetAircraft);
    if (unit.hasAreaTarget())
        fireAtArea(world, unit);
}

void finishUnitFrame(World& world, Unit& unit)
{
    // The hazard is resolved first, because it may leave the unit not operational and so skip the
    // morale and relocation steps.
    if (unit.hazardPenetration != 0.0f || unit.hazardSoftDamage != 0.0f)
        resolveHazard(world, unit);
    if (!unit.operational)
        return;
    // A pending retreat or rout takes the place of relocation. relocatePending is cleared either
    // way.
    if (unit.pendingMoraleState == MORALE_RETREATING || unit.pendingMoraleState == MORALE_ROUTED)
        applyPendingMoraleState(world, unit);
    else if (unit.relocatePending)
        world.relocateUnitsAwayFrom(0.0f, 0.0f, unit.cellX, unit.cellY, true);
    unit.relocatePending = 0;
}
