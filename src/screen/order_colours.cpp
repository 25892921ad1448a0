// The colours in which orders show on the map.
#include "screen/order_colours.h"

#include "formations/formation_codes.h"
#include "shell/world.h"

// A type not listed gives nullopt, and the caller then has no colour to draw the waypoint in.
std::optional<platform::Colorf> waypointColour(const World& world, int type)
{
    switch (type) {
    case ORDER_ADVANCE: return world.advanceColour;
    case ORDER_REVERSE: return world.reverseColour;
    case ORDER_CONTACT: return world.contactColour;
    case ORDER_ROTATE: return world.rotateColour;
    case ORDER_DEFEND: return world.defendColour;
    case ORDER_SCOUT: return world.scoutColour;
    case ORDER_FAST: return world.fastColour;
    case ORDER_UNLOAD: return world.unloadColour;
    default: return std::nullopt;
    }
}

// Never empty, unlike waypointColour: rotate, defend and unknown orders all take the advance
// colour.
platform::Colorf moveLineColour(const World& world, int order)
{
    switch (order) {
    case ORDER_REVERSE: return world.reverseColour;
    case ORDER_CONTACT: return world.contactColour;
    case ORDER_SCOUT: return world.scoutColour;
    case ORDER_FAST: return world.fastColour;
    case ORDER_UNLOAD: return world.unloadColour;
    default: return world.advanceColour;
    }
}

// The range, place and fire-target modes have fixed colours of their own; every other mode falls
// through to waypointColour, so a move mode's arrow matches its waypoints.
std::optional<platform::Colorf> orderCursorColour(const World& world, int mode)
{
    switch (mode) {
    case ORDER_SET_RANGE_SOFT: return platform::Colorf{1.0f, 1.0f, 0.0f, 1.0f};
    case ORDER_PLACE: return platform::Colorf{1.0f, 0.5f, 0.0f, 1.0f};
    case ORDER_SET_RANGE_HARD: return platform::Colorf{1.0f, 0.75f, 0.0f, 1.0f};
    case ORDER_FIRE_TARGET: return platform::Colorf{1.0f, 0.75f, 0.5f, 1.0f};
    default: return waypointColour(world, mode);
    }
}
