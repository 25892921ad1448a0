// The aircraft's attack: spotting by and of the enemy, target choice, bursts, bombs and missiles.
#include "firesupport/aircraft_attack.h"

#include "database/ammunition_type.h"
#include "database/database_words.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "formations/formation.h"
#include "platform/random.h"
#include "platform/text.h"
#include "screen/message_log.h"
#include "shell/geometry.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/identification_level.h"
#include "simulation/projectile.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"
#include "simulation/view_arc.h"
#include "simulation/weapon_fire.h"
#include "terrain/line_of_sight.h"
#include "terrain/spotting.h"

#include <algorithm>

namespace {

// Caps the scan's reach from below: a unit is skipped only when it is beyond the aircraft's sight,
// the unit's own sight and this distance. A unit within 8000 m is therefore always measured, even
// when both sights are shorter.
constexpr float kAirSightCap = 8000.0f;  // metres

// A unit of any other side gets no traced line in fireAtUnit, so its view stays 0 and no burst can
// start on it.
bool onMapSide(int side) { return side == SIDE_A || side == SIDE_B; }

// Any side other than SIDE_A counts as side B's enemy, side A.
int enemySideOf(const Aircraft& aircraft) { return aircraft.side == SIDE_A ? SIDE_B : SIDE_A; }

// Indexes the armour triple that armour() builds in KE, CE, tandem order; an effect code outside
// 0..2 reads the nearest end.
float armourAgainst(const std::array<float, 3>& armour, int effect)
{
    return armour[static_cast<std::size_t>(std::clamp(effect, 0, 2))];
}

// How the aircraft sees one enemy unit or aircraft this frame.
struct Sighting {
    Unit* unit = nullptr;
    Aircraft* aircraft = nullptr;
    float bearing = 0.0f;  // from the aircraft
    float metres = 0.0f;
    // Without a line, measureTarget leaves view at 0 as well.
    float line = 0.0f;     // line of sight; 0 when none was traced
    float obscurants = 0.0f;
    float view = 0.0f;     // the aircraft's own sight of it
    bool illuminated = false;
    // Stays all zero for a unit that is not a vehicle.
    std::array<float, 3> armour{};
};

// Bearing, range, the line to the target's cell at its height and what the aircraft's
// sight makes of it: the part of a sighting that is the same for units and aircraft.
template <class Target>
void measureTarget(World& world, const Aircraft& aircraft, const Target& target, int targetHeight, bool traceLine,
                   Sighting& s)
{
    s.bearing = bearing(aircraft.posX, aircraft.posY, target.posX, target.posY);
    // Distances are measured in world units and then turned into metres, because the ranges they
    // are compared with are in metres.
    s.metres = distance(aircraft.posX, aircraft.posY, target.posX, target.posY) * kMetresPerWorldUnit;
    s.illuminated = target.illuminated != 0;
    // With traceLine false, line and obscurants stay 0, so the sighting counts as unseen.
    if (traceLine) {
        s.line = lineOfSight(world, aircraft.cellX, aircraft.cellY, aircraft.heightAboveGround, target.cellX,
                             target.cellY, targetHeight, false);
        // Keeps the obscurants of this line, because the world field is overwritten by the next
        // trace; slotView puts this value back later.
        s.obscurants = world.lineObscurants;
    }
    if (s.line != 0.0f)
        s.view = visibilityAfterRange(world, aircraft.sightFactor, aircraft.thermalFactor, s.line, s.metres,
                                      s.illuminated, true);
}

Sighting measureUnit(World& world, const Aircraft& aircraft, Unit& unit, bool traceLine)
{
    Sighting s;
    s.unit = &unit;
    measureTarget(world, aircraft, unit, unit.sightHeight, traceLine, s);
    if (unit.isVehicle) {
        const float slant = slantAngle(world, nullptr, &aircraft, &unit, nullptr);
        // s.bearing - 180 is the bearing back from the unit to the aircraft. Taking off the hull
        // and turret headings makes it relative to each, so exposedArmour gets the faces turned
        // toward the aircraft. The last argument is whether the aircraft's side has fully
        // identified the unit.
        s.armour = unit.exposedArmour(wrapBearing(s.bearing - 180.0f - unit.hullHeading),
                                      wrapBearing(s.bearing - 180.0f - unit.turretHeading), slant,
                                      unit.identifiedBy(aircraft.side) == IDENTIFICATION_FULL);
    }
    return s;
}

Sighting measureAircraft(World& world, const Aircraft& aircraft, Aircraft& other, bool traceLine)
{
    Sighting s;
    s.aircraft = &other;
    // Another aircraft is sighted at its own height above ground, and its armour has no facing.
    measureTarget(world, aircraft, other, other.heightAboveGround, traceLine, s);
    s.armour = other.armour();
    return s;
}

// Gives the slot's own view of an already traced line, from that slot's sight and thermal factors,
// without tracing it again.
float slotView(World& world, const Aircraft& aircraft, std::size_t slot, const Sighting& s)
{
    if (s.line == 0.0f)
        return 0.0f;
    // Restores this sighting's obscurants, so that the call sees them rather than those of
    // whatever line was traced last.
    world.lineObscurants = s.obscurants;
    return visibilityAfterRange(world, aircraft.slotSightFactor[slot], aircraft.slotThermalFactor[slot], s.line,
                                s.metres, s.illuminated, true);
}

// Whether the ammunition of the slot can be used on the target at this distance. A
// fixed-wing aircraft counts rounds beyond their range: it is closing in.
bool kindQualifies(const Aircraft& aircraft, std::size_t slot, std::size_t kind, const AmmunitionType& ammunition,
                   const Sighting& s)
{
    const float d = s.metres;
    // A helicopter needs the target within maxRange, while a fixed-wing aircraft passes at any
    // range. Both need at least minRange and at least one round left. For example, a target at
    // 4000 m against a 3500 m round fails for a helicopter but qualifies for a plane.
    if (!(ammunition.maxRange >= d || !aircraft.isHelicopter) || ammunition.minRange > d ||
        aircraft.ammoCount[slot][kind] < 1)
        return false;
    const float penetration = falloff(ammunition.APDamage, ammunition.APDamageRange, d);
    // An APDamage of -1 counts as piercing any armour.
    const bool pierces = ammunition.APDamage == -1.0f || penetration >= armourAgainst(s.armour, ammunition.APEffect);
    if (s.unit) {
        // A maxTargetSpeed of 0 means there is no speed limit.
        if (ammunition.maxTargetSpeed != 0.0f && s.unit->effectiveMaxSpeed() > ammunition.maxTargetSpeed)
            return false;
        // Top-attack rounds skip the piercing test against units.
        if (!ammunition.topAttack && !pierces)
            return false;
        return s.unit->isVehicle ? ammunition.vsVehicle : ammunition.vsInfantry;
    }
    // Against aircraft the round must pierce and be vsAir, with no top-attack exception.
    if (ammunition.maxTargetSpeed != 0.0f && s.aircraft->currentSpeed() > ammunition.maxTargetSpeed)
        return false;
    return pierces && ammunition.vsAir;
}

// Some slot that sees the target has ammunition for it.
bool anySlotQualifies(World& world, const Aircraft& aircraft, const Sighting& s)
{
    // Both loops stop at the first empty slot or kind, so only the filled entries ahead of it are
    // checked. Each slot is tested with its own view.
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS && aircraft.weapons[slot]; ++slot) {
        if (slotView(world, aircraft, slot, s) <= 0.0f)
            continue;
        for (std::size_t kind = 0; kind < AIRCRAFT_AMMO_PER_SLOT && aircraft.ammunition[slot][kind]; ++kind) {
            if (kindQualifies(aircraft, slot, kind, *aircraft.ammunition[slot][kind], s))
                return true;
        }
    }
    return false;
}

