// The words the battle screen uses for a unit: its one-word state and its kind as side A knows it.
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
