// The program's millisecond clock, sleeping, and a clock source that tests can script.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since the program started, as a 64-bit integer so frame times stay exact
// however long the program runs.
std::uint64_t getTimeMs();

void sleepMs(int milliseconds);

// Replaces the clock for tests that script its readings; an empty function restores the
// real clock. With a scripted clock, sleepMs returns at once.
void setClockSource(std::function<std::uint64_t()> source);

// Restores the real clock when it goes out of scope.
class ScopedClockSource {
public:
    explicit ScopedClockSource(std::function<std::uint64_t()> source) { setClockSource(std::move(source)); }
    ~ScopedClockSource() { setClockSource({}); }
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;
};

}  // namespace platform