bool readyToTake(const Aircraft& aircraft, float targetBearing)
{
    // The target must lie within attackArc of the current heading, and no missile guidance or
    // burst in any slot may be under way.
    return angleDifference(aircraft.heading, targetBearing) <= aircraft.attackArc && !aircraft.guidingMissile &&
           !aircraft.isFiring(-1);
}

// The unit faces the aircraft in cover: dug in, or in defilade turned toward it.
int coverAgainst(const Unit& unit, float bearingFromAircraft)
{
    // Being dug in counts as cover from any direction (1). Defilade counts (2) only when the
    // aircraft lies within 45 degrees of the defilade heading. Callers treat any non-zero value as
    // being in cover.
    if (unit.coverState == COVER_DUG_IN)
        return 1;
    if (unit.coverState == COVER_DEFILADE &&
        angleDifference(wrapBearing(bearingFromAircraft + 180.0f), wrapBearing(unit.defiladeHeading)) < 45.0f)
        return 2;
    return 0;
}

// ---- The slow-tick scan ----------------------------------------------------------------

struct Choice {
    Unit* unit = nullptr;
    Aircraft* aircraft = nullptr;
    float range = 0.0f;
    // The apparentValue of a unit or the pointValue of an aircraft, compared when a candidate
    // would replace the choice.
    int value = 0;
    bool held() const { return unit || aircraft; }
};

