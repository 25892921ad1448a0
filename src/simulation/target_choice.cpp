// A unit's slow tick of looking: scanning for enemies, spotting, choosing its target and its detection sweep.
#include "simulation/target_choice.h"

#include "database/ammunition_type.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "platform/random.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/area_fire.h"
#include "simulation/identification_level.h"
#include "simulation/morale.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"
#include "simulation/view_arc.h"
#include "terrain/line_of_sight.h"
#include "terrain/occupancy.h"
#include "terrain/spotting.h"

#include <algorithm>

namespace {

constexpr float kGroundSightCap = 4000.0f;  // metres anyone sees by day
constexpr float kAirSightCap = 8000.0f;

// The best target found so far in the tick, starting from the current one.
struct Candidate {
    // The candidate counts as held when either pointer is set; the unit and aircraft pointers are
    // not both set.
    Unit* unit = nullptr;
    Aircraft* aircraft = nullptr;
    float metres = 0.0f;
    // The point value compared when deciding whether a newcomer replaces the candidate.
    int value = 0;

    bool held() const { return unit || aircraft; }
};

// The cell a computer mortar with nothing else to do would shell.
struct MortarPick {
    // looking means the unit qualifies to search at all; found is set by the first cell that
    // passes every test; metres holds the nearest distance found so far.
    bool looking = false;
    bool found = false;
    int column = 0;
    int row = 0;
    float metres = 0.0f;
};

// What the pair loop knows of an enemy after tracing the line between them.
struct PairSight {
    float metres = 0.0f;
    // The line-of-sight result, which is 0 when the line is blocked; in that case both
    // visibilities stay 0.
    float line = 0.0f;
    float mine = 0.0f;   // how well the unit sees the enemy
    float theirs = 0.0f; // how well the enemy sees the unit
};

bool isEnemyPair(const Unit& unit, const Unit& other)
{
    // Only an A unit against a B unit counts, so SIDE_NONE is never an enemy.
    return (unit.side == SIDE_A && other.side == SIDE_B) || (unit.side == SIDE_B && other.side == SIDE_A);
}

bool isUnknownToASide(const Unit& unit)
{
    return unit.identifiedBySideA == IDENTIFICATION_UNKNOWN || unit.identifiedBySideB == IDENTIFICATION_UNKNOWN;
}

// The level of the enemy side's knowledge of the unit becomes the given one.
void setEnemyLevel(Unit& unit, int level)
{
    // For a side B unit, side A's knowledge goes through the setter. For any other side, side B's
    // level is written directly.
    if (unit.side == SIDE_B)
        unit.setIdentifiedBySideA(level);
    else
        unit.identifiedBySideB = level;
}

void markSeenOnCells(World& world, Unit& unit, bool seen)
{
    const bool vehicle = unit.isVehicle != 0;
    // Both the occupied cell and the next path cell are updated, because a moving unit claims
    // both.
    updateCellOccupancy(world, unit.cellX, unit.cellY, 1, unit.side, seen, vehicle);
    if (unit.pathCellX != unit.cellX || unit.pathCellY != unit.cellY)
        updateCellOccupancy(world, unit.pathCellX, unit.pathCellY, 1, unit.side, seen, vehicle);
}

// ---- Where the unit looks, whether it is lit, whether it takes cover ------------------

void scanAndLight(World& world, Unit& unit)
{
    // A unit with a nonzero scan arc faces a new random direction on every slow tick.
    if (unit.scanArc != 0.0f)
        unit.scanDirection = static_cast<float>(platform::rand() % 360);
    unit.illuminated =
        isPointIlluminated(world, static_cast<int>(unit.posX), static_cast<int>(unit.posY), false) ? 1 : 0;
}

// A vehicle that has reached the end of its move and stays looks for a hull-down spot,
// the likelier the more broken the ground and the better its crew.
void takeCoverOnArrival(const World& world, Unit& unit)
{
    // The flag is cleared, so the cover roll happens once per arrival.
    if (!unit.arrived)
        return;
    unit.arrived = 0;
    // An enabled first waypoint with no positive delay counts as a waiting order, and it rules out
    // taking defilade.
    const bool orderWaiting = unit.hasWaypoint() && unit.waypointEnabled[0] && !(unit.waypointDelays[0] > 0.0f);
    if (unit.canTakeDefilade() && !orderWaiting && percentRoll(unit.reliefCover(world)))
        unit.setCoverState(COVER_DEFILADE);
}

// ---- Spotting between enemies: the line of sight both ways, being spotted and known ---

bool exceedsSightCaps(const Unit& unit, const Unit& other, float metres)
{
    // A pair is skipped only when the distance exceeds both units' sight ranges and also the 4000
    // metre cap.
    return metres > unit.sightRange && metres > other.sightRange && metres > kGroundSightCap;
}

PairSight traceSight(World& world, const Unit& unit, const Unit& enemy, float metres)
{
    PairSight sight;
    sight.metres = metres;
    sight.line = lineOfSight(world, unit.cellX, unit.cellY, unit.sightHeight, enemy.cellX, enemy.cellY,
                             enemy.sightHeight, false);
    if (sight.line == 0.0f)
        return sight;
    sight.mine = visibilityAfterRange(world, unit.sightFactor, unit.thermalFactor, sight.line, metres,
                                      enemy.illuminated != 0, false);
    sight.theirs = visibilityAfterRange(world, enemy.sightFactor, enemy.thermalFactor, sight.line, metres,
                                        unit.illuminated != 0, false);
    // Each side's sight is zeroed when the other unit lies outside its own view arc.
    if (!isInViewArc(&enemy, nullptr, unit, enemy.posX, enemy.posY))
        sight.mine = 0.0f;
    if (!isInViewArc(&unit, nullptr, enemy, unit.posX, unit.posY))
        sight.theirs = 0.0f;
    return sight;
}

void beSpotted(World& world, Unit& unit, const Unit& enemy, float theirs, bool wasSeen)
{
    // A unit the enemy already sees this tick is left as it is.
    if (unit.isSeenByEnemy())
        return;
    float signature = unit.signatureOpen;
    // Defilade gives the cover signature only when the enemy lies within 45 degrees of the
    // defilade heading.
    const bool facingDefilade =
        unit.coverState == COVER_DEFILADE &&
        angleDifference(wrapBearing(unit.defiladeHeading), bearing(unit.posX, unit.posY, enemy.posX, enemy.posY)) < 45.0f;
    if (unit.coverState == COVER_DUG_IN || facingDefilade)
        signature = unit.signatureCover;
    float chance = 0.0f;
    if (signature != 0.0f && theirs > 0.0f)
        chance = std::clamp(signature * theirs * enemy.observationFactor, 1.0f, 95.0f);
    // A revealed unit, or one seen before this tick that is still in the enemy's sight, is shown
    // without a roll.
    if (!(unit.isRevealed() || (wasSeen && theirs > 0.0f) || percentRoll(chance)))
        return;
    unit.showToEnemy();
    markSeenOnCells(world, unit, true);
}

// The enemy's knowledge of the unit rises with how well it sees it: a vehicle is known
// at 50 and its kind told at 25, a team needs 75.
void beIdentified(Unit& unit, float theirs)
{
    if (!unit.isSeenByEnemy())
        return;
    // A team needs 75 for either level. The class level is set only for a mobile vehicle that one
    // side still does not know.
    const float full = unit.isVehicle ? 50.0f : 75.0f;
    const float partial = unit.isVehicle ? 25.0f : 75.0f;
    const bool bothKnown =
        unit.identifiedBySideA == IDENTIFICATION_FULL && unit.identifiedBySideB == IDENTIFICATION_FULL;
    if (theirs >= full && !bothKnown)
        setEnemyLevel(unit, IDENTIFICATION_FULL);
    else if (unit.isMobileVehicle() && theirs >= partial && isUnknownToASide(unit))
        setEnemyLevel(unit, IDENTIFICATION_CLASS);
}

void makeContact(World& world, Unit& unit, Unit& enemy, float metres)
{
    // The enemy records this unit as its contact and drops any aircraft contact.
    enemy.contactUnit = &unit;
    enemy.contactAircraft = nullptr;
    if (!enemy.dismountOnContact || enemy.moraleState != MORALE_STEADY)
        return;
    // An enemy other than side A, played by the computer, does not dismount beyond
    // aiDismountRange.
    if (enemy.side != SIDE_A && metres > static_cast<float>(world.aiDismountRange) && world.computerOpponent)
        return;
    // The unload timer is set even when nothing is carried; a dismount order goes out only when a
    // carried unit exists.
    enemy.unloadTimer = 300.0f;
    if (enemy.carriedUnitId() != 0)
        enemy.orderDismount(false, world);
}

// ---- The enemy as a target: bearing and the ammunition that can engage it ------------

struct Bearing {
    float b = 0.0f;
    bool canTurn = false;
    float hullOff = 0.0f;
    float needElevation = 0.0f;
};

Bearing bearingTo(const Unit& unit, float x, float y, float slant)
{
    Bearing result;
    result.b = bearing(unit.posX, unit.posY, x, y);
    // Only a tracked, movable unit with a nonzero turn rate can turn onto the target. Any other
    // unit has its hull offset measured and checked against each weapon's limit.
    result.canTurn = !unit.isWheeled && !(unit.isVehicle && unit.immobilised) && unit.effectiveTurnRate() != 0.0f;
    if (!result.canTurn)
        result.hullOff = angleDifference(unit.hullHeading, result.b);
    // Elevation is needed only beyond a slant of 90. For example, a slant of 100 needs 10.
    result.needElevation = slant > 90.0f ? slant - 90.0f : 0.0f;
    return result;
}

bool slotBears(const Unit& unit, std::size_t slot, const Bearing& aim)
{
    const WeaponType& weapon = *unit.weapons[slot];
    // A slot must be emplaced, with its timer at 0, except for a vehicle's first slot.
    if (!(unit.emplaceTimer[slot] == 0.0f || (unit.isVehicle && slot == 0)))
        return false;
    // A maxHullAngle of 0 places no hull limit.
    if (!aim.canTurn && weapon.maxHullAngle != 0.0f && aim.hullOff > weapon.maxHullAngle)
        return false;
    if (unit.buttonedUp && !unit.fireWhileButtoned[slot])
        return false;
    return aim.needElevation <= unit.maxElevation[slot] && !weapon.indirectFireOnly;
}

float armourAgainst(const std::array<float, 3>& armour, int effect)
{
    // An effect outside 0 to 2 meets no armour at all.
    return effect >= 0 && effect < 3 ? armour[static_cast<std::size_t>(effect)] : 0.0f;
}

bool usableAgainstUnit(const Unit& unit, std::size_t slot, std::size_t kind, const Unit& enemy, float metres,
                       const std::array<float, 3>& armour)
{
    const AmmunitionType& ammunition = *unit.ammoTypes[slot][kind];
    // A maxTargetSpeed of 0 means any target speed is allowed.
    if (ammunition.maxTargetSpeed != 0.0f && ammunition.maxTargetSpeed < enemy.effectiveMaxSpeed())
        return false;
    if (metres < ammunition.minRange ||
        metres > unit.weaponRange(static_cast<int>(slot), static_cast<int>(kind), unit.engagementRange(enemy.isVehicle)))
        return false;
    if (unit.ammoCount[slot][kind] < 1)
        return false;
    const float penetration = falloff(ammunition.APDamage, ammunition.APDamageRange, metres);
    // Top-attack rounds, and rounds with APDamage of -1, skip the penetration test.
    if (!ammunition.topAttack && ammunition.APDamage != -1.0f && penetration < armourAgainst(armour, ammunition.APEffect))
        return false;
    return (ammunition.vsInfantry && !enemy.isVehicle) || (ammunition.vsVehicle && enemy.isVehicle);
}

bool usableAgainstAircraft(const Unit& unit, std::size_t slot, std::size_t kind, const Aircraft& plane, float metres,
                           const std::array<float, 3>& armour)
{
    const AmmunitionType& ammunition = *unit.ammoTypes[slot][kind];
    if (ammunition.maxTargetSpeed != 0.0f && ammunition.maxTargetSpeed < plane.currentSpeed())
        return false;
    if (!ammunition.vsAir || metres < ammunition.minRange ||
        metres > unit.weaponRange(static_cast<int>(slot), static_cast<int>(kind), unit.engagementRangeHard))
        return false;
    if (unit.ammoCount[slot][kind] < 1)
        return false;
    const float penetration = falloff(ammunition.APDamage, ammunition.APDamageRange, metres);
    return !(ammunition.APDamage != -1.0f && penetration < armourAgainst(armour, ammunition.APEffect));
}

// Whether any slot that sees the target and bears on it has ammunition for it; the first
// usable ammunition decides.
template <class Usable>
bool anySlotCanEngage(World& world, const Unit& unit, const Bearing& aim, float line, float metres, bool targetLit,
                      bool air, float obscurants, Usable usable)
{
    // Slots are scanned in order up to the first empty one, and ammunition kinds the same way.
    for (std::size_t slot = 0; slot < UNIT_WEAPON_SLOTS && unit.weapons[slot]; ++slot) {
        // The obscurant value saved after the line trace is restored before every slot, so each
        // slot starts from the same value.
        world.lineObscurants = obscurants;
        const float slotSight = visibilityAfterRange(world, unit.slotSightFactor[slot], unit.slotThermalFactor[slot],
                                                     line, metres, targetLit, air);
        if (unit.weaponCount[slot] == 0 || slotSight <= 0.0f || !slotBears(unit, slot, aim))
            continue;
        for (std::size_t kind = 0; kind < UNIT_AMMO_KINDS && unit.ammoTypes[slot][kind]; ++kind) {
            if (usable(slot, kind))
                return true;
        }
    }
    return false;
}

// ---- The computer's mortars: a seen enemy as a cell to fire on -----------------------

bool looksForMortarTarget(const World& world, const Unit& unit)
{
    // Only the computer's side B searches, and only with a steady unit that is idle, not moving
    // and has no area target.
    if (!world.computerOpponent || unit.side != SIDE_B || unit.hasAreaTarget() || unit.moving || unit.isEngaging() ||
        unit.moraleState != MORALE_STEADY)
        return false;
    const WeaponType* weapon = unit.weapons[0].get();
    if (!weapon || !weapon->indirectFireOnly || unit.weaponCount[0] == 0)
        return false;
    if (unit.buttonedUp && !unit.fireWhileButtoned[0])
        return false;
    // Slot 0 must have a first ammunition record holding at least one round.
    return unit.ammoRecord(0, 0) && unit.ammoCountAt(0, 0) >= 1;
}

void considerMortarTarget(const World& world, const Unit& unit, const Unit& enemy, const Candidate& best,
                          MortarPick& pick)
{
    // An enemy counts only while side B sees it standing still and no unit target has been chosen
    // yet.
    if (!enemy.visibleToSideB || enemy.moving || best.unit)
        return;
    const AmmunitionType& ammunition = *unit.ammoRecord(0, 0);
    if (!(enemy.isVehicle ? ammunition.vsVehicle : ammunition.vsInfantry))
        return;
    const float x = world.cellCentre(enemy.cellX);
    const float y = world.cellCentre(enemy.cellY);
    const float metres = distance(unit.posX, unit.posY, x, y) * kMetresPerWorldUnit;
    // The nearest cell within the ammunition's range and the firing arc wins; a tie keeps the
    // earlier one.
    if (metres < ammunition.minRange || metres > ammunition.maxRange || (pick.found && metres >= pick.metres) ||
        !isInFiringArc(unit, x, y))
        return;
    pick.found = true;
    pick.column = enemy.cellX;
    pick.row = enemy.cellY;
    pick.metres = metres;
}

void orderMortarFire(World& world, Unit& unit, const MortarPick& pick)
{
    // A steady unit stops, and a unit in formation is released from it before firing.
    if (unit.moraleState == MORALE_STEADY)
        unit.stop(world);
    if (unit.formation) {
        unit.releasePassengerFromFormation(world);
        world.releaseFromFormation(unit);
    }
    // Fires 2 to 4 rounds.
    const int rounds = platform::rand() % 3 + 2;
    setTargets(unit, 0, pick.column, rounds, pick.row, computerFireDelay(world, unit), world);
}

// ---- The tick's passes -------------------------------------------------------------------

class TargetSearch {
public:
    TargetSearch(World& world, Unit& unit, bool wasSeen)
        : world_(world), unit_(unit), current_(unit.targetUnit), wasSeen_(wasSeen)
    {
        // Starting from the current target means a newcomer must beat it under the replacement
        // rules.
        best_ = {unit.targetUnit, unit.targetAircraft, unit.targetDistance(), unit.targetValue()};
        mortar_.looking = looksForMortarTarget(world, unit);
    }

