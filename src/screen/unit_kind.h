#pragma once

#include <string>

class Unit;

// What side A's messages call a unit it has not identified: "fortification"; a vehicle
// "vehicle" until side A has spotted it, then by its running gear ("half-tracked
// vehicle", "tracked vehicle", "wheeled vehicle"); a team "gun", "mortar" or "troops".
// Empty for a vehicle side A has identified.
std::string unitKindName(const Unit& unit);