// One slow-tick scan. It is constructed first, then visitUnit and visitAircraft are called for
// each enemy, and commit writes the chosen target last. Spotting of the aircraft by enemy units
// happens in the same pass as target choice.
class AirScan {
public:
    // wasSeen_ is read before the enemy's seen flag is cleared, so spotBy can keep an aircraft
    // seen without a new roll. The flag is then rebuilt by this tick's visits.
    AirScan(World& world, Aircraft& aircraft, bool holdFire)
        : world_(world), aircraft_(aircraft), wasSeen_(aircraft.isSpottedByEnemy())
    {
        (aircraft.side == SIDE_A ? aircraft.seenBySideB : aircraft.seenBySideA) = 0;
        // Seeds the choice with the current target, its range and its value, so a newcomer must
        // beat what is already held.
        choice_ = {aircraft.targetUnit, aircraft.targetAircraft, aircraft.targetRange(),
                   aircraft.targetUnit ? aircraft.targetUnit->apparentValue
                                       : (aircraft.targetAircraft ? aircraft.targetAircraft->pointValue : 0)};
        // Only a helicopter on station, or a fixed-wing aircraft in any phase, picks targets, and
        // only when it is not going down or holding fire.
        picks_ = !aircraft.goingDown && !holdFire &&
                 (!aircraft.isHelicopter || aircraft.phase == AIRCRAFT_PHASE_ON_STATION);
    }

    void visitUnit(Unit& unit)
    {
        const float d = distance(aircraft_.posX, aircraft_.posY, unit.posX, unit.posY) * kMetresPerWorldUnit;
        // For example, a unit at 9000 m is skipped when the aircraft sees 6000 m and the unit 3000
        // m. A unit at 7000 m with the same sights is still measured, because it is under the cap.
        if (d > aircraft_.sightRange && d > unit.sightRange && d > kAirSightCap)
            return;
        const Sighting s = measureUnit(world_, aircraft_, unit, true);
        // Without a line, the unit neither spots the aircraft nor is considered as a target.
        if (s.line == 0.0f)
            return;
        world_.lineObscurants = s.obscurants;
        // The unit's view of the aircraft uses its own sight factors, and whether the aircraft
        // itself is lit by a flare.
        float unitView = visibilityAfterRange(world_, unit.sightFactor, unit.thermalFactor, s.line, d,
                                              aircraft_.illuminated != 0, true);
        // The unit only sees the aircraft if it lies within the unit's view arc.
        if (!isInViewArc(nullptr, &aircraft_, unit, aircraft_.posX, aircraft_.posY))
            unitView = 0.0f;
        // The spotting roll runs only until some unit has spotted the aircraft this tick; later
        // units skip it.
        if (!aircraft_.isSpottedByEnemy())
            spotBy(unit, unitView);
        // Once spotted, every unit that has it in view takes it as its contact.
        if (aircraft_.isSpottedByEnemy() && unitView > 0.0f)
            takeAsContact(unit);
        if (picks_)
            considerUnit(unit, s);
    }

