// The player's preferences in preferences.cfg: their first-run values, reading and writing.
#pragma once

class World;

// The display switches, the sound switch, the fast-time level and the deployment-hint
// flags outlast a run in ".\data\cfg\preferences.cfg": 18 raw little-endian fields,
// 48 bytes, read once at start-up and written once when the program quits.

// The values of a first run.
void setPreferenceDefaults(World& world);

// A missing file leaves the members as they are; a file shorter than its 48 bytes gives
// the defaults; a field outside its range takes its default. Nothing is reported.
void readPreferences(World& world);

// Writes the 48 bytes; a file that cannot be written is skipped without a message.
void writePreferences(World& world);

inline constexpr const char* kPreferencesFile = "data/cfg/preferences.cfg";
inline constexpr int kPreferencesFileSize = 48;