    void visitUnit(Unit& other)
    {
        // Every unit that is not an enemy, own side included, is passed to visitWreck, which only
        // acts on knocked-out vehicles.
        if (&other == &unit_)
            return;
        if (isEnemyPair(unit_, other))
            visitEnemy(other);
        else
            visitWreck(other);
    }

    void visitAircraft(Aircraft& plane)
    {
        const bool enemy = (unit_.side == SIDE_A && plane.side == SIDE_B) || (unit_.side == SIDE_B && plane.side == SIDE_A);
        if (!enemy)
            return;
        // A plane seen by the unit's own side and able to be engaged is weighed as a target. A
        // downed plane on a mission, out of play and unseen, may instead be spotted.
        const bool seenBySide = unit_.side == SIDE_A ? plane.seenBySideA : plane.seenBySideB;
        if (seenBySide && plane.canBeEngaged())
            considerAircraft(plane);
        else if (!plane.inPlay && plane.onMission && plane.goingDown && !seenBySide)
            spotAircraftWreck(plane);
    }

    void commit()
    {
        // The target id is compared before and after; a change restarts aiming and clears the
        // ranged-in flag.
        const int before = unit_.targetId();
        // When nothing is held, the current target stays as it was.
        if (best_.unit) {
            unit_.targetUnit = best_.unit;
            unit_.targetAircraft = nullptr;
        } else if (best_.aircraft) {
            unit_.targetUnit = nullptr;
            unit_.targetAircraft = best_.aircraft;
        }
        if (unit_.targetId() != before) {
            unit_.restartAimTimer(-1);
            unit_.setTargetRangedIn(false);
        }
        // Mortar fire is ordered only when the search left the unit without an engagement.
        if (mortar_.found && !unit_.isEngaging())
            orderMortarFire(world_, unit_, mortar_);
    }

private:
    void visitEnemy(Unit& enemy)
    {
        // This runs before the sight-cap check, so a far enemy side B sees can still become the
        // mortar's cell.
        if (mortar_.looking)
            considerMortarTarget(world_, unit_, enemy, best_, mortar_);
        const float metres = distance(unit_.posX, unit_.posY, enemy.posX, enemy.posY) * kMetresPerWorldUnit;
        if (exceedsSightCaps(unit_, enemy, metres))
            return;
        const PairSight sight = traceSight(world_, unit_, enemy, metres);
        if (sight.line == 0.0f)
            return;
        // The obscurant value is read right after the trace, before the later calls.
        const float obscurants = world_.lineObscurants;
        // The unit's own exposure is worked out first: spotted, identified, then contact.
        beSpotted(world_, unit_, enemy, sight.theirs, wasSeen_);
        beIdentified(unit_, sight.theirs);
        if (sight.theirs > 0.0f)
            makeContact(world_, unit_, enemy, metres);
        considerUnit(enemy, sight, obscurants);
    }

