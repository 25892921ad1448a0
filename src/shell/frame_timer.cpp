// The frame's time step: the scales of the fast time levels, and the step measured on the millisecond clock.
#include "shell/frame_timer.h"

#include "platform/clock.h"
#include "shell/world.h"

#include <algorithm>

float fastTimeScale(int fastLevel)
{
    switch (fastLevel) {
    case 1:
        return 10.0f;
    case 2:
        return 7.0f;
    default:
        return 4.0f;
    }
}

// One variable step per frame. The clock is kept in whole milliseconds, so frame times
// stay exact however long the program runs; a clock that steps back gives a zero frame.
void World::updateFrameTime()
{
    const std::uint64_t now = platform::getTimeMs();
    nowMs = now;
    dtReal = now > lastFrameMs ? static_cast<float>(now - lastFrameMs) / 1000.0f : 0.0f;
    dtGame = std::clamp(timeScale * dtReal, kMinGameStep, kMaxGameStep);
    fps = dtReal > 0.0f ? 1.0f / dtReal : 0.0f;
    lastFrameMs = now;
}
