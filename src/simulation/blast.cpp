// The blast of an explosion: the units on the cells around it, a roof hit right under it, and hits and shock that fall off with distance and cover.
#include "simulation/damage.h"

#include "platform/random.h"
#include "screen/sound_event.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/target_measures.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

#include <algorithm>

namespace {

constexpr int kBlastReach = 4;  // cells around the impact cell: a 9 x 9 square

// Gathers into world.blastUnits the operational occupant of each cell of the square, clearing the
// previous blast's list first; cells off the map are skipped, so a blast near an edge searches a
// clipped square.
void collectOccupants(World& world, int column, int row)
{
    world.blastUnits.clear();
    for (int r = row - kBlastReach; r <= row + kBlastReach; ++r) {
        for (int c = column - kBlastReach; c <= column + kBlastReach; ++c) {
            if (!isOnMap(world, c, r))
                continue;
            Unit* occupant = world.cells[r][c].occupant;
            if (occupant && occupant->operational)
                world.blastUnits.push_back(occupant);
        }
    }
}

// Half the sum of the hull's width and length in metres; 1 without them.
float footprint(const Unit& unit)
{
    if (unit.hullWidth != 0.0f && unit.hullLength != 0.0f)
        return (unit.hullWidth + unit.hullLength) / 2.0f;
    return 1.0f;
}

// The cover of the unit's terrain, used by applyBlast as a percentage; 0 when the unit's cell is
// off the map.
float cellCover(const World& world, const Unit& unit)
{
    if (!isOnMap(world, unit.cellX, unit.cellY))
        return 0.0f;
    return world.terrainTypes.cover[world.cells[unit.cellY][unit.cellX].terrain];
}

// The roof hit takes the blast's full penetration with soft damage 1, and has a 15% chance of
// striking the weak point, but only when the top's kinetic weak point is thinner than its plate;
// the sound plays only if side A sees the unit.
void hitRoof(World& world, Unit& unit, float x, float y, float penetration, int kind)
{
    if (unit.visibleToSideA)
        world.playSound(x, y, -3.2f, SOUND_EVENT_METAL);
    const auto top = static_cast<std::size_t>(HIT_FACE_TOP);
    Hit hit;
    hit.penetration = penetration;
    hit.softDamage = 1.0f;
    hit.vulnerability = 50.0f;
    hit.weakPoint = unit.armourFaces[top][AT_EFFECT_KE] > unit.weakPointArmour[top][AT_EFFECT_KE] &&
                    platform::rand() % 100 < 15;
    hit.unit = &unit;
    hit.kind = kind;
    resolveHit(world, hit);
}

}  // namespace

void applyBlast(World& world, float x, float y, int column, int row, float strength, float penetration,
                bool directFire, bool silent)
{
    // Example: strength 0.6 gives a 30 m radius.
    const float radius = strength * 50.0f;  // metres
    const int kind = silent ? HIT_KIND_NONE : directFire ? HIT_KIND_DIRECT : HIT_KIND_INDIRECT;
    collectOccupants(world, column, row);
    for (Unit* target : world.blastUnits) {
        Unit& unit = *target;
        const float metres = distance(x, y, unit.posX, unit.posY) * kMetresPerWorldUnit;
        // A vehicle within its footprint of the impact (hull 3 x 7 m: 5 m) takes a roof hit and
        // nothing else of the blast.
        if (unit.isVehicle && metres <= footprint(unit)) {
            hitRoof(world, unit, x, y, penetration, kind);
            continue;
        }
        const float b = bearing(x, y, unit.posX, unit.posY);
        // Digging in halves the reach and cover cuts up to 75% of it, never below 1 m: radius 30
        // m, dug in, 40% cover gives 15 x 0.7 = 10.5 m.
        const float reach = unit.coverState == COVER_DUG_IN ? radius / 2.0f : radius;
        const float damageRadius = std::max(reach * (1.0f - 0.75f * cellCover(world, unit) / 100.0f), 1.0f);
        // Vehicles are suppressed out to 2 radii; men out to 1 radius when dug in, 2 when moving,
        // 1.5 otherwise.
        float suppressionRadius = 2.0f * radius;
        if (!unit.isVehicle)
            suppressionRadius = unit.coverState == COVER_DUG_IN ? radius : unit.moving ? 2.0f * radius : 1.5f * radius;
        // Read before this blast adds its own, so only earlier suppression lowers the soft damage
        // below.
        const float suppressionBefore = unit.suppression;
        if (metres <= suppressionRadius)
            unit.addSuppression(unit.isVehicle ? 50.0f : 100.0f);  // a vehicle crew buttons up
        if (metres > damageRadius)
            continue;

        const float hullBearing = wrapBearing(b - 180.0f - unit.hullHeading);
        const float turretBearing = wrapBearing(b - 180.0f - unit.turretHeading);
        const HitGeometry geometry = hitGeometry(unit.coverState, unit, hullBearing, turretBearing, 90.0f,
                                                 unit.hasTurret != 0, unit.isFortification != 0, unit.viewArc);
        // The share falls from 1 at the impact to 0 at the damage radius; 5.25 m into 10.5 m gives
        // 0.5 and a penetration of 2.5.
        const float share = 1.0f - metres / damageRadius;
        Hit hit;
        hit.penetration = std::max(10.0f * share * share, 0.0f);
        float soft = strength;
        // For men, earlier suppression cuts the soft damage by up to 66.6% and standing still
        // halves it: strength 3 at 50 suppression gives 2.0, then 1.0; the result is never below
        // 1.
        if (!unit.isVehicle) {
            if (suppressionBefore != 0.0f)
                soft = strength * (1.0f - 0.666f * suppressionBefore / 100.0f);
            if (!unit.moving)
                soft /= 2.0f;
        }
        hit.softDamage = std::max(soft, 1.0f);
        hit.face = geometry.face;
        hit.angle = geometry.angle;
        hit.vulnerability = 50.0f;
        hit.deflected = geometry.deflected;
        hit.weakPoint = geometry.weakPoint;
        hit.unit = &unit;
        hit.kind = kind;
        resolveHit(world, hit);

        // The shock of a close blast can still cripple a vehicle that held.
        if (!unit.isVehicle || !unit.operational || strength < 0.6f)
            continue;
        // The shock reaches 60% of the damage radius, and its chance falls from 50% at the impact
        // to 0 at that edge.
        const float shockRadius = 0.6f * damageRadius;
        if (metres > shockRadius || !((1.0f - metres / shockRadius) * 50.0f > static_cast<float>(platform::rand() % 100)))
            continue;
        // Half of the shocks immobilise the vehicle, but only for a face from HIT_FACE_FRONT_HULL
        // to HIT_FACE_LEFT_HULL; the other half resolve a direct copy of the hit, with penetration
        // and soft damage 1, on a vehicle still undamaged.
        if (platform::rand() % 2 == 0) {
            if (geometry.face >= HIT_FACE_FRONT_HULL && geometry.face <= HIT_FACE_LEFT_HULL)
                world.immobiliseUnit(unit);
        } else if (unit.damageState == DAMAGE_NONE) {
            Hit shock = hit;
            shock.penetration = 1.0f;
            shock.softDamage = 1.0f;
            shock.direct = true;
            resolveHit(world, shock);
        }
    }
}
