// A line drawn over the map to follow the battle code.
#pragma once

// A line drawn over the map to follow what the battle code does; never saved.
struct DebugLine {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};
