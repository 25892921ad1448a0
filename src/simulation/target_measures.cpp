// The measures by which a unit judges a target: its ammunition's reach and effects, the armour a line of fire meets, rank between targets, identification and hiding.
#include "simulation/target_measures.h"

#include "firesupport/aircraft.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/identification_level.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Start value of exposedArmour's per-effect minimum, so the first face reached replaces it
// outright.
constexpr float kNoArmour = 99999.0f;  // more than any plate: lowered by every face seen

// A carried team's passenger side observes and is observed through its own side's fields, here and
// in identifiedBy and isVisibleTo.
bool observesAsSideA(int side) { return side == SIDE_A || side == SIDE_A_PASSENGER; }
bool observesAsSideB(int side) { return side == SIDE_B || side == SIDE_B_PASSENGER; }

// Cells off the grid read as height 0 rather than being indexed.
float groundHeight(const World& world, int column, int row)
{
    return isOnMap(world, column, row) ? static_cast<float>(world.cells[row][column].height) : 0.0f;
}

struct End {
    float x = 0.0f;
    float y = 0.0f;
    float height = 0.0f;
};

// A unit wins over an aircraft when both are given; with neither the end sits at the origin at
// height 0.
End endOf(const World& world, const Unit* unit, const Aircraft* aircraft)
{
    if (unit)
        return {unit->posX, unit->posY, groundHeight(world, unit->cellX, unit->cellY) + static_cast<float>(unit->sightHeight)};
    if (aircraft)
        return {aircraft->posX, aircraft->posY,
                groundHeight(world, aircraft->cellX, aircraft->cellY) + static_cast<float>(aircraft->heightAboveGround)};
    return {};
}

// The unit's side knows it as identified.
bool identifiedByEnemy(const Unit& unit)
{
    // Any side other than SIDE_A has its enemy taken as SIDE_A.
    return unit.identifiedBy(unit.side == SIDE_A ? SIDE_B : SIDE_A) == IDENTIFICATION_FULL;
}

// Element-wise minimum over the three effects, so each effect keeps the thinnest face that reaches
// it.
void lowerTo(std::array<float, 3>& armour, const std::array<float, 3>& face)
{
    for (std::size_t k = 0; k < 3; ++k)
        armour[k] = std::min(armour[k], face[k]);
}

// The two faces an attacker at the relative bearing sees of the four sides (first face
// number given: front hull 1 or front turret 5), each at its impact angle, never below
// the elevation e.
void lowerBySides(const Unit& unit, std::array<float, 3>& armour, float relative, int front, float e)
{
    // Each face is taken at the larger of its own angle and the elevation e, so the angle used
    // never falls below e. Example with e 0: relative 30 lowers by face front+1 at 60 and face
    // front at 30; at exactly 0 only the front face is seen, at 0.
    auto face = [&](int offset, float angle) {
        lowerTo(armour, unit.effectiveArmour(front + offset, std::max(e, angle), true));
    };
    if (relative < 90.0f) {
        if (relative > 0.0f)
            face(1, 90.0f - relative);
        face(0, relative);
    } else if (relative < 180.0f) {
        if (relative > 90.0f)
            face(2, 180.0f - relative);
        face(1, relative - 90.0f);
    } else if (relative < 270.0f) {
        if (relative > 180.0f)
            face(3, 270.0f - relative);
        face(2, relative - 180.0f);
    } else {
        if (relative > 270.0f)
            face(0, 360.0f - relative);
        face(3, relative - 270.0f);
    }
}

// An out-of-range slot or kind gives null, so every ammunition getter below falls back to 0 or
// false instead of indexing the tables.
const AmmunitionType* entry(const Unit& unit, int slot, int kind)
{
    if (slot < 0 || slot >= UNIT_WEAPON_SLOTS || kind < 0 || kind >= UNIT_AMMO_KINDS)
        return nullptr;
    return unit.ammoRecord(slot, kind);
}

}  // namespace

