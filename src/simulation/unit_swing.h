// How far outside its cell a unit on the map can stand: the stop-and-turn swing of the unit types loaded.
#pragma once

#include "shell/world_geometry.h"

class UnitType;
class World;
struct TerrainTypeTable;

// A unit takes a cell when it gets within reach of a step target on it, and the target
// lies on the unit's path cell, next to its cell: at most a cell beyond the cell's square.
// A unit that cannot turn onto its target in time swings round to it, slowing while its
// hull turns (its speed limit is 0 while it turns), and swings again when one frame's step
// carries it past the target. The farthest it gets outside its cell is the cell to the
// target, a frame's step at top speed past it, and the swing. The limit is never less than
// eight cells: a unit farther off than the limit was moved by damage, not by driving.
inline constexpr float kLeastFarthestFromCell = 8 * kCellSizeF;

// The farthest outside its cell's square a unit of the type stands (world units): the cell
// to its step target, a longest frame's step at top speed past it, and its swing. The swing
// covers from where it starts to swing until it heads for its target, at its top speed on
// the best ground and turning at the least share of its turn rate (heavily damaged,
// bogged, on the slowest ground): while it turns its speed falls by its acceleration, and
// its path curls up inside the circle it would turn at top speed. So the swing is the
// lesser of its stopping distance and that circle's breadth; infinite for a type that
// drives but can neither slow down nor turn.
float farthestFromCellOf(const UnitType& type, const TerrainTypeTable& terrain);

// The farthest outside its cell's square a unit of any of the World's unit types stands,
// never less than kLeastFarthestFromCell: World::farthestFromCell, set once the databases
// are loaded.
float farthestFromCellOf(const World& world);
