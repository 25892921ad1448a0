// Path slots and the path request: what a search is asked to find and where its result goes.
#pragma once

#include "shell/frame_timer.h"
#include "shell/scenario_codes.h"

class World;
class Unit;

// Path slots. A unit's slot is numbered by its id; slot 685 holds a formation's road-march
// route and slot World::pathSlotCount - i (700 .. 691) the computer opponent's battle-group
// plan i. Unit ids from 685 on take the slots after the table instead, so that no unit
// ever shares a reserved slot in a long battle.
// Ids past PATH_SLOT_LIMIT (more units than any battle holds: a damaged save) and
// negative ones get slot -1, which no path operation uses.
inline constexpr int PATH_SLOT_MARCH = 685;
inline constexpr int PATH_SLOT_LIMIT = 65535;
int unitPathSlot(const World& world, int unitId);
// The id whose unit's slot it is (unitPathSlot undone), or 0 for a slot no unit's id maps
// to: slot 0, the road march's and the plans'.
int unitIdOfPathSlot(const World& world, int slot);
// Whether the World's path lists hold the slot.
bool holdsPathSlot(const World& world, int slot);

// A unit's path searches are rationed through Unit::pathRetryTimer: every search, found or
// failed, holds the next one off for kSearchPause (searchedPathJustNow). A failed one sets
// the timer to RETRY_AFTER_FAILURE and counts in Unit::pathFailures; only the first
// kSearchPause of it holds a search off, and the waypoint block tries again at its first
// slow tick after that, the destination moved a little. The pause is longer than any game
// step, so no unit searches in two frames running, and a path found within it was planned
// with what the side knows now.
inline constexpr float RETRY_AFTER_FAILURE = 5.0f;  // seconds
inline constexpr float kSearchPause = 0.5f;         // seconds
static_assert(kSearchPause > kMaxGameStep);
// Whether the unit's last search, found or failed, lies less than kSearchPause back.
bool searchedPathJustNow(const Unit& unit);

// One path search. The flags choose the walk layer and what a step costs:
// - planning: the computer opponent's route planning over World::aiMarks, each step
//   costing the cell's route cost (World::aiPathCostsA, or aiPathCostsB with
//   alternateGrid);
// - staticLayers: the terrain's own closures only (World::blockedAny for vehicles,
//   World::occupiedAny for the others), units ignored;
// - neither: the layers of the mover's side (side codes 1, 2 read side A's, any other
//   side B's), blocked for vehicles, occupied for the others.
// Outside planning a step costs its terrain (by path type, reduced weight and the vehicle
// flag), a known contamination or a fire, and a known obstacle that stops the mover unless
// it ignores obstacles; the static search adds the last two only for a side.
struct PathRequest {
    int side = SIDE_NONE;
    int slot = 0;
    int startColumn = 0;
    int startRow = 0;
    int targetColumn = 0;
    int targetRow = 0;
    bool isVehicle = false;
    bool reducedWeight = false;  // a fifth of the terrain cost: moves held to a formation's pace
    bool planning = false;
    bool ignoresObstacles = false;
    bool staticLayers = false;
    bool alternateGrid = false;
    int pathType = 0;  // PATH_*; any other value weighs distance only
};
