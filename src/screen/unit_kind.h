// The words the battle screen uses for a unit: its kind as side A knows it, its state.
#pragma once

#include <string>

class Unit;
class World;

// What side A's messages call a unit it has not identified: "fortification"; a vehicle
// "vehicle" until side A has spotted it, then by its running gear ("half-tracked
// vehicle", "tracked vehicle", "wheeled vehicle"); a team "gun", "mortar" or "troops".
// Empty for a vehicle side A has identified.
std::string unitKindName(const Unit& unit);

// The one-word state of a unit: out of action ("Routed", "Abandoned", "Destroyed"),
// "Passenger", "Moving %1 Kph" or "Ready".
std::string unitStateText(const World& world, const Unit& unit);