    void visitAircraft(Aircraft& other)
    {
        // Aircraft are not spotted by other aircraft here; they are only weighed as targets, and
        // only when they can be engaged.
        if (!picks_ || !other.canBeEngaged())
            return;
        const float d = distance(aircraft_.posX, aircraft_.posY, other.posX, other.posY) * kMetresPerWorldUnit;
        if (d > aircraft_.sightRange && d > kAirSightCap)
            return;
        const Sighting s = measureAircraft(world_, aircraft_, other, true);
        // For example, a muzzleSignature of 1, view 40, size 1 and training 50 give 40 * 0.5 * 0.5
        // = 10 percent. The clamp gives any positive view at least 1 percent, and never more than
        // 95.
        const float chance = s.view > 0.0f ? std::clamp(other.muzzleSignature * s.view * other.size * 0.5f *
                                                            aircraft_.training / 100.0f,
                                                        1.0f, 95.0f)
                                           : 0.0f;
        if (!percentRoll(chance) || !readyToTake(aircraft_, s.bearing) || !anySlotQualifies(world_, aircraft_, s))
            return;
        // The aircraft is taken when nothing is held, when a held aircraft is worth less, or when
        // it is under half the held range. A held unit at 2000 m thus yields to an aircraft at 900
        // m, but not to one at 1100 m.
        const bool take = !choice_.held() || (!choice_.unit && choice_.value < other.pointValue) ||
                          s.metres < choice_.range * 0.5f;
        if (take)
            choice_ = {nullptr, &other, s.metres, other.pointValue};
    }

    void commit()
    {
        const int before = targetId();
        aircraft_.targetUnit = choice_.unit;
        aircraft_.targetAircraft = choice_.unit ? nullptr : choice_.aircraft;
        // Any change of target restarts the aim of every weapon slot, while keeping the same
        // target keeps the aim progress.
        if (targetId() != before)
            aircraft_.restartAimTimer(-1);
    }

private:
    int targetId() const
    {
        if (aircraft_.targetUnit)
            return aircraft_.targetUnit->id;
        // Yields 0 when there is no target.
        return aircraft_.targetAircraft ? aircraft_.targetAircraft->id : 0;
    }

    // The unit's chance to see the aircraft; seen once, it stays seen while in view.
    void spotBy(const Unit& unit, float unitView)
    {
        // For example, unitView 30, size 1, a muzzleSignature of 2 after firing and
        // observationFactor 1 give 30 * 2 * 0.5 = 30 percent.
        const float chance = unitView > 0.0f ? std::clamp(unitView * aircraft_.size * aircraft_.muzzleSignature * 0.5f *
                                                              unit.observationFactor,
                                                          1.0f, 95.0f)
                                             : 0.0f;
        // An aircraft seen at the start of the scan stays seen, without a roll, by any unit that
        // still has it in view.
        if (!((wasSeen_ && unitView > 0.0f) || percentRoll(chance)))
            return;
        // For a side-A aircraft, being spotted only sets side B's flag and knowledge.
        if (aircraft_.side == SIDE_A) {
            aircraft_.seenBySideB = 1;
            aircraft_.sideBKnowledge = 1.0f;
            return;
        }
        // The message and map ping come only when side A had no knowledge left at all. Spotting it
        // again while that knowledge is still fading posts nothing.
        if (aircraft_.sideAKnowledge == 0.0f) {
            const char* text = aircraft_.isHelicopter ? "Enemy rotary-wing aircraft spotted at %1, %2"
                                                      : "Enemy fixed-wing aircraft spotted at %1, %2";
            world_.postMessage(platform::format(text, aircraft_.cellX, aircraft_.cellY), MESSAGE_COLOR_YELLOW,
                               aircraft_.cellX, aircraft_.cellY);
            world_.addMapPing(MESSAGE_COLOR_YELLOW, static_cast<float>(aircraft_.cellX),
                              static_cast<float>(aircraft_.cellY));
        }
        aircraft_.seenBySideA = 1;
        aircraft_.sideAKnowledge = 1.0f;
    }

