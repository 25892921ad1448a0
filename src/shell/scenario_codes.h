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
