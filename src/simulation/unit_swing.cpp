// How far outside its cell a unit on the map can stand: each unit type's stop-and-turn swing or coast, and how far a moving unit can still get from where it drives.
#include "simulation/unit_swing.h"

#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "formations/formation_codes.h"
#include "shell/frame_timer.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "simulation/heading_turn.h"
#include "simulation/unit.h"
#include "simulation/unit_movement.h"
#include "terrain/terrain_type_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kNoEnd = std::numeric_limits<float>::infinity();

// The slowest and the fastest speed factor of the ground a unit of the column (0 on foot,
// 1 vehicles) can stand on, under any ground condition; a code without a row is closed to
// every unit. An obstacle that slows the ground tenfold also cuts the unit's speed to its
// limit there at once, which swings it less than the slowest ground does.
struct GroundFactors {
    float slowest = std::numeric_limits<float>::max();
    float fastest = 0.0f;
};

GroundFactors groundFactorsOf(const TerrainTypeTable& terrain, int element)
{
    GroundFactors factors;
    for (int code = 0; code < TERRAIN_CODE_COUNT; ++code) {
        if (terrain.name[code].empty())
            continue;
        for (int condition = GROUNDCOND_GOOD; condition <= GROUNDCOND_BAD; ++condition) {
            const float factor = speedFactorUnder(terrain, code, element, condition);
            factors.slowest = std::min(factors.slowest, factor);
            factors.fastest = std::max(factors.fastest, factor);
        }
    }
    return factors;
}

// World units a second, forward or in reverse, on the best ground.
float topSpeedOf(const UnitType& type, const GroundFactors& ground)
{
    return std::max(type.maxSpeed, type.maxSpeedReverse) * kWorldUnitsPerMetre * ground.fastest;
}

float swingOf(const UnitType& type, const GroundFactors& ground, bool laysHull)
{
    const float topSpeed = topSpeedOf(type, ground);
    if (topSpeed <= 0.0f)
        return 0.0f;
    // Without a turn there is nothing to slow for: it drives straight on.
    if (type.turnRate <= 0.0f)
        return kNoEnd;
    const float deceleration = type.acceleration * kWorldUnitsPerMetre;
    const float stopping = deceleration > 0.0f ? topSpeed * topSpeed / (2.0f * deceleration) : kNoEnd;
    if (laysHull)
        return stopping;
    const float turnRate =
        type.turnRate * Unit::kHeavyDamageShare * Unit::turnShareOn(ground.slowest, type.vehicle) * kRadiansPerDegree;
    const float circle = 2.0f * topSpeed / turnRate;
    return std::min(stopping, circle);
}

// Whether the unit's main weapon may have it lay its hull on an enemy as it drives: the
// weapons it carries, as Unit::mainWeaponNeedsHullAim asks of them.
bool mayLayHull(const Unit& unit)
{
    const WeaponType* weapon = unit.weapons[0].get();
    return unit.isVehicle && weapon && weapon->emplaceDelay != 0.0f && !weapon->indirectFireOnly;
}

}  // namespace

float farthestFromCellAhead(const Unit& unit)
{
    const float outside = outsideCellSquare(unit, unit.cellX, unit.cellY);
    const float speed = unit.speed;
    if (!(speed > 0.0f))
        return outside;
    const float deceleration = unit.accelerationPx;
    const float stopping = deceleration > 0.0f ? outside + speed * speed / (2.0f * deceleration) : kNoEnd;
    if (mayLayHull(unit))
        return stopping;
    // The hull turns toward the target as chooseHullHeading and turnHull turn it; one
    // that already heads for it drives on without a turn.
    const bool reverse = unit.moveOrder == ORDER_REVERSE;
    const float way = bearing(unit.posX, unit.posY, unit.stepTargetX, unit.stepTargetY);
    const float wanted = wrapHeading(reverse ? way + 180.0f : way);
    if (wanted == unit.hullHeading || wrapHeading(wanted - unit.hullHeading) == 0.0f)
        return outside;
    const float turnRate = unit.turnRate * Unit::kHeavyDamageShare * unit.cellSpeedFactor * kRadiansPerDegree;
    if (!(turnRate > 0.0f))
        return stopping;
    // The circle lies on the side it turns to, touching the way it drives.
    const float radius = speed / turnRate;
    const float towardCentre = (reverse ? unit.hullHeading + 180.0f : unit.hullHeading) +
                               (turnsClockwise(unit.hullHeading, wanted) ? 90.0f : -90.0f);
    const float centreX = unit.posX + std::sin(towardCentre * kRadiansPerDegree) * radius;
    const float centreY = unit.posY - std::cos(towardCentre * kRadiansPerDegree) * radius;
    const float circle = std::max(outsideCellSpan(centreX - radius, centreX + radius, unit.cellX),
                                  outsideCellSpan(centreY - radius, centreY + radius, unit.cellY));
    return std::min(stopping, circle);
}

bool laysHullOnTarget(const World& world, const UnitType& type)
{
    if (!type.vehicle || type.weaponIds[0] == 0)
        return false;
    const WeaponType* weapon = world.weaponTypes[static_cast<std::size_t>(type.weaponIds[0])].get();
    return weapon && weapon->emplaceDelay != 0.0f && !weapon->indirectFireOnly;
}

float farthestFromCellOf(const World& world, const UnitType& type)
{
    const GroundFactors ground = groundFactorsOf(world.terrainTypes, type.vehicle ? 1 : 0);
    const float swing = swingOf(type, ground, laysHullOnTarget(world, type));
    return std::max(kLeastFarthestFromCell, kCellSizeF + topSpeedOf(type, ground) * kMaxGameStep + swing);
}
