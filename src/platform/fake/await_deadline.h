#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/hand_over.h"

// How long a test double waits for another thread before it calls the test hung.
inline constexpr std::chrono::seconds kAwaitDeadline{30};

// Waits under `lock` until `ready` holds. A wait past the deadline stops the test with a line
// naming what never came, rather than leaving it to hang until the runner gives up.
template <class Ready>
void AwaitOrStop(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Ready ready,
                 const char* what) {
    if (!changed.wait_for(lock, kAwaitDeadline, ready)) {
        std::fprintf(stderr, "no %s within %lld s: the test hangs\n", what,
                     static_cast<long long>(kAwaitDeadline.count()));
        std::abort();
    }
}

// Stops the test with a line naming what never came when it is still alive after the
// deadline; for waits that cannot time out themselves.
class HangWatch {
  public:
    explicit HangWatch(const char* what)
        : thread_([this, what] {
              std::unique_lock lock(mutex_);
              AwaitOrStop(
                  over_, lock, [this] { return done_; }, what);
          }) {}
    ~HangWatch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        over_.notify_all();
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable over_;
    bool done_ = false;
    std::thread thread_;
};

// Serves `handOver` until `done` holds, within the deadline.
template <class Done>
void ServeUntilOrStop(HandOver& handOver, Done done, const char* what) {
    const HangWatch watch(what);
    handOver.ServeUntil(done);
}
