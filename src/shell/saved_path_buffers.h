// The path buffers of battle.sav: their block written and read, and each path checked and named by the unit that follows it or by its slot.
#pragma once

#include "platform/binary_io.h"

#include <string>

class World;

// Block 5: each slot's target cell, status, length and node index, the nodes of a found
// path, then the slot count and the search stamp.
void writePathBuffers(World& world, platform::BinaryWriter& out);

// Reads block 5 and checks what the read itself needs (a slot cut short, a count of nodes
// below none or past the file's end), naming the slot ("path slot 685"): the units, which
// tell whose path a slot holds, come later in the file. The path's values are checked once
// its unit is read (checkPathOfUnit), or once all units are (checkPathsOfNoUnit).
void readPathBuffers(World& world, platform::BinaryReader& in);

// The path of a unit of the file, checked as the unit is read, before the rules of its
// record that follow the path: "the path of unit 12".
void checkPathOfUnit(const World& world, int unitId);

// The paths no unit of the file follows (the road march's, the computer's plans', a slot
// whose unit the file does not hold), checked once the units are read: "path slot 73".
void checkPathsOfNoUnit(const World& world);
