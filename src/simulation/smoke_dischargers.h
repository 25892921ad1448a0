// The smoke screen that a unit's smoke dischargers lay.
#pragma once

class Unit;
class World;

// Fires one load of the unit's smoke dischargers: a team first drops a grenade on the cell
// it moves from, then grenades land on the cell ahead of the hull (for a vehicle also on
// the two cells 45 degrees to either side). Nothing happens without a load left.
void popSmokeScreen(Unit& unit, World& world);
