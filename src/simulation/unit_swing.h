// How far outside its cell a unit on the map can stand: the stop-and-turn swing of its type, and how far a moving unit can still get from where it drives.
#pragma once

#include "shell/world_geometry.h"

class Unit;
class UnitType;
class World;

// A unit takes a cell when it gets within reach of a step target on it, and the target
// lies on the unit's path cell, next to its cell: at most a cell beyond the cell's square.
// A unit that cannot turn onto its target in time swings round to it, slowing while its
// hull turns (its speed limit is 0 while it turns), and swings again when one frame's step
// carries it past the target. A vehicle laying its hull on a target wants no speed at all:
// it turns to the target and, once the hull is laid, coasts straight on until it stops.
// The farthest it gets outside its cell is the cell to the target, a frame's step at top
// speed past it, and the swing or the coast. The limit is never less than eight cells: a
// unit farther off than the limit was moved by damage, not by driving.
inline constexpr float kLeastFarthestFromCell = 8 * kCellSizeF;

// The farthest outside its cell's square a unit of the type stands (world units), never
// less than kLeastFarthestFromCell: the cell to its step target, a longest frame's step at
// top speed past it, and its swing. The swing covers from where it starts to slow until it
// heads for its target again, at its top speed on the best ground and turning at the least
// share of its turn rate (heavily damaged, bogged, on the slowest ground). While it turns
// its speed falls by its acceleration and its path curls up inside the circle it would
// turn at top speed, so the swing is the lesser of its stopping distance and that
// circle's breadth; a vehicle that lays its hull may coast its whole stopping distance.
// Infinite for a type that drives and either cannot turn (it never slows for a turn and
// drives straight on) or cannot slow down while it may coast.
float farthestFromCellOf(const World& world, const UnitType& type);

// The farthest outside its cell's square (world units) a moving unit can still get before
// it heads for its step target again. Turning toward the target it slows, so it gets no
// farther than its stopping distance at its speed, nor than the circle it turns toward the
// target from where it stands, at its speed and the least share of its turn rate on its
// ground (heavily damaged); one that heads for the target already drives in, and near the
// target farthestFromCellOf bounds its swing. A vehicle that may lay its hull on an enemy
// turns its hull there instead and may coast its whole stopping distance. Both bounds only
// shrink as the unit slows and turns, and a swing that starts near the target keeps within
// farthestFromCellOf: a unit whose bound lies within that limit stays within it, and the
// bound of every unit the game drives does.
float farthestFromCellAhead(const Unit& unit);

// Whether a unit of the type lays its hull on a target while it drives: a vehicle whose
// main weapon must be emplaced and fires directly (Unit::mainWeaponNeedsHullAim, which
// asks the same of the unit's weapon and its rounds).
bool laysHullOnTarget(const World& world, const UnitType& type);