    void considerUnit(Unit& enemy, const PairSight& sight, float obscurants)
    {
        const float reach = unit_.engagementRange(enemy.isVehicle);
        // An engagement range of 0 places no cap.
        if (reach > 0.0f && sight.metres > reach)
            return;
        if (!enemy.isSeenByEnemy() || sight.mine <= 0.0f)
            return;
        // A unit that is guiding a missile, firing or not steady keeps its target.
        if (unit_.guidingMissile || unit_.isFiring(-1) || unit_.moraleState != MORALE_STEADY)
            return;
        const bool identified = enemy.identifiedBy(unit_.side) == IDENTIFICATION_FULL;
        // An enemy that is not fully identified is judged by its apparent value.
        const int value = identified ? enemy.pointValue : enemy.apparentValue;
        const float slant = slantAngle(world_, &unit_, nullptr, &enemy, nullptr);
        const Bearing aim = bearingTo(unit_, enemy.posX, enemy.posY, slant);
        std::array<float, 3> armour{};
        // The armour faces come from the direction from the enemy to the unit, taken relative to
        // its hull and its turret.
        if (enemy.isVehicle)
            armour = enemy.exposedArmour(wrapBearing(aim.b - 180.0f - enemy.hullHeading),
                                         wrapBearing(aim.b - 180.0f - enemy.turretHeading), slant, identified);
        const auto usable = [&](std::size_t slot, std::size_t kind) {
            return usableAgainstUnit(unit_, slot, kind, enemy, sight.metres, armour);
        };
        if (!anySlotCanEngage(world_, unit_, aim, sight.line, sight.metres, enemy.illuminated != 0, false, obscurants,
                              usable))
            return;
        const bool currentOutranks = higherPriorityTarget(current_, &enemy, true);
        const bool candidateOutranks = higherPriorityTarget(&enemy, current_, true);
        bool replace = true;
        // Against a held candidate with at least the same value, or when the current target
        // outranks, the newcomer wins only if it is under half the distance, or if it outranks and
        // is under twice the distance. For example, with the best at 1000 metres, a 400 metre
        // enemy wins, and a 1500 metre enemy wins only if it outranks.
        if (best_.held() && (best_.value >= value || currentOutranks))
            replace = sight.metres < 0.5f * best_.metres || (candidateOutranks && sight.metres < 2.0f * best_.metres);
        if (replace)
            best_ = {&enemy, nullptr, sight.metres, value};
    }

