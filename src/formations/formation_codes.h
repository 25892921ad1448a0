// The codes of formations and their orders: order types, shapes, path types, spacings, and the waypoint record.
#pragma once

#include "shell/saved_field_check.h"

#include <cstdint>

// Order types of waypoints and of the order mode waiting for a map click. Only the move,
// facing and unload orders are ever queued; the others arm the next click.
enum OrderType : int {
    ORDER_NONE = 0,
    ORDER_ADVANCE = 1,
    ORDER_REVERSE = 2,
    ORDER_CONTACT = 3,
    ORDER_ROTATE = 4,
    ORDER_DEFEND = 5,
    ORDER_SET_RANGE_SOFT = 6,
    ORDER_PLACE = 7,
    ORDER_SCOUT = 8,
    ORDER_FAST = 9,
    ORDER_SET_RANGE_HARD = 10,
    ORDER_FIRE_TARGET = 11,
    ORDER_UNLOAD = 12,
};

// Shapes of a formation.
enum FormationShape : int {
    FORMATION_LINE = 1,
    FORMATION_COLUMN = 2,
    FORMATION_WEDGE = 3,
    FORMATION_VEE = 4,
    FORMATION_MARCH = 5,
    FORMATION_ECHELON_LEFT = 6,
    FORMATION_ECHELON_RIGHT = 7,
    FORMATION_ECHELONED_LINE = 8,
    FORMATION_FREE = 9,
};

// What a path search weighs besides distance: nothing, slow ground, or exposed ground.
enum PathType : int {
    PATH_SHORTEST = 1,
    PATH_QUICKEST = 2,
    PATH_COVERED = 3,
};

// Indexes of Formation::spacingCells.
enum FormationSpacing : int {
    SPACING_NARROW = 0,
    SPACING_NORMAL = 1,
    SPACING_WIDE = 2,
};

// One queued order of a formation. A free slot holds type ORDER_NONE, cell (0, 0), delay
// 0 and enabled 1; the first free slot ends the queue.
struct Waypoint {
    std::int32_t type = ORDER_NONE;
    std::int32_t x = 0;  // target cell
    std::int32_t y = 0;
    float delay = 0.0f;  // seconds of command delay still to run
    std::uint8_t enabled = 1;  // 0: the formation waits here until the player enables it

    template <class A>
    void fields(A& a)
    {
        a.field(type, "waypoint", ORDER_NONE, ORDER_UNLOAD);
        a.field(x, "waypoint column", onMapColumn);
        a.field(y, "waypoint row", onMapRow);
        a.field(delay, "command delay", 0, kLongestDelay);
        a.field(enabled);
    }
};
