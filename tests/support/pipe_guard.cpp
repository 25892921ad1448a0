// The pipe guard: a thread that lets go of work waiting on a pipe once it has waited far longer than any load takes, and of every wait after.
#include "support/pipe_guard.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Far beyond what any load of a test takes, also under the sanitizers: the guard is only
// there to end a wait that would never end.
constexpr std::chrono::seconds kPatience{60};

// A writer's open that does not wait lets a reader's open that waits go on; closed at
// once, it leaves that reader an empty pipe.
void letReadersGo(const std::string& pipe)
{
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0)
        ::close(writer);
}

}  // namespace

bool finishesWithoutWaitingOn(const std::string& pipe, const std::function<void()>& work)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool steppedIn = false;
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (finished.wait_for(lock, kPatience, [&] { return done; }))
            return;
        steppedIn = true;
        // The guard holds a reader from now on, so that no writer's open waits.
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        char drained[4096];
        do {
            letReadersGo(pipe);
            if (reader >= 0) {
                while (::read(reader, drained, sizeof drained) > 0) {
                }
            }
        } while (!finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }));
        if (reader >= 0)
            ::close(reader);
    });
    const auto stopGuard = [&] {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_one();
        guard.join();
    };
    try {
        work();
    } catch (...) {
        stopGuard();
        throw;
    }
    stopGuard();
    return !steppedIn;
}
