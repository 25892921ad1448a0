// The words the battle screen uses for a unit: its one-word state, its kind as side A knows it, who spots its fire.
#pragma once

#include <string>

class Unit;
class World;

// What side A's messages call a unit it has not identified: "fortification"; a vehicle
// "vehicle" until side A has spotted it, then by its running gear ("half-tracked
// vehicle", "tracked vehicle", "wheeled vehicle", empty when it has neither); a team
// "gun", "mortar" or "troops". Empty for a vehicle side A has identified.
std::string unitKindName(const Unit& unit);

// The unit's state in a word or two ("Destroyed", "Passenger", "Moving %1 Kph", "Ready"
// ...), as the state panel and the order-of-battle list show it; the first that applies.
std::string unitStateText(const World& world, const Unit& unit);

// Who observes indirect fire for the player, as fire missions and mortar targets show it:
// observer level 2 a steady HQ ("Spotter: HQ"), 1 a radio unit ("Spotter: R"), else none.
const char* spotterText(int observer);
