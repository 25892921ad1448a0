// A unit's view arc and scan arc: whether a point or a target lies in what it watches.
#pragma once

class Aircraft;
class Unit;

// Whether a point (world units) lies in what the unit watches: its view arc about the
// turret (the hull without a turret), or its scan arc about the scan direction. A unit
// with no view arc observes all round.
bool isInViewArc(const Unit& unit, float x, float y);

// The same for a target at the point: the unit's own target (unit or aircraft, by id) is
// always in its arc.
bool isInViewArc(const Unit* targetUnit, const Aircraft* targetAircraft, const Unit& observer, float x, float y);