// fmod keeps the sign of its input, so -30 comes back as -30 and is shifted to 330. A tiny
// negative such as -0.00001 can round to exactly 360 after the shift, which the last line turns
// into 0.
float wrapBearing(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The horizontal distance, converted to metres, is one axis of the plane and the two end heights
// the other, and bearing() is taken in that plane.
float slantAngle(const World& world, const Unit* fromUnit, const Aircraft* fromAircraft, const Unit* toUnit,
                 const Aircraft* toAircraft)
{
    if (!fromUnit && !fromAircraft)
        return 0.0f;  // the bearing between two coincident points
    const End from = endOf(world, fromUnit, fromAircraft);
    const End to = endOf(world, toUnit, toAircraft);
    const float metres = distance(from.x, from.y, to.x, to.y) * kMetresPerWorldUnit;
    return bearing(0.0f, from.height, metres, to.height);
}

// The class tests only ever return true, and a pair they do not settle falls through to
// identification. Example: rifle team a against mortar team b is true at the mortar test; mortar a
// against gun b passes neither and, with full, is decided by identification; team a against
// vehicle b is false at the kind test.
bool higherPriorityTarget(const Unit* a, const Unit* b, bool full)
{
    if (!a || !b)
        return false;
    if (a->isVehicle && !b->isVehicle)
        return true;
    if (!a->isVehicle && !b->isVehicle) {
        if (a->isGun && !b->isGun)
            return true;
        if (b->isMortar && !a->isMortar)
            return true;
    }
    if (!full || a->isVehicle != b->isVehicle)
        return false;
    const bool aKnown = identifiedByEnemy(*a);
    const bool bKnown = identifiedByEnemy(*b);
    if (aKnown && !bKnown)
        return true;
    // Suppression decides only between two identified teams; two vehicles both identified, or both
    // unidentified, give false.
    return aKnown && bKnown && !a->isVehicle && a->suppression < b->suppression;
}

bool isHiding(const World& world, const Unit& unit, bool ignoreSignature)
{
    // Vehicles are ruled out before any terrain is read.
    if (unit.isVehicle)
        return false;
    // A moving team hides only inside a building cell; off the grid it counts as outside one.
    if (unit.moving) {
        const bool inBuilding =
            isOnMap(world, unit.cellX, unit.cellY) && world.terrainTypes.isBuilding[world.cells[unit.cellY][unit.cellX].terrain];
        if (!inBuilding)
            return false;
    }
    // Concealing ground or a dug-in position makes it covered; a muzzle signature above 1 then
    // gives it away unless ignoreSignature.
    const bool covered = unit.cellConcealment(world) > 0.0f || unit.coverState == COVER_DUG_IN;
    return covered && (unit.muzzleSignature <= 1.0f || ignoreSignature);
}

// ---- Unit ------------------------------------------------------------------------------

float Unit::weaponRange(int slot, int kind, float engagement) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    if (!ammunition)
        return 0.0f;
    // Only the weapon-range engagement setting prefers the accuracy range, and only when it is set
    // and no longer than the maximum: accuracy 800 with maximum 1200 gives 800, accuracy 1500
    // gives 1200, accuracy 0 gives 1200.
    if (engagement == ENGAGEMENT_RANGE_WEAPON && ammunition->accuracyRange != 0.0f &&
        ammunition->accuracyRange <= ammunition->maxRange)
        return ammunition->accuracyRange;
    return ammunition->maxRange;
}

// This and each getter below read one field of the slot's ammunition record through entry(),
// giving 0 or false for an empty or out-of-range slot or kind.
float Unit::ammoMinRange(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition ? ammunition->minRange : 0.0f;
}

float Unit::ammoMaxTargetSpeed(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition ? ammunition->maxTargetSpeed : 0.0f;
}

int Unit::ammoAPEffect(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition ? ammunition->APEffect : 0;
}

bool Unit::ammoTopAttack(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition && ammunition->topAttack;
}

bool Unit::ammoVsInfantry(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition && ammunition->vsInfantry;
}

bool Unit::ammoVsVehicle(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition && ammunition->vsVehicle;
}

bool Unit::ammoVsAir(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition && ammunition->vsAir;
}

float Unit::ammoAPDamage(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition ? ammunition->APDamage : 0.0f;
}

float Unit::ammoAPDamageRange(int slot, int kind) const
{
    const AmmunitionType* ammunition = entry(*this, slot, kind);
    return ammunition ? ammunition->APDamageRange : 0.0f;
}

std::array<float, 3> Unit::exposedArmour(float hullRel, float turretRel, float slant, bool identified) const
{
    // An unidentified target is judged by the unknown-armour values alone, its KE value standing
    // in for the third effect as well.
    if (!identified)
        return {unknownArmourKE, unknownArmourCE, unknownArmourKE};
    std::array<float, 3> armour{kNoArmour, kNoArmour, kNoArmour};
    // e compares wrapBearing(180 - slant) with 90: a level slant of 90 compares 90 with 90, a
    // slant of 60 compares 120 with 90.
    const float e = angleDifference(wrapBearing(180.0f - slant), 90.0f);
    bool hullSeen = true;
    // A turreted unit dug in shows only its turret; in defilade it hides its hull when the bearing
    // hullHeading + hullRel lies within 45 of its defilade heading. A unit without a turret always
    // shows its hull.
    if (hasTurret) {
        if (coverState == COVER_DUG_IN)
            hullSeen = false;
        else if (coverState == COVER_DEFILADE &&
                 angleDifference(wrapBearing(defiladeHeading), wrapBearing(hullHeading + hullRel)) < 45.0f)
            hullSeen = false;
    }
    if (hullSeen)
        lowerBySides(*this, armour, hullRel, HIT_FACE_FRONT_HULL, e);
    if (hasTurret)
        lowerBySides(*this, armour, turretRel, HIT_FACE_FRONT_TURRET, e);
    // A fortification's slit is reached only from within viewArc of its front (the turret's front
    // if it has one): with viewArc 45, relative 30 or 330 but not 60. Its angle is the bearing's
    // distance from 0, floored at e.
    if (isFortification) {
        const float r = hasTurret ? turretRel : hullRel;
        if (r <= viewArc || r >= 360.0f - viewArc)
            lowerTo(armour, effectiveArmour(HIT_FACE_SLIT, std::max(e, angleDifference(0.0f, r)), true));
    }
    // A slant from 0 up to but not including 90 also exposes the top face, with the slant itself
    // as its angle; 90 or more never does.
    if (slant >= 0.0f && slant < 90.0f)
        lowerTo(armour, effectiveArmour(HIT_FACE_TOP, slant, true));
    return armour;
}

int Unit::identifiedBy(int observerSide) const
{
    if (observesAsSideA(observerSide))
        return identifiedBySideA;
    if (observesAsSideB(observerSide))
        return identifiedBySideB;
    // Sides other than the two and their passenger sides see nothing identified.
    return IDENTIFICATION_UNKNOWN;
}

bool Unit::isVisibleTo(int observerSide) const
{
    // Any nonzero visibility field counts as visible.
    if (observesAsSideA(observerSide))
        return visibleToSideA != 0;
    if (observesAsSideB(observerSide))
        return visibleToSideB != 0;
    return false;
}
