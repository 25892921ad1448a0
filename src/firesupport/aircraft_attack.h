// The aircraft's attack: spotting and target choice in its slow tick, fire every frame, and its crash.
#pragma once

class Aircraft;
class World;

// The slow-tick scan: whether enemy units see the aircraft (and take it as their
// contact), which enemy unit or aircraft it attacks, and a helicopter's turn for home.
void scanForTargets(World& world, Aircraft& aircraft, bool holdFire);

// Aim, bursts and rounds at the target unit, then at the target aircraft; a target that
// can no longer be fought is dropped.
void fireAircraftWeapons(World& world, Aircraft& aircraft, bool holdFire);

// A fixed-wing aircraft holds fire once it has broken off; a helicopter unless slot 0
// has rounds, it is undamaged and not on its way home.
bool holdsFire(const Aircraft& aircraft);

// The aircraft hits the ground: out of play for good, destroying what stands on its
// cell, with fire, smoke, debris and craters (or only splashes on water).
void crashAircraft(World& world, Aircraft& aircraft);