    // A knocked-out vehicle that the unit's side has not yet made out.
    void visitWreck(Unit& wreck)
    {
        // Only knocked-out vehicles are handled.
        if (wreck.operational || !wreck.isVehicle)
            return;
        if (wreck.isVisibleTo(unit_.side) && wreck.identifiedBy(unit_.side) == IDENTIFICATION_FULL)
            return;
        const float metres = distance(unit_.posX, unit_.posY, wreck.posX, wreck.posY) * kMetresPerWorldUnit;
        if (exceedsSightCaps(unit_, wreck, metres))
            return;
        const float line = lineOfSight(world_, unit_.cellX, unit_.cellY, unit_.sightHeight, wreck.cellX, wreck.cellY,
                                       wreck.sightHeight, false);
        if (line == 0.0f)
            return;
        const float seen = visibilityAfterRange(world_, unit_.sightFactor, unit_.thermalFactor, line, metres,
                                                wreck.illuminated != 0, false);
        if (seen <= 0.0f || !isInViewArc(&wreck, nullptr, unit_, wreck.posX, wreck.posY))
            return;
        // A wreck seen by either side becomes visible to both, and both spotted timers restart.
        wreck.visibleToSideA = 1;
        wreck.visibleToSideB = 1;
        wreck.resetSpottedTimerA();
        wreck.resetSpottedTimerB();
        int level = -1;
        // Visibility of 50 gives full identification, and 25 gives the class level for a mobile
        // vehicle still unknown to a side.
        if (seen >= 50.0f)
            level = IDENTIFICATION_FULL;
        else if (seen >= 25.0f && wreck.isMobileVehicle() && isUnknownToASide(wreck))
            level = IDENTIFICATION_CLASS;
        if (level < 0)
            return;
        if (unit_.side == SIDE_A)
            wreck.setIdentifiedBySideA(level);
        else
            wreck.identifiedBySideB = level;
    }

