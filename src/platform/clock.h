// The program's millisecond clock, sleeping, and a clock source that tests can script.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

// Milliseconds since the program started, as a 64-bit integer so frame times stay exact
// however long the program runs.
std::uint64_t getTimeMs();

void sleepMs(int milliseconds);

// Replaces the clock for tests that script its readings; an empty function restores the
// real clock. With a scripted clock, sleepMs returns at once. Returns the source it
// replaced (empty for the real clock).
std::function<std::uint64_t()> setClockSource(std::function<std::uint64_t()> source);

// Whether a scripted clock stands in for the real one.
bool isClockScripted();

// Puts back the clock it replaced when it goes out of scope, so that a fixture's scripted
// clock comes back after a test's own inside it.
class ScopedClockSource {
public:
    explicit ScopedClockSource(std::function<std::uint64_t()> source) : replaced_(setClockSource(std::move(source))) {}
    ~ScopedClockSource() { setClockSource(std::move(replaced_)); }
    ScopedClockSource(const ScopedClockSource&) = delete;
    ScopedClockSource& operator=(const ScopedClockSource&) = delete;

private:
    std::function<std::uint64_t()> replaced_;
};

}  // namespace platform
