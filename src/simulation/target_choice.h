// A unit's slow tick: its spotting inputs refreshed, and the enemy unit or aircraft it chooses to engage.
#pragma once

class Unit;
class World;

// What a unit on the map does in its slow tick, about once every 3 game seconds: it
// refreshes how well it hides and observes, tests its morale, is spotted and identified
// by the enemies around it or not, and chooses the enemy unit or aircraft it engages.

// The whole slow tick but the unit's own waypoint step, in its order.
void unitSlowTick(World& world, Unit& unit);

// The unit's signatures and observation factor from its movement, concealment, cover,
// damage and crew; the enemy's sight of it is to be established anew.
void refreshSpottingInputs(World& world, Unit& unit);

// The pair loop over every other unit and the loop over the aircraft: being spotted,
// identification, contacts and wrecks, and the target the unit engages from now on (a
// computer mortar with nothing to engage picks the nearest visible enemy's cell).
void chooseTargets(World& world, Unit& unit);
