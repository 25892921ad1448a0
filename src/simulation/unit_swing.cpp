// How far outside its cell a unit on the map can stand: each unit type's stop-and-turn swing or coast.
#include "simulation/unit_swing.h"

#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "shell/frame_timer.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/terrain_type_table.h"

#include <algorithm>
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

}  // namespace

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
