// Indirect fire of a unit's slot-0 weapon (a mortar) at an ordered cell.
#pragma once

class Unit;
class World;

// Why a unit cannot open indirect fire on a cell now; FireRefusal::None when it can.
enum class FireRefusal {
    None,
    NotAMortar,   // slot 0 holds no indirect-fire weapon
    Moving,
    Engaged,      // it has a unit or aircraft as its target
    NotSteady,
    WeaponOut,    // no weapon of slot 0 left
    ButtonedUp,   // its weapon cannot fire buttoned up
    NoRounds,     // none of that ammunition
    TooClose,
    OutOfRange,
    OutOfArc,     // outside the hull arc of a unit that cannot turn
};

// Whether the unit can open indirect fire now with its slot-0 weapon and the ammunition
// of the index on cell (col, row): it stands still with no target, is steady, its slot 0
// holds an indirect-fire weapon it can fire (buttoned up only when the weapon allows it)
// with at least one round of that ammunition, the cell lies between the round's least and
// greatest range, and a unit that cannot turn has it within its hull arc (a vehicle's
// mortar fires over its rear). fireRefusalAt names the first of these that fails.
FireRefusal fireRefusalAt(int row, int col, int ammoIndex, World& world, const Unit& unit);
bool canFireAtCell(int row, int col, int ammoIndex, World& world, const Unit& unit);

// A mortar: slot 0 holds an indirect-fire weapon.
bool firesIndirect(const Unit& unit);

// Whether the unit has an area target and can open fire on it now (canFireAtCell with
// its own target and ammunition).
bool canFireAtOwnTarget(World& world, const Unit& unit);

// Tells the player, on a message line at the unit, that a fire order for the side-A
// mortar was not taken: it has no target, or cannot fire at its target now.
void reportFireOrderRefused(World& world, const Unit& unit);

// What the selection made of a target click: how many units took it, and of the mortars
// that could not, the first and why (FireRefusal::None once two differ), so that a click
// nobody takes is told in one line rather than one per unit.
struct FireTargetTally {
    int taken = 0;
    int refusedMortars = 0;
    const Unit* firstRefused = nullptr;
    FireRefusal reason = FireRefusal::None;

    void take() { ++taken; }
    // A unit that is no mortar is not counted: the click was never for it.
    void refuse(const Unit& unit, FireRefusal why);
};

// The line for a target click no unit took, at the one mortar refused or else at the
// clicked cell.
void reportFireTargetRefused(World& world, const FireTargetTally& tally, int column, int row);

// What an area order is doing, as the map reads it under the target: laying the weapon,
// waiting for it to be emplaced (rounds ordered meanwhile wait too), sending rounds, or
// laid with none to fire.
enum class AreaFireState { Adjusting, Emplacing, Firing, Ready };
AreaFireState areaFireState(const Unit& unit);
const char* areaFireWord(AreaFireState state);

// Slot 0 bears on the point (world units): the unit can turn to it, or its hull arc
// covers it (a vehicle's mortar fires over its rear).
bool isInFiringArc(const Unit& unit, float x, float y);

// The delay of a fire order the computer gives the unit: its army's command delay by its
// command link.
float computerFireDelay(World& world, const Unit& unit);

// The ammunition of an indirect-fire weapon (slot 0) by its place in the weapon's list:
// the mortar's "Target" orders name it.
enum IndirectAmmo : int {
    INDIRECT_AMMO_HE = 0,
    INDIRECT_AMMO_SMOKE = 1,
    INDIRECT_AMMO_ILLUMINATION = 2,
};

// The unit's area-fire order: each of ammoIndex, areaX, rounds and areaY given as -1
// keeps the unit's own (coordinates -2 clear the target). A new ammunition or target
// restarts the slot-0 aim (plus the extra delay); a first count of rounds for a laid
// weapon looks for the cell's observer; an order with a target set clears the unit's
// facing order.
void setTargets(Unit& unit, int ammoIndex, int areaX, int rounds, int areaY, float extraDelay, World& world);

// How well the side watches the cell: 2 a steady HQ sees it, 1 only a steady radio unit,
// 0 none (side 1 or 5). The better the observer, the less the rounds scatter.
int findCellObserver(World& world, int column, int row, int side);

// One frame of indirect fire at the unit's area target: laying, a round when the aim and
// reload allow, the report when laid; an order that can no longer be fired lapses.
void fireAtArea(World& world, Unit& unit);
