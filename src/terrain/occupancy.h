// The occupancy layers: which cells a unit may enter as each side sees the map, and what each side knows lies on a cell.
#pragma once

#include "terrain/grid_layer.h"

#include <cstdint>

class World;
class Unit;

// Which cells a unit may enter, as each side sees the map. A unit always closes the cells
// it holds in its own side's layers, and in the other side's layers only while that side
// sees it. An occupied byte closes a cell to every unit, a blocked byte to vehicles (and
// units that cannot move). World::occupiedAny and World::blockedAny hold the terrain
// alone, and no side's byte ever opens below them: buildings are always blocked, the
// cells beside a bridge always closed, whoever held them.
//
// Side codes 0, 1 and 2 follow side A's rules, 0, 5 and 6 side B's (2 and 6 are teams in
// a transport, 0 a unit removed from play). Cells off the map are closed and hold nothing.

// The terrain's own layers as the map's terrain codes and the terrain table give them,
// allocated to the map: each code's initial bytes (a code without a row is closed), and
// the cells beside a bridge that are not road, bridge or railroad closed, so a bridge is
// only entered and left along its road. Nothing changes them once the battle is set up.
void markTerrainLayers(const World& world, GridLayer<std::uint8_t>& occupied, GridLayer<std::uint8_t>& blocked);

// Sets all six layers from the terrain (markTerrainLayers).
void initOccupancyLayers(World& world);

// Closes (value 1) or opens (value 0) one cell for a unit of the side; opened, each byte
// goes back to the terrain's. The blocked byte follows the occupied byte for every unit,
// so the vehicle flag changes nothing here.
void updateCellOccupancy(World& world, int column, int row, std::uint8_t value, int side, bool seenByOtherSide,
                         bool isVehicle);

// Whether the mover reads the blocked bytes rather than the occupied ones: a vehicle, or a
// unit whose maximum speed is 0 (troops on foot that can move may enter buildings). Every
// placing, move and dismount reads the layer it names, and a load holds each unit to the
// terrain's layer it names.
bool readsBlockedLayer(bool isVehicle, float maxSpeed);
// The same for the unit at its speed as damage leaves it (0 only where its type's is).
bool readsBlockedLayer(const Unit& unit);

// 1 when the cell is closed to the mover: side code 0 moves freely; one that reads the
// blocked byte (readsBlockedLayer) reads it of its side, others the occupied byte.
std::uint8_t occupancyAt(const World& world, int side, int column, int row, bool isVehicle, float maxSpeed);

// Whether the cell is closed to the unit by either side's layers: its own side's units
// always, an enemy its side does not see by the enemy's own layers. The test of every cell
// a unit enters next (a path's node, a dismount's cell).
bool isCellTakenFor(const World& world, const Unit& unit, int column, int row);

// False on buildings and water; otherwise open unless the side's blocked byte is set.
bool isCellOpenForSide(const World& world, int column, int row, int side);

// 0: no obstacle the side (1 or 5) knows of. 2: a known obstacle that stops the mover
// (mines always, an anti-tank obstacle a vehicle, wire a unit on foot). 1: any other.
int knownObstacleLevel(const World& world, int column, int row, int side, bool isVehicle);

bool isKnownContaminated(const World& world, int column, int row, int side);

// Whether the unit starts dug in on the cell: not a fortification, ground that can be dug
// (not water, road, building, bridge or railroad), and the side is the defender with
// prepared defences (side A when defending, side B when side A advances).
bool hasPreparedPosition(const World& world, const Unit& unit, int column, int row);

// Whether a unit of side B (not a carried team) stands within half cells of (col, row).
bool sideBUnitNear(const World& world, int column, int row, int half);
