// A watchdog over the fuzzed battle: a step that makes no progress for too long ends the program as a finding.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace fuzz {

// Watches the thread that armed it. While armed, every beat() restarts the count; when no
// beat comes within the limit, the watchdog names the step that stalled on standard error
// and aborts that thread, so the fuzzer reports a crash with the stalled stack.
class StallWatchdog {
public:
    explicit StallWatchdog(std::chrono::seconds limit);
    ~StallWatchdog();
    StallWatchdog(const StallWatchdog&) = delete;
    StallWatchdog& operator=(const StallWatchdog&) = delete;

    // Starts watching the calling thread in the named step (a resume, a frame).
    void arm(const std::string& step);
    void beat();
    void disarm();

private:
    void watch();

    std::chrono::seconds limit_;
    std::atomic<bool> armed_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> lastBeatMs_{0};
    std::mutex stepMutex_;
    std::string step_;
    std::thread::native_handle_type watched_{};
    std::thread thread_;
};

}  // namespace fuzz
