#pragma once

class Unit;
class World;

// Whether the unit can open indirect fire now with its slot-0 weapon and the ammunition
// of the index on cell (col, row): it stands still with no target, is steady, its slot 0
// holds an indirect-fire weapon it can fire (buttoned up only when the weapon allows it)
// with at least one round of that ammunition, the cell lies between the round's least and
// greatest range, and a unit that cannot turn has it within its hull arc.
bool canFireAtCell(int row, int col, int ammoIndex, World& world, const Unit& unit);

// The unit's area-fire order: each of ammoIndex, areaX, rounds and areaY given as -1
// keeps the unit's own. A new ammunition or target restarts the slot-0 aim (plus the
// extra delay); an order with a target set clears the unit's facing order.
void setTargets(Unit& unit, int ammoIndex, int areaX, int rounds, int areaY, float extraDelay, World& world);
