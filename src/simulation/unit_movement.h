// The drive of one unit for one frame, how far from its cell a unit can stand, which cell it stands in, and the side that smoke laid by a unit is known to.
#pragma once

#include "shell/world_geometry.h"

class Unit;
class World;

// The farthest a unit on the map stands outside the square of its cell along either axis.
// It takes a cell standing in it or within reach of a step target on it, and that target
// lies at most a cell beyond; but a unit that cannot turn onto its next step target in
// time swings round to it, slowing while its hull turns: the widest swing of the game's
// vehicles (a fast scout car at top speed, bogged on soft ground, turning about) reaches
// some 210 world units, under six cells with the cell and the reach. Eight cells leave
// room for that; a unit farther off was moved by damage, not by driving.
inline constexpr float kFarthestFromCell = 8 * kCellSizeF;

// The hull and the drive of one unit for one frame (part of Unit::update): the wanted hull
// heading and the turn toward it, and while the unit moves its speed, its step toward the
// step target and the entry into its next cell when it gets there.
void driveUnit(Unit& unit, float dt, World& world);

// Whether a unit between its cell and its path cell already stands in the path cell's
// square: it has crossed the border but not yet reached its step target there.
bool hasCrossedIntoPathCell(const Unit& unit);

// Whether a unit other than this one closes the cell: one on the map that stands on it or
// drives to it, or a vehicle abandoned there (it stays in the way).
bool isCellHeldByAnother(const World& world, const Unit& unit, int column, int row);

// The side code smoke laid by the unit is known to: the side that alone sees the unit,
// otherwise neither.
int smokeKnownToSide(const Unit& unit);
