// The battle file battle.sav: its writing, and its reading with every value checked.
#pragma once

#include "platform/binary_io.h"
#include "shell/saved_data_fingerprint.h"

class World;

// battle.sav: the game mode, the per-cell layers, the computer opponent's plans, the path
// buffers, clocks, counters and stocks, the rosters, the message log and every battle
// object, followed by the links between the objects, the computer opponent's state and
// the fingerprint of the data in data/xml the World's databases were loaded from, with the
// checks of the file and of the save's other two files (others). Writer and reader walk
// the same field lists in the same order.
void writeBattleState(World& world, platform::BinaryWriter& out, const OtherFileChecks& others);

// Reads into a World whose map grid and path buffers are allocated for the saved map and
// whose containers are empty. Every count, length, id and index is checked against the
// file's size and the World's tables, and the occupancy layers against what holds the
// cells once the objects are read (findOccupancyBreaches); a fault throws SavedBattleError.
void readBattleState(World& world, platform::BinaryReader& in);
