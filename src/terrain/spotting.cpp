// Spotting between units and aircraft, and the light of fires and flares.
#include "terrain/spotting.h"

#include "firesupport/aircraft.h"
#include "screen/cell_effect.h"
#include "screen/flare.h"
#include "shell/geometry.h"
#include "shell/world.h"
#include "shell/world_geometry.h"
#include "simulation/unit.h"
#include "terrain/line_of_sight.h"

namespace {

// The caps only stretch a viewer's own sightRange: spot gives up only when the target lies beyond
// both, so a unit with sightRange 1500 still goes on to the line-of-sight test for a unit 3000 m
// away, as 3000 is under 4000.
constexpr float GROUND_RANGE_CAP = 4000.0f;  // metres
constexpr float AIR_RANGE_CAP = 8000.0f;

// Carried teams and units removed from play neither see nor are seen.
bool isPresent(const Unit& unit)
{
    // Any other side code, such as a carried team's or a removed unit's, counts as absent.
    return unit.side == SIDE_A || unit.side == SIDE_B;
}

bool isPresent(const Aircraft& aircraft)
{
    return aircraft.onMission;
}

int eyeHeight(const Unit& unit)
{
    return unit.sightHeight;
}

int eyeHeight(const Aircraft& aircraft)
{
    return aircraft.heightAboveGround;
}

struct Sight {
    float attenuation;
    float penetration;
};

template <class Viewer>
bool holdsWeapon(const Viewer& viewer, int weaponSlot)
{
    // A slot of -1, one past the end of weapons, or one holding null falls back to the viewer's
    // own factors in sightOf.
    return weaponSlot >= 0 && weaponSlot < static_cast<int>(viewer.weapons.size()) &&
           viewer.weapons[weaponSlot] != nullptr;
}

// A held weapon's per-slot sight and thermal factors replace the viewer's own as the attenuation
// and penetration that visibilityAfterRange takes.
Sight sightOf(const Unit& viewer, int weaponSlot)
{
    if (holdsWeapon(viewer, weaponSlot))
        return {viewer.slotSightFactor[weaponSlot], viewer.slotThermalFactor[weaponSlot]};
    return {viewer.sightFactor, viewer.thermalFactor};
}

Sight sightOf(const Aircraft& viewer, int weaponSlot)
{
    if (holdsWeapon(viewer, weaponSlot))
        return {viewer.slotSightFactor[weaponSlot], viewer.slotThermalFactor[weaponSlot]};
    return {viewer.sightFactor, viewer.thermalFactor};
}

float sightRangeOf(const Unit& viewer) { return viewer.sightRange; }
float sightRangeOf(const Aircraft& viewer) { return viewer.sightRange; }

template <class Viewer, class Target>
float spot(const Viewer& viewer, World& world, const Target& target, int weaponSlot, float rangeCap, bool air)
{
    // The distance is measured between positions in world units, not cells, and turned into metres
    // for both the range test and visibilityAfterRange.
    const float metres = distance(viewer.posX, viewer.posY, target.posX, target.posY) * kMetresPerWorldUnit;
    if (!isPresent(viewer) || !isPresent(target))
        return 0.0f;
    if (metres > sightRangeOf(viewer) && metres > rangeCap)
        return 0.0f;
    const float value = lineOfSight(world, viewer.cellX, viewer.cellY, eyeHeight(viewer), target.cellX, target.cellY,
                                    eyeHeight(target), false);
    // A zero line of sight means the terrain hides the target, so distance and darkness are never
    // weighed.
    if (value == 0.0f)
        return 0.0f;
    const Sight sight = sightOf(viewer, weaponSlot);
    // A target with a nonzero illuminated field counts as lit; air is true for every pairing that
    // has an aircraft in it.
    return visibilityAfterRange(world, sight.attenuation, sight.penetration, value, metres, target.illuminated != 0, air);
}

}  // namespace

float canSpotUnit(const Unit& viewer, World& world, const Unit& target, int weaponSlot)
{
    return spot(viewer, world, target, weaponSlot, GROUND_RANGE_CAP, false);
}

float canAircraftSpotAircraft(const Aircraft& viewer, World& world, const Aircraft& target, int weaponSlot)
{
    return spot(viewer, world, target, weaponSlot, AIR_RANGE_CAP, true);
}

// Mixed pairs take the air cap and air rules, like two aircraft.
float canUnitSpotAircraft(const Unit& viewer, World& world, const Aircraft& target, int weaponSlot)
{
    return spot(viewer, world, target, weaponSlot, AIR_RANGE_CAP, true);
}

float canAircraftSpotUnit(const Aircraft& viewer, World& world, const Unit& target, int weaponSlot)
{
    return spot(viewer, world, target, weaponSlot, AIR_RANGE_CAP, true);
}

bool isPointIlluminated(const World& world, int x, int y, bool driftingFlaresOnly)
{
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    if (!driftingFlaresOnly) {
        // A fire lies on its cell's centre.
        for (const auto& fire : world.fireCells) {
            if (distance(px, py, cellCentre(fire->cellX), cellCentre(fire->cellY)) <= fire->glowRadius)
                return true;
        }
    }
    for (const auto& flare : world.flares) {
        // With driftingFlaresOnly, fires were skipped above and flares not drifting are skipped
        // here.
        if (driftingFlaresOnly && !flare->drifting)
            continue;
        if (distance(px, py, flare->x, flare->y) <= flare->lightRadiusWorld)
            return true;
    }
    return false;
}
