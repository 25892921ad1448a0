// The states of a path slot.
#pragma once

#include <cstdint>

// The state of a path slot (World::pathStatus).
enum PathStatus : std::int32_t {
    PATHSTATUS_NONE = 0,         // the path was followed to its last node
    PATHSTATUS_FOUND = 1,        // a path is being followed
    PATHSTATUS_NOT_STARTED = 2,  // no path: none asked for yet, none found, or already there
};