    void considerAircraft(Aircraft& plane)
    {
        const float metres = distance(unit_.posX, unit_.posY, plane.posX, plane.posY) * kMetresPerWorldUnit;
        // An engagementRangeHard of 0 places no cap.
        if (unit_.engagementRangeHard > 0.0f && metres > unit_.engagementRangeHard)
            return;
        if (unit_.moraleState != MORALE_STEADY || (metres > unit_.sightRange && metres > kAirSightCap))
            return;
        const float line = lineOfSight(world_, unit_.cellX, unit_.cellY, unit_.sightHeight, plane.cellX, plane.cellY,
                                       plane.heightAboveGround, false);
        if (line == 0.0f)
            return;
        const float obscurants = world_.lineObscurants;
        const float seen =
            visibilityAfterRange(world_, unit_.sightFactor, unit_.thermalFactor, line, metres, plane.illuminated, true);
        if (!isInViewArc(nullptr, &plane, unit_, plane.posX, plane.posY) || seen <= 0.0f)
            return;
        if (unit_.guidingMissile || unit_.isFiring(-1))
            return;
        const std::array<float, 3> armour = plane.armour();
        const float slant = slantAngle(world_, &unit_, nullptr, nullptr, &plane);
        const Bearing aim = bearingTo(unit_, plane.posX, plane.posY, slant);
        const bool haveGround = best_.unit != nullptr;
        const auto usable = [&](std::size_t slot, std::size_t kind) {
            return usableAgainstAircraft(unit_, slot, kind, plane, metres, armour);
        };
        if (!anySlotCanEngage(world_, unit_, aim, line, metres, plane.illuminated, true, obscurants, usable))
            return;
        const int value = plane.pointValue;
        bool replace = true;
        // A plane replaces a candidate of equal or higher value only when it is under half the
        // distance, or, while the best is a ground unit, under twice the distance.
        if (best_.held() && best_.value >= value)
            replace = metres < 0.5f * best_.metres || (haveGround && metres < 2.0f * best_.metres);
        if (replace)
            best_ = {nullptr, &plane, metres, value};
    }