    // A unit that sees the aircraft takes it as its contact; a transport may put its
    // team down.
    void takeAsContact(Unit& unit)
    {
        // The aircraft replaces any unit the unit held as its contact.
        unit.contactUnit = nullptr;
        unit.contactAircraft = &aircraft_;
        // Only a steady unit set to dismount on contact reacts.
        if (!unit.dismountOnContact || unit.moraleState != MORALE_STEADY)
            return;
        // The timer is set even when the unit carries nobody.
        unit.unloadTimer = 300.0f;
        if (unit.carriedUnitId() != 0)
            unit.orderDismount(false, world_);
    }

    // A fixed-wing aircraft attacks around its attack point; anti-aircraft units within a
    // wider radius.
    bool withinAttackArea(const Unit& unit) const
    {
        // A helicopter may attack a unit anywhere.
        if (aircraft_.isHelicopter)
            return true;
        // Units of static or mobile anti-aircraft groups are measured against the SEAD radius, and
        // all others against the CAS radius.
        const bool antiAircraft = unit.formation && (unit.formation->groupType == GROUPTYPE_AA_STATIC ||
                                                     unit.formation->groupType == GROUPTYPE_AA_MOBILE);
        const float radius = antiAircraft ? world_.planeSEADRadius : world_.planeCASRadius;
        // The centre of the position 1 cell, which is the fixed-wing aircraft's attack point.
        const float centreX = world_.cellCentre(aircraft_.position1X);
        const float centreY = world_.cellCentre(aircraft_.position1Y);
        return distance(centreX, centreY, unit.posX, unit.posY) * kMetresPerWorldUnit <= radius;
    }

    void considerUnit(Unit& unit, const Sighting& s)
    {
        if (!withinAttackArea(unit))
            return;
        // A unit in cover against this aircraft shows its cover signature, otherwise its open one.
        const float signature = coverAgainst(unit, s.bearing) != 0 ? unit.signatureCover : unit.signatureOpen;
        // For example, signature 0.4, view 50 and training 80 give 0.4 * 50 * 0.8 = 16 percent. A
        // zero signature or view gives 0.
        const float chance = signature != 0.0f && s.view != 0.0f
                                 ? std::clamp(signature * s.view * aircraft_.training / 100.0f, 1.0f, 95.0f)
                                 : 0.0f;
        if (!percentRoll(chance) || !readyToTake(aircraft_, s.bearing))
            return;
        // Priority is tested both ways only when a unit is held; a held aircraft never has
        // priority.
        bool currentFirst = false;
        bool newFirst = false;
        if (choice_.unit) {
            currentFirst = higherPriorityTarget(choice_.unit, &unit, false);
            newFirst = higherPriorityTarget(&unit, choice_.unit, false);
        }
        if (!anySlotQualifies(world_, aircraft_, s))
            return;
        bool take = true;
        // When the held target is worth at least as much or has priority, the newcomer needs under
        // half its range, or priority of its own and under twice its range. For example, with a
        // hold at 1000 m, a priority unit at 1800 m is taken, but a plain one at 600 m is not.
        if (choice_.held() && (choice_.value >= unit.apparentValue || currentFirst))
            take = s.metres < choice_.range * 0.5f || (newFirst && s.metres < choice_.range * 2.0f);
        if (take)
            choice_ = {&unit, nullptr, s.metres, unit.apparentValue};
    }

    World& world_;
    Aircraft& aircraft_;
    bool wasSeen_;
    bool picks_ = false;
    Choice choice_;
};

// A helicopter that is damaged or has spent slot 0 turns for home.
void turnHelicopterHome(Aircraft& aircraft)
{
    // Acts once: the returning flag keeps it from setting the heading again.
    if (!aircraft.isHelicopter || aircraft.returning)
        return;
    // An undamaged helicopter with rounds left in slot 0 stays on station.
    if (aircraft.damageState == AIRCRAFT_DAMAGE_NONE && aircraft.hasAmmo(true))
        return;
    // The heading home is the bearing in cell coordinates from the current cell to the entry cell.
    aircraft.returnHeading = bearing(static_cast<float>(aircraft.cellX), static_cast<float>(aircraft.cellY),
                                     static_cast<float>(aircraft.entryX), static_cast<float>(aircraft.entryY));
    aircraft.returning = 1;
    aircraft.phase = AIRCRAFT_PHASE_RETURNING;
}

