// How far outside its cell a unit on the map can stand: the stopping swing of its type, how far a moving unit can still get from where it drives, and the top speed and hull laying they rest on.
#pragma once

#include "shell/world_geometry.h"

class Unit;
class UnitType;
class World;
struct TerrainTypeTable;

// A unit takes a cell when it gets within reach of a step target on it, and the target
// lies on the unit's path cell, next to its cell: at most a cell beyond the cell's square.
// A unit that cannot turn onto its target in time swings round to it, slowing while its
// hull turns (its speed limit is 0 while it turns), and swings again when one frame's step
// carries it past the target. A vehicle laying its hull on a target wants no speed at all:
// it turns to the target and, once the hull is laid, coasts straight on until it stops.
// Either way it gets no farther than its stopping distance. The farthest it gets outside
// its cell is the cell to the target, a frame's step at top speed past it, and that
// distance. The limit is never less than eight cells: a unit farther off than the limit
// was moved by damage, not by driving.
inline constexpr float kLeastFarthestFromCell = 8 * kCellSizeF;

// The farthest outside its cell's square a unit of the type stands (world units), never
// less than kLeastFarthestFromCell: the cell to its step target, a longest frame's step at
// top speed past it, and its stopping distance from its top speed on the best ground, with
// what the rounding of its frames may add (farthestFromCellAhead of a unit of the type
// there on the largest map). Infinite for a type that drives and either cannot turn (it
// never slows for a turn and drives straight on) or cannot slow down.
float farthestFromCellOf(const World& world, const UnitType& type);

// The farthest outside its cell's square (world units) a moving unit can still get before
// it heads for its step target again: whichever way and however fast it turns (heavily
// damaged, bogged, turning back), it slows while its hull turns, so it gets no farther
// than its stopping distance, with an allowance for the rounding of the frames it still
// moves in. One without speed gets no farther than it stands, and so does one whose hull
// lies on the way to the target (within what it turns in the shortest frame) and that
// never lays its hull on a target: it drives in, and near the target farthestFromCellOf
// bounds its swing. A vehicle that may lay its hull on a target (mayLayHullWhileDriving)
// may stop turning for the target and coast, so its bound is its stopping distance
// whichever way it heads, its hull on the way or not. The bound never grows in a frame in
// which the unit slows (its hull turns, or it lays its hull): a unit whose bound lies
// within farthestFromCellOf stays within it while it swings, and the bound of every unit
// the game drives does.
float farthestFromCellAhead(const Unit& unit);

// Whether the unit's main weapon may have it lay its hull on a target as it drives, by the
// weapon it carries alone, whatever it engages now: the one rule of the weapon, which
// Unit::mainWeaponNeedsHullAim asks before its own conditions, so the driving code lays
// a hull only where farthestFromCellAhead allows for it.
bool mayLayHullWhileDriving(const Unit& unit);

// The fastest speed factor of the ground a unit of the column (0 on foot, 1 vehicles) can
// stand on, under any ground condition.
float fastestGroundOf(const TerrainTypeTable& terrain, int element);

// World units a second a unit of the type drives at most, forward or in reverse, on ground
// of the speed factor.
float topSpeedOf(const UnitType& type, float fastestGround);
