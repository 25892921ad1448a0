// The line-of-sight tool's read-out for the selected unit.
#pragma once

class Unit;
class World;

// The line-of-sight read-out of the one selected unit of side A: the distance in metres
// from the unit to the pointer (World::losReadoutDistance) and whether the unit would see
// the cell under the pointer (World::losReadoutVisible), smoke ignored. While an order,
// a panel, a menu or a mouse press on the map is in progress the read-out keeps its
// last values.
void runLosTool(const Unit& unit, World& world);
