#pragma once

#include <cstdint>

// The state of a path slot (World::pathStatus).
enum PathStatus : std::int32_t {
    PATHSTATUS_NONE = 0,
    PATHSTATUS_FOUND = 1,
    PATHSTATUS_NOT_STARTED = 2,
};
