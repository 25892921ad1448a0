// How far outside its cell a unit on the map can stand: each unit type's stopping swing, and how far a moving unit can still get from where it drives, rounding included, with the top speed and hull laying they rest on.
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

namespace {

constexpr float kNoEnd = std::numeric_limits<float>::infinity();
// World units from the map's west (north) edge to its east (south) edge on the largest map.
constexpr double kLargestMapExtent = static_cast<double>(kLargestMapSide) * kCellSize;

double stoppingDistance(double speed, double deceleration) { return speed * speed / (2.0 * deceleration); }

// The spacing of floats around the magnitude.
double unitInTheLastPlace(double magnitude)
{
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    return std::ldexp(1.0, exponent - std::numeric_limits<float>::digits);
}

// The largest coordinate a slowing unit may still hold, with room to spare: its cell's far
// corner, how far it stands outside the cell, and several times what it can still drive,
// so that the rounding of its speed and of its step stays under a third of a unit in the
// last place there. It only shrinks while the unit slows, as long as the deceleration of
// the shortest frame outweighs the rounding of the speed (a type that takes less than an
// hour and a half to stop from its top speed).
double coordinateReach(double farCorner, double outside, double speed, double deceleration)
{
    return farCorner + outside + 6.0 * stoppingDistance(speed, deceleration) + 18.0 * speed * kMaxGameStep;
}

// The farthest outside its cell's square a unit at the distance outside can get while it
// slows at the deceleration, whichever way it turns and however fast: its stopping
// distance, and what rounding may add. A frame rounds the unit's position to a float,
// which may carry it half a unit in the last place (of its coordinate reach) past where its
// speed takes it, the distance outside its cell is measured in floats (half a unit before
// the frame and half after), and the rounding of its speed and step adds less than a
// third: two units in the last place cover a frame, and it moves in at most
// speed / (deceleration * kMinGameStep) more frames. Every frame in which it slows takes
// the stopping distance down by more than the step it drives, and the allowance down by
// more than the frame's rounding: the sum only shrinks.
double stoppingReach(double farCorner, double outside, double speed, double deceleration)
{
    const double reach = coordinateReach(farCorner, outside, speed, deceleration);
    const double rounding = 2.0 * unitInTheLastPlace(reach) * speed / (deceleration * kMinGameStep);
    return outside + stoppingDistance(speed, deceleration) + rounding;
}

// Whether its hull lies on the way to its step target within what the least share of its
// turn rate turns in the shortest frame (turnHull, as chooseHullHeading aims it): its next
// frame lays the hull on that way, however damaged, and it drives straight for the target.
bool headsForStepTarget(const Unit& unit)
{
    const float way = bearing(unit.posX, unit.posY, unit.stepTargetX, unit.stepTargetY);
    const float wanted = wrapHeading(unit.moveOrder == ORDER_REVERSE ? way + 180.0f : way);
    if (wanted == unit.hullHeading)
        return true;
    float heading = unit.hullHeading;
    turnTowards(heading, wanted, unit.turnRate * Unit::kHeavyDamageShare * kMinGameStep * unit.cellSpeedFactor);
    return heading == wanted;
}

}  // namespace

// A code without a row is closed to every unit.
float fastestGroundOf(const TerrainTypeTable& terrain, int element)
{
    float fastest = 0.0f;
    for (int code = 0; code < TERRAIN_CODE_COUNT; ++code) {
        if (terrain.name[code].empty())
            continue;
        for (int condition = GROUNDCOND_GOOD; condition <= GROUNDCOND_BAD; ++condition)
            fastest = std::max(fastest, speedFactorUnder(terrain, code, element, condition));
    }
    return fastest;
}

float topSpeedOf(const UnitType& type, float fastestGround)
{
    return std::max(type.maxSpeed, type.maxSpeedReverse) * kWorldUnitsPerMetre * fastestGround;
}

bool mayLayHullWhileDriving(const Unit& unit)
{
    const WeaponType* weapon = unit.weapons[0].get();
    return unit.isVehicle && weapon && weapon->emplaceDelay != 0.0f && !weapon->indirectFireOnly;
}

float farthestFromCellAhead(const Unit& unit)
{
    const float outside = outsideCellSquare(unit, unit.cellX, unit.cellY);
    const float speed = unit.speed;
    if (!(speed > 0.0f))
        return outside;
    if (!mayLayHullWhileDriving(unit) && headsForStepTarget(unit))
        return outside;
    const float deceleration = unit.accelerationPx;
    if (!(deceleration > 0.0f))
        return kNoEnd;
    const double farCorner = std::max(cellCorner(unit.cellX + 1), cellCorner(unit.cellY + 1));
    return static_cast<float>(stoppingReach(farCorner, outside, speed, deceleration));
}

float farthestFromCellOf(const World& world, const UnitType& type)
{
    const float topSpeed = topSpeedOf(type, fastestGroundOf(world.terrainTypes, type.vehicle ? 1 : 0));
    // A step target lies at most a cell beyond the cell's square, and a frame's step
    // carries the unit past it.
    const float pastTarget = kCellSizeF + topSpeed * kMaxGameStep;
    if (!(topSpeed > 0.0f))
        return std::max(kLeastFarthestFromCell, pastTarget);
    // Without a turn there is nothing to slow for, and without a deceleration it cannot:
    // it drives on.
    const float deceleration = type.acceleration * kWorldUnitsPerMetre;
    if (type.turnRate <= 0.0f || !(deceleration > 0.0f))
        return kNoEnd;
    const double swing = stoppingReach(kLargestMapExtent, pastTarget, topSpeed, deceleration);
    return std::max(kLeastFarthestFromCell, static_cast<float>(swing));
}