// ---- Fire every frame ------------------------------------------------------------------

void startBurst(Aircraft& aircraft, std::size_t slot, std::size_t kind, const WeaponType& weapon)
{
    // The whole burst's ammunition is spent up front, floored at 0; the rounds then fire one at a
    // time as burstRounds counts down.
    aircraft.ammoCount[slot][kind] = std::max(aircraft.ammoCount[slot][kind] - weapon.ammoPerBurst, 0);
    aircraft.burstRounds[slot] = std::max(weapon.tracers, 0);
    aircraft.burstActive[slot] = 1;
    // Records the kind, so that every round of the burst uses the same ammunition.
    aircraft.burstAmmoIndex[slot] = static_cast<int>(kind);
    aircraft.fireSoundPending[slot] = 1;
}

void finishBurst(Aircraft& aircraft, std::size_t slot, const WeaponType& weapon)
{
    aircraft.burstActive[slot] = 0;
    // The next burst waits fireDelay plus 0 to 0.999 s. For example, a fireDelay of 2 gives a wait
    // of 2.0 to 2.999 s.
    aircraft.fireTimer[slot] = weapon.fireDelay + static_cast<float>(platform::rand() % 1000) / 1000.0f;
}

// One round of the slot's burst; a bomb slot releases the rest of its burst as one line.
void fireRound(World& world, Aircraft& aircraft, std::size_t slot, const Sighting& s)
{
    const WeaponType& weapon = *aircraft.weapons[slot];
    const int kind = aircraft.burstAmmoIndex[slot];
    const AmmunitionType* ammunition = aircraft.ammoRecord(static_cast<int>(slot), kind);
    // When the recorded kind has no record, the burst is cancelled without setting a fire delay.
    if (!ammunition) {
        aircraft.burstActive[slot] = 0;
        aircraft.burstRounds[slot] = 0;
        return;
    }
    // Rounds are numbered from 1. For example, with 4 tracers, burstRounds 4 gives round 1 and
    // burstRounds 1 gives round 4.
    const int round = weapon.tracers - aircraft.burstRounds[slot] + 1;
    float chance = 0.0f;
    float aimX = 0.0f;
    float aimY = 0.0f;
    if (s.unit) {
        const Unit& t = *s.unit;
        const HitTarget size{t.exposureOpen, t.exposureCover};
        // Unit exposure in the open or in cover, and the cover index, shape the base chance before
        // roundHitChance adjusts it.
        const float base = ammunition->hitChanceAt(&size, coverAgainst(t, s.bearing), s.metres);
        chance = roundHitChance(round, *ammunition, &t, aircraft.damageState, base, ammunition->maxTargetSpeed, t.speed,
                                aircraft.training, 0.0f, false, nullptr);
        aimX = t.posX;
        aimY = t.posY;
    } else {
        const Aircraft& t = *s.aircraft;
        const HitTarget size{t.size, t.size};
        const float base = ammunition->hitChanceAt(&size, 0, s.metres);
        chance = roundHitChance(round, *ammunition, nullptr, aircraft.damageState, base, ammunition->maxTargetSpeed,
                                t.speed, aircraft.training, 0.0f, false, &t);
        aimX = t.posX;
        aimY = t.posY;
    }
    // A bomb releases its whole line at once and ends the burst at that point.
    if (ammunition->bomb) {
        world.dropBombLine(aircraft, static_cast<int>(slot), kind, aimX, aimY);
        aircraft.burstTimer[slot] = 0.0f;
        finishBurst(aircraft, slot, weapon);
    } else {
        // Rounds are counted down before launch, so the last round also ends the burst and starts
        // the fire delay; rounds before it wait tracerDelay.
        aircraft.burstRounds[slot] = std::max(aircraft.burstRounds[slot] - 1, 0);
        if (aircraft.burstRounds[slot] > 0)
            aircraft.burstTimer[slot] = std::max(weapon.tracerDelay, 0.0f);
        else
            finishBurst(aircraft, slot, weapon);
        // The muzzle flash is shown only when side A sees the firing aircraft.
        const bool visible = aircraft.seenBySideA != 0;
        const float heading = world.launchProjectile(*ammunition, nullptr, &aircraft, s.unit, s.aircraft, chance,
                                                     visible, aircraft.muzzleOffset(static_cast<int>(slot)),
                                                     static_cast<int>(slot), round)
                                  .heading;
        if (visible)
            aircraft.showMuzzleFlash(heading, static_cast<int>(slot));
    }
    // Firing raises the aircraft's signature to at least that of the round, which raises its
    // chance of being spotted in spotBy.
    aircraft.muzzleSignature = std::max(aircraft.muzzleSignature, ammunition->muzzleSignature);
    // Guidance blocks new targets (readyToTake) and new bursts (ready) until it is cleared.
    if (ammunition->guided) {
        aircraft.guidingMissile = 1;
        aircraft.guidedFireAndForget = ammunition->fireAndForget ? 1 : 0;
    }
}

