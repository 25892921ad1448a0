// The watchdog over the fuzzed battle: a thread that aborts the watched one when it stops making progress.
#include "stall_watchdog.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace fuzz {

namespace {

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

StallWatchdog::StallWatchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}

StallWatchdog::~StallWatchdog()
{
    stopping_ = true;
    thread_.join();
}

void StallWatchdog::arm(const std::string& step)
{
    {
        std::lock_guard<std::mutex> lock(stepMutex_);
        step_ = step;
    }
    watched_ = pthread_self();
    lastBeatMs_ = nowMs();
    armed_ = true;
}

void StallWatchdog::beat() { lastBeatMs_ = nowMs(); }

void StallWatchdog::disarm() { armed_ = false; }

void StallWatchdog::watch()
{
    const std::int64_t limitMs = std::chrono::duration_cast<std::chrono::milliseconds>(limit_).count();
    while (!stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!armed_ || nowMs() - lastBeatMs_ <= limitMs)
            continue;
        {
            std::lock_guard<std::mutex> lock(stepMutex_);
            std::fprintf(stderr, "==stall: %s made no progress for over %lld s\n", step_.c_str(),
                         static_cast<long long>(limit_.count()));
        }
        // The abort runs on the stalled thread, so its stack is the one reported.
        pthread_kill(watched_, SIGABRT);
        return;
    }
}

}  // namespace fuzz
