// The millisecond clock from the program's start, sleeping, and the scripted clock that tests put in its place.
#include "platform/clock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

const SteadyClock::time_point programStart = SteadyClock::now();
std::function<std::uint64_t()> clockSource;

}  // namespace

std::uint64_t getTimeMs()
{
    if (clockSource)
        return clockSource();
    const auto elapsed = SteadyClock::now() - programStart;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void sleepMs(int milliseconds)
{
    if (clockSource || milliseconds <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::function<std::uint64_t()> setClockSource(std::function<std::uint64_t()> source)
{
    return std::exchange(clockSource, std::move(source));
}

bool isClockScripted() { return static_cast<bool>(clockSource); }

}  // namespace platform