    void spotAircraftWreck(Aircraft& plane)
    {
        const float metres = distance(unit_.posX, unit_.posY, plane.posX, plane.posY) * kMetresPerWorldUnit;
        if (metres > unit_.sightRange && metres > kGroundSightCap)
            return;
        const float line = lineOfSight(world_, unit_.cellX, unit_.cellY, unit_.sightHeight, plane.cellX, plane.cellY,
                                       plane.heightAboveGround, false);
        if (line == 0.0f)
            return;
        const float seen =
            visibilityAfterRange(world_, unit_.sightFactor, unit_.thermalFactor, line, metres, plane.illuminated, false);
        if (seen <= 0.0f || !isInViewArc(nullptr, &plane, unit_, plane.posX, plane.posY))
            return;
        // Once anyone sees the wreck, both sides fully know it.
        plane.seenBySideA = true;
        plane.seenBySideB = true;
        plane.sideAKnowledge = 1.0f;
        plane.sideBKnowledge = 1.0f;
        updateCellOccupancy(world_, plane.cellX, plane.cellY, 1, plane.side, true, true);
    }

    World& world_;
    Unit& unit_;
    Unit* current_;
    bool wasSeen_;
    Candidate best_;
    MortarPick mortar_;
};

}  // namespace

void refreshSpottingInputs(World& world, Unit& unit)
{
    const bool moving = unit.isMovingNow();
    const bool hiding = isHiding(world, unit, false);
    float signature = 0.0f;
    // A hiding unit has a signature of 0. For example, a standing unit at effectiveness 100, with
    // muzzle signature 1 and no concealment, gets 0.75; at full speed it gets 1.5; at
    // effectiveness 50 the value is multiplied by 1.5.
    if (!hiding) {
        signature = moving ? 0.75f + 0.75f * unit.speedShare : 0.75f;
        signature = (2.0f - unit.effectiveness / 100.0f) * signature * unit.muzzleSignature;
        signature = signature * (1.0f - 0.75f * unit.cellConcealment(world) / 100.0f);
        if (unit.isReconUnit())
            signature *= 0.75f;
        signature = std::max(signature, 0.0f);
    }
    unit.signatureOpen = signature * unit.exposureOpen;
    unit.signatureCover = signature * unit.exposureCover;

    float observation = 1.0f;
    // An undamaged vehicle with any weapon whose night vision reaches the thermal threshold
    // observes at 1.5.
    if (unit.isVehicle && unit.damageState == DAMAGE_NONE) {
        for (const auto& weapon : unit.weapons) {
            if (weapon && weapon->nightVision >= world.thermalImagingMinRange) {
                observation = 1.5f;
                break;
            }
        }
    }
    if (unit.isReconUnit())
        observation *= 1.25f;
    if (moving) {
        const bool stabilised = unit.isVehicle && unit.twoPlaneStabilization;
        // At full speed, a stabilised vehicle loses 15 percent and any other unit loses 50
        // percent.
        observation *= 1.0f - unit.speedShare * (stabilised ? 0.15f : 0.5f);
    }
    // For example, effectiveness 60 multiplies observation by 1 - 0.75 * 0.4 = 0.7.
    observation *= 1.0f - 0.75f * (1.0f - unit.effectiveness / 100.0f);
    if (unit.coverState == COVER_DUG_IN)
        observation *= 0.8f;
    if (unit.moraleState == MORALE_RETREATING)
        observation *= 0.05f;
    if (unit.buttonedUp) {
        // A buttoned-up unit is scaled by its visibility class as a percentage, then lowered
        // further by damage.
        observation *= static_cast<float>(unit.visibilityClass) / 100.0f;
        if (unit.damageState == DAMAGE_LIGHT)
            observation *= 0.75f;
        else if (unit.damageState == DAMAGE_HEAVY)
            observation *= 0.5f;
    }
    unit.observationFactor = std::max(observation, 0.0f);
}