// The slots' aim, bursts and rounds at the target; true when some slot had ammunition
// that could be used on it.
bool engageWithSlots(World& world, Aircraft& aircraft, const Sighting& s, float offAngle, bool canStartBurst)
{
    bool usable = false;
    for (std::size_t slot = 0; slot < AIRCRAFT_WEAPON_SLOTS && aircraft.weapons[slot]; ++slot) {
        const WeaponType& weapon = *aircraft.weapons[slot];
        // A maxHullAngle of 0 lets the slot fire at any angle off the heading.
        const bool inArc = weapon.maxHullAngle == 0.0f || weapon.maxHullAngle >= offAngle;
        if (slotView(world, aircraft, slot, s) > 0.0f && !aircraft.breakOff) {
            for (std::size_t kind = 0; kind < AIRCRAFT_AMMO_PER_SLOT && aircraft.ammunition[slot][kind]; ++kind) {
                const AmmunitionType& ammunition = *aircraft.ammunition[slot][kind];
                if (!kindQualifies(aircraft, slot, kind, ammunition, s))
                    continue;
                // The ammunition counts as usable even when the slot is not yet ready to fire.
                usable = true;
                // A burst needs aim and fire timers at 0, no burst in any slot, no guidance, the
                // target in arc, and the target within maxRange. The range check is where a
                // fixed-wing aircraft, accepted beyond range by kindQualifies, waits while closing
                // in.
                const bool ready = aircraft.aimTimer[slot] == 0.0f && aircraft.fireTimer[slot] == 0.0f &&
                                   !aircraft.isFiring(-1) && !aircraft.guidingMissile &&
                                   ammunition.maxRange >= s.metres && inArc;
                // The first ready kind, in order, starts the burst.
                if (canStartBurst && ready) {
                    startBurst(aircraft, slot, kind, weapon);
                    break;
                }
            }
        }
        // Aim counts down while the slot is in arc and usable ammunition has been found.
        // Otherwise, unless a burst is running, the slot's aim starts again.
        if (inArc && usable)
            aircraft.aimTimer[slot] = std::max(aircraft.aimTimer[slot] - world.dtGame, 0.0f);
        else if (!aircraft.burstActive[slot])
            aircraft.restartAimTimer(static_cast<int>(slot));
        if (!aircraft.burstActive[slot])
            continue;
        // The burst timer is 0 whenever a burst starts, so its first round fires in the same
        // frame.
        if (aircraft.burstTimer[slot] <= 0.0f)
            fireRound(world, aircraft, slot, s);
        else
            aircraft.burstTimer[slot] = std::max(aircraft.burstTimer[slot] - world.dtGame, 0.0f);
    }
    return usable;
}

void dropTargets(Aircraft& aircraft)
{
    aircraft.targetUnit = nullptr;
    aircraft.targetAircraft = nullptr;
    // Setting the desired heading to the current heading stops the turn toward the dropped target.
    aircraft.desiredHeading = aircraft.heading;
}

