// The drive of one unit for one frame, and the side that smoke laid by a unit is known to.
#pragma once

class Unit;
class World;

// The hull and the drive of one unit for one frame (part of Unit::update): the wanted hull
// heading and the turn toward it, and while the unit moves its speed, its step toward the
// step target and the entry into its next cell when it gets there. How far from its cell
// this can carry a unit: simulation/unit_swing.h.
void driveUnit(Unit& unit, float dt, World& world);

// The side code smoke laid by the unit is known to: the side that alone sees the unit,
// otherwise neither.
int smokeKnownToSide(const Unit& unit);
