// The scenario's codes: the sides of units, side A's mission and start edge, the force types, the temperature and the defence.
#pragma once

// Side codes of units. A team carried in a transport takes its side's code + 1; a unit
// removed from play has code 0.
enum SideCode : int {
    SIDE_NONE = 0,
    SIDE_A = 1,
    SIDE_A_PASSENGER = 2,
    SIDE_B = 5,
    SIDE_B_PASSENGER = 6,
};

// Side A's task in the scenario.
enum Mission : int {
    MISSION_ADVANCE = 1,
    MISSION_MEETING = 2,
    MISSION_DEFEND = 3,
};

// The force types of both sides (World::forceTypeA, World::forceTypeB); side B is never
// dynamic.
enum ForceType : int {
    FORCETYPE_ARMOR = 0,
    FORCETYPE_MECHANIZED = 1,
    FORCETYPE_INFANTRY = 2,
    FORCETYPE_DYNAMIC = 3,
};

// The scenario's temperature (World::temperature).
enum Temperature : int {
    TEMPERATURE_COLD = 0,
    TEMPERATURE_COOL = 1,
    TEMPERATURE_TEMPERATE = 2,
    TEMPERATURE_WARM = 3,
    TEMPERATURE_HOT = 4,
};

// How side A's defence is prepared (World::defence).
enum Defence : int {
    DEFENCE_NONE = 0,
    DEFENCE_DUG_IN = 1,
    DEFENCE_FORTIFIED = 2,
};

// The map edge side A enters from (World::playerStartEdge); side B holds the opposite one.
enum StartEdge : int {
    EDGE_WEST = 1,
    EDGE_NORTH = 2,
    EDGE_SOUTH = 3,
    EDGE_EAST = 4,
};

// Side A starts on the west or east edge: the sides face each other along the map's rows
// and the front line runs down its columns.
constexpr bool sidesFaceEastWest(int startEdge) { return startEdge == EDGE_WEST || startEdge == EDGE_EAST; }
