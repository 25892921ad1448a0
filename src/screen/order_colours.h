// The colours in which orders show on the map: waypoints, move lines and order cursors.
#pragma once

#include "platform/geometry.h"

#include <optional>

class World;

// The colour of a queued waypoint of the order type; none for a type that is never queued.
std::optional<platform::Colorf> waypointColour(const World& world, int type);

// The line of a move under the order: its own colour for reverse, contact, scout, fast and
// unload, the advance colour for any other.
platform::Colorf moveLineColour(const World& world, int order);

// The arrow of an order waiting for its map click (World::orderMode); none for 0 or an
// unknown mode.
std::optional<platform::Colorf> orderCursorColour(const World& world, int mode);
