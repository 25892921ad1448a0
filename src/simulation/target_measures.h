// The measures by which a unit judges a target: bearings, the slant of a line of fire, rank between candidates and whether a team hides.
#pragma once

class Aircraft;
class Unit;
class World;

// The measures by which a unit judges a target: bearings, the slant of a line of fire,
// rank between candidates and whether a team hides.

// A bearing brought into 0..360 by whole turns.
float wrapBearing(float degrees);

// The slant of the line from the first end to the second: 90 when level, more when the
// second end is higher, less when lower (compass bearing in the plane of distance and
// height). Each end is a unit (its cell's ground plus its eye height) or an aircraft
// (its cell's ground plus its height above it); without a first end both heights and the
// distance are 0.
float slantAngle(const World& world, const Unit* fromUnit, const Aircraft* fromAircraft, const Unit* toUnit,
                 const Aircraft* toAircraft);

// Whether candidate a outranks candidate b as a target: vehicles before teams, among
// teams guns first and mortars last; with full, among the same kind an identified one
// first, and of two identified teams the less suppressed. False when either is null.
bool higherPriorityTarget(const Unit* a, const Unit* b, bool full);

// A team still on concealing ground or dug in, that has not fired lately (or whatever its
// signature with ignoreSignature), hides from observers; on the move only in a building.
// Vehicles never hide.
bool isHiding(const World& world, const Unit& unit, bool ignoreSignature);