void fireAtUnit(World& world, Aircraft& aircraft, Unit& unit, bool holdFire)
{
    // A target on neither side gets no line traced and no new burst started.
    const bool present = onMapSide(unit.side);
    Sighting s = measureUnit(world, aircraft, unit, present);
    // The aircraft turns toward its target every frame while engaging it.
    aircraft.desiredHeading = s.bearing;
    const float offAngle = angleDifference(aircraft.heading, s.bearing);
    const bool usable = engageWithSlots(world, aircraft, s, offAngle, present);
    // A burst or missile guidance under way keeps the target, even if the target was lost
    // meanwhile.
    if (aircraft.isFiring(-1) || aircraft.guidingMissile)
        return;
    if (aircraft.goingDown || s.view <= 0.0f || !usable || !unit.operational || offAngle > aircraft.attackArc ||
        holdFire)
        dropTargets(aircraft);
}

void fireAtAircraft(World& world, Aircraft& aircraft, Aircraft& other, bool holdFire)
{
    // The line is traced only while the other aircraft is over the battlefield.
    Sighting s = measureAircraft(world, aircraft, other, other.onMission != 0);
    aircraft.desiredHeading = s.bearing;
    const float offAngle = angleDifference(aircraft.heading, s.bearing);
    const bool usable = engageWithSlots(world, aircraft, s, offAngle, other.canBeEngaged());
    if (aircraft.isFiring(-1) || aircraft.guidingMissile)
        return;
    if (aircraft.goingDown || s.view <= 0.0f || !usable || offAngle > aircraft.attackArc || holdFire ||
        !other.canBeEngaged())
        dropTargets(aircraft);
}

}  // namespace

bool holdsFire(const Aircraft& aircraft)
{
    // A fixed-wing aircraft holds fire only after breaking off. A helicopter also holds fire with
    // slot 0 empty, with any damage, or while returning.
    if (!aircraft.isHelicopter)
        return aircraft.breakOff != 0;
    return !aircraft.hasAmmo(true) || aircraft.damageState != AIRCRAFT_DAMAGE_NONE || aircraft.returning;
}

void scanForTargets(World& world, Aircraft& aircraft, bool holdFire)
{
    // The flare light at the aircraft's position feeds the units' view of it in visitUnit.
    aircraft.illuminated = isPointIlluminated(world, static_cast<int>(aircraft.posX), static_cast<int>(aircraft.posY),
                                              true)
                               ? 1
                               : 0;
    AirScan scan(world, aircraft, holdFire);
    const int enemy = enemySideOf(aircraft);
    // Even and odd ids walk the lists in opposite directions, so the same end of the list is not
    // always met first when choices tie.
    const bool forward = aircraft.id % 2 == 0;
    const std::size_t units = world.units.size();
    for (std::size_t i = 0; i < units; ++i) {
        Unit& unit = *world.units[forward ? i : units - 1 - i];
        if (unit.side == enemy)
            scan.visitUnit(unit);
    }
    const std::size_t planes = world.aircraft.size();
    for (std::size_t i = 0; i < planes; ++i) {
        Aircraft& other = *world.aircraft[forward ? i : planes - 1 - i];
        if (other.side == enemy)
            scan.visitAircraft(other);
    }
    // The helicopter turns for home before the chosen target is committed; commit still keeps that
    // target.
    turnHelicopterHome(aircraft);
    scan.commit();
}

void fireAircraftWeapons(World& world, Aircraft& aircraft, bool holdFire)
{
    // Guidance is read before firing, so a helicopter that was guiding at the start of the frame
    // is held to keep guiding.
    const bool wasGuiding = aircraft.guidingMissile != 0;
    if (aircraft.targetUnit)
        fireAtUnit(world, aircraft, *aircraft.targetUnit, holdFire);
    if (aircraft.targetAircraft)
        fireAtAircraft(world, aircraft, *aircraft.targetAircraft, holdFire);
    aircraft.holdForGuidance = aircraft.isHelicopter && wasGuiding ? 1 : 0;
}
