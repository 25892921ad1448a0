// A channel's playback clock: start, position, end, pause, rate and seek against the millisecond clock.
#include "platform/playback_clock.h"

#include <algorithm>
#include <cmath>

namespace platform {

void PlaybackClock::start(double lengthMs, bool loop, bool paused, std::uint64_t nowMs)
{
    lengthMs_ = lengthMs;
    loop_ = loop;
    paused_ = paused;
    rate_ = 1.0;
    basePositionMs_ = 0.0;
    baseTimeMs_ = nowMs;
}

// Example: base 500 ms, then 200 ms later at rate 2 gives 900 ms; while paused it stays at 500.
double PlaybackClock::unwrappedPositionMs(std::uint64_t nowMs) const
{
    if (paused_ || nowMs <= baseTimeMs_)  // a clock that steps back does not rewind the sound
        return basePositionMs_;
    return basePositionMs_ + static_cast<double>(nowMs - baseTimeMs_) * rate_;
}

// A 1000 ms loop at an unwrapped 2500 ms reports 500; a zero or negative length always reports 0.
double PlaybackClock::positionMs(std::uint64_t nowMs) const
{
    const double position = unwrappedPositionMs(nowMs);
    if (lengthMs_ <= 0.0)
        return 0.0;
    if (loop_)
        return std::fmod(position, lengthMs_);
    return std::min(position, lengthMs_);
}

bool PlaybackClock::finished(std::uint64_t nowMs) const
{
    return !loop_ && unwrappedPositionMs(nowMs) >= lengthMs_;
}

// Folds the time since the last change into the base at the old rate, so a pause or rate change
// counts only from now; the base keeps the wrapped or clamped position, and its time never moves
// back.
void PlaybackClock::rebase(std::uint64_t nowMs)
{
    basePositionMs_ = positionMs(nowMs);
    baseTimeMs_ = std::max(baseTimeMs_, nowMs);
}

void PlaybackClock::setPaused(bool paused, std::uint64_t nowMs)
{
    rebase(nowMs);
    paused_ = paused;
}

void PlaybackClock::setRate(double rate, std::uint64_t nowMs)
{
    rebase(nowMs);
    rate_ = rate;
}

void PlaybackClock::seek(double positionMs, std::uint64_t nowMs)
{
    basePositionMs_ = positionMs;
    baseTimeMs_ = std::max(baseTimeMs_, nowMs);
}

}  // namespace platform