void chooseTargets(World& world, Unit& unit)
{
    // The enemy's sight of the unit is established anew in this tick.
    const bool wasSeen = unit.isSeenByEnemy();
    // The enemy's sight flag and the cell marks are cleared before the loop, and beSpotted sets
    // them again if an enemy still sees the unit.
    if (unit.side == SIDE_A)
        unit.visibleToSideB = 0;
    else
        unit.visibleToSideA = 0;
    markSeenOnCells(world, unit, false);

    TargetSearch search(world, unit, wasSeen);
    // Odd and even units walk the lists from opposite ends, so ties fall differently.
    const bool forward = unit.id % 2 == 0;
    const std::size_t units = world.units.size();
    for (std::size_t i = 0; i < units; ++i)
        search.visitUnit(*world.units[forward ? i : units - 1 - i]);
    const std::size_t planes = world.aircraft.size();
    for (std::size_t i = 0; i < planes; ++i)
        search.visitAircraft(*world.aircraft[forward ? i : planes - 1 - i]);
    // Runs after every unit and aircraft has been visited.
    search.commit();
}

void unitSlowTick(World& world, Unit& unit)
{
    // Spotting inputs must be refreshed before chooseTargets, which reads the signatures and
    // observation factors. Detection runs only on turns flagged for it.
    scanAndLight(world, unit);
    moraleTick(world, unit);
    takeCoverOnArrival(world, unit);
    unit.checkBurningCell(world);
    refreshSpottingInputs(world, unit);
    chooseTargets(world, unit);
    if (world.detectContaminationTurn)
        world.detectContaminationBy(unit);
    if (world.detectObstaclesTurn)
        world.detectObstaclesBy(unit);
}
