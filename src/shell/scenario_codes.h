// The scenario's codes: the sides of units and side A's mission.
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
