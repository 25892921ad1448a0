// The playback clock: where a sound channel stands in its sound, from the millisecond clock.
#pragma once

#include <cstdint>

namespace platform {

// Where a channel stands in its sound, worked out from the millisecond clock: the position
// at the last change plus the time since, scaled by the playback rate (1 = the file's own
// rate). The sound system keeps one per channel so a channel reports the same progress
// whether or not an audio device plays it.
class PlaybackClock {
public:
    void start(double lengthMs, bool loop, bool paused, std::uint64_t nowMs);

    // The position in milliseconds: wrapped for a loop, at most the length otherwise.
    double positionMs(std::uint64_t nowMs) const;
    // A one-shot sound that has played its whole length; a loop never finishes.
    bool finished(std::uint64_t nowMs) const;

    void setPaused(bool paused, std::uint64_t nowMs);
    void setRate(double rate, std::uint64_t nowMs);
    void seek(double positionMs, std::uint64_t nowMs);

    bool paused() const { return paused_; }
    bool loops() const { return loop_; }
    double lengthMs() const { return lengthMs_; }

private:
    double unwrappedPositionMs(std::uint64_t nowMs) const;
    void rebase(std::uint64_t nowMs);

    double lengthMs_ = 0.0;
    bool loop_ = false;
    bool paused_ = true;
    double rate_ = 1.0;
    double basePositionMs_ = 0.0;
    std::uint64_t baseTimeMs_ = 0;
};

}  // namespace platform
