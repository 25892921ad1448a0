// The command link of a unit or formation to its headquarters, as a level and as a fraction.
#pragma once

class Formation;
class Unit;
class World;

// A unit's link to its headquarters, from 1 (an HQ, or close to one) to 6 (cut off); with
// unit null, that of a formation: half the worst level of its members on the map that
// follow it (0 without any). The order type about to be sent matters only as
// ORDER_REVERSE, which reaches a vehicle twice as fast.
float commandLinkLevel(World& world, const Unit* unit, const Formation* formation, int mode);

// 1 - (level - 1) / 5: 1.0 at level 1 .. 0.0 at level 6.
float commandLinkFraction(const Unit& unit, World& world);
