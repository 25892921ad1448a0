// The drive of one unit for one frame, which cell it stands in, which units hold which cells, and the side that smoke laid by a unit is known to.
#pragma once

class Unit;
class World;

// How near its step target a unit has arrived, in x and in y (world units). A unit at rest
// stands no farther than this outside the cell it holds.
inline constexpr float kArrivalReach = 10.0f;

// A mine that goes off under a unit rolls a whole penetration from 1 up to this, and a
// whole soft damage from 1 up to the next.
inline constexpr int kMostMinePenetration = 100;
inline constexpr int kMostMineSoftDamage = 10;

// The hull and the drive of one unit for one frame (part of Unit::update): the wanted hull
// heading and the turn toward it, and while the unit moves its speed, its step toward the
// step target and the entry into its next cell when it gets there. How far from its cell
// this can carry a unit: simulation/unit_swing.h.
void driveUnit(Unit& unit, float dt, World& world);

// Whether a unit between its cell and its path cell already stands in the path cell's
// square: it has crossed the border but not yet reached its step target there.
bool hasCrossedIntoPathCell(const Unit& unit);

// Whether the unit stands inside the cell's square widened by the arrival reach.
bool standsWithinReachOfCell(const Unit& unit, int column, int row);

// How far the unit stands outside the cell's square: the farther of x and y, 0 inside it.
float outsideCellSquare(const Unit& unit, int column, int row);

// A unit that can no longer drive (immobilised) beyond the reach of the cell it holds is
// set down at the nearest point within that reach: it cannot drive back into its cell.
void setDownWithinReachOfCell(Unit& unit);

// Whether the unit holds cells, which no other unit may enter: one on the map (either side,
// not carried) the cell it stands on and its path cell, an abandoned hull the cell it lies on.
bool holdsCells(const Unit& unit);

// On the map and between its cell and another, its path cell: it holds both.
bool drivesToAnotherCell(const Unit& unit);

// Whether a unit other than this one closes the cell: one on the map that stands on it or
// drives to it, or a vehicle abandoned there (it stays in the way).
bool isCellHeldByAnother(const World& world, const Unit& unit, int column, int row);

// Opens a cell the unit lets go of (in both sides' layers) unless another unit holds it
// (isCellHeldByAnother): the one way a unit gives up a cell, on leaving it, on a halt, on
// leaving play, on boarding and when it is moved or left out in deployment.
void openCellUnlessHeld(World& world, const Unit& unit, int column, int row);

// The side code smoke laid by the unit is known to: the side that alone sees the unit,
// otherwise neither.
int smokeKnownToSide(const Unit& unit);
