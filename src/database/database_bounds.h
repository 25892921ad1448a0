// Bounds of the quantities that several databases share, for the ranges their fields are read with.
#pragma once

#include "database/database_reader.h"
#include "formations/roster_formation.h"
#include "screen/sound_table.h"
#include "shell/saved_field_check.h"
#include "shell/scenario_fields.h"

// Speeds in metres per second. An aircraft leaves the map by at most one step of its
// speed, and a saved battle takes aircraft and rounds up to a map's breadth beyond its
// edges: the smallest map is 64 cells (about 1900 m) across.
inline constexpr double kFastestGroundSpeed = 100.0;
inline constexpr double kFastestAircraft = 1000.0;
inline constexpr double kFastestRound = 3000.0;
inline constexpr double kHardestAcceleration = 100.0;  // metres per second squared
inline constexpr double kFastestTurn = 360.0;          // degrees per second
inline constexpr double kLargestBody = 100.0;          // metres of a vehicle, gun or aircraft
inline constexpr double kWidestSpriteOffset = 256.0;   // pixels from a sprite's centre

// A type's moveSoundID names the sound table's slot SOUND_ID_ENGINE_BASE + moveSoundID, any
// slot from there to the table's end; a slot that holds no engine loop (0 is one) is silent.
inline constexpr DatabaseRange kEngineSounds{0, SOUND_TABLE_SIZE - SOUND_ID_ENGINE_BASE - 1};

// Weapons of one slot and rounds per weapon: a unit carries their product of each kind,
// which a saved roster holds to its most rounds.
inline constexpr int kMostWeaponsPerSlot = 100;
inline constexpr int kMostRoundsPerWeapon = RosterUnit::kMostRounds / kMostWeaponsPerSlot;
static_assert(kMostWeaponsPerSlot <= RosterUnit::kMostWeapons);

// A morale or training modifier of a template, in points of the 0..100 scales.
inline constexpr DatabaseRange kModifiers{-100, 100};
