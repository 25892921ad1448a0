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

// Writes the 48 bytes; false when the file cannot be written, which standard error tells
// with the file and why (the previous file is kept whole).
bool writePreferences(World& world);

// The modes of the display preferences, with the values the file holds.

// Whose waypoints World::waypointDisplay shows besides the selection's.
enum WaypointDisplay : int {
    WAYPOINTS_SELECTED = 1,  // the selection's only
    WAYPOINTS_UNITS = 2,
    WAYPOINTS_FORMATIONS = 3,
    WAYPOINTS_ALL = 4,
};

// Whether every side-A unit, or formation, shows its waypoints in the mode.
inline bool showsUnitWaypoints(int mode) { return mode == WAYPOINTS_UNITS || mode == WAYPOINTS_ALL; }
inline bool showsFormationWaypoints(int mode) { return mode == WAYPOINTS_FORMATIONS || mode == WAYPOINTS_ALL; }

// The spotting ranges World::spottingRangeDisplay rings around the selected units.
enum SpottingRangeDisplay : int {
    SPOTTING_RANGES_HIDDEN = 1,
    SPOTTING_RANGES_GROUND = 2,
    SPOTTING_RANGES_AIR = 3,
    SPOTTING_RANGES_GROUND_AND_AIR = 4,
};

// Whether World::engagementRangeDisplay rings the engagement ranges of unselected units.
enum EngagementRangeDisplay : int {
    ENGAGEMENT_RANGES_HIDDEN = 1,
    ENGAGEMENT_RANGES_SHOWN = 2,
};

// World::unitIconMode: units drawn as their pictures or as NATO symbols.
enum UnitIconMode : int {
    UNIT_ICONS_OFF = 0,
    UNIT_ICONS_NATO = 2,
};

inline constexpr const char* kPreferencesFile = "data/cfg/preferences.cfg";
inline constexpr int kPreferencesFileSize = 48;
